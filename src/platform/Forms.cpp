/*
 * Implements forms, the application object and the screen object. A form enters the screen's list
 * when it is built and leaves it when it is destroyed, and the screen records the active and
 * focused form. Showing a form places it once, creates its window and activates it. Closing runs
 * CloseQuery and OnClose and then hides the form, releases it or terminates the application;
 * ShowModal disables the other visible forms and pumps HandleMessage until ModalResult is set. The
 * application runs the message loop, waits with a timeout taken from the next timer, and drives
 * hints from the mouse messages the Mouse object passes to it.
 */
#include "platform/Forms.h"

#include "platform/HintWindow.h"

#include <array>
#include <cstdio>

namespace {
// The streaming names that BorderStyleInfo and PositionInfo give to the BorderStyle and Position
// properties.
constexpr std::array<std::string_view, 6> BorderStyleNames = {"bsNone",   "bsSingle",     "bsSizeable",
                                                              "bsDialog", "bsToolWindow", "bsSizeToolWin"};
constexpr std::array<std::string_view, 5> PositionNames = {"poDesigned", "poDefault", "poScreenCenter",
                                                           "poDesktopCenter", "poMainFormCenter"};
} // namespace

const TEnumInfo BorderStyleInfo{"TBorderStyle", BorderStyleNames};
const TEnumInfo PositionInfo{"TPosition", PositionNames};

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
                    // A name that finds no windowed control is ignored. An empty name passes on
                    // the lookup's result and so can clear the active control.
                    auto* c = dynamic_cast<TWinControl*>(f.FindComponent(name));
                    if (c || name.empty()) f.SetActiveControl(c);
                })
            .Build();
    return info;
}

const TClassInfo& TForm::StaticClassInfo() {
    // TForm adds no properties of its own and exposes exactly those of TCustomForm.
    static const TClassInfo info("TForm", &TCustomForm::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TApplication::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TApplication>("TApplication", &TComponent::StaticClassInfo())
            .Bool("ShowHint", &TApplication::ShowHint, &TApplication::SetShowHint)
            .Bool("Terminated", &TApplication::Terminated, nullptr)
            .Build();
    return info;
}

// ---- TCustomForm -----------------------------------------------------------------------------

TCustomForm::TCustomForm(TComponent* AOwner) : TCustomControl(AOwner) {
    // fsCreating is set only for the span of this constructor.
    FFormState |= fsCreating;
    // A form starts hidden, with its own font, colour and hint settings; it appears only through
    // Show or ShowModal.
    FVisible = false;
    FParentFont = false;
    FParentColor = false;
    FParentShowHint = false;
    FColor = clBtnFace;
    FWidth = 320;
    FHeight = 240;
    FControlStyle = csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
    // ShowModal and FindForm walk this list, and the destructor takes the form out of it again.
    Screen().FForms.push_back(this);
    FFormState &= ~fsCreating;
}

TCustomForm::~TCustomForm() {
    Destroying();
    if (OnDestroy) OnDestroy(this);
    std::erase(Screen().FForms, this);
    // The window goes while this is still a form, so its last messages are a form's.
    while (!FControls.empty()) {
        // Children are deleted from the back, and each one is removed before it is deleted, so
        // FControls never holds a deleted pointer.
        TControl* child = FControls.back();
        RemoveControl(child);
        delete child;
    }
    // Both pointers can refer to children that were just deleted; they are cleared before
    // DestroyHandle sends the window's last messages.
    FActiveControl = nullptr;
    FFocusedControl = nullptr;
    DestroyHandle();
}

void TCustomForm::DoCreate() {
    if (OnCreate) OnCreate(this);
}

void TCustomForm::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // A form is top-level, with no parent window. Style is assigned rather than combined, so any
    // style bits set by the base class are replaced.
    params.WndParent = 0;
    params.Style = WS_CLIPCHILDREN;
    // As an example, bsSizeToolWin gives a caption, a thick frame and the tool-window extended
    // style; bsDialog gets the same style as bsSingle here.
    switch (FBorderStyle) {
    case bsNone:
        params.Style |= WS_POPUP;
        break;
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
    if (FBorderStyle == style) return;
    FBorderStyle = style;
    // The border style is read only when the window is created, so changing it recreates the
    // window.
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
        // A form is placed only on its first show; later shows keep whatever bounds it has.
        if (!FPositioned) {
            FPositioned = true;
            // poMainFormCenter with no main form falls back to centring on the work area. With a
            // work area of 0,0,1920,1040 and a form of 320 by 240, the form lands at left 800, top
            // 400.
            if (FPosition == poScreenCenter || FPosition == poDesktopCenter ||
                (FPosition == poMainFormCenter && !Application().MainForm())) {
                const TRect work = Screen().WorkAreaRect();
                SetBounds(work.Left + (work.Width() - FWidth) / 2, work.Top + (work.Height() - FHeight) / 2,
                          FWidth, FHeight);
            } else if (FPosition == poMainFormCenter) {
                // main is non-null here, because the branch above handles the case without a main
                // form.
                const TCustomForm* main = Application().MainForm();
                const TRect m = main->BoundsRect();
                SetBounds(m.Left + (m.Width() - FWidth) / 2, m.Top + (m.Height() - FHeight) / 2, FWidth,
                          FHeight);
            }
        }
        // The handle exists before OnShow runs, and fsVisible is set only after it.
        HandleNeeded();
        DoShow();
        FFormState |= fsVisible;
        if (FHandle) ws.ShowWindow(FHandle, true);
        // A disabled form is shown but not made the active window.
        if (FHandle && FEnabled) ws.SetActiveWindow(FHandle);
    } else {
        DoHide();
        FFormState &= ~fsVisible;
        if (FHandle) ws.ShowWindow(FHandle, false);
    }
}

