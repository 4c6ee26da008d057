#include "controls/lists/NuvProgress.h"

#include "platform/raster/Canvas.h"
#include "themes/NuvClass.h"
#include "themes/NuvFace.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesConst.h"

#include <algorithm>
#include <cstdlib>
#include <string>

// ---- arithmetic ------------------------------------------------------------------------------

std::int64_t NuvTruncDiv(std::int64_t Num, std::int64_t Den) {
    return Num / Den; // the language cuts towards zero
}

std::int64_t NuvRoundHalfEven(std::int64_t Num, std::int64_t Den) {
    std::int64_t q = Num / Den;
    const std::int64_t r = Num % Den; // same sign as Num
    const std::int64_t twice = 2 * (r < 0 ? -r : r);
    const std::int64_t away = Num < 0 ? -1 : 1;
    if (twice > Den || (twice == Den && q % 2 != 0)) q += away;
    return q;
}

namespace {

int Clamp(int v, int lo, int hi) {
    return std::clamp(v, lo, hi);
}

} // namespace

// ---- TNuvSmallBar ----------------------------------------------------------------------------

void TNuvSmallBar::Assign(const TNuvObject& Source) {
    const auto* src = dynamic_cast<const TNuvSmallBar*>(&Source);
    if (!src) return TNuvObject::Assign(Source);
    if (src == this) return;
    FAutosize = src->FAutosize;
    FBarCount = src->FBarCount;
    FColor = src->FColor;
    FHSpace = src->FHSpace;
    FVSpace = src->FVSpace;
    Changed();
}

void TNuvSmallBar::SetAutoSize(bool Value) {
    if (Store(FAutosize, Value)) Changed();
}

void TNuvSmallBar::SetBarCount(int Value) {
    if (Store(FBarCount, std::uint8_t(Clamp(Value, 1, 255)))) Changed();
}

void TNuvSmallBar::SetBarColor(TColor Value) {
    if (Store(FColor, Value)) Changed();
}

void TNuvSmallBar::SetHSpace(int Value) {
    if (Store(FHSpace, std::uint8_t(Clamp(Value, 0, 255)))) Changed();
}

void TNuvSmallBar::SetVSpace(int Value) {
    if (Store(FVSpace, std::uint8_t(Clamp(Value, 0, 255)))) Changed();
}

int TNuvSmallBar::GetBarExtend(TNuvMeterDirection Direction, int w, int h) const {
    const int n = std::max<int>(FBarCount, 1);
    const bool vertical = IsVerticalMeter(Direction);
    const std::int64_t room = std::int64_t(vertical ? h : w) - std::int64_t(vertical ? FVSpace : FHSpace) * n;
    return int(NuvTruncDiv(room, n));
}

// ---- TNuvBaseMeter: construction -------------------------------------------------------------

TNuvBaseMeter::TNuvBaseMeter(TComponent* AOwner)
    : TNuvGraphicControl(AOwner, std::make_unique<TNuvBaseMeterBevel>(this)),
      F3DCaption(std::make_unique<TNuv3DCaption>(this)) {
    F3DCaption->OnChange = [this](TNuvObject* Sender) { ObjectChanged(Sender); };
    FControlStyle &= ~csSetCaption;
    SetTransparent(false);
    SetBounds(FLeft, FTop, 80, 20);
}

TNuvBaseMeter::~TNuvBaseMeter() {
    Destroying();
    F3DCaption->OnChange = nullptr;
}

// ---- value model -----------------------------------------------------------------------------

int TNuvBaseMeter::GetExtend(int aPercent, int aExtend) {
    return int(std::min<std::int64_t>(aExtend, NuvTruncDiv(std::int64_t(aPercent) * aExtend, 100)));
}

TNuvPercent TNuvBaseMeter::PercentOf(int v) const {
    const std::int64_t range = std::int64_t(FMaxValue) - FMinValue;
    const std::int64_t p = NuvRoundHalfEven((std::int64_t(v) - FMinValue) * 100, range);
    return TNuvPercent(std::clamp<std::int64_t>(p, 0, 100));
}

int TNuvBaseMeter::UserValueOf(TNuvPercent P) const {
    const std::int64_t range = std::int64_t(FMaxValue) - FMinValue;
    return int(NuvRoundHalfEven(std::int64_t(P) * range, 100) + FMinValue);
}

void TNuvBaseMeter::Add(int aValue) {
    aValue = Clamp(aValue, 0, 100);
    if (aValue == 0) return;
    FPercentValue = TNuvPercent(std::min(100, FPercentValue + aValue));
    FUserValue = UserValueOf(FPercentValue);
    RefreshMeter();
}

