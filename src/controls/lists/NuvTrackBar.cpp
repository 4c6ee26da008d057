// TNuvCustomTrackBar: settings, the position scale, mouse, keyboard, wheel and the page-repeat
// timer. The thumb strip and the paint live in NuvTrackBarPaint.cpp, the class tables in
// NuvTrackBarPublished.cpp.
//
// Input, as a table of what each gesture does:
//   left press on the thumb      dragging starts (pressed cell); moves set Position (scTrack)
//   left press on the track      one page towards the press (scPageUp/scPageDown), then the
//                                repeat timer pages on every 300 ms while the pointer stays on
//                                the track on the same side of the thumb; it stops for good at
//                                the first tick that finds the thumb past the pointer
//   release                      timer off; after a drag scPosition; always scEndScroll
//   Page Up/Down, Home/End,      a step through OnTrack, then Position, then scEndScroll
//   arrows, wheel

#include "controls/lists/NuvTrackBar.h"

#include "controls/base/NuvImageListBridge.h"
#include "platform/forms/Forms.h"
#include "themes/NuvClass.h"

#include <algorithm>

TNuvCustomTrackBar::TNuvCustomTrackBar(TComponent* AOwner)
    : TNuvCustomPanel(AOwner), FTrackFillObject(std::make_unique<TNuvFillObject>(this)) {
    BeginUpdate();
    // A slider holds no child controls and paints all of its client area itself.
    FControlStyle = (FControlStyle & ~(csAcceptsControls | csParentBackground)) | csOpaque;
    SetThemeMode(ttmNone);
    SetTabStop(true);
    SetBounds(Left(), Top(), 220, 35);
    EndUpdate(false);
    FTrackFillObject->OnChange = [this](TNuvObject* Sender) { ObjectChanged(Sender); };
    BuildThumbStrip();
}

TNuvCustomTrackBar::~TNuvCustomTrackBar() {
    Destroying();
    DropRepeatTimer();
    FTrackFillObject->OnChange = nullptr;
}

// ---- range and position ----------------------------------------------------------------------

long long TNuvCustomTrackBar::Clamp(long long Value) const {
    return std::clamp<long long>(Value, FMin, std::max(FMin, FMax));
}

void TNuvCustomTrackBar::SetMaxValue(int Value) {
    if (Value == FMax) return;
    FMax = Value;
    FMin = std::min(FMin, Value);
    SetPosition(FPosition);
    Invalidate();
}

void TNuvCustomTrackBar::SetMinValue(int Value) {
    FMin = Value;
    FMax = std::max(Value, FMax);
    SetPosition(FPosition);
    Invalidate();
}

void TNuvCustomTrackBar::SetRange(int Value1, int Value2) {
    // An inverted pair keeps the range one value wide at Value1, as the MinValue setter would.
    FMin = Value1;
    FMax = std::max(Value1, Value2);
    FPosition = Value1;
}

void TNuvCustomTrackBar::SetPosition(int Value) {
    const int v = int(Clamp(Value));
    if (v == FPosition) return;
    if (IsDesigning()) {
        FPosition = v;
        Invalidate();
        return;
    }
    const TRect old = FBRect;
    FPosition = v;
    if (HandleAllocated()) InvalidateRect(WindowHandle(), &old, false);
    InvalidateThumb();
    DoChange();
}

void TNuvCustomTrackBar::DoChange() {
    if (OnChange) OnChange(this);
}

void TNuvCustomTrackBar::DoTrack(TScrollCode Code, int& Value) {
    if (OnTrack) OnTrack(this, Code, Value);
}

// ---- settings --------------------------------------------------------------------------------

void TNuvCustomTrackBar::SetOrientation(TNuvOrientation Value) {
    if (!Store(FOrientation, Value)) return;
    BuildThumbStrip();
    ThumbExtents();
    Invalidate();
}

void TNuvCustomTrackBar::SetMargin(int Value) {
    if (Value <= 0 || Value > MaxControlExtent) return;
    if (Store(FMargin, Value)) Invalidate();
}

void TNuvCustomTrackBar::SetTrackWidth(int Value) {
    if (Value < 3 || Value > MaxControlExtent) return;
    if (!Store(FTrackWidth, Value)) return;
    BuildThumbStrip();
    Invalidate();
}

