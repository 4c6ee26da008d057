/*
 * Keeps a caption's 3-D look as one block of settings and draws and measures text with that look.
 * Each setter notifies through Changed only when Store reports a new value. DrawText3D first
 * settles the colour and style, where the disabled look may replace both. It then sets the clip,
 * the turn and offset of a TNuvFxCaption and the letter spacing, and paints several copies through
 * one TCopyPainter, each shifted from the last by moving a single working rectangle.
 * CalcText3DRect measures on a throw-away canvas and sets the offsets of a turned caption that
 * DrawText3D later applies, so both must agree on TurnOf and HalfDepth.
 */
#include "graphics/Nuv3DCaption.h"

#include "graphics/NuvFXCaption.h"
#include "platform/text/Text.h"
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

// ---- settings ----------------------------------------------------------------------------

// The settings are all a caption holds beside its base. A field declared in the class itself
// instead of in the settings would be missed by CopySettings; it also makes the class larger
// than this layout, which the check below catches (a byte small enough to hide in padding
// would slip by: new settings go into TNuv3DCaptionSettings).
namespace {
struct TNuv3DCaptionLayout : TNuvObject, TNuv3DCaptionSettings {};
} // namespace
static_assert(sizeof(TNuv3DCaption) == sizeof(TNuv3DCaptionLayout),
              "a 3-D caption's fields belong in TNuv3DCaptionSettings");

// The settings base is assigned in one step, so Orientation is saved first and written back
// afterwards, leaving this caption's own orientation in place.
void TNuv3DCaption::CopySettings(const TNuv3DCaption& src) {
    const TNuvThreeDOrientation orientation = FOrientation;
    static_cast<TNuv3DCaptionSettings&>(*this) = src;
    FOrientation = orientation;
}

// A source that is not a 3-D caption goes to the base class. Assigning a caption to itself returns
// without notifying. Otherwise Changed runs once, even when every copied value was already equal.
void TNuv3DCaption::Assign(const TNuvObject& Source) {
    const auto* src = dynamic_cast<const TNuv3DCaption*>(&Source);
    if (!src) {
        TNuvObject::Assign(Source);
        return;
    }
    if (src == this) return;
    CopySettings(*src);
    Changed();
}

void TNuv3DCaption::SetDisabledStyle(TNuvDisabledStyle value) {
    // Store writes the field and reports whether it changed, and only then do listeners hear of
    // it; the setters below follow the same pattern.
    if (Store(FDisabledStyle, value)) Changed();
}

void TNuv3DCaption::SetLightDepth(std::uint8_t value) {
    if (Store(FLightDepth, value)) Changed();
}

void TNuv3DCaption::SetShadowDepth(std::uint8_t value) {
    if (Store(FShadowDepth, value)) Changed();
}

void TNuv3DCaption::SetLightColor(TColor value) {
    if (Store(FLightColor, value)) Changed();
}

void TNuv3DCaption::SetShadowColor(TColor value) {
    if (Store(FShadowColor, value)) Changed();
}

void TNuv3DCaption::SetStyle(TNuvThreeDStyle value) {
    if (Store(FStyle, value)) Changed();
}

void TNuv3DCaption::SetOrientation(TNuvThreeDOrientation value) {
    if (Store(FOrientation, value)) Changed();
}

void TNuv3DCaption::SetTracing(int value) {
    if (Store(FTracing, value)) Changed();
}

std::string TNuv3DCaption::GetSetStr() const {
    // substr(2) drops the two-character prefix of the enumeration name: tdSunken gives "(Sunken)".
    return "(" + std::string(NuvEnumValueName(FStyle).substr(2)) + ")";
}

// ---- text --------------------------------------------------------------------------------