void TCustomForm::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_CLOSE:
        Close();
        return;
    case WM_ACTIVATE:
        // The low word of wParam carries the activation state; any value other than WA_INACTIVE
        // counts as active.
        SetActive(LoWord(m.WParam) != WA_INACTIVE);
        return;
    case CM_DIALOGKEY:
        return CMDialogKey(m);
    case CM_RELEASE:
        // Release posts CM_RELEASE, so the form is freed from the queue after the handler that
        // called Release has returned.
        Free();
        return;
    case CM_VISIBLECHANGED:
        CMVisibleChanged();
        return;
    default:
        inherited::Dispatch(m);
    }
}

void TCustomForm::CMDialogKey(TMessage& m) {
    // A negative GetKeyState means the key is down, so Tab and the arrows are handled here only
    // while Alt is up.
    if (GetKeyState(VK_MENU) >= 0) {
        const int key = int(m.WParam);
        if (key == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
            // Tab moves forward and Shift+Tab moves backward; Ctrl+Tab is passed on.
            SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
            m.Result = 1;
            return;
        }
        if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) {
            // The arrows move among the siblings inside the active control's parent. Without an
            // active control the key is neither handled nor passed on.
            if (FActiveControl && FActiveControl->Parent()) {
                FActiveControl->Parent()->SelectNext(FActiveControl, key == VK_RIGHT || key == VK_DOWN,
                                                     false);
                m.Result = 1;
            }
            return;
        }
    }
    // Any other key, and any key pressed with Alt held, goes to the inherited handling.
    inherited::Dispatch(m);
}

// ---- activation and focus --------------------------------------------------------------------

