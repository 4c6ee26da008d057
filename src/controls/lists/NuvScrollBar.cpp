// TNuvScrollBar: range and position, layout of the arrows and the thumb, track presses with their
// repeat, thumb dragging, keys, wheel and painting.

#include "controls/lists/NuvScrollBar.h"

#include "controls/buttons/NuvButtonFrame.h"
#include "platform/windows/SystemMetrics.h"
#include "platform/windows/Window.h"
#include "themes/NuvClass.h"
#include "themes/NuvFaceMetrics.h"
#include "themes/NuvThemes.h"

#include <algorithm>
#include <cstdlib>

// These three return the shared enumeration tables for the scroll bar's published enum properties.
const TEnumInfo& NuvScrollBarKindInfo() {
    return EnumInfoOf<TNuvScrollBarKind>();
}

const TEnumInfo& NuvThumbModeInfo() {
    return EnumInfoOf<TNuvThumbMode>();
}

const TEnumInfo& NuvBackStyleInfo() {
    return EnumInfoOf<TNuvBackStyle>();
}

// ---- bevels ----------------------------------------------------------------------------------

TScrollBarBevel::TScrollBarBevel(void* AOwner) : TNuvBevel(AOwner) {
    // Both settings are made inside one update bracket. The bar's frame starts as a single lowered
    // line in standard mode.
    BeginUpdate();
    SetMode(bmStandard);
    SetStandardStyle(lsSingleLowered);
    EndUpdate(false);
}

// The thumb's frame defaults to a raised outer bevel. AdjustControls copies it onto the thumb
// panel.
TThumbBevel::TThumbBevel(void* AOwner) : TNuvBevel(AOwner) {
    BeginUpdate();
    SetStyleOuter(bvRaised);
    EndUpdate(false);
}

// ---- arithmetic ------------------------------------------------------------------------------

namespace NuvScrollMath {

// Rounds Num / Den to the nearest integer, with halves going to the even neighbour. Den must not
// be 0; each caller here passes a positive one. C++ division cuts towards zero, so for a negative
// Num the quotient is first moved down to the floor. Example: RoundDiv(-5, 2) starts with q = -2
// and r = -1, which becomes q = -3 and r = 1. That is a half, and q is odd, so the result is -2.
// RoundDiv(7, 2) gives 4 and RoundDiv(5, 2) gives 2.
std::int64_t RoundDiv(std::int64_t Num, std::int64_t Den) {
    if (Den < 0) {
        Num = -Num;
        Den = -Den;
    }
    std::int64_t q = Num / Den, r = Num % Den;
    if (r < 0) {
        --q;
        r += Den;
    }
    // r / Den is the fraction in [0, 1): above a half rounds up, a half to the even neighbour.
    if (2 * r > Den || (2 * r == Den && (q & 1) != 0)) ++q;
    return q;
}

// The thumb takes the visible share of the track: TrackLength * Extent / (Extent + Range). For
// example, a track of 80 with an extent of 120 and a range of 100 gives 80 * 120 / 220 = 43.6,
// which rounds to 44. An extent of 0, or a range that leaves no positive sum, gives the whole
// track. The floor of 16 is applied before the cap at TrackLength, so a track shorter than 16 gets
// a thumb as long as the track. A negative track gives 0.
int AutoThumbLength(int TrackLength, int Extent, std::int64_t Range) {
    std::int64_t length = TrackLength;
    if (Extent > 0 && std::int64_t(Extent) + Range > 0)
        length = RoundDiv(std::int64_t(TrackLength) * Extent, std::int64_t(Extent) + Range);
    length = std::max<std::int64_t>(length, 16);
    length = std::min<std::int64_t>(length, TrackLength);
    return int(std::max<std::int64_t>(length, 0));
}

// Places the thumb in proportion to the position: Round((Position - Min) * room / (Max - Min)).
// Example: span 100, thumb 20, range 0..50 and position 25 give room 80 and an offset of 25 * 80 /
// 50 = 40. The thumb stays at the start when it fills the span or the range is empty.
int ThumbOffset(int Span, int ThumbLength, int Min, int Max, int Position) {
    const int room = Span - ThumbLength;
    if (room <= 0 || Max <= Min) return 0;
    const std::int64_t offset = RoundDiv((std::int64_t(Position) - Min) * room, std::int64_t(Max) - Min);
    return int(std::clamp<std::int64_t>(offset, 0, room));
}

// The inverse of ThumbOffset. The pixels moved are scaled by range / room and added to the
// position the drag began at. Example: track 100, thumb 20 (room 80), range 0..50, start 10 and 8
// pixels moved give 10 + Round(8 * 50 / 80) = 15. A room of at least 1 keeps the divisor positive,
// and the result is clamped to the range.
int DragPosition(int TrackLength, int ThumbLength, int Min, int Max, int StartPosition, int Moved) {
    if (Max <= Min) return Min;
    const int room = std::max(1, TrackLength - ThumbLength);
    const std::int64_t p = StartPosition + RoundDiv(std::int64_t(Moved) * (std::int64_t(Max) - Min), room);
    return int(std::clamp<std::int64_t>(p, Min, Max));
}

} // namespace NuvScrollMath

// ---- construction ----------------------------------------------------------------------------

