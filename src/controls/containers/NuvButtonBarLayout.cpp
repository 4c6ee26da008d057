/*
 * Lays out a button bar's sections, items and scroll buttons, and answers where things are.
 * Arrange clears every section's rectangles, picks the open section and stacks the visible section
 * buttons before it from the bar's start and those after it from the bar's end. It gives the open
 * section the area left between them, clamps that section's scroll position and then calls
 * PlaceItems, which lines the items up from the area's start and sets the two scroll buttons. The
 * extent, visibility and hit-test queries read the rectangles that the sections and items hold, so
 * they reflect the last Arrange or PlaceItems.
 */
#include "controls/containers/NuvButtonBarLayout.h"

#include "controls/containers/NuvButtonBar.h"

#include <algorithm>
#include <cstdlib>

TNuvButtonBarSection* TNuvButtonBarLayout::Section(int Open) const {
    return Open >= 0 && Open < FStore.Count() ? &FStore.At(Open) : nullptr;
}

int TNuvButtonBarLayout::Arrange(int Open, const TFrame& Frame) {
    // Every section loses its rectangles first, so a hidden or closed section keeps none from an
    // earlier layout; only the open one gets an item area below.
    for (int si = 0; si < FStore.Count(); ++si) {
        TNuvButtonBarSection& s = FStore.At(si);
        s.FRect = TRect{};
        s.FClientRect = TRect{};
    }
    const int open = FStore.FirstVisibleFrom(Open);
    if (open < 0) return -1;
    const TRect& R = Frame.Inner;
    const int H = FSectionSize;
    const bool horz = Horizontal();
    const int start = horz ? R.Top : R.Left;
    const int end = horz ? R.Bottom : R.Right;
    // Turns a span along the bar into a rectangle that spans the whole inner frame across it.
    const auto slot = [&](int from, int to) {
        return horz ? TRect{R.Left, from, R.Right, to} : TRect{from, R.Top, to, R.Bottom};
    };
    // The area keeps a pixel from the buttons on either side of it.
    int areaStart = start + 1, areaEnd = end - 1;
    if (!FSingleSectionMode) {
        int k = 0;
        // Visible sections up to and including the open one stack from the start: with H 20, start
        // 0 and sections 0 to 2 visible and open 2, they take 0-20, 20-40 and 40-60, and the area
        // starts at 61.
        for (int i = 0; i <= open; ++i) {
            if (!FStore.At(i).Visible()) continue;
            FStore.At(i).FRect = slot(start + k * H, start + (k + 1) * H);
            ++k;
        }
        areaStart = start + k * H + 1;
        int b = 0;
        // Sections after the open one stack backwards from the end, so the last visible one sits
        // flush at the end: with end 300 and two visible, they take 280-300 and 260-280, and the
        // area ends at 259.
        for (int i = FStore.Count() - 1; i > open; --i) {
            if (!FStore.At(i).Visible()) continue;
            FStore.At(i).FRect = slot(end - (b + 1) * H, end - b * H);
            ++b;
        }
        areaEnd = end - b * H - 1;
    }
    const int E = Frame.BevelExtent;
    // Across the bar the area is inset by the bevel and by the leading and trailing borders.
    TRect area = horz ? TRect{R.Left + E + FLeadingBorder, areaStart, R.Right - FTrailingBorder - E, areaEnd}
                      : TRect{areaStart, R.Top + E + FLeadingBorder, areaEnd, R.Bottom - FTrailingBorder - E};
    // A bar too small for its buttons gets an empty area rather than an inverted one.
    if (area.Right < area.Left) area.Right = area.Left;
    if (area.Bottom < area.Top) area.Bottom = area.Top;
    TNuvButtonBarSection& s = FStore.At(open);
    s.FClientRect = area;
    // Fewer items or a larger area must not leave blank room after the last item.
    if (!area.IsEmpty()) s.FScrollPos = std::min(s.FScrollPos, std::max(0, TotalExtent(open) - VisibleExtent(open)));
    PlaceItems(open, Frame);
    return open;
}

