// The classic faces of the list family: the scroll bar's track and the grip of its thumb, the
// track bar's thumb, the check and radio glyphs on a list's items, and the header control's strip.

#include "themes/NuvClassicPainter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int ScrollBarPartThumbHorz = 2, ScrollBarPartThumbVert = 3;
constexpr int ScrollBarPartTrackFirst = 4, ScrollBarPartTrackLast = 7;
// The track bar's thumbs: a box across a horizontal bar, pointing down, pointing up, a box across
// a vertical bar, pointing left, pointing right.
constexpr int TrackBarPartThumb = 3, TrackBarPartThumbBottom = 4, TrackBarPartThumbTop = 5,
              TrackBarPartThumbVert = 6, TrackBarPartThumbLeft = 7, TrackBarPartThumbRight = 8;

bool IsScrollBarPart(const TThemedElementDetails& Details, int First, int Last) {
    return Details.Element == teScrollBar && Details.Part >= First && Details.Part <= Last;
}

// White where the distance from the face's corner, across plus down, is even, the face's colour
// where it is odd: laid from the bar's own corner, any tile of it lines up with its neighbours.
TRect PaintTrack(TCanvas& Canvas, const TNuvFace& Face) {
    const TRect& r = Face.Rect;
    const TColor odd = ColorToRGB(Face.Color), even = ColorToRGB(clWhite);
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            Canvas.SetPixel(x, y, (x - r.Left + y - r.Top) % 2 == 0 ? even : odd);
    return r;
}

