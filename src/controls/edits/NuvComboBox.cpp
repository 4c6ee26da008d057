// TNuvThemedComboBox and TNuvCustomComboBox: theme painting, hover and press, the flat border,
// the most-recently-used section, incremental search and validation.

#include "controls/edits/NuvComboBox.h"

#include "controls/base/NuvScale.h"
#include "controls/base/NuvThemeChangeBridge.h"
#include "platform/windows/SystemMetrics.h"
#include "themes/NuvClass.h"
#include "themes/NuvFaceMetrics.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesConst.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

// Button details by state (cbsNormal, cbsHot, cbsPressed, cbsDisabled), per kind of button.
constexpr std::array<TThemedComboBox, 4> PlatformRightButton{
    tcDropDownButtonRightNormal, tcDropDownButtonRightHot, tcDropDownButtonRightPressed,
    tcDropDownButtonRightDisabled};
constexpr std::array<TThemedComboBox, 4> PlatformLeftButton{
    tcDropDownButtonLeftNormal, tcDropDownButtonLeftHot, tcDropDownButtonLeftPressed,
    tcDropDownButtonLeftDisabled};
constexpr std::array<TThemedComboBox, 4> PlainButton{tcDropDownButtonNormal, tcDropDownButtonHot,
                                                     tcDropDownButtonPressed, tcDropDownButtonDisabled};

constexpr int SearchBackspaceExtra = 1000;
} // namespace

const TEnumInfo& NuvValidatedListValueInfo() {
    return EnumInfoOf<TNuvValidatedListValue>();
}

const TEnumInfo& NuvImeModeInfo() {
    return EnumInfoOf<TImeMode>();
}

// ---- TNuvThemedComboBox ------------------------------------------------------------------------

TNuvThemedComboBox::TNuvThemedComboBox(TComponent* AOwner)
    : TCustomComboBox(AOwner), TNuvBoundLabelHost(static_cast<TControl&>(*this)),
      INuvThemed(*this, ttmPlatform) {
    NuvThemeChangeBridge();
    ComputeBtnWidth();
    // The pointer over the text field is over the control too.
    if (TCustomEdit* edit = EditControl()) {
        edit->OnMouseEnter = [this](TObject*) {
            FMouseOverEdit = true;
            UpdateMouseAbove();
        };
        edit->OnMouseLeave = [this](TObject*) {
            FMouseOverEdit = false;
            UpdateMouseAbove();
        };
    }
}

TNuvThemedComboBox::~TNuvThemedComboBox() {
    Destroying();
    FEditLabel.Release();
    if (TCustomEdit* edit = EditControl()) {
        edit->OnMouseEnter = nullptr;
        edit->OnMouseLeave = nullptr;
    }
}

void TNuvThemedComboBox::UpdateMouseAbove() {
    const bool above = FMouseOverSelf || FMouseOverEdit;
    if (!above) {
        FMouseAboveBtn = false;
        FPressed = false;
    }
    FMouseAbove = above;
    Invalidate();
}

void TNuvThemedComboBox::CreateWnd() {
    NuvThemeChangeBridge().EnsureHiddenWindow();
    inherited::CreateWnd();
}

void TNuvThemedComboBox::Loaded() {
    inherited::Loaded();
    FEditLabel.Place();
}

void TNuvThemedComboBox::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    FEditLabel.Notification(AComponent, Operation);
}

void TNuvThemedComboBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    FEditLabel.Place();
}

void TNuvThemedComboBox::SetParent(TWinControl* AParent) {
    inherited::SetParent(AParent);
    FEditLabel.Place();
}

void TNuvThemedComboBox::ComputeBtnWidth() {
    const int themed = NuvThemeServices().GetThemeSysSize(GetEffectiveThemeMode(), teComboBox, SM_CXVSCROLL);
    const TNuvScale scale = NuvControlScale(*this);
    FBtnWidth = themed > 0 ? scale.Size(themed) : GetSystemMetricsForDpi(SM_CXHTHUMB, scale.M);
}

void TNuvThemedComboBox::ChangeScale(int M, int D) {
    if (M != D && M > 0 && D > 0) FBtnWidth = MulDiv(FBtnWidth, M, D);
    inherited::ChangeScale(M, D);
    if (M != D && M > 0 && D > 0) Invalidate();
}

