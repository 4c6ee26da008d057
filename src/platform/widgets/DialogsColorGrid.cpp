/*
 * Draws and drives the small controls of the colour dialog: a grid of colour cells, a hue and
 * saturation field and a luminance bar. TColorCellLayout maps cell indexes to rectangles and
 * points back to cells. TColorCellGrid keeps one colour per cell and a selection that the mouse
 * and arrow keys change through Choose, which fires OnChange only when the selection moves. The
 * spectrum maps x to hue and y to saturation at a fixed middle luminance, and the bar maps y to
 * luminance; both fire OnChange on every pick during a left-button drag, while their setters fire
 * nothing.
 */
#include "platform/widgets/DialogsColorGrid.h"

#include "platform/raster/Bitmap.h"
#include "platform/raster/Canvas.h"
#include "platform/widgets/Dialogs.h"

#include <algorithm>

TRect TColorCellLayout::CellRect(int index) const {
    // Out-of-range indexes give an empty rectangle. With 8 columns, index 10 is column 2, row 1,
    // at x = Margin + 2 * (CellWidth + Spacing).
    if (Columns <= 0 || index < 0 || index >= Count()) return {};
    const int column = index % Columns, row = index / Columns;
    return TRect::FromSize(Margin + column * (CellWidth + Spacing), Margin + row * (CellHeight + Spacing),
                           CellWidth, CellHeight);
}

int TColorCellLayout::CellAt(TPoint p) const {
    const int stepX = CellWidth + Spacing, stepY = CellHeight + Spacing;
    // Cells without size (which a grid's layout allows) hold no point.
    if (Columns <= 0 || Rows <= 0 || stepX <= 0 || stepY <= 0 || p.X < Margin || p.Y < Margin) return -1;
    // Division finds the slot a point lies in, and the Contains check then rejects points in the
    // spacing between cells.
    const int column = (p.X - Margin) / stepX, row = (p.Y - Margin) / stepY;
    if (column >= Columns || row >= Rows) return -1;
    const int index = row * Columns + column;
    return CellRect(index).Contains(p) ? index : -1;
}

TPoint TColorCellLayout::Extent() const {
    const auto span = [](int count, int size, int spacing) {
        // Margins on both sides plus the cells and the gaps between them; 3 cells of 20 with
        // spacing 4 span 2 * Margin + 68.
        return count <= 0 ? 2 * Margin : 2 * Margin + count * size + (count - 1) * spacing;
    };
    return {span(Columns, CellWidth, Spacing), span(Rows, CellHeight, Spacing)};
}

void PaintColorCells(TCanvas& canvas, const TColorCellLayout& layout, std::span<const TColor> colors,
                     int selected, bool focused) {
    for (int i = 0; i < layout.Count(); ++i) {
        TRect r = layout.CellRect(i);
        // Missing colours count as unused, and unused cells are painted white inside their sunken
        // edge.
        const TColor color = std::size_t(i) < colors.size() ? colors[std::size_t(i)] : CustomColorUnused;
        canvas.DrawEdge(r, EDGE_SUNKEN, BF_RECT);
        canvas.FillRect(r.Inflated(-2, -2), color == CustomColorUnused ? clWhite : ColorToRGB(color));
    }
    // The selection gets a frame 2 pixels outside the cell and, with focus, a second one 1 pixel
    // outside, which thickens it.
    if (selected < 0 || selected >= layout.Count()) return;
    const TRect r = layout.CellRect(selected);
    // FrameRect draws with the brush, so its colour and style are set first.
    canvas.Brush().Color = clWindowText;
    canvas.Brush().Style = bsSolid;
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
    // Applies the default layout so that the bounds and the colour list match it from the start.
    SetLayout(FLayout);
}

void TColorCellGrid::SetLayout(const TColorCellLayout& layout) {
    FLayout = layout;
    // Negative counts and sizes become 0.
    FLayout.Columns = std::max(FLayout.Columns, 0);
    FLayout.Rows = std::max(FLayout.Rows, 0);
    FLayout.CellWidth = std::max(FLayout.CellWidth, 0);
    FLayout.CellHeight = std::max(FLayout.CellHeight, 0);
    FLayout.Spacing = std::max(FLayout.Spacing, 0);
    // Existing colours are kept, and new cells start unused.
    FColors.resize(std::size_t(FLayout.Count()), CustomColorUnused);
    if (FItemIndex >= FLayout.Count()) FItemIndex = -1;
    const TPoint extent = FLayout.Extent();
    // The control is sized to the layout's extent at its current position, so any width and height
    // given when it was placed are replaced.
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
    // Any out-of-range index clears the selection. No OnChange fires, so the form can set the
    // selection while it refreshes.
    if (index < 0 || index >= CellCount()) index = -1;
    if (index == FItemIndex) return;
    FItemIndex = index;
    Invalidate();
}