// Five grey lines across the bar's axis, one pixel apart, starting a pixel into the area two
// pixels inside the face; what is left of the face keeps its colour. The thumb's frame is the
// bar's own bevel setting, not part of the face.
TRect PaintThumbGrip(TCanvas& Canvas, const TNuvFace& Face, bool Vertical) {
    const TRect area = Face.Rect.Inflated(-2, -2);
    // The bar's thumb panel: its bevel, and its fill, which carries this picture as its grip.
    if (Face.Beneath) {
        Face.Beneath(Canvas, Face.Rect);
        return area;
    }
    Canvas.FillRect(Face.Rect, Face.Color);
    for (int i = 0; i < 5; ++i) {
        if (Vertical) {
            const int y = area.Top + 1 + 2 * i;
            if (y < area.Bottom) Canvas.FillRect(TRect(area.Left, y, area.Right, y + 1), clGray);
        } else {
            const int x = area.Left + 1 + 2 * i;
            if (x < area.Right) Canvas.FillRect(TRect(x, area.Top, x + 1, area.Bottom), clGray);
        }
    }
    return area;
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

// The pixels of an edge from P to Q, both ends included; edges run straight or at 45 degrees.
template <class F> void WalkEdge(TPoint P, TPoint Q, F&& f) {
    const int dx = Q.X - P.X, dy = Q.Y - P.Y;
    const int n = std::max(std::abs(dx), std::abs(dy));
    for (int i = 0; i <= n; ++i)
        f(TPoint{P.X + Sign(dx) * i, P.Y + Sign(dy) * i});
}

// The body of a classic thumb: the face's colour, or while it is held or disabled (unless flat)
// a checkerboard of the face's colour and clBtnHighlight, the colour where the canvas's x + y is
// even, so the pattern stays put wherever the thumb's cell lies.
struct TThumbBody {
    TColor Even, Odd;
    [[nodiscard]] TColor At(int X, int Y) const { return (X + Y) % 2 == 0 ? Even : Odd; }
};

TThumbBody ThumbBody(const TNuvFace& Face) {
    const TColor color = ColorToRGB(Face.Color);
    const bool dither = !Face.Has(ffFlat) && (Face.State == fsPressed || Face.State == fsDisabled);
    return {color, dither ? ColorToRGB(clBtnHighlight) : color};
}

// The thumb with ticks on both sides is a box: the body, framed (unless flat) by a soft raised
// outer edge and the raised inner edge's right and bottom sides.
TRect PaintThumbBox(TCanvas& Canvas, const TNuvFace& Face) {
    const TRect& r = Face.Rect;
    const TThumbBody body = ThumbBody(Face);
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            Canvas.SetPixel(x, y, body.At(x, y));
    TRect inside = r;
    if (Face.Has(ffFlat)) return inside;
    Canvas.DrawEdge(inside, BDR_RAISEDOUTER, BF_RECT | BF_SOFT | BF_ADJUST);
    Canvas.DrawEdge(inside, BDR_RAISEDINNER, BF_RIGHT | BF_BOTTOM | BF_ADJUST);
    return inside;
}

// With ticks on one side the thumb is a pentagon pointing at them: a body as wide as the face
// across the track and a point as deep as half that width, whose sides run at 45 degrees (an odd
// width makes the point one pixel). Its outline is drawn in clBtnHighlight; unless flat, the
// outline sides that face right, down or down-right are then drawn in cl3DDkShadow and, one pixel
// further in (across the track for the slanted side), in clBtnShadow. Outside the pentagon the
// face leaves the canvas alone.
TRect PaintThumbPentagon(TCanvas& Canvas, const TNuvFace& Face, int Part) {
    const TRect& cell = Face.Rect;
    const int w = cell.Width(), h = cell.Height();
    if (w <= 0 || h <= 0) return cell;
    const bool horizontal = Part == TrackBarPartThumbBottom || Part == TrackBarPartThumbTop;
    const int half = std::min(w, h) / 2;
    // The corners clockwise, the point facing the ticks.
    std::array<TPoint, 5> v;
    switch (Part) {
    case TrackBarPartThumbBottom:
        v = {{{0, 0}, {w - 1, 0}, {w - 1, h - 1 - half}, {w / 2, h - 1}, {0, h - 1 - half}}};
        break;
    case TrackBarPartThumbTop:
        v = {{{w / 2, 0}, {w - 1, half}, {w - 1, h - 1}, {0, h - 1}, {0, half}}};
        break;
    case TrackBarPartThumbRight:
        v = {{{0, 0}, {w - 1 - half, 0}, {w - 1, h / 2}, {w - 1 - half, h - 1}, {0, h - 1}}};
        break;
    default:
        v = {{{half, 0}, {w - 1, 0}, {w - 1, h - 1}, {half, h - 1}, {0, h / 2}}};
        break;
    }

    enum : std::uint8_t { Outside, Inside, Outline };
    std::vector<std::uint8_t> kind(std::size_t(w) * std::size_t(h), Outside);
    const auto at = [&](TPoint p) -> std::uint8_t& {
        return kind[std::size_t(p.Y) * std::size_t(w) + std::size_t(p.X)];
    };
    const auto in = [&](TPoint p) { return p.X >= 0 && p.Y >= 0 && p.X < w && p.Y < h; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool inside = true;
            for (std::size_t i = 0; i < v.size() && inside; ++i) {
                const TPoint p = v[i], q = v[(i + 1) % v.size()];
                inside = (q.X - p.X) * (y - p.Y) - (q.Y - p.Y) * (x - p.X) >= 0;
            }
            if (inside) at({x, y}) = Inside;
        }
    for (std::size_t i = 0; i < v.size(); ++i)
        WalkEdge(v[i], v[(i + 1) % v.size()], [&](TPoint p) {
            if (in(p)) at(p) = Outline;
        });
    const TThumbBody body = ThumbBody(Face);
    const auto put = [&](TPoint p, TColor color) { Canvas.SetPixel(cell.Left + p.X, cell.Top + p.Y, color); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t k = at({x, y});
            if (k == Inside) put({x, y}, body.At(cell.Left + x, cell.Top + y));
            if (k == Outline) put({x, y}, clBtnHighlight);
        }
    if (Face.Has(ffFlat)) return cell;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const TPoint p = v[i], q = v[(i + 1) % v.size()];
        // The outward normal of a clockwise edge.
        const int nx = q.Y - p.Y, ny = p.X - q.X;
        if (nx + ny <= 0) continue;
        const bool slanted = nx != 0 && ny != 0;
        const TPoint inward{slanted && !horizontal ? 0 : -Sign(nx), slanted && horizontal ? 0 : -Sign(ny)};
        WalkEdge(p, q, [&](TPoint e) {
            if (in(e)) put(e, cl3DDkShadow);
            const TPoint i{e.X + inward.X, e.Y + inward.Y};
            if (in(i) && at(i) == Inside) put(i, clBtnShadow);
        });
    }
    return cell;
}

constexpr int ButtonPartRadio = 2, ButtonPartCheck = 3;

