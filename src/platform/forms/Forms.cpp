// Forms: showing, activation, the active control and the focus chain, closing, modal showing.

#include "platform/forms/Forms.h"
#include "platform/core/UpdateBracket.h"

#include <algorithm>
#include <array>

namespace {
// The BorderStyle property's names, tied to the type name "TBorderStyle" through BorderStyleInfo
// below.
constexpr std::array<std::string_view, 6> BorderStyleNames = {"bsNone",   "bsSingle",     "bsSizeable",
                                                              "bsDialog", "bsToolWindow", "bsSizeToolWin"};
// The Position property's names, tied to the type name "TPosition" through PositionInfo below.
constexpr std::array<std::string_view, 6> PositionNames = {
    "poDesigned", "poDefault", "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"};

// A form of that size centred on the area, kept inside the work area where it fits.
TRect CentredOn(const TRect& area, int width, int height) {
    // The work area bounds the result: with an area at (100,100) sized 800x600 and a 320x240 form,
    // left = 100 + 240 = 340 and top = 100 + 180 = 280.
    const TRect work = Screen().WorkAreaRect();
    int left = area.Left + (area.Width() - width) / 2;
    int top = area.Top + (area.Height() - height) / 2;
    // Clamped to the right and bottom first, then to the left and top: a left of 1700 on a work
    // area ending at 1920 becomes 1920 - 320 = 1600, and a form wider than the work area keeps its
    // left edge at work.Left.
    left = std::max(work.Left, std::min(left, work.Right - width));
    top = std::max(work.Top, std::min(top, work.Bottom - height));
    return TRect::FromSize(left, top, width, height);
}
} // namespace

const TEnumInfo BorderStyleInfo{"TBorderStyle", BorderStyleNames};
const TEnumInfo PositionInfo{"TPosition", PositionNames};

// Built once, on the first call, and chained to TCustomControl's description so the base
// properties come first. Active has no setter, so it can be read but not stored.
const TClassInfo& TCustomForm::StaticClassInfo() {
    using C = TCustomForm;
    static const TClassInfo info =
        TClassInfoBuilder<C>("TCustomForm", &TCustomControl::StaticClassInfo())
            .Enum("BorderStyle", BorderStyleInfo, &C::BorderStyle, &C::SetBorderStyle)
            .Enum("Position", PositionInfo, &C::Position, &C::SetPosition)
            .Bool("KeyPreview", &C::KeyPreview, &C::SetKeyPreview)
            .Bool("Active", &C::Active, nullptr)
            .Int("ModalResult", &C::ModalResult, &C::SetModalResult)
            .Str(
                "ActiveControl",
                [](const C& f) { return f.ActiveControl() ? f.ActiveControl()->Name() : std::string(); },
                [](C& f, const std::string& name) {
                    // The active control is stored by name. A name that finds no windowed control
                    // of this form throws, unless the name is empty, in which case null goes to
                    // SetActiveControl and clears it.
                    auto* c = dynamic_cast<TWinControl*>(f.FindComponent(name));
                    if (!c && !name.empty())
                        throw EInvalidOperation(name + " is no windowed control of " + f.Name());
                    f.SetActiveControl(c);
                })
            .Build();
    return info;
}

