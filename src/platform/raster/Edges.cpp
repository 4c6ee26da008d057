// The platform's 3-D edges and frame-control glyphs, in the classic system colours.
//
// DrawEdge: an edge is an outer border on the rectangle's edge pixels and an inner border one
// pixel further in, each one pixel wide on every drawn side. The top-left colour goes on the
// left and top sides, the bottom-right colour on the right and bottom sides, and the bottom-right
// sides own the two corners where the colours meet (top-right, bottom-left).
//
//   border        top-left        bottom-right     top-left with BF_SOFT
//   raised outer  cl3DLight       cl3DDkShadow     clBtnHighlight
//   raised inner  clBtnHighlight  clBtnShadow      cl3DLight
//   sunken outer  clBtnShadow     clBtnHighlight   cl3DDkShadow
//   sunken inner  cl3DDkShadow    cl3DLight        clBtnShadow
//
// BF_FLAT draws the outer border in clBtnShadow and the inner one in clBtnFace on all sides,
// BF_MONO the outer border in clWindowFrame and the inner one in clWindow. BF_MIDDLE fills what
// is inside the drawn borders with clBtnFace (clWindow with BF_MONO). With both the raised and
// the sunken bit of one border set, raised wins.

#include "platform/raster/Canvas.h"

#include "platform/raster/Raster.h"

#include <algorithm>
#include <cmath>

