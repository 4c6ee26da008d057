/*
 * Holds the settings that place a glyph and caption in a button face, the routine that lays them
 * out and draws them, and the small drop-down arrow. Every setter stores its value through Store
 * and calls Changed only when the value differs, so setting an equal value never notifies.
 * LayoutGlyphAndText measures the caption and builds one block from glyph, spacing, caption and
 * optional arrow room. It then places that block in Dest, draws the caption, glyph and arrow
 * unless only calculating, and returns the rectangle Styles chooses. DrawDropDownArrow draws the
 * arrow flat when enabled and as two shifted copies when disabled.
 */
#include "controls/buttons/NuvGlyphTextLayout.h"

#include "controls/base/NuvCaptionLayout.h"
#include "graphics/NuvFXCaption.h"
#include "platform/text/Text.h"
#include "platform/text/TextLayout.h"

#include <algorithm>

// ---- settings ----------------------------------------------------------------------------

void TNuvGlyphTextLayout::Assign(const TNuvObject& Source) {
    // A source that is not a glyph-text layout is left to the base class to handle.
    const auto* src = dynamic_cast<const TNuvGlyphTextLayout*>(&Source);
    if (!src) {
        TNuvObject::Assign(Source);
        return;
    }
    if (src == this) return;
    // Assigning through the settings base copies exactly the settings struct, so a field added
    // there is copied without touching this method; one Changed follows instead of one per field.
    static_cast<TNuvGlyphTextSettings&>(*this) = *src;
    Changed();
}

void TNuvGlyphTextLayout::SetAlignment(TNuvAlignment Value) {
    if (Store(FAlignment, Value)) Changed();
}

void TNuvGlyphTextLayout::SetAlignText2Glyph(TNuvTextArrange Value) {
    if (Store(FAlignText2Glyph, Value)) Changed();
}

void TNuvGlyphTextLayout::SetOffsetX(int Value) {
    if (Store(FOffsetX, Value)) Changed();
}

void TNuvGlyphTextLayout::SetOffsetY(int Value) {
    if (Store(FOffsetY, Value)) Changed();
}

void TNuvGlyphTextLayout::SetSpacing(int Value) {
    if (Store(FSpacing, Value)) Changed();
}

TNuvButtonLayout::TNuvButtonLayout(void* AOwner) : TNuvGlyphTextLayout(AOwner) {
    // Overrides the settings default of agTopLeft, so a button layout centres its block.
    FAlignment = agCenter;
}

void TNuvButtonLayout::Assign(const TNuvObject& Source) {
    if (&Source == this) return;
    // A plain glyph-text layout hands over what it has; the arrow settings stay.
    if (const auto* src = dynamic_cast<const TNuvButtonLayout*>(&Source)) {
        // The arrow fields are copied quietly; the base Assign below then copies the shared
        // settings and sends the single change notification that covers both.
        FArrow = src->FArrow;
        FArrowColor = src->FArrowColor;
        FArrowIndent = src->FArrowIndent;
        FArrowPosition = src->FArrowPosition;
        FArrowSize = src->FArrowSize;
    }
    TNuvGlyphTextLayout::Assign(Source);
}

void TNuvButtonLayout::SetArrow(bool Value) {
    if (Store(FArrow, Value)) Changed();
}

void TNuvButtonLayout::SetArrowColor(TColor Value) {
    if (Store(FArrowColor, Value)) Changed();
}

void TNuvButtonLayout::SetArrowIndent(int Value) {
    if (Store(FArrowIndent, Value)) Changed();
}

void TNuvButtonLayout::SetArrowPosition(TNuvArrowPosition Value) {
    if (Store(FArrowPosition, Value)) Changed();
}

void TNuvButtonLayout::SetArrowSize(int Value) {
    if (Store(FArrowSize, Value)) Changed();
}

// ---- layout ------------------------------------------------------------------------------

namespace {

bool IsHorizontal(TNuvTextArrange a) {
    // These four arrangements put the caption beside the glyph; the other four stack them
    // vertically.
    return a == taLeft || a == taLeftTop || a == taRight || a == taRightTop;
}

// How much of Room a caption wrapped into it leaves unused right of its widest line. The
// canvas measures wrapped text at least as wide as the room offered, so a short caption would
// fill its room: it could not be aligned, and with its margins it would stand out of the
// destination. Turned and letter-spaced captions are measured line by line already.
int UnusedWrapRoom(const TCanvas& Canvas, std::string_view Caption, TNuv3DCaption* Effects,
                   std::uint32_t Format, bool AccelChar, int Room) {
    if (Canvas.Font().Orientation() != 0) return 0;
    if (Effects && Effects->Tracing() != 0) return 0;
    if (const auto* fx = dynamic_cast<const TNuvFxCaption*>(Effects); fx && fx->Angle() != 0) return 0;
    const std::string_view measured =
        Caption.empty() || (AccelChar && Caption == "&") ? std::string_view(" ") : Caption;
    const auto font = ResolveFont(Canvas.Font());
    const TTextMetric& m = font->Metrics();
    TTextLayoutRequest request;
    request.Format = Format | DT_WORDBREAK | DT_EXPANDTABS | (AccelChar ? 0u : DT_NOPREFIX);
    request.Width = Room;
    request.LineHeight = m.Height;
    request.Shape = {0, (Format & DT_RTLREADING) != 0, 8 * m.AveCharWidth};
    int widest = 0;
    for (const TTextLine& line : BreakText(*font, DecodeUTF8(measured), request))
        widest = std::max(widest, font->Shape(line.Text, request.Shape).Width);
    // Clamped at zero, so a word wider than the room takes nothing away from the measured width.
    return std::max(Room - widest, 0);
}

} // namespace

