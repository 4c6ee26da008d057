/*
 * RenderCanvasSample paints a sheet of canvas features and saves it as a PNG. Each Cell pairs a
 * title with a painting function; cells are laid out four to a row, and each painter gets the
 * rectangle below its title with drawing clipped to it. All painters share one canvas, so each
 * sets the pen, brush, font or mode it needs, and each cell's drawing runs inside a scope holding
 * a Save() guard. The result is that of the PNG save.
 */
#include "demo/CanvasSample.h"

#include "platform/raster/Canvas.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

// A cell's size in pixels; the top LabelH rows of each hold its title.
constexpr int CellW = 220;
constexpr int CellH = 150;
constexpr int Columns = 4;
constexpr int LabelH = 18;

struct Cell {
    const char* Title;
    std::function<void(TCanvas&, TRect)> Paint; // the rectangle is the cell's drawing area
};

// Top row: seven 26-pixel swatches, one per brush style, 29 pixels apart, so the last ends 200
// pixels in; below them a pattern brush fill and two teal rectangles, with and without outline.
void Fills(TCanvas& c, TRect r) {
    const TBrushStyle styles[] = {bsSolid, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross};
    int x = r.Left;
    for (TBrushStyle s : styles) {
        c.Brush().Style = s;
        c.Brush().Color = clNavy;
        c.FillRect(Rect(x, r.Top, x + 26, r.Top + 40));
        x += 29;
    }
    auto pattern = std::make_shared<TBitmap>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int px = 0; px < 8; ++px) pattern->SetPixel(px, y, ((px / 2 + y / 2) % 2) ? clMaroon : clYellow);
    // Resetting to a default brush keeps the last hatch style off the pattern fill; the second
    // reset does the same for the teal fill.
    c.Brush() = TBrush{};
    c.Brush().Bitmap = pattern;
    c.FillRect(Rect(r.Left, r.Top + 50, r.Left + 90, r.Top + 100));
    c.Brush() = TBrush{};
    c.Brush().Color = clTeal;
    c.Pen().Color = clBlack;
    c.Rectangle(r.Left + 100, r.Top + 50, r.Left + 150, r.Top + 100);
    c.Pen().Style = psClear;
    c.Rectangle(r.Left + 160, r.Top + 50, r.Left + 210, r.Top + 100);
}

void Lines(TCanvas& c, TRect r) {
    const TPenStyle styles[] = {psSolid, psDot, psDash, psDashDot, psDashDotDot};
    int y = r.Top + 5;
    for (TPenStyle s : styles) {
        c.Pen().Style = s;
        c.Pen().Color = clBlack;
        c.MoveTo(r.Left, y);
        c.LineTo(r.Right - 10, y);
        y += 10;
    }
    c.Pen() = TPen{};
    c.Pen().Color = clRed;
    const std::array<TPoint, 5> zig{Point(r.Left, r.Top + 70), Point(r.Left + 40, r.Top + 55),
                                     Point(r.Left + 80, r.Top + 90), Point(r.Left + 120, r.Top + 55),
                                     Point(r.Left + 160, r.Top + 100)};
    c.Polyline(zig);
    c.Brush().Color = clBlue;
    c.FillRect(Rect(r.Left + 150, r.Top + 60, r.Left + 200, r.Top + 110));
    c.Pen().Mode = pmXor;
    c.Pen().Color = clWhite;
    // The xor lines run from 140 to 210 while the blue square spans 150 to 200, so each line
    // crosses both the square and the background.
    for (int i = 0; i < 5; ++i) {
        c.MoveTo(r.Left + 140, r.Top + 65 + i * 10);
        c.LineTo(r.Left + 210, r.Top + 65 + i * 10);
    }
}

