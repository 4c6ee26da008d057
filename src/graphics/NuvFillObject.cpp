/*
 * Paints an area in the fill's style through FillCanvas, which calls Paint straight onto the
 * canvas at full alpha and otherwise paints into an off-screen copy of the visible part, then
 * blends that copy back with AlphaLevel as the weight. ClipFill narrows the canvas clip to a moved
 * rectangle before calling FillCanvas. Paint picks the drawing by style and hands bitmaps to
 * PaintBitmap and 32-bit pictures to PaintPng. The setters notify only when a stored value
 * changes, and the placement setters notify only when placement is visible.
 */
#include "graphics/NuvFillObject.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

using i64 = std::int64_t;

// The part of r the canvas can show, in r's (logical) coordinates.
TRect VisiblePart(const TCanvas& c, const TRect& r) {
    return r.Intersected(c.ClipBox());
}

// Indexes of the cells of size step, counted from start, that meet [from, to).
std::pair<i64, i64> CellRange(int start, int step, int from, int to) {
    // The start is rounded down and the end up, so a partly visible cell counts. Example: start
    // 10, step 32, [50, 120) gives (40/32, 141/32) = (1, 4), which is cells 1 to 3. The 64-bit
    // sums cannot overflow.
    return {(i64(from) - start) / step, (i64(to) - start + step - 1) / step};
}

// A straight-alpha picture turned into the premultiplied form the canvas blends.
TBitmap Premultiplied(const TBitmap& png) {
    TBitmap out = png;
    for (int y = 0; y < out.Height(); ++y) {
        std::uint8_t* p = out.ScanLine(y);
        for (int x = 0; x < out.Width(); ++x, p += 4)
            for (int c = 0; c < 3; ++c)
                p[c] = std::uint8_t((p[c] * p[3] + 127) / 255);
    }
    return out;
}

} // namespace

TNuvFillObject::TNuvFillObject(void* AOwner) : TNuvShapeFill(AOwner) {
    // A new fill starts with no style, so it paints nothing and FillCanvas returns false.
    FFillStyle = sfNone;
}

void TNuvFillObject::Assign(const TNuvObject& Source) {
    const auto* src = dynamic_cast<const TNuvFillObject*>(&Source);
    if (!src) {
        TNuvShapeFill::Assign(Source);
        return;
    }
    // Assigning to itself would copy nothing, so it returns before the update bracket and sends no
    // notification.
    if (src == this) return;
    BeginUpdate();
    SetBrush(src->FBrush);
    SetOptions(src->FOptions);
    TNuvShapeFill::Assign(Source); // ends the update with the one notification
}

bool TNuvFillObject::PlacementShows() const {
    // Alignment and the offsets are read only by the tmNone branch of PaintBitmap, which only the
    // bitmap styles reach.
    return (FFillStyle == sfBitmap || FFillStyle == sfBitmapList) && FTileMode == tmNone;
}

void TNuvFillObject::SetAlignment(TNuvAlignment value) {
    if (Store(FAlignment, value) && PlacementShows()) Changed();
}

void TNuvFillObject::SetOffsetX(int value) {
    if (Store(FOffsetX, value) && PlacementShows()) Changed();
}

void TNuvFillObject::SetOffsetY(int value) {
    if (Store(FOffsetY, value) && PlacementShows()) Changed();
}

void TNuvFillObject::SetBrush(const TBrush& value) {
    // Brushes are not compared, so every call notifies.
    FBrush = value;
    Changed();
}

void TNuvFillObject::SetOptions(TNuvFillOptions value) {
    if (Store(FOptions, value)) Changed();
}

void TNuvFillObject::SetAlphaLevel(std::uint8_t value) {
    if (Store(FAlphaLevel, value)) Changed();
}

bool TNuvFillObject::Transparent() const {
    const bool inner = FOptions.Contains(foFillInner);
    switch (FFillStyle) {
    case sfNone:
        return true;
    case sfBrush:
        // A hatched or bitmapped brush counts as see-through unless foFillInner is set.
        return (FBrush.Style != bsSolid || FBrush.Bitmap) && !inner;
    case sfBitmap:
    case sfBitmapList:
        return (FTileMode == tmNone || FTileMode == tmCenter) && !inner;
    default:
        return false;
    }
}