namespace {

// Rounds with the current floating-point rounding mode; in the default mode halves go to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
int Nearest(double v) {
    return int(std::nearbyint(v));
}

// Cosine and sine of a text angle; the default is the upright direction.
struct TTurn {
    double Cos = 1;
    double Sin = 0;
};

// Quarter turns are exact, so upright and quarter-turned text stays on the pixel grid.
TTurn TurnOf(int degrees) {
    // Any other angle, including a negative one or 450, takes the trigonometric path, so its
    // values may carry rounding error.
    switch (degrees) {
    case 0:
        return {1, 0};
    case 90:
        return {0, 1};
    case 180:
        return {-1, 0};
    case 270:
        return {0, -1};
    default: {
        const double a = degrees * std::numbers::pi / 180;
        return {std::cos(a), std::sin(a)};
    }
    }
}


// How far the text is pulled back up and left inside a turned caption's box: half the effect's
// depth less one, never negative. With tdSunkenShadow, LightDepth 4 and ShadowDepth 2 give 6 / 2 -
// 1 = 2. With tdRaised and LightDepth 1 the result is 0 - 1, clamped to 0. tdOutline and tdNone
// give 0.
int HalfDepth(const TNuv3DCaption& c) {
    int p = 0;
    switch (c.Style()) {
    case tdSunken:
    case tdRaised:
        p = c.LightDepth() / 2 - 1;
        break;
    case tdSunkenShadow:
    case tdRaisedShadow:
    case tdPColorSunken:
    case tdPColorRaised:
        p = (c.LightDepth() + c.ShadowDepth()) / 2 - 1;
        break;
    case tdShadow:
    case tdExtrude:
    case tdExtrudeEnh:
        p = c.ShadowDepth() / 2 - 1;
        break;
    default:
        break;
    }
    return std::max(p, 0);
}

// Splits at each '\n' and drops one '\r' before it. A trailing newline yields a final empty line,
// and empty text yields one empty line, so the result is never empty: "a\r\nb\n" gives "a", "b",
// "".
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (lf == std::string_view::npos) return lines;
        text.remove_prefix(lf + 1);
    }
}

// The extent of turned or letter-spaced text: one line as it is; several lines as the widest
// (each measured with a trailing space) by the sum of their heights plus one more line.
TSize MeasureLines(TCanvas& c, std::string_view text) {
    // A single line gets no trailing space and no extra line height.
    if (text.find('\n') == std::string_view::npos) return c.TextExtent(text);
    TSize size;
    for (std::string_view line : SplitLines(text)) {
        const TSize s = c.TextExtent(std::string(line) + " ");
        size.cx = std::max(size.cx, s.cx);
        size.cy += s.cy;
    }
    size.cy += c.TextHeight("W");
    return size;
}

// Draws one copy of the text into a working rectangle.
class TCopyPainter {
public:
    TCopyPainter(TCanvas& c, std::string_view text, std::uint32_t format, int angle, bool traced)
        : FCanvas(c), FText(text), FFormat(format), FTurn(TurnOf(angle)), FRotated(angle != 0),
          FTraced(traced) {}

    // The font colour is set before each copy. Turned or letter-spaced text always goes line by
    // line, whatever the format. Otherwise a run is written as is, an outline is laid out by hand,
    // and plain upright text goes to DrawText.
    void Draw(const TRect& W, TColor color, bool outline) {
        FCanvas.Font().SetColor(color);
        if (FRotated || FTraced)
            LaidOut(W, outline);
        else if (FFormat & NuvTextOutRun)
            Run(W, outline);
        else if (outline)
            OutlineFormatted(W);
        else {
            // DrawText gets a copy, so whatever it does with its rectangle argument leaves W as
            // given for the next copy.
            TRect r = W;
            FCanvas.DrawText(FText, r, FFormat);
        }
    }

private:
    void Put(int x, int y, std::string_view line, bool outline) {
        if (outline)
            FCanvas.TextOutline(x, y, line);
        else
            FCanvas.TextOut(x, y, line);
    }

    void Run(const TRect& W, bool outline) {
        // The guard exists only when the run is clipped, so the canvas clip is saved and narrowed
        // only then.
        std::optional<TCanvasStateGuard> keep;
        if (FFormat & NuvTextOutClipped) {
            keep.emplace(FCanvas, spClip);
            FCanvas.IntersectClipRect(W);
        }
        Put(W.Left, W.Top, FText, outline);
    }

