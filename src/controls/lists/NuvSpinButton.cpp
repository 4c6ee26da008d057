/*
 * A small button of up to four arrow parts, each firing its own click event and repeating it while
 * held. Each arrow has a TNuvPressState that tracks hover, press and repeat. The mouse handlers
 * find the part under the pointer with PartAt and feed its press state, and UpdateStates keeps
 * hover consistent, so only the held part shows the pointer, or any part when none is held.
 * Press-state changes come back through PartChanged, which repaints. Painting draws each shown
 * part in its own rectangle or, in the old diagonal style, joins two full faces row by row along a
 * diagonal.
 */
#include "controls/lists/NuvSpinButton.h"

#include "controls/base/NuvPublishedProps.h"
#include "controls/buttons/NuvButtonFrame.h"
#include "themes/NuvThemes.h"

#include <algorithm>
#include <bit>
#include <cstdint>

const TEnumInfo& NuvSingleSpinButtonInfo() {
    return EnumInfoOf<TNuvSingleSpinButton>();
}

const TEnumInfo& NuvExtSpinBtnStyleInfo() {
    return EnumInfoOf<TNuvExtSpinBtnStyle>();
}

namespace {

const TEnumInfo& SpinButtonStateInfo() {
    return EnumInfoOf<TNuvSpinButtonState>();
}

// The order used by every loop. It decides which arrow lies above in PartRect and which part
// Pressed and Down find first.
constexpr std::array<TNuvSingleSpinButton, 4> Arrows{sbUp, sbDown, sbLeft, sbRight};

// The first detail (normal) of each arrow; hot, pressed and disabled follow it in that order.
constexpr std::array<TThemedScrollBar, 4> ScrollBarDetail{tsArrowBtnUpNormal, tsArrowBtnDownNormal,
                                                          tsArrowBtnLeftNormal, tsArrowBtnRightNormal};
// In the spin pair laid horizontally the "up" details point right and the "down" ones left.
constexpr std::array<TThemedSpin, 4> SpinDetail{tsUpNormal, tsDownNormal, tsDownHorzNormal, tsUpHorzNormal};

} // namespace

// Interval is published with the bounds 1 and 60000. Down has no setter, so it can only be read by
// name.
const TClassInfo& TNuvSpinButton::StaticClassInfo() {
    using C = TNuvSpinButton;
    static const TClassInfo info = [] {
        TClassInfoBuilder<C> b("TNuvSpinButton", &TNuvBaseGraphicControl::StaticClassInfo());
        NuvPublishTheme(b);
        b.Set("SpinButtons", NuvSingleSpinButtonInfo(), &C::SpinButtons, &C::SetSpinButtons)
            .Enum("ExtStyle", NuvExtSpinBtnStyleInfo(), &C::ExtStyle, &C::SetExtStyle)
            .Int("Interval", &C::Interval, &C::SetInterval, 1, 60000)
            .Color("HotColor", &C::HotColor, &C::SetHotColor)
            .Bool("OldStyle", &C::OldStyle, &C::SetOldStyle)
            .Enum("Down", SpinButtonStateInfo(), &C::Down, nullptr)
            .Bool("Transparent", &C::Transparent, &C::SetTransparent);
        return b.Build();
    }();
    return info;
}

TNuvSpinButton::TNuvSpinButton(TComponent* AOwner) : TNuvBaseGraphicControl(AOwner) {
    for (TNuvSingleSpinButton a : Arrows) {
        TNuvPressState& part = FParts[a];
        // The second field is the delay before the first repeat (Interval plus 200) and the third
        // is the time between repeats. SetInterval rewrites both in the same way.
        part.Repeat() = {true, unsigned(FInterval) + 200u, unsigned(FInterval), false,
                         TNuvRepeat::rpSkipAtRate};
        // A press that ended without reaching this button (the capture was taken away) repeats
        // no more.
        part.HoldsCapture = [this] { return MouseCapture(); };
        // Each repeat fires the same click that the first press gave, through ClickPart.
        part.OnRepeat = [this, a] { ClickPart(a); };
        part.OnChange = [this](const TNuvPressState::TChange& Change) { PartChanged(Change); };
    }
    SetTransparent(false);
    SetParentColor(false);
    SetColor(clBtnFace);
    // A new button is 16 wide and 24 tall and keeps its current position.
    SetBounds(Left(), Top(), 16, 24);
}

TNuvSpinButton::~TNuvSpinButton() {
    Destroying();
    // Stops every part's repeat, so no repeat calls ClickPart while the button is being destroyed.
    for (TNuvPressState& part : FParts)
        part.StopRepeat();
}

// ---- settings --------------------------------------------------------------------------------

