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

#include "platform/forms/Controls.h"
#include "platform/widgets/Dialogs.h"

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

// The field of hues and saturations of the colour dialog, at the middle luminance (120): in a
// field width by height pixels, column x shows Hue x * 240 / width and row y Sat
// (height - 1 - y) * 240 / (height - 1), both rounded down, so the top row is fully saturated
// and the bottom row grey. The chosen hue and saturation are marked by a five-pixel square frame
// in clWindowText centred on their point (the nearest pixel).
[[nodiscard]] THSL SpectrumHSL(TPoint p, int width, int height);
[[nodiscard]] TPoint SpectrumPoint(int hue, int sat, int width, int height);
// Paints the field into r (its pixel (0, 0) at r's top-left), marked when mark is set.
void PaintColorSpectrum(TCanvas& canvas, const TRect& r, bool mark, int hue, int sat);

class TColorSpectrum : public TCustomControl {
    NUV_CLASS_INFO(TCustomControl)

public:
    explicit TColorSpectrum(TComponent* AOwner);

    [[nodiscard]] int Hue() const { return FHue; }
    [[nodiscard]] int Sat() const { return FSat; }
    // Moves the mark; does not raise OnChange.
    void SetHueSat(int hue, int sat);

    // The user picked a point (a press, or a drag with the left button held).
    TNotifyEvent OnChange;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;

private:
    void Pick(int x, int y);

    int FHue = 0;
    int FSat = 0;
    bool FPicking = false;
};

// The luminance bar beside the field: row y of a bar height pixels high shows the chosen hue and
// saturation at Lum (height - 1 - y) * 240 / (height - 1), rounded down, white at the top and
// black at the bottom. The chosen luminance is marked by a frame in clWindowText three rows high
// across the bar, centred on its row (the nearest).
[[nodiscard]] int LuminanceAt(int y, int height);
[[nodiscard]] int LuminanceRow(int lum, int height);
void PaintLuminanceBar(TCanvas& canvas, const TRect& r, THSL hsl);

class TLuminanceBar : public TCustomControl {
    NUV_CLASS_INFO(TCustomControl)

public:
    explicit TLuminanceBar(TComponent* AOwner);

    [[nodiscard]] THSL HSL() const { return FHSL; }
    // The hue and saturation shown and the luminance marked; does not raise OnChange.
    void SetHSL(THSL hsl);

    // The user picked a luminance (a press, or a drag with the left button held).
    TNotifyEvent OnChange;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;

private:
    void Pick(int y);

    THSL FHSL{0, 0, HSLMax / 2};
    bool FPicking = false;
};