TNuvScrollBar::TNuvScrollBar(TComponent* AOwner)
    : TNuvCustomBevelPanel(AOwner, std::make_unique<TScrollBarBevel>()),
      FBack(std::make_unique<TNuvFillObject>(this)), FThumbBevel(std::make_unique<TThumbBevel>(this)),
      FB(std::make_shared<TBitmap>()) {
    // AdjustControls returns at once while the bar is updating. Everything up to EndUpdate is
    // therefore set without laying out, and the explicit AdjustControls at the end does the first
    // layout.
    BeginUpdate();
    // The bar takes no child controls at design time and does not draw its parent's background. It
    // paints every pixel itself.
    FControlStyle = (FControlStyle & ~(csAcceptsControls | csParentBackground)) | csOpaque;
    SetTabStop(true);
    // The default size is 121 x 16, horizontal, and the position is kept.
    SetBounds(Left(), Top(), 121, 16);
    FBack->SetStyle(sfBrushBitmap);
    FBack->OnChange = [this](TNuvObject* Sender) { ObjectChanged(Sender); };
    // A change to the thumb bevel must reach the thumb panel. AdjustControls copies the bevel onto
    // it, and the thumb is then repainted.
    FThumbBevel->OnChange = [this](TNuvObject*) {
        AdjustControls();
        if (FBtnS) FBtnS->Invalidate();
    };
    // Starts with the classic 8 x 8 track tile; UpdateTrackImage may replace it once a window
    // exists.
    MakePattern();

    // Both arrows are spin buttons parented to the bar. Their presses and releases go through
    // ArrowMouse, which reports them in the bar's coordinates.
    auto arrow = [this] {
        auto* b = new TNuvSpinButton(this);
        b->SetExtStyle(seSpinScrollBar);
        b->SetThemeMode(ThemeMode());
        b->SetParent(this);
        b->OnMouseDown = [this](TObject* s, TMouseButton btn, TShiftState sh, int x, int y) {
            ArrowMouse(true, btn, sh, x, y, static_cast<TControl*>(s));
        };
        b->OnMouseUp = [this](TObject* s, TMouseButton btn, TShiftState sh, int x, int y) {
            ArrowMouse(false, btn, sh, x, y, static_cast<TControl*>(s));
        };
        return b;
    };
    // FBtn1 goes at the start and FBtn2 at the end. AdjustControls picks which arrow each shows
    // for the current Kind. Each arrow therefore gets both the vertical and the horizontal click
    // handler, so a change of Kind needs no rewiring.
    FBtn1 = arrow();
    FBtn2 = arrow();
    FBtn1->OnTopClick = FBtn1->OnLeftClick = [this](TObject*) { LineStep(-1, true); };
    FBtn2->OnBottomClick = FBtn2->OnRightClick = [this](TObject*) { LineStep(1, true); };

    // The thumb is created last. AdjustControls does nothing until all three children exist, so
    // the call below is the first one that places them.
    FBtnS = new TNuvScrollBarThumb(this);
    FBtnS->SetThemeMode(ThemeMode());
    FBtnS->SetParent(this);
    EndUpdate(false);
    AdjustControls();
}

// Any running repeat is stopped so that no timer tick calls TrackPress on a bar being destroyed.
// The lambdas that capture this are then detached from the settings objects.
TNuvScrollBar::~TNuvScrollBar() {
    Destroying();
    StopRepeat();
    FBack->OnChange = nullptr;
    FThumbBevel->OnChange = nullptr;
}

// The themed track picture and the caret both need the window, so both are refreshed once it
// exists.
void TNuvScrollBar::CreateWnd() {
    inherited::CreateWnd();
    UpdateTrackImage();
    AdjustControls();
}

// The window's timers end with the window: a repeat must not be taken for running still.
void TNuvScrollBar::DestroyWnd() {
    StopRepeat();
    inherited::DestroyWnd();
}

// SetThumbFlat only stores the flag, so it is applied to the thumb once loading is over. The track
// and layout follow the loaded size and settings.
void TNuvScrollBar::Loaded() {
    inherited::Loaded();
    if (FBtnS) FBtnS->SetFlat(FThumbFlat);
    UpdateTrackImage();
    AdjustControls();
}

// ---- setters ---------------------------------------------------------------------------------

void TNuvScrollBar::SetMax(int Value) {
    // A maximum below FMin is raised to FMin instead of swapping the bounds. With Min 0,
    // SetMax(-5) gives Max 0. A position past the new maximum is pulled back to it.
    if (Value == FMax) return;
    FMax = std::max(Value, FMin);
    if (FPosition > FMax) SetPosition(FMax);
    AdjustControls();
}

// The mirror of SetMax: a minimum above FMax becomes FMax, and a position below it is raised.
void TNuvScrollBar::SetMin(int Value) {
    if (Value == FMin) return;
    FMin = std::min(Value, FMax);
    if (FPosition < FMin) SetPosition(FMin);
    AdjustControls();
}

// The value is clamped into Min..Max, and nothing happens when it is unchanged. OnScroll is not
// called from here; the callers that report a move do so through Notify or Raise.
void TNuvScrollBar::SetPosition(int Value) {
    Value = std::clamp(Value, FMin, FMax);
    if (!Store(FPosition, Value)) return;
    AdjustControls();
}

// Negative widths are stored as 0.
void TNuvScrollBar::SetButtonWidth(int Value) {
    if (!Store(FButtonWidth, std::max(0, Value))) return;
    AdjustControls();
    Invalidate();
}

// In tmAuto, AdjustControls computes the length and this setter ignores the value. Set ThumbMode
// to tmFixed first if a fixed length is wanted.
void TNuvScrollBar::SetThumbLength(int Value) {
    if (FThumbMode == tmAuto) return;
    if (!Store(FThumbLength, std::max(0, Value))) return;
    AdjustControls();
}

void TNuvScrollBar::SetThumbMode(TNuvThumbMode Value) {
    if (!Store(FThumbMode, Value)) return;
    AdjustControls();
}

// The stored value is kept as given. A value of 0 or less sizes the bar to the system's scroll bar
// thickness: the height for a horizontal bar, the width for a vertical one.
void TNuvScrollBar::SetBarWidth(int Value) {
    if (!Store(FBarWidth, Value)) return;
    if (FKind == skHorizontal)
        SetHeight(Value > 0 ? Value : GetSystemMetrics(SM_CYHSCROLL));
    else
        SetWidth(Value > 0 ? Value : GetSystemMetrics(SM_CXVSCROLL));
    AdjustControls();
}

