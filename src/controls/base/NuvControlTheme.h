#pragma once
// The one rule by which a control of the pack decides which theme mode it paints in, shared by the
// windowed and the windowless bases, and the published-property vocabulary of theme modes.

#include "platform/PublishedProperties.h"
#include "themes/NuvThemesCommonTypes.h"

class TControl;

// The control's own mode; with ParentThemeMode the value of the parent's published "ThemeMode"
// (any class that publishes one; forms and sheets publish none); else with ThemeGlobalMode the
// application's global mode. Then lowered by the theme services to what can be served.
[[nodiscard]] TNuvThemeMode NuvEffectiveThemeMode(const TControl& Control, TNuvThemeMode OwnMode,
                                                  bool ParentThemeMode, bool ThemeGlobalMode);

// The value names of TNuvThemeMode for published properties.
[[nodiscard]] const TEnumInfo& NuvThemeModeInfo();
// The value names of TNuvAlignment (the nine caption positions).
[[nodiscard]] const TEnumInfo& NuvAlignmentInfo();