TRect LayoutGlyphAndText(TCanvas& Canvas, std::string_view Caption, TNuv3DCaption* Effects, const TRect& Dest,
                         const TNuvLayoutGlyph& Glyph, const TNuvGlyphTextLayout& Layout,
                         TNuvDrawTextStyles Styles, bool MultiLine, bool AccelChar,
                         TNuvGlyphTextRects& Rects) {
    // A glyph of no area takes no room at all.
    const bool hasGlyph = Glyph.Size.cx > 0 && Glyph.Size.cy > 0;
    const TSize g = hasGlyph ? Glyph.Size : TSize{0, 0};
    // Spacing counts only when there are both a glyph and a caption to separate.
    const int s = hasGlyph && !Caption.empty() ? Layout.Spacing() : 0;

    std::uint32_t format = DT_EXPANDTABS;
    if (MultiLine) format |= DT_WORDBREAK | NuvAlignmentTextFlags(Layout.Alignment());
    if (!AccelChar) format |= DT_NOPREFIX;

    // The wrap width is Dest minus glyph and spacing whatever the arrangement, e.g. 100 wide,
    // glyph 16, spacing 2 gives 82; single-line captions get no width limit here.
    const int room = MultiLine ? std::max(Dest.Width() - s - g.cx, 0) : 0;
    TRect text{0, 0, room, 0};
    CalcText3DRect(Caption, Effects, format, 0, AccelChar, MultiLine, Canvas.Font(), text);
    TSize t{text.Width(), text.Height()};
    if (MultiLine) t.cx -= UnusedWrapRoom(Canvas, Caption, Effects, format, AccelChar, room);

    // The arrow's room joins the glyph's or the caption's width; the picture itself keeps its
    // own rectangle and the room lies on the arrow's side of it.
    const auto* buttonLayout = dynamic_cast<const TNuvButtonLayout*>(&Layout);
    const bool arrow = buttonLayout && buttonLayout->Arrow();
    const TNuvArrowPosition arrowPos = arrow ? buttonLayout->ArrowPosition() : apRightText;
    // The arrow's widest row is 2 * Size - 1 pixels, e.g. size 3 gives 5, and with the default
    // indent of 3 the arrow takes 8 pixels of room.
    const int arrowWidth = arrow ? 2 * buttonLayout->ArrowSize() - 1 : 0;
    const int arrowRoom = arrow ? arrowWidth + buttonLayout->ArrowIndent() : 0;
    const bool arrowAtGlyph = arrowPos == apRightGlyph || arrowPos == apLeftGlyph;
    const int gw = g.cx + (arrowAtGlyph ? arrowRoom : 0);
    const int tw = t.cx + (arrowAtGlyph ? 0 : arrowRoom);

    const TNuvTextArrange arrange = Layout.AlignText2Glyph();
    TSize block;
    TPoint gp, tp; // positions inside the block
    if (IsHorizontal(arrange)) {
        // Example: caption 40 x 13, glyph 16 x 16, spacing 2 and no arrow give a 58 x 16 block,
        // with the caption at Y 1 and the glyph at Y 0.
        block = {tw + s + gw, std::max(t.cy, g.cy)};
        gp.Y = (block.cy - g.cy) / 2;
        tp.Y = (block.cy - t.cy) / 2;
        if (arrange == taLeft || arrange == taLeftTop) {
            tp.X = 0;
            gp.X = tw + s;
            if (arrange == taLeftTop) gp.Y = 0;
        } else {
            gp.X = 0;
            tp.X = gw + s;
            if (arrange == taRightTop) gp.Y = 1;
        }
    } else {
        block = {std::max(tw, gw), t.cy + s + g.cy};
        gp.X = (block.cx - gw) / 2;
        tp.X = (block.cx - tw) / 2;
        if (arrange == taTop || arrange == taTopLeft) {
            tp.Y = 0;
            gp.Y = t.cy + s;
        } else {
            gp.Y = 0;
            tp.Y = g.cy + s;
        }
        // These two keep the glyph at the block's left edge instead of centring it over or under
        // the caption.
        if (arrange == taTopLeft || arrange == taBottomLeft) gp.X = 0;
    }
    // The glyph's width already holds the arrow room; shifting the picture right leaves that room
    // free on its left.
    if (arrowPos == apLeftGlyph) gp.X += arrowRoom;

    // Auto-size keeps the block at Dest's top-left corner so the control can size itself around
    // it; otherwise the layout's alignment places it inside Dest.
    const TRect placed =
        Styles.Contains(dtAutoSize)
            ? TRect::FromSize(Dest.Left, Dest.Top, block.cx, block.cy)
            : NuvAlignRect(TRect::FromSize(0, 0, block.cx, block.cy), Dest, Layout.Alignment());
    const int dx = placed.Left + Layout.OffsetX(), dy = placed.Top + Layout.OffsetY();
    Rects.Glyph = TRect::FromSize(gp.X + dx, gp.Y + dy, g.cx, g.cy);
    // The caption sits one pixel right of and below its block position; dtRectText inflates it by
    // one again for the result.
    Rects.Text = TRect::FromSize(tp.X + dx + 1, tp.Y + dy + 1, t.cx, t.cy);
    // For apLeftText the arrow room is inside the caption width, so the text moves right by it;
    // for apRightText the room already follows the text.
    if (arrowPos == apLeftText) Rects.Text.Offset(arrowRoom, 0);
    if (Styles.Contains(dtRectClip)) Rects.Text.Intersect(Dest);

    if (!Styles.Contains(dtCalculate)) {
        // The caption is drawn before the glyph, so an overlapping glyph covers the text.
        DrawText3D(Canvas, Caption, Effects, nullptr, Styles, format, Rects.Text);
        if (hasGlyph && Glyph.Draw) Glyph.Draw(Canvas, Rects.Glyph.TopLeft());
        if (arrow) {
            const int size = buttonLayout->ArrowSize();
            const TRect& beside = arrowAtGlyph ? Rects.Glyph : Rects.Text;
            int x = 0;
            switch (arrowPos) {
            case apRightText:
            case apRightGlyph:
                x = beside.Right + buttonLayout->ArrowIndent();
                break;
            case apLeftText:
            case apLeftGlyph:
                // With apLeftGlyph this is the glyph's place before the shift above, leaving the
                // indent between arrow and picture.
                x = beside.Left - arrowRoom;
                break;
            }
            // The arrow is Size rows tall and is centred on the height of the rectangle it stands
            // beside.
            const int y = beside.Top + (beside.Height() - size) / 2;
            DrawDropDownArrow(Canvas, x, y, Styles.Contains(dtEnabled), true, buttonLayout->ArrowColor(),
                              size);
        }
    }

    if (Styles.Contains(dtRectText))
        Rects.Drawn = Rects.Text.Inflated(1, 1);
    else if (Styles.Contains(dtRectGlyph))
        Rects.Drawn = Rects.Glyph;
    else if (Styles.Contains(dtRectGlyphText))
        Rects.Drawn = Rects.Glyph.United(Rects.Text).Inflated(1, 1);
    else
        // Without a choice the whole block as placed is the answer.
        Rects.Drawn = TRect::FromSize(dx, dy, block.cx, block.cy);
    return Rects.Drawn;
}

