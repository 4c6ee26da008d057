#pragma once
// The nuv-theme command line: subcommands, the theme to start from, the colour transforms with
// their selectors, and the values each subcommand needs, all in the theme file's notation.

#include "graphics/NuvGraph.h"
#include "platform/core/Types.h"
#include "themes/NuvThemesCommonTypes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Anything the user got wrong; the tool prints it on one line and exits with status 2.
class ENuvToolUsage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum TNuvToolTransformKind : std::uint8_t { ttkBrightness, ttkReplace, ttkSet, ttkBrightnessExt };

// One transform and the selectors written after it.
struct TNuvToolTransform {
    TNuvToolTransformKind Kind = ttkBrightness;
    std::int32_t Percent = 0;
    TColor OldColor = 0;
    TColor NewColor = 0;
    TThemedElementSet Elements; // empty: every element
    std::string Mask;
    TNuvColorIndexSet Indices{ciStart, ciEnd};
    TNuvDetailPropKindSet Kinds = TNuvDetailPropKindSet::All();
    bool Frames = false;
};

struct TNuvToolOptions {
    std::string Command;

    std::string Renderer = "simple";
    std::optional<std::string> Scheme;
    std::optional<std::string> ThemeFile;
    std::vector<TNuvToolTransform> Transforms;

    // list: what to list, and the element whose details are listed
    std::vector<std::string> ListArgs;

    // render, fill
    std::optional<TThemedElement> Element;
    std::string DetailName;
    int Detail = 0; // the ordinal DetailName names
    TSize Size{60, 24};
    std::optional<TRect> Rect;
    std::optional<TRect> Clip;
    std::optional<TColor> Background;
    // render --background none: a picture transparent wherever the detail does not paint
    bool Transparent = false;
    TNuvGradientStyle Style = gstHorizontal;
    TColor From = 0;
    TColor To = 0;
    int Count = 0;
    TNuvGradientFlags Flags = 0;
    std::string Output; // "-": standard output
    // Replace an output or theme file that has no write permission.
    bool Force = false;

    // save, check
    std::optional<std::string> ThemeName;
    std::optional<std::string> SchemeName;
    std::string File;
};

// Throws ENuvToolUsage for an unknown subcommand or option, an option the subcommand does not
// take, a missing or malformed value, or a missing required option.
[[nodiscard]] TNuvToolOptions ParseNuvToolCommandLine(std::span<const std::string> args);

// The whole usage, or one subcommand's (empty for an unknown subcommand).
[[nodiscard]] std::string NuvToolUsage();
[[nodiscard]] std::string NuvToolUsage(std::string_view command);
[[nodiscard]] bool IsNuvToolCommand(std::string_view command);
// The options the subcommand accepts (none for an unknown subcommand); its usage names each.
[[nodiscard]] std::vector<std::string_view> NuvToolOptionNames(std::string_view command);

inline constexpr std::string_view NuvToolVersion = "1.1";

// The schemes with built-in colours, as --scheme and list schemes name them.
[[nodiscard]] std::span<const std::string_view> NuvToolSchemes();

// Values in the theme file's notation; each throws ENuvToolUsage naming what it could not read.
[[nodiscard]] TColor ParseToolColor(std::string_view text);
[[nodiscard]] TThemedElement ParseToolElement(std::string_view text);
// The ordinal of a detail of the element's detail enumeration (letter case ignored).
[[nodiscard]] int ParseToolDetail(TThemedElement element, std::string_view text);