// The bar's own pixel sizes are scaled before the inherited scaling. A fixed thumb is scaled,
// while an automatic one is recomputed by AdjustControls. A BarWidth of 0 stays 0 and keeps
// following the system metric. Example: M = 144 and D = 96 turn a button width of 16 into 24.
void TNuvScrollBar::ChangeScale(int M, int D) {
    if (M != D && M > 0 && D > 0) {
        FButtonWidth = std::max(0, MulDiv(FButtonWidth, M, D));
        if (FThumbMode == tmFixed) FThumbLength = std::max(0, MulDiv(FThumbLength, M, D));
        if (FBarWidth > 0) FBarWidth = MulDiv(FBarWidth, M, D);
    }
    inherited::ChangeScale(M, D);
    if (M == D || M <= 0 || D <= 0) return;
    AdjustControls();
    Invalidate();
}

// At design time, outside loading, the width and height swap, so a 121 x 16 horizontal bar becomes
// 16 x 121 when made vertical.
void TNuvScrollBar::SetKind(TNuvScrollBarKind Value) {
    if (!Store(FKind, Value)) return;
    if (IsDesigning() && !IsLoading()) SetBounds(Left(), Top(), Height(), Width());
    if (!IsUpdating()) UpdateTrackImage();
    AdjustControls();
    Invalidate();
}

void TNuvScrollBar::SetThumbColor(TColor Value) {
    if (!Store(FThumbColor, Value)) return;
    AdjustControls();
    if (FBtnS) FBtnS->Invalidate();
}

// Only stored. The thumb takes the flag at the next AdjustControls or in Loaded.
void TNuvScrollBar::SetThumbFlat(bool Value) {
    FThumbFlat = Value;
}

void TNuvScrollBar::SetThumbCursor(TCursor Value) {
    if (!Store(FThumbCursor, Value)) return;
    AdjustControls();
}

// Turning the focus mark off removes the caret at once, and UpdateCaret will not create it again.
void TNuvScrollBar::SetHideFocus(bool Value) {
    if (!Store(FHideFocus, Value)) return;
    if (Value) HideCaret();
    AdjustControls();
}

// Always refreshes, even when the value is unchanged, through ObjectChanged's layout and
// invalidation.
void TNuvScrollBar::SetBackStyle(TNuvBackStyle Value) {
    FBackStyle = Value;
    ObjectChanged(nullptr);
}

// The bar and its thumb follow the same tab stop setting.
void TNuvScrollBar::SetCanBeFocused(bool Value) {
    FCanBeFocused = Value;
    if (FBtnS) FBtnS->SetTabStop(Value);
    SetTabStop(Value);
}

// When the setting is switched on, the bar copies its parent's Ctl3D, but only if the parent
// publishes a boolean property of that name. Switching it off leaves Ctl3D as it is.
void TNuvScrollBar::SetParentCtl3D(bool Value) {
    if (!Store(FParentCtl3D, Value) || !Value || !Parent()) return;
    if (const TPropInfo* p = GetPropInfo(*Parent(), "Ctl3D"); p && p->Kind == tkBoolean)
        SetCtl3D(GetOrdProp(*Parent(), *p) != 0);
}

// While the bar is loading, reading or being destroyed, only the inherited handling runs. Loaded
// does the layout afterwards.
void TNuvScrollBar::ObjectChanged(TNuvObject* Sender) {
    inherited::ObjectChanged(Sender);
    if (ComponentState() & (csLoading | csReading | csDestroying)) return;
    AdjustControls();
    Invalidate();
}

// ---- geometry --------------------------------------------------------------------------------

void TNuvScrollBar::CalcPaintRect() {
    // Without a window FPaintRect keeps its last value. Otherwise it is the client area inset on
    // every side by the bevel's width.
    if (!HandleAllocated()) return;
    const int w = GetEffectiveBevel()->BevelExtend();
    FPaintRect = ClientRect().Inflated(-w, -w);
}

// The vertical arrows are BW - 1 tall, so the track between them is Height - 2 * (BW - 1) = Height
// - 2 * BW + 2. The horizontal arrows are BW wide, so no extra pixels are added there.
void TNuvScrollBar::CalcTrackLength() {
    if (FKind == skVertical)
        FTrackLength = FPaintRect.Height() - 2 * FButtonWidth + 2;
    else
        FTrackLength = FPaintRect.Width() - 2 * FButtonWidth;
}