// A list's item glyph: its value (unchecked, checked, mixed) from the detail, whose states run
// normal, hot, pressed, disabled for each value in turn; greyed when the face is disabled. A radio
// glyph and a check box that is not flat are the frame control's; a flat check box is the ordinary
// sunken box seen only two pixels in, framed one pixel in by clBtnShadow. The glyph fills the
// glyph rectangle when one is given, and a given empty one shows no glyph.
TRect PaintListItemGlyph(TCanvas& Canvas, const TNuvFace& Face) {
    const bool placed = Face.GlyphRect != TRect{};
    const TRect& glyph = placed ? Face.GlyphRect : Face.Rect;
    if (placed && glyph.IsEmpty()) return glyph;
    const TThemedElementDetails d = Face.Details();
    const int value = (d.State - 1) / 4;
    unsigned flags = IsDisabledFaceState(Face.State) ? DFCS_INACTIVE : 0u;
    if (d.Part == ButtonPartRadio) {
        flags |= DFCS_BUTTONRADIO;
        if (value == 1) flags |= DFCS_CHECKED;
        if (Face.Has(ffFlat)) flags |= DFCS_FLAT;
        Canvas.DrawFrameControl(glyph, DFC_BUTTON, flags);
        return glyph;
    }
    flags |= value == 2 ? DFCS_BUTTON3STATE : DFCS_BUTTONCHECK;
    if (value != 0) flags |= DFCS_CHECKED;
    if (!Face.Has(ffFlat)) {
        Canvas.DrawFrameControl(glyph, DFC_BUTTON, flags);
        return glyph;
    }
    {
        const TCanvasStateGuard guard = Canvas.Save();
        Canvas.IntersectClipRect(glyph.Inflated(-2, -2));
        Canvas.DrawFrameControl(glyph, DFC_BUTTON, flags);
    }
    const TCanvasStateGuard guard = Canvas.Save();
    Canvas.Brush().Style = bsSolid;
    Canvas.Brush().Color = clBtnShadow;
    Canvas.FrameRect(glyph.Inflated(-1, -1));
    return glyph;
}

// How far a header section's content lies inside it, at the sides and at the top and bottom, and
// the gap between its image and its caption.
constexpr int HeaderContentPadX = 6, HeaderContentPadY = 2, HeaderImageGap = 3;

bool IsTrackBarThumb(const TThemedElementDetails& Details) {
    return Details.Element == teTrackBar && Details.Part >= TrackBarPartThumb &&
           Details.Part <= TrackBarPartThumbRight;
}

} // namespace

bool IsClassicListFace(const TThemedElementDetails& Details) {
    return IsScrollBarPart(Details, ScrollBarPartThumbHorz, ScrollBarPartTrackLast) ||
           IsTrackBarThumb(Details);
}

bool IsClassicListItemFace(const TNuvFace& Face) {
    if (!Face.Has(ffListItem)) return false;
    const TThemedElementDetails d = Face.Details();
    return d.Element == teButton && (d.Part == ButtonPartRadio || d.Part == ButtonPartCheck);
}

TRect PaintClassicListFace(TCanvas& Canvas, const TNuvFace& Face) {
    if (IsClassicListItemFace(Face)) return PaintListItemGlyph(Canvas, Face);
    const TThemedElementDetails d = Face.Details();
    if (IsScrollBarPart(d, ScrollBarPartTrackFirst, ScrollBarPartTrackLast)) return PaintTrack(Canvas, Face);
    if (IsScrollBarPart(d, ScrollBarPartThumbHorz, ScrollBarPartThumbVert))
        return PaintThumbGrip(Canvas, Face, d.Part == ScrollBarPartThumbVert);
    if (IsTrackBarThumb(d)) {
        if (d.Part == TrackBarPartThumb || d.Part == TrackBarPartThumbVert)
            return PaintThumbBox(Canvas, Face);
        return PaintThumbPentagon(Canvas, Face, d.Part);
    }
    return Face.Rect;
}

TNuvHeaderSectionLayout ClassicHeaderSectionLayout(const TNuvFace& Face) {
    const TRect& r = Face.Rect;
    const int shift = IsDownFaceState(Face.State) ? 1 : 0;
    const TRect content = TRect(r.Left + HeaderContentPadX, r.Top + HeaderContentPadY,
                                r.Right - HeaderContentPadX, r.Bottom - HeaderContentPadY)
                              .Offsetted(shift, shift);
    return {content, content, shift, HeaderImageGap, DT_NOPREFIX, true};
}

TRect PaintClassicHeaderPart(TCanvas& Canvas, const TNuvFace& Face) {
    const TRect& r = Face.Rect;
    const bool section = Face.HeaderPart == TNuvFace::hpSection;
    Canvas.FillRect(r, Face.Color);
    if (!Face.Has(ffFlat)) {
        TRect edge = r;
        const bool pressed = section && IsDownFaceState(Face.State);
        Canvas.DrawEdge(edge, EDGE_RAISED, BF_RECT | (pressed ? BF_FLAT : BF_SOFT));
    } else if (section) {
        Canvas.FillRect(TRect(r.Right - 2, r.Top + 2, r.Right - 1, r.Bottom - 2), clBtnShadow);
        Canvas.FillRect(TRect(r.Right - 1, r.Top + 2, r.Right, r.Bottom - 2), clBtnHighlight);
    }
    return section ? ClassicHeaderSectionLayout(Face).Caption : r;
}