void Shapes(TCanvas& c, TRect r) {
    c.Pen().Color = clBlack;
    c.Brush().Color = clYellow;
    c.Ellipse(r.Left, r.Top, r.Left + 60, r.Top + 40);
    c.Brush().Color = clLime;
    c.RoundRect(Rect(r.Left + 70, r.Top, r.Left + 140, r.Top + 40), 16, 16);
    c.Brush().Color = clAqua;
    // The points are visited in star order, so the polygon's edges cross each other.
    const std::array<TPoint, 5> star{Point(r.Left + 175, r.Top), Point(r.Left + 200, r.Top + 45),
                                     Point(r.Left + 150, r.Top + 15), Point(r.Left + 205, r.Top + 15),
                                     Point(r.Left + 155, r.Top + 45)};
    c.Polygon(star);
    c.Pen().Style = psClear;
    c.Brush().Color = clPurple;
    c.Ellipse(r.Left, r.Top + 55, r.Left + 60, r.Top + 95);
    c.RoundRect(Rect(r.Left + 70, r.Top + 55, r.Left + 140, r.Top + 95), 16, 16);
    c.Pen() = TPen{};
    c.Brush().Style = bsClear;
    c.Ellipse(r.Left + 150, r.Top + 55, r.Left + 210, r.Top + 95);
    c.DrawFocusRect(Rect(r.Left, r.Top + 105, r.Left + 210, r.Top + 125));
}

void Clipping(TCanvas& c, TRect r) {
    {
        auto guard = c.Save();
        // Filling the whole cell shows only the 70x50 clip rectangle minus a 20x20 hole.
        c.IntersectClipRect(Rect(r.Left + 20, r.Top + 10, r.Left + 90, r.Top + 60));
        c.ExcludeClipRect(Rect(r.Left + 40, r.Top + 25, r.Left + 60, r.Top + 45));
        c.Brush().Color = clGreen;
        c.FillRect(r);
    }
    {
        auto guard = c.Save();
        // Coordinates are now relative to (Left+110, Top+10): the ellipse centred at (20, 20) with
        // radius 50 is cut only by the clip's left and top edges.
        c.OffsetOrigin(r.Left + 110, r.Top + 10);
        c.IntersectClipRect(Rect(0, 0, 90, 90));
        c.Brush().Color = clMaroon;
        c.Pen().Color = clBlack;
        c.Ellipse(-30, -30, 70, 70);
    }
    c.Brush().Color = clSilver;
    c.FillRect(Rect(r.Left, r.Top + 110, r.Left + 210, r.Top + 125));
}

// A 16x16 tile of 4x4 red and white squares, returned by value.
TBitmap MakeTile() {
    TBitmap b(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) b.SetPixel(x, y, ((x / 4 + y / 4) % 2) ? clRed : clWhite);
    return b;
}

void Blits(TCanvas& c, TRect r) {
    TBitmap tile = MakeTile();
    c.Draw(r.Left, r.Top, tile);
    // Stretched to 48x32, three times as wide and twice as high.
    c.StretchDraw(Rect(r.Left + 25, r.Top, r.Left + 73, r.Top + 32), tile);
    c.Brush().Color = clBlue;
    c.FillRect(Rect(r.Left + 85, r.Top, r.Left + 125, r.Top + 40));
    // Keyed on white over the blue box, so the white squares show blue.
    c.TransparentBlt(Rect(r.Left + 90, r.Top + 4, r.Left + 122, r.Top + 36), tile, tile.BoundsRect(), clWhite);
    TBitmap glass(40, 40, pf32bit);
    glass.Fill(clYellow);
    // The brush is still blue from above, so the yellow square is blended over blue with constant
    // alpha 128; it hangs 5 pixels below the box.
    c.FillRect(Rect(r.Left + 140, r.Top, r.Left + 200, r.Top + 40));
    c.AlphaBlend(Rect(r.Left + 150, r.Top + 5, r.Left + 190, r.Top + 45), glass, glass.BoundsRect(), 128, false);
    c.Brush().Color = clLime;
    c.FillRect(Rect(r.Left, r.Top + 60, r.Left + 100, r.Top + 100));
    // Over lime, 30 pixels apart: source AND destination, source XOR destination, and inverted
    // destination, which ignores the tile.
    c.BitBlt(r.Left + 10, r.Top + 70, 16, 16, tile, 0, 0, cmSrcAnd);
    c.BitBlt(r.Left + 40, r.Top + 70, 16, 16, tile, 0, 0, cmSrcInvert);
    c.BitBlt(r.Left + 70, r.Top + 70, 16, 16, tile, 0, 0, cmDstInvert);
}