void TNuvButtonBarLayout::PlaceItems(int Open, const TFrame& Frame) {
    TNuvButtonBarSection* s = Section(Open);
    if (!s) return;
    const TRect& area = s->FClientRect;
    // Items follow one another from the area's start shifted back by the scroll position: area top
    // 61 and position 30 put the first item at 31, partly outside the area.
    int pos = (Horizontal() ? area.Top : area.Left) - s->FScrollPos;
    for (auto& item : s->FItems) {
        const int h = item->ItemHeight();
        item->FRect = Horizontal() ? TRect{area.Left, pos, area.Right, pos + h}
                                   : TRect{pos, area.Top, pos + h, area.Bottom};
        pos += h;
    }
    PlaceScrollButtons(*s, Frame);
}

void TNuvButtonBarLayout::PlaceScrollButtons(TNuvButtonBarSection& s, const TFrame& Frame) const {
    // 16 pixels square, 4 in from the start of the area and 4 before its end, across the bar 4
    // before the bevel at the right or 4 after it at the top.
    const TRect& a = s.FClientRect;
    const TRect& client = Frame.Client;
    const int E = Frame.BevelExtent;
    if (Horizontal()) {
        s.FUpBtnRect = TRect::FromSize(client.Right - E - 20, a.Top + 4, 16, 16);
        s.FDnBtnRect = TRect::FromSize(client.Right - E - 20, a.Bottom - 20, 16, 16);
    } else {
        s.FUpBtnRect = TRect::FromSize(a.Left + 4, client.Top + E + 4, 16, 16);
        s.FDnBtnRect = TRect::FromSize(a.Right - 20, client.Top + E + 4, 16, 16);
    }
}

int TNuvButtonBarLayout::TotalExtent(int Open) const {
    TNuvButtonBarSection* s = Section(Open);
    if (!s) return 0;
    // Three items of 40 give 125.
    int total = 5;
    for (auto& item : s->FItems)
        total += item->ItemHeight();
    return total;
}

int TNuvButtonBarLayout::VisibleExtent(int Open) const {
    TNuvButtonBarSection* s = Section(Open);
    if (!s) return 0;
    // Zero for a section that has no area, since Arrange emptied it.
    return Horizontal() ? s->FClientRect.Height() : s->FClientRect.Width();
}

bool TNuvButtonBarLayout::ScrollButtonFits(int Open, const TRect& R) const {
    TNuvButtonBarSection* s = Section(Open);
    if (!s) return false;
    const TRect& a = s->FClientRect;
    return Horizontal() ? R.Top >= a.Top && R.Bottom <= a.Bottom : R.Left >= a.Left && R.Right <= a.Right;
}

bool TNuvButtonBarLayout::UpButtonShows(int Open) const {
    TNuvButtonBarSection* s = Section(Open);
    // The up button needs the items to fill the area and at least one pixel scrolled.
    return s && TotalExtent(Open) >= VisibleExtent(Open) && s->FScrollPos >= 1 &&
           ScrollButtonFits(Open, s->FUpBtnRect);
}

bool TNuvButtonBarLayout::DownButtonShows(int Open) const {
    TNuvButtonBarSection* s = Section(Open);
    if (!s) return false;
    const int total = TotalExtent(Open), visible = VisibleExtent(Open);
    // With total at least visible, the absolute difference is the largest position Arrange allows:
    // a total of 125 and a visible 100 show the down button while the position is below 25.
    return total >= visible && s->FScrollPos < std::abs(visible - total) && ScrollButtonFits(Open, s->FDnBtnRect);
}

int TNuvButtonBarLayout::ItemAt(int Open, TPoint p) const {
    TNuvButtonBarSection* s = Section(Open);
    // A scrolled item can reach past the area, so the point must lie in the area first; the first
    // item containing it wins.
    if (!s || !s->FClientRect.Contains(p)) return -1;
    for (int j = 0; j < s->ItemCount(); ++j)
        if (s->FItems[std::size_t(j)]->FRect.Contains(p)) return j;
    return -1;
}

int TNuvButtonBarLayout::SectionButtonAt(TPoint p) const {
    // This mode has no section buttons to hit.
    if (FSingleSectionMode) return -1;
    for (int i = 0; i < FStore.Count(); ++i)
        if (FStore.At(i).Visible() && FStore.At(i).FRect.Contains(p)) return i;
    return -1;
}