void TColorCellGrid::Choose(int index) {
    // An index outside the cells, such as the -1 from a click between cells, leaves the selection
    // alone.
    if (index < 0 || index >= CellCount()) return;
    const bool changed = index != FItemIndex;
    SetItemIndex(index);
    // A repeated click on the selected cell fires nothing, which is why the custom cells listen to
    // OnClick.
    if (changed && OnChange) OnChange(this);
}

void TColorCellGrid::Paint() {
    TCanvas& canvas = Canvas();
    canvas.FillRect(ClientRect(), Color());
    PaintColorCells(canvas, FLayout, FColors, FItemIndex, Focused());
}

void TColorCellGrid::WndProc(TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
        // Claims the arrow keys, so they reach KeyDown instead of moving focus to another control.
        Message.Result = DLGC_WANTARROWS;
        return;
    }
    TCustomControl::WndProc(Message);
}

void TColorCellGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        const int cell = FLayout.CellAt({x, y});
        // Focus comes first, so the focus frame is shown with the new selection.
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
        // -2 marks a key that is not an arrow; such a key passes on unchanged.
        int to = -2;
        switch (key) {
        case VK_LEFT:
            // With 8 columns, Left at 8 stays at 8, Up at 10 goes to 2, and Right at 7 stays at 7.
            to = at % columns > 0 ? at - 1 : at;
            break;
        case VK_RIGHT:
            to = at % columns < columns - 1 && at + 1 < CellCount() ? at + 1 : at;
            break;
        case VK_UP:
            to = at >= columns ? at - columns : at;
            break;
        case VK_DOWN:
            to = at + columns < CellCount() ? at + columns : at;
            break;
        default:
            break;
        }
        if (to != -2) {
            // With nothing selected, any arrow chooses cell 0.
            Choose(FItemIndex < 0 ? 0 : to);
            // Consumed so the base class does not act on the arrow as well.
            key = 0;
        }
    }
    TCustomControl::KeyDown(key, shift);
}

void TColorCellGrid::DoEnter() {
    // Repaints to add or remove the focus frame; DoExit does the same.
    Invalidate();
    TCustomControl::DoEnter();
}

void TColorCellGrid::DoExit() {
    Invalidate();
    TCustomControl::DoExit();
}

// ---- the hue and saturation field -----------------------------------------------------------

namespace {
constexpr int SpectrumLum = HSLMax / 2;
}

THSL SpectrumHSL(TPoint p, int width, int height) {
    // Points are clamped into the field, so a point past its edge picks the edge colour.
    const int x = std::clamp(p.X, 0, std::max(width - 1, 0)), y = std::clamp(p.Y, 0, std::max(height - 1, 0));
    THSL hsl;
    // Hue grows from left to right and stays below HSLMax because x < width; with width 160, x =
    // 80 gives half of HSLMax.
    hsl.Hue = width > 0 ? x * HSLMax / width : 0;
    // Saturation is HSLMax on the top row and 0 on the bottom; a field one pixel high shows full
    // saturation.
    hsl.Sat = height > 1 ? (height - 1 - y) * HSLMax / (height - 1) : HSLMax;
    hsl.Lum = SpectrumLum;
    return hsl;
}

TPoint SpectrumPoint(int hue, int sat, int width, int height) {
    hue = std::clamp(hue, 0, HSLMax - 1);
    sat = std::clamp(sat, 0, HSLMax);
    // Inverse of SpectrumHSL, with the scaling done by MulDiv.
    return {MulDiv(hue, width, HSLMax), height - 1 - MulDiv(sat, height - 1, HSLMax)};
}