void TCustomForm::SetActive(bool value) {
    FActive = value;
    if (value) {
        Screen().FActiveForm = this;
        FFormState |= fsActivated;
        // When the form is activated with no active control, the first control in tab order is
        // chosen.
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
    // The focus goes to the active control when it can take it, and otherwise to the form's own
    // window. SetFocus is skipped when the target already has the focus.
    if (FActiveControl && FActiveControl->CanFocus()) target = FActiveControl->Handle();
    if (target && target != WindowSystem().GetFocus()) WindowSystem().SetFocus(target);
}

void TCustomForm::SetFocus() {
    // An active form leaves its focus where it is.
    if (FActive) return;
    if (!(FVisible && FEnabled)) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    SetWindowFocus();
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (FActiveControl == control) return;
    // The control must lie inside this form and must not be the form itself. It must also be able
    // to take the focus, except while loading, when that test is skipped.
    if (control &&
        !(control != this && GetParentForm(control) == this && (IsLoading() || control->CanFocus())))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    FActiveControl = control;
    // While loading, while being destroyed, or while inactive, only the field changes; the focus
    // follows when SetActive next runs.
    if (!IsLoading() && !IsDestroying() && FActive) SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* control) {
    const bool wasActive = FActive;
    SetActiveControl(control);
    // For a form that was already active, SetActiveControl has moved the focus itself.
    if (!wasActive) SetFocus();
}

bool TCustomForm::SetFocusedControl(TWinControl* control) {
    // FFocusCount is a generation counter. Each call increases it, so a call that finds it changed
    // after sending CM_EXIT or CM_ENTER knows a handler has moved the focus in the meantime, and
    // it returns false.
    const int count = ++FFocusCount;
    FActiveControl = control != this ? control : nullptr;
    TScreen& screen = Screen();
    screen.FActiveControl = control;
    screen.FActiveForm = this;
    // A control already in transit stops any re-entrant call for it here.
    if (control->ControlState() & csFocusing) return true;
    control->SetControlState(control->ControlState() | csFocusing);
    // TDone clears csFocusing on every return path. It holds the control through a component
    // reference, so it does nothing if a handler destroyed the control.
    struct TDone {
        TComponentRef<TWinControl> Control;
        ~TDone() {
            if (TWinControl* c = Control.Get()) c->SetControlState(c->ControlState() & ~csFocusing);
        }
    } done{control};

    // The form that had the focus before learns that its focused controls lost it.
    if (TCustomForm* old = screen.FFocusedForm.Get(); old != this) {
        if (old) {
            // Exits go from the old form's focused control up to its top, innermost first.
            for (TWinControl* c = old->FFocusedControl; c; c = c->Parent()) {
                c->Perform(CM_EXIT);
                if (FFocusCount != count) return false;
            }
            old->FFocusedControl = nullptr;
        }
        screen.FFocusedForm = this;
    }
    // Controls of this form that do not contain the new one receive CM_EXIT, going outward, until
    // an ancestor that contains it is reached.
    while (FFocusedControl && !FFocusedControl->ContainsControl(control)) {
        FFocusedControl->Perform(CM_EXIT);
        if (FFocusCount != count) return false;
        FFocusedControl = FFocusedControl->Parent();
    }
    // Then each level below that ancestor is entered, downward. With the focus in Panel1.Edit1
    // moving to Panel2.Edit2 in the same form, Edit1 and Panel1 get CM_EXIT, and then Panel2 and
    // Edit2 get CM_ENTER.
    while (FFocusedControl != control) {
        TWinControl* next = control;
        while (next->Parent() != FFocusedControl)
            next = next->Parent();
        FFocusedControl = next;
        next->Perform(CM_ENTER);
        if (FFocusCount != count) return false;
    }
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
    return true;
}

void TCustomForm::DefocusControl(TWinControl* control, bool removing) {
    // When a control that holds part of the focus chain is removed, the chain backs up to its
    // parent.
    if (removing && control->ContainsControl(FFocusedControl)) FFocusedControl = control->Parent();
    if (control->ContainsControl(Screen().FActiveControl.Get())) Screen().FActiveControl = {};
    if (!control->ContainsControl(FActiveControl)) return;
    // During destruction the active control is only forgotten, and no window focus is set.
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
    // A modal form is not closed here; setting mrCancel lets ShowModal's loop carry out the close.
    if (FFormState & fsModal) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    // The reference detects a form destroyed by OnClose; in that case nothing more is done.
    TComponentRef<TCustomForm> self(this);
    DoClose(action);
    if (!self || action == caNone) return;
    // Closing the main form terminates the application, whatever the action. caHide and caMinimize
    // hide the form, and any other action releases it.
    if (Application().MainForm() == this) {
        Application().Terminate();
    } else if (action == caHide || action == caMinimize) {
        Hide();
    } else {
        Release();
    }
}

void TCustomForm::Release() {
    // Release needs a handle to post to. The form is freed later, when CM_RELEASE is dispatched.
    HandleNeeded();
    if (FHandle) PostMessage(FHandle, CM_RELEASE);
}

TModalResult TCustomForm::ShowModal() {
    if (FVisible || !FEnabled || (FFormState & fsModal))
        throw EInvalidOperation("Cannot make a visible window modal");
    // Every other visible form is disabled while this one runs.
    std::vector<TComponentRef<TCustomForm>> disabled;
    // Only visible, enabled forms that have a handle are disabled. They are held through
    // references, so forms destroyed meanwhile are skipped when they are enabled again.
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
    // The loop runs one HandleMessage per pass. A false return, meaning nothing more can arrive,
    // or a terminated application cancels the form. A refusing CloseQuery or a caNone action
    // resets the result to mrNone and the loop continues.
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
    // The other forms are enabled again before this one hides. After the hide, the first of them
    // that is still visible is activated.
    for (auto& f : disabled)
        if (TCustomForm* form = f.Get(); form && form->FHandle)
            WindowSystem().EnableWindow(form->FHandle, true);
    // If the form was destroyed during the loop, mrCancel is returned without touching any member.
    if (!self) return mrCancel;
    const TModalResult result = FModalResult;
    FFormState &= ~fsModal;
    Hide();
    for (auto& f : disabled)
        if (TCustomForm* form = f.Get(); form && form->FVisible && form->FHandle) {
            WindowSystem().SetActiveWindow(form->FHandle);
            break;
        }
    return result;
}

// ---- TApplication ----------------------------------------------------------------------------

TApplication& Application() {
    // The screen and the mouse are made first so that they outlive the application's forms.
    (void)Screen();
    (void)Mouse();
    // A function-local static, made on the first call. Screen and Mouse are made before it, so
    // they are destroyed after it.
    static TApplication instance;
    return instance;
}

TApplication::TApplication() : TComponent(nullptr) {
    // Hint handling hooks into the mouse here, and the destructor unhooks it.
    Mouse().OnMouseMessage = [this](TControl* c, const TMessage& m) { HintMouseMessage(c, m); };
    Mouse().OnMouseControlChanged = [this](TControl* c) { MouseControlChanged(c); };
}

TApplication::~TApplication() {
    Mouse().OnMouseMessage = nullptr;
    Mouse().OnMouseControlChanged = nullptr;
    StopHintTimers();
}

void TApplication::Run() {
    // The loop ends on Terminate, or when HandleMessage reports that nothing more can arrive.
    if (TCustomForm* main = MainForm(); main && ShowMainForm) main->Show();
    while (!FTerminated)
        if (!HandleMessage()) break;
}

void TApplication::ProcessMessages() {
    TWindowSystem& ws = WindowSystem();
    ws.Backend().PollEvents();
    ws.ProcessMessages();
}

bool TApplication::HandleMessage() {
    TWindowSystem& ws = WindowSystem();
    TBackend& backend = ws.Backend();
    const bool polled = backend.PollEvents();
    // If a message was processed or the backend had events, the queue is drained and the call
    // returns without idling or waiting.
    if (ws.ProcessOne() || polled) {
        ws.ProcessMessages();
        return true;
    }
    ws.ProcessMessages();
    // Idle runs only when nothing was pending.
    Idle();
    if (FTerminated) return true;
    int timeout = -1;
    if (auto due = ws.NextTimerDue()) {
        const std::uint64_t now = ws.Now();
        // The timeout is the milliseconds until the next timer, 0 if one is already due, and at
        // most 2^30; -1 waits without limit. A timer due 250 ms from now gives 250.
        timeout = *due <= now ? 0 : int(std::min<std::uint64_t>(*due - now, 1u << 30));
    }
    if (backend.WaitEvents(timeout)) {
        ws.ProcessMessages();
        return true;
    }
    // Nothing came: fine while more can come, not when nothing can.
    return backend.CanWait();
}

void TApplication::Idle() {
    bool done = true;
    if (OnIdle) OnIdle(this, done);
}

void TApplication::HandleException(TObject* sender, const std::exception& e) {
    // An OnException handler replaces the default, which prints what() to stderr.
    if (OnException) {
        OnException(sender, e);
        return;
    }
    std::fprintf(stderr, "%s\n", e.what());
}

// ---- hints -----------------------------------------------------------------------------------

std::string TApplication::GetShortHint(const std::string& hint) {
    // The short hint is the text before the first '|': "Save|Saves the file" gives "Save", and a
    // text without a bar is returned whole.
    const auto bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(0, bar);
}

void TApplication::SetShowHint(bool value) {
    if (FShowHint == value) return;
    FShowHint = value;
    // Turning hints off removes any hint that is showing or pending.
    if (!value) CancelHint();
}

bool TApplication::HintShowing() const {
    return FHintWindow && FHintWindow->Visible();
}

// The control whose hint shows for a control: itself or the nearest ancestor with a hint to show.
static TControl* FindHintControl(TControl* control) {
    // Walks up the parent chain; nullptr when no control on it has a non-empty short hint with
    // ShowHint set.
    for (TControl* c = control; c; c = c->Parent())
        if (c->ShowHint() && !TApplication::GetShortHint(c->Hint()).empty()) return c;
    return nullptr;
}

void TApplication::StopHintTimers() {
    if (FHintTimer) KillTimer(0, FHintTimer);
    if (FHideTimer) KillTimer(0, FHideTimer);
    FHintTimer = FHideTimer = 0;
}

void TApplication::StartHintTimer(unsigned ms) {
    StopHintTimers();
    // A one-shot timer: it kills itself before showing the hint.
    FHintTimer = SetTimer(0, 0, ms, [this](HWND, UINT_PTR) {
        KillTimer(0, FHintTimer);
        FHintTimer = 0;
        ShowHintNow();
    });
}

void TApplication::HintMouseMessage(TControl* control, const TMessage& m) {
    // The wheel leaves the hint alone; any other non-move message takes the branch below.
    if (m.Msg != WM_MOUSEMOVE) {
        if (m.Msg != WM_MOUSEWHEEL && m.Msg != WM_MOUSEHWHEEL) {
            // A press hides the hint; it does not come back until the mouse reaches another control.
            if (HintShowing() || FHintTimer) FHintCancelled = true;
            StopHintTimers();
            if (FHintWindow) FHintWindow->ReleaseHandle();
        }
        return;
    }
    TControl* hintControl = FShowHint ? FindHintControl(control) : nullptr;
    // Moving within the same hint control changes nothing, and a pending timer keeps running.
    if (hintControl == FHintControl.Get()) return;
    const bool wasShowing = HintShowing();
    StopHintTimers();
    if (FHintWindow) FHintWindow->ReleaseHandle();
    FHintControl = hintControl;
    FHintCancelled = false;
    // If a hint was already showing, the next one appears after the shorter pause.
    if (hintControl) StartHintTimer(wasShowing ? HintShortPause : HintPause);
}

void TApplication::MouseControlChanged(TControl* control) {
    // Moving onto a control with the same hint control keeps the hint.
    if (control && FindHintControl(control) == FHintControl.Get()) return;
    CancelHint();
}

void TApplication::CancelHint() {
    StopHintTimers();
    if (FHintWindow) FHintWindow->ReleaseHandle();
    FHintControl = {};
    FHintCancelled = false;
    FHint.clear();
}

void TApplication::ShowHintNow() {
    TControl* control = FHintControl.Get();
    // The hint may have been cancelled, or hints turned off, since the timer started.
    if (!control || FHintCancelled || !FShowHint) return;
    FHint = GetShortHint(control->Hint());
    if (OnHint) OnHint(this);
    // The hint window is made on first use, owned by the application.
    if (!FHintWindow) FHintWindow = &MakeComponent<THintWindow>(*this);
    FHintWindow->SetColor(HintColor);
    const TPoint cursor = WindowSystem().CursorPos();
    // The hint is at most a third of the screen's width.
    TRect r = FHintWindow->CalcHintRect(Screen().Width() / 3, FHint);
    // Below the cursor's hot spot, clear of the arrow.
    r.Offset(cursor.X, cursor.Y + 20);
    FHintWindow->ActivateHint(r, FHint);
    // After HintHidePause the hint hides and is marked cancelled, so it does not return until the
    // mouse reaches another hint control.
    FHideTimer = SetTimer(0, 0, HintHidePause, [this](HWND, UINT_PTR) {
        KillTimer(0, FHideTimer);
        FHideTimer = 0;
        if (FHintWindow) FHintWindow->ReleaseHandle();
        FHintCancelled = true;
    });
}

// ---- TScreen ---------------------------------------------------------------------------------

TScreen& Screen() {
    (void)WindowSystem();
    // WindowSystem is made before the screen, so it is destroyed after it.
    static TScreen instance;
    return instance;
}

void TScreen::SetCursor(TCursor cursor) {
    if (FCursor == cursor) return;
    FCursor = cursor;
    TWindowSystem& ws = WindowSystem();
    // A cursor other than crDefault overrides every control's cursor.
    if (cursor != crDefault) {
        ws.SetCursor(cursor);
        return;
    }
    // Back to the controls' own cursors: ask the window under the mouse again.
    const TPoint pos = ws.CursorPos();
    const HWND under = ws.WindowAtPoint(pos);
    if (!under) {
        ws.SetCursor(crArrow);
        return;
    }
    // The window under the mouse is asked for its hit test and then sent WM_SETCURSOR, as a mouse
    // move would do. If no handler sets a cursor and returns non-zero, the arrow is used.
    const LRESULT hit = ws.SendMessage(under, WM_NCHITTEST, 0, PointToLParam(pos));
    if (!ws.SendMessage(under, WM_SETCURSOR, under, MakeLParam(int(hit), int(WM_MOUSEMOVE))))
        ws.SetCursor(crArrow);
}

int TScreen::Width() const {
    return WindowSystem().Backend().ScreenRect().Width();
}
int TScreen::Height() const {
    return WindowSystem().Backend().ScreenRect().Height();
}
TRect TScreen::WorkAreaRect() const {
    return WindowSystem().Backend().WorkArea();
}
TRect TScreen::DesktopRect() const {
    return WindowSystem().Backend().ScreenRect();
}

TCustomForm* TScreen::FindForm(std::string_view name) const {
    // Names match case-insensitively; the first form in the list wins.
    for (TCustomForm* f : FForms)
        if (SameText(f->Name(), name)) return f;
    return nullptr;
}

// Saves the current cursor and sets the new one; the destructor restores the saved one, also when
// an exception unwinds.
TScreenCursorGuard::TScreenCursorGuard(TCursor cursor) : FPrevious(Screen().Cursor()) {
    Screen().SetCursor(cursor);
}

TScreenCursorGuard::~TScreenCursorGuard() {
    Screen().SetCursor(FPrevious);
}
