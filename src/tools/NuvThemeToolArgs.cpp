/*
 * Turns the nuv-theme command line into a TNuvToolOptions value and builds the tool's help text.
 * ParseNuvToolCommandLine takes the subcommand from the first argument and finds it in a command
 * table that gives each command a bit. It then walks the remaining words, looking each option up
 * in an option table that holds its value count, a mask of the commands it applies to and a
 * handler that checks the values and writes them into the options. Selector options change the
 * transform added most recently, so they must come after --brightness, --replace or --set. Any bad
 * input throws ENuvToolUsage with a one-line message.
 */
#include "tools/NuvThemeToolArgs.h"

#include "platform/core/NearestName.h"
#include "themes/NuvClass.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <limits>

namespace {

// Bitmask of the subcommands an option belongs to.
enum : unsigned {
    // Each subcommand has its own bit, so one AND of an option's Commands mask with the chosen
    // command's bit tells whether the option applies.
    cmDump = 1u << 0,
    cmRender = 1u << 1,
    cmGallery = 1u << 2,
    cmFill = 1u << 3,
    cmSave = 1u << 4,
    cmCheck = 1u << 5,
    cmList = 1u << 6,
    // A gradient fill is painted from its own colours, so fill takes no theme or transform.
    cmThemed = cmDump | cmRender | cmGallery | cmSave,
    // The commands that write a PNG picture; they accept -o, --force and --background, and after
    // parsing they must have been given -o.
    cmPicture = cmRender | cmGallery | cmFill,
};

// TakesFile marks the commands (save, check) whose single positional word is a theme file; list
// keeps its positional words, and the other commands refuse any.
struct TCommand {
    std::string_view Name;
    unsigned Bit;
    bool TakesFile;
};

// Looked up by exact, case-sensitive comparison of Name with the first argument.
constexpr TCommand Commands[] = {
    {"dump", cmDump, false}, {"render", cmRender, false}, {"gallery", cmGallery, false},
    {"fill", cmFill, false}, {"save", cmSave, true},      {"check", cmCheck, true},
    {"list", cmList, false},
};

// Written out by hand, so it must be kept in step with Commands; it appears in error messages and
// in the general usage text.
constexpr std::string_view CommandList = "dump, render, gallery, fill, save, check, list";

// The schemes with colours of their own; any other name would give the fallback colours.
constexpr std::string_view Schemes[] = {NuvColorSchemeNames[csBlue], NuvColorSchemeNames[csMetallic],
                                        NuvColorSchemeNames[csHomestead], NuvColorSchemeNames[csVistaBasic]};

// Pictures are made in memory: a side or an area beyond these is refused rather than allocated.
constexpr int MaxSide = 16384;
// 1 << 24 is 16777216 pixels: 4096x4096 fits exactly, while 4096x4097 is refused.
constexpr std::int64_t MaxPixels = std::int64_t(1) << 24;

// Splits on every comma and keeps empty items, so "a,,b" gives "a", "", "b" and an empty text
// gives no items; the empty items then fail in whichever parser reads them.
std::vector<std::string_view> SplitList(std::string_view text) {
    std::vector<std::string_view> items;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        items.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
        // Without this, a trailing comma would be lost: "a," would give just "a", because the loop
        // ends once the text is empty.
        if (text.empty()) items.push_back({});
    }
    return items;
}