void TNuvCustomTrackBar::SetTrackBorder(int Value) {
    if (Store(FTrackBorder, Value)) Invalidate();
}

void TNuvCustomTrackBar::SetTrackBorderStyle(TNuvBorderStyle Value) {
    if (Store(FTrackBorderStyle, Value)) Invalidate();
}

void TNuvCustomTrackBar::SetTrackColor(TColor Value) {
    if (Store(FTrackColor, Value)) Invalidate();
}

void TNuvCustomTrackBar::SetTrackTransparent(bool Value) {
    if (Store(FTrackTransparent, Value)) ObjectChanged(nullptr);
}

void TNuvCustomTrackBar::SetTickStyle(TNuvTickStyle Value) {
    if (Store(FTickStyle, Value)) Invalidate();
}

void TNuvCustomTrackBar::SetTickMarks(TNuvTickMarks Value) {
    if (!Store(FTickMarks, Value)) return;
    BuildThumbStrip();
    Invalidate();
}

void TNuvCustomTrackBar::SetTickGap(int Value) {
    if (Value < -1) return;
    if (Store(FTickGap, Value)) Invalidate();
}

void TNuvCustomTrackBar::SetTickLength(int Value) {
    if (Store(FTickLength, Value)) Invalidate();
}

void TNuvCustomTrackBar::SetTickColor(TColor Value) {
    if (Store(FTickColor, Value)) Invalidate();
}

void TNuvCustomTrackBar::SetThumbStyle(TNuvThumbStyle Value) {
    if (!Store(FThumbStyle, Value)) return;
    BuildThumbStrip();
    Invalidate();
}

void TNuvCustomTrackBar::SetThumbColor(TColor Value) {
    if (!Store(FThumbColor, Value)) return;
    BuildThumbStrip();
    Invalidate();
}

void TNuvCustomTrackBar::SetThumb(const TBitmap& Value) {
    FThumbStyle = tsCustom;
    if (ImageList()) inherited::SetImageList(nullptr);
    FThumb = Value;
    CopyCustomStrip(FThumb);
    ObjectChanged(nullptr);
}

void TNuvCustomTrackBar::ImageListChanged(TNuvObject* Sender) {
    if (!IMLEmpty()) {
        TBitmap picture;
        if (NuvIMLGetBitmap(ImageList(), ListIndex(), ImageIndex(), picture, StripTransparentColor)) {
            FThumb = TBitmap();
            FThumbStyle = tsCustom;
            CopyCustomStrip(picture);
        }
    }
    inherited::ImageListChanged(Sender);
}

void TNuvCustomTrackBar::SetFocusStyle(TNuvTrackBarFocusStyle Value) {
    if (Store(FFocusStyle, Value)) Invalidate();
}

void TNuvCustomTrackBar::SetFocusColor(TColor Value) {
    if (Store(FFocusColor, Value)) Invalidate();
}

void TNuvCustomTrackBar::SetUseFocusColor(bool Value) {
    if (Store(FUseFocusColor, Value)) Invalidate();
}

bool TNuvCustomTrackBar::Assign(const TNuvCustomTrackBar& Source) {
    if (&Source == this) return true;
    BeginUpdate();
    FTrackFillObject->Assign(*Source.FTrackFillObject);
    SetTrackTransparent(Source.FTrackTransparent);
    if (Source.FThumbStyle == tsCustom && !Source.FThumb.Empty())
        SetThumb(Source.FThumb);
    else
        SetThumbStyle(Source.FThumbStyle);
    SetFocusColor(Source.FFocusColor);
    SetFocusStyle(Source.FFocusStyle);
    SetPageSize(Source.FPageSize);
    SetTickLength(Source.FTickLength);
    SetThumbColor(Source.FThumbColor);
    SetMinValue(Source.FMin);
    SetMaxValue(Source.FMax);
    SetMinValue(Source.FMin);
    SetTrackWidth(Source.FTrackWidth);
    SetLineSize(Source.FLineSize);
    SetOrientation(Source.FOrientation);
    SetPosition(Source.FPosition);
    SetTickColor(Source.FTickColor);
    SetTickMarks(Source.FTickMarks);
    SetTickStyle(Source.FTickStyle);
    SetTrackBorder(Source.FTrackBorder);
    SetUseFocusColor(Source.FUseFocusColor);
    SetTransparent(Source.Transparent());
    SetBackFX(const_cast<TNuvCustomTrackBar&>(Source).BackFX());
    SetCursor(Source.Cursor());
    SetEnabled(Source.Enabled());
    SetFont(Source.Font());
    SetColor(Source.Color());
    EndUpdate(true);
    return true;
}

