// A plain look for the tab strip: the pane in the background colour, the strip in TabBkColor,
// each tab a framed box with its caption, the buttons as framed boxes with a cross or an arrow.

#include "controls/containers/NuvTabControl.h"

#include <algorithm>

namespace {
// Sets a solid brush in the given colour because FrameRect draws its outline with the brush. The
// brush stays solid and coloured afterwards, which is why DrawTab switches it to bsClear before
// drawing the caption.
void Frame(TCanvas& c, const TRect& r, TColor color) {
    c.Brush().Style = bsSolid;
    c.Brush().Color = color;
    c.FrameRect(r);
}
} // namespace

void TNuvCustomTabControl::Paint() {
    // Cleared before any early return, so a hidden or stripless control leaves GetButtonRect
    // working from an empty strip rectangle.
    FTabRect = {};
    if (!Showing()) return;
    // Clearing the tab list and the enabled buttons leaves nothing for hit testing to find, and
    // the control paints only its background.
    if (VisiblePageCount() == 0 && (FOptions & toNoTabIfEmpty)) {
        FTabList.clear();
        FEnabledButton.fill(false);
        FillBackground();
        return;
    }
    // With tabs hidden, nothing is painted at all, not even the background.
    if (!FShowTabs) {
        FTabList.clear();
        FEnabledButton.fill(false);
        return;
    }
    // In multiline mode GetTabArea runs a measuring LayoutTabs pass that may move FFirstTab, and
    // that pass has to finish before the real layout below.
    TRect area = GetTabArea();
    FillBackground();
    LayoutTabs(Canvas(), area, false);
    // Puts back the control's font, because DrawTab may have changed its colour.
    Canvas().Font().Assign(Font());
}

TColor TNuvCustomTabControl::GetStripColor() {
    return FTabBKColor;
}

void TNuvCustomTabControl::DrawTab(int Index, const TRect& Rect, bool Selected) {
    TCanvas& c = Canvas();
    c.Font().Assign(Font());
    if (FOwnerDraw) {
        if (OnDrawTab) OnDrawTab(this, Index, Rect, Selected);
        return;
    }
    TRect r = Rect;
    // The selected tab grows by 2 pixels on every side, so {10,5,60,25} becomes {8,3,62,27}.
    // LayoutTabs draws it last, so it overlaps its neighbours.
    if (Selected) r = {r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2};
    c.FillRect(r, GetTabColor(Index));
    Frame(c, r, clBtnShadow);
    std::string caption;
    GetTabCaption(Index, caption);
    // The hot colour takes precedence over disabled grey. Otherwise the colour assigned from
    // Font() at the top stays.
    if (Index == FHotTabIndex) c.Font().SetColor(FHotColor);
    else if (!IsTabEnabled(Index)) c.Font().SetColor(clGrayText);
    c.Brush().Style = bsClear;
    TRect text{r.Left + 3, r.Top + 2, r.Right - 3, r.Bottom - 2};
    unsigned format = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    if (!(FOptions & toShowAccelChar)) format |= DT_NOPREFIX;
    c.DrawText(caption, text, format);
}

void TNuvCustomTabControl::DrawTabButton(TNuvTabButtonKind Kind) {
    if (Kind == tbkNone || Kind == tbkTab) return;
    TCanvas& c = Canvas();
    const TRect r = GetButtonRect(Kind);
    const bool enabled = ButtonEnabled(Kind);
    c.FillRect(r, Kind == FDownButton ? clBtnShadow : clBtnFace);
    Frame(c, r, Kind == FHotButton ? clHighlight : clBtnShadow);
    c.Pen().Color = enabled ? clBlack : clGrayText;
    const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
    if (Kind == tbkClose) {
        c.MoveTo(cx - 4, cy - 4);
        c.LineTo(cx + 4, cy + 4);
        c.MoveTo(cx + 3, cy - 4);
        c.LineTo(cx - 5, cy + 4);
        return;
    }
    // An arrow of lines 7, 5, 3 and 1 long pointing back or forth along the strip.
    const int dir = Kind == tbkScrollLeft ? -1 : 1;
    // The line lengths are 7-2k and each line sits at dir*(k-1), so for scroll left they run from
    // the base at +1 to the tip at -2. The tip therefore points toward dir.
    for (int k = 0; k < 4; ++k) {
        const int at = dir * (k - 1);
        if (Vertical()) {
            c.MoveTo(cx - 3 + k, cy + at);
            c.LineTo(cx + 4 - k, cy + at);
        } else {
            c.MoveTo(cx + at, cy - 3 + k);
            c.LineTo(cx + at, cy + 4 - k);
        }
    }
}

void TNuvCustomTabControl::MakeCloseGlyph() {
    // The whole 14x13 bitmap is filled with fuchsia, which is then made the transparent colour, so
    // only the black cross shows.
    FCloseBtnBitmap = std::make_unique<TBitmap>(14, 13);
    TCanvas& c = FCloseBtnBitmap->Canvas();
    c.FillRect({0, 0, 14, 13}, clFuchsia);
    c.Pen().Color = clBlack;
    c.MoveTo(3, 2);
    c.LineTo(11, 10);
    c.MoveTo(10, 2);
    c.LineTo(2, 10);
    FCloseBtnBitmap->Transparent = true;
    FCloseBtnBitmap->TransparentColor = clFuchsia;
}