// from_chars rejects a leading '+', so it is stripped first; the whole text must be consumed, so
// "12px" is refused, and a value outside int64 gives an error code and therefore nullopt.
std::optional<std::int64_t> Decimal(std::string_view s) {
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The empty check also covers a lone "+", which becomes empty once the sign is removed.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// The range is checked in 64 bits before narrowing; every caller passes bounds inside int32, so
// the cast cannot wrap.
std::int32_t ParseInt(std::string_view text, std::string_view what, std::int64_t lo, std::int64_t hi) {
    std::optional<std::int64_t> v = Decimal(text);
    if (!v || *v < lo || *v > hi)
        throw ENuvToolUsage(std::string(what) + " \"" + std::string(text) + "\" is not an integer from " +
                            std::to_string(lo) + " to " + std::to_string(hi));
    return std::int32_t(*v);
}

// Splits at the first x or X: "60x24" gives 60 by 24, while "60" has no separator, leaves both
// sides empty and is refused with the same message.
TSize ParseSize(std::string_view text) {
    const std::size_t x = text.find_first_of("xX");
    auto side = [&](std::string_view s) -> std::optional<std::int64_t> {
        std::optional<std::int64_t> v = Decimal(s);
        return v && *v >= 1 && *v <= MaxSide ? v : std::nullopt;
    };
    std::optional<std::int64_t> w, h;
    if (x != std::string_view::npos) {
        w = side(text.substr(0, x));
        h = side(text.substr(x + 1));
    }
    // Each side is at most 16384, so the int64 product is at most 2^28 and cannot overflow before
    // it is compared with MaxPixels.
    if (!w || !h || *w * *h > MaxPixels)
        throw ENuvToolUsage("size \"" + std::string(text) + "\" is not WIDTHxHEIGHT with sides from 1 to " +
                            std::to_string(MaxSide) + " and at most " + std::to_string(MaxPixels) +
                            " pixels");
    return {int(*w), int(*h)};
}

// Needs exactly four comma-separated integers within plus or minus one million, kept in
// LEFT,TOP,RIGHT,BOTTOM order; "1,2,3" gives three parts and "1,2,3," gives an empty fourth part,
// and both are refused.
TRect ParseRect(std::string_view text) {
    const std::vector<std::string_view> parts = SplitList(text);
    int v[4] = {};
    bool ok = parts.size() == 4;
    // The loop stops at the first bad part, so v is only partly filled when ok turns false, and in
    // that case it is never returned.
    for (std::size_t i = 0; ok && i < 4; ++i) {
        std::optional<std::int64_t> n = Decimal(parts[i]);
        ok = n && *n >= -1000000 && *n <= 1000000;
        if (ok) v[i] = int(*n);
    }
    if (!ok) throw ENuvToolUsage("rectangle \"" + std::string(text) + "\" is not LEFT,TOP,RIGHT,BOTTOM");
    return {v[0], v[1], v[2], v[3]};
}

// Ignoring case, matches either the full enum name or the name without its first three characters
// (the gst prefix the help mentions). The table index becomes the enum value, so the names must be
// listed in enum order.
TNuvGradientStyle ParseStyle(std::string_view text) {
    const auto& names = TNuvEnumNames<TNuvGradientStyle>::Items;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (SameText(text, names[i]) || SameText(text, names[i].substr(3))) return TNuvGradientStyle(i);
    throw ENuvToolUsage("unknown gradient style \"" + std::string(text) + "\"");
}

// Flags are combined with OR, so a repeated flag changes nothing; an empty text splits into no
// items and yields 0, so --flags "" is accepted.
TNuvGradientFlags ParseFlags(std::string_view text) {
    TNuvGradientFlags flags = 0;
    for (std::string_view f : SplitList(text)) {
        if (SameText(f, "clip"))
            flags |= gfClip;
        else if (SameText(f, "buffered"))
            flags |= gfBuffered;
        else if (SameText(f, "palette"))
            flags |= gfPalette;
        else
            throw ENuvToolUsage("unknown gradient flag \"" + std::string(f) + "\" (clip, buffered, palette)");
    }
    return flags;
}

// An empty selector would otherwise select everything, the opposite of what was written.
void RequireItems(std::string_view text, std::string_view option, std::string_view what) {
    // Only a wholly empty text is caught here; in "a," the empty last item still reaches the item
    // parser and fails there.
    if (text.empty())
        throw ENuvToolUsage(std::string(option) + " needs at least one " + std::string(what));
}

// Each name goes through ParseToolElement, so case is ignored and an unknown name gets a
// suggestion; a name given twice is simply included again.
TThemedElementSet ParseElements(std::string_view text) {
    RequireItems(text, "--elements", "element (nuv-theme list elements)");
    TThemedElementSet set;
    for (std::string_view e : SplitList(text))
        set.Include(ParseToolElement(e));
    return set;
}

// The only accepted words are start and end, with case ignored; "start,end" selects both.
TNuvColorIndexSet ParseIndices(std::string_view text) {
    RequireItems(text, "--indices", "colour index (start, end)");
    TNuvColorIndexSet set;
    for (std::string_view i : SplitList(text)) {
        if (SameText(i, "start"))
            set.Include(ciStart);
        else if (SameText(i, "end"))
            set.Include(ciEnd);
        else
            throw ENuvToolUsage("unknown colour index \"" + std::string(i) + "\" (start, end)");
    }
    return set;
}

TNuvDetailPropKindSet ParseKinds(std::string_view text) {
    // Spellings are compared with SameText, so "Frame" and "FRAME" both select dpkFrame.
    constexpr std::pair<std::string_view, TNuvDetailPropKind> names[] = {{"fill", dpkFill},
                                                                         {"frame", dpkFrame},
                                                                         {"enabledtext", dpkEnabledText},
                                                                         {"disabledtext", dpkDisabledText}};
    RequireItems(text, "--kinds", "colour kind (fill, frame, enabledtext, disabledtext)");
    TNuvDetailPropKindSet set;
    for (std::string_view k : SplitList(text)) {
        auto it = std::find_if(std::begin(names), std::end(names),
                               [&](const auto& n) { return SameText(k, n.first); });
        if (it == std::end(names))
            throw ENuvToolUsage("unknown colour kind \"" + std::string(k) +
                                "\" (fill, frame, enabledtext, disabledtext)");
        set.Include(it->second);
    }
    return set;
}

using TArgs = std::span<const std::string>;
using THandler = std::function<void(TNuvToolOptions&, TArgs)>;

// Values is how many of the following words the option consumes, and Apply receives exactly that
// many; Commands is a mask of cm bits.
struct TOption {
    std::string_view Name;
    int Values;
    unsigned Commands;
    THandler Apply;
};

// Selectors attach to the last transform. An example: "--brightness 20 --elements X" sets Elements
// on the brightness transform, while "--elements X" given before any transform, or after
// --brightness-ext, is refused.
TNuvToolTransform& Selected(TNuvToolOptions& o, std::string_view option) {
    if (o.Transforms.empty() || o.Transforms.back().Kind == ttkBrightnessExt)
        throw ENuvToolUsage(std::string(option) + " must follow --brightness, --replace or --set");
    return o.Transforms.back();
}

// Only Kind is set here; each handler then fills the fields its kind uses.
TNuvToolTransform Transform(TNuvToolTransformKind kind) {
    TNuvToolTransform t;
    t.Kind = kind;
    return t;
}

// Brightness is a percentage; the painters take it modulo 256, so a larger value would silently
// mean a smaller one.
constexpr std::int64_t MaxBrightness = 100;
// The upper bound for --count, matching the 1 to 65535 stated in fill's help.
constexpr std::int64_t MaxBands = 65535;

// A function-local static, so the table is built once on first use; lookups scan it by exact name,
// and its order is the order NuvToolOptionNames reports.
const std::vector<TOption>& Options() {
    static const std::vector<TOption> options = {
        {"--renderer", 1, cmThemed | cmCheck,
         [](TNuvToolOptions& o, TArgs v) {
             // The renderer name is compared case-sensitively, unlike most other values here.
             if (v[0] != "simple" && v[0] != "extended")
                 throw ENuvToolUsage("unknown renderer \"" + v[0] + "\" (simple, extended)");
             o.Renderer = v[0];
         }},
        {"--scheme", 1, cmThemed | cmCheck, [](TNuvToolOptions& o, TArgs v) { o.Scheme = v[0]; }},
        {"--theme", 1, cmThemed, [](TNuvToolOptions& o, TArgs v) { o.ThemeFile = v[0]; }},
        {"--brightness", 1, cmThemed,
         [](TNuvToolOptions& o, TArgs v) {
             TNuvToolTransform t = Transform(ttkBrightness);
             // For example, "--brightness -20" stores -20, and "-101" is refused.
             t.Percent = ParseInt(v[0], "percentage", -MaxBrightness, MaxBrightness);
             o.Transforms.push_back(t);
         }},
        {"--replace", 2, cmThemed,
         [](TNuvToolOptions& o, TArgs v) {
             TNuvToolTransform t = Transform(ttkReplace);
             // Both colours are parsed before the push, so a bad NEW leaves Transforms unchanged.
             t.OldColor = ParseToolColor(v[0]);
             t.NewColor = ParseToolColor(v[1]);
             o.Transforms.push_back(t);
         }},
        {"--set", 1, cmThemed,
         [](TNuvToolOptions& o, TArgs v) {
             TNuvToolTransform t = Transform(ttkSet);
             t.NewColor = ParseToolColor(v[0]);
             o.Transforms.push_back(t);
         }},
        {"--brightness-ext", 1, cmThemed,
         [](TNuvToolOptions& o, TArgs v) {
             TNuvToolTransform t = Transform(ttkBrightnessExt);
             // Unlike --brightness, this value cannot be negative.
             t.Percent = ParseInt(v[0], "percentage", 0, MaxBrightness);
             o.Transforms.push_back(t);
         }},
        {"--elements", 1, cmThemed,
         [](TNuvToolOptions& o, TArgs v) { Selected(o, "--elements").Elements = ParseElements(v[0]); }},
        {"--mask", 1, cmThemed, [](TNuvToolOptions& o, TArgs v) { Selected(o, "--mask").Mask = v[0]; }},
        {"--indices", 1, cmThemed,
         [](TNuvToolOptions& o, TArgs v) { Selected(o, "--indices").Indices = ParseIndices(v[0]); }},
        {"--kinds", 1, cmThemed,
         [](TNuvToolOptions& o, TArgs v) {
             TNuvToolTransform& t = Selected(o, "--kinds");
             // After Selected, t can only be a brightness, replace or set transform; brightness
             // takes --frames instead of --kinds.
             if (t.Kind == ttkBrightness)
                 throw ENuvToolUsage("--kinds does not apply to --brightness (use --frames)");
             t.Kinds = ParseKinds(v[0]);
         }},
        {"--frames", 0, cmThemed,
         [](TNuvToolOptions& o, TArgs) {
             TNuvToolTransform& t = Selected(o, "--frames");
             if (t.Kind != ttkBrightness)
                 throw ENuvToolUsage("--frames applies to --brightness only (use --kinds)");
             t.Frames = true;
         }},
        {"--element", 1, cmRender, [](TNuvToolOptions& o, TArgs v) { o.Element = ParseToolElement(v[0]); }},
        {"--detail", 1, cmRender, [](TNuvToolOptions& o, TArgs v) { o.DetailName = v[0]; }},
        {"--size", 1, cmRender | cmFill, [](TNuvToolOptions& o, TArgs v) { o.Size = ParseSize(v[0]); }},
        {"--rect", 1, cmRender | cmFill, [](TNuvToolOptions& o, TArgs v) { o.Rect = ParseRect(v[0]); }},
        {"--clip", 1, cmRender, [](TNuvToolOptions& o, TArgs v) { o.Clip = ParseRect(v[0]); }},
        {"--background", 1, cmPicture,
         [](TNuvToolOptions& o, TArgs v) {
             // "none" is matched with case ignored; a later --background COLOR sets Transparent
             // back to false, so the last occurrence wins.
             o.Transparent = SameText(v[0], "none");
             if (o.Transparent && o.Command != "render")
                 throw ENuvToolUsage("--background none applies to render only");
             if (!o.Transparent) o.Background = ParseToolColor(v[0]);
         }},
        {"--style", 1, cmFill, [](TNuvToolOptions& o, TArgs v) { o.Style = ParseStyle(v[0]); }},
        {"--from", 1, cmFill, [](TNuvToolOptions& o, TArgs v) { o.From = ParseToolColor(v[0]); }},
        {"--to", 1, cmFill, [](TNuvToolOptions& o, TArgs v) { o.To = ParseToolColor(v[0]); }},
        {"--count", 1, cmFill,
         [](TNuvToolOptions& o, TArgs v) { o.Count = ParseInt(v[0], "band count", 1, MaxBands); }},
        {"--flags", 1, cmFill, [](TNuvToolOptions& o, TArgs v) { o.Flags = ParseFlags(v[0]); }},
        {"-o", 1, cmPicture,
         [](TNuvToolOptions& o, TArgs v) {
             const std::string& out = v[0];
             // Takes the last four characters, or the whole name when it is shorter, and compares
             // them ignoring case: "pic.PNG" passes, "a.pn" fails, and "-" means standard output.
             const std::string_view extension = std::string_view(out).substr(out.size() >= 4 ? out.size() - 4 : 0);
             if (out != "-" && !SameText(extension, ".png"))
                 throw ENuvToolUsage("\"" + out + "\" does not end in .png (only PNG pictures are written)");
             o.Output = out;
         }},
        {"--force", 0, cmPicture | cmSave,
         [](TNuvToolOptions& o, TArgs) { o.Force = true; }},
        {"--theme-name", 1, cmSave, [](TNuvToolOptions& o, TArgs v) { o.ThemeName = v[0]; }},
        {"--scheme-name", 1, cmSave, [](TNuvToolOptions& o, TArgs v) { o.SchemeName = v[0]; }},
    };
    return options;
}

void Require(bool given, std::string_view command, std::string_view what) {
    // Builds a message such as "render needs --element".
    if (!given) throw ENuvToolUsage(std::string(command) + " needs " + std::string(what));
}

} // namespace

