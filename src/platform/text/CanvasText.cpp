// The canvas's text routines: measuring, TextOut/TextRect, DrawText and outlined text. The text
// engine (Text.h) shapes and rasterises; this file places lines, paints backgrounds and blends
// coverage into the surface under the clip.

#include "platform/raster/Canvas.h"
#include "platform/raster/Raster.h"
#include "platform/text/Text.h"
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Rounded weighted average of the two byte values: coverage 255 gives src, 0 gives dst; e.g. dst
// 0, src 255, coverage 128 gives (32640 + 127) / 255 = 128.
std::uint8_t Mix(std::uint8_t dst, unsigned src, unsigned coverage) {
    return std::uint8_t((src * coverage + dst * (255 - coverage) + 127) / 255);
}

// Paints the device pixels of a text call through the raster's pieces, optionally limited to a
// device rectangle; only the blue, green and red bytes of a pixel are written.
class TTextPainter {
public:
    // Without a limit the raster's whole bounds are the limit; FBox then becomes the union of the
    // clip's pieces inside that limit, and stays empty when the clip leaves nothing of it.
    TTextPainter(TBitmap& target, const TCanvasState& state, const TRect* limit)
        : FRaster(target, state), FLimit(limit ? *limit : FRaster.Bounds()) {
        // The drawable area's bounding box: coverage is worked out only there.
        FRaster.ForEachPiece(Area(FLimit), [&](const TRect& piece) { FBox.Unite(piece); });
    }

    // Callers test this first and return before shaping any text when the clip and limit leave
    // nothing to paint.
    [[nodiscard]] bool Visible() const { return !FBox.IsEmpty(); }
    [[nodiscard]] const TRect& Box() const { return FBox; }

    // The rectangle is cut to the limit, and each clip piece of what remains is filled solid.
    void FillRect(const TRect& rect, TColor rgb) {
        FRaster.ForEachPiece(Area(rect),
                             [&](const TRect& piece) { FillSolidRect(FRaster.Bitmap(), piece, rgb); });
    }

    // Each pixel is mixed towards the colour by its coverage; byte 0 takes blue, 1 green and 2
    // red.
    void Blend(const TCoverageMask& mask, TColor rgb) {
        TBitmap& target = FRaster.Bitmap();
        const int bpp = target.BytesPerPixel();
        const unsigned r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
        // The pieces lie inside the mask's bounds, so its rows are read directly.
        FRaster.ForEachPiece(Area(mask.Bounds()), [&](const TRect& area) {
            // Each clip piece is walked row by row, with the surface row and the mask row both
            // advanced to the piece's left edge.
            for (int y = area.Top; y < area.Bottom; ++y) {
                std::uint8_t* row = target.ScanLine(y) + std::ptrdiff_t(area.Left) * bpp;
                const std::uint8_t* coverage = mask.Row(y) + (area.Left - mask.Bounds().Left);
                const int n = area.Right - area.Left;
                for (int i = 0; i < n; ++i) {
                    // Most of a text's mask is empty: eight empty pixels are passed at once.
                    std::uint64_t eight = 1;
                    // The value starts at 1, so a run of fewer than eight remaining pixels never
                    // counts as empty and those pixels are checked one by one; memcpy reads the
                    // eight bytes whatever their alignment.
                    if (i + 8 <= n) std::memcpy(&eight, coverage + i, 8);
                    if (eight == 0) {
                        // Together with the loop's ++i this skips all eight empty pixels.
                        i += 7;
                        continue;
                    }
                    const unsigned c = coverage[i];
                    // Single empty pixels are skipped, so those surface bytes are left unchanged.
                    if (c == 0) continue;
                    std::uint8_t* p = row + std::ptrdiff_t(i) * bpp;
                    p[0] = Mix(p[0], b, c), p[1] = Mix(p[1], g, c), p[2] = Mix(p[2], r, c);
                }
            }
        });
    }

