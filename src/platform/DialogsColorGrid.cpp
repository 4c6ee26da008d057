/*
 * Lays out, paints and edits a grid of color cells. TColorCellLayout turns a cell index into a
 * rectangle and back, and gives the grid's total size. PaintColorCells draws the cells and the
 * selection frame from a layout and a color list. TColorCellGrid keeps the layout, one color per
 * cell and the selected index, sizes itself to the layout, and selects cells by mouse or arrow
 * keys. It calls OnChange when the choice moves.
 */
#include "platform/DialogsColorGrid.h"

#include "platform/Canvas.h"
#include "platform/Dialogs.h"

#include <algorithm>

TRect TColorCellLayout::CellRect(int index) const {
    if (Columns <= 0 || index < 0 || index >= Count()) return {};
    // Cells run row by row: with 8 columns, index 10 is row 1, column 2.
    const int column = index % Columns, row = index / Columns;
    // With CellWidth 20 and Spacing 4, column 2 starts at Margin + 48.
    return TRect::FromSize(Margin + column * (CellWidth + Spacing), Margin + row * (CellHeight + Spacing),
                           CellWidth, CellHeight);
}

int TColorCellLayout::CellAt(TPoint p) const {
    if (Columns <= 0 || Rows <= 0 || p.X < Margin || p.Y < Margin) return -1;
    // Division finds the slot; a point in the spacing after a cell gets that slot's index but lies
    // outside its rectangle, so the Contains check returns -1 for gaps.
    const int column = (p.X - Margin) / (CellWidth + Spacing), row = (p.Y - Margin) / (CellHeight + Spacing);
    if (column >= Columns || row >= Rows) return -1;
    const int index = row * Columns + column;
    return CellRect(index).Contains(p) ? index : -1;
}

TPoint TColorCellLayout::Extent() const {
    const auto span = [](int count, int size, int spacing) {
        // A count of zero leaves just the two margins; otherwise n cells and n - 1 gaps: 3 cells
        // 20 wide with spacing 4 span 2 * Margin + 68.
        return count <= 0 ? 2 * Margin : 2 * Margin + count * size + (count - 1) * spacing;
    };
    return {span(Columns, CellWidth, Spacing), span(Rows, CellHeight, Spacing)};
}

void PaintColorCells(TCanvas& canvas, const TColorCellLayout& layout, std::span<const TColor> colors,
                     int selected, bool focused) {
    for (int i = 0; i < layout.Count(); ++i) {
        TRect r = layout.CellRect(i);
        // Cells beyond the color list show as unused.
        const TColor color = std::size_t(i) < colors.size() ? colors[std::size_t(i)] : CustomColorUnused;
        canvas.DrawEdge(r, EDGE_SUNKEN, BF_RECT);
        // Inset by 2 to keep the sunken edge visible; unused cells paint white.
        canvas.FillRect(r.Inflated(-2, -2), color == CustomColorUnused ? clWhite : ColorToRGB(color));
    }
    // An out-of-range selection draws no frame.
    if (selected < 0 || selected >= layout.Count()) return;
    const TRect r = layout.CellRect(selected);
    canvas.Brush().Color = clWindowText;
    canvas.Brush().Style = bsSolid;
    // A frame 2 pixels outside the cell marks the selection; a second frame 1 pixel outside
    // thickens it while the grid has focus.
    canvas.FrameRect(r.Inflated(2, 2));
    if (focused) canvas.FrameRect(r.Inflated(1, 1));
}

const TClassInfo& TColorCellGrid::StaticClassInfo() {
    using C = TColorCellGrid;
    static const TClassInfo info = TClassInfoBuilder<C>("TColorCellGrid", &TCustomControl::StaticClassInfo())
                                       .Int("ItemIndex", &C::ItemIndex, &C::SetItemIndex, -1, 1 << 20)
                                       .Build();
    return info;
}

TColorCellGrid::TColorCellGrid(TComponent* AOwner) : TCustomControl(AOwner) {
    SetColor(clBtnFace);
    SetTabStop(true);
    // The default layout goes through the same clamping and sizing as any later one, so the colors
    // and bounds match it from the start.
    SetLayout(FLayout);
}