TColor ParseToolColor(std::string_view text) {
    // StringToColor decides which spellings are accepted; the message lists the forms the help
    // describes.
    if (std::optional<TColor> c = StringToColor(text)) return *c;
    throw ENuvToolUsage("\"" + std::string(text) +
                        "\" is not a colour (an identifier such as clNavy, a decimal, "
                        "$00BBGGRR or 0x00BBGGRR)");
}

// Ignoring case, finds the element by its position in the names table, which becomes the enum
// value; on a miss, NearestName supplies the closest name and DidYouMean formats the hint with '"'
// quotes.
TThemedElement ParseToolElement(std::string_view text) {
    const auto& names = TNuvEnumNames<TThemedElement>::Items;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (SameText(text, names[i])) return TThemedElement(i);
    throw ENuvToolUsage("unknown element \"" + std::string(text) + "\"" +
                        DidYouMean(NearestName(text, std::span(names.data(), names.size())), '"'));
}

// A detail is returned as its index in the element's type info; an element without such info has
// no details, and any name given for it is refused.
int ParseToolDetail(TThemedElement element, std::string_view text) {
    const TNuvEnumTypeInfo* info = DetailTypeInfo(element);
    if (!info) throw ENuvToolUsage("element " + std::string(NuvEnumValueName(element)) + " has no details");
    for (int d = 0; d < info->Count(); ++d)
        if (SameText(text, info->ValueName(d))) return d;
    throw ENuvToolUsage("unknown detail \"" + std::string(text) + "\" of element " +
                        std::string(NuvEnumValueName(element)) + DidYouMean(NearestName(text, info->ValueNames), '"'));
}