    // The text cell [u0, u1) x [0, height) of a frame.
    void FillCell(const TTextFrame& frame, double u0, double u1, int height, TColor rgb) {
        // An upright cell is rounded to whole device pixels and filled solid; e.g. origin X 10.4
        // with u 0..20.6 fills columns 10 to 31.
        if (frame.Upright()) {
            FillRect(TRect{int(std::lround(frame.Origin.X + u0)), int(std::lround(frame.Origin.Y)),
                           int(std::lround(frame.Origin.X + u1)), int(std::lround(frame.Origin.Y + height))},
                     rgb);
            return;
        }
        // A turned cell is drawn as coverage, with edges partly covered, on a mask sized to the
        // cell's bounding box within FBox, and then blended.
        TCoverageMask mask(frame.BoundsOf(u0, 0, u1, height).Intersected(FBox));
        mask.FillFrameRect(frame, u0, 0, u1, height);
        Blend(mask, rgb);
    }

private:
    // The part of a device rectangle this call may paint, before the clip cuts it.
    [[nodiscard]] TDeviceRect Area(const TRect& r) const {
        // Only the limit is applied here; ForEachPiece then cuts the result by the clip.
        const TRect a = r.Intersected(FLimit);
        return {a.Left, a.Top, a.Right, a.Bottom};
    }

    TRasterTarget FRaster;
    TRect FLimit;
    // The bounding box of the clip inside the limit; masks are sized to fit within it.
    TRect FBox;
};

// One line of text to paint in its cell's frame (the frame's origin is the cell's top-left).
struct TLineInk {
    // Font and Line are references, so both must outlive the ink; each caller builds the ink in
    // the call expression.
    const TTextFont& Font;
    const TShapedLine& Line;
    TTextFrame Frame;
    TFontStyles Style = 0;
    // -1 means no accelerator is underlined.
    int Accel = -1;     // logical index of the character whose accelerator is underlined
    bool Glyphs = true; // false: the accelerator underline only
};

// Glyphs, underline, strike-out and the accelerator bar all go into one mask, which is blended
// once; overlapping marks keep the larger coverage, so an underline crossing a glyph does not
// darken.
void PaintInk(TTextPainter& painter, const TLineInk& ink, TColor rgb) {
    const TTextMetric& m = ink.Font.Metrics();
    // e.g. an em size of 13 widens the mask by 15 pixels on every side of the cell.
    const int margin = ink.Font.EmSize() + 2; // glyphs may overhang their cell
    TCoverageMask mask(ink.Frame.BoundsOf(-margin, -margin, ink.Line.Width + margin, m.Height + margin)
                           .Intersected(painter.Box()));
    // The ink lies wholly outside the drawable box, so nothing is painted.
    if (mask.Bounds().IsEmpty()) return;
    const double baseline = m.Ascent;
    // Offsets are measured from the baseline, downwards positive, so the band starts Ascent plus
    // the offset below the cell's top.
    const int underline = m.Ascent + ink.Font.UnderlineOffset(), thickness = ink.Font.UnderlineThickness();
    if (ink.Glyphs) {
        // The pen starts at u 0 on the baseline, which lies Ascent pixels down the cell.
        ink.Font.Rasterise(ink.Line, ink.Frame, 0, baseline, mask);
        if (ink.Style & fsUnderline)
            mask.FillFrameRect(ink.Frame, 0, underline, ink.Line.Width, underline + thickness);
        if (ink.Style & fsStrikeOut) {
            const int strike = m.Ascent + ink.Font.StrikeOutOffset();
            mask.FillFrameRect(ink.Frame, 0, strike, ink.Line.Width, strike + ink.Font.StrikeOutThickness());
        }
    }
    // The accelerator bar is drawn even when Glyphs is false; that is how DT_PREFIXONLY shows the
    // underline alone.
    if (ink.Accel >= 0) {
        const auto [u0, u1] = ink.Line.CharSpan(ink.Accel);
        mask.FillFrameRect(ink.Frame, u0, underline, u1, underline + thickness);
    }
    painter.Blend(mask, rgb);
}

