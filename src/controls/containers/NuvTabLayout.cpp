// The measures of the tab strip and the layout of the tabs in one row or several, with the close
// and scroll buttons and scrolling a single row.

#include "controls/containers/NuvTabControl.h"

#include "graphics/Nuv3DCaption.h"
#include "themes/NuvFaceMetrics.h"

#include <algorithm>

// ---- measures ---------------------------------------------------------------------------------

int TNuvCustomTabControl::RowHeight() {
    if (FTabSize.Y != 0) return FTabSize.Y;
    TCanvas& canvas = Canvas();
    canvas.Font().Assign(Font());
    // Images stand upright on every side: a side tab's row holds the image's width across.
    int r = std::max(canvas.TextHeight("Wq"), Vertical() ? FIntImageWidth : FIntImageHeight) + 8;
    if (ButtonStyle()) r += FaceMetric(GetEffectiveThemeMode(), fmTabButtonRowExtra);
    return r;
}

int TNuvCustomTabControl::GetTabWidth(int Index) {
    if (FTabSize.X != 0) return FTabSize.X;
    std::string caption;
    GetTabCaption(Index, caption);
    unsigned format = DT_SINGLELINE | DrawTextBiDiModeFlagsReadingOnly();
    if (!(FOptions & toShowAccelChar)) format |= DT_NOPREFIX;
    if (!Vertical()) format |= DT_VCENTER;
    TRect r{0, 0, 0, 0};
    {
        const TNuvQuietCaptionTurn turn(*FFont3D, Vertical() ? 90 : 0);
        CalcText3DRect(caption, FFont3D.get(), format, 0, (FOptions & toShowAccelChar) != 0, false, Font(), r);
    }
    int w = Vertical() ? r.Height() + 1 : r.Width();
    w += 8;
    // The tab is longer by what the upright image takes along it: its height on a side tab.
    const int imageLength = Vertical() ? FIntImageHeight : FIntImageWidth;
    if (TabImagesAvailable() && imageLength >= 0) w += imageLength + 2 * FImageGap;
    if (FTabStyle == tsButtons) w += FaceMetric(GetEffectiveThemeMode(), fmTabButtonExtra);
    if (FTabStyle == tsFlatButtons) w += FaceMetric(GetEffectiveThemeMode(), fmTabFlatButtonExtra);
    return std::max<int>(w, FMinTabWidth);
}

int TNuvCustomTabControl::TabGap() const {
    return FTabStyle == tsButtons ? FaceMetric(GetEffectiveThemeMode(), fmTabButtonGap) : 0;
}

int TNuvCustomTabControl::GetTotalTabLength() {
    int total = 0, n = 0;
    for (int i = 0; i < PageCount(); ++i)
        if (IsTabVisible(i)) {
            total += GetTabWidth(i);
            ++n;
        }
    return n > 1 ? total + (n - 1) * TabGap() : total;
}

int TNuvCustomTabControl::GetAvailableLength() {
    int a = Vertical() ? ClientHeight() : ClientWidth();
    if (FMultiline) return a;
    if (FOptions & toCloseButton) {
        if (a - 20 > 0) a -= 20;
    }
    if (GetTotalTabLength() >= a && a - 32 > 0) a -= 32;
    return a;
}

int TNuvCustomTabControl::FirstVisibleTab() const {
    for (int i = 0; i < PageCount(); ++i)
        if (IsTabVisible(i)) return i;
    return -1;
}

int TNuvCustomTabControl::LastVisibleTab() const {
    for (int i = PageCount() - 1; i >= 0; --i)
        if (IsTabVisible(i)) return i;
    return -1;
}

// ---- tab area and buttons ---------------------------------------------------------------------

TRect TNuvCustomTabControl::GetTabArea() {
    if (!FShowTabs) return {};
    const int w = ClientWidth(), h = ClientHeight();
    const int R = RowHeight();
    TRect r;
    switch (FTabPosition) {
    case tpTop:
        r = {0, 0, w, R + FOffset.Y + 2};
        break;
    case tpBottom:
        r = {0, h - R - FOffset.Y - 2, w, h};
        break;
    case tpLeft:
        r = {0, 0, R + FOffset.X + 2, h};
        break;
    case tpRight:
        r = {w - R - FOffset.X - 2, 0, w, h};
        break;
    }
    if (FMultiline) LayoutTabs(Canvas(), r, true);
    return r;
}