// args[0] must be the subcommand, with no program name before it.
TNuvToolOptions ParseNuvToolCommandLine(std::span<const std::string> args) {
    if (args.empty()) throw ENuvToolUsage("no subcommand (" + std::string(CommandList) + ")");
    const auto command = std::find_if(std::begin(Commands), std::end(Commands),
                                      [&](const TCommand& c) { return c.Name == args[0]; });
    if (command == std::end(Commands))
        throw ENuvToolUsage("unknown subcommand \"" + args[0] + "\" (" + std::string(CommandList) + ")");

    TNuvToolOptions o;
    o.Command = args[0];
    std::vector<std::string> positional;
    bool styleGiven = false, fromGiven = false, toGiven = false, countGiven = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A word is positional if it is shorter than two characters (so "-" alone), does not start
        // with '-', or follows list, where every word is positional.
        if (a.size() < 2 || a[0] != '-' || command->Bit == cmList) {
            positional.push_back(a);
            continue;
        }
        const auto& options = Options();
        const auto option =
            std::find_if(options.begin(), options.end(), [&](const TOption& op) { return op.Name == a; });
        if (option == options.end()) throw ENuvToolUsage("unknown option \"" + a + "\"");
        if (!(option->Commands & command->Bit))
            throw ENuvToolUsage("option " + a + " does not apply to " + o.Command);
        // Checks that enough words remain before calling subspan. An example: "--replace clRed" as
        // the last two words leaves 1 value where 2 are needed, so it throws.
        if (args.size() - i - 1 < std::size_t(option->Values))
            throw ENuvToolUsage("option " + a + " needs " + std::to_string(option->Values) + " value" +
                                (option->Values > 1 ? "s" : ""));
        option->Apply(o, args.subspan(i + 1, std::size_t(option->Values)));
        // Records that each of fill's required options appeared; they are checked after the loop,
        // because options may come in any order.
        styleGiven |= a == "--style";
        fromGiven |= a == "--from";
        toGiven |= a == "--to";
        countGiven |= a == "--count";
        // Skips the consumed values, so in "--brightness -20" the "-20" is not taken for an
        // option.
        i += std::size_t(option->Values);
    }

    if (command->TakesFile) {
        if (positional.size() != 1) throw ENuvToolUsage(o.Command + " needs exactly one theme file");
        o.File = positional.front();
    } else if (command->Bit == cmList) {
        // "list details ELEMENT" may have two words and every other list form only one; only the
        // count is checked here, and the words are stored as given.
        const bool details = !positional.empty() && positional[0] == "details";
        if (positional.empty() || positional.size() > (details ? 2u : 1u))
            throw ENuvToolUsage("list needs one of elements, details [ELEMENT], schemes, styles, colors");
        o.ListArgs = positional;
    } else if (!positional.empty()) {
        throw ENuvToolUsage("unexpected argument \"" + positional.front() + "\"");
    }
    // Every picture command must name its output, whether a .png file or "-".
    if (command->Bit & cmPicture) Require(!o.Output.empty(), o.Command, "-o OUT.png");
    // A built-in scheme must be one: an unknown name would silently give the fallback colours.
    if (o.Scheme && !o.ThemeFile && command->Bit != cmCheck &&
        std::none_of(std::begin(Schemes), std::end(Schemes), [&](std::string_view n) { return SameText(n, *o.Scheme); })) {
        // Reached only when --scheme matched none of Schemes (case ignored), no --theme was given
        // and the command is not check. The check runs after the loop because --theme may follow
        // --scheme. The message lists the known names separated by commas.
        std::string known;
        for (std::string_view n : Schemes)
            known += (known.empty() ? "" : ", ") + std::string(n);
        throw ENuvToolUsage("unknown scheme \"" + *o.Scheme + "\" (" + known + ")");
    }
    // The detail is resolved only here because --element and --detail may come in either order,
    // and a detail name means something only for its element.
    if (command->Bit == cmRender) {
        Require(o.Element.has_value(), o.Command, "--element");
        Require(!o.DetailName.empty(), o.Command, "--detail");
        o.Detail = ParseToolDetail(*o.Element, o.DetailName);
    }
    if (command->Bit == cmFill) {
        // Fill has no fallback for these four values, so each must appear at least once on the
        // command line.
        Require(styleGiven, o.Command, "--style");
        Require(fromGiven, o.Command, "--from");
        Require(toGiven, o.Command, "--to");
        Require(countGiven, o.Command, "--count");
    }
    return o;
}