void TNuvSpinButton::SetSpinButtons(TNuvSpinButtons Value) {
    // Bits outside the four arrows are dropped before storing, and an unchanged set does nothing.
    // Hidden parts lose any press and hover they had, and hover is then worked out again for the
    // parts left.
    if (!Store(FSpinButtons, Value & AllSpinButtons)) return;
    for (TNuvSingleSpinButton a : Arrows)
        if (!Shown(a)) DropPart(a);
    UpdateStates(FLastPoint, FInside);
    Invalidate();
}

void TNuvSpinButton::SetExtStyle(TNuvExtSpinBtnStyle Value) {
    if (Store(FExtStyle, Value)) Invalidate();
}

void TNuvSpinButton::SetInterval(int Value) {
    // Values below 1 become 1. There is no change check, and the new timing goes to every part,
    // shown or not, without a repaint.
    FInterval = std::max(1, Value);
    for (TNuvPressState& part : FParts) {
        part.Repeat().Delay = unsigned(FInterval) + 200u;
        part.Repeat().Interval = unsigned(FInterval);
    }
}

void TNuvSpinButton::SetOldStyle(bool Value) {
    if (Store(FOldStyle, Value)) Invalidate();
}

void TNuvSpinButton::SetHotColor(TColor Value) {
    if (Store(FHotColor, Value)) Invalidate();
}

void TNuvSpinButton::SetArrowEnabled(TNuvSingleSpinButton Arrow, bool Value) {
    // Stores the inverse of Value and does nothing if it is unchanged. The part's enabled state
    // and hover then follow.
    if (!Store(FArrowDisabled[Arrow], !Value)) return;
    UpdateEnabled(Arrow);
    UpdateStates(FLastPoint, FInside);
}

TNuvSpinButtonState TNuvSpinButton::Down() const {
    // Disabled takes precedence over any press. Otherwise the first shown arrow whose part is down
    // gives sbUpDown offset by that arrow's enum value, and if none is down the result is sbUpper.
    if (!Enabled()) return sbDisabled;
    for (TNuvSingleSpinButton a : Arrows)
        if (Shown(a) && FParts[a].State() == bsDown) return TNuvSpinButtonState(int(sbUpDown) + int(a));
    return sbUpper;
}

TRect TNuvSpinButton::PartRect(TNuvSingleSpinButton Arrow) const {
    // Hidden arrows get an empty rectangle. The diagonal style and a lone arrow get the whole
    // client area.
    if (!Shown(Arrow)) return {};
    const TRect all = ClientRect();
    if (Diagonal()) return all;
    const bool pairV = Shown(sbUp) && Shown(sbDown);
    const bool pairH = Shown(sbLeft) && Shown(sbRight);
    const int count = int(std::popcount(FSpinButtons));
    if (count == 1) return all;
    // Two arrows of one axis split the button along it; any other mix splits it top and bottom,
    // the earlier arrow above.
    if (pairH && !pairV && (Arrow == sbLeft || Arrow == sbRight)) {
        const int mid = all.Left + all.Width() / 2;
        return Arrow == sbLeft ? TRect(all.Left, all.Top, mid, all.Bottom)
                               : TRect(mid, all.Top, all.Right, all.Bottom);
    }
    // Stacks the shown arrows in Arrows order. With up, down and left shown on a button 30 high,
    // left has index 2 of 3 and gets rows 20 to 30. Multiplying before dividing makes each part's
    // bottom the next part's top.
    int index = 0, shown = 0;
    for (TNuvSingleSpinButton a : Arrows) {
        if (!Shown(a)) continue;
        if (a == Arrow) index = shown;
        ++shown;
    }
    const int top = all.Top + all.Height() * index / shown;
    const int bottom = all.Top + all.Height() * (index + 1) / shown;
    return {all.Left, top, all.Right, bottom};
}

bool TNuvSpinButton::Diagonal() const {
    // Behaviour: where the halves meet, which the clicks follow as well as the looks; the themed
    // details have no diagonal halves.
    return FOldStyle && FExtStyle == seSpinEdit &&
           FSpinButtons == (SpinButtonBit(sbUp) | SpinButtonBit(sbDown)) && !IsThemed();
}

// Gives how many pixels at the left of row Y belong to the up half: the count of x below room /
// 2h, found by rounding up and capped at w. With w 16 and h 24, row 0 gives 16, row 12 gives 8 and
// row 23 gives 0. The 64-bit values keep 2wh from overflowing.
int TNuvSpinButton::DiagonalSplit(int Y) const {
    // The centre (x + 1/2, y + 1/2) lies above the line x / w + y / h = 1 when
    // (2x + 1) h + (2y + 1) w < 2 w h.
    const std::int64_t w = Width(), h = Height();
    if (w <= 0 || h <= 0) return 0;
    const std::int64_t room = 2 * w * h - (2 * std::int64_t(Y) + 1) * w - h;
    if (room <= 0) return 0;
    return int(std::min<std::int64_t>(w, (room + 2 * h - 1) / (2 * h)));
}

