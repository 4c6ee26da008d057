#pragma once
// Sizes the look decides and a control lays out by (a pane's border, a button's inset, a strip's
// padding). The classic look and the themes each give theirs here, beside the painters that draw
// them, so a control asks for the size instead of asking which look is on.

#include "themes/NuvThemesCommonTypes.h"

// Each family keeps its metrics together; the order carries no meaning.
enum TNuvFaceMetric : int {
    // tabs and button bars
    fmTabPaneInset,       // between a tab control's edge and its pages
    fmTabButtonRowExtra,  // what a row of button-style tabs stands taller than a row of tabs
    fmTabButtonExtra,     // what a button-style tab is wider than a tab of the same caption
    fmTabFlatButtonExtra, // the same for a flat-button tab
    fmTabButtonGap,       // between two button-style tabs in a row
    fmTabNudge,           // how much nearer the pages a bottom tab stands (twice that a right tab), and
                          // how far short of the far end of its row a selected tab stops (twice
                          // along a top or bottom row)
    fmTabSelectedOpen,    // the lines of a selected tab next to the pages that it leaves to the pane

    // edits, lists and ranges
    // edits
    fmEditTextInset,   // how far a look moves an edit's text right and down in its field
    fmEditButtonInset, // an edit's buttons from its field's top and bottom, in the window's border
    fmComboButtonInset, // a combo box's drop-down button from its edge (the platform styles' reaches it)
    // lists and ranges
    fmScrollArrowOverhang, // how far a horizontal scroll bar's arrows reach past its frame's bottom line

    // buttons and groups

    // panels and borders
};

// The size Metric has in the look Mode names. A control laid out for a theme keeps the theme's
// sizes even where the platform then paints it classic, as it always has.
[[nodiscard]] int FaceMetric(TNuvThemeMode Mode, TNuvFaceMetric Metric);
