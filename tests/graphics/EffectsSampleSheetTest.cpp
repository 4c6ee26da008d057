// A sheet of every fill style and tile mode, every caption style and every background effect,
// written to effects-sample.png in the build directory for a person to look at.

#include "graphics/NuvBitmapEffectObject.h"
#include "graphics/NuvBmp.h"
#include "graphics/NuvFXCaption.h"
#include "graphics/NuvFillObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Each cell is CellW by CellH pixels, with a PictureH-high drawing area at its top and a label
// below it, and Columns cells to a row.
constexpr int CellW = 120, CellH = 84, PictureH = 64, Columns = 7;

// A small picture with an orientation mark: a gradient, a circle and a red top-left corner.
TBitmap SamplePicture(int w, int h) {
    TBitmap b(w, h, pf24bit);
    TCanvas& c = b.Canvas();
    // A 16-band vertical gradient from blue to yellow fills the whole picture first, so every
    // later shape sits on it.
    FillGradient(c, b.BoundsRect(), RGB(40, 120, 220), 0, 0, gstVertical, 16, RGB(250, 220, 90));
    c.Pen().Color = clNavy;
    c.Brush().Color = RGB(60, 180, 80);
    c.Ellipse(TRect{w / 4, h / 5, w * 3 / 4, h * 4 / 5});
    // Painted last so the red quarter stays visible, marking which corner was top-left after a
    // flip or rotation.
    c.FillRect(TRect{0, 0, w / 4, h / 4}, clRed);
    return b;
}

// Grows one bitmap a row at a time as cells are asked for. Cell is the index of the next cell,
// counted left to right and top to bottom, and Rows is the number of rows the bitmap holds.
struct TSheet {
    // Starts one pixel high; the first Next call sets the real size.
    TBitmap Bitmap{Columns * CellW, 1, pf24bit};
    int Cell = 0;
    int Row = -1;
    int Rows = 0;

    // A new section starts on a new row.
    void Section() {
        // Rounds Cell up to the next multiple of Columns: with 7 columns, 10 becomes 14. An index
        // already at the start of a row is left as it is.
        if (Cell % Columns != 0) Cell += Columns - Cell % Columns;
    }
    // Takes the next cell, draws its label and returns the rectangle the caller is to paint in.
    TRect Next(const std::string& label) {
        const int row = Cell / Columns, col = Cell % Columns;
        ++Cell;
        // The first cell of a new row enlarges the bitmap by one row and paints only that new row
        // white.
        if (row >= Rows) {
            Rows = row + 1;
            Bitmap.SetSize(Columns * CellW, Rows * CellH);
            Bitmap.Canvas().FillRect(TRect{0, row * CellH, Columns * CellW, Rows * CellH}, clWhite);
        }
        TCanvas& c = Bitmap.Canvas();
        // Inset 4 pixels left and right and 2 from the top. Cell 8 is row 1, column 1, giving left
        // 124, top 86, and a size of 112 by 64.
        const TRect picture = TRect::FromSize(col * CellW + 4, row * CellH + 2, CellW - 8, PictureH);
        c.Brush().Style = bsClear;
        c.Font().SetName("DejaVu Sans");
        c.Font().SetHeight(-10);
        // The font is fully set here because the caption cells change the same canvas font,
        // including its height and orientation.
        c.Font().SetOrientation(0);
        c.Font().SetColor(clBlack);
        TRect text{picture.Left, picture.Bottom + 1, picture.Right, (row + 1) * CellH};
        c.DrawText(label, text, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        c.Brush() = TBrush{};
        return picture;
    }
};

} // namespace