void TNuvBaseMeter::Sub(int aValue) {
    aValue = Clamp(aValue, 0, 100);
    if (aValue == 0) return;
    FPercentValue = TNuvPercent(aValue < FPercentValue ? FPercentValue - aValue : 0);
    FUserValue = UserValueOf(FPercentValue);
    RefreshMeter();
}

void TNuvBaseMeter::SetMaxValue(int Value) {
    if (Value == FMaxValue || Value == FMinValue) return;
    const int oldMin = FMinValue;
    FMinValue = std::min(Value, oldMin);
    FMaxValue = std::max(Value, oldMin);
    if (FUserValue < FMinValue || FUserValue > FMaxValue) FUserValue = FMaxValue;
    FPercentValue = PercentOf(FUserValue);
    ObjectChanged(nullptr);
}

void TNuvBaseMeter::SetMinValue(int Value) {
    if (Value == FMinValue || Value == FMaxValue) return;
    const int oldMax = FMaxValue;
    FMinValue = std::min(Value, oldMax);
    FMaxValue = std::max(Value, oldMax);
    if (FUserValue < FMinValue || FUserValue > FMaxValue) FUserValue = FMinValue;
    FPercentValue = PercentOf(FUserValue);
    ObjectChanged(nullptr);
}

// The percentage is a byte: a value below 0 is 0, not what its low byte would make of it.
void TNuvBaseMeter::SetPosition(int Value) {
    if (!Store(FPercentValue, TNuvPercent(Clamp(Value, 0, 100)))) return;
    FUserValue = UserValueOf(FPercentValue);
    RefreshMeter();
}

void TNuvBaseMeter::SetUserValue(int Value) {
    if (!Store(FUserValue, Clamp(Value, FMinValue, FMaxValue))) return;
    FPercentValue = PercentOf(FUserValue);
    RefreshMeter();
}

void TNuvBaseMeter::SetStep(int Value) {
    FStep = TNuvPercent(Clamp(Value, 0, 100));
}

void TNuvBaseMeter::SetDelta(int Value) {
    FDelta = std::uint8_t(Clamp(Value, 1, 255));
}

// ---- look ------------------------------------------------------------------------------------

void TNuvBaseMeter::SetAlignment(TAlignment Value) {
    if (Store(FAlignment, Value)) ObjectChanged(nullptr);
}

void TNuvBaseMeter::SetDirection(TNuvMeterDirection Value) {
    if (Store(FDirection, Value)) ObjectChanged(nullptr);
}

void TNuvBaseMeter::SetOptionsText(TNuvMeterTextOptions Value) {
    if (Store(FTextOptions, Value)) ObjectChanged(nullptr);
}

void TNuvBaseMeter::SetUseFontColor(bool Value) {
    if (Store(FUseFontColor, Value)) ObjectChanged(nullptr);
}

// ---- theme and messages ----------------------------------------------------------------------

// Unlike other graphic controls the meter repaints on every theme change, also when its own mode
// is ttmNone: it may be themed through its parent's mode or the platform's bevel.
void TNuvBaseMeter::DoThemeChanged() {
    inherited::DoThemeChanged();
    Invalidate();
}

void TNuvBaseMeter::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_NUVBACKCHANGED) {
        ObjectChanged(nullptr);
        return;
    }
    inherited::Dispatch(Message);
}

TRect TNuvBaseMeter::PaintFrame(TCanvas& aCanvas, const TRect& Client) {
    TNuvFace frame;
    frame.SetDetail(IsVerticalMeter(FDirection) ? tpBarVert : tpBar);
    frame.State = Enabled() ? fsNormal : fsDisabled;
    frame.Rect = Client;
    frame.Color = Color();
    TNuvThemeMode mode = GetEffectiveThemeMode();
    bool themed = NuvThemeServices().DrawFace(mode, &aCanvas, frame).Themed;
    // The classic look has no bar face: there a windows-mode bevel takes the platform's bar when
    // the program uses those styles, and any other bevel draws the frame itself.
    if (!themed && Bevel().Mode() == bmWindows && NuvApplication().UseXPThemes()) {
        mode = ttmPlatform;
        themed = NuvThemeServices().DrawFace(mode, &aCanvas, frame).Themed;
    }
    if (!themed) return FBevel->PaintBevel(aCanvas, Client, false);
    const TRect inner = NuvThemeServices().ContentRect(mode, &aCanvas, frame.Details(), Client);
    return inner.IsEmpty() ? Client.Inflated(-1, -1) : inner;
}

// ---- redraw ----------------------------------------------------------------------------------

bool TNuvBaseMeter::MovedEnough(TNuvPercent P) const {
    if (std::abs(int(P) - int(FOldValue)) >= FDelta) return true;
    return P != FOldValue && (P == 0 || P == 100);
}