    // Turned or letter-spaced text, line by line along the text direction.
    void LaidOut(const TRect& W, bool outline) {
        // A run or a DT_SINGLELINE format keeps the text as one line. A run's bits are not
        // DrawText flags, so the alignment flags count only without a run.
        const bool run = (FFormat & NuvTextOutRun) != 0;
        const std::vector<std::string_view> lines =
            run || (FFormat & DT_SINGLELINE) ? std::vector<std::string_view>{FText} : SplitLines(FText);
        const bool center = !run && (FFormat & DT_CENTER), right = !run && !center && (FFormat & DT_RIGHT);
        int x = W.Left, y = W.Top;
        unsigned align = TA_LEFT;
        // Alignment applies only to several lines or to traced text; a single untraced line starts
        // at W's top-left. For turned text the anchor moves along the text direction by half
        // (centre) or all of W's longer side. y is subtracted because screen y grows downward. At
        // 90 degrees (Cos 0, Sin 1), centred in a 100 by 40 rectangle, d is 50, so x stays and y
        // moves up 50.
        if ((lines.size() > 1 || FTraced) && (center || right)) {
            if (FRotated) {
                const double d = std::max(W.Width(), W.Height()) * (center ? 0.5 : 1.0);
                x += Nearest(FTurn.Cos * d);
                y -= Nearest(FTurn.Sin * d);
            } else {
                x += center ? W.Width() / 2 : W.Width();
            }
            align = center ? TA_CENTER : TA_RIGHT;
        }
        std::optional<TCanvasStateGuard> keep;
        if (run && (FFormat & NuvTextOutClipped)) {
            keep.emplace(FCanvas, spClip);
            FCanvas.IntersectClipRect(W);
        }
        const unsigned oldAlign = FCanvas.TextAlign();
        FCanvas.SetTextAlign(align | TA_TOP);
        // Each line advances across the text direction by its height: upright text moves down by
        // h, and text at 90 degrees moves right by h.
        for (std::string_view line : lines) {
            Put(x, y, line, outline);
            const int h = FCanvas.TextHeight(line);
            x += Nearest(FTurn.Sin * h);
            y += Nearest(FTurn.Cos * h);
        }
        FCanvas.SetTextAlign(oldAlign);
    }

    // Outlines of formatted upright text, placed line by line as DrawText places them.
    void OutlineFormatted(const TRect& W) {
        // With DT_TABSTOP, bits 8 to 15 hold the tab width in characters, where 0 means 8, and are
        // cleared afterwards. DT_TABSTOP | (4 << 8) gives 4.
        std::uint32_t format = FFormat;
        int tabChars = 8;
        if (format & DT_TABSTOP) {
            tabChars = int((format >> 8) & 0xFF);
            if (tabChars == 0) tabChars = 8;
            format &= ~0xFF00u;
        }
        const auto font = ResolveFont(FCanvas.Font());
        const TTextMetric& m = font->Metrics();
        const int lineHeight = m.Height + ((format & DT_EXTERNALLEADING) ? m.ExternalLeading : 0);
        TTextLayoutRequest request;
        request.Format = format;
        request.Width = W.Width();
        request.Height = W.Height();
        request.LineHeight = lineHeight;
        // Tabs get a width of tabChars average character widths only with DT_EXPANDTABS; otherwise
        // 0 is passed.
        request.Shape = {FCanvas.TextCharacterExtra(), (format & DT_RTLREADING) != 0,
                         (format & DT_EXPANDTABS) ? tabChars * m.AveCharWidth : 0};
        const std::vector<TTextLine> lines = BreakText(*font, DecodeUTF8(FText), request);
        if (lines.empty()) return;

        const bool rtl = (format & DT_RTLREADING) != 0;
        const bool center = (format & DT_CENTER) != 0;
        // DT_RTLREADING mirrors right alignment: right-to-left text without DT_RIGHT sits right,
        // and with DT_RIGHT it sits left. DT_CENTER overrides both.
        const bool right = !center && ((format & DT_RIGHT) ? !rtl : rtl);
        const int blockHeight = lineHeight * int(lines.size());
        int top = W.Top;
        // Vertical placement applies only to a single-line format: a 16-pixel line in a 40-pixel
        // rectangle with DT_VCENTER starts 12 pixels down.
        if (format & DT_SINGLELINE) {
            if (format & DT_VCENTER)
                top = W.Top + (W.Height() - blockHeight) / 2;
            else if (format & DT_BOTTOM)
                top = W.Bottom - blockHeight;
        }
        std::optional<TCanvasStateGuard> keep;
        if (!(format & DT_NOCLIP)) {
            keep.emplace(FCanvas, spClip);
            FCanvas.IntersectClipRect(W);
        }
        const unsigned oldAlign = FCanvas.TextAlign();
        // Alignment is forced to left-top because each line's x already includes its centring or
        // right offset.
        FCanvas.SetTextAlign(TA_LEFT | TA_TOP);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string line = EncodeUTF8(lines[i].Text);
            const int width = FCanvas.TextWidth(line);
            const int u = center ? (W.Width() - width) / 2 : right ? W.Width() - width : 0;
            FCanvas.TextOutline(W.Left + u, top + int(i) * lineHeight, line);
        }
        FCanvas.SetTextAlign(oldAlign);
    }

    TCanvas& FCanvas;
    // A view of the caller's text, so the painter must not outlive that text.
    std::string_view FText;
    std::uint32_t FFormat;
    TTurn FTurn;
    bool FRotated;
    bool FTraced;
};