const TClassInfo& TForm::StaticClassInfo() {
    // TForm and TCustomDockForm add no properties of their own; they only name themselves and
    // point to TCustomForm's description.
    static const TClassInfo info("TForm", &TCustomForm::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TCustomDockForm::StaticClassInfo() {
    static const TClassInfo info("TCustomDockForm", &TCustomForm::StaticClassInfo(), {});
    return info;
}

// ---- TCustomDockForm -------------------------------------------------------------------------

TCustomDockForm::TCustomDockForm(TComponent* AOwner) : TCustomForm(AOwner) {
    // In CreateParams this gives a caption, a sizing frame and the tool-window extended style.
    SetBorderStyle(bsSizeToolWin);
}

// The rect is ignored: the client takes the whole form through alClient, so the form's own bounds,
// which ManualFloat sets before docking, decide the client's size.
void TCustomDockForm::DoAddDockClient(TControl* client, const TRect&) {
    client->SetParent(this);
    client->SetAlign(alClient);
}

void TCustomDockForm::DoRemoveDockClient(TControl*) {
    // DockClient has already dropped the client from FDockClients when this runs, so a form losing
    // its only client counts zero and releases itself. No release is posted while the form is
    // being destroyed.
    if (DockClientCount() == 0 && !IsDestroying()) Release();
}

bool TCustomDockForm::DoUnDock(TWinControl* newTarget, TControl* client) {
    // OnUnDock may refuse; only an allowed undock gives the client back alNone, so it keeps its
    // own size in the next host.
    if (!TCustomForm::DoUnDock(newTarget, client)) return false;
    client->SetAlign(alNone);
    return true;
}

void TCustomDockForm::DockNotification(TControl* client, UINT msg) {
    // Reached through the client's SendDockNotification: the floating form follows its client's
    // caption and visibility.
    if (msg == CM_TEXTCHANGED) SetCaption(client->Caption());
    if (msg == CM_VISIBLECHANGED) SetVisible(client->Visible());
}

// ---- TCustomForm -----------------------------------------------------------------------------

TCustomForm::TCustomForm(TComponent* AOwner) : TCustomControl(AOwner) {
    FFormState |= fsCreating;
    FVisible = false;
    FParentFont = false;
    FParentColor = false;
    FParentShowHint = false;
    FColor = clBtnFace;
    FWidth = 320;
    FHeight = 240;
    // Because csCaptureMouse is set, a form whose drag never passed the threshold keeps its mouse
    // capture when the drag ends.
    FControlStyle = csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
    // The real window keeps to the limits too, so a window manager cannot size it past them.
    Constraints().OnChange = [this, apply = std::move(Constraints().OnChange)] {
        if (apply) apply();
        UpdateNativeSizeLimits();
    };
    // Every form is listed in Screen().FForms from construction until its destructor removes it.
    Screen().FForms.push_back(this);
    FFormState &= ~fsCreating;
}

TCustomForm::~TCustomForm() {
    Destroying();
    if (OnDestroy) OnDestroy(this);
    std::erase(Screen().FForms, this);
    // The window goes while this is still a form, so its last messages are a form's.
    while (!FControls.empty()) {
        TControl* child = FControls.back();
        RemoveControl(child);
        delete child;
    }
    // These could point at the controls just deleted.
    FActiveControl = nullptr;
    FFocusedControl = nullptr;
    DestroyHandle();
}

void TCustomForm::DoCreate() {
    if (OnCreate) OnCreate(this);
}

void TCustomForm::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // A form is always a top-level window; its native owner is set separately by
    // UpdateNativeOwner. The style replaces whatever the base class set.
    params.WndParent = 0;
    params.Style = WS_CLIPCHILDREN;
    switch (FBorderStyle) {
    case bsNone:
        params.Style |= WS_POPUP;
        break;
    // bsSingle and bsDialog give the same style here.
    case bsSingle:
    case bsDialog:
        params.Style |= WS_CAPTION;
        break;
    case bsSizeable:
        params.Style |= WS_CAPTION | WS_THICKFRAME;
        break;
    case bsToolWindow:
        params.Style |= WS_CAPTION;
        params.ExStyle |= WS_EX_TOOLWINDOW;
        break;
    case bsSizeToolWin:
        params.Style |= WS_CAPTION | WS_THICKFRAME;
        params.ExStyle |= WS_EX_TOOLWINDOW;
        break;
    }
    if (!FEnabled) params.Style |= WS_DISABLED;
}

void TCustomForm::SetBorderStyle(TBorderStyle style) {
    // Store reports whether the value changed; the window is recreated only then, since the style
    // is read only when the window is created.
    if (!Store(FBorderStyle, style)) return;
    RecreateWnd();
}

void TCustomForm::Paint() {
    if (OnPaint) OnPaint(this);
}

void TCustomForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide) OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}

void TCustomForm::Show() {
    SetVisible(true);
    BringToFront();
}