// ---- the position scale ----------------------------------------------------------------------

long long TNuvCustomTrackBar::Span() const {
    return std::max(0, (Horizontal() ? fmyw : fmyh) - FThumbWidth);
}

int TNuvCustomTrackBar::Offset(long long Value) const {
    const long long range = Range();
    if (range <= 0) return 0;
    return int(Span() * (Value - FMin) / range);
}

void TNuvCustomTrackBar::UpdateLayout() {
    EnsureThumbStrip();
    FCRect = ClientRect().Inflated(-FMargin, -FMargin);
    fmyw = std::max(0, FCRect.Width());
    fmyh = std::max(0, FCRect.Height());
    const int t = FTrackWidth;
    const bool below = FTickStyle == tsNone || FTickMarks == tmBottomRight;
    if (Horizontal()) {
        const int top = below                     ? FCRect.Top + t / 2 + 1
                        : FTickMarks == tmTopLeft ? FCRect.Top + fmyh - t - t / 2
                                                  : FCRect.Top + (fmyh - t) / 2;
        FTrackRect = TRect::FromSize(FCRect.Left + fh, top, fmyw - 2 * fh, t);
    } else {
        const int left = below                     ? FCRect.Left + t / 2
                         : FTickMarks == tmTopLeft ? FCRect.Left + fmyw - t - t / 2
                                                   : FCRect.Left + (fmyw - t) / 2;
        FTrackRect = TRect::FromSize(left, FCRect.Top + fh, t, fmyh - 2 * fh);
    }
}

int TNuvCustomTrackBar::ThumbLead(int Value) const {
    const int o = Offset(Value);
    return Horizontal() ? FCRect.Left + o : FCRect.Top + int(Span()) - o;
}

TRect TNuvCustomTrackBar::ThumbRectOf(int Value) const {
    const int d = FThumbHeight - FTrackWidth;
    if (Horizontal())
        return TRect::FromSize(ThumbLead(Value), FTrackRect.Top - d / 2, FThumbWidth, FThumbHeight);
    return TRect::FromSize(FTrackRect.Left - d / 2, ThumbLead(Value), FThumbHeight, FThumbWidth);
}

TRect TNuvCustomTrackBar::ThumbRectFor(int Value) {
    UpdateLayout();
    return ThumbRectOf(int(Clamp(Value)));
}

TPoint TNuvCustomTrackBar::TickStart(int Value, bool bottomRight) {
    UpdateLayout();
    if (Horizontal()) {
        const int x = FCRect.Left + Offset(Value) + fh;
        return {x, bottomRight ? FCRect.Bottom - FTickLength : FCRect.Top};
    }
    // The minimum sits at the bottom, so a tick lines up with the thumb of its value.
    const int y = FCRect.Top + int(Span()) - Offset(Value) + fh;
    return {bottomRight ? FCRect.Right - FTickLength : FCRect.Left, y};
}

namespace {

// Num / Den rounded to the nearest integer, halves to the even one; Den > 0.
long long RoundHalfEven(long long Num, long long Den) {
    long long q = Num / Den;
    const long long r = Num % Den; // same sign as Num
    const long long twice = 2 * (r < 0 ? -r : r);
    if (twice > Den || (twice == Den && q % 2 != 0)) q += Num < 0 ? -1 : 1;
    return q;
}

} // namespace

int TNuvCustomTrackBar::ValueAt(TPoint P) const {
    // A drag measures the pointer from half a thumb into the client area over the content length
    // less half a thumb (not the thumb-position scale): v = Min + (X - fh) / (fmyw - fh) * range
    // across, and from the bottom, (fmyh - fh - Y) / (fmyh - fh), down. It is evaluated exactly
    // as one fraction, so a half after adding the minimum rounds to the even value.
    const long long range = Range();
    const long long den = (Horizontal() ? fmyw : fmyh) - fh;
    // A bar no longer than half its thumb would divide by zero or by a negative length.
    if (range <= 0 || den <= 0) return FMin;
    const long long pixels = Horizontal() ? (long long)P.X - fh : den - P.Y;
    const long long v = RoundHalfEven(pixels * range + (long long)FMin * den, den);
    // The pointer may be beyond either end; OnTrack and the setter only ever see a value the bar
    // can take.
    return int(std::clamp<long long>(v, FMin, FMax));
}