// Copy k of SD (SD the first, 1 the last, next to the text) of an enhanced extrusion.
TColor GradedColor(TColor shadow, TColor light, int k, int count) {
    const TColor s = ColorToRGB(shadow), e = ColorToRGB(light);
    // Each channel moves from shadow toward light by (k - 1) / count of the way, truncated. The
    // copy next to the text (k = 1) is exactly the shadow colour, and the first one is nearly the
    // light. With a shadow channel of 0, a light channel of 255 and four copies, k = 4 gives
    // trunc(3 * 255 / 4) = 191.
    auto channel = [&](int a, int b) { return int(std::trunc(a + double(k - 1) * (b - a) / count)); };
    return RGB(channel(GetRValue(s), GetRValue(e)), channel(GetGValue(s), GetGValue(e)),
               channel(GetBValue(s), GetBValue(e)));
}

} // namespace

int Text3DEffectExtent(const TNuv3DCaption& c) {
    switch (c.Style()) {
    case tdSunken:
    case tdRaised:
        return c.LightDepth();
    case tdSunkenShadow:
    case tdRaisedShadow:
    case tdPColorSunken:
    case tdPColorRaised:
        return c.LightDepth() + c.ShadowDepth();
    case tdShadow:
    case tdOutline:
    case tdExtrude:
    case tdExtrudeEnh:
        return c.ShadowDepth();
    default:
        return 0;
    }
}