void TColorCellGrid::SetLayout(const TColorCellLayout& layout) {
    FLayout = layout;
    FLayout.Columns = std::max(FLayout.Columns, 0);
    FLayout.Rows = std::max(FLayout.Rows, 0);
    FLayout.CellWidth = std::max(FLayout.CellWidth, 0);
    FLayout.CellHeight = std::max(FLayout.CellHeight, 0);
    FLayout.Spacing = std::max(FLayout.Spacing, 0);
    // Existing colors keep their indices; new cells start unused, and a smaller layout drops the
    // tail.
    FColors.resize(std::size_t(FLayout.Count()), CustomColorUnused);
    // A selection past the new end is cleared without OnChange.
    if (FItemIndex >= FLayout.Count()) FItemIndex = -1;
    const TPoint extent = FLayout.Extent();
    // The control takes exactly the layout's extent and keeps its position.
    SetBounds(Left(), Top(), extent.X, extent.Y);
    Invalidate();
}

TColor TColorCellGrid::CellColor(int index) const {
    return index >= 0 && index < CellCount() ? FColors[std::size_t(index)] : CustomColorUnused;
}

void TColorCellGrid::SetCellColor(int index, TColor color) {
    if (index < 0 || index >= CellCount() || FColors[std::size_t(index)] == color) return;
    FColors[std::size_t(index)] = color;
    Invalidate();
}

void TColorCellGrid::SetCellColors(std::span<const TColor> colors) {
    for (int i = 0; i < CellCount(); ++i)
        FColors[std::size_t(i)] = std::size_t(i) < colors.size() ? colors[std::size_t(i)] : CustomColorUnused;
    Invalidate();
}

void TColorCellGrid::SetItemIndex(int index) {
    if (index < 0 || index >= CellCount()) index = -1;
    if (index == FItemIndex) return;
    FItemIndex = index;
    Invalidate();
}

void TColorCellGrid::Choose(int index) {
    if (index < 0 || index >= CellCount()) return;
    // OnChange fires only when Choose moves the selection; SetItemIndex alone never fires it.
    const bool changed = index != FItemIndex;
    SetItemIndex(index);
    if (changed && OnChange) OnChange(this);
}

void TColorCellGrid::Paint() {
    TCanvas& canvas = Canvas();
    canvas.FillRect(ClientRect(), Color());
    PaintColorCells(canvas, FLayout, FColors, FItemIndex, Focused());
}

void TColorCellGrid::WndProc(TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
        // Asks for the arrow keys, so they select cells here instead of moving focus.
        Message.Result = DLGC_WANTARROWS;
        return;
    }
    TCustomControl::WndProc(Message);
}

void TColorCellGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        const int cell = FLayout.CellAt({x, y});
        // Focus is taken even for a click between cells, where Choose then ignores the -1.
        if (CanFocus()) SetFocus();
        Choose(cell);
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TColorCellGrid::KeyDown(int& key, TShiftState shift) {
    const int columns = FLayout.Columns;
    if (CellCount() > 0) {
        // Arrows stop at the edges; the first arrow selects the first cell.
        const int at = FItemIndex < 0 ? 0 : FItemIndex;
        // -2 marks a key that is not an arrow, since -1 already means no selection.
        int to = -2;
        switch (key) {
        case VK_LEFT:
            to = at % columns > 0 ? at - 1 : at;
            break;
        case VK_RIGHT:
            to = at % columns < columns - 1 && at + 1 < CellCount() ? at + 1 : at;
            break;
        case VK_UP:
            to = at >= columns ? at - columns : at;
            break;
        case VK_DOWN:
            // With 8 columns, down from cell 5 goes to 13 if it exists; on the last row the
            // selection stays.
            to = at + columns < CellCount() ? at + columns : at;
            break;
        default:
            break;
        }
        if (to != -2) {
            // With no selection, any arrow picks cell 0 rather than moving from it.
            Choose(FItemIndex < 0 ? 0 : to);
            // Cleared so the base class does not act on the arrow again.
            key = 0;
        }
    }
    TCustomControl::KeyDown(key, shift);
}

void TColorCellGrid::DoEnter() {
    // Focus decides whether the inner selection frame is drawn, so entry and exit both repaint.
    Invalidate();
    TCustomControl::DoEnter();
}

void TColorCellGrid::DoExit() {
    Invalidate();
    TCustomControl::DoExit();
}