std::span<const std::string_view> NuvToolSchemes() {
    // Returns a span over a namespace-scope array, so it stays valid for the whole program.
    return Schemes;
}

std::vector<std::string_view> NuvToolOptionNames(std::string_view command) {
    std::vector<std::string_view> names;
    // An unknown command gives an empty list; otherwise the names follow the option table's order.
    const auto c = std::find_if(std::begin(Commands), std::end(Commands),
                                [&](const TCommand& each) { return each.Name == command; });
    if (c == std::end(Commands)) return names;
    for (const TOption& option : Options())
        if (option.Commands & c->Bit) names.push_back(option.Name);
    return names;
}

// Uses the same exact, case-sensitive match that ParseNuvToolCommandLine uses for the subcommand.
bool IsNuvToolCommand(std::string_view command) {
    return std::any_of(std::begin(Commands), std::end(Commands), [&](const TCommand& c) { return c.Name == command; });
}

namespace {

constexpr std::string_view ThemeHelp =
    "theme:\n"
    "  --renderer simple|extended   the renderer (default simple)\n"
    "  --scheme NAME                a built-in scheme: Blue (default), Metallic, Homestead, VistaBasic\n"
    "  --theme FILE.xml             a theme file instead; --scheme then names one of its schemes\n"
    "                               (default: the file's first)\n";

// Shared by every themed command; it describes the transform and selector rules that Selected and
// the handlers above apply.
constexpr std::string_view TransformHelp =
    "transforms, applied in the order given, each followed by its own selectors:\n"
    "  --brightness P        lighten (P > 0) or darken (P < 0) fill colours by P percent, -100 to 100;\n"
    "                        selectors --elements --mask --indices --frames\n"
    "  --replace OLD NEW     colour OLD becomes NEW; selectors --elements --mask --indices --kinds\n"
    "  --set COLOR           the colours become COLOR; selectors --elements --mask --indices --kinds\n"
    "  --brightness-ext P    the extended renderer's own brightness, 0 to 100; no selectors\n"
    "selectors (a selector given empty is an error):\n"
    "  --elements E1,E2      elements (nuv-theme list elements); default: every element with colours\n"
    "  --mask MASK           detail names (nuv-theme list details): NAME, PREFIX*, *SUFFIX or *PART*,\n"
    "                        letter case ignored; default: every detail; a mask that matches no\n"
    "                        detail of the elements chosen is an error\n"
    "  --indices start,end   which colour of a fill pair: start, end or both (default both)\n"
    "  --kinds K1,K2         fill, frame, enabledtext, disabledtext (default all four)\n"
    "  --frames              --brightness changes frame colours too\n"
    "COLOR: an identifier (nuv-theme list colors), a decimal, $00BBGGRR or 0x00BBGGRR\n";

constexpr std::string_view OutputHelp =
    "output:\n"
    "  -o OUT.png            the picture; -o - writes it to standard output; only .png is written\n"
    "  --force               replace a file that has no write permission\n";

// Theme and Output choose which shared sections CommandUsage appends after the command's own text.
struct TCommandHelp {
    std::string_view Command;
    std::string_view Text;
    bool Theme;
    bool Output;
};

// One entry per subcommand, so NuvToolUsage(command) finds text for every name in Commands.
constexpr TCommandHelp CommandHelp[] = {
    {"dump",
     "usage: nuv-theme dump [theme] [transforms]\n"
     "  prints a '#' header line, then every colour and gradient setting, tab-separated; with\n"
     "  --renderer extended also the renderer's own settings\n",
     true, false},
    {"render",
     "usage: nuv-theme render --element E --detail D [--size WxH] [--rect L,T,R,B] [--clip L,T,R,B]\n"
     "                        [--background COLOR|none] [theme] [transforms] -o OUT.png [--force]\n"
     "  paints one detail (nuv-theme list details E) into a picture of --size (default 60x24, at most\n"
     "  16384 a side and 16777216 pixels), in --rect (default the whole picture), clipped to --clip;\n"
     "  --background is clFuchsia by default, and none leaves the picture transparent wherever the\n"
     "  detail paints nothing\n",
     true, true},
    {"gallery",
     "usage: nuv-theme gallery [--background COLOR] [theme] [transforms] -o OUT.png [--force]\n"
     "  every detail of every element in a cell with its name (background clWhite by default); a\n"
     "  detail that paints nothing gets a grey cross in its cell\n",
     true, true},
    {"fill",
     "usage: nuv-theme fill --style STYLE --from COLOR --to COLOR --count N [--size WxH]\n"
     "                      [--rect L,T,R,B] [--background COLOR] [--flags clip,buffered,palette]\n"
     "                      -o OUT.png [--force]\n"
     "  one gradient: STYLE as nuv-theme list styles names it (the gst prefix may be left out), N bands\n"
     "  from 1 to 65535\n",
     false, true},
    {"save",
     "usage: nuv-theme save [--theme-name NAME] [--scheme-name NAME] [--force] [theme] [transforms]\n"
     "                      FILE.xml\n"
     "  merges the colours as one scheme into the theme file (a new file when there is none),\n"
     "  replacing a scheme of that name; the theme name defaults to the file's own (the current\n"
     "  theme's for a new file), the scheme name to the current scheme's;\n"
     "  --force replaces a file that has no write permission\n",
     true, false},
    {"check",
     "usage: nuv-theme check FILE.xml [--scheme NAME] [--renderer simple|extended]\n"
     "  lists every problem of the file, each with its line and column (unknown names with the\n"
     "  nearest known one, missing or unreadable values, values out of range, entries given twice),\n"
     "  then loads --scheme (default the file's first) as the program would\n"
     "  exit status: 0 clean, 1 with problems, 2 for a usage error\n",
     false, false},
    {"list",
     "usage: nuv-theme list elements|details [ELEMENT]|schemes|styles|colors\n"
     "  the names the other commands accept, one a line (details without ELEMENT: ELEMENT<tab>DETAIL)\n",
     false, false},
};

// Appends the theme and transform sections together, since transforms apply only to themed
// commands.
std::string CommandUsage(const TCommandHelp& h) {
    std::string text(h.Text);
    if (h.Theme) text += std::string(ThemeHelp) + std::string(TransformHelp);
    if (h.Output) text += OutputHelp;
    return text;
}

} // namespace

// Returns an empty string for an unknown command, which the caller can test for.
std::string NuvToolUsage(std::string_view command) {
    for (const TCommandHelp& h : CommandHelp)
        if (h.Command == command) return CommandUsage(h);
    return {};
}

// The full usage lists each command's own text once, then each shared section once, rather than
// repeating the shared sections for every command as CommandUsage does.
std::string NuvToolUsage() {
    std::string text =
        "usage: nuv-theme COMMAND [options]\n"
        "       nuv-theme help COMMAND    (or COMMAND --help, COMMAND -h) one command's options\n"
        "       nuv-theme --help | -h | --version\n"
        "commands: " + std::string(CommandList) + "\n"
        "exit status: 0 done, 1 check found problems, 2 any other error (one line on standard error)\n\n";
    for (const TCommandHelp& h : CommandHelp)
        text += std::string(h.Text) + "\n";
    text += std::string(ThemeHelp) + "\n" + std::string(TransformHelp) + "\n" + std::string(OutputHelp);
    return text;
}