// The frame of a TextOut at device point p: the text alignment moves the cell along and across
// the (possibly rotated) text.
TTextFrame AlignedFrame(TPoint p, int orientation, unsigned align, const TTextMetric& m, int width) {
    // The shift is applied in the frame's own u and v and then mapped, so for a turned font the
    // cell moves along and across the turned text.
    TTextFrame frame = TTextFrame::Rotated({double(p.X), double(p.Y)}, orientation);
    double du = 0, dv = 0;
    // All of TA_CENTER's bits are required, and this test comes before the TA_RIGHT bit test, so a
    // centred alignment is never read as right; e.g. width 7 gives du -3.
    if ((align & TA_CENTER) == TA_CENTER)
        du = -(width / 2);
    else if (align & TA_RIGHT)
        du = -width;
    // In the same way the whole TA_BASELINE value is tested before the TA_BOTTOM bit.
    if ((align & TA_BASELINE) == TA_BASELINE)
        dv = -m.Ascent;
    else if (align & TA_BOTTOM)
        dv = -m.Height;
    frame.Origin = frame.Map(du, dv);
    return frame;
}

// Only a solid brush with no bitmap and a real colour paints a background; any other brush leaves
// the background untouched.
bool OpaqueBackground(const TCanvasState& state) {
    return state.BkMode == bkOpaque && state.Brush.Style == bsSolid && !state.Brush.Bitmap &&
           state.Brush.Color != clNone;
}

} // namespace

// The width is measured along u with letter spacing but no tabs or forced right-to-left, so it is
// the same for a turned font; the height is the cell height.
TSize TCanvas::TextExtent(std::string_view text) const {
    const auto font = ResolveFont(FState.Font);
    const TShapedLine line = font->Shape(DecodeUTF8(text), {FState.TextCharacterExtra, false, 0});
    return {line.Width, font->Metrics().Height};
}

std::vector<int> TCanvas::PartialExtents(std::string_view text) const {
    const auto font = ResolveFont(FState.Font);
    return font->Shape(DecodeUTF8(text), {FState.TextCharacterExtra, false, 0}).CharEnds;
}

// Counts the leading characters whose extents fit; e.g. extents {5, 11, 18} with max 11 gives 2,
// and with max 4 gives 0.
int TCanvas::CharacterFit(std::string_view text, int maxExtent) const {
    const std::vector<int> ends = PartialExtents(text);
    return int(std::find_if(ends.begin(), ends.end(), [&](int e) { return e > maxExtent; }) - ends.begin());
}

TTextMetric TCanvas::TextMetrics() const {
    return ResolveFont(FState.Font)->Metrics();
}

// The painter is built before the font is resolved, so empty text or a fully clipped call costs no
// shaping.
void TCanvas::TextOut(int x, int y, std::string_view text) {
    const std::u32string chars = DecodeUTF8(text);
    TTextPainter painter(*FTarget, FState, nullptr);
    if (chars.empty() || !painter.Visible()) return;
    const auto font = ResolveFont(FState.Font);
    const TTextMetric& m = font->Metrics();
    const TShapedLine line = font->Shape(chars, {FState.TextCharacterExtra, false, 0});
    const TTextFrame frame =
        AlignedFrame(ToDevice(TPoint{x, y}), FState.Font.Orientation(), FState.TextAlign, m, line.Width);
    if (OpaqueBackground(FState))
        painter.FillCell(frame, 0, line.Width, m.Height, ColorToRGB(FState.Brush.Color));
    if (FState.Font.Color() != clNone)
        PaintInk(painter, {*font, line, frame, FState.Font.Style()}, ColorToRGB(FState.Font.Color()));
}

// The background fills the whole rectangle, not just the text cell, and it is painted before the
// empty-text and clNone checks, so those still clear the rectangle.
void TCanvas::TextRect(const TRect& r, int x, int y, std::string_view text) {
    const TRect limit = ToDevice(r);
    TTextPainter painter(*FTarget, FState, &limit);
    if (!painter.Visible()) return;
    if (OpaqueBackground(FState)) painter.FillRect(limit, ColorToRGB(FState.Brush.Color));
    const std::u32string chars = DecodeUTF8(text);
    if (chars.empty() || FState.Font.Color() == clNone) return;
    const auto font = ResolveFont(FState.Font);
    const TShapedLine line = font->Shape(chars, {FState.TextCharacterExtra, false, 0});
    const TTextFrame frame = AlignedFrame(ToDevice(TPoint{x, y}), FState.Font.Orientation(), FState.TextAlign,
                                          font->Metrics(), line.Width);
    PaintInk(painter, {*font, line, frame, FState.Font.Style()}, ColorToRGB(FState.Font.Color()));
}