void DrawText3D(TCanvas& canvas, std::string_view text, const TNuv3DCaption* caption, const TRect* clipRect,
                TNuvDrawTextStyles styles, std::uint32_t format, const TRect& rect) {
    // Empty text or an empty rectangle draws nothing and changes no canvas state.
    if (text.empty() || rect.IsEmpty()) return;
    if (!caption) {
        // Without a caption the text is drawn once, upright and untraced, in the font colour, and
        // styles adds no clipping.
        TCopyPainter(canvas, text, format, 0, false).Draw(rect, canvas.Font().Color(), false);
        return;
    }

    TNuvThreeDStyle style = caption->Style();
    TColor C;
    // A disabled caption whose DisabledStyle is dsNone draws as if enabled.
    if (styles.Contains(dtEnabled) || caption->DisabledStyle() == dsNone) {
        // The coloured styles take the background's colour: only light and shadow show.
        C = style == tdPColorSunken || style == tdPColorRaised ? canvas.Brush().Color : canvas.Font().Color();
    } else {
        // Otherwise the text is grey. ds3d, or dsAuto when the caller passes dt3DDisabled,
        // replaces the style with tdSunken drawn with the caption's light colour and depth.
        // dsStandard keeps the caption's own style.
        C = clGrayText;
        if (caption->DisabledStyle() == ds3d ||
            (caption->DisabledStyle() == dsAuto && styles.Contains(dt3DDisabled)))
            style = tdSunken;
    }

    std::optional<TCanvasStateGuard> keepClip;
    if (styles.Contains(dtClip)) {
        keepClip.emplace(canvas, spClip);
        canvas.IntersectClipRect(clipRect ? *clipRect : rect);
    }

    TRect W = rect;
    int angle = 0;
    if (const auto* fx = dynamic_cast<const TNuvFxCaption*>(caption)) {
        angle = fx->Angle();
        // The font takes the angle times ten, and an upright Fx caption leaves the font's
        // orientation as it was. PosX and PosY are the offsets CalcText3DRect computed.
        if (angle != 0) canvas.Font().SetOrientation(angle * 10);
        W.Offset(fx->PosX(), fx->PosY());
    }

    // The old spacing is put back at the end; tracing 0 leaves the canvas spacing untouched.
    const int oldExtra = canvas.TextCharacterExtra();
    const int tracing = caption->Tracing();
    if (tracing != 0) canvas.SetTextCharacterExtra(tracing);

    // A clear brush keeps each copy from painting a background over the copies drawn before it.
    canvas.Brush().Style = bsClear;
    TCopyPainter painter(canvas, text, format, angle, tracing != 0);
    const int LD = caption->LightDepth(), SD = caption->ShadowDepth();
    const TColor light = caption->LightColor(), shadow = caption->ShadowColor();
    // Offsets accumulate because every copy moves the same W. In tdSunken the light copy sits at
    // +LD and the text is moved back to 0.
    auto copy = [&](int dx, int dy, TColor color) {
        W.Offset(dx, dy);
        painter.Draw(W, color, false);
    };

    switch (style) {
    case tdNone:
        copy(0, 0, C);
        break;
    case tdSunken:
        // Narrowing W by the depth keeps the shifted copies within the original right edge when
        // the text is aligned right or centred.
        W.Right -= LD;
        copy(LD, LD, light);
        copy(-LD, -LD, C);
        break;
    case tdRaised:
        W.Right -= LD;
        copy(0, 0, light);
        copy(LD, LD, C);
        break;
    case tdSunkenShadow:
    case tdPColorSunken:
        W.Right -= LD + SD;
        // Shadow at 0, light at LD + SD, text at SD, so the text sits between its two copies.
        copy(0, 0, shadow);
        copy(LD + SD, LD + SD, light);
        copy(-LD, -LD, C);
        break;
    case tdRaisedShadow:
    case tdPColorRaised:
        W.Right -= LD + SD;
        // Shadow at LD + SD, light back at 0, text at LD.
        copy(LD + SD, LD + SD, shadow);
        copy(-LD - SD, -LD - SD, light);
        copy(LD, LD, C);
        break;
    case tdShadow:
        W.Right -= SD;
        copy(SD, SD, shadow);
        copy(-SD, -SD, C);
        break;
    case tdOutline: {
        const TPen oldPen = canvas.Pen();
        // The pen width is SD. Offsetting by half of it leaves room for half the stroke above and
        // left of the glyph outlines, and the old pen is restored after drawing.
        canvas.Pen() = TPen{C, SD, psSolid, pmCopy};
        W.Offset(SD / 2, SD / 2);
        painter.Draw(W, C, true);
        canvas.Pen() = oldPen;
        break;
    }
    case tdExtrude:
    case tdExtrudeEnh: {
        // Copies start at the corner named by Orientation and step toward the text's final place.
        // With toTopLeft, dx and dy are 1, copies land at +1 to +SD, and the text goes at +SD over
        // the last one. With toBottomLeft they run from (1, SD) to (SD, 1).
        int dx = 1, dy = 1;
        switch (caption->Orientation()) {
        case toBottomLeft:
            dx = 1, dy = -1;
            W.Offset(0, SD + 1);
            break;
        case toBottomRight:
            dx = -1, dy = -1;
            W.Offset(SD + 1, SD + 1);
            break;
        case toTopLeft:
            break;
        case toTopRight:
            dx = -1, dy = 1;
            W.Offset(SD + 1, 0);
            break;
        }
        // k counts down, so the graded colour runs from nearly light at the far copy to the shadow
        // colour next to the text.
        for (int k = SD; k >= 1; --k)
            copy(dx, dy, style == tdExtrude ? shadow : GradedColor(shadow, light, k, SD));
        copy(0, 0, C);
        break;
    }
    }
    canvas.SetTextCharacterExtra(oldExtra);
}