// The colour the user gave survives the themed look: it is kept while themed and given back when
// the control paints classically again.
void TNuvThemedComboBox::DoThemeChanged() {
    ComputeBtnWidth();
    FFillListBoxBgr = true;
    if (ThemeOverColour()) {
        FBgrColor = Color();
    } else if (FBgrColor != clNone && FBgrColor != Color()) {
        SetColor(FBgrColor);
    }
    if (!IsDesigning()) Invalidate();
}

// ---- geometry ----------------------------------------------------------------------------------

TRect TNuvThemedComboBox::DropButtonRect() const {
    if (Style() == csSimple) return {};
    TRect r = ClientRect();
    // The button stands inside the look's frame; the platform styles' button reaches the edge.
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    const int inset = mode == ttmPlatform ? 0 : FaceMetric(mode, fmComboButtonInset);
    r.Inflate(-inset, -inset);
    if (RightToLeft()) return TRect(r.Left, r.Top, std::min(r.Right, r.Left + FBtnWidth), r.Bottom);
    return TRect(std::max(r.Left, r.Right - FBtnWidth), r.Top, r.Right, r.Bottom);
}

TRect TNuvThemedComboBox::InnerRect() const {
    TRect r = ClientRect().Inflated(-3, -3);
    const TRect b = DropButtonRect();
    if (!b.IsEmpty()) {
        if (RightToLeft())
            r.Left = std::max(r.Left, b.Right);
        else
            r.Right = std::min(r.Right, b.Left);
    }
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

TNuvComboButtonState TNuvThemedComboBox::ButtonState() const {
    if (!Enabled()) return cbsDisabled;
    if (Pressed() || DroppedDown()) return cbsPressed;
    if (FMouseAbove || FMouseAboveBtn) return cbsHot;
    return cbsNormal;
}

// The renderers name the combo box's parts in their own numbering: the frame by the pointer's
// state and the one drop-down button; the platform styles and the classic look speak of the
// border part and of a button at the right or the left of the field.
bool TNuvThemedComboBox::RendererNumbering() const {
    return GetEffectiveThemeMode() == ttmNative;
}

TThemedComboBox TNuvThemedComboBox::ButtonDetail() const {
    const std::size_t state = ButtonState();
    if (RendererNumbering()) return PlainButton[state];
    return RightToLeft() ? PlatformLeftButton[state] : PlatformRightButton[state];
}

TThemedComboBox TNuvThemedComboBox::FrameDetail() const {
    const bool hot = FMouseAbove || FMouseAboveBtn;
    if (RendererNumbering())
        return !Enabled() ? tcDropDownButtonDisabled : hot ? tcComboBoxRoot : tcComboBoxDontCare;
    return !Enabled() ? tcBorderDisabled : hot ? tcBorderHot : tcBorderNormal;
}

// ---- painting ----------------------------------------------------------------------------------

// Frame first, on the control's colour; then what the platform shows of the chosen item (or the
// field behind the edit) in the inner area, never its own button; then the drop-down button,
// kept inside what the frame left free, so a border wider than the button's inset stays whole.
void TNuvThemedComboBox::Paint() {
    TCanvas& c = ControlCanvas();
    TNuvThemeServices& services = NuvThemeServices();
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    const TRect client = ClientRect();
    TNuvFace frame;
    frame.SetDetail(FrameDetail());
    frame.Rect = client;
    frame.Flags = BorderFlags();
    TNuvFace button;
    button.SetDetail(ButtonDetail());
    button.Rect = DropButtonRect();
    // The classic button shows pushed while the mouse holds it, not merely while the list is open.
    const bool down = Pressed() || ButtonPressed();
    button.State = !Enabled() ? (down ? fsCheckedDisabled : fsDisabled) : down ? fsPressed : fsNormal;
    // The order of the layers: a frame that is the field's background (a theme's) goes first, the
    // platform's paint kept to the inner area; one that is not (the classic border) lies over the
    // platform's own sunken edge, which the platform paints whole, and goes last.
    if (!services.FaceUnderlies(mode, frame)) {
        inherited::Paint();
        if (Style() != csSimple) services.DrawFace(mode, c.Handle(), button);
        services.DrawFace(mode, c.Handle(), frame);
        return;
    }
    FPainting = true;
    c.FillRect(client, Color());
    const TRect inside = services.DrawFace(mode, c.Handle(), frame).Content;
    {
        const TCanvasStateGuard guard = c.Save();
        c.IntersectClipRect(InnerRect());
        c.ExcludeClipRect(ButtonRect());
        inherited::Paint();
    }
    if (Style() != csSimple) {
        const TCanvasStateGuard guard = c.Save();
        c.IntersectClipRect(inside);
        services.DrawFace(mode, c.Handle(), button);
    }
    FPainting = false;
}

// Under a theme the list may show what the old theme left behind its items: once after each
// theme change its whole client area gets the control's colour before the items are painted.
void TNuvThemedComboBox::BeforeListPaint(TCanvas& Canvas) {
    inherited::BeforeListPaint(Canvas);
    if (!FFillListBoxBgr || !ThemeOverColour()) return;
    FFillListBoxBgr = false;
    Canvas.FillRect(ListBox().ClientRect(), Color());
}

// ---- mouse -------------------------------------------------------------------------------------

void TNuvThemedComboBox::SetMouseAboveBtn(bool Value) {
    if (Store(FMouseAboveBtn, Value)) Invalidate();
}

void TNuvThemedComboBox::MouseMove(TShiftState Shift, int X, int Y) {
    SetMouseAboveBtn(DropButtonRect().Contains({X, Y}));
    inherited::MouseMove(Shift, X, Y);
}

void TNuvThemedComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const bool onButton = Button == mbLeft && Enabled() && DropButtonRect().Contains({X, Y});
    if (onButton) {
        FPressed = true;
        Invalidate();
    }
    const bool wasDropped = DroppedDown();
    TComponentRef<TNuvThemedComboBox> self(this);
    inherited::MouseDown(Button, Shift, X, Y);
    if (!self) return;
    // The themed button may reach a pixel beyond the platform's classic strip; it opens the list
    // all the same.
    if (onButton && !wasDropped && !DroppedDown() && !ButtonRect().Contains({X, Y})) SetDroppedDown(true);
}

void TNuvThemedComboBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && FPressed) {
        FPressed = false;
        Invalidate();
    }
    inherited::MouseUp(Button, Shift, X, Y);
}

void TNuvThemedComboBox::CloseUp() {
    FPressed = false;
    Invalidate();
    inherited::CloseUp();
}

// ---- messages ----------------------------------------------------------------------------------

void TNuvThemedComboBox::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_THEMECHANGED:
        inherited::Dispatch(m);
        if (!IsDesigning() && FTheme.FirstNoticeOfThemeChange()) DoThemeChanged();
        return;
    case CM_NUVTHEMECHANGED:
        if (FTheme.FirstNoticeOfThemeChange()) DoThemeChanged();
        return;
    case CM_MOUSEENTER:
        inherited::Dispatch(m);
        FMouseOverSelf = true;
        UpdateMouseAbove();
        return;
    case CM_MOUSELEAVE:
        inherited::Dispatch(m);
        FMouseOverSelf = false;
        FMouseAboveBtn = false;
        UpdateMouseAbove();
        return;
    case CM_COLORCHANGED:
        inherited::Dispatch(m);
        // The open list shows the control's colour behind its items.
        ListBox().SetColor(Color());
        if (!FPainting && !IsLoading()) FBgrColor = Color();
        return;
    case CM_ENABLEDCHANGED:
        inherited::Dispatch(m);
        if (!Enabled()) FPressed = false;
        FEditLabel.SyncState();
        Invalidate();
        return;
    case CM_VISIBLECHANGED:
        inherited::Dispatch(m);
        FEditLabel.SyncState();
        return;
    default:
        inherited::Dispatch(m);
    }
}

// ---- TNuvCustomComboBox ------------------------------------------------------------------------