// Only the glyph contours and decoration bands are stroked with the pen, and the result is blended
// in the pen's colour; the interiors stay unpainted.
void TCanvas::TextOutline(int x, int y, std::string_view text) {
    const TPen& pen = FState.Pen;
    const std::u32string chars = DecodeUTF8(text);
    TTextPainter painter(*FTarget, FState, nullptr);
    if (chars.empty() || !painter.Visible() || pen.Style == psClear || pen.Color == clNone) return;
    const auto font = ResolveFont(FState.Font);
    const TTextMetric& m = font->Metrics();
    const TShapedLine line = font->Shape(chars, {FState.TextCharacterExtra, false, 0});
    const TTextFrame frame =
        AlignedFrame(ToDevice(TPoint{x, y}), FState.Font.Orientation(), FState.TextAlign, m, line.Width);

    std::vector<std::vector<TPointF>> contours;
    // Contours are laid out with the pen on the baseline, Ascent down the cell, matching PaintInk.
    font->AppendOutlines(line, frame, 0, m.Ascent, contours);
    const TFontStyles style = FState.Font.Style();
    if (style & fsUnderline) {
        const int v = m.Ascent + font->UnderlineOffset();
        contours.push_back(FrameRectOutline(frame, 0, v, line.Width, v + font->UnderlineThickness()));
    }
    if (style & fsStrikeOut) {
        const int v = m.Ascent + font->StrikeOutOffset();
        contours.push_back(FrameRectOutline(frame, 0, v, line.Width, v + font->StrikeOutThickness()));
    }
    // A pen width of 0 or less still strokes one pixel; the margin grows with the pen so that
    // thick strokes are not cut off.
    const int width = std::max(1, pen.Width);
    const int margin = font->EmSize() + width + 2;
    TCoverageMask mask(
        frame.BoundsOf(-margin, -margin, line.Width + margin, m.Height + margin).Intersected(painter.Box()));
    if (mask.Bounds().IsEmpty()) return;
    for (const auto& contour : contours)
        mask.StrokePolyline(contour, width);
    painter.Blend(mask, ColorToRGB(pen.Color));
}

