#pragma once
// The grid of colour cells the colour dialog shows its basic and custom colours in.
//
// Geometry, in client pixels: cell i sits in column i % Columns and row i / Columns, at
// (Margin + column * (CellWidth + Spacing), Margin + row * (CellHeight + Spacing)), CellWidth by
// CellHeight. A cell is a sunken 3-D edge (two pixels) around its colour; a cell without a
// colour (CustomColorUnused) shows white. The selected cell is ringed by a one-pixel frame in
// clWindowText two pixels outside it, and while the grid has the focus by a second one right
// around its edge. Everything else is the grid's Color. Margin leaves room for the ring of a
// cell at the border.

#include "platform/Controls.h"

#include <span>
#include <vector>

struct TColorCellLayout {
    static constexpr int Margin = 2;
    int Columns = 8;
    int Rows = 1;
    int CellWidth = 20;
    int CellHeight = 16;
    int Spacing = 5;

    [[nodiscard]] int Count() const { return Columns * Rows; }
    [[nodiscard]] TRect CellRect(int index) const;
    // The cell under a client point (its edge included), -1 between and outside the cells.
    [[nodiscard]] int CellAt(TPoint p) const;
    // The client size that holds the grid with its margins.
    [[nodiscard]] TPoint Extent() const;
};

// Paints the cells (not the background) of layout with colours (missing ones show white).
void PaintColorCells(TCanvas& canvas, const TColorCellLayout& layout, std::span<const TColor> colors,
                     int selected, bool focused);

class TColorCellGrid : public TCustomControl {
    NUV_CLASS_INFO(TCustomControl)

public:
    explicit TColorCellGrid(TComponent* AOwner);

    [[nodiscard]] const TColorCellLayout& Layout() const { return FLayout; }
    // Sets the grid and sizes the control to hold it; cells beyond the new count are dropped,
    // new ones hold no colour.
    void SetLayout(const TColorCellLayout& layout);

    [[nodiscard]] int CellCount() const { return FLayout.Count(); }
    [[nodiscard]] TColor CellColor(int index) const;
    void SetCellColor(int index, TColor color);
    void SetCellColors(std::span<const TColor> colors);

    // -1 when no cell is selected.
    [[nodiscard]] int ItemIndex() const { return FItemIndex; }
    // Out of range selects nothing. Does not raise OnChange (only the user's choice does).
    void SetItemIndex(int index);

    // The user selected a cell (mouse or arrow keys).
    TNotifyEvent OnChange;

protected:
    void Paint() override;
    void WndProc(TMessage& Message) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(int& key, TShiftState shift) override;
    void DoEnter() override;
    void DoExit() override;

private:
    void Choose(int index);

    TColorCellLayout FLayout;
    std::vector<TColor> FColors;
    int FItemIndex = -1;
};