// FLayingOut makes any call that arrives while a layout runs (child SetBounds can bring one)
// return at once; the scope clears it on exit. The caret is hidden before the thumb moves and is
// rebuilt by UpdateCaret at the end.
void TNuvScrollBar::AdjustControls() {
    if (IsUpdating() || !FBtnS || !FBtn1 || !FBtn2 || FLayingOut.Active()) return;
    if (ComponentState() & csDestroying) return;
    const TUpdateScope layingOut(FLayingOut);
    if (Focused()) HideCaret();
    // The thumb receives the bar's thumb settings in one update bracket before it is placed.
    FBtnS->BeginUpdate();
    FBtnS->SetFlat(FThumbFlat);
    FBtnS->Bevel().Assign(*FThumbBevel);
    FBtnS->SetColor(FThumbColor);
    FBtnS->SetCursor(FThumbCursor);
    FBtnS->EndUpdate(false);

    CalcPaintRect();
    const TRect& P = FPaintRect;
    const int BW = FButtonWidth;
    if (FKind == skVertical) {
        FBtn1->SetBounds(P.Left, P.Top, P.Width(), std::max(0, BW - 1));
        FBtn1->SetSpinButtons(SpinButtonBit(sbUp));
        FBtn2->SetBounds(P.Left, P.Bottom - BW + 1, P.Width(), std::max(0, BW - 1));
        FBtn2->SetSpinButtons(SpinButtonBit(sbDown));
        CalcTrackLength();
        // The extent handed to AutoThumbLength is the full length of the paint area. The thumb
        // then starts just below the top arrow, at P.Top + BW - 1, plus its offset.
        if (FThumbMode == tmAuto)
            FThumbLength = NuvScrollMath::AutoThumbLength(FTrackLength, P.Height(), std::int64_t(FMax) - FMin);
        const int offset = NuvScrollMath::ThumbOffset(FTrackLength, FThumbLength, FMin, FMax, FPosition);
        FBtnS->SetBounds(P.Left, P.Top + BW - 1 + offset, P.Width(), FThumbLength);
    } else {
        // Layout, not looks alone: the classic arrows reach over the frame's bottom line and take
        // the clicks there; themed arrows keep inside the frame.
        const int c = FaceMetric(GetEffectiveThemeMode(), fmScrollArrowOverhang);
        FBtn1->SetBounds(P.Left, P.Top, BW, P.Height() + c);
        FBtn1->SetSpinButtons(SpinButtonBit(sbLeft));
        FBtn2->SetBounds(P.Right - BW, P.Top, BW, P.Height() + c);
        FBtn2->SetSpinButtons(SpinButtonBit(sbRight));
        CalcTrackLength();
        if (FThumbMode == tmAuto)
            FThumbLength = NuvScrollMath::AutoThumbLength(FTrackLength, P.Width(), std::int64_t(FMax) - FMin);
        // P.Width() - 2 * BW is the same length CalcTrackLength stored for a horizontal bar, so
        // both kinds place the thumb within the track between the arrows.
        const int offset =
            NuvScrollMath::ThumbOffset(P.Width() - 2 * BW, FThumbLength, FMin, FMax, FPosition);
        FBtnS->SetBounds(P.Left + BW + offset, P.Top, FThumbLength, P.Height());
    }
    UpdateCaret();
}

// ---- scroll notifications --------------------------------------------------------------------

void TNuvScrollBar::TakeHandlerPosition(int Pos) {
    // A position a handler changed is taken back through SetPosition, so it is clamped into the
    // range.
    if (Pos != FPosition) SetPosition(Pos);
}

// Each report is two calls: scEndScroll first, then Code. Between them, any position a handler
// wrote is applied. The handler is copied, so replacing OnScroll inside it does not change the
// call in progress. self shows whether a handler destroyed the bar, and in that case nothing
// further is touched.
void TNuvScrollBar::Notify(TScrollCode Code) {
    if (!OnScroll) return;
    const TScrollEvent handler = OnScroll;
    TComponentRef<TNuvScrollBar> self(this);
    int pos = FPosition;
    handler(this, scEndScroll, pos);
    if (!self) return;
    TakeHandlerPosition(pos);
    pos = FPosition;
    handler(this, Code, pos);
    if (self) TakeHandlerPosition(pos);
}

// Like Notify, but a single call with no scEndScroll before it.
void TNuvScrollBar::Raise(TScrollCode Code) {
    if (!OnScroll) return;
    const TScrollEvent handler = OnScroll;
    TComponentRef<TNuvScrollBar> self(this);
    int pos = FPosition;
    handler(this, Code, pos);
    if (self) TakeHandlerPosition(pos);
}

// Reports scTop at or below the minimum and scBottom at or above the maximum. With Min equal to
// Max, both are reported, unless the first handler destroys the bar.
void TNuvScrollBar::LimitCheck() {
    TComponentRef<TNuvScrollBar> self(this);
    if (FPosition <= FMin) Notify(scTop);
    if (self && FPosition >= FMax) Notify(scBottom);
}

void TNuvScrollBar::TakeFocus() {
    if (!Focused() && FCanBeFocused && CanFocus()) SetFocus();
}

// The sum is formed in 64 bits, so a large step from a position near the int limits cannot
// overflow before the clamp.
void TNuvScrollBar::StepPosition(std::int64_t Delta) {
    SetPosition(int(std::clamp<std::int64_t>(std::int64_t(FPosition) + Delta, FMin, FMax)));
}

// At the end already reached, nothing moves and nothing is reported. Otherwise the position moves
// by FSmall and Notify reports the line step, even when FSmall is 0.
void TNuvScrollBar::LineStep(int Direction, bool Focus) {
    if (Focus) TakeFocus();
    if (Direction < 0) {
        if (FPosition == FMin) return;
        StepPosition(-std::int64_t(FSmall));
        Notify(scLineUp);
    } else {
        if (FPosition == FMax) return;
        StepPosition(FSmall);
        Notify(scLineDown);
    }
}

// Every press and release of an arrow first reports scTop or scBottom if the position sits at an
// end. The event is then passed to the bar's own mouse handlers.
void TNuvScrollBar::ArrowMouse(bool Down, TMouseButton Button, TShiftState Shift, int X, int Y,
                               TControl* Sender) {
    TComponentRef<TNuvScrollBar> self(this);
    LimitCheck();
    if (!self) return;
    // The point in the bar's client coordinates.
    const TPoint p{X + (Sender ? Sender->Left() : 0), Y + (Sender ? Sender->Top() : 0)};
    if (Down) {
        if (OnMouseDown) OnMouseDown(this, Button, Shift, p.X, p.Y);
    } else {
        if (OnMouseUp) OnMouseUp(this, Button, Shift, p.X, p.Y);
    }
}

// ---- keyboard and wheel ----------------------------------------------------------------------

void TNuvScrollBar::KeyDown(int& Key, TShiftState Shift) {
    // Page keys move by FLarge and report through Raise, a single call. Arrow keys go through
    // LineStep, and so through Notify. After any handled key the ends are reported, including when
    // an arrow key was pressed at an end and LineStep moved nothing. Other keys leave at the
    // default case before that.
    inherited::KeyDown(Key, Shift);
    TComponentRef<TNuvScrollBar> self(this);
    switch (Key) {
    case VK_PRIOR:
        StepPosition(-std::int64_t(FLarge));
        Raise(scPageUp);
        break;
    case VK_NEXT:
        StepPosition(FLarge);
        Raise(scPageDown);
        break;
    case VK_LEFT:
    case VK_UP:
        LineStep(-1, true);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        LineStep(1, true);
        break;
    default:
        return;
    }
    if (!self) return;
    if (FPosition == FMin) Notify(scTop);
    if (self && FPosition == FMax) Notify(scBottom);
}

