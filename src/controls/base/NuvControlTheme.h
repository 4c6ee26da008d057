#pragma once
// What the windowed and the windowless control bases share: the theme-mode settings and the one
// rule that turns them into the mode a control paints in, the delivery of theme changes, the
// image-list reference and the owned background effect. Every themed control holds one through
// INuvThemed (NuvThemed.h), which forwards its setters to it; the setters answer whether the
// control has to react, so the reaction (a virtual of the control) stays with the control.

#include "controls/base/NuvBackground.h"
#include "graphics/NuvBitmapEffectObject.h"
#include "platform/raster/ImageList.h"
#include "platform/core/PublishedProperties.h"
#include "platform/core/UpdateBracket.h"
#include "themes/NuvThemesCommonTypes.h"

#include <cstdint>
#include <functional>
#include <memory>

class TControl;

// The control's own mode; with ParentThemeMode the value of the parent's published "ThemeMode"
// (any class that publishes one; forms and sheets publish none); else with ThemeGlobalMode the
// application's global mode. Then lowered by the theme services to what can be served.
[[nodiscard]] TNuvThemeMode NuvEffectiveThemeMode(const TControl& Control, TNuvThemeMode OwnMode,
                                                  bool ParentThemeMode, bool ThemeGlobalMode);

// What the user is doing with a control, held as one value: the mouse is above it, it holds the
// focus (between enter and exit), and the mouse-above state its face controller was last told.
enum TNuvHotState : std::uint8_t { hsMouseAbove, hsEntered, hsControllerMouseAbove };

class TNuvHotStates {
public:
    [[nodiscard]] constexpr bool Has(TNuvHotState State) const { return (FBits & Bit(State)) != 0; }
    // Sets or clears State; true when that changed it.
    constexpr bool Set(TNuvHotState State, bool On) {
        const std::uint8_t bits = On ? std::uint8_t(FBits | Bit(State)) : std::uint8_t(FBits & ~Bit(State));
        return Store(FBits, bits);
    }

private:
    static constexpr std::uint8_t Bit(TNuvHotState State) { return std::uint8_t(1u << State); }
    std::uint8_t FBits = 0;
};

// Which parts of a control an application-wide custom style may restyle: its text colours
// (seFont), its client area (seClient) and its border (seBorder). A set of them, bit n for
// ordinal n; every control lets the style reach all three unless told otherwise.
enum TStyleElement : std::uint8_t { seFont, seClient, seBorder };
using TStyleElements = unsigned;
inline constexpr TStyleElements StyleElementBit(TStyleElement e) {
    return 1u << e;
}
inline constexpr TStyleElements AllStyleElements =
    StyleElementBit(seFont) | StyleElementBit(seClient) | StyleElementBit(seBorder);

class TNuvControlTheme {
public:
    TNuvControlTheme(TControl& Control, TNuvThemeMode Mode);
    TNuvControlTheme(const TNuvControlTheme&) = delete;
    TNuvControlTheme& operator=(const TNuvControlTheme&) = delete;
    ~TNuvControlTheme();

    // ImageListChanged runs on every change of the assigned list; BackFXChanged is the effect
    // object's change callback.
    void Connect(std::function<void()> ImageListChanged, TNuvObject::TChangeEvent BackFXChanged);

    [[nodiscard]] TControl& Control() const { return FControl; }

    // ---- theme mode --------------------------------------------------------------------
    [[nodiscard]] TNuvThemeMode ThemeMode() const { return FThemeMode; }
    [[nodiscard]] bool ThemeGlobalMode() const { return FThemeGlobalMode; }
    [[nodiscard]] bool ParentThemeMode() const { return FParentThemeMode; }
    // Each stores the value and answers whether the control's theme reaction has to run: a mode
    // set while the global mode rules is only kept for later.
    [[nodiscard]] bool SetThemeMode(TNuvThemeMode Value) {
        return Store(FThemeMode, Value) && !FThemeGlobalMode;
    }
    [[nodiscard]] bool SetThemeGlobalMode(bool Value) { return Store(FThemeGlobalMode, Value); }
    [[nodiscard]] bool SetParentThemeMode(bool Value) { return Store(FParentThemeMode, Value); }
    // Older forms stored whether the control followed the platform's visual styles: true stands
    // for ttmPlatform, false for ttmNone, and a value that agrees with the mode changes nothing.
    [[nodiscard]] bool CtlXP() const { return FThemeMode == ttmPlatform; }
    [[nodiscard]] bool SetCtlXP(bool Value) {
        return Value != CtlXP() && SetThemeMode(Value ? ttmPlatform : ttmNone);
    }
    [[nodiscard]] TNuvThemeMode EffectiveMode() const;

    // True the first time the control hears of the theme change being propagated, false when the
    // change reaches it again by another path (its parent's forwarding, then the window walk).
    // Outside a propagation (a theme mode set on a container, say) every notice counts.
    [[nodiscard]] bool FirstNoticeOfThemeChange();

    // ---- custom style ------------------------------------------------------------------
    [[nodiscard]] TStyleElements StyleElements() const { return FStyleElements; }
    // True when the set changed (bits beyond the three elements are dropped).
    [[nodiscard]] bool SetStyleElements(TStyleElements Value) {
        return Store(FStyleElements, Value & AllStyleElements);
    }
    // An application-wide custom style is active and may restyle Element of this control.
    [[nodiscard]] bool StyledByCustomStyle(TStyleElement Element) const;

    // ---- image list --------------------------------------------------------------------
    [[nodiscard]] TCustomImageList* ImageList() const { return FChangeLink.Sender(); }
    void SetImageList(TCustomImageList* Value) { FChangeLink.SetSender(Value); }
    [[nodiscard]] int ImageIndex() const { return FIndex; }
    [[nodiscard]] int ListIndex() const { return FListIndex; }
    // Values below Lowest are ignored. True when the index changed while a list is assigned,
    // which is when the control's image-list reaction runs.
    [[nodiscard]] bool SetImageIndex(int Value, int Lowest);
    [[nodiscard]] bool SetListIndex(int Value);
    // True unless the list holds the selected image.
    [[nodiscard]] bool IMLEmpty() const;

    // ---- background --------------------------------------------------------------------
    [[nodiscard]] TNuvBitmapEffectObject& BackFX() const { return *FBackFX; }
    // Where the control copies its background from (see NuvBackgroundSource).
    [[nodiscard]] INuvBackground* BackgroundSource(bool TransparentSet) const;

private:
    TControl& FControl;
    TNuvThemeMode FThemeMode;
    bool FThemeGlobalMode = false;
    bool FParentThemeMode = true;
    std::uint64_t FThemeChangeSeen = 0;
    TStyleElements FStyleElements = AllStyleElements;
    int FIndex = 0;
    int FListIndex = 0;
    TChangeLink FChangeLink;
    std::unique_ptr<TNuvBitmapEffectObject> FBackFX;
};

// The value names of TNuvThemeMode for published properties.
[[nodiscard]] const TEnumInfo& NuvThemeModeInfo();
// The value names of TStyleElement for the published set StyleElements.
[[nodiscard]] const TEnumInfo& NuvStyleElementsInfo();
// The value names of TNuvAlignment (the nine caption positions).
[[nodiscard]] const TEnumInfo& NuvAlignmentInfo();