void CalcText3DRect(std::string_view text, TNuv3DCaption* caption, std::uint32_t format, int margin,
                    bool accel, bool multiLine, const TFont& font, TRect& rect) {
    // The 1 by 1 bitmap only supplies a canvas with the font and letter spacing to measure
    // against.
    TBitmap surface(1, 1);
    TCanvas& c = surface.Canvas();
    c.Font() = font;
    const int tracing = caption ? caption->Tracing() : 0;
    c.SetTextCharacterExtra(tracing);
    auto* fx = dynamic_cast<TNuvFxCaption*>(caption);

    if (fx && fx->Angle() != 0) {
        const TSize s = MeasureLines(c, text);
        const double w2 = s.cx / 2.0, h2 = s.cy / 2.0;
        const int extent = Text3DEffectExtent(*caption);
        const int wr = s.cx + extent, hr = s.cy + extent;
        // The turned rectangle's bounding box, kept at the rectangle's top-left corner; the
        // offsets say where the text starts inside it.
        const TTurn t = TurnOf(fx->Angle());
        // The bounding box of a wr by hr rectangle turned by the angle. Subtracting 1e-9 keeps a
        // result that rounding error lifts just past an integer from gaining a pixel. At 90
        // degrees, with text 100 by 20 and an effect extent of 2, wr is 102 and hr 22, so the box
        // is 22 wide and 102 high.
        const int bw = int(std::ceil(std::fabs(wr * t.Cos) + std::fabs(hr * t.Sin) - 1e-9));
        const int bh = int(std::ceil(std::fabs(wr * t.Sin) + std::fabs(hr * t.Cos) - 1e-9));
        const double cx = bw / 2.0, cy = bh / 2.0;
        const int p = HalfDepth(*caption);
        rect.Right = rect.Left + bw;
        rect.Bottom = rect.Top + bh;
        // Places the text's start so that its centre meets the box centre, less HalfDepth.
        // Continuing with tdRaised and LightDepth 2 (HalfDepth 0): cx 11, cy 51, w2 50 and h2 10
        // give PosX 11 - 10 = 1 and PosY 51 + 50 = 101, near the bottom where upward-running text
        // begins.
        fx->SetPosX(Nearest(cx - w2 * t.Cos - h2 * t.Sin) - p);
        fx->SetPosY(Nearest(cy + w2 * t.Sin - h2 * t.Cos) - p);
    } else {
        if (fx) fx->SetPosXY(0, 0);
        // A run's bits are not DrawText flags, so a run is measured only as a single line.
        std::uint32_t f = (format & NuvTextOutRun) ? DT_SINGLELINE : format;
        f |= DT_CALCRECT | DT_EXPANDTABS;
        if (multiLine) f |= DT_WORDBREAK;
        if (!accel) f |= DT_NOPREFIX;
        // Empty text, or a lone '&' while accelerators are kept, is measured as one space, so the
        // rectangle still gets a line's height.
        const std::string_view measured =
            text.empty() || (accel && text == "&") ? std::string_view(" ") : text;
        // Traced text is measured with MeasureLines, the same line-by-line model LaidOut draws;
        // word wrapping is not applied on this path.
        if (tracing != 0) {
            const TSize s = MeasureLines(c, measured);
            rect.Right = rect.Left + s.cx;
            rect.Bottom = rect.Top + s.cy;
        } else {
            c.DrawText(measured, rect, f);
        }
        if (caption) {
            rect.Right += Text3DEffectExtent(*caption);
            rect.Bottom += Text3DEffectExtent(*caption);
        }
    }
    // The margin on both sides plus two pixels is added for turned and upright captions alike.
    rect.Right += 2 * margin + 2;
    rect.Bottom += 2 * margin + 2;
}