TNuvCustomComboBox::TNuvCustomComboBox(TComponent* AOwner) : TNuvThemedComboBox(AOwner) {
    if (TCustomEdit* edit = EditControl()) {
        // The flat border follows the field's focus too.
        edit->OnEnter = [this](TObject*) { Invalidate(); };
        edit->OnExit = [this](TObject*) {
            StopSearchTimer();
            Invalidate();
        };
        edit->OnKeyDown = [this](TObject*, int& Key, TShiftState) { EditKeyDown(Key); };
        // Typed characters count as their keys (text input may come without a key-down).
        edit->OnKeyPress = [this](TObject*, char32_t& Key) {
            if (Key == U'\b')
                EditKeyDown(VK_BACK);
            else if (Key >= 32 && Key != 127)
                EditKeyDown(int(Key));
        };
        edit->OnClick = [this](TObject*) {
            if (OnEditClick) OnEditClick(this);
        };
    }
}

TNuvCustomComboBox::~TNuvCustomComboBox() {
    Destroying();
    StopSearchTimer();
    if (TCustomEdit* edit = EditControl()) {
        edit->OnEnter = nullptr;
        edit->OnExit = nullptr;
        edit->OnKeyDown = nullptr;
        edit->OnKeyPress = nullptr;
        edit->OnClick = nullptr;
    }
}

bool TNuvCustomComboBox::Ctl3D() const {
    if (FParentCtl3D && Parent())
        if (const TPropInfo* p = GetPropInfo(*Parent(), "Ctl3D"); p && p->Kind == tkBoolean)
            return GetOrdProp(*Parent(), *p) != 0;
    return FCtl3D;
}

void TNuvCustomComboBox::SetCtl3D(bool Value) {
    FCtl3D = Value;
    FParentCtl3D = false;
}

void TNuvCustomComboBox::SetFlat(bool Value) {
    if (Store(FFlat, Value)) Invalidate();
}

// The border the classic look draws: flat (two button-face rings and a window ring) while
// nothing draws the user's attention to the control, the sunken look with a frame-coloured ring
// otherwise.
TNuvFaceFlags TNuvCustomComboBox::BorderFlags() const {
    const TCustomEdit* edit = EditControl();
    const bool focused = Focused() || (edit && edit->Focused());
    TNuvFaceFlags flags;
    flags.Include(FFlat && !IsDesigning() && !MouseAbove() && !focused ? ffFlat : ffDefault);
    return flags;
}

// ---- most-recently-used section --------------------------------------------------------------

void TNuvCustomComboBox::SetMRUList(bool Value) {
    if (!Store(FMRUList, Value)) return;
    if (Value) {
        SetStyle(csOwnerDrawFixed);
        FBaseItemHeight = ItemHeight();
        SetItemHeight(FBaseItemHeight + 4);
        return;
    }
    const int index = ItemIndex();
    const int removed = FMRUCount;
    for (; FMRUCount > 0; --FMRUCount)
        Items().Delete(0);
    if (index >= removed)
        SetItemIndex(index - removed);
    else if (index >= 0)
        SetItemIndex(-1);
    if (FBaseItemHeight > 0) SetItemHeight(FBaseItemHeight);
    Invalidate();
}

void TNuvCustomComboBox::SetMRUMax(int Value) {
    FMRUMax = std::max(0, Value);
    while (FMRUCount > FMRUMax) {
        const int last = FMRUCount - 1;
        if (ItemIndex() == last) SetItemIndex(-1);
        Items().Delete(last);
        --FMRUCount;
    }
}

// The chosen text goes to the top of the list unless the section holds it already; a full section
// gives up its oldest entry. With no room at all (MRUMax 0) nothing is added.
void TNuvCustomComboBox::UpdateMRU() {
    const int index = ItemIndex();
    if (index < 0 || Sorted()) return;
    const std::string text = Items()[index];
    for (int i = 0; i < FMRUCount; ++i)
        if (Items()[i] == text) {
            if (i != index) SetItemIndex(i);
            return;
        }
    if (FMRUMax <= 0) return;
    TObject* const object = Items().Objects(index);
    if (FMRUCount >= FMRUMax)
        Items().Delete(FMRUCount - 1);
    else
        ++FMRUCount;
    Items().InsertObject(0, text, object);
    SetItemIndex(0);
}

void TNuvCustomComboBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
    inherited::DrawItem(Index, Rect, State);
    if (!FMRUList || !DroppedDown() || (State & odComboBoxEdit) || Index != FMRUCount - 1) return;
    // A double line closes the section in the open list.
    TCanvas& c = Canvas();
    c.FillRect(TRect(Rect.Left, Rect.Bottom - 3, Rect.Right, Rect.Bottom - 2), clBlack);
    c.FillRect(TRect(Rect.Left, Rect.Bottom - 1, Rect.Right, Rect.Bottom), clBlack);
}