int TNuvCustomTrackBar::PressOffset() const {
    // Compared with the press coordinate itself, not with the thumb's edge: the margin is not
    // added, and a vertical offset is taken from the top as span * (Max - Position) div range.
    // That offset leaves the minimum out on purpose: subtracting it as well would put the mark
    // outside the track (or at its top) for any range not starting at 0, paging every press the
    // same way. Truncating the exact quotient, so a whole number never drops to the one below.
    const long long range = Range();
    if (range <= 0) return 0;
    const long long fromEnd = Horizontal() ? (long long)FPosition - FMin : (long long)FMax - FPosition;
    return int(Span() * fromEnd / range);
}

// ---- mouse -----------------------------------------------------------------------------------

// The handlers raised on the way (OnMouseDown, OnEnter, OnTrack, OnChange) may free the bar.
void TNuvCustomTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TComponentRef<TNuvCustomTrackBar> self(this);
    inherited::MouseDown(Button, Shift, X, Y);
    if (!self) return;
    if (FFocusStyle != tbNoFocus && CanFocus() && !Focused()) SetFocus();
    if (!self || Button != mbLeft || IsDestroying()) return;
    UpdateLayout();
    FMousePos = {X, Y};
    FBRect = ThumbRectOf(FPosition);
    if (FBRect.Contains(FMousePos)) {
        FSliding = true;
        InvalidateThumb();
        return;
    }
    if (!FTrackRect.Contains(FMousePos)) return;
    SetRepeatTimer(true);
    // Before the offset of the position (left of it, or above it on a vertical bar) is direction 2.
    FDirection = (Horizontal() ? X : Y) < PressOffset() ? 2 : 1;
    const bool up = Horizontal() ? FDirection == 1 : FDirection == 2;
    int value = int(Clamp(up ? (long long)FPosition + FPageSize : (long long)FPosition - FPageSize));
    DoTrack(up ? scPageUp : scPageDown, value);
    if (self && value != FPosition) {
        Application().CancelHint();
        SetPosition(value);
    }
}

void TNuvCustomTrackBar::MouseMove(TShiftState Shift, int X, int Y) {
    TComponentRef<TNuvCustomTrackBar> self(this);
    inherited::MouseMove(Shift, X, Y);
    if (!self) return;
    FMousePos = {X, Y};
    if (!FSliding) return;
    UpdateLayout();
    int value = ValueAt(FMousePos);
    DoTrack(scTrack, value);
    if (self && value != FPosition) {
        Application().CancelHint();
        SetPosition(value);
    }
}

void TNuvCustomTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TComponentRef<TNuvCustomTrackBar> self(this);
    inherited::MouseUp(Button, Shift, X, Y);
    if (!self) return;
    SetRepeatTimer(false);
    if (Button == mbLeft) {
        if (FSliding) {
            int value = FPosition;
            DoTrack(scPosition, value);
            if (self) SetPosition(value);
            if (!self) return;
        }
        FSliding = false;
        InvalidateThumb();
    }
    int value = FPosition;
    DoTrack(scEndScroll, value);
}

// ---- keyboard and wheel ----------------------------------------------------------------------

void TNuvCustomTrackBar::KeyStep(TScrollCode Code, long long Value) {
    TComponentRef<TNuvCustomTrackBar> self(this);
    int value = int(Clamp(Value));
    DoTrack(Code, value);
    if (self) SetPosition(value);
    if (!self) return;
    int now = FPosition;
    DoTrack(scEndScroll, now);
}

bool TNuvCustomTrackBar::StepKey(int Key) {
    const long long p = FPosition;
    switch (Key) {
    case VK_PRIOR:
        KeyStep(scPageUp, p + FPageSize);
        return true;
    case VK_NEXT:
        KeyStep(scPageDown, p - FPageSize);
        return true;
    case VK_END:
        KeyStep(scBottom, FMax);
        return true;
    case VK_HOME:
        KeyStep(scTop, FMin);
        return true;
    case VK_LEFT:
    case VK_DOWN:
        KeyStep(scLineDown, p - FLineSize);
        return true;
    case VK_UP:
    case VK_RIGHT:
        KeyStep(scLineUp, p + FLineSize);
        return true;
    default:
        return false;
    }
}

