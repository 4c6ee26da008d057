#pragma once
// Sizes the look decides and a control lays out by (a pane's border, a button's inset, a strip's
// padding). The classic look and the themes each give theirs here, beside the painters that draw
// them, so a control asks for the size instead of asking which look is on.

#include "themes/NuvThemesCommonTypes.h"

// Each family keeps its metrics together; the order carries no meaning.
enum TNuvFaceMetric : int {
    // tabs and button bars
    fmTabPaneInset, // between a tab control's edge and its pages

    // edits, lists and ranges
    // lists and ranges
    fmScrollArrowOverhang, // how far a horizontal scroll bar's arrows reach past its frame's bottom line

    // buttons and groups

    // panels and borders
};

// The size Metric has in the look Mode names. A control laid out for a theme keeps the theme's
// sizes even where the platform then paints it classic, as it always has.
[[nodiscard]] int FaceMetric(TNuvThemeMode Mode, TNuvFaceMetric Metric);