int TCanvas::DrawText(std::string_view text, TRect& r, unsigned format) {
    int tabChars = 8;
    // e.g. DT_TABSTOP with second byte 4 gives four-character tabs; a zero byte keeps 8, and the
    // byte is then cleared so it is not read as other flags.
    if (format & DT_TABSTOP) {
        // The classic packing: the tab size in characters takes the flags' second byte.
        tabChars = int((format >> 8) & 0xFF);
        if (tabChars == 0) tabChars = 8;
        format &= ~0xFF00u;
    }
    const auto font = ResolveFont(FState.Font);
    const TTextMetric& m = font->Metrics();
    const int lineHeight = m.Height + ((format & DT_EXTERNALLEADING) ? m.ExternalLeading : 0);
    const int orientation = FState.Font.Orientation();
    const TTextFrame turn = TTextFrame::Rotated({0, 0}, orientation);
    // A mostly vertical text runs along the rectangle's height.
    const bool sideways = std::abs(turn.Sin) > std::abs(turn.Cos);

    TTextLayoutRequest request;
    request.Format = format;
    request.Width = sideways ? r.Height() : r.Width();
    request.Height = sideways ? r.Width() : r.Height();
    request.LineHeight = lineHeight;
    request.Shape = {FState.TextCharacterExtra, (format & DT_RTLREADING) != 0,
                     (format & DT_EXPANDTABS) ? tabChars * m.AveCharWidth : 0};
    const std::vector<TTextLine> lines = BreakText(*font, DecodeUTF8(text), request);

    std::vector<TShapedLine> shaped;
    shaped.reserve(lines.size());
    int blockWidth = 0;
    for (const TTextLine& line : lines) {
        shaped.push_back(font->Shape(line.Text, request.Shape));
        blockWidth = std::max(blockWidth, shaped.back().Width);
    }
    const int blockHeight = lineHeight * int(lines.size());
    // The turned block's bounding box around the origin; for a turned block Left or Top can be
    // negative.
    const TRect box = turn.BoundsOf(0, 0, blockWidth, blockHeight);
    const bool wraps = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);

    if (format & DT_CALCRECT) {
        int w = lines.empty() ? 0 : box.Width(), h = lines.empty() ? 0 : box.Height();
        // Wrapped text keeps at least the given width along its lines, even when every line is
        // shorter.
        if (wraps && !lines.empty()) {
            if (sideways)
                h = std::max(h, r.Height());
            else
                w = std::max(w, r.Width());
        }
        r.Right = r.Left + w;
        r.Bottom = r.Top + h;
        return h;
    }
    if (lines.empty()) return 0;

    const bool rtl = (format & DT_RTLREADING) != 0;
    // DT_CENTER wins over DT_RIGHT; right-to-left reading mirrors left and right.
    enum { alLeft, alCenter, alRight } align = alLeft;
    if (format & DT_CENTER)
        align = alCenter;
    else if (format & DT_RIGHT)
        align = rtl ? alLeft : alRight;
    else if (rtl)
        align = alRight;

    // Upright lines align within the rectangle; a turned block's bounding box is placed in it
    // and its lines align within the block.
    const bool upright = turn.Upright();
    const int boxWidth = upright ? blockWidth : box.Width();
    const int boxHeight = upright ? blockHeight : box.Height();
    int left = r.Left, top = r.Top;
    // Only a turned block is placed sideways within the rectangle; upright lines are aligned one
    // by one further down.
    if (!upright) {
        if (align == alCenter) left = r.Left + (r.Width() - boxWidth) / 2;
        if (align == alRight) left = r.Right - boxWidth;
    }
    // Vertical placement applies only to DT_SINGLELINE; a multi-line block always starts at the
    // top.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = r.Top + (r.Height() - boxHeight) / 2;
        else if (format & DT_BOTTOM)
            top = r.Bottom - boxHeight;
    }
    const int alignWidth = upright ? r.Width() : blockWidth;
    // e.g. DT_SINGLELINE with DT_VCENTER, a rectangle 30 high and a block 14 high: top moves down
    // 8, and 22 is returned.
    const int result =
        (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)) ? top - r.Top + boxHeight : boxHeight;

    const TRect limit = ToDevice(r);
    // DT_NOCLIP drops the rectangle as a limit, leaving only the clip.
    TTextPainter painter(*FTarget, FState, (format & DT_NOCLIP) ? nullptr : &limit);
    if (!painter.Visible()) return result;
    // Subtracting the box's Left and Top puts the turned bounding box's top-left corner at (left,
    // top).
    const TPoint origin = ToDevice(TPoint{left - (upright ? 0 : box.Left), top - (upright ? 0 : box.Top)});
    const TTextFrame block = TTextFrame::Rotated({double(origin.X), double(origin.Y)}, orientation);
    const bool prefixOnly = (format & DT_PREFIXONLY) != 0;
    const bool showAccel = !(format & (DT_HIDEPREFIX | DT_NOPREFIX));
    const bool opaque = OpaqueBackground(FState) && !prefixOnly;
    const bool inked = FState.Font.Color() != clNone;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TShapedLine& line = shaped[i];
        int u = 0;
        if (align == alCenter) u = (alignWidth - line.Width) / 2;
        if (align == alRight) u = alignWidth - line.Width;
        TTextFrame frame = block;
        // Line i starts i line heights down the block's v axis, moved by u along it for alignment.
        frame.Origin = block.Map(u, double(i) * lineHeight);
        if (opaque) painter.FillCell(frame, 0, line.Width, m.Height, ColorToRGB(FState.Brush.Color));
        const int accel = showAccel ? lines[i].Accel : -1;
        // With DT_PREFIXONLY only lines that have an accelerator are inked, and then with the bar
        // alone.
        if (inked && (!prefixOnly || accel >= 0))
            PaintInk(painter, {*font, line, frame, FState.Font.Style(), accel, !prefixOnly},
                     ColorToRGB(FState.Font.Color()));
    }
    // The height is returned even when the painter saw nothing to draw.
    return result;
}