void TCustomForm::CMVisibleChanged() {
    TWindowSystem& ws = WindowSystem();
    if (FVisible) {
        // Before it is placed: a form centres by the size it shows at.
        ScaleForWindow();
        // The Position rule applies only on the first show, so a later show keeps the place the
        // form was moved to.
        if (!FPositioned) {
            FPositioned = true;
            const TCustomForm* main = Application().MainForm();
            // poMainFormCenter centres on the main form. poOwnerFormCenter tries the owner form,
            // then the active form, then the main form, and drops any choice that is this form or
            // is hidden.
            const TCustomForm* centre = FPosition == poMainFormCenter ? main : nullptr;
            if (FPosition == poOwnerFormCenter) {
                centre = OwnerForm();
                // Shown without being modal and without a popup parent: the form it came from.
                if (!centre) centre = Screen().ActiveForm();
                if (!centre) centre = main;
                if (centre == this || (centre && !centre->FVisible)) centre = nullptr;
            }
            // With no form to centre on, the four centring positions fall back to the work area:
            // 320x240 on a 1920x1040 area starting at (0,0) lands at (800,400). poDesigned and
            // poDefault keep the bounds.
            if (centre && centre != this) {
                const TRect r = CentredOn(centre->BoundsRect(), FWidth, FHeight);
                SetBounds(r.Left, r.Top, FWidth, FHeight);
            } else if (FPosition == poScreenCenter || FPosition == poDesktopCenter ||
                       FPosition == poMainFormCenter || FPosition == poOwnerFormCenter) {
                const TRect work = Screen().WorkAreaRect();
                SetBounds(work.Left + (work.Width() - FWidth) / 2, work.Top + (work.Height() - FHeight) / 2,
                          FWidth, FHeight);
            }
        }
        // The owner and the window call both need the handle, and OnShow runs before the window
        // appears.
        HandleNeeded();
        UpdateNativeOwner();
        DoShow();
        FFormState |= fsVisible;
        if (FHandle) ws.ShowWindow(FHandle, true);
        // A disabled form, for instance one blocked by a modal form, is shown but not activated.
        if (FHandle && FEnabled) ws.SetActiveWindow(FHandle);
    } else {
        DoHide();
        FFormState &= ~fsVisible;
        if (FHandle) ws.ShowWindow(FHandle, false);
    }
}

void TCustomForm::SetPopupParent(TCustomForm* form) {
    // While the form is hidden, the new owner reaches the native window at the next show, through
    // UpdateNativeOwner.
    if (form == this) throw EInvalidOperation("A form cannot belong to itself");
    FPopupParent = form;
    if (FVisible) UpdateNativeOwner();
}

TCustomForm* TCustomForm::OwnerForm() const {
    // A popup parent always wins; the modal owner counts only while the form runs modally.
    if (TCustomForm* parent = FPopupParent.Get()) return parent;
    return (FFormState & fsModal) ? FModalOwner.Get() : nullptr;
}

void TCustomForm::CreateWnd() {
    // A recreated window, as after SetBorderStyle, starts without its owner and size limits, so
    // both are applied again.
    inherited::CreateWnd();
    UpdateNativeOwner();
    UpdateNativeSizeLimits();
}

void TCustomForm::UpdateNativeOwner() {
    if (!FHandle) return;
    const TCustomForm* owner = OwnerForm();
    const HWND ownerHandle = owner && owner->FHandle ? owner->FHandle : 0;
    WindowSystem().Backend().SetNativeOwner(FHandle, ownerHandle, (FFormState & fsModal) != 0);
}

void TCustomForm::UpdateNativeSizeLimits() {
    if (!FHandle) return;
    const TSizeConstraints& c = Constraints();
    WindowSystem().Backend().SetNativeSizeLimits(FHandle, {c.MinWidth(), c.MinHeight()},
                                                 {c.MaxWidth(), c.MaxHeight()});
}