bool TNuvFillObject::FillCanvas(TCanvas& aCanvas, const TRect& aRect, TColor orgC) const {
    // Nothing to paint means nothing to blend either.
    if (FFillStyle == sfNone) return false;
    const int W = aRect.Width(), H = aRect.Height();
    // At full alpha, or for an empty rectangle, nothing needs blending, so it paints directly.
    if (FAlphaLevel == 255 || W < 1 || H < 1) return Paint(aCanvas, aRect, orgC);

    // Only the part that can show is painted off-screen (in aRect's coordinates, so tiles and
    // gradients fall where they would), starting as what lies underneath so that whatever the
    // fill leaves unpainted blends back to itself.
    const TRect visible = VisiblePart(aCanvas, aRect);
    if (visible.IsEmpty()) return Paint(aCanvas, aRect, orgC);
    TBitmap painted(visible.Width(), visible.Height(), pf24bit);
    painted.Canvas().BitBlt(0, 0, visible.Width(), visible.Height(), aCanvas, visible.Left, visible.Top,
                            cmSrcCopy);
    // The origin shift makes visible.Left and visible.Top land on pixel (0, 0) of the buffer.
    painted.Canvas().SetOrigin(TPoint{-visible.Left, -visible.Top});
    const bool result = Paint(painted.Canvas(), aRect, orgC);
    aCanvas.WeightedBlend(visible, painted, painted.BoundsRect(), FAlphaLevel);
    return result;
}

bool TNuvFillObject::ClipFill(TCanvas& aCanvas, const TRect& aRect, TColor orgC, std::int32_t pos) const {
    // A buffered gradient goes straight to FillCanvas, so pos and the extra clip are ignored.
    if (FFillStyle == sfGradient && FOptions.Contains(foGrUseBitmap)) return FillCanvas(aCanvas, aRect, orgC);
    TRect clip = aRect;
    // Example: pos 0xFFFE0003 moves the clip by x 3 and y -2.
    if (pos != 0) clip.Offset(std::int16_t(pos & 0xFFFF), std::int16_t((std::uint32_t(pos) >> 16) & 0xFFFF));
    // The guard restores the original clip when this returns.
    const TCanvasStateGuard guard = aCanvas.Save();
    aCanvas.IntersectClipRect(clip);
    return FillCanvas(aCanvas, aRect, orgC);
}

bool TNuvFillObject::Paint(TCanvas& c, const TRect& r, TColor orgC) const {
    const bool inner = FOptions.Contains(foFillInner);
    switch (FFillStyle) {
    case sfNone:
        return false;
    case sfBrushBitmap: {
        // With no bitmap, the canvas's current brush fills r.
        if (Bitmap().Empty()) {
            c.FillRect(r);
            return true;
        }
        const TCanvasStateGuard guard = c.Save();
        c.Brush().Bitmap = std::make_shared<const TBitmap>(Bitmap());
        c.FillRect(r);
        return true;
    }
    case sfBrush: {
        // The pen colour is set before Save, so it stays at orgC after the guard restores the
        // rest.
        c.Pen().Color = orgC;
        const TCanvasStateGuard guard = c.Save();
        c.Brush() = FBrush;
        c.SetBkColor(orgC);
        c.SetBkMode(bkOpaque);
        c.FillRect(r);
        return true;
    }
    case sfBitmap:
    case sfBitmapList: {
        const TBitmap& b = *CurrentBitmap();
        if (b.Empty()) {
            // Without a bitmap, foFillInner still fills with orgC, but the result reports that
            // nothing was painted.
            if (inner) c.FillRect(r, orgC);
            return false;
        }
        PaintBitmap(c, r, b, orgC);
        return true;
    }
    case sfGradient: {
        TNuvGradientFlags flags = 0;
        if (FOptions.Contains(foGrUseBitmap)) flags |= gfBuffered;
        if (Gradient().PaletteRealize()) flags |= gfPalette;
        PaintGradientBands(c, r, Gradient().Style(), 0, flags, Gradient().Palette(), Gradient().ColorList());
        return true;
    }
    case sfPng:
        // Only tmNone and tmStretch draw, both stretched to r. Other tile modes draw nothing but
        // still return true.
        if (FTileMode == tmNone || FTileMode == tmStretch) PaintPng(c, r);
        return true;
    }
    return false;
}