// ---- selection, focus hand-over and validation -----------------------------------------------

void TNuvCustomComboBox::Select() {
    StopSearchTimer();
    TComponentRef<TNuvCustomComboBox> self(this);
    inherited::Select();
    if (!self) return;
    Validate();
    if (FMRUList) UpdateMRU();
    FSelectedSinceDrop = true;
}

void TNuvCustomComboBox::DropDown() {
    FSelectedSinceDrop = false;
    inherited::DropDown();
}

// A choice made in the open list (a click, Enter) hands the focus on; navigation keys on the
// closed field never close a list, so they keep it.
void TNuvCustomComboBox::CloseUp() {
    const bool chosen = std::exchange(FSelectedSinceDrop, false);
    TComponentRef<TNuvCustomComboBox> self(this);
    inherited::CloseUp();
    if (!self || !chosen) return;
    if (TWinControl* target = FFocusCtrl.Get(); target && target->CanFocus()) target->SetFocus();
}

void TNuvCustomComboBox::Change() {
    Validate();
    inherited::Change();
}

void TNuvCustomComboBox::Validate() {
    if (!FValidator) return;
    RespondToError(FValidator(Text(), ItemIndex()));
}

void TNuvCustomComboBox::RespondToError(int ErrorLevel) {
    FErrorIndication = ErrorLevel > 0;
    if (ErrorLevel > 0 && OnValidationError) OnValidationError(this, ErrorLevel);
}

// ---- incremental search ----------------------------------------------------------------------

void TNuvCustomComboBox::SetSearch(bool Value) {
    if (!Store(FSearch, Value)) return;
    if (Value)
        SetSorted(true);
    else
        StopSearchTimer();
}

void TNuvCustomComboBox::SetInterval(int Value) {
    FTimerInterval = std::clamp(Value, 1, 60000);
}

void TNuvCustomComboBox::SetUseGlobalTimer(bool Value) {
    if (Store(FUseGlobalTimer, Value)) StopSearchTimer();
}

TTimerPool& TNuvCustomComboBox::SearchTimers() {
    return FUseGlobalTimer ? NuvApplication().GlobalTimer() : FOwnTimers;
}

void TNuvCustomComboBox::StopSearchTimer() {
    if (FTimerId && FTimerPool) FTimerPool->Remove(FTimerId);
    FTimerId = 0;
    FTimerPool = nullptr;
}

void TNuvCustomComboBox::EditKeyDown(int Key) {
    if (!FSearch) return;
    StopSearchTimer();
    unsigned interval = 0;
    if (Key == VK_BACK || Key == VK_DELETE)
        interval = unsigned(FTimerInterval + SearchBackspaceExtra);
    else if (Key >= 32)
        interval = unsigned(FTimerInterval);
    if (!interval) return;
    FTimerPool = &SearchTimers();
    FTimerId = FTimerPool->Add(interval, [this] { SearchTimerFired(); });
}

// The first item that starts with the typed text becomes the chosen one; the caret stays where
// the typing left it and the rest of the item is selected, so typing on replaces it.
void TNuvCustomComboBox::SearchTimerFired() {
    StopSearchTimer();
    TCustomEdit* edit = EditControl();
    if (!edit || !Sorted()) return;
    const std::string typed = edit->Text();
    if (typed.empty()) return;
    for (int i = 0; i < Items().Count(); ++i) {
        const std::string& item = Items()[i];
        if (item.size() < typed.size() || !SameText(std::string_view(item).substr(0, typed.size()), typed))
            continue;
        const int caret = edit->SelStart();
        SetItemIndex(i);
        edit->SetSelStart(caret);
        edit->SetSelLength(std::max(0, edit->GetTextLen() - caret));
        return;
    }
}

void TNuvCustomComboBox::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
    case WM_SETFOCUS:
        inherited::Dispatch(m);
        Invalidate();
        return;
    case WM_KILLFOCUS:
        StopSearchTimer();
        inherited::Dispatch(m);
        Invalidate();
        return;
    default:
        inherited::Dispatch(m);
    }
}