TRect TNuvCustomTabControl::GetButtonRect(TNuvTabButtonKind Kind) const {
    if (Kind == tbkNone) return {};
    if (Kind == tbkTab) return FHotTabIndex >= 0 ? TabRect(FHotTabIndex) : TRect{};
    int p = (Vertical() ? ClientHeight() : ClientWidth()) - 2;
    if (FOptions & toCloseButton) p -= 16;
    if (Kind == tbkScrollLeft) p -= 32;
    if (Kind == tbkScrollRight) p -= 16;
    const int buttonShift = ButtonStyle() ? 2 : 0;
    int across = 0;
    switch (FTabPosition) {
    case tpTop:
        across = FTabRect.Bottom - 18 - buttonShift;
        break;
    case tpBottom:
        across = FTabRect.Top + 2 + buttonShift;
        break;
    case tpLeft:
        across = FTabRect.Right - 18;
        break;
    case tpRight:
        across = FTabRect.Left + 2;
        break;
    }
    return Vertical() ? TRect::FromSize(across, p, 16, 16) : TRect::FromSize(p, across, 16, 16);
}

TNuvTabButtonKind TNuvCustomTabControl::ButtonAt(int X, int Y) const {
    if (FMultiline) return tbkNone;
    const TPoint pt{X, Y};
    if ((FOptions & toCloseButton) && ButtonEnabled(tbkClose) && GetButtonRect(tbkClose).Contains(pt))
        return tbkClose;
    if (FTabsOverflow) {
        for (TNuvTabButtonKind kind : {tbkScrollLeft, tbkScrollRight})
            if (ButtonEnabled(kind) && GetButtonRect(kind).Contains(pt)) return kind;
    }
    return tbkNone;
}

// ---- layout -----------------------------------------------------------------------------------

void TNuvCustomTabControl::LayoutTabs(TCanvas& Canvas, TRect& Rect, bool Measure) {
    const int R = RowHeight();
    const int G = TabGap();
    const int count = PageCount();
    const bool vertical = Vertical();
    const int A = GetAvailableLength();
    const int limit = !FMultiline ? A : vertical ? Rect.Bottom : Rect.Right;
    const int alongStart = vertical ? FOffset.Y + 2 : FOffset.X + 2;
    const bool stretchRows = !Measure && FMultiline && !FRaggedRight;

    // Cross position of the current row and how it moves to the next one.
    int cross = 0, crossStep = 0;
    if (Measure) {
        cross = 0;
        crossStep = R + 1;
    } else {
        FTabList.clear();
        // A strip that shows its parent through (transparent, or a theme's over its parent's
        // background) keeps what the pane's erase painted behind it.
        if (Opaque()) Canvas.FillRect(Rect, GetStripColor());
        switch (FTabPosition) {
        case tpTop:
            cross = Rect.Bottom - R;
            crossStep = -R;
            break;
        case tpBottom:
            cross = Rect.Top;
            crossStep = R + 1;
            break;
        case tpLeft:
            cross = Rect.Right - R;
            crossStep = -(R + 1);
            break;
        case tpRight:
            cross = Rect.Left;
            crossStep = R + 1;
            break;
        }
    }

    int along = alongStart;
    int row = 0;
    int rowItems = 0;         // tabs placed in the current row
    int rowFirst = FFirstTab; // the recorded first tab of the current row
    int notedFirst = -1;      // the first tab of the row that holds TabIndex
    const int active = TabIndex();
    int placed = 0;

    // Spreads the current row's slack over its tabs; an empty row has none to take it.
    auto stretch = [&] {
        if (!stretchRows) return;
        int n = 0;
        for (auto it = FTabList.rbegin(); it != FTabList.rend() && it->Line == row; ++it)
            ++n;
        if (n == 0) return;
        const int extra = std::max(0, (limit - along) / n);
        const std::size_t first = FTabList.size() - std::size_t(n);
        for (int k = 0; k < n; ++k) {
            TRect& r = FTabList[first + std::size_t(k)].pRect;
            if (vertical) {
                r.Top += k * extra;
                r.Bottom += (k + 1) * extra;
                if (k > 0) r.Bottom = std::min(r.Bottom, limit - 2);
            } else {
                r.Left += k * extra;
                r.Right += (k + 1) * extra;
                if (k > 0) r.Right = std::min(r.Right, limit - 2);
            }
        }
    };
    auto newRow = [&](int first, bool record) {
        cross += crossStep;
        along = alongStart;
        ++row;
        rowItems = 0;
        if (record) rowFirst = first;
    };

    const int start = count > 0 ? std::clamp(FFirstTab, 0, count - 1) : 0;
    for (int visited = 0; visited < count; ++visited) {
        const int i = (start + visited) % count;
        if (!FMultiline && i < start) break; // a single row ends after the last tab
        if (FMultiline && visited > 0 && i == 0 && rowItems > 0) {
            // The wrap to tab 0 starts a row but keeps the recorded first tab.
            stretch();
            newRow(0, false);
        }
        if (!IsTabVisible(i)) continue;
        int w = GetTabWidth(i);
        if (along + w > limit) {
            if (FMultiline) {
                if (rowItems > 0) {
                    stretch();
                    newRow(i, true);
                }
                // A tab wider than a whole row gets a row of its own, as long as the row.
                if (along + w > limit) w = std::max(0, limit - along);
            } else if (placed == 0) {
                w = limit;
            } else {
                break;
            }
        }
        if (Measure) {
            if (FMultiline && i == active) notedFirst = rowFirst;
        } else {
            TNuvTabListItem item;
            item.RefIndex = i;
            item.Line = row;
            item.pRect = vertical ? TRect{cross, along, cross + R, along + w}
                                  : TRect{along, cross, along + w, cross + R};
            FTabList.push_back(item);
        }
        ++rowItems;
        ++placed;
        along += w + G;
    }
    if (row > 0) stretch();

    if (Measure) {
        const int depth = (vertical ? FOffset.X : FOffset.Y) + 2 + (row + 1) * (R + 1);
        switch (FTabPosition) {
        case tpTop:
            Rect.Bottom = depth;
            break;
        case tpBottom:
            Rect.Top = ClientHeight() - depth;
            break;
        case tpLeft:
            Rect.Right = depth;
            break;
        case tpRight:
            Rect.Left = ClientWidth() - depth;
            break;
        }
        // Behaviour: the active row moves next to the pages, but classic button rows stay in order.
        if (FMultiline && active != -1 && notedFirst >= 0 && !(ButtonStyle() && !IsThemed()))
            FFirstTab = notedFirst;
        return;
    }

    FRowCount = row;
    FTabRect = Rect;
    FTabsOverflow = !FMultiline && placed > 0 && A < GetTotalTabLength();
    const TNuvTabListItem* activeItem = nullptr;
    for (const TNuvTabListItem& item : FTabList) {
        if (item.RefIndex == active) {
            activeItem = &item;
            continue;
        }
        DrawTab(item.RefIndex, item.pRect, false);
    }
    if (activeItem) DrawTab(activeItem->RefIndex, activeItem->pRect, true);

    FEnabledButton.fill(false);
    if (FMultiline) return;
    if (FOptions & toCloseButton) {
        FEnabledButton[tbkClose] = active != -1;
        DrawTabButton(tbkClose);
    }
    if (FTabsOverflow) {
        FEnabledButton[tbkScrollLeft] = !FTabList.empty() && FTabList.front().RefIndex != FirstVisibleTab();
        FEnabledButton[tbkScrollRight] = !FTabList.empty() && FTabList.back().RefIndex != LastVisibleTab();
        DrawTabButton(tbkScrollLeft);
        DrawTabButton(tbkScrollRight);
    }
}

