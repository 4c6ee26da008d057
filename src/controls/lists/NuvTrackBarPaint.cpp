// TNuvCustomTrackBar: the two-cell thumb strip and the paint.
//
// A built-in thumb is two faces side by side, at rest and held; the classic look draws them from
// the thumb colour and style (see the classic painter's list faces).

#include "controls/lists/NuvTrackBar.h"

#include "controls/base/NuvScale.h"
#include "graphics/NuvGraphUtils.h"
#include "themes/NuvFace.h"
#include "themes/NuvThemes.h"

#include <algorithm>
#include <array>

TBrush NuvDitherBrush(TColor Color) {
    auto pattern = std::make_shared<TBitmap>(8, 8);
    const TColor even = ColorToRGB(Color), odd = ColorToRGB(clBtnHighlight);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern->SetPixel(x, y, (x + y) % 2 == 0 ? even : odd);
    TBrush brush;
    brush.Color = Color;
    brush.Bitmap = std::move(pattern);
    return brush;
}

namespace {

struct TThumbDetails {
    TThemedTrackBar Normal, Pressed, Disabled;
};

TThumbDetails ThumbDetails(TNuvOrientation Orientation, TNuvTickMarks Marks) {
    static constexpr std::array<TThumbDetails, 6> Table{{
        {ttbThumbNormal, ttbThumbPressed, ttbThumbDisabled},
        {ttbThumbBottomNormal, ttbThumbBottomPressed, ttbThumbBottomDisabled},
        {ttbThumbTopNormal, ttbThumbTopPressed, ttbThumbTopDisabled},
        {ttbThumbVertNormal, ttbThumbVertPressed, ttbThumbVertDisabled},
        {ttbThumbRightNormal, ttbThumbRightPressed, ttbThumbRightDisabled},
        {ttbThumbLeftNormal, ttbThumbLeftPressed, ttbThumbLeftDisabled},
    }};
    return Table[std::size_t(Orientation == toVertical ? 3 : 0) + std::size_t(Marks)];
}

} // namespace

// ---- the strip -------------------------------------------------------------------------------

void TNuvCustomTrackBar::ThumbExtents() {
    if (Horizontal()) {
        FThumbWidth = FThumbMaster.Width() / 2;
        FThumbHeight = FThumbMaster.Height();
    } else {
        FThumbWidth = FThumbMaster.Height();
        FThumbHeight = FThumbMaster.Width() / 2;
    }
    fh = FThumbWidth / 2;
}

void TNuvCustomTrackBar::EnsureThumbStrip() {
    if (FThumbStyle == tsCustom || IsLoading()) return;
    if (!FStripBuilt || FStripMode != GetEffectiveThemeMode() || FStripEnabled != Enabled())
        BuildThumbStrip();
}

void TNuvCustomTrackBar::BuildThumbStrip() {
    if (IsLoading() || FThumbStyle == tsCustom) return;
    // A built-in thumb uses no picture of the image list.
    if (ImageList()) inherited::SetImageList(nullptr);
    FThumb = TBitmap();
    int w = Horizontal() ? FTrackWidth : FTrackWidth + 8;
    int h = Horizontal() ? FTrackWidth + 8 : FTrackWidth;
    if (FTickMarks != tmBoth) {
        w += 1 - w % 2;
        h += 1 - h % 2;
    }
    FThumbMaster = TBitmap(2 * w, h, pf24bit);
    FThumbMaster.Fill(StripTransparentColor);
    FStripAlpha = false;
    TCanvas& c = FThumbMaster.Canvas();
    const TRect normal = TRect::FromSize(0, 0, w, h), pressed = TRect::FromSize(w, 0, w, h);
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    // A disabled thumb shows the held cell; a theme draws both cells as its disabled detail.
    const TThumbDetails d = ThumbDetails(FOrientation, FTickMarks);
    const auto cell = [&](TThemedTrackBar Detail, TNuvFaceState State, const TRect& Rect) {
        TNuvFace face;
        face.SetDetail(Enabled() ? Detail : d.Disabled);
        face.State = Enabled() ? State : fsDisabled;
        face.Rect = Rect;
        face.Color = FThumbColor;
        if (FThumbStyle == tsFlat) face.Flags.Include(ffFlat);
        NuvThemeServices().DrawFace(mode, &c, face);
    };
    cell(d.Normal, fsNormal, normal);
    cell(d.Pressed, fsPressed, pressed);
    FStripMode = mode;
    FStripEnabled = Enabled();
    FStripBuilt = true;
    ThumbExtents();
}

void TNuvCustomTrackBar::CopyCustomStrip(const TBitmap& Source) {
    // A 32-bit picture brings straight alpha; the strip is drawn premultiplied. A 24-bit one is
    // opaque but for the strip's olive (an image list's item comes filled with it).
    FThumbMaster = Source;
    FThumbMaster.SetPixelFormat(pf32bit);
    const bool alpha = Source.PixelFormat() == pf32bit;
    const TColor olive = StripTransparentColor;
    for (int y = 0; y < FThumbMaster.Height(); ++y) {
        std::uint8_t* row = FThumbMaster.ScanLine(y);
        for (int x = 0; x < FThumbMaster.Width(); ++x, row += 4) {
            if (!alpha) row[3] = Source.GetPixel(x, y) == olive ? 0 : 255;
            for (int ch = 0; ch < 3; ++ch)
                row[ch] = std::uint8_t(row[ch] * row[3] / 255);
        }
    }
    FStripAlpha = true;
    FStripBuilt = false;
    ThumbExtents();
}