// One line step per notch, towards the start for a turn away from the user; a handler of
// OnMouseWheel that reports it handled the turn keeps the position.
bool TNuvScrollBar::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    // Whenever the bar is enabled and the turn is not zero, the wheel is reported handled. The
    // notch count is |WheelDelta| / WHEEL_DELTA, at least 1. A delta of 240 gives two line steps,
    // and a partial notch of 60 still gives one.
    if (inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    if (!Enabled() || WheelDelta == 0) return false;
    TComponentRef<TNuvScrollBar> self(this);
    const int notches = std::max(1, std::abs(WheelDelta) / WHEEL_DELTA);
    for (int i = 0; i < notches && self; ++i)
        LineStep(WheelDelta > 0 ? -1 : 1, false);
    if (self) LimitCheck();
    return true;
}

// ---- track presses ---------------------------------------------------------------------------

int TNuvScrollBar::SideOfThumb(int X, int Y) const {
    // The answer is -1 before the thumb, 1 after it and 0 on it. The pixel just past the thumb's
    // end still counts as on it. Example: with a thumb at Left 40 and Width 20, X = 39 gives -1, X
    // from 40 to 60 gives 0, and X = 61 gives 1.
    const int at = FKind == skVertical ? Y : X;
    const int start = FKind == skVertical ? FBtnS->Top() : FBtnS->Left();
    const int extent = FKind == skVertical ? FBtnS->Height() : FBtnS->Width();
    if (at < start) return -1;
    if (at > start + extent) return 1;
    return 0;
}

void TNuvScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // MX and MY keep the pointer's last point, which each repeat tick presses again. Only a left
    // press on the track gets a repeat side.
    MX = X;
    MY = Y;
    FRepeatSide = Button == mbLeft ? SideOfThumb(X, Y) : 0;
    TrackPress(Button, Shift, X, Y, false);
}

// The press pages towards the pointer. Repeats page only the way the press began and stop once
// the thumb reaches the pointer, so a page larger than the thumb cannot swing it to and fro
// around the pointer.
void TNuvScrollBar::TrackPress(TMouseButton Button, TShiftState Shift, int X, int Y, bool Repeat) {
    // The repeat starts on the first press only, and only when the press began off the thumb. A
    // tick whose pointer is no longer on the starting side stops without paging. After a page, the
    // side is checked again. Example: pointer to the right of the thumb (side 1) pages down until
    // the thumb covers the pointer; side 0 then stops the repeat.
    TComponentRef<TNuvScrollBar> self(this);
    TakeFocus();
    inherited::MouseDown(Button, Shift, X, Y);
    if (!self) return;
    if (Button == mbLeft && !Repeating() && !Repeat && FRepeatSide != 0) StartRepeat();
    const int side = SideOfThumb(X, Y);
    if (Repeat && side != FRepeatSide) {
        StopRepeat();
        return;
    }
    if (side < 0) {
        StepPosition(-std::int64_t(FLarge));
        Notify(scPageUp);
    } else if (side > 0) {
        StepPosition(FLarge);
        Notify(scPageDown);
    }
    if (!self) return;
    if (SideOfThumb(X, Y) != FRepeatSide) StopRepeat();
    LimitCheck();
}

// Repeats every 100 ms, either through the application's shared timer or through window timer 1.
// Without a window and without the shared timer, no repeat starts. Each tick uses MX and MY, which
// MouseMove keeps current, so moving the pointer during the press moves the target.
void TNuvScrollBar::StartRepeat() {
    constexpr unsigned TrackRepeatMs = 100;
    auto tick = [this] {
        // A press that ended without reaching the bar (the capture was taken away) repeats no more.
        if (!MouseCapture()) {
            StopRepeat();
            return;
        }
        TrackPress(mbLeft, 0, MX, MY, true);
    };
    if (FUseGlobalTimer) {
        FPoolTimer = NuvApplication().GlobalTimer().Add(TrackRepeatMs, tick);
    } else if (HandleAllocated()) {
        FTimerId = SetTimer(Handle(), 1, TrackRepeatMs, [tick](HWND, UINT_PTR) { tick(); });
    }
}

// Both ids are cleared, so a second call finds nothing left to stop.
void TNuvScrollBar::StopRepeat() {
    if (FPoolTimer) NuvApplication().GlobalTimer().Remove(FPoolTimer);
    FPoolTimer = 0;
    if (FTimerId && HandleAllocated()) KillTimer(Handle(), FTimerId);
    FTimerId = 0;
}

// Any release ends a repeat and forgets which side the press began on.
void TNuvScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    StopRepeat();
    FRepeatSide = 0;
    inherited::MouseUp(Button, Shift, X, Y);
}

// ---- thumb drag ------------------------------------------------------------------------------

void TNuvScrollBar::ThumbMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The point arrives in the bar's coordinates, because the thumb has added its own offset. The
    // pressed look is set for any button. The drag start is recorded only for a left press when
    // FAllowMousePos is set.
    TComponentRef<TNuvScrollBar> self(this);
    TakeFocus();
    if (!self) return;
    FBtnS->FPress.ButtonDown();
    if (Button == mbLeft && FAllowMousePos) {
        FOldPosition = FPosition;
        FMoveThumb = true;
        FMousePos = {X, Y};
        FDragStart = {X, Y};
    }
    inherited::MouseDown(Button, Shift, X, Y);
}

