/*
 * Implements the canvas's state stack, clipping, pixel access, fills and frames over one target
 * bitmap. Most drawing methods build a TRasterTarget from the bitmap and the current FState, pass
 * the logical coordinates through its X and Y, and give the resulting rectangle and a paint to it.
 * The clip lives in FState in device coordinates, and Clipped false stands for the whole surface.
 * SaveState pushes the chosen parts onto FSaved, and RestoreState pops the newest entry, so the
 * two must be called in pairs.
 */
#include "platform/raster/Canvas.h"

#include "platform/raster/Raster.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace {

// A logical rectangle in device coordinates, saturated to the int range; only used where the
// result is intersected with the surface or compared afterwards.
TRect DeviceRect(const TCanvasState& state, const TRect& r) {
    // The rectangle is offset by the origin before saturation, so an edge near the int limit
    // clamps instead of wrapping.
    return TDeviceRect{r.Left, r.Top, r.Right, r.Bottom}
        .Offsetted(state.Origin.X, state.Origin.Y)
        .Saturated();
}

} // namespace

TCanvas::TCanvas(TBitmap& target) : FTarget(&target) {}

TCanvas::~TCanvas() = default;

namespace {

// Copies (or, from a saved state about to be dropped, moves) the chosen parts of a state.
template <class State> void TransferParts(State&& from, TCanvasState& to, TCanvasStateParts parts) {
    // Names every field of the state once: a field added to TCanvasState fails to compile here
    // until it is given a part below.
    [[maybe_unused]] const auto& [pen, brush, font, origin, clipped, clip, bkMode, bkColor, characterExtra,
                                  textAlign, copyMode, penPos] = from;
    if (parts & spPen) to.Pen = from.Pen;
    // Only Brush and Clip are forwarded, so RestoreState can move them out of a saved entry that
    // is popped right after; all other fields are copied.
    if (parts & spBrush) to.Brush = std::forward<State>(from).Brush;
    if (parts & spPenPos) to.PenPos = from.PenPos;
    if (parts & spFont) to.Font = from.Font;
    if (parts & spOrigin) to.Origin = from.Origin;
    if (parts & spClip) {
        // Clipped and Clip travel together, so a restored clip is never paired with another
        // state's flag.
        to.Clipped = from.Clipped;
        to.Clip = std::forward<State>(from).Clip;
    }
    if (parts & spModes) {
        to.BkMode = from.BkMode;
        to.BkColor = from.BkColor;
        to.TextCharacterExtra = from.TextCharacterExtra;
        to.TextAlign = from.TextAlign;
        to.CopyMode = from.CopyMode;
    }
}

} // namespace

void TCanvas::SaveState(TCanvasStateParts parts) {
    // An entry is pushed even when parts is 0, so each SaveState matches exactly one RestoreState
    // and SaveDepth counts both.
    TSavedState& saved = FSaved.emplace_back();
    saved.Parts = parts;
    TransferParts(FState, saved.State, parts);
}

void TCanvas::RestoreState() {
    assert(!FSaved.empty() && "TCanvas::RestoreState called more often than SaveState");
    // In release builds the assert is gone, and this return keeps pop_back off an empty vector.
    if (FSaved.empty()) return;
    TSavedState& saved = FSaved.back();
    // Only the parts recorded at save time are written back; any other part keeps what was set
    // since.
    TransferParts(std::move(saved.State), FState, saved.Parts);
    // The entry is popped only after the transfer, because saved refers into FSaved.
    FSaved.pop_back();
}

// ---- clipping ----------------------------------------------------------------------------

void TCanvas::IntersectClipRect(const TRect& r) {
    const TRect device = DeviceRect(FState, r);
    // The first clip is the rectangle itself, not cut to the surface; DrawableRegion does that cut
    // later.
    if (!FState.Clipped) {
        FState.Clip = TRegion(device);
        FState.Clipped = true;
    } else {
        FState.Clip.Intersect(device);
    }
}

void TCanvas::ExcludeClipRect(const TRect& r) {
    if (!FState.Clipped) {
        // An unclipped canvas can draw the whole surface, so the exclusion starts from its bounds.
        FState.Clip = TRegion(FTarget->BoundsRect());
        FState.Clipped = true;
    }
    FState.Clip.Subtract(DeviceRect(FState, r));
}

void TCanvas::SelectClipRegion(const TRegion* deviceRegion) {
    if (!deviceRegion) {
        FState.Clipped = false;
        FState.Clip.Clear();
        return;
    }
    FState.Clip = *deviceRegion;
    FState.Clipped = true;
}

TRect TCanvas::ClipBox() const {
    const TRect box = DrawableRegion().BoundingBox();
    // An empty drawable area answers an empty rectangle, rather than an empty box shifted by the
    // origin.
    if (box.IsEmpty()) return {};
    // Subtracting the origin returns to logical coordinates: with origin (5, 3), the device box
    // {5, 3, 105, 53} becomes {0, 0, 100, 50}.
    return TDeviceRect{box.Left, box.Top, box.Right, box.Bottom}
        .Offsetted(-TCoord(FState.Origin.X), -TCoord(FState.Origin.Y))
        .Saturated();
}

TRegion TCanvas::DrawableRegion() const {
    TRegion surface(FTarget->BoundsRect());
    if (FState.Clipped) surface.Intersect(FState.Clip);
    return surface;
}

bool TCanvas::PtVisible(TPoint p) const {
    const TRasterTarget target(*FTarget, FState);
    return target.Visible(target.X(p.X), target.Y(p.Y));
}