void TCustomForm::PressWhileBlocked() {
    // Every other form is disabled while a modal one runs, the outer modal forms included: the
    // one still enabled is the innermost, the one that takes input.
    TWindowSystem& ws = WindowSystem();
    TCustomForm* blocker = nullptr;
    // The last match in Forms() is kept.
    for (TCustomForm* f : Screen().Forms())
        if (f != this && (f->FFormState & fsModal) && f->FVisible && f->FHandle &&
            ws.IsWindowEnabled(f->FHandle))
            blocker = f;
    if (!blocker) return;
    blocker->BringToFront();
    ws.SetActiveWindow(blocker->FHandle);
    // The blocking form comes forward, takes activation and is flashed or otherwise signalled by
    // the backend.
    ws.Backend().AlertNativeWindow(blocker->FHandle);
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    // Any notification about a component this form owns marks the cache stale, whatever the
    // operation; the list is rebuilt on the next read.
    if (component && component->Owner() == this) FNonControlsStale = true;
}

const std::vector<TComponent*>& TCustomForm::NonControlComponents() const {
    if (FNonControlsStale) {
        FNonControls.clear();
        // The list holds every owned component that is not a control; the reference stays valid
        // until the next rebuild.
        for (TComponent* c : ComponentList())
            if (!dynamic_cast<TControl*>(c)) FNonControls.push_back(c);
        FNonControlsStale = false;
    }
    return FNonControls;
}

void TCustomForm::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_CLOSE:
        // Closing the window goes through Close, so CloseQuery and OnClose apply to it.
        Close();
        return;
    case WM_ACTIVATE:
        SetActive(LoWord(m.WParam) != WA_INACTIVE);
        return;
    case CM_DIALOGKEY:
        return CMDialogKey(m);
    case CM_RELEASE:
        // Posted by Release: the form frees itself only once the message comes out of the queue.
        Free();
        return;
    case CM_VISIBLECHANGED:
        CMVisibleChanged();
        return;
    case WM_DPICHANGED:
        ScaleTo(LoWord(m.WParam));
        return;
    case WM_SETCURSOR: {
        // The low word is the hit-test code, read as signed because HTERROR is negative; the high
        // word is the mouse message. A press on a disabled window reports HTERROR.
        const auto hit = std::int16_t(LoWord(std::uintptr_t(m.LParam)));
        const UINT msg = HiWord(std::uintptr_t(m.LParam));
        if (hit == HTERROR && (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN)) {
            PressWhileBlocked();
            m.Result = 1;
            return;
        }
        inherited::Dispatch(m);
        return;
    }
    default:
        inherited::Dispatch(m);
    }
}

void TCustomForm::CMDialogKey(TMessage& m) {
    // A negative GetKeyState value means the key is down, so navigation is skipped while Alt is
    // held, and Tab is skipped while Ctrl is held. Tab moves forward unless Shift is down.
    if (GetKeyState(VK_MENU) >= 0) {
        const int key = int(m.WParam);
        if (key == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
            SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
            m.Result = 1;
            return;
        }
        if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) {
            // Arrows move among the active control's siblings: Right and Down go forward, Left and
            // Up go back. With no active control or parent, the key is still kept from the base
            // class and Result stays 0.
            if (FActiveControl && FActiveControl->Parent()) {
                FActiveControl->Parent()->SelectNext(FActiveControl, key == VK_RIGHT || key == VK_DOWN,
                                                     false);
                m.Result = 1;
            }
            return;
        }
    }
    // Any other dialog key, or any key pressed with Alt, goes to the base class.
    inherited::Dispatch(m);
}

// ---- activation and focus --------------------------------------------------------------------

void TCustomForm::SetActive(bool value) {
    FActive = value;
    if (value) {
        Screen().FActiveForm = this;
        FFormState |= fsActivated;
        // A form activated with no active control takes the first one FindNextControl gives; focus
        // is placed before OnActivate runs.
        if (!FActiveControl) FActiveControl = FindNextControl(nullptr, true, true, false);
        SetWindowFocus();
        if (OnActivate) OnActivate(this);
    } else if (OnDeactivate) {
        OnDeactivate(this);
    }
}