void TNuvFillObject::PaintBitmap(TCanvas& c, const TRect& r, const TBitmap& b, TColor orgC) const {
    const int W = r.Width(), H = r.Height(), bw = b.Width(), bh = b.Height();
    const TCanvasStateGuard guard = c.Save();
    c.SetCopyMode(cmSrcCopy);
    const bool inner = FOptions.Contains(foFillInner);
    switch (FTileMode) {
    case tmNone: {
        if (inner) c.FillRect(r, orgC);
        // Alignment is read as a 3 by 3 grid position. Example: value 5 is column 2, row 1. With W
        // 100, bw 40, H 50 and bh 20, that gives dx 60 and dy 15.
        const int col = FAlignment % 3, row = FAlignment / 3;
        const int dx = col == 0 ? 0 : col == 1 ? (W - bw) / 2 : W - bw;
        const int dy = row == 0 ? 0 : row == 1 ? (H - bh) / 2 : H - bh;
        // The sum is built in 64 bits and saturated, so large offsets cannot overflow the
        // coordinate.
        c.Draw(Saturate(i64(r.Left) + dx + FOffsetX), Saturate(i64(r.Top) + dy + FOffsetY), b);
        return;
    }
    case tmCenter:
        if (inner) c.FillRect(r, orgC);
        // When the bitmap is larger than r, the offsets are negative and the overhang is cut by
        // the clip.
        c.Draw(Saturate(i64(r.Left) + (W - bw) / 2), Saturate(i64(r.Top) + (H - bh) / 2), b);
        return;
    case tmStretch:
        c.StretchDraw(r, b);
        return;
    default:
        break;
    }

    // The repeating modes: copies are cut at the rectangle's edges, and only the copies that
    // can show are drawn, so a huge rectangle costs no more than the visible part.
    c.IntersectClipRect(r);
    const TRect visible = VisiblePart(c, r);
    if (visible.IsEmpty()) return;
    // tmVerticalTile stretches each copy to the full width and repeats it downward.
    // tmHorizontalTile stretches each copy to the full height and repeats it across. Other modes
    // repeat the bitmap at its own size. Example: bw 64, with the visible part at offsets 100 to
    // 200, draws copies 1 to 3 at offsets 64, 128 and 192.
    const bool stretchX = FTileMode == tmVerticalTile, stretchY = FTileMode == tmHorizontalTile;
    const int stepX = stretchX ? W : bw, stepY = stretchY ? H : bh;
    const auto [i0, i1] = CellRange(r.Left, stepX, visible.Left, visible.Right);
    const auto [j0, j1] = CellRange(r.Top, stepY, visible.Top, visible.Bottom);
    for (i64 j = j0; j < j1; ++j)
        for (i64 i = i0; i < i1; ++i) {
            const i64 x = r.Left + i * stepX, y = r.Top + j * stepY;
            c.StretchDraw(TRect{Saturate(x), Saturate(y), Saturate(x + stepX), Saturate(y + stepY)}, b);
        }
}

void TNuvFillObject::PaintPng(TCanvas& c, const TRect& r) const {
    const TBitmap& png = Png();
    if (png.Empty()) return;
    // Pictures without alpha are stretched plainly.
    if (png.PixelFormat() != pf32bit) {
        c.StretchDraw(r, png);
        return;
    }
    // The straight-alpha picture is premultiplied first, because the canvas blends premultiplied
    // pixels.
    c.AlphaBlend(r, Premultiplied(png), png.BoundsRect(), 255, true);
}