bool TCanvas::RectVisible(const TRect& r) const {
    const TRasterTarget target(*FTarget, FState);
    bool any = false;
    // The result is true as soon as ForEachPiece reports any visible piece.
    target.ForEachPiece(target.X(r.Left), target.Y(r.Top), target.X(r.Right), target.Y(r.Bottom),
                        [&](const TRect&) { any = true; });
    return any;
}

// ---- pixels ------------------------------------------------------------------------------

TColor TCanvas::Pixel(int x, int y) const {
    const TCoord dx = TCoord(x) + FState.Origin.X, dy = TCoord(y) + FState.Origin.Y;
    // The test is against the surface bounds only; the clip does not limit reading.
    if (dx < 0 || dy < 0 || dx >= FTarget->Width() || dy >= FTarget->Height()) return clNone;
    return FTarget->GetPixel(int(dx), int(dy));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    // clNone means no paint, so nothing is drawn and no target is built.
    if (color == clNone) return;
    TRasterTarget target(*FTarget, FState);
    target.Pixel(target.X(x), target.Y(y), TPaint::Solid(ColorToRGB(color)));
}

// ---- fills -------------------------------------------------------------------------------

void TCanvas::FillRect(const TRect& r) {
    TRasterTarget target(*FTarget, FState);
    target.Fill(target.X(r.Left), target.Y(r.Top), target.X(r.Right), target.Y(r.Bottom), BrushPaint(FState));
}

void TCanvas::FillRect(const TRect& r, TColor color) {
    const TColorRect one{r, color};
    // A single rectangle goes through the batch path as a one-element span.
    FillRects({&one, 1});
}

void TCanvas::FillRects(std::span<const TColorRect> rects) {
    TRasterTarget target(*FTarget, FState);
    target.FillRects(rects, FState.Origin.X, FState.Origin.Y);
}

void TCanvas::FillSpans(int top, int bottom, std::span<const TColorSpan> spans) {
    TRasterTarget target(*FTarget, FState);
    // An empty target has nothing drawable, so the spans are skipped.
    if (target.Empty()) return;
    target.FillSpans(target.Y(top), target.Y(bottom), FState.Origin.X, spans);
}

void TCanvas::FillRegion(const TRegion& logicalRegion) {
    TRasterTarget target(*FTarget, FState);
    const TPaint paint = BrushPaint(FState);
    // Each rectangle of the logical region is converted and filled separately, all with the same
    // brush paint.
    for (const TRect& r : logicalRegion.Rects())
        target.Fill(target.X(r.Left), target.Y(r.Top), target.X(r.Right), target.Y(r.Bottom), paint);
}

namespace {

// The one-pixel border of [l, r) x [t, b) as disjoint pieces, so that every border pixel is
// written exactly once (which XOR-like paints rely on).
void FillFrame(TRasterTarget& target, TCoord l, TCoord t, TCoord r, TCoord b, const TPaint& paint) {
    if (r <= l || b <= t) return;
    target.Fill(l, t, r, t + 1, paint);
    // For a rectangle 1 high, only the top row is drawn; the sides cover only the rows strictly
    // between top and bottom.
    if (b - t > 1) target.Fill(l, b - 1, r, b, paint);
    if (b - t > 2) {
        target.Fill(l, t + 1, l + 1, b - 1, paint);
        // For a rectangle 1 wide, the left column already covers it, so the right column is
        // skipped.
        if (r - l > 1) target.Fill(r - 1, t + 1, r, b - 1, paint);
    }
}

} // namespace

void TCanvas::FrameRect(const TRect& r) {
    TRasterTarget target(*FTarget, FState);
    FillFrame(target, target.X(r.Left), target.Y(r.Top), target.X(r.Right), target.Y(r.Bottom),
              BrushPaint(FState));
}

void TCanvas::InvertRect(const TRect& r) {
    TRasterTarget target(*FTarget, FState);
    // Uses the pmNot mode on every pixel of the rectangle, with no dependence on the colour.
    target.Fill(target.X(r.Left), target.Y(r.Top), target.X(r.Right), target.Y(r.Bottom),
                TPaint::Solid(0, pmNot));
}

void TCanvas::DrawFocusRect(const TRect& r) {
    TRasterTarget target(*FTarget, FState);
    const TCoord l = target.X(r.Left), t = target.Y(r.Top), rr = target.X(r.Right), b = target.Y(r.Bottom);
    // A rectangle that is empty or reversed draws nothing.
    if (rr <= l || b <= t) return;
    const TPaint invert = TPaint::Solid(0xFFFFFFu, pmXor);
    // Dots where the distance from the top-left corner along x plus y is even. Only the visible
    // stretch of each side is walked, so huge rectangles cost no more than the surface.
    const TRect& vis = target.Bounds();
    auto dot = [&](TCoord x, TCoord y) {
        // Parity is counted from (l, t): with l = t = 0, (0, 0) and (2, 0) are toggled and (1, 0)
        // is not.
        if (((x - l) + (y - t)) % 2 == 0) target.Pixel(x, y, invert);
    };
    auto row = [&](TCoord y) {
        for (TCoord x = std::max<TCoord>(l, vis.Left); x < std::min<TCoord>(rr, vis.Right); ++x)
            dot(x, y);
    };
    auto column = [&](TCoord x) {
        // Columns run from t+1 to b-2, so the corner pixels the rows already toggled are not
        // toggled a second time.
        for (TCoord y = std::max<TCoord>(t + 1, vis.Top); y < std::min<TCoord>(b - 1, vis.Bottom); ++y)
            dot(x, y);
    };
    row(t);
    // The bottom row is drawn only when it differs from the top row, so no pixel gets the XOR
    // twice.
    if (b - t > 1) row(b - 1);
    column(l);
    if (rr - l > 1) column(rr - 1);
}