// Nothing but the save is checked; the drawing is judged by looking at the written file.
TEST(EffectsSampleSheet, WritesEveryFillCaptionAndEffect) {
    TSheet sheet;
    const TColor orgC = RGB(230, 230, 210);
    // Smaller than the 112 by 64 picture area, so alignment and tiling show visibly.
    const TBitmap small = SamplePicture(24, 16);

    // ---- fill styles and tile modes
    auto fill = [&](const std::string& label, const std::function<void(TNuvFillObject&)>& set) {
        // Every fill cell gets a fresh fill object configured by set, so no setting carries over
        // from one cell to the next.
        const TRect r = sheet.Next(label);
        TNuvFillObject f;
        set(f);
        f.FillCanvas(sheet.Bitmap.Canvas(), r, orgC);
    };
    fill("sfBrush solid", [](TNuvFillObject& f) {
        f.SetStyle(sfBrush);
        f.SetBrush({RGB(90, 140, 200), bsSolid, nullptr});
    });
    fill("sfBrush diag cross", [](TNuvFillObject& f) {
        f.SetStyle(sfBrush);
        f.SetBrush({clMaroon, bsDiagCross, nullptr});
    });
    fill("sfBrushBitmap", [&](TNuvFillObject& f) {
        f.SetStyle(sfBrushBitmap);
        f.SetBitmap(small);
    });
    const std::pair<TNuvTileMode, const char*> modes[] = {
        {tmNone, "tmNone bottom-right"},    {tmCenter, "tmCenter"},
        {tmStretch, "tmStretch"},           {tmTile, "tmTile"},
        {tmVerticalTile, "tmVerticalTile"}, {tmHorizontalTile, "tmHorizontalTile"}};
    // Every tile mode uses the same bottom-right alignment and -4 offsets, so neighbouring cells
    // differ only in the mode. The init-capture copies the structured binding into the lambda.
    for (const auto& [mode, name] : modes)
        fill(name, [&, mode = mode](TNuvFillObject& f) {
            f.SetStyle(sfBitmap);
            f.SetTileMode(mode);
            f.SetAlignment(agBottomRight);
            f.SetOffsetX(-4);
            f.SetOffsetY(-4);
            f.SetBitmap(small);
        });
    fill("sfBitmapList tile", [&](TNuvFillObject& f) {
        f.SetStyle(sfBitmapList);
        f.SetListBitmap(SamplePicture(10, 10));
    });
    fill("sfGradient", [](TNuvFillObject& f) {
        f.SetStyle(sfGradient);
        f.Gradient().SetStyle(gstElliptic);
        f.Gradient().SetColor(clWhite);
        f.Gradient().SetEndColor(RGB(20, 60, 160));
        f.Gradient().SetColorCount(24);
    });
    fill("sfPng stretched", [](TNuvFillObject& f) {
        TBitmap png(16, 16, pf32bit);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                png.SetPixel(x, y, RGB(200, 30, 120));
                // The alpha byte is the fourth of each pixel's four bytes; x * 17 runs from 0 at x
                // 0 to 255 at x 15.
                png.ScanLine(y)[x * 4 + 3] = std::uint8_t(x * 17); // fading in left to right
            }
        f.SetStyle(sfPng);
        f.SetTileMode(tmStretch);
        f.SetPng(png);
    });
    {
        // A gradient is painted first, then a black fill at alpha level 128 is laid over the area
        // 10 pixels in from each side. The gradient shows through it and stays bare in the
        // margins.
        const TRect r = sheet.Next("alpha 128 over gradient");
        FillGradient(sheet.Bitmap.Canvas(), r, clYellow, 0, 0, gstHorizontal, 12, clTeal);
        TNuvFillObject f;
        f.SetStyle(sfBrush);
        f.SetBrush({clBlack, bsSolid, nullptr});
        f.SetAlphaLevel(128);
        f.FillCanvas(sheet.Bitmap.Canvas(), r.Inflated(-10, -10), orgC);
    }

    // ---- caption styles
    sheet.Section();
    const TNuvThreeDStyle styles[] = {tdNone,         tdSunken,       tdRaised,       tdSunkenShadow,
                                      tdRaisedShadow, tdPColorSunken, tdPColorRaised, tdShadow,
                                      tdOutline,      tdExtrude,      tdExtrudeEnh};
    // Paints the cell grey, sets a bold 26-pixel font and draws the text with DrawText3D into the
    // whole cell. Style and orientation are reset afterwards so the next cell starts plain.
    auto caption = [&](const std::string& label, const TNuv3DCaption& look, TNuvDrawTextStyles drawStyles,
                       const char* text, unsigned format) {
        const TRect r = sheet.Next(label);
        TCanvas& c = sheet.Bitmap.Canvas();
        c.FillRect(r, RGB(200, 205, 215));
        c.Brush().Color = RGB(200, 205, 215);
        c.Font().SetName("DejaVu Sans");
        c.Font().SetHeight(-26);
        c.Font().SetStyle(fsBold);
        c.Font().SetColor(RGB(30, 40, 90));
        DrawText3D(c, text, &look, nullptr, drawStyles, format, r);
        c.Font().SetStyle(0);
        c.Font().SetOrientation(0);
    };
    for (TNuvThreeDStyle s : styles) {
        TNuv3DCaption look;
        look.SetStyle(s);
        look.SetLightDepth(2);
        // The extrude styles get a five-pixel shadow so their depth is visible at this size.
        look.SetShadowDepth(s == tdExtrude || s == tdExtrudeEnh ? 5 : 2);
        look.SetLightColor(clWhite);
        look.SetShadowColor(RGB(70, 70, 90));
        if (s == tdExtrudeEnh) look.SetLightColor(RGB(250, 200, 60));
        caption(std::string(NuvEnumValueName(s)), look, {dtEnabled}, "Nuv",
                DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    {
        TNuv3DCaption look;
        look.SetStyle(tdShadow);
        caption("disabled 3-D", look, {dtDisabled, dt3DDisabled}, "Nuv",
                DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        // Reuses the tdShadow look from the disabled cell, adds tracing 6 and drops the centring
        // flags.
        look.SetTracing(6);
        caption("tracing 6", look, {dtEnabled}, "Nuv", DT_SINGLELINE);
    }
    // Each turned caption is first measured with CalcText3DRect. It is then drawn into that
    // measured rectangle moved two pixels into the cell, with a frame showing the measured room.
    for (int angle : {90, 45}) {
        TNuvFxCaption fx;
        fx.SetStyle(tdRaised);
        fx.SetLightColor(clWhite);
        fx.SetAngle(angle);
        TFont font;
        font.SetName("DejaVu Sans");
        font.SetHeight(-20);
        font.SetStyle(fsBold);
        TRect measured{0, 0, 0, 0};
        CalcText3DRect("Turn", &fx, 0, 0, false, false, font, measured);
        const TRect cell = sheet.Next("angle " + std::to_string(angle));
        TCanvas& c = sheet.Bitmap.Canvas();
        c.FillRect(cell, RGB(200, 205, 215));
        c.FrameRect(measured.Offsetted(cell.Left + 2, cell.Top + 2)); // the measured room
        // The canvas takes the font the measurement used, so drawing and measuring agree.
        c.Font() = font;
        c.Font().SetColor(RGB(30, 40, 90));
        DrawText3D(c, "Turn", &fx, nullptr, {dtEnabled}, 0, measured.Offsetted(cell.Left + 2, cell.Top + 2));
        c.Font().SetOrientation(0);
        c.Font().SetStyle(0);
    }

    // ---- background effects
    sheet.Section();
    // Each effect cell draws a fresh sample picture the size of the cell, applies one configured
    // effect object to it and copies the result into the cell.
    auto effect = [&](const std::string& label, const std::function<void(TNuvBitmapEffectObject&)>& set) {
        const TRect r = sheet.Next(label);
        TBitmap picture = SamplePicture(r.Width(), r.Height());
        TNuvBitmapEffectObject fx;
        set(fx);
        fx.Draw(picture);
        sheet.Bitmap.Canvas().Draw(r.Left, r.Top, picture);
    };
    effect("original", [](TNuvBitmapEffectObject&) {});
    effect("FlipVertical", [](TNuvBitmapEffectObject& f) { f.SetFlipVertical(true); });
    effect("FlipHorizontal", [](TNuvBitmapEffectObject& f) { f.SetFlipHorizontal(true); });
    effect("GrayScale", [](TNuvBitmapEffectObject& f) { f.SetGrayScale(true); });
    effect("Invert", [](TNuvBitmapEffectObject& f) { f.SetInvert(true); });
    effect("Brightness +90", [](TNuvBitmapEffectObject& f) { f.SetBrightness(90); });
    effect("Brightness -90", [](TNuvBitmapEffectObject& f) { f.SetBrightness(-90); });
    effect("Alpha white brush 0.6", [](TNuvBitmapEffectObject& f) {
        f.AlphaBlend().FillObject().SetStyle(sfBrush);
        f.AlphaBlend().FillObject().SetBrush({clWhite, bsSolid, nullptr});
    });
    effect("Alpha gradient 0.4", [](TNuvBitmapEffectObject& f) {
        TNuvFillObject& fo = f.AlphaBlend().FillObject();
        fo.SetStyle(sfGradient);
        fo.Gradient().SetStyle(gstHorizontal);
        fo.Gradient().SetColor(clBlack);
        fo.Gradient().SetEndColor(clFuchsia);
        f.AlphaBlend().SetStrength(0.4f);
    });
    effect("FV + FH + GS", [](TNuvBitmapEffectObject& f) {
        f.SetFlipVertical(true);
        f.SetFlipHorizontal(true);
        f.SetGrayScale(true);
    });
    {
        const TRect r = sheet.Next("RotateBitmap 90");
        TBitmap turned;
        // A 64 by 40 picture is turned a quarter turn into a separate bitmap, which is drawn at
        // the cell's top-left corner.
        RotateBitmap(SamplePicture(PictureH, 40), turned, std::numbers::pi / 2);
        sheet.Bitmap.Canvas().Draw(r.Left, r.Top, turned);
    }
    {
        const TRect r = sheet.Next("RotateBitmap 30");
        TBitmap turned;
        RotateBitmap(SamplePicture(60, 36), turned, std::numbers::pi / 6);
        sheet.Bitmap.Canvas().Draw(r.Left, r.Top, turned);
    }

    // Written to the directory named by NUV_BINARY_DIR; a failed save reports its error text in
    // the test output.
    const std::string file = std::string(NUV_BINARY_DIR) + "/effects-sample.png";
    std::string error;
    EXPECT_TRUE(sheet.Bitmap.SaveToPNGFile(file, &error)) << error;
}