// The position follows the pointer's distance from where the drag began, not the sum of rounded
// moves: a slow drag of one pixel at a time moves it as far as one quick move would.
void TNuvScrollBar::MouseMove(TShiftState Shift, int X, int Y) {
    // The pointer is tracked even when no drag runs, because a track repeat reads it.
    MX = X;
    MY = Y;
    if ((Shift & ssLeft) && FMoveThumb) {
        TComponentRef<TNuvScrollBar> self(this);
        const int moved = FKind == skVertical ? Y - FDragStart.Y : X - FDragStart.X;
        SetPosition(NuvScrollMath::DragPosition(FTrackLength, FThumbLength, FMin, FMax, FOldPosition, moved));
        Raise(scTrack);
        if (!self) return;
        FMousePos = {X, Y};
        // After the scTrack report, the ends are reported too, so a drag to either end also
        // produces scTop or scBottom.
        if (FPosition == FMin) Notify(scTop);
        if (self && FPosition == FMax) Notify(scBottom);
        if (!self) return;
    }
    inherited::MouseMove(Shift, X, Y);
}

void TNuvScrollBar::ThumbMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TComponentRef<TNuvScrollBar> self(this);
    // The release counts as a click only inside the thumb's bounds. BoundsRect and the point are
    // both in the bar's coordinates. The final position is then reported as scPosition, after
    // scEndScroll.
    if (Button == mbLeft) FMoveThumb = false;
    inherited::MouseUp(Button, Shift, X, Y);
    if (!self) return;
    FBtnS->FPress.ButtonUp(FBtnS->BoundsRect().Contains({X, Y}));
    Notify(scPosition);
}

void TNuvScrollBar::ThumbCaptureLost() {
    // Acts only while a drag or a press is held. It ends the drag and reports the position as a
    // release would, since no release will come.
    if ((ComponentState() & csDestroying) || (!FMoveThumb && !FBtnS->FPress.Held())) return;
    FMoveThumb = false;
    FBtnS->FPress.CaptureLost();
    Notify(scPosition);
}

// ---- focus caret -----------------------------------------------------------------------------

void TNuvScrollBar::HideCaret() {
    // The caret is shared by the whole window system, so it is destroyed only when it still
    // belongs to the thumb's window.
    if (!FCaretShown) return;
    FCaretShown = false;
    if (FBtnS && FBtnS->HandleAllocated() && WindowSystem().Caret().Owner() == FBtnS->Handle())
        DestroyCaret();
}

// The focus shows as a caret over the thumb, tiled with the classic track pattern (white and the
// bar's colour). Xor-ed over whatever the thumb shows, its white dots invert the thumb, themed or
// classic; the themed track picture would blend in instead.
void TNuvScrollBar::UpdateCaret() {
    // The caret is the thumb's size less 3 in each direction, placed at (1, 1) inside it. A 20 x
    // 16 thumb gets a 17 x 13 caret. A thumb of 3 pixels or less on either side has no caret.
    const bool wanted = Focused() && !FHideFocus && FBtnS->HandleAllocated();
    if (!wanted) {
        HideCaret();
        return;
    }
    const int w = FBtnS->Width() > 2 ? FBtnS->Width() - 3 : 0;
    const int h = FBtnS->Height() > 2 ? FBtnS->Height() - 3 : 0;
    auto picture = std::make_shared<TBitmap>(std::max(w, 1), std::max(h, 1));
    // A checkerboard: pixels whose x + y is even are white, and the rest take the bar's colour.
    const TColor odd = ColorToRGB(Color());
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x)
            picture->SetPixel(x, y, (x + y) % 2 == 0 ? clWhite : odd);
    if (w == 0 || h == 0) {
        HideCaret();
        return;
    }
    CreateCaret(FBtnS->Handle(), picture, w, h);
    SetCaretPos(1, 1);
    ShowCaret(FBtnS->Handle());
    FCaretShown = true;
}

// ---- track picture ---------------------------------------------------------------------------

TNuvFace TNuvScrollBar::TrackFace(const TRect& Rect) const {
    TNuvFace face;
    // The lower track face is used for the whole track, in the orientation that Kind gives.
    face.SetDetail(FKind == skHorizontal ? tsLowerTrackHorzNormal : tsLowerTrackVertNormal);
    face.State = Enabled() ? fsNormal : fsDisabled;
    face.Rect = Rect;
    face.Color = Color();
    return face;
}

// The classic track repeats every two pixels, so one 8 x 8 tile of it laid from the client's
// corner paints any bar.
void TNuvScrollBar::MakePattern() {
    // ttmNone draws the classic track, whatever theme the bar uses.
    FB = std::make_shared<TBitmap>(8, 8);
    NuvThemeServices().DrawFace(ttmNone, &FB->Canvas(), TrackFace(FB->BoundsRect()));
}

// A themed track is one picture as large as the bar, over the bar's colour; where no theme paints
// it the pattern comes back, so a bar whose theme is switched off does not keep the themed track.
void TNuvScrollBar::UpdateTrackImage() {
    // The bar's colour is laid down first, and the theme draws over it. Only a Themed answer keeps
    // this picture as the tile.
    if (Width() > 0 && Height() > 0) {
        auto picture = std::make_shared<TBitmap>(Width(), Height());
        picture->Fill(ColorToRGB(Color()));
        if (NuvThemeServices()
                .DrawFace(GetEffectiveThemeMode(), &picture->Canvas(), TrackFace(picture->BoundsRect()))
                .Themed) {
            FB = std::move(picture);
            return;
        }
    }
    MakePattern();
}

// ---- painting --------------------------------------------------------------------------------