void TNuvBaseMeter::Redraw(bool Always) {
    if (Painting) return;
    const TNuvPercent p = GetPercentToShow();
    if (!Always) {
        if (!MovedEnough(p)) return;
        // A meter nobody can see, or whose changes are being batched, shows the value at its
        // next paint; the value counts as drawn only once it was.
        if (IsLoading() || IsUpdating() || !Showing() || !Parent()->HandleAllocated()) return;
        // Without a colour of its own the meter shows what lies under it, which outside painting
        // is its own old picture: the parent has to paint first.
        if (Color() == clNone) return Invalidate();
    }
    Painting = true;
    struct TDone {
        TNuvBaseMeter& Meter;
        TNuvPercent Shown;
        ~TDone() {
            Meter.Painting = false;
            Meter.FOldValue = Shown;
        }
    } done{*this, p};
    RenderTo(Canvas());
}

// The picture is built off-screen, so that the meter never shows half drawn, but only over the
// part of the control that Target can show: a large meter partly scrolled away or an update of a
// small area costs what is visible, not the whole control.
void TNuvBaseMeter::RenderTo(TCanvas& Target) {
    const TRect client = ClientRect();
    const TRect area = client.Intersected(Target.ClipBox());
    if (area.IsEmpty()) return;
    TBitmap picture(area.Width(), area.Height());
    TCanvas& c = picture.Canvas();
    c.SetOrigin({-area.Left, -area.Top});
    if (Color() != clNone)
        c.FillRect(area, Color());
    else
        c.BitBlt(area.Left, area.Top, area.Width(), area.Height(), Target, area.Left, area.Top, cmSrcCopy);

    const TRect inner = PaintFrame(c, client);

    const int w = std::max(0, inner.Width()), h = std::max(0, inner.Height());
    const int e = GetExtend(GetPercentToShow(), IsVerticalMeter(FDirection) ? h : w);
    TRect dest = inner, notDest = inner;
    switch (FDirection) {
    case mdHorizontal:
        dest.Right = inner.Left + e;
        notDest.Left = dest.Right;
        break;
    case mdVertical:
        dest.Bottom = inner.Top + e;
        notDest.Top = dest.Bottom;
        break;
    case mdHorizontalReverse:
        dest.Left = inner.Right - e;
        notDest.Right = dest.Left;
        break;
    case mdVerticalReverse:
        dest.Top = inner.Bottom - e;
        notDest.Bottom = dest.Top;
        break;
    }
    DrawMeter(c, dest, inner, notDest);

    const TCanvasStateGuard guard = Target.Save();
    Target.SetCopyMode(cmSrcCopy);
    Target.Draw(area.Left, area.Top, picture);
}

// The paint pass always shows the current percentage. The update counter is held so that what the
// drawing events change is not drawn again from inside the drawing.
void TNuvBaseMeter::Paint() {
    if (IsLoading()) return;
    BeginUpdate();
    struct TEnd {
        TNuvBaseMeter& Meter;
        ~TEnd() { Meter.EndUpdate(false); }
    } end{*this};
    Redraw(true);
}

void TNuvBaseMeter::DrawMeter(TCanvas&, const TRect&, const TRect&, const TRect&) {}

void TNuvBaseMeter::DrawMeterText(TCanvas& aCanvas, const TRect& dest, const TRect& inner,
                                  const TRect& notDest, TColor Unfilled) {
    if (FTextOptions == toNoText) return;
    const TCanvasStateGuard guard = aCanvas.Save();
    aCanvas.Font() = Font();
    aCanvas.Brush().Color = Color();
    aCanvas.Brush().Style = bsClear;
    const std::string text =
        FTextOptions == toCaption ? Caption() : std::to_string(int(GetPercentToShow())) + "%";
    unsigned format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    switch (FAlignment) {
    case taLeftJustify:
        format |= DT_LEFT;
        break;
    case taRightJustify:
        format |= DT_RIGHT;
        break;
    case taCenter:
        format |= DT_CENTER;
        break;
    }
    TNuvDrawTextStyles styles{Enabled() ? dtEnabled : dtDisabled};
    if (FUseFontColor) {
        DrawText3D(aCanvas, text, F3DCaption.get(), nullptr, styles, format, inner);
        return;
    }
    styles.Include(dtClip);
    aCanvas.Font().SetColor(Color());
    DrawText3D(aCanvas, text, F3DCaption.get(), &dest, styles, format, inner);
    aCanvas.Font().SetColor(Unfilled);
    DrawText3D(aCanvas, text, F3DCaption.get(), &notDest, styles, format, inner);
}