void TCustomForm::SetWindowFocus() {
    if (!FHandle) return;
    HWND target = FHandle;
    // Focus goes to the active control's window when that control can take it, otherwise to the
    // form itself. No call is made when the target already has focus.
    if (FActiveControl && FActiveControl->CanFocus()) target = FActiveControl->Handle();
    if (target && target != WindowSystem().GetFocus()) WindowSystem().SetFocus(target);
}

void TCustomForm::SetFocus() {
    // An active form already holds the focus, so this returns early even when the form is hidden
    // or disabled.
    if (FActive) return;
    if (!(FVisible && FEnabled)) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    SetWindowFocus();
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (FActiveControl == control) return;
    // A non-null control must be another control on this form and must be able to take focus,
    // except while loading. Null always passes and clears the active control.
    if (control &&
        !(control != this && GetParentForm(control) == this && (IsLoading() || control->CanFocus())))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    FActiveControl = control;
    // The choice is only recorded when the form is inactive; SetActive focuses it later.
    if (!IsLoading() && !IsDestroying() && FActive) SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* control) {
    const bool wasActive = FActive;
    SetActiveControl(control);
    if (!wasActive) SetFocus();
}

bool TCustomForm::SetFocusedControl(TWinControl* control) {
    // Each call takes a new count. A CM_EXIT or CM_ENTER handler that moves the focus again
    // changes FFocusCount, and this call then stops and returns false so the newer change wins.
    const int count = ++FFocusCount;
    FActiveControl = control != this ? control : nullptr;
    TScreen& screen = Screen();
    screen.FActiveControl = control;
    screen.FActiveForm = this;
    // A call for a control already being focused returns at once, which keeps re-entry from
    // looping.
    if (control->ControlState() & csFocusing) return true;
    control->SetControlState(control->ControlState() | csFocusing);
    // csFocusing is cleared on every return path, and skipped when the control was freed
    // meanwhile.
    struct TDone {
        TComponentRef<TWinControl> Control;
        ~TDone() {
            if (TWinControl* c = Control.Get()) c->SetControlState(c->ControlState() & ~csFocusing);
        }
    } done{control};

    // The form that had the focus before learns that its focused controls lost it.
    if (TCustomForm* old = screen.FFocusedForm.Get(); old != this) {
        if (old) {
            for (TWinControl* c = old->FFocusedControl; c; c = c->Parent()) {
                c->Perform(CM_EXIT);
                if (FFocusCount != count) return false;
            }
            old->FFocusedControl = nullptr;
        }
        screen.FFocusedForm = this;
    }
    // The walk leaves the old chain: focus moving from Panel1>Edit1 to Panel2>Edit2 sends CM_EXIT
    // to Edit1, then Panel1, and stops at the form, which contains Edit2.
    while (FFocusedControl && !FFocusedControl->ContainsControl(control)) {
        FFocusedControl->Perform(CM_EXIT);
        if (FFocusCount != count) return false;
        FFocusedControl = FFocusedControl->Parent();
    }
    // Each pass finds the child of FFocusedControl on the way down to control, so Panel2 then
    // Edit2 get CM_ENTER. With no focused control, the climb reaches the form first.
    while (FFocusedControl != control) {
        TWinControl* next = control;
        while (next->Parent() != FFocusedControl)
            next = next->Parent();
        FFocusedControl = next;
        next->Perform(CM_ENTER);
        if (FFocusCount != count) return false;
    }
    // Sent with the new control in LParam, only after every exit and enter has gone through.
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
    return true;
}

void TCustomForm::DefocusControl(TWinControl* control, bool removing) {
    // A removed control takes the focus chain back to its parent, and the screen forgets it as its
    // active control.
    if (removing && control->ContainsControl(FFocusedControl)) FFocusedControl = control->Parent();
    if (control->ContainsControl(Screen().FActiveControl.Get())) Screen().FActiveControl = {};
    if (!control->ContainsControl(FActiveControl)) return;
    // While the form is being destroyed, the active control is only dropped; otherwise
    // SetActiveControl(nullptr) also moves the window focus back to the form.
    if (IsDestroying()) {
        FActiveControl = nullptr;
        return;
    }
    SetActiveControl(nullptr);
}