// ---- scrolling a single row -------------------------------------------------------------------

void TNuvCustomTabControl::ScrollTabs(int Delta) {
    if (FMultiline || Delta == 0) return;
    const int count = PageCount();
    if (Delta < 0 && ButtonEnabled(tbkScrollLeft)) {
        // Walk back over -Delta visible tabs, stopping at the first one.
        const long long want = -static_cast<long long>(Delta);
        long long steps = 0;
        for (int i = std::min(FFirstTab, count) - 1; i >= 0 && steps < want; --i)
            if (IsTabVisible(i)) {
                FFirstTab = i;
                ++steps;
            }
    } else if (Delta > 0 && ButtonEnabled(tbkScrollRight)) {
        // Walk forward over Delta visible tabs, stopping at the last one.
        long long steps = 0;
        for (int i = FFirstTab + 1; i < count && steps < Delta; ++i)
            if (IsTabVisible(i)) {
                FFirstTab = i;
                ++steps;
            }
    }
    Repaint();
}

void TNuvCustomTabControl::MakeTabVisible(int Index) {
    if (FMultiline) return;
    const int A = GetAvailableLength();
    if (GetTotalTabLength() < A) {
        FFirstTab = 0;
        return;
    }
    if (Index == -1 || TabShowing(Index)) return;
    const int G = TabGap();
    int s = 0, run = 0;
    bool met = false;
    for (int i = 0; i < PageCount(); ++i) {
        if (!IsTabVisible(i)) continue;
        const int w = GetTabWidth(i);
        if (A < s + w + G) {
            run = i;
            s = 0;
        }
        if (i == Index) {
            met = true;
            break;
        }
        s += w + G;
    }
    FFirstTab = met ? run : 0;
}
