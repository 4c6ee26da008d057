/*
 * Implements the theme state that every control shares: the rule that resolves its effective theme
 * mode, the wiring of its image-list change link and background-effect callbacks, and index
 * setters that report whether the control must react. The image list is held only as the change
 * link's sender, so ImageList() stays null until one is assigned.
 */
#include "controls/base/NuvControlTheme.h"

#include "controls/base/NuvImageListBridge.h"
#include "graphics/NuvShapeFill.h"
#include "platform/forms/Controls.h"
#include "themes/NuvClass.h"
#include "themes/NuvThemes.h"
#include "themes/NuvVisualStyles.h"

#include <array>
#include <string_view>

TNuvThemeMode NuvEffectiveThemeMode(const TControl& Control, TNuvThemeMode OwnMode, bool ParentThemeMode,
                                    bool ThemeGlobalMode) {
    TNuvThemeMode mode = OwnMode;
    std::optional<long long> parentMode;
    // The parent's mode is read by property name, so any parent class that publishes ThemeMode is
    // followed. A value outside the enum's range is ignored, and the global flag decides instead.
    if (ParentThemeMode && Control.Parent()) parentMode = GetEnumPropByName(*Control.Parent(), "ThemeMode");
    if (parentMode && *parentMode >= 0 && *parentMode < NuvEnumCount<TNuvThemeMode>)
        mode = TNuvThemeMode(*parentMode);
    else if (ThemeGlobalMode)
        mode = NuvApplication().ThemeGlobalMode();
    // Whichever mode was chosen, the theme services may lower it to one they can serve.
    return NuvThemeServices().UseTheme(mode);
}

TNuvControlTheme::TNuvControlTheme(TControl& Control, TNuvThemeMode Mode)
    : FControl(Control), FThemeMode(Mode),
      FBackFX(std::make_unique<TNuvBitmapEffectObject>(static_cast<void*>(&Control))) {}

void TNuvControlTheme::Connect(std::function<void()> ImageListChanged,
                               TNuvObject::TChangeEvent BackFXChanged) {
    // Both callbacks are replaced, not added to.
    FChangeLink.OnChange = std::move(ImageListChanged);
    FBackFX->OnChange = std::move(BackFXChanged);
}

// The callbacks reach the control, which is being destroyed: they go before anything can fire.
TNuvControlTheme::~TNuvControlTheme() {
    FBackFX->OnChange = nullptr;
    FChangeLink.OnChange = nullptr;
    FChangeLink.SetSender(nullptr);
}

TNuvThemeMode TNuvControlTheme::EffectiveMode() const {
    return NuvEffectiveThemeMode(FControl, FThemeMode, FParentThemeMode, FThemeGlobalMode);
}

bool TNuvControlTheme::FirstNoticeOfThemeChange() {
    const std::uint64_t change = NuvApplication().ThemeChangeInProgress();
    // Outside a propagation the counter is 0 and every notice counts. Inside one, Store answers
    // true only when the change id differs from the last one seen, so a second delivery of the
    // same change gives false.
    if (change == 0) return true;
    return Store(FThemeChangeSeen, change);
}

bool TNuvControlTheme::SetImageIndex(int Value, int Lowest) {
    // The order of the && matters: a value below Lowest is not stored; any other value is stored
    // even with no list assigned, but only a change while a list is present asks for a reaction.
    return Value >= Lowest && Store(FIndex, Value) && ImageList();
}

bool TNuvControlTheme::SetListIndex(int Value) {
    return Value >= 0 && Store(FListIndex, Value) && ImageList();
}

bool TNuvControlTheme::IMLEmpty() const {
    return !NuvIMLValid(ImageList(), FListIndex, FIndex);
}

bool TNuvControlTheme::StyledByCustomStyle(TStyleElement Element) const {
    return (FStyleElements & StyleElementBit(Element)) && NuvVisualStyles().CustomStyleActive();
}

INuvBackground* TNuvControlTheme::BackgroundSource(bool TransparentSet) const {
    return NuvBackgroundSource(FControl, TransparentSet);
}

const TEnumInfo& NuvThemeModeInfo() {
    return EnumInfoOf<TNuvThemeMode>();
}

const TEnumInfo& NuvStyleElementsInfo() {
    // The names follow TStyleElement's order, so name n belongs to bit n of StyleElements.
    static constexpr std::array<std::string_view, 3> Names{"seFont", "seClient", "seBorder"};
    static const TEnumInfo info{"TStyleElement", Names};
    return info;
}

const TEnumInfo& NuvAlignmentInfo() {
    return EnumInfoOf<TNuvAlignment>();
}