void TNuvScrollBar::Paint() {
    // A size-box face stands in for the frame where the look frames the bar. Where it is not
    // themed, the bevel draws the frame.
    if (IsUpdating()) return;
    TCanvas& c = Canvas();
    FillBackground();
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    TNuvBevel* bevel = GetEffectiveBevel();
    // Whether the bevel setting is used at all: the platform styles frame every bar themselves,
    // a renderer only a bar whose bevel leaves the frame to the look. The classic look has no
    // size-box face, so there the bevel always draws the frame.
    const bool frameFromLook = mode == ttmPlatform || bevel->Mode() == bmWindows;
    TNuvFace sizeBox;
    sizeBox.SetDetail(tsSizeBoxRightAlign);
    sizeBox.Rect = ClientRect();
    sizeBox.Color = Color();
    if (!frameFromLook || !NuvThemeServices().DrawFace(mode, &c, sizeBox).Themed)
        bevel->PaintBevel(c, ClientRect(), FTransparent);
    CalcPaintRect();
    TNuvFillObject* fill = GetEffectiveFillObject();
    if (!fill) fill = FBack.get();
    // A transparent bar, or a fill whose style is none, leaves the track unpainted.
    if (fill->Style() != sfNone && !FTransparent) {
        if (FBackStyle == bsUser) {
            fill->FillCanvas(c, FPaintRect, Color());
        } else {
            // The picture tiled from the client origin.
            const TBitmap& tile = *FB;
            const TCanvasStateGuard guard = c.Save();
            c.SetCopyMode(cmSrcCopy);
            const int tw = tile.Width(), th = tile.Height();
            if (tw > 0 && th > 0) {
                // Tiles start at the multiple of the tile size at or before the paint area's
                // corner, so the pattern lines up with the client origin. Example: a Left of 2
                // with a tile width of 8 gives x0 = 0. The first tile is clipped to columns 2..8,
                // and the source starts at column 2.
                const int x0 = FPaintRect.Left - FPaintRect.Left % tw,
                          y0 = FPaintRect.Top - FPaintRect.Top % th;
                for (int y = y0; y < FPaintRect.Bottom; y += th)
                    for (int x = x0; x < FPaintRect.Right; x += tw) {
                        const TRect dest = TRect(x, y, x + tw, y + th).Intersected(FPaintRect);
                        if (dest.IsEmpty()) continue;
                        c.CopyRect(dest, tile, dest.Offsetted(-x, -y));
                    }
            }
        }
    }
    // The layout is refreshed at every paint, which also rebuilds the caret.
    AdjustControls();
}

// ---- messages --------------------------------------------------------------------------------

void TNuvScrollBar::DoMouseExit() {
    // The arrows are told the pointer has gone, so their hover look is cleared when the pointer
    // leaves the bar.
    FBtn1->MouseLeave();
    FBtn2->MouseLeave();
    inherited::DoMouseExit();
}

void TNuvScrollBar::DoThemeChanged() {
    // The two arrows and the thumb take the bar's ThemeMode and are told of the change. The track
    // picture is rebuilt before the inherited handling and before the new layout.
    for (TControl* part :
         {static_cast<TControl*>(FBtn1), static_cast<TControl*>(FBtn2), static_cast<TControl*>(FBtnS)}) {
        if (auto* b = dynamic_cast<TNuvSpinButton*>(part)) b->SetThemeMode(ThemeMode());
        if (auto* t = dynamic_cast<TNuvScrollBarThumb*>(part)) t->SetThemeMode(ThemeMode());
        part->Perform(CM_NUVTHEMECHANGED);
        part->Invalidate();
    }
    UpdateTrackImage();
    inherited::DoThemeChanged();
    AdjustControls();
    Invalidate();
}

void TNuvScrollBar::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_GETDLGCODE:
        // The bar asks for arrow keys and characters, so a dialog does not use the arrows for
        // moving between controls and KeyDown receives them.
        m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case WM_SETFOCUS:
        // While loading, or when focusing is turned off, the message is swallowed and the
        // inherited handling does not see it.
        if (IsLoading() || !FCanBeFocused) return;
        inherited::Dispatch(m);
        AdjustControls();
        return;
    case WM_KILLFOCUS:
        HideCaret();
        inherited::Dispatch(m);
        return;
    case WM_SIZE:
        inherited::Dispatch(m);
        UpdateTrackImage();
        AdjustControls();
        return;
    case CM_ENABLEDCHANGED:
        inherited::Dispatch(m);
        // A disabled bar hides its thumb, disables both arrows and stops any repeat.
        FBtnS->SetVisible(Enabled());
        FBtn1->SetEnabled(Enabled());
        FBtn2->SetEnabled(Enabled());
        if (!Enabled()) StopRepeat();
        Invalidate();
        return;
    case CM_COLORCHANGED:
        inherited::Dispatch(m);
        UpdateTrackImage();
        Invalidate();
        return;
    case CM_STYLECHANGED:
        inherited::Dispatch(m);
        UpdateTrackImage();
        Invalidate();
        return;
    case WM_CANCELMODE:
        // A cancelled mode ends any repeat before the inherited handling runs.
        StopRepeat();
        inherited::Dispatch(m);
        return;
    default:
        inherited::Dispatch(m);
    }
}

// ---- TNuvScrollBarThumb ----------------------------------------------------------------------

TNuvScrollBarThumb::TNuvScrollBarThumb(TComponent* AOwner) : TNuvCustomPanelFill(AOwner) {
    // The thumb is a panel that is not opaque, has no caption and takes no child controls. It is
    // framed by a raised standard bevel and is not a tab stop. Any change to its pressed state
    // repaints it.
    FControlStyle &= ~(csAcceptsControls | csOpaque | csSetCaption);
    Bevel().BeginUpdate();
    Bevel().SetMode(bmStandard);
    Bevel().SetStandardStyle(lsRaised);
    Bevel().EndUpdate(false);
    SetTabStop(false);
    FillObject().SetStyle(sfBitmap);
    FPress.OnChange = [this](const TNuvPressState::TChange&) { Invalidate(); };
}

TNuvScrollBar* TNuvScrollBarThumb::ScrollBar() const {
    // The answer is null when the parent is not a scroll bar. The thumb then handles the mouse as
    // a plain panel.
    return dynamic_cast<TNuvScrollBar*>(Parent());
}