// ---- closing ---------------------------------------------------------------------------------

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    // A modal form only sets mrCancel here; the ShowModal loop then runs CloseQuery and OnClose
    // itself.
    if (FFormState & fsModal) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    // OnClose may free the form; self then reads null and nothing more is done.
    TComponentRef<TCustomForm> self(this);
    DoClose(action);
    if (!self || action == caNone) return;
    // Closing the main form ends the application whatever action other than caNone was chosen.
    if (Application().MainForm() == this) {
        Application().Terminate();
    } else if (action == caHide || action == caMinimize) {
        Hide();
    } else {
        Release();
    }
}

void TCustomForm::Release() {
    // A handle is created if needed so the message has a window; the freeing waits for the queue,
    // so Release can be called from the form's own handlers.
    HandleNeeded();
    if (FHandle) PostMessage(FHandle, CM_RELEASE);
}

TModalResult TCustomForm::ShowModal() {
    if (FVisible || !FEnabled || (FFormState & fsModal))
        throw EInvalidOperation("Cannot make a visible window modal");
    // It belongs to the form the user was working in; the main form when none is active.
    FModalOwner = nullptr;
    // The active form is tried before the main form; either must be visible, have a handle and not
    // be this form.
    for (TCustomForm* candidate : {Screen().ActiveForm(), Application().MainForm()})
        if (candidate && candidate != this && candidate->FVisible && candidate->FHandle) {
            FModalOwner = candidate;
            break;
        }
    // Every other visible form is disabled while this one runs.
    std::vector<TComponentRef<TCustomForm>> disabled;
    // The forms are held by reference, so one freed while the modal loop runs is skipped when
    // re-enabling.
    for (TCustomForm* f : Screen().Forms())
        if (f != this && f->FVisible && f->FEnabled && f->FHandle) {
            disabled.emplace_back(f);
            WindowSystem().EnableWindow(f->FHandle, false);
        }
    FFormState |= fsModal;
    FModalResult = mrNone;
    TComponentRef<TCustomForm> self(this);
    Show();
    TApplication& app = Application();
    // A false result from HandleMessage or a terminating application counts as cancelling. A
    // refusing CloseQuery or caNone resets the result to mrNone and keeps the loop going.
    while (self && FModalResult == mrNone) {
        if (!app.HandleMessage() && FModalResult == mrNone) FModalResult = mrCancel;
        if (app.Terminated() && FModalResult == mrNone) FModalResult = mrCancel;
        if (FModalResult != mrNone) {
            // Closing a modal form goes through CloseQuery and OnClose like any other.
            if (!CloseQuery()) {
                FModalResult = mrNone;
                continue;
            }
            TCloseAction action = caHide;
            DoClose(action);
            if (action == caNone) FModalResult = mrNone;
        }
    }
    // Forms are re-enabled even when this form was freed during the loop.
    for (auto& f : disabled)
        if (TCustomForm* form = f.Get(); form && form->FHandle)
            WindowSystem().EnableWindow(form->FHandle, true);
    // A form freed while modal reports mrCancel and touches none of its own state.
    if (!self) return mrCancel;
    const TModalResult result = FModalResult;
    // fsModal is cleared first, so OwnerForm and UpdateNativeOwner drop the modal owner link.
    FFormState &= ~fsModal;
    Hide();
    // The form it came from takes over again; when that one is gone, another that it blocked.
    TCustomForm* back = FModalOwner.Get();
    FModalOwner = nullptr;
    UpdateNativeOwner();
    // The owner takes activation back only if it is visible, enabled and has a window; otherwise
    // the first such form that was disabled takes it.
    if (back && !(back->FVisible && back->FEnabled && back->FHandle)) back = nullptr;
    for (auto& f : disabled)
        if (TCustomForm* form = f.Get(); !back && form && form->FVisible && form->FHandle) back = form;
    if (back) WindowSystem().SetActiveWindow(back->FHandle);
    return result;
}