// Returns the arrow under P as an int, or -1 when P is outside every shown part. In the diagonal
// style, the split for P's row decides between up and down.
int TNuvSpinButton::PartAt(TPoint P) const {
    if (Diagonal()) {
        if (!ClientRect().Contains(P)) return -1;
        return P.X < DiagonalSplit(P.Y) ? sbUp : sbDown;
    }
    for (TNuvSingleSpinButton a : Arrows)
        if (Shown(a) && PartRect(a).Contains(P)) return a;
    return -1;
}

// ---- states ----------------------------------------------------------------------------------

void TNuvSpinButton::UpdateStates(TPoint P, bool Inside) {
    // Remembered so that later recalculations (settings, enable changes, the end of a press) use
    // the last known pointer. While a part is held, no other part shows hover, and the held part
    // shows it only while the pointer is over it.
    FLastPoint = P;
    FInside = Inside;
    const int over = Inside ? PartAt(P) : -1;
    const int pressed = Pressed();
    for (TNuvSingleSpinButton a : Arrows) {
        if (!Shown(a)) continue;
        if (over == a && (pressed < 0 || pressed == a))
            FParts[a].PointerOver();
        else
            FParts[a].PointerGone();
    }
}

int TNuvSpinButton::Pressed() const {
    // Returns the first held part in Arrows order, or -1 if no part is held.
    for (TNuvSingleSpinButton a : Arrows)
        if (FParts[a].Held()) return a;
    return -1;
}

void TNuvSpinButton::PartChanged(const TNuvPressState::TChange& Change) {
    // Any change in a part's state repaints the whole button.
    Invalidate();
    // A press that ended frees the other parts to show the pointer again.
    if (Change.WasHeld && !Change.Held) UpdateStates(FLastPoint, FInside);
}

void TNuvSpinButton::UpdateEnabled(TNuvSingleSpinButton Arrow) {
    // A part is enabled only when both the control and that arrow are enabled.
    FParts[Arrow].SetEnabled(Enabled() && !FArrowDisabled[Arrow]);
}

void TNuvSpinButton::DropPart(TNuvSingleSpinButton Arrow) {
    // Ends any press the part had, then clears its hover.
    FParts[Arrow].CaptureLost();
    FParts[Arrow].PointerGone();
}

void TNuvSpinButton::MouseLeave() {
    // The leave is ignored while a part is held, so the held part keeps its look until the button
    // is released.
    if (Pressed() >= 0) return;
    UpdateStates(FLastPoint, false);
}

void TNuvSpinButton::ClickPart(TNuvSingleSpinButton Arrow) {
    const TNotifyEvent* handler = nullptr;
    switch (Arrow) {
    case sbUp:
        handler = &OnTopClick;
        break;
    case sbDown:
        handler = &OnBottomClick;
        break;
    case sbLeft:
        handler = &OnLeftClick;
        break;
    case sbRight:
        handler = &OnRightClick;
        break;
    }
    // A copy: the handler may replace itself.
    if (const TNotifyEvent h = *handler) h(this);
}

// ---- mouse -----------------------------------------------------------------------------------

void TNuvSpinButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Tracks this button across the click handler. If the handler destroys it, the method returns
    // at once without touching members or the base class.
    TComponentRef<TNuvSpinButton> self(this);
    if (Button == mbLeft) {
        const int part = PartAt({X, Y});
        // A disabled control or arrow, or a point outside every part, starts no press, but the
        // event still goes on to the base class.
        if (part >= 0 && Enabled() && !FArrowDisabled[part]) {
            FLastPoint = {X, Y};
            FInside = true;
            FParts[part].ButtonDown();
            UpdateStates({X, Y}, true);
            // The click fires only if ButtonDown actually brought the part to the down state.
            if (FParts[part].State() == bsDown) {
                ClickPart(TNuvSingleSpinButton(part));
                if (!self) return;
            }
        }
    }
    inherited::MouseDown(Button, Shift, X, Y);
}

void TNuvSpinButton::MouseMove(TShiftState Shift, int X, int Y) {
    // Hover is worked out again on every move, with Inside true only within the client area.
    UpdateStates({X, Y}, ClientRect().Contains({X, Y}));
    inherited::MouseMove(Shift, X, Y);
}

void TNuvSpinButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        const bool inside = ClientRect().Contains({X, Y});
        FLastPoint = {X, Y};
        FInside = inside;
        if (const int pressed = Pressed(); pressed >= 0)
            FParts[pressed].ButtonUp(inside && PartAt({X, Y}) == pressed);
        UpdateStates({X, Y}, inside);
    }
    inherited::MouseUp(Button, Shift, X, Y);
}