namespace {

TPaint SolidOf(TColor c) {
    return TPaint::Solid(ColorToRGB(c));
}

void FillBox(TRasterTarget& target, const TDeviceRect& b, TColor c) {
    target.Fill(b.L, b.T, b.R, b.B, SolidOf(c));
}

// A window's outline in a caption glyph: a box of Size pixels with a two-pixel title bar.
void WindowOutline(TRasterTarget& target, TCoord l, TCoord t, TCoord size, const TPaint& paint) {
    target.Fill(l, t, l + size, t + 2, paint);
    target.Fill(l, t + size - 1, l + size, t + size, paint);
    target.Fill(l, t + 2, l + 1, t + size - 1, paint);
    target.Fill(l + size - 1, t + 2, l + size, t + size - 1, paint);
}

struct TBorderColors {
    TColor TopLeft;
    TColor BottomRight;
};

// One border ring on the chosen sides.
void PaintBorder(TRasterTarget& target, const TDeviceRect& b, unsigned sides, TBorderColors colors) {
    const TPaint tl = SolidOf(colors.TopLeft), br = SolidOf(colors.BottomRight);
    const bool left = sides & BF_LEFT, top = sides & BF_TOP, right = sides & BF_RIGHT,
               bottom = sides & BF_BOTTOM;
    if (left) target.Fill(b.L, b.T, b.L + 1, b.B - (bottom ? 1 : 0), tl);
    if (top) target.Fill(b.L, b.T, b.R - (right ? 1 : 0), b.T + 1, tl);
    if (right) target.Fill(b.R - 1, b.T, b.R, b.B, br);
    if (bottom) target.Fill(b.L, b.B - 1, b.R, b.B, br);
}

TDeviceRect Shrink(const TDeviceRect& b, unsigned sides) {
    return {b.L + ((sides & BF_LEFT) ? 1 : 0), b.T + ((sides & BF_TOP) ? 1 : 0),
            b.R - ((sides & BF_RIGHT) ? 1 : 0), b.B - ((sides & BF_BOTTOM) ? 1 : 0)};
}

// Colours of the outer (inner = false) or inner border of an edge; false when it is not drawn.
bool BorderColors(unsigned edge, unsigned flags, bool inner, TBorderColors& out) {
    const unsigned raisedBit = inner ? BDR_RAISEDINNER : BDR_RAISEDOUTER;
    const unsigned sunkenBit = inner ? BDR_SUNKENINNER : BDR_SUNKENOUTER;
    if (!(edge & (raisedBit | sunkenBit))) return false;
    if (flags & BF_MONO) {
        out = inner ? TBorderColors{clWindow, clWindow} : TBorderColors{clWindowFrame, clWindowFrame};
        return true;
    }
    if (flags & BF_FLAT) {
        out = inner ? TBorderColors{clBtnFace, clBtnFace} : TBorderColors{clBtnShadow, clBtnShadow};
        return true;
    }
    const bool raised = edge & raisedBit;
    const bool soft = flags & BF_SOFT;
    if (raised)
        out = inner ? TBorderColors{soft ? cl3DLight : clBtnHighlight, clBtnShadow}
                    : TBorderColors{soft ? clBtnHighlight : cl3DLight, cl3DDkShadow};
    else
        out = inner ? TBorderColors{soft ? clBtnShadow : cl3DDkShadow, cl3DLight}
                    : TBorderColors{soft ? cl3DDkShadow : clBtnShadow, clBtnHighlight};
    return true;
}

void PaintDiagonal(TRasterTarget& target, const TDeviceRect& b, unsigned edge, unsigned flags) {
    // A "/" line when it ends top-right or bottom-left, else "\"; lines ending at the top take
    // the top-left colours, the others the bottom-right ones. The inner line runs one pixel
    // below the outer one.
    const bool rising =
        ((flags & BF_TOP) && (flags & BF_RIGHT)) || ((flags & BF_BOTTOM) && (flags & BF_LEFT));
    const bool endsTop = flags & BF_TOP;
    for (int inner = 0; inner < 2; ++inner) {
        TBorderColors c;
        if (!BorderColors(edge, flags, inner, c)) continue;
        const TPaint paint = SolidOf(endsTop ? c.TopLeft : c.BottomRight);
        const TCoord x0 = b.L, x1 = b.R - 1;
        const TCoord y0 = (rising ? b.B - 1 : b.T) + inner, y1 = (rising ? b.T : b.B - 1) + inner;
        DrawLine(target, x0, y0, x1, y1, psSolid, 0, paint, {});
        if (y1 < b.B) target.Pixel(x1, y1, paint);
    }
}

// DrawEdge on a device box; returns the box inside the drawn borders.
TDeviceRect PaintEdge(TRasterTarget& target, TDeviceRect b, unsigned edge, unsigned flags) {
    if (b.Empty()) return b;
    if (flags & BF_DIAGONAL) {
        PaintDiagonal(target, b, edge, flags);
        return b;
    }
    const unsigned sides = flags & BF_RECT;
    TBorderColors c;
    if (BorderColors(edge, flags, false, c)) {
        PaintBorder(target, b, sides, c);
        b = Shrink(b, sides);
    }
    if (BorderColors(edge, flags, true, c)) {
        PaintBorder(target, b, sides, c);
        b = Shrink(b, sides);
    }
    if (flags & BF_MIDDLE) FillBox(target, b, (flags & BF_MONO) ? clWindow : clBtnFace);
    return b;
}

// The indices i in [0, count) with start + i in [lo, hi): glyph loops walk only what can show.
struct TIndexRange {
    TCoord Begin, End;
};
TIndexRange VisibleIndices(TCoord start, TCoord count, TCoord lo, TCoord hi) {
    return {std::max<TCoord>(0, lo - start), std::min<TCoord>(count, hi - start)};
}

// ---- frame controls ----------------------------------------------------------------------

// The largest square inside b, centred.
TDeviceRect CentredSquare(const TDeviceRect& b) {
    const TCoord s = std::min(b.W(), b.H());
    const TCoord l = b.L + (b.W() - s) / 2, t = b.T + (b.H() - s) / 2;
    return {l, t, l + s, t + s};
}

// 50 % checkerboard of two colours, aligned to the device origin.
void FillDither(TRasterTarget& target, const TDeviceRect& b, TColor even, TColor odd) {
    const TPaint a = SolidOf(even), c = SolidOf(odd);
    target.ForEachPiece(b.L, b.T, b.R, b.B, [&](const TRect& piece) {
        for (int y = piece.Top; y < piece.Bottom; ++y)
            for (int x = piece.Left; x < piece.Right; ++x)
                WriteRect(target.Bitmap(), {x, y, x + 1, y + 1}, (x + y) % 2 == 0 ? a : c);
    });
}

// The check mark in an m x m cell. At m = 7 it is the classic 7 x 7 glyph: a stroke three
// pixels tall whose top runs from row 2 down to row 4 over columns 0..2 and up to row 0 at
// column 6; other sizes scale the same stroke, sampled at pixel centres.
void PaintCheckMark(TRasterTarget& target, TCoord l, TCoord t, TCoord m, TColor color) {
    if (m <= 0) return;
    const TPaint paint = SolidOf(color);
    const TCoord c0 = std::max<TCoord>(l, target.Bounds().Left),
                 c1 = std::min<TCoord>(l + m, target.Bounds().Right);
    const double k = 7.0 / double(m);
    for (TCoord c = c0; c < c1; ++c) {
        const double u = (double(c - l) + 0.5) * k;
        const double top = u <= 2.5 ? 1.5 + u : 6.5 - u;
        // Rows whose centre (j + 0.5) * k lies in [top, top + 3).
        const auto j0 = TCoord(std::ceil(top / k - 0.5));
        const auto j1 = TCoord(std::ceil((top + 3) / k - 0.5));
        target.Fill(c, t + std::max<TCoord>(j0, 0), c + 1, t + std::min<TCoord>(j1, m), paint);
    }
}

// The triangle of a scroll arrow: its apex row one pixel wide, each row two pixels wider, h rows.
enum TArrowDirection { adUp, adDown, adLeft, adRight };

void PaintArrow(TRasterTarget& target, const TDeviceRect& b, TArrowDirection dir, TCoord h, TColor color) {
    const TPaint paint = SolidOf(color);
    const bool vertical = dir == adUp || dir == adDown;
    const TCoord gw = vertical ? 2 * h - 1 : h, gh = vertical ? h : 2 * h - 1;
    const TCoord gx = b.L + (b.W() - gw) / 2, gy = b.T + (b.H() - gh) / 2;
    const TRect& vis = target.Bounds();
    const TIndexRange ats =
        vertical ? VisibleIndices(gy, h, vis.Top, vis.Bottom) : VisibleIndices(gx, h, vis.Left, vis.Right);
    for (TCoord at = ats.Begin; at < ats.End; ++at) { // row (or column) index from the top (left)
        const TCoord r = (dir == adUp || dir == adLeft) ? at : h - 1 - at; // half-width of that row
        if (vertical)
            target.Fill(gx + h - 1 - r, gy + at, gx + h + r, gy + at + 1, paint);
        else
            target.Fill(gx + at, gy + h - 1 - r, gx + at + 1, gy + h + r, paint);
    }
}

// A glyph in its colour, or embossed (highlight one pixel right and down, shadow on top) when
// inactive, as the classic disabled glyphs are.
template <class PaintGlyph> void PaintGlyphState(unsigned state, TColor color, PaintGlyph&& paint) {
    if (state & DFCS_INACTIVE) {
        paint(1, clBtnHighlight);
        paint(0, clBtnShadow);
    } else {
        paint(0, color);
    }
}

// The frame of a push-like button; returns the face inside it.
TDeviceRect PaintButtonFrame(TRasterTarget& target, const TDeviceRect& b, unsigned state, bool soft,
                             bool sunkenWhenPushed) {
    unsigned flags = BF_RECT | BF_ADJUST;
    if (!(state & DFCS_TRANSPARENT)) flags |= BF_MIDDLE;
    if (soft) flags |= BF_SOFT;
    if (state & DFCS_MONO) flags |= BF_MONO;
    unsigned edge = EDGE_RAISED;
    if (state & DFCS_PUSHED) {
        if (sunkenWhenPushed)
            edge = EDGE_SUNKEN;
        else
            flags |= BF_FLAT;
    } else if (state & DFCS_FLAT) {
        flags |= BF_FLAT;
    }
    return PaintEdge(target, b, edge, flags);
}

void PaintCheckBox(TRasterTarget& target, const TDeviceRect& rect, unsigned state, bool threeState) {
    const TDeviceRect box = CentredSquare(rect);
    if (box.Empty()) return;
    TDeviceRect inside = box;
    if (state & (DFCS_FLAT | DFCS_MONO)) {
        const TColor frame = (state & DFCS_MONO) ? clWindowFrame : clBtnShadow;
        PaintBorder(target, box, BF_RECT, {frame, frame});
        inside = box.Inset(1);
    } else {
        inside = PaintEdge(target, box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    }
    const bool mixed = threeState && (state & DFCS_CHECKED);
    if (mixed)
        FillDither(target, inside, clBtnHighlight, clBtnFace);
    else
        FillBox(target, inside, (state & (DFCS_INACTIVE | DFCS_PUSHED)) ? clBtnFace : clWindow);
    if (!(state & DFCS_CHECKED)) return;
    const TColor mark = (state & DFCS_INACTIVE) ? clGrayText : mixed ? clBtnShadow : clWindowText;
    const TDeviceRect cell = box.Inset(3);
    PaintCheckMark(target, cell.L, cell.T, std::min(cell.W(), cell.H()), mark);
}

// A disc's row inside a square of side s at (l, t); empty outside.
TSpanRow DiscRow(TCoord l, TCoord t, TCoord s, TCoord y) {
    if (s <= 0 || y < t || y >= t + s) return {};
    return EllipseRow(l, s, s, y - t);
}

void PaintRadio(TRasterTarget& target, const TDeviceRect& rect, unsigned state) {
    const TDeviceRect box = CentredSquare(rect);
    const TCoord s = box.W();
    if (s <= 0) return;
    const bool plain = state & (DFCS_FLAT | DFCS_MONO);
    const TColor middle = (state & (DFCS_INACTIVE | DFCS_PUSHED)) ? clBtnFace : clWindow;
    const TColor frame = (state & DFCS_MONO) ? clWindowFrame : clBtnShadow;
    const TBorderColors rings[2] = {
        plain ? TBorderColors{frame, frame} : TBorderColors{clBtnShadow, clBtnHighlight},
        plain ? TBorderColors{middle, middle} : TBorderColors{cl3DDkShadow, cl3DLight}};
    // Pixels above the anti-diagonal through the square take the top-left colour.
    auto paintSplit = [&](TCoord a, TCoord b, TCoord y, TBorderColors c) {
        if (a > b) return;
        const TCoord split = box.L + s - 1 - (y - box.T);
        target.Fill(a, y, std::min(b + 1, split), y + 1, SolidOf(c.TopLeft));
        target.Fill(std::max(a, split), y, b + 1, y + 1, SolidOf(c.BottomRight));
    };
    const TCoord y0 = std::max<TCoord>(box.T, target.Bounds().Top),
                 y1 = std::min<TCoord>(box.B, target.Bounds().Bottom);
    for (TCoord y = y0; y < y1; ++y) {
        TSpanRow outer = DiscRow(box.L, box.T, s, y);
        for (int k = 0; k < 2; ++k) {
            const TSpanRow inner = DiscRow(box.L + k + 1, box.T + k + 1, s - 2 * (k + 1), y);
            if (inner.IsEmpty()) {
                paintSplit(outer.Left, outer.Right, y, rings[k]);
            } else {
                paintSplit(outer.Left, inner.Left - 1, y, rings[k]);
                paintSplit(inner.Right + 1, outer.Right, y, rings[k]);
            }
            outer = inner;
        }
        if (!outer.IsEmpty()) target.Fill(outer.Left, y, outer.Right + 1, y + 1, SolidOf(middle));
    }
    if (!(state & DFCS_CHECKED)) return;
    const TCoord d = std::max<TCoord>(1, (s + 1) / 3), off = (s - d) / 2;
    const TPaint dot = SolidOf((state & DFCS_INACTIVE) ? clGrayText : clWindowText);
    PaintRows(
        target, box.T + off, d, [&](TCoord row) { return EllipseRow(box.L + off, d, d, row); }, false, {},
        dot);
}

void PaintSizeGrip(TRasterTarget& target, const TDeviceRect& b, unsigned state) {
    if (!(state & DFCS_TRANSPARENT)) FillBox(target, b, clBtnFace);
    const TCoord s = std::min(b.W(), b.H());
    const TPaint shadow = SolidOf(clBtnShadow), light = SolidOf(clBtnHighlight);
    // Diagonal n counts from the bottom-right pixel; in each group of four the two next to the
    // corner are shadow, the third highlight, the fourth face.
    const TRect& vis = target.Bounds();
    for (TCoord y = std::max<TCoord>(b.B - s, vis.Top); y < std::min<TCoord>(b.B, vis.Bottom); ++y) {
        const TCoord dy = b.B - 1 - y;
        const TCoord x0 = std::max<TCoord>(b.R - 1 - (s - 2 - dy), vis.Left);
        for (TCoord x = x0; x < std::min<TCoord>(b.R, vis.Right); ++x) {
            const TCoord n = (b.R - 1 - x) + dy;
            const TCoord phase = n % 4;
            if (phase == 1 || phase == 2) target.Pixel(x, y, shadow);
            if (phase == 3) target.Pixel(x, y, light);
        }
    }
}

void PaintCaptionGlyph(TRasterTarget& target, const TDeviceRect& b, unsigned kind, TCoord dx, TColor color) {
    const TCoord g = std::max<TCoord>(2, (std::min(b.W(), b.H()) + 1) / 2);
    const TCoord gx = b.L + (b.W() - g) / 2 + dx, gy = b.T + (b.H() - g) / 2 + dx;
    const TPaint paint = SolidOf(color);
    const TRect& vis = target.Bounds();
    const TIndexRange rows = VisibleIndices(gy, g, vis.Top, vis.Bottom);
    switch (kind) {
    case DFCS_CAPTIONCLOSE:
        // Two strokes two pixels thick from corner to corner.
        for (TCoord j = rows.Begin; j < rows.End; ++j) {
            target.Fill(gx + j, gy + j, gx + std::min(j + 2, g), gy + j + 1, paint);
            target.Fill(gx + std::max<TCoord>(g - 2 - j, 0), gy + j, gx + g - j, gy + j + 1, paint);
        }
        break;
    case DFCS_CAPTIONMIN:
        target.Fill(gx, gy + g - 2, gx + g, gy + g, paint);
        break;
    case DFCS_CAPTIONMAX:
        WindowOutline(target, gx, gy, g, paint);
        break;
    case DFCS_CAPTIONRESTORE: {
        // Two overlapping windows, the front one bottom-left.
        const TCoord w = std::max<TCoord>(2, g * 2 / 3), o = g - w;
        for (const TCoord ox : {o, TCoord(0)}) {
            const TCoord oy = o - ox;
            const TCoord l = gx + ox, t = gy + oy;
            if (ox == 0) FillBox(target, {l + 1, t + 2, l + w - 1, t + w - 1}, clBtnFace);
            WindowOutline(target, l, t, w, paint);
        }
        break;
    }
    case DFCS_CAPTIONHELP: {
        // A question mark drawn from a 6 x 9 picture scaled to the glyph cell's height.
        static constexpr const char* Mark[9] = {".####.", "##..##", "....##", "...##.", "..##..",
                                                "..##..", "......", "..##..", "..##.."};
        const TCoord w = std::max<TCoord>(1, g * 6 / 9), l = gx + (g - w) / 2;
        const TIndexRange columns = VisibleIndices(l, w, vis.Left, vis.Right);
        for (TCoord y = rows.Begin; y < rows.End; ++y)
            for (TCoord x = columns.Begin; x < columns.End; ++x)
                if (Mark[y * 9 / g][x * 6 / w] == '#') target.Pixel(l + x, gy + y, paint);
        break;
    }
    default:
        break;
    }
}

} // namespace

bool TCanvas::DrawEdge(TRect& r, unsigned edge, unsigned flags) {
    if (r.IsEmpty()) return false;
    TRasterTarget target(*FTarget, FState);
    const TDeviceRect inside = PaintEdge(target, target.Device(r), edge, flags);
    if (flags & BF_ADJUST)
        r = inside.Offsetted(-TCoord(FState.Origin.X), -TCoord(FState.Origin.Y)).Saturated();
    return true;
}

bool TCanvas::DrawFrameControl(const TRect& r, unsigned type, unsigned state) {
    if (r.IsEmpty()) return false;
    // Glyphs shifted when pushed or embossed must not spill over small rectangles.
    const TCanvasStateGuard guard = Save();
    IntersectClipRect(r);
    TRasterTarget target(*FTarget, FState);
    const TDeviceRect b = target.Device(r);
    const TCoord shift = (state & DFCS_PUSHED) ? 1 : 0;
    switch (type) {
    case DFC_BUTTON: {
        const unsigned kind = state & 0x1F;
        if (kind & DFCS_BUTTONPUSH) {
            const TDeviceRect face = PaintButtonFrame(target, b, state, true, true);
            if ((state & DFCS_CHECKED) && !(state & DFCS_PUSHED))
                FillDither(target, face, clBtnHighlight, clBtnFace);
        } else if (kind == DFCS_BUTTONRADIO || kind == 1 || kind == 2) {
            PaintRadio(target, b, state);
        } else {
            PaintCheckBox(target, b, state, kind == DFCS_BUTTON3STATE);
        }
        return true;
    }
    case DFC_SCROLL: {
        const unsigned kind = state & 0xFF;
        if (kind == DFCS_SCROLLSIZEGRIP) {
            PaintSizeGrip(target, b, state);
            return true;
        }
        TArrowDirection dir;
        switch (kind) {
        case DFCS_SCROLLUP:
            dir = adUp;
            break;
        case DFCS_SCROLLDOWN:
        case DFCS_SCROLLCOMBOBOX:
            dir = adDown;
            break;
        case DFCS_SCROLLLEFT:
            dir = adLeft;
            break;
        case DFCS_SCROLLRIGHT:
            dir = adRight;
            break;
        default:
            return false;
        }
        PaintButtonFrame(target, b, state, false, false);
        const TCoord h = std::max<TCoord>(1, std::min(b.W(), b.H()) / 4);
        PaintGlyphState(state, clBtnText, [&](TCoord d, TColor c) {
            PaintArrow(target, {b.L + shift + d, b.T + shift + d, b.R + shift + d, b.B + shift + d}, dir, h,
                       c);
        });
        return true;
    }
    case DFC_CAPTION: {
        const unsigned kind = state & 0xFF;
        if (kind > DFCS_CAPTIONHELP) return false;
        PaintButtonFrame(target, b, state, true, true);
        PaintGlyphState(state, clBtnText,
                        [&](TCoord d, TColor c) { PaintCaptionGlyph(target, b, kind, shift + d, c); });
        return true;
    }
    case DFC_MENU: {
        const unsigned kind = state & 0xFF;
        const TDeviceRect box = CentredSquare(b);
        if (kind == DFCS_MENUARROW) {
            PaintArrow(target, b, adRight, std::max<TCoord>(1, box.W() / 4), clMenuText);
        } else if (kind == DFCS_MENUCHECK) {
            const TCoord m = std::max<TCoord>(1, box.W() * 7 / 13);
            PaintCheckMark(target, box.L + (box.W() - m) / 2, box.T + (box.W() - m) / 2, m, clMenuText);
        } else if (kind == DFCS_MENUBULLET) {
            const TCoord d = std::max<TCoord>(1, (box.W() + 1) / 3), off = (box.W() - d) / 2;
            PaintRows(
                target, box.T + off, d, [&](TCoord row) { return EllipseRow(box.L + off, d, d, row); }, false,
                {}, SolidOf(clMenuText));
        } else {
            return false;
        }
        return true;
    }
    default:
        return false;
    }
}
