#pragma once
// Forms (top-level windows with a caption, the active control, closing and modal showing), the
// application (forms in creation order, the main form, the message loop, idle time, hints) and
// the screen (forms, the active form and control, the global cursor, the work area).

#include "platform/forms/Controls.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class THintWindow;
struct TDesktopAppearance;

enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition {
    poDesigned,
    poDefault,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;
inline constexpr TModalResult mrClose = 11;

enum TFormStateFlag : unsigned {
    fsCreating = 1,
    fsVisible = 2,
    fsShowing = 4,
    fsModal = 8,
    fsActivated = 16
};

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TCustomForm : public TCustomControl {
    NUV_CLASS_INFO(TCustomControl)

public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    // Raises OnCreate; TApplication::CreateForm calls it once the form is constructed.
    void DoCreate();

    void Show();
    void Hide() { SetVisible(false); }
    // Runs a message loop until ModalResult is set (or the form is closed), with every other form
    // disabled meanwhile. mrCancel when the input ends first (a headless run without more input).
    // The form belongs to its owner form meanwhile (OwnerForm): the window manager keeps it
    // above that one and groups the two.
    TModalResult ShowModal();
    // CloseQuery, then OnClose decides: hide (the default), free, or nothing. Closing the main
    // form ends the program.
    void Close();
    // Frees the form once the message that is being handled has finished.
    void Release();
    bool CloseQuery();

    [[nodiscard]] TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* control);
    void FocusControl(TWinControl* control);
    // Called when a control of the form receives the focus: CM_EXIT up from the old focused
    // control, CM_ENTER down to the new one, then CM_FOCUSCHANGED. False when a handler moved
    // the focus elsewhere meanwhile.
    bool SetFocusedControl(TWinControl* control);
    void DefocusControl(TWinControl* control, bool removing);
    void SetFocus() override;
    [[nodiscard]] bool CanFocus() const override { return FVisible && FEnabled; }

    [[nodiscard]] bool Active() const { return FActive; }
    [[nodiscard]] bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool value) { FKeyPreview = value; }
    [[nodiscard]] TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle style);
    [[nodiscard]] TPosition Position() const { return FPosition; }
    void SetPosition(TPosition position) { FPosition = position; }
    // The form this one belongs to when shown; nullptr leaves the choice to the moment it shows.
    [[nodiscard]] TCustomForm* PopupParent() const { return FPopupParent.Get(); }
    void SetPopupParent(TCustomForm* form);
    // The form this one belongs to: the popup parent when one is set; while modal, the form that
    // was active when it started (else the main form); nullptr otherwise.
    [[nodiscard]] TCustomForm* OwnerForm() const;
    [[nodiscard]] TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult result) { FModalResult = result; }
    [[nodiscard]] unsigned FormState() const { return FFormState; }
    // The pixels per inch the form is laid out for: those it was designed at (96 unless set
    // before it shows), then those of its window's scale once it was scaled to them.
    [[nodiscard]] int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int value);
    // Whether the form follows its window's scale (the default); an unscaled form keeps its
    // pixels as they are.
    [[nodiscard]] bool Scaled() const { return FScaled; }
    void SetScaled(bool value) { FScaled = value; }
    // Lays the form out for its window's scale (the backend's scale for a new window while it
    // has none): ChangeScale from PixelsPerInch to the window's pixels per inch, then a repaint.
    // Done when the form first shows and when its window's scale changes (WM_DPICHANGED); a
    // control added after that is taken to be in device pixels already.
    void ScaleForWindow();
    // The owned components that are not controls (the form's non-visual helpers), in ownership
    // order. Kept from one change of the components to the next, so controls can ask on every
    // paint without walking the whole form. A control still being constructed when this is asked
    // is not yet a control and stays listed until the components change again.
    [[nodiscard]] const std::vector<TComponent*>& NonControlComponents() const;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

