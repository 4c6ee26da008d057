// The tree's painting: the header sections with the sort arrow, the lines with their expanders,
// selection and cells. Themed parts go through the theme services in the tree's mode; ttmNone
// paints the classic look.

#include "controls/kv/KvXTree.h"

#include "themes/NuvThemes.h"

#include <algorithm>

namespace {

constexpr unsigned CellFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
// The expander's glyph box and the sort arrow's, centred in the space they are given.
constexpr int GlyphSize = 9;
constexpr int ArrowWidth = 7;
constexpr int ArrowHeight = 4;
// The sort arrow's right edge lies this far inside its section.
constexpr int ArrowInset = 7;

} // namespace

int TKvXTree::FixedWidth() const {
    int width = 0;
    for (int c = 0; c < std::min(FFixedColumns, ColumnCount()); ++c)
        width += ColumnWidth(c);
    return width;
}

void TKvXTree::Paint() {
    TCanvas& c = Canvas();
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    const TRect client = ClientRect();
    const TRect rows = RowsRect();
    c.FillRect(rows, Color());
    {
        auto keep = c.Save(spClip);
        c.IntersectClipRect(rows);
        const int count = RowCount();
        for (int r = FTopRow, y = rows.Top; r < count && y < rows.Bottom; ++r, y += FLineHeight)
            PaintRow(c, mode, r, {rows.Left, y, rows.Right, y + FLineHeight});
    }
    if (FShowColumns) PaintHeader(c, mode);
    if (FVertShown && FHorzShown) c.FillRect({rows.Right, rows.Bottom, client.Right, client.Bottom}, clBtnFace);
}

void TKvXTree::PaintHeader(TCanvas& c, TNuvThemeMode Mode) {
    TNuvThemeServices& services = NuvThemeServices();
    const TRect header = HeaderRect();
    if (header.IsEmpty()) return;
    const int fixedRight = FixedWidth();
    int last = 0;
    c.Font() = Font();
    for (int i = 0; i < SectionCount(); ++i) {
        const TRect r{ColumnLeft(i), header.Top, ColumnLeft(i) + FSections[std::size_t(i)].Width, header.Bottom};
        last = std::max(last, r.Right);
        auto keep = c.Save(spClip | spBrush);
        c.IntersectClipRect(i >= FFixedColumns ? TRect{fixedRight, header.Top, header.Right, header.Bottom} : header);
        const bool sorted = i == FSortColumn;
        TRect text{r.Left + 4, r.Top, r.Right - (sorted ? ArrowInset + ArrowWidth + 2 : 4), r.Bottom};
        if (Mode != ttmNone) {
            const TThemedHeader detail = i == FPressedSection ? thHeaderItemPressed
                                         : i == FHotSection   ? thHeaderItemHot
                                                              : thHeaderItemNormal;
            services.DrawElement(Mode, c.Handle(), detail, r, nullptr);
            if (!text.IsEmpty())
                services.DrawThemeText(Mode, c.Handle(), GetDetails(detail), FSections[std::size_t(i)].Text, -1,
                                       CellFormat | DT_LEFT, 0, text);
        } else {
            const bool pressed = i == FPressedSection;
            c.FillRect(r, clBtnFace);
            TRect edge = r;
            c.DrawEdge(edge, pressed ? BDR_SUNKENOUTER : EDGE_RAISED, BF_RECT | BF_SOFT);
            if (pressed) text.Offset(1, 1);
            c.Brush().Style = bsClear;
            c.Font().SetColor(clBtnText);
            c.DrawText(FSections[std::size_t(i)].Text, text, CellFormat | DT_LEFT);
        }
        if (sorted) PaintSortArrow(c, Mode, r);
    }
    last = std::max(last, fixedRight);
    if (last >= header.Right) return;
    const TRect rest{last, header.Top, header.Right, header.Bottom};
    if (Mode != ttmNone) {
        services.DrawElement(Mode, c.Handle(), thHeaderItemNormal, rest, nullptr);
    } else {
        c.FillRect(rest, clBtnFace);
        TRect edge = rest;
        c.DrawEdge(edge, EDGE_RAISED, BF_RECT | BF_SOFT);
    }
}