// ---- painting --------------------------------------------------------------------------------

void TNuvCustomTrackBar::InvalidateThumb() {
    UpdateLayout();
    FBRect = ThumbRectOf(FPosition);
    if (HandleAllocated()) InvalidateRect(WindowHandle(), &FBRect, false);
}

void TNuvCustomTrackBar::Paint() {
    if (IsLoading()) return;
    TCanvas& c = Canvas();
    FillBackground();
    UpdateLayout();
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    TRect area = FTrackRect;
    // The groove is the theme's where one paints it; the classic look has no groove face, so
    // there the track's border setting draws it.
    TNuvFace groove;
    groove.SetDetail(Horizontal() ? ttbTrack : ttbTrackVert);
    groove.State = Enabled() ? fsNormal : fsDisabled;
    groove.Rect = FTrackRect;
    groove.Color = Color();
    bool themedGroove = false;
    {
        const TCanvasStateGuard guard = c.Save();
        themedGroove = NuvThemeServices().DrawFace(mode, &c, groove).Themed;
        if (themedGroove) {
            area = NuvThemeServices().ContentRect(mode, &c, groove.Details(), FTrackRect);
        } else {
            DrawBorder(c, area, FTrackBorderStyle);
            area.Inflate(-FTrackBorder, -FTrackBorder);
        }
    }
    // Inside a themed groove the track colour and the control's transparency give way: the
    // fill object (the bar's colour by default) or the background shows there.
    if (!area.IsEmpty()) {
        const TCanvasStateGuard guard = c.Save();
        if (!FTrackTransparent) {
            if (FTrackFillObject->Style() != sfNone || themedGroove)
                FTrackFillObject->FillCanvas(c, area, Color());
            else
                c.FillRect(area, FTrackColor);
        } else if (!FTransparent || themedGroove) {
            BackDrawArea(c, area, {0, 0}, 0);
        }
    }
    DrawTicks(c);
    DrawThumb(c);
    DrawFocusMark(c);
    if (OnDrawFrame) OnDrawFrame(this);
}

void TNuvCustomTrackBar::DrawTicks(TCanvas& Canvas) {
    if (FTickStyle == tsNone) return;
    const TCanvasStateGuard guard = Canvas.Save();
    Canvas.Pen() = TPen{FTickColor, 1, psSolid, pmCopy};
    Canvas.Font() = Font();
    const bool first = FTickMarks != tmBottomRight, second = FTickMarks != tmTopLeft;
    const long long step = FTickGap > 1 ? FTickGap : 1;
    const long long span = Span(), range = Range();
    const auto tick = [&](long long value, TPoint start) {
        if (FTickStyle == tsOwnerDraw) {
            if (OnDrawTick) OnDrawTick(this, Canvas, int(value), start);
            return;
        }
        Canvas.MoveTo(start.X, start.Y);
        if (Horizontal())
            Canvas.LineTo(start.X, start.Y + FTickLength);
        else
            Canvas.LineTo(start.X + FTickLength, start.Y);
    };
    for (long long v = FMin; v <= FMax;) {
        const int o = Offset(v);
        const int along = Horizontal() ? FCRect.Left + o + fh : FCRect.Top + int(span) - o + fh;
        if (first) tick(v, Horizontal() ? TPoint{along, FCRect.Top} : TPoint{FCRect.Left, along});
        if (second)
            tick(v, Horizontal() ? TPoint{along, FCRect.Bottom - FTickLength}
                                 : TPoint{FCRect.Right - FTickLength, along});
        long long next = v + step;
        // More ticks than pixels: go on with the first tick on the next pixel, so a range of
        // millions of values costs no more than the bar is long.
        if (span > 0 && range > span) {
            const long long firstBeyond = FMin + ((o + 1) * range + span - 1) / span;
            if (firstBeyond > next) next = FMin + ((firstBeyond - FMin + step - 1) / step) * step;
        }
        // One value, or no room to move: every tick falls on the first one's pixel.
        if (range <= 0 || span <= 0) break;
        v = next;
    }
}

void TNuvCustomTrackBar::DrawThumb(TCanvas& Canvas) {
    if (!Visible()) return;
    FBRect = ThumbRectOf(FPosition);
    if (FThumbMaster.Empty()) return;
    const int w = FThumbMaster.Width() / 2, h = FThumbMaster.Height();
    if (w <= 0) return;
    const TRect source = TRect::FromSize(FSliding || !Enabled() ? w : 0, 0, w, h);
    const TRect dest = TRect::FromSize(FBRect.Left, FBRect.Top, w, h);
    if (FStripAlpha)
        Canvas.AlphaBlend(dest, FThumbMaster, source, 255, true);
    else
        Canvas.TransparentBlt(dest, FThumbMaster, source, StripTransparentColor);
}

void TNuvCustomTrackBar::DrawFocusMark(TCanvas& Canvas) {
    if (!Focused() || FFocusStyle != tbFocus) return;
    const TRect client = ClientRect();
    if (!FUseFocusColor) {
        NuvDrawFocusRect(Canvas, client, NuvControlScale(*this));
        return;
    }
    const TCanvasStateGuard guard = Canvas.Save();
    Canvas.Pen() = TPen{FFocusColor, 1, psDot, pmCopy};
    Canvas.Brush().Style = bsClear;
    Canvas.Rectangle(client);
}