// ---- messages --------------------------------------------------------------------------------

void TNuvSpinButton::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CM_MOUSELEAVE:
        // The base handler runs first in both cases, so the parts follow the control's enabled
        // state and leave handling after they are updated.
        inherited::Dispatch(m);
        MouseLeave();
        return;
    case CM_ENABLEDCHANGED:
        inherited::Dispatch(m);
        for (TNuvSingleSpinButton a : Arrows)
            UpdateEnabled(a);
        UpdateStates(FLastPoint, FInside);
        Invalidate();
        return;
    default:
        inherited::Dispatch(m);
    }
}

void TNuvSpinButton::DoThemeChanged() {
    Invalidate();
}

// ---- painting --------------------------------------------------------------------------------

TNuvButtonState TNuvSpinButton::ShownState(TNuvSingleSpinButton Arrow) const {
    // The states follow Enabled even when the change came without a notice (a parent disabled).
    return !Enabled() || FArrowDisabled[Arrow] ? bsDisabledUp : FParts[Arrow].State();
}

void TNuvSpinButton::Paint() {
    // Nothing is drawn while the control is updating or loading.
    if (IsUpdating() || IsLoading()) return;
    if (Diagonal()) {
        // Each part is painted whole, its frame around the button and its arrow in its half,
        // then each row takes the up part's pixels left of the diagonal and the down part's right
        // of it.
        const TRect all = ClientRect();
        TBitmap up(all.Width(), all.Height()), down(all.Width(), all.Height());
        const TRect upper(0, 0, all.Width(), all.Height() / 2),
            lower(0, all.Height() / 2, all.Width(), all.Height());
        PaintFace(up.Canvas(), sbUp, up.BoundsRect(), upper, ShownState(sbUp));
        PaintFace(down.Canvas(), sbDown, down.BoundsRect(), lower, ShownState(sbDown));
        TCanvas& c = Canvas();
        // The guard restores the canvas state, copy mode included, when the branch returns.
        const TCanvasStateGuard guard = c.Save();
        c.SetCopyMode(cmSrcCopy);
        for (int y = 0; y < all.Height(); ++y) {
            const int split = DiagonalSplit(y);
            // Row y copies columns 0 to split from the up face and the rest from the down face,
            // skipping either copy when it would be empty. For example, row 0 of a 16 by 24 button
            // takes all 16 columns from up.
            if (split > 0) c.CopyRect(TRect(0, y, split, y + 1), up, TRect(0, y, split, y + 1));
            if (split < all.Width())
                c.CopyRect(TRect(split, y, all.Width(), y + 1), down, TRect(split, y, all.Width(), y + 1));
        }
        return;
    }
    for (TNuvSingleSpinButton a : Arrows)
        if (Shown(a)) PaintPart(Canvas(), a, PartRect(a), ShownState(a));
}

void TNuvSpinButton::PaintPart(TCanvas& c, TNuvSingleSpinButton Arrow, const TRect& Rect,
                               TNuvButtonState State) {
    PaintFace(c, Arrow, Rect, Rect, State);
}

void TNuvSpinButton::PaintFace(TCanvas& c, TNuvSingleSpinButton Arrow, const TRect& Rect,
                               const TRect& GlyphArea, TNuvButtonState State) {
    // An empty rectangle paints nothing, not even the parent colour.
    if (Rect.IsEmpty()) return;
    // What a themed detail leaves unpainted shows the parent's colour, as on an unthemed parent;
    // the classic face covers it with its own fill.
    if (Parent()) c.FillRect(Rect, Parent()->Color());
    TNuvFace face;
    // The state's offset moves from the normal detail to the hot, pressed or disabled one, in the
    // same way for both detail families.
    const int offset = ButtonStateDetailOffset(State);
    if (FExtStyle == seSpinScrollBar)
        face.SetDetail(TThemedScrollBar(int(ScrollBarDetail[Arrow]) + offset));
    else
        face.SetDetail(TThemedSpin(int(SpinDetail[Arrow]) + offset));
    face.State = ButtonFaceState(State);
    face.Rect = Rect;
    face.Color = Color();
    // Disabled arrows are drawn grey, hovered ones in HotColor, and all others black.
    face.GlyphColor = State == bsDisabledUp  ? TColor(0x808080)
                      : State == bsMouseOver ? FHotColor
                                             : TColor(clBlack);
    face.GlyphRect = GlyphArea;
    // The effective theme mode decides whether the themed detail or the classic face is drawn.
    NuvThemeServices().DrawFace(GetEffectiveThemeMode(), &c, face);
}
