// The tree's painting: the header sections with the sort arrow, the lines with their expanders,
// selection and cells. Header sections, expanders and the selection are faces the theme services
// paint in the tree's mode, in the classic look where no theme applies.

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

TNuvFace HeaderFace(TThemedHeader Detail, const TRect& Rect) {
    TNuvFace face;
    face.SetDetail(Detail);
    face.State = Detail == thHeaderItemPressed ? fsPressed : Detail == thHeaderItemHot ? fsHot : fsNormal;
    face.Rect = Rect;
    face.Color = clBtnFace;
    return face;
}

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
    if (FVertShown && FHorzShown)
        c.FillRect({rows.Right, rows.Bottom, client.Right, client.Bottom}, clBtnFace);
}

void TKvXTree::PaintHeader(TCanvas& c, TNuvThemeMode Mode) {
    TNuvThemeServices& services = NuvThemeServices();
    const TRect header = HeaderRect();
    if (header.IsEmpty()) return;
    const int fixedRight = FixedWidth();
    int last = 0;
    c.Font() = Font();
    for (int i = 0; i < SectionCount(); ++i) {
        const TRect r{ColumnLeft(i), header.Top, ColumnLeft(i) + FSections[std::size_t(i)].Width,
                      header.Bottom};
        last = std::max(last, r.Right);
        auto keep = c.Save(spClip | spBrush);
        c.IntersectClipRect(i >= FFixedColumns ? TRect{fixedRight, header.Top, header.Right, header.Bottom}
                                               : header);
        const bool sorted = i == FSortColumn;
        TRect text{r.Left + 4, r.Top, r.Right - (sorted ? ArrowInset + ArrowWidth + 2 : 4), r.Bottom};
        const TNuvFace face = HeaderFace(i == FPressedSection ? thHeaderItemPressed
                                         : i == FHotSection   ? thHeaderItemHot
                                                              : thHeaderItemNormal,
                                         r);
        const bool themed = services.DrawFace(Mode, c.Handle(), face).Themed;
        // The classic section's caption follows it down while held, in the button text colour.
        if (!themed) {
            if (face.State == fsPressed) text.Offset(1, 1);
            c.Font().SetColor(clBtnText);
        }
        if (!text.IsEmpty() || !themed)
            services.DrawFaceText(Mode, c.Handle(), face, FSections[std::size_t(i)].Text, CellFormat | DT_LEFT,
                                  text);
        if (sorted) PaintSortArrow(c, Mode, r);
    }
    last = std::max(last, fixedRight);
    if (last >= header.Right) return;
    services.DrawFace(Mode, c.Handle(),
                      HeaderFace(thHeaderItemNormal, {last, header.Top, header.Right, header.Bottom}));
}

void TKvXTree::PaintSortArrow(TCanvas& c, TNuvThemeMode Mode, const TRect& Section) {
    const TRect box{Section.Right - ArrowInset - ArrowWidth,
                    Section.Top + (Section.Height() - ArrowHeight) / 2, Section.Right - ArrowInset,
                    Section.Top + (Section.Height() - ArrowHeight) / 2 + ArrowHeight};
    // The platform's styles have a sort arrow of their own; the pack's renderers paint that
    // detail as a plain box, so the arrow is drawn here in the header's text colour.
    if (NuvThemeServices().UseTheme(Mode) == ttmPlatform) {
        NuvThemeServices().DrawElement(
            Mode, c.Handle(), FSortDescending ? thHeaderSortArrowSortedDown : thHeaderSortArrowSortedUp, box,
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
        // A theme's selection face over the fill; the classic look has none and keeps the fill.
        TNuvFace face;
        face.SetDetail(focused ? ttItemSelected : ttItemSelectedNotFocus);
        face.Rect = sel;
        NuvThemeServices().DrawFace(Mode, c.Handle(), face);
    }
    if (node.HasChildren()) {
        auto keep = c.Save(spClip);
        c.IntersectClipRect(ColumnZeroSpan(Line.Top, Line.Bottom));
        PaintExpander(c, Mode, node, ExpanderRect(Row));
    }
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
        c.IntersectClipRect(col >= FFixedColumns ? TRect{fixedRight, Line.Top, Line.Right, Line.Bottom}
                                                 : Line);
        c.DrawText(text, r, CellFormat | DT_LEFT);
    }
}

void TKvXTree::PaintExpander(TCanvas& c, TNuvThemeMode Mode, const TKvTreeNode& Node, const TRect& Box) {
    const int left = Box.Left + (Box.Width() - GlyphSize) / 2;
    const int top = Box.Top + (Box.Height() - GlyphSize) / 2;
    const TRect glyph{left, top, left + GlyphSize, top + GlyphSize};
    TNuvFace face;
    face.SetDetail(Node.Expanded() ? ttGlyphOpened : ttGlyphClosed);
    face.Rect = glyph;
    NuvThemeServices().DrawFace(Mode, c.Handle(), face);
}
