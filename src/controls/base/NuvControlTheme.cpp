#include "controls/base/NuvControlTheme.h"

#include "graphics/NuvShapeFill.h"
#include "platform/Controls.h"
#include "themes/NuvClass.h"
#include "themes/NuvThemes.h"

TNuvThemeMode NuvEffectiveThemeMode(const TControl& Control, TNuvThemeMode OwnMode, bool ParentThemeMode,
                                    bool ThemeGlobalMode) {
    TNuvThemeMode mode = OwnMode;
    std::optional<long long> parentMode;
    if (ParentThemeMode && Control.Parent()) parentMode = GetEnumPropByName(*Control.Parent(), "ThemeMode");
    if (parentMode && *parentMode >= 0 && *parentMode < NuvEnumCount<TNuvThemeMode>)
        mode = TNuvThemeMode(*parentMode);
    else if (ThemeGlobalMode)
        mode = NuvApplication().ThemeGlobalMode();
    return NuvThemeServices().UseTheme(mode);
}

const TEnumInfo& NuvThemeModeInfo() {
    static const TEnumInfo info{TNuvEnumNames<TNuvThemeMode>::TypeName, TNuvEnumNames<TNuvThemeMode>::Items};
    return info;
}

const TEnumInfo& NuvAlignmentInfo() {
    static const TEnumInfo info{"TNuvAlignment", TNuvGraphNames<TNuvAlignment>::Items};
    return info;
}