TNuvFace TNuvScrollBarThumb::ThumbFace(bool Vertical, TNuvButtonState State, const TRect& Rect) const {
    TNuvFace face;
    // The detail is the normal thumb detail shifted by the offset for the given button state.
    face.SetDetail(TThemedScrollBar(int(Vertical ? tsThumbBtnVertNormal : tsThumbBtnHorzNormal) +
                                    ButtonStateDetailOffset(State)));
    face.State = ButtonFaceState(State);
    face.Rect = Rect;
    face.Color = Color();
    return face;
}

// The thumb draws in the bar's effective theme mode, or in its own when it has no bar.
TNuvThemeMode TNuvScrollBarThumb::BarThemeMode() const {
    const TNuvScrollBar* bar = ScrollBar();
    return bar ? bar->GetEffectiveThemeMode() : GetEffectiveThemeMode();
}

void TNuvScrollBarThumb::CreateGripBmp(bool Vertical) {
    // The picture is at least 1 x 1. It holds the hover thumb face over the thumb's colour and
    // becomes the fill, centred. The changes are grouped in one update.
    TBitmap b(std::max(Width(), 1), std::max(Height(), 1));
    b.Fill(ColorToRGB(Color()));
    NuvThemeServices().DrawFace(BarThemeMode(), &b.Canvas(),
                                ThumbFace(Vertical, bsMouseOver, b.BoundsRect()));
    FillObject().BeginUpdate();
    FillObject().SetBitmap(b);
    FillObject().SetTileMode(tmCenter);
    FillObject().SetStyle(sfBitmap);
    FillObject().EndUpdate(true);
}

void TNuvScrollBarThumb::Paint() {
    if (IsUpdating()) return;
    const TNuvThemeMode mode = BarThemeMode();
    FillBackground();
    const TNuvScrollBar* bar = ScrollBar();
    const bool vertical = bar && bar->Kind() == skVertical;
    // A held press shows as bsDown, whatever the pointer is over.
    const TNuvButtonState state = FPress.Held() ? bsDown : FPress.State();
    const TRect r = ClientRect();
    TCanvas& c = Canvas();
    // The classic thumb is this panel, framed by the bar's thumb bevel and filled with its colour
    // and grip; a theme's thumb ignores those settings.
    TNuvFace thumb = ThumbFace(vertical, state, r);
    // Where no theme draws the thumb, Beneath paints the panel itself with its bevel, colour and
    // fill.
    thumb.Beneath = [this](TCanvas&, const TRect&) { inherited::Paint(); };
    NuvThemeServices().DrawFace(mode, &c, thumb);
    const TPoint centre{r.Left + r.Width() / 2, r.Top + r.Height() / 2};
    // The grip starts as 4 x 4 around the centre. On each axis where it starts beyond 4 pixels, it
    // grows to 8. Example: in a 40 x 16 thumb the centre is (20, 8), and the grip grows from (18,
    // 6, 22, 10) to (16, 4, 24, 12).
    TRect grip(centre.X - 2, centre.Y - 2, centre.X + 2, centre.Y + 2);
    if (grip.Top > 4) {
        grip.Top -= 2;
        grip.Bottom += 2;
    }
    if (grip.Left > 4) {
        grip.Left -= 2;
        grip.Right += 2;
    }
    TNuvFace gripper;
    gripper.SetDetail(vertical ? tsGripperVertNormal : tsGripperHorzNormal);
    gripper.Rect = grip;
    gripper.Color = Color();
    NuvThemeServices().DrawFace(mode, &c, gripper);
}

void TNuvScrollBarThumb::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The thumb adds its Left and Top, so the bar receives the point in its own coordinates.
    if (TNuvScrollBar* bar = ScrollBar())
        bar->ThumbMouseDown(Button, Shift, X + Left(), Y + Top());
    else
        inherited::MouseDown(Button, Shift, X, Y);
}

void TNuvScrollBarThumb::MouseMove(TShiftState Shift, int X, int Y) {
    if (TNuvScrollBar* bar = ScrollBar()) {
        // The thumb moves under the pointer: its own offset is taken before the move.
        const int dx = Left(), dy = Top();
        bar->MouseMove(Shift, X + dx, Y + dy);
    } else {
        inherited::MouseMove(Shift, X, Y);
    }
}

void TNuvScrollBarThumb::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (TNuvScrollBar* bar = ScrollBar())
        bar->ThumbMouseUp(Button, Shift, X + Left(), Y + Top());
    else
        inherited::MouseUp(Button, Shift, X, Y);
}

bool TNuvScrollBarThumb::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    // Wheel turns over the thumb scroll the bar.
    if (TNuvScrollBar* bar = ScrollBar()) return bar->DoMouseWheel(Shift, WheelDelta, MousePos);
    return inherited::DoMouseWheel(Shift, WheelDelta, MousePos);
}

void TNuvScrollBarThumb::DoMouseEnter() {
    inherited::DoMouseEnter();
    // The pressed state tracks the hover, which gives the thumb's mouse-over look.
    FPress.PointerOver();
}

void TNuvScrollBarThumb::DoMouseExit() {
    inherited::DoMouseExit();
    FPress.PointerGone();
}

void TNuvScrollBarThumb::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CM_ENABLEDCHANGED:
        inherited::Dispatch(m);
        // The pressed state follows the thumb's enabled state.
        FPress.SetEnabled(Enabled());
        return;
    case WM_SETFOCUS:
        // The bar holds the focus for its thumb.
        if (TNuvScrollBar* bar = ScrollBar(); bar && bar->CanBeFocused() && bar->CanFocus()) {
            bar->SetFocus();
            return;
        }
        inherited::Dispatch(m);
        return;
    case WM_CAPTURECHANGED:
        inherited::Dispatch(m);
        // Taken away while the button is still down (a release clears that first): a dialog or
        // a menu took the mouse, and no release will come.
        if ((ControlState() & csLButtonDown) && !MouseCapture())
            if (TNuvScrollBar* bar = ScrollBar()) bar->ThumbCaptureLost();
        return;
    default:
        inherited::Dispatch(m);
    }
}