// ---- arrow -------------------------------------------------------------------------------

namespace {

void ArrowShape(TCanvas& Canvas, int X, int Y, bool Down, TColor Color, int Size) {
    if (Down) {
        // Each row loses one pixel at both ends, and a single tip pixel ends the shape; size 3
        // gives rows of 5 and 3 pixels, then the tip at X + 2.
        for (int i = 0; i <= Size - 2; ++i)
            Canvas.FillRect(TRect{X + i, Y + i, X + 2 * Size - i - 1, Y + i + 1}, Color);
        Canvas.FillRect(TRect::FromSize(X + Size - 1, Y + Size - 1, 1, 1), Color);
    } else {
        // Rows grow one pixel on each side from the apex at cx, so size 3 draws rows of 1, 3 and 5
        // pixels.
        const int cx = X + Size / 2;
        for (int i = 0; i <= Size - 1; ++i)
            Canvas.FillRect(TRect{cx - i, Y + i, cx + i + 1, Y + i + 1}, Color);
    }
}

} // namespace

void DrawDropDownArrow(TCanvas& Canvas, int X, int Y, bool Enabled, bool Down, TColor Color, int Size) {
    // Sizes outside 2 .. 15 draw nothing at all.
    if (Size < 2 || Size > 15) return;
    if (Enabled) {
        ArrowShape(Canvas, X, Y, Down, Color, Size);
        return;
    }
    // The highlight copy one pixel right and down goes first, so the grey copy on top leaves only
    // its lower-right edge showing as the embossed look.
    ArrowShape(Canvas, X + 1, Y + 1, Down, clHighlightText, Size);
    ArrowShape(Canvas, X, Y, Down, clGrayText, Size);
}