void TKvXTree::PaintSortArrow(TCanvas& c, TNuvThemeMode Mode, const TRect& Section) {
    const TRect box{Section.Right - ArrowInset - ArrowWidth, Section.Top + (Section.Height() - ArrowHeight) / 2,
                    Section.Right - ArrowInset, Section.Top + (Section.Height() - ArrowHeight) / 2 + ArrowHeight};
    // The platform's styles have a sort arrow of their own; the pack's renderers paint that
    // detail as a plain box, so the arrow is drawn here in the header's text colour.
    if (NuvThemeServices().UseTheme(Mode) == ttmPlatform) {
        NuvThemeServices().DrawElement(Mode, c.Handle(),
                                       FSortDescending ? thHeaderSortArrowSortedDown : thHeaderSortArrowSortedUp, box,
                                       nullptr);
        return;
    }
    // Rows of 1, 3, 5 and 7 pixels: apex up for ascending, down for descending.
    for (int k = 0; k < ArrowHeight; ++k) {
        const int half = FSortDescending ? ArrowHeight - 1 - k : k;
        const int cx = box.Left + ArrowWidth / 2;
        c.FillRect({cx - half, box.Top + k, cx + half + 1, box.Top + k + 1}, clBtnText);
    }
}

void TKvXTree::PaintRow(TCanvas& c, TNuvThemeMode Mode, int Row, const TRect& Line) {
    const TKvTreeNode& node = *this->Row(Row);
    const int textLeft = ColumnLeft(0) + FGutter + (node.Level() + 1) * FItemIndent;
    const bool selected = &node == FSelected;
    const bool focused = Focused();
    if (selected) {
        const TRect sel{std::max(textLeft, Line.Left), Line.Top, Line.Right, Line.Bottom};
        c.FillRect(sel, focused ? clHighlight : clBtnFace);
        if (Mode != ttmNone)
            NuvThemeServices().DrawElement(Mode, c.Handle(), focused ? ttItemSelected : ttItemSelectedNotFocus, sel,
                                           nullptr);
    }
    if (node.HasChildren()) PaintExpander(c, Mode, node, ExpanderRect(Row));
    c.Font() = Font();
    c.Font().SetColor(selected && focused ? clHighlightText : Font().Color());
    c.Brush().Style = bsClear;
    const int fixedRight = FixedWidth();
    for (int col = 0; col < ColumnCount(); ++col) {
        const std::string& text = node.Cell(col);
        if (text.empty()) continue;
        const int left = ColumnLeft(col);
        TRect r{col == 0 ? textLeft + 2 : left + 4, Line.Top, left + ColumnWidth(col) - 2, Line.Bottom};
        if (r.IsEmpty()) continue;
        auto keep = c.Save(spClip);
        c.IntersectClipRect(col >= FFixedColumns ? TRect{fixedRight, Line.Top, Line.Right, Line.Bottom} : Line);
        c.DrawText(text, r, CellFormat | DT_LEFT);
    }
}

void TKvXTree::PaintExpander(TCanvas& c, TNuvThemeMode Mode, const TKvTreeNode& Node, const TRect& Box) {
    const int left = Box.Left + (Box.Width() - GlyphSize) / 2;
    const int top = Box.Top + (Box.Height() - GlyphSize) / 2;
    const TRect glyph{left, top, left + GlyphSize, top + GlyphSize};
    if (Mode != ttmNone) {
        NuvThemeServices().DrawElement(Mode, c.Handle(), Node.Expanded() ? ttGlyphOpened : ttGlyphClosed, glyph,
                                       nullptr);
        return;
    }
    // The classic box: a grey frame around the window colour, a minus, and for a closed item the
    // plus's upright.
    c.FillRect(glyph, clBtnShadow);
    c.FillRect(glyph.Inflated(-1, -1), clWindow);
    const int mid = GlyphSize / 2;
    c.FillRect({left + 2, top + mid, left + GlyphSize - 2, top + mid + 1}, clWindowText);
    if (!Node.Expanded()) c.FillRect({left + mid, top + 2, left + mid + 1, top + GlyphSize - 2}, clWindowText);
}
