// The application: forms in creation order, the main form, the message loop, idle time, hints.

#include "platform/forms/Forms.h"

#include "platform/forms/HintWindow.h"
#include "platform/core/UpdateBracket.h"
#include "platform/desktop/Desktop.h"

#include <cstdio>

const TClassInfo& TApplication::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TApplication>("TApplication", &TComponent::StaticClassInfo())
            .Bool("ShowHint", &TApplication::ShowHint, &TApplication::SetShowHint)
            .Bool("Terminated", &TApplication::Terminated, nullptr)
            .Build();
    return info;
}

// ---- TApplication ----------------------------------------------------------------------------

namespace {
TApplication* CurrentApplication = nullptr;
} // namespace

TApplication& Application() {
    // The screen, the mouse and the desktop are made first so that they outlive the application's
    // forms.
    (void)Screen();
    (void)Mouse();
    (void)Desktop();
    static TApplication instance;
    return instance;
}

TApplication* TApplication::Current() {
    return CurrentApplication;
}

TApplication::TApplication() : TComponent(nullptr) {
    Mouse().OnMouseMessage = [this](TControl* c, const TMessage& m) { HintMouseMessage(c, m); };
    Mouse().OnMouseControlChanged = [this](TControl* c) { MouseControlChanged(c); };
    FAppearanceListener =
        Desktop().AddAppearanceListener([this](const TDesktopAppearance& a) { AppearanceChanged(a); });
    CurrentApplication = this;
}

TApplication::~TApplication() {
    DestroyComponents();
    Mouse().OnMouseMessage = nullptr;
    Mouse().OnMouseControlChanged = nullptr;
    Desktop().RemoveAppearanceListener(FAppearanceListener);
    CurrentApplication = nullptr;
}

void TApplication::DestroyComponents() {
    StopHintTimers();
    FHintControl = nullptr;
    FHintWindow = nullptr; // one of the components freed below
    // Newest first, as an owner frees what it owns; a form's destruction may free others.
    while (ComponentCount() > 0) {
        TComponent* last = ComponentList().back();
        RemoveComponent(last);
        last->Free();
    }
}

void TApplication::Run() {
    FollowDesktopAppearance();
    if (TCustomForm* main = MainForm(); main && ShowMainForm) main->Show();
    while (!FTerminated)
        if (!HandleMessage()) break;
}

bool TApplication::FollowDesktopAppearance() {
    return Desktop().Follow();
}

void TApplication::AppearanceChanged(const TDesktopAppearance& appearance) {
    // Each top-level form passes it on to its controls; a form docked in another hears of it
    // from its host.
    std::vector<TComponentRef<TCustomForm>> forms;
    for (TCustomForm* form : Screen().Forms())
        if (!form->Parent()) forms.emplace_back(form);
    for (const TComponentRef<TCustomForm>& form : forms)
        if (form) form->Perform(CM_APPEARANCECHANGED, 0, LPARAM(&appearance));
}

void TApplication::ProcessMessages() {
    TWindowSystem& ws = WindowSystem();
    Desktop().Pump();
    ws.Backend().PollEvents();
    ws.ProcessMessages();
}

bool TApplication::HandleMessage() {
    TWindowSystem& ws = WindowSystem();
    TBackend& backend = ws.Backend();
    const bool desktop = Desktop().Pump();
    const bool polled = backend.PollEvents() || desktop;
    if (ws.ProcessOne() || polled) {
        ws.ProcessMessages();
        return true;
    }
    ws.ProcessMessages();
    Idle();
    if (FTerminated) return true;
    int timeout = -1;
    if (auto due = ws.Timers().NextDue()) {
        const std::uint64_t now = ws.Now();
        timeout = *due <= now ? 0 : int(std::min<std::uint64_t>(*due - now, 1u << 30));
    }
    // The backend cannot wait on the bus as well: while the desktop is followed, the loop comes
    // round often enough for its changes to show without a delay anyone would notice.
    if (Desktop().Following() && (timeout < 0 || timeout > TDesktop::PumpIntervalMs))
        timeout = TDesktop::PumpIntervalMs;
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
    if (OnException) {
        OnException(sender, e);
        return;
    }
    std::fprintf(stderr, "%s\n", e.what());
}

// ---- hints -----------------------------------------------------------------------------------

std::string TApplication::GetShortHint(const std::string& hint) {
    const auto bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(0, bar);
}

void TApplication::SetShowHint(bool value) {
    if (!Store(FShowHint, value)) return;
    if (!value) CancelHint();
}

bool TApplication::HintShowing() const {
    return FHintWindow && FHintWindow->Visible();
}