protected:
    void CreateParams(TCreateParams& params) override;
    void Dispatch(TMessage& Message) override;
    void Notification(TComponent* component, TOperation operation) override;
    void Paint() override;
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& action);
    void SetActive(bool value);
    void SetWindowFocus();
    void CMDialogKey(TMessage& m);
    void CMVisibleChanged();
    void ScaleTo(int pixelsPerInch);
    void CreateWnd() override;
    // A press landed on this form while a modal form blocked it: that form comes forward.
    void PressWhileBlocked();
    // Tells the backend who owns the window and the size limits; only with a handle.
    void UpdateNativeOwner();
    void UpdateNativeSizeLimits();

private:
    TWinControl* FActiveControl = nullptr;
    TWinControl* FFocusedControl = nullptr;
    // Sorted out when asked: a component is announced before its own constructor has finished.
    mutable std::vector<TComponent*> FNonControls;
    mutable bool FNonControlsStale = true;
    int FFocusCount = 0;
    bool FActive = false;
    bool FKeyPreview = false;
    bool FPositioned = false;
    TBorderStyle FBorderStyle = bsSizeable;
    TPosition FPosition = poDesigned;
    TModalResult FModalResult = mrNone;
    unsigned FFormState = 0;
    int FPixelsPerInch = ScreenPixelsPerInch;
    bool FScaled = true;
    TComponentRef<TCustomForm> FPopupParent;
    TComponentRef<TCustomForm> FModalOwner; // set while modal
};

class TForm : public TCustomForm {
    NUV_CLASS_INFO(TCustomForm)

public:
    explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};

// The form a floated control lives in (TControl::ManualFloat): a small tool window of its own
// that shows the control's caption, follows its visibility, lets it fill the client area, and
// goes away once the last control has left it.
class TCustomDockForm : public TCustomForm {
    NUV_CLASS_INFO(TCustomForm)

public:
    explicit TCustomDockForm(TComponent* AOwner);

protected:
    void DoAddDockClient(TControl* client, const TRect& rect) override;
    void DoRemoveDockClient(TControl* client) override;
    bool DoUnDock(TWinControl* newTarget, TControl* client) override;
    void DockNotification(TControl* client, UINT msg) override;
};

class TApplication : public TComponent {
    NUV_CLASS_INFO(TComponent)

public:
    TApplication();
    ~TApplication() override;

    // Creates a form owned by the application; the first one becomes the main form.
    template <class T, class... A> T& CreateForm(A&&... args) {
        T& form = *new T(this, std::forward<A>(args)...);
        if (!FMainForm) FMainForm = &form;
        form.DoCreate();
        return form;
    }
    [[nodiscard]] TCustomForm* MainForm() const { return FMainForm.Get(); }

    // Follows the desktop's appearance, then shows the main form and handles messages until
    // Terminate (or until no input can come).
    void Run();
    // Starts following the desktop's appearance (light or dark, accent, contrast) through the
    // desktop portal on the session bus, if there is one (false otherwise); the message loop
    // then brings its changes to the forms as CM_APPEARANCECHANGED (platform/desktop/Desktop.h).
    // Run does this; a program with a loop of its own calls it once at start.
    bool FollowDesktopAppearance();
    void Terminate() { FTerminated = true; }
    [[nodiscard]] bool Terminated() const { return FTerminated; }
    void ResetTerminated() { FTerminated = false; }
    // Input that waits, posted messages, due timers, painting; no idle processing, no waiting.
    void ProcessMessages();
    // One turn of the loop: handle what is pending, otherwise idle and wait for input. False
    // when nothing was pending and no input can ever arrive (modal loops then end).
    bool HandleMessage();
    void HandleException(TObject* sender, const std::exception& e);
    // Frees the forms and every other component the application owns, newest first, while the
    // window system and everything the forms use still exist. A program does this before main
    // returns (TApplicationScope): left to the application's own static destructor, the forms
    // would go after objects made later than the application, in an order nothing controls.
    void DestroyComponents();
    // The application once something has asked for it, otherwise nullptr.
    [[nodiscard]] static TApplication* Current();
    // A modal message box with the classic MB_ flags, answering IDOK, IDCANCEL, ... (MessageDlg.h).
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags = 0);

    std::string Title;
    bool ShowMainForm = true;

    // ---- hints -------------------------------------------------------------------------
    [[nodiscard]] bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    unsigned HintPause = 500;
    unsigned HintShortPause = 50;
    unsigned HintHidePause = 2500;
    TColor HintColor = clInfoBk;
    [[nodiscard]] const std::string& Hint() const { return FHint; }
    // The hint window (created on first use), for inspection.
    [[nodiscard]] THintWindow* HintWindow() const { return FHintWindow; }
    [[nodiscard]] bool HintShowing() const;
    void CancelHint();
    // The part of a hint before '|'.
    static std::string GetShortHint(const std::string& hint);

    TIdleEvent OnIdle;
    TExceptionEvent OnException;
    TNotifyEvent OnHint;
    // After the hint control answered CM_HINTSHOW: the last word on the text, whether it shows
    // and where.
    std::function<void(std::string& HintStr, bool& CanShow, THintInfo& HintInfo)> OnShowHint;