void TNuvCustomTrackBar::KeyDown(int& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    StepKey(Key);
}

bool TNuvCustomTrackBar::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    if (inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    if (IsDesigning() || WheelDelta == 0) return false;
    return StepKey(WheelDelta < 0 ? VK_DOWN : VK_UP);
}

// ---- page repeat -----------------------------------------------------------------------------

void TNuvCustomTrackBar::PageStep(bool Up) {
    SetPosition(int(Clamp(Up ? (long long)FPosition + FPageSize : (long long)FPosition - FPageSize)));
}

void TNuvCustomTrackBar::RepeatTick() {
    if (!FTrackRect.Contains(FMousePos)) return;
    UpdateLayout();
    const bool before = (Horizontal() ? FMousePos.X : FMousePos.Y) < PressOffset();
    // The pointer is still on the side the press paged towards: page on; else the thumb has
    // passed it and the repeat ends.
    if (before != (FDirection == 2)) {
        SetRepeatTimer(false);
        return;
    }
    PageStep(Horizontal() ? !before : before);
}

void TNuvCustomTrackBar::SetRepeatTimer(bool Enabled) {
    const auto tick = [this] {
        try {
            RepeatTick();
        } catch (...) {
            SetRepeatTimer(false);
            throw;
        }
    };
    if (FUseGlobalTimer) {
        TTimerPool& pool = NuvApplication().GlobalTimer();
        if (FPoolTimer)
            pool.SetEnabled(FPoolTimer, Enabled);
        else if (Enabled)
            FPoolTimer = pool.Add(RepeatInterval, tick);
        return;
    }
    if (!FTimer) {
        if (!Enabled) return;
        FTimer = std::make_unique<TTimer>(nullptr);
        FTimer->SetEnabled(false);
        FTimer->SetInterval(RepeatInterval);
        FTimer->SetOnTimer([tick](TObject*) { tick(); });
    }
    FTimer->SetEnabled(Enabled);
}

bool TNuvCustomTrackBar::RepeatTimerEnabled() const {
    if (FUseGlobalTimer) return FPoolTimer && NuvApplication().GlobalTimer().Enabled(FPoolTimer);
    return FTimer && FTimer->Enabled();
}

void TNuvCustomTrackBar::DropRepeatTimer() {
    if (FPoolTimer) NuvApplication().GlobalTimer().Remove(FPoolTimer);
    FPoolTimer = 0;
    FTimer.reset();
}

void TNuvCustomTrackBar::SetUseGlobalTimer(bool Value) {
    if (Value == FUseGlobalTimer) return;
    const bool running = RepeatTimerEnabled();
    DropRepeatTimer();
    FUseGlobalTimer = Value;
    if (running) SetRepeatTimer(true);
}

// ---- messages and state ----------------------------------------------------------------------

void TNuvCustomTrackBar::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_GETDLGCODE:
        m.Result = DLGC_WANTARROWS;
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        inherited::Dispatch(m);
        Repaint();
        return;
    case WM_CAPTURECHANGED:
        inherited::Dispatch(m);
        // Taken away while the button is still down (a release clears that first): a dialog or
        // a menu took the mouse, and no release will come, so the press ends here.
        if ((ControlState() & csLButtonDown) && !MouseCapture() && !IsDestroying()) {
            SetRepeatTimer(false);
            if (FSliding) {
                FSliding = false;
                InvalidateThumb();
            }
        }
        return;
    case CM_ENABLEDCHANGED:
        inherited::Dispatch(m);
        if (!Enabled()) {
            SetRepeatTimer(false);
            FSliding = false;
        }
        BuildThumbStrip();
        Invalidate();
        return;
    default:
        inherited::Dispatch(m);
    }
}

void TNuvCustomTrackBar::Loaded() {
    inherited::Loaded();
    BuildThumbStrip();
    if (FFocusStyle == tbNoFocus) SetTabStop(false);
}

void TNuvCustomTrackBar::DoThemeChanged() {
    inherited::DoThemeChanged();
    if (IsDesigning()) return;
    BuildThumbStrip();
    Invalidate();
}