void PaintColorSpectrum(TCanvas& canvas, const TRect& r, bool mark, int hue, int sat) {
    const int w = r.Width(), h = r.Height();
    if (w <= 0 || h <= 0) return;
    // The field is rebuilt pixel by pixel on every paint, with one HSLToColor call per pixel.
    TBitmap field(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            field.SetPixel(x, y, HSLToColor(SpectrumHSL({x, y}, w, h)));
    canvas.Draw(r.Left, r.Top, field);
    if (!mark) return;
    const TPoint p = SpectrumPoint(hue, sat, w, h);
    canvas.Brush().Color = clWindowText;
    canvas.Brush().Style = bsSolid;
    // A 5 by 5 frame centred on the current hue and saturation.
    canvas.FrameRect(TRect::FromSize(r.Left + p.X - 2, r.Top + p.Y - 2, 5, 5));
}

const TClassInfo& TColorSpectrum::StaticClassInfo() {
    using C = TColorSpectrum;
    static const TClassInfo info = TClassInfoBuilder<C>("TColorSpectrum", &TCustomControl::StaticClassInfo())
                                       .Int("Hue", &C::Hue, nullptr)
                                       .Int("Sat", &C::Sat, nullptr)
                                       .Build();
    return info;
}

TColorSpectrum::TColorSpectrum(TComponent* AOwner) : TCustomControl(AOwner) {}

void TColorSpectrum::SetHueSat(int hue, int sat) {
    hue = std::clamp(hue, 0, HSLMax - 1);
    sat = std::clamp(sat, 0, HSLMax);
    // An unchanged pair causes no repaint, and no event fires in either case.
    if (hue == FHue && sat == FSat) return;
    FHue = hue;
    FSat = sat;
    Invalidate();
}

void TColorSpectrum::Paint() {
    PaintColorSpectrum(Canvas(), ClientRect(), true, FHue, FSat);
}

void TColorSpectrum::Pick(int x, int y) {
    const THSL hsl = SpectrumHSL({x, y}, ClientWidth(), ClientHeight());
    SetHueSat(hsl.Hue, hsl.Sat);
    // OnChange fires on each pick, even when the hue and saturation did not change.
    if (OnChange) OnChange(this);
}

void TColorSpectrum::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        FPicking = true;
        Pick(x, y);
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TColorSpectrum::MouseMove(TShiftState shift, int x, int y) {
    // A drag goes on only while the left button is held; a move without it ends picking until the
    // next left press here.
    if (FPicking && (shift & ssLeft))
        Pick(x, y);
    else
        FPicking = false;
    TCustomControl::MouseMove(shift, x, y);
}

// ---- the luminance bar ----------------------------------------------------------------------

int LuminanceAt(int y, int height) {
    // A bar one pixel high or less has only the middle luminance.
    if (height <= 1) return HSLMax / 2;
    // The top row is HSLMax and the bottom row 0; with height 100, y = 0 gives HSLMax and y = 99
    // gives 0.
    return (height - 1 - std::clamp(y, 0, height - 1)) * HSLMax / (height - 1);
}

int LuminanceRow(int lum, int height) {
    // Inverse of LuminanceAt, with row 0 at the top.
    return height - 1 - MulDiv(std::clamp(lum, 0, HSLMax), height - 1, HSLMax);
}

void PaintLuminanceBar(TCanvas& canvas, const TRect& r, THSL hsl) {
    const int h = r.Height();
    if (r.IsEmpty()) return;
    // One filled row per pixel, each at its own luminance with the bar's hue and saturation.
    for (int y = 0; y < h; ++y)
        canvas.FillRect({r.Left, r.Top + y, r.Right, r.Top + y + 1},
                        HSLToColor({hsl.Hue, hsl.Sat, LuminanceAt(y, h)}));
    const int row = r.Top + LuminanceRow(hsl.Lum, h);
    canvas.Brush().Color = clWindowText;
    canvas.Brush().Style = bsSolid;
    // The marker is a frame three rows high around the current luminance's row, across the full
    // bar width.
    canvas.FrameRect({r.Left, row - 1, r.Right, row + 2});
}

const TClassInfo& TLuminanceBar::StaticClassInfo() {
    using C = TLuminanceBar;
    static const TClassInfo info = TClassInfoBuilder<C>("TLuminanceBar", &TCustomControl::StaticClassInfo())
                                       .Int(
                                           "Lum", [](const C& c) { return c.HSL().Lum; }, nullptr)
                                       .Build();
    return info;
}

TLuminanceBar::TLuminanceBar(TComponent* AOwner) : TCustomControl(AOwner) {}

void TLuminanceBar::SetHSL(THSL hsl) {
    // Only luminance is clamped; hue and saturation are kept as given for painting.
    hsl.Lum = std::clamp(hsl.Lum, 0, HSLMax);
    if (hsl == FHSL) return;
    FHSL = hsl;
    Invalidate();
}

void TLuminanceBar::Paint() {
    PaintLuminanceBar(Canvas(), ClientRect(), FHSL);
}

void TLuminanceBar::Pick(int y) {
    // Keeps the hue and saturation and takes the luminance from the row.
    SetHSL({FHSL.Hue, FHSL.Sat, LuminanceAt(y, ClientHeight())});
    if (OnChange) OnChange(this);
}

void TLuminanceBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        FPicking = true;
        Pick(y);
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TLuminanceBar::MouseMove(TShiftState shift, int x, int y) {
    if (FPicking && (shift & ssLeft))
        Pick(y);
    else
        FPicking = false;
    TCustomControl::MouseMove(shift, x, y);
}