private:
    void Idle();
    void AppearanceChanged(const TDesktopAppearance& appearance);
    void HintMouseMessage(TControl* control, const TMessage& m);
    void MouseControlChanged(TControl* control);
    void StartHintTimer(unsigned ms);
    void StopHintTimers();
    void ShowHintNow();

    TComponentRef<TCustomForm> FMainForm;
    bool FTerminated = false;
    bool FShowHint = true;
    std::string FHint;
    TComponentRef<TControl> FHintControl;
    TRect FHintCursorRect; // screen coordinates; the hint is asked for again outside it
    bool FHintCancelled = false;
    THintWindow* FHintWindow = nullptr; // owned (a component of the application)
    UINT_PTR FHintTimer = 0;
    UINT_PTR FHideTimer = 0;
    unsigned FAppearanceListener = 0;
};

// Held by a program's main: the application's components are freed in order when it ends,
// however main is left.
class [[nodiscard]] TApplicationScope {
public:
    TApplicationScope() = default;
    TApplicationScope(const TApplicationScope&) = delete;
    TApplicationScope& operator=(const TApplicationScope&) = delete;
    ~TApplicationScope() {
        if (TApplication* app = TApplication::Current()) app->DestroyComponents();
    }
};

class TScreen {
public:
    // A component property naming "Form.Name" finds Form among the open forms.
    TScreen();
    ~TScreen();
    TScreen(const TScreen&) = delete;
    TScreen& operator=(const TScreen&) = delete;

    // Every form, in creation order.
    [[nodiscard]] const std::vector<TCustomForm*>& Forms() const { return FForms; }
    [[nodiscard]] int FormCount() const { return int(FForms.size()); }
    [[nodiscard]] TCustomForm* ActiveForm() const { return FActiveForm.Get(); }
    [[nodiscard]] TWinControl* ActiveControl() const { return FActiveControl.Get(); }
    // crDefault lets each control's cursor show; anything else shows everywhere.
    [[nodiscard]] TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor cursor);
    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    [[nodiscard]] TRect WorkAreaRect() const;
    [[nodiscard]] TRect DesktopRect() const;
    // Those of the scale a new window gets.
    [[nodiscard]] int PixelsPerInch() const;
    // The first form with that name (letter case ignored), or nullptr.
    [[nodiscard]] TCustomForm* FindForm(std::string_view name) const;

private:
    friend class TCustomForm;
    std::vector<TCustomForm*> FForms;
    TComponentRef<TCustomForm> FActiveForm;
    TComponentRef<TCustomForm> FFocusedForm;
    TComponentRef<TWinControl> FActiveControl;
    TCursor FCursor = crDefault;
};

// Shows a cursor (the hourglass by default) everywhere for its lifetime, then the previous one.
class [[nodiscard]] TScreenCursorGuard {
public:
    explicit TScreenCursorGuard(TCursor cursor = crHourGlass);
    TScreenCursorGuard(const TScreenCursorGuard&) = delete;
    TScreenCursorGuard& operator=(const TScreenCursorGuard&) = delete;
    ~TScreenCursorGuard();

private:
    TCursor FPrevious;
};

TApplication& Application();
TScreen& Screen();