void Edges(TCanvas& c, TRect r) {
    struct {
        unsigned Edge, Flags;
    } kinds[] = {{EDGE_RAISED, BF_RECT},
                 {EDGE_SUNKEN, BF_RECT},
                 {EDGE_ETCHED, BF_RECT},
                 {EDGE_BUMP, BF_RECT},
                 {BDR_RAISEDINNER, BF_RECT},
                 {BDR_SUNKENOUTER, BF_RECT},
                 {EDGE_RAISED, BF_RECT | BF_SOFT},
                 {EDGE_SUNKEN, BF_TOPLEFT},
                 {EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST}};
    c.Brush().Color = clBtnFace;
    c.FillRect(r);
    int i = 0;
    for (auto k : kinds) {
        // Rows of five, 42 pixels apart across and 45 down, each 36x36; i = 7 lands at (Left+89,
        // Top+50).
        TRect e = TRect::FromSize(r.Left + 5 + (i % 5) * 42, r.Top + 5 + (i / 5) * 45, 36, 36);
        c.DrawEdge(e, k.Edge, k.Flags);
        ++i;
    }
}

void Glyphs(TCanvas& c, TRect r) {
    struct {
        unsigned Type, State;
    } glyphs[] = {{DFC_BUTTON, DFCS_BUTTONCHECK},
                  {DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED},
                  {DFC_BUTTON, DFCS_BUTTON3STATE | DFCS_CHECKED},
                  {DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE},
                  {DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_FLAT},
                  {DFC_BUTTON, DFCS_BUTTONRADIO},
                  {DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED},
                  {DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED | DFCS_INACTIVE},
                  {DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_FLAT},
                  {DFC_BUTTON, DFCS_BUTTONPUSH},
                  {DFC_SCROLL, DFCS_SCROLLUP},
                  {DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_PUSHED},
                  {DFC_SCROLL, DFCS_SCROLLLEFT | DFCS_INACTIVE},
                  {DFC_SCROLL, DFCS_SCROLLRIGHT | DFCS_FLAT},
                  {DFC_SCROLL, DFCS_SCROLLCOMBOBOX},
                  {DFC_CAPTION, DFCS_CAPTIONCLOSE},
                  {DFC_SCROLL, DFCS_SCROLLSIZEGRIP}};
    c.Brush().Color = clBtnFace;
    c.FillRect(r);
    int i = 0;
    for (auto g : glyphs) {
        // Seven per row on a 30-pixel pitch, so the rows hold 7, 7 and 3; i = 16 lands at
        // (Left+64, Top+64).
        c.DrawFrameControl(TRect::FromSize(r.Left + 4 + (i % 7) * 30, r.Top + 4 + (i / 7) * 30, 17, 17), g.Type,
                           g.State);
        ++i;
    }
}

void TextStyles(TCanvas& c, TRect r) {
    c.SetBkMode(bkTransparent);
    c.Font().SetName("Arial");
    c.Font().SetSize(10);
    c.Font().SetColor(clBlack);
    const struct {
        const char* Text;
        TFontStyles Style;
    } rows[] = {{"Regular", 0}, {"Bold", fsBold}, {"Italic", fsItalic}, {"Underline", fsUnderline},
                {"Strike-out", fsStrikeOut}};
    int y = r.Top;
    for (auto row : rows) {
        c.Font().SetStyle(row.Style);
        c.TextOut(r.Left, y, row.Text);
        y += 20;
    }
    c.Font().SetStyle(0);
    c.Font().SetQuality(fqNonAntialiased);
    c.TextOut(r.Left + 100, r.Top, "Not smoothed");
    c.Font().SetQuality(fqDefault);
    c.SetBkMode(bkOpaque);
    c.Brush().Color = clYellow;
    c.TextOut(r.Left + 100, r.Top + 20, "Opaque");
    c.SetBkMode(bkTransparent);
    c.SetTextCharacterExtra(3);
    c.TextOut(r.Left + 100, r.Top + 40, "Spaced");
    // Reset to 0 so the remaining text is drawn without extra spacing.
    c.SetTextCharacterExtra(0);
    c.Font().SetName("Courier New");
    c.TextOut(r.Left + 100, r.Top + 60, "Courier New");
    c.Font().SetName("Arial");
    c.Font().SetSize(24);
    c.Font().SetStyle(fsBold);
    c.Pen().Color = clNavy;
    c.TextOutline(r.Left + 100, r.Top + 80, "Outline");
}