// The control whose hint shows for a control: itself or the nearest ancestor that shows hints.
static TControl* FindHintControl(TControl* control) {
    for (TControl* c = control; c; c = c->Parent())
        if (c->ShowHint()) return c->IsDesigning() ? nullptr : c;
    return nullptr;
}

// The hint text of a control: its own, or the nearest ancestor's that has one.
static std::string GetHint(const TControl* control) {
    for (const TControl* c = control; c; c = c->Parent())
        if (!c->Hint().empty()) return c->Hint();
    return {};
}

void TApplication::StopHintTimers() {
    if (FHintTimer) KillTimer(0, FHintTimer);
    if (FHideTimer) KillTimer(0, FHideTimer);
    FHintTimer = FHideTimer = 0;
}

void TApplication::StartHintTimer(unsigned ms) {
    StopHintTimers();
    FHintTimer = SetTimer(0, 0, ms, [this](HWND, UINT_PTR) {
        KillTimer(0, FHintTimer);
        FHintTimer = 0;
        ShowHintNow();
    });
}

void TApplication::HintMouseMessage(TControl* control, const TMessage& m) {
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
    const TPoint cursor = WindowSystem().CursorPos();
    if (hintControl == FHintControl.Get()) {
        // Out of the part the hint was for: the control is asked again.
        if (!hintControl || FHintCursorRect.IsEmpty() || FHintCursorRect.Contains(cursor)) return;
        const bool wasShowing = HintShowing();
        StopHintTimers();
        if (FHintWindow) FHintWindow->ReleaseHandle();
        FHintCursorRect = {};
        FHintCancelled = false;
        StartHintTimer(wasShowing ? HintShortPause : HintPause);
        return;
    }
    const bool wasShowing = HintShowing();
    StopHintTimers();
    if (FHintWindow) FHintWindow->ReleaseHandle();
    FHintControl = hintControl;
    FHintCursorRect = {};
    FHintCancelled = false;
    if (hintControl) StartHintTimer(wasShowing ? HintShortPause : HintPause);
}

void TApplication::MouseControlChanged(TControl* control) {
    if (control && FindHintControl(control) == FHintControl.Get()) return;
    CancelHint();
}

void TApplication::CancelHint() {
    StopHintTimers();
    if (FHintWindow) FHintWindow->ReleaseHandle();
    FHintControl = {};
    FHintCursorRect = {};
    FHintCancelled = false;
    FHint.clear();
}

void TApplication::ShowHintNow() {
    TControl* control = FHintControl.Get();
    if (!control || FHintCancelled || !FShowHint) return;
    const TPoint cursor = WindowSystem().CursorPos();
    THintInfo info;
    info.HintControl = control;
    info.HintMaxWidth = Screen().Width() / 3;
    info.HintColor = HintColor;
    info.CursorPos = control->ScreenToClient(cursor);
    info.CursorRect = control->ClientRect();
    info.HideTimeout = int(HintHidePause);
    info.HintStr = GetShortHint(GetHint(control));
    // Below the cursor's hot spot, clear of the arrow.
    info.HintPos = {cursor.X, cursor.Y + 20};
    TComponentRef<TControl> ref(control);
    bool canShow = control->Perform(CM_HINTSHOW, 0, LPARAM(&info)) == 0;
    if (!ref) return;
    if (OnShowHint) OnShowHint(info.HintStr, canShow, info);
    if (!ref || FHintControl.Get() != control) return;
    const TPoint origin = control->ClientToScreen({0, 0});
    FHintCursorRect = info.CursorRect.Offsetted(origin.X, origin.Y);
    if (info.ReshowTimeout > 0) StartHintTimer(unsigned(info.ReshowTimeout));
    if (!canShow || info.HintStr.empty()) {
        if (FHintWindow) FHintWindow->ReleaseHandle();
        FHint.clear();
        return;
    }
    FHint = info.HintStr;
    if (OnHint) OnHint(this);
    if (!FHintWindow) FHintWindow = &MakeComponent<THintWindow>(*this);
    FHintWindow->SetColor(info.HintColor);
    TRect r = FHintWindow->CalcHintRect(std::max(1, info.HintMaxWidth), FHint);
    r.Offset(info.HintPos.X, info.HintPos.Y);
    FHintWindow->ActivateHint(r, FHint);
    if (FHideTimer) KillTimer(0, FHideTimer);
    FHideTimer = 0;
    if (info.HideTimeout <= 0) return;
    FHideTimer = SetTimer(0, 0, unsigned(info.HideTimeout), [this](HWND, UINT_PTR) {
        KillTimer(0, FHideTimer);
        FHideTimer = 0;
        if (FHintWindow) FHintWindow->ReleaseHandle();
        FHintCancelled = true;
    });
}