void TextLayout(TCanvas& c, TRect r) {
    c.SetBkMode(bkTransparent);
    c.Font().SetName("Tahoma");
    c.Font().SetSize(8);
    c.Font().SetColor(clBlack);
    const unsigned aligns[3][3] = {{DT_LEFT | DT_TOP, DT_CENTER | DT_TOP, DT_RIGHT | DT_TOP},
                                   {DT_LEFT | DT_VCENTER, DT_CENTER | DT_VCENTER, DT_RIGHT | DT_VCENTER},
                                   {DT_LEFT | DT_BOTTOM, DT_CENTER | DT_BOTTOM, DT_RIGHT | DT_BOTTOM}};
    TRect box = TRect::FromSize(r.Left, r.Top, 120, 60);
    c.Brush().Color = clWhite;
    c.FillRect(box);
    for (auto& row : aligns)
        for (unsigned a : row) {
            // A fresh copy per alignment keeps all nine in the same 120x60 box whatever DrawText
            // does to its rectangle.
            TRect t = box;
            // DT_VCENTER and DT_BOTTOM take effect only with DT_SINGLELINE.
            c.DrawText("Ab", t, a | DT_SINGLELINE);
        }
    TRect ell = TRect::FromSize(r.Left, r.Top + 65, 100, 16);
    c.FillRect(ell);
    c.DrawText("An end ellipsis cuts this text", ell, DT_SINGLELINE | DT_END_ELLIPSIS);
    TRect wrap = TRect::FromSize(r.Left, r.Top + 85, 120, 45);
    c.FillRect(wrap);
    // Without DT_NOPREFIX the & is not printed and marks the following letter instead.
    c.DrawText("Word break wraps a longer caption onto &several lines", wrap, DT_WORDBREAK);
    // Orientation is in tenths of a degree: 900 is 90 degrees and 450 is 45; it is set back to 0
    // afterwards.
    c.Font().SetOrientation(900);
    c.TextOut(r.Left + 140, r.Top + 120, "Rotated 90");
    c.Font().SetOrientation(450);
    c.TextOut(r.Left + 165, r.Top + 120, "Rotated 45");
    c.Font().SetOrientation(0);
}

} // namespace

bool RenderCanvasSample(const std::string& fileName, std::string* error) {
    const std::vector<Cell> cells = {
        {"Fills, hatches, pattern, rectangles", Fills},
        {"Pen styles, polyline, xor pen", Lines},
        {"Ellipse, round rect, polygon, focus", Shapes},
        {"Clip: intersect, exclude, origin", Clipping},
        {"Blits: draw, stretch, key, alpha, ROPs", Blits},
        {"DrawEdge kinds", Edges},
        {"DrawFrameControl glyphs", Glyphs},
        {"Text styles, outline, spacing", TextStyles},
        {"DrawText: align, ellipsis, wrap, rotation", TextLayout},
    };
    // Rounds up: nine cells in rows of four need three rows, giving an 880x450 sheet.
    const int rows = int((cells.size() + Columns - 1) / Columns);
    TBitmap sheet(Columns * CellW, rows * CellH, pf24bit);
    TCanvas& c = sheet.Canvas();
    c.Brush().Color = RGB(236, 236, 236);
    c.FillRect(sheet.BoundsRect());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // For i = 5: x = 220, y = 150.
        const int x = int(i % Columns) * CellW, y = int(i / Columns) * CellH;
        {
            auto guard = c.Save();
            c.SetBkMode(bkTransparent);
            c.Font().SetName("Tahoma");
            c.Font().SetSize(8);
            c.Font().SetStyle(fsBold);
            c.Font().SetColor(clNavy);
            c.TextOut(x + 4, y + 2, cells[i].Title);
        }
        // Below the title band and inside a 4-pixel margin: 212x126 pixels per cell.
        const TRect area(x + 4, y + LabelH + 2, x + CellW - 4, y + CellH - 4);
        auto guard = c.Save();
        // Clipping to the area keeps a painter off neighbouring cells and its own title.
        c.IntersectClipRect(area);
        cells[i].Paint(c, area);
    }
    return sheet.SaveToPNGFile(fileName, error);
}
