#pragma once
// platform/forms: the control framework: controls (this header), forms, the application and the
// screen (Forms.h), menus, hints, drag and drop, and the headless desktop that aims input at
// controls (HeadlessDesktop.h).
//
// Controls: TControl (bounds, alignment, visibility, text, font, colour, mouse), TWinControl (a
// control with an emulated native window: children, focus, keyboard, painting of its own window
// and of its windowless children), TGraphicControl (windowless, painted by its parent) and
// TCustomControl (windowed with its own canvas). TMouse keeps capture and enter/leave.
//
// Messages reach a control through WindowProc (by default WndProc), which pre-processes them and
// calls Dispatch; Dispatch decodes the message numbers the class handles into small protected
// virtuals and sends everything else to the inherited Dispatch, ending in DefaultHandler (for a
// windowed control, the window system's default handling).

#include "platform/raster/Canvas.h"
#include "platform/core/Classes.h"
#include "platform/core/Enumerations.h"
#include "platform/windows/Cursors.h"
#include "platform/raster/Font.h"
#include "platform/windows/Messages.h"
#include "platform/core/OrderList.h"
#include "platform/windows/Window.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TControl;
class TWinControl;
class TCustomForm;
class TPopupMenu;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
#define NUV_ANCHOR_KIND_VALUES(V) V(akLeft) V(akTop) V(akRight) V(akBottom)
NUV_ENUMERATION(TAnchorKind, NUV_ANCHOR_KIND_VALUES)
// The reading order of a control's text; every mode but bdLeftToRight reads right to left.
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
using TAnchors = TNuvSetOf<TAnchorKind>;
inline constexpr TAnchors DefaultAnchors{akLeft, akTop};

enum TControlStyleFlag : unsigned {
    csAcceptsControls = 1u << 0,
    csCaptureMouse = 1u << 1,
    csDesignInteractive = 1u << 2,
    csClickEvents = 1u << 3,
    csFramed = 1u << 4,
    csSetCaption = 1u << 5,
    csOpaque = 1u << 6,
    csDoubleClicks = 1u << 7,
    csFixedWidth = 1u << 8,
    csFixedHeight = 1u << 9,
    csNoDesignVisible = 1u << 10,
    csReplicatable = 1u << 11,
    csNoStdEvents = 1u << 12,
    csDisplayDragImage = 1u << 13,
    csReflector = 1u << 14,
    csActionClient = 1u << 15,
    csMenuEvents = 1u << 16,
    csNeedsBorderPaint = 1u << 17,
    csParentBackground = 1u << 18,
    csPannable = 1u << 19,
};
using TControlStyle = unsigned;

enum TControlStateFlag : unsigned {
    csLButtonDown = 1u << 0,
    csClicked = 1u << 1,
    csPalette = 1u << 2,
    csReadingState = 1u << 3,
    csAlignmentNeeded = 1u << 4,
    csFocusing = 1u << 5,
    csCreating = 1u << 6,
    csPaintCopy = 1u << 7,
    csCustomPaint = 1u << 8,
    csDestroyingHandle = 1u << 9,
    csRecreating = 1u << 10,
};
using TControlState = unsigned;

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelEvent =
    std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TKeyEvent = std::function<void(TObject* Sender, int& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
// Asked before a control takes a new size. Assignments are counted: an alignment pass leaves a
// control that holds the bounds it would be asked for alone, which is only the same as asking it
// while no handler was set or changed since the pass that put it there.
class TCanResizeEvent : public std::function<void(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize)> {
public:
    using Function = std::function<void(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize)>;
    TCanResizeEvent() = default;
    TCanResizeEvent(const TCanResizeEvent&) = default;
    TCanResizeEvent& operator=(const TCanResizeEvent& other) { return *this = Function(other); }
    TCanResizeEvent& operator=(Function handler) {
        Function::operator=(std::move(handler));
        ++FAssignments;
        return *this;
    }
    [[nodiscard]] static unsigned Assignments() { return FAssignments; }

private:
    static inline unsigned FAssignments = 0;
};

// Dragging inside the program: a control starts a drag (BeginDrag, or any left press with
// dmAutomatic), the controls under the pointer are asked whether they take it (OnDragOver) and the
// one under the release gets it (OnDragDrop); the source hears the end (OnEndDrag, Target nullptr
// when nothing took it). Escape or the loss of the mouse capture cancels.
enum TDragMode { dmManual, dmAutomatic };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
// DragObject starts as nullptr; an object the handler puts there (and keeps alive until the drag
// ends) is what the targets get as Source instead of the control.
using TStartDragEvent = std::function<void(TObject* Sender, TObject*& DragObject)>;
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;

// Docking rides on the same drag. A control whose DragKind is dkDock is dragged as a whole: over a
// dock site (a windowed control with DockSite on whose site information takes it) the site is
// asked (OnDockOver) and a release there docks the control into it (OnDockDrop); a release
// anywhere else floats the control in a small form of its own at the release point. The host it
// leaves may refuse (OnUnDock) and hears when it has gone; the control hears the end (OnEndDock,
// Target its new host, nullptr when the drag was cancelled or the move refused). A docked
// control's caption and visibility changes are told to its host.
#define NUV_DRAG_KIND_VALUES(V) V(dkDrag) V(dkDock)
NUV_ENUMERATION(TDragKind, NUV_DRAG_KIND_VALUES)
// Stored for the host's layout; the hosts here lay out their clients themselves.
#define NUV_DOCK_ORIENTATION_VALUES(V) V(doNoOrient) V(doHorizontal) V(doVertical)
NUV_ENUMERATION(TDockOrientation, NUV_DOCK_ORIENTATION_VALUES)

// What a dock drag carries to the sites: the control and, in screen coordinates, the rectangle it
// would take. A site's DockOver may change the rectangle to the one it would give it.
class TDragDockObject : public TObject {
public:
    explicit TDragDockObject(TControl* control) : FControl(control) {}
    [[nodiscard]] TControl* Control() const { return FControl; }
    TRect DockRect;

private:
    TControl* FControl;
};

// DragObject starts as nullptr; one the handler puts there (kept alive until the drag ends) is
// carried instead of the drag's own.
using TStartDockEvent = std::function<void(TObject* Sender, TDragDockObject*& DragObject)>;
using TDockOverEvent = std::function<void(TObject* Sender, TDragDockObject* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
using TDockDropEvent = std::function<void(TObject* Sender, TDragDockObject* Source, int X, int Y)>;
// InfluenceRect (screen coordinates) starts as the site's own rectangle: a dock drag is offered
// to the site only while the pointer is inside it and CanDock stays true.
using TGetSiteInfoEvent = std::function<void(TObject* Sender, TControl* DockClient, TRect& InfluenceRect,
                                             TPoint MousePos, bool& CanDock)>;
// NewTarget is the site the client goes to; nullptr or a floating form when it floats.
using TUnDockEvent =
    std::function<void(TObject* Sender, TControl* Client, TWinControl* NewTarget, bool& Allow)>;

// What CM_HINTSHOW carries (LParam points at it): the hint about to show, which the hint control
// may change. A non-zero result, or an empty HintStr, shows nothing.
struct THintInfo {
    TControl* HintControl = nullptr;
    int HintMaxWidth = 0; // the text wraps at this width
    TColor HintColor = clInfoBk;
    // While the mouse stays inside this rectangle (HintControl's client coordinates) the hint
    // stays; leaving it asks for the hint again after the short pause.
    TRect CursorRect;
    TPoint CursorPos; // HintControl's client coordinates
    // Milliseconds: after ReshowTimeout (when positive) the hint is asked for again; after
    // HideTimeout (when positive) it hides.
    int ReshowTimeout = 0;
    int HideTimeout = 0;
    std::string HintStr;
    TPoint HintPos; // screen position of the hint window's top-left corner
    void* HintData = nullptr;
};

class EInvalidOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Size limits of a control; 0 means no limit.
class TSizeConstraints {
public:
    [[nodiscard]] int MinWidth() const { return FMinWidth; }
    [[nodiscard]] int MinHeight() const { return FMinHeight; }
    [[nodiscard]] int MaxWidth() const { return FMaxWidth; }
    [[nodiscard]] int MaxHeight() const { return FMaxHeight; }
    void SetMinWidth(int v) { Store(FMinWidth, v); }
    void SetMinHeight(int v) { Store(FMinHeight, v); }
    void SetMaxWidth(int v) { Store(FMaxWidth, v); }
    void SetMaxHeight(int v) { Store(FMaxHeight, v); }
    // Width and height within the limits.
    void Apply(int& width, int& height) const;
    std::function<void()> OnChange;

private:
    void Store(int& field, int value) {
        value = value < 0 ? 0 : value;
        if (field == value) return;
        field = value;
        if (OnChange) OnChange();
    }
    int FMinWidth = 0, FMinHeight = 0, FMaxWidth = 0, FMaxHeight = 0;
};

// Wide on purpose: the control base class keeps the classic control surface (bounds, alignment,
// anchors, visibility, text, font, colour, mouse and drag) under its well-known names, which every
// control, the published properties and the scripts rely on; the size constraints, which keep
// state of their own, already live apart.
class TControl : public TComponent {
    NUV_CLASS_INFO(TComponent)

public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    // ---- messages ----------------------------------------------------------------------
    LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
    // Where Perform and the window deliver messages; replaceable to subclass an instance.
    std::function<void(TMessage&)> WindowProc;
    virtual void WndProc(TMessage& Message);
    virtual void Dispatch(TMessage& Message);
    virtual void DefaultHandler(TMessage& Message);

    // ---- tree --------------------------------------------------------------------------
    [[nodiscard]] TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);
    [[nodiscard]] virtual bool IsWindowed() const { return false; }

    // ---- bounds ------------------------------------------------------------------------
    [[nodiscard]] int Left() const { return FLeft; }
    [[nodiscard]] int Top() const { return FTop; }
    [[nodiscard]] int Width() const { return FWidth; }
    [[nodiscard]] int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    [[nodiscard]] TRect BoundsRect() const { return TRect::FromSize(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
    [[nodiscard]] virtual TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }
    [[nodiscard]] int ClientWidth() const { return ClientRect().Width(); }
    [[nodiscard]] int ClientHeight() const { return ClientRect().Height(); }
    void SetClientWidth(int v);
    void SetClientHeight(int v);
    // Screen position of the client origin.
    [[nodiscard]] virtual TPoint ClientOrigin() const;
    [[nodiscard]] TPoint ClientToScreen(TPoint p) const;
    [[nodiscard]] TPoint ScreenToClient(TPoint p) const;
    // A client point in the coordinates of an ancestor's client area (the parent by default).
    [[nodiscard]] TPoint ClientToParent(TPoint p, const TWinControl* ancestor = nullptr) const;

    [[nodiscard]] TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);
    [[nodiscard]] TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors anchors);
    [[nodiscard]] TSizeConstraints& Constraints() { return FConstraints; }
    [[nodiscard]] const TSizeConstraints& Constraints() const { return FConstraints; }
    [[nodiscard]] bool AutoSize() const { return FAutoSize; }
    virtual void SetAutoSize(bool value);

    // ---- scale -------------------------------------------------------------------------
    // Lays the control out for M/D times the pixels per inch it has now, M and D being the new
    // and the old pixels per inch (120/96 for 125 %), so that a fractional scale stays an exact
    // ratio. Every edge scales on its own and the size follows from the edges:
    //   Left' = MulDiv(Left, M, D)    Width' = MulDiv(Left + Width, M, D) - Left'
    // (MulDiv rounds to the nearest, halves away from zero), so controls that meet at one scale
    // still meet at the other, and a width may differ by one from MulDiv(Width, M, D). A control
    // without a parent keeps its place and scales its size alone; csFixedWidth/csFixedHeight
    // keep that size. The size constraints scale like sizes, and a font of the control's own
    // (not its parent's) scales as TFont::ChangeScale says. A windowed control scales its
    // children first and its border width with itself, then aligns them once.
    virtual void ChangeScale(int M, int D);

    // ---- state -------------------------------------------------------------------------
    [[nodiscard]] bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible and every ancestor showing (for a windowed control: its window is shown).
    [[nodiscard]] virtual bool Showing() const;
    [[nodiscard]] bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);
    [[nodiscard]] const std::string& Caption() const { return FText; }
    void SetCaption(const std::string& text) { SetText(text); }
    [[nodiscard]] const std::string& Text() const { return FText; }
    void SetText(const std::string& text);
    [[nodiscard]] TFont& Font() { return FFont; }
    [[nodiscard]] const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font) { FFont.Assign(font); }
    [[nodiscard]] bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    [[nodiscard]] TColor Color() const { return FColor; }
    void SetColor(TColor color);
    [[nodiscard]] bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);
    [[nodiscard]] const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& hint) { FHint = hint; }
    [[nodiscard]] bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    [[nodiscard]] bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value);
    // The reading order: the control's own, or with ParentBiDiMode (the default) its parent's.
    // Setting it turns ParentBiDiMode off; either change repaints the control and the
    // descendants that follow it.
    [[nodiscard]] TBiDiMode BiDiMode() const;
    void SetBiDiMode(TBiDiMode value);
    [[nodiscard]] bool ParentBiDiMode() const { return FParentBiDiMode; }
    void SetParentBiDiMode(bool value);
    [[nodiscard]] bool UseRightToLeftReading() const { return BiDiMode() != bdLeftToRight; }
    // The text format flag of the reading order: DT_RTLREADING when it reads right to left.
    [[nodiscard]] unsigned DrawTextBiDiModeFlagsReadingOnly() const;
    [[nodiscard]] TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor cursor);
    [[nodiscard]] TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* menu);
    [[nodiscard]] TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle style) { FControlStyle = style; }
    [[nodiscard]] TControlState ControlState() const { return FControlState; }
    void SetControlState(TControlState state) { FControlState = state; }
    [[nodiscard]] bool MouseCapture() const;
    void SetMouseCapture(bool value);

    // ---- focus changes -----------------------------------------------------------------
    // Whether the control hears CM_FOCUSCHANGED. A form tells the focus change only to the
    // controls of its tree that asked for it, in the order of the tree (parents before their
    // children, siblings bottom to top), so a focus step costs what the listeners do rather than
    // the number of controls. A control that handles the message, or an instance subclassed
    // through WindowProc to watch it, asks once; the wish goes with the control wherever it is
    // moved and ends when it is freed.
    [[nodiscard]] bool HearsFocusChanges() const { return FHearsFocusChanges; }
    void SetHearsFocusChanges(bool value);

    // ---- painting ----------------------------------------------------------------------
    virtual void Invalidate();
    virtual void Update();
    virtual void Repaint();
    // While this control or a window it sits in is being destroyed, nothing of it is painted
    // any more: a focus or capture change in the teardown may ask for a repaint, and what it
    // would read (parents, the window's surface, the theme) may already be half gone.
    [[nodiscard]] bool InTeardown() const;
    void Refresh() { Repaint(); }

    // ---- z-order -----------------------------------------------------------------------
    void BringToFront() { SetZOrder(true); }
    void SendToBack() { SetZOrder(false); }
    virtual void SetZOrder(bool topMost);

    virtual void Click();
    virtual void DblClick();

    // ---- dragging ----------------------------------------------------------------------
    [[nodiscard]] TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode mode) { FDragMode = mode; }
    // The cursor while the control's drag is over a control that takes it (crNoDrop elsewhere).
    [[nodiscard]] TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor cursor) { FDragCursor = cursor; }
    // Starts a drag of this control with the left button held: at once, or once the pointer has
    // moved threshold pixels (Mouse().DragThreshold when negative) from where it is now; until
    // then a release is an ordinary click. Does nothing while any drag runs.
    void BeginDrag(bool immediate, int threshold = -1);
    // Ends this control's drag: dropped on the control under the pointer when that one takes it
    // and drop is true, cancelled otherwise.
    void EndDrag(bool drop);
    [[nodiscard]] bool Dragging() const;
    // What a target does with a drop: OnDragDrop.
    virtual void DragDrop(TObject* source, int x, int y);

    // ---- docking -----------------------------------------------------------------------
    [[nodiscard]] TDragKind DragKind() const { return FDragKind; }
    void SetDragKind(TDragKind kind) { FDragKind = kind; }
    [[nodiscard]] TDockOrientation DockOrientation() const { return FDockOrientation; }
    void SetDockOrientation(TDockOrientation value) { FDockOrientation = value; }
    // The site the control is docked in (a floating form when it floats), or nullptr.
    [[nodiscard]] TWinControl* HostDockSite() const { return FHostDockSite.Get(); }
    // Docks the control into site, at the top-left of its client area unless the site places
    // it otherwise, when the site's information takes it and the present host lets it go;
    // nullptr floats it where it stands. True when it moved.
    bool ManualDock(TWinControl* site);
    // Floats the control in a floating form whose client area is screenRect: a new form, or the
    // one it already floats in alone, moved there. True when it floats.
    bool ManualFloat(const TRect& screenRect);
    // The control's rectangle on the screen.
    [[nodiscard]] TRect ScreenBounds() const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TMouseWheelEvent OnMouseWheel;
    TContextPopupEvent OnContextPopup;
    TCanResizeEvent OnCanResize;
    TStartDragEvent OnStartDrag;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;
    TStartDockEvent OnStartDock;
    TEndDragEvent OnEndDock;

protected:
    // Moves the control to the end (topMost) or the start of its parent's list; false without a
    // parent.
    bool MoveInParentList(bool topMost);
    friend class TWinControl;
    friend class TMouse;
    friend struct TDragOperation;

    // The drag's steps as the source and the target see them; the defaults run the events (a
    // control without OnDragOver takes nothing).
    virtual void DoStartDrag(TObject*& dragObject);
    virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
    virtual void DoEndDrag(TObject* target, int x, int y);
    virtual void DoStartDock(TDragDockObject*& dragObject);
    virtual void DoEndDock(TObject* target, int x, int y);
    // Tells the host a change of the docked control (CM_TEXTCHANGED, CM_VISIBLECHANGED).
    void SendDockNotification(UINT msg);

    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    // True when the wheel was handled.
    virtual bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos);
    virtual void DoContextPopup(TPoint mousePos, bool& handled);
    virtual void Resize();
    virtual bool CanResize(int& newWidth, int& newHeight);
    virtual bool CanAutoSize(int& newWidth, int& newHeight);
    void AdjustSize();
    // Fits a proposed size to AutoSize, OnCanResize and the constraints; false refuses it.
    bool CheckNewSize(int& newWidth, int& newHeight);
    // Stores new bounds without touching any window (the window already has them).
    void UpdateBoundsRect(const TRect& r);
    void UpdateAnchorRules();
    void RequestAlign();
    void InvalidateControl(bool isVisible, bool isOpaque);
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    // The control's canvas, aligned with the paint canvas during painting, otherwise with the
    // visible part of the control on its window's surface.
    TCanvas& ControlCanvas();
    void SyncCanvas(HDC dc);
    virtual void ReleaseCanvasTarget();
    TBitmap& Scratch();
    [[nodiscard]] bool ShowHintEffective() const;

    // Handlers for the messages TControl decodes.
    void WMMouseButton(TMessage& m, TMouseButton button, bool down, bool dbl);
    void WMMouseMove(TMessage& m);
    void WMMouseWheel(TMessage& m);
    void WMContextMenu(TMessage& m);
    void WMSetText(TMessage& m);
    void CMVisibleChanged(TMessage& m);
    void CMParentFontChanged(TMessage& m);
    void CMParentColorChanged(TMessage& m);
    void CMParentShowHintChanged(TMessage& m);
    static void BiDiModeChanged(TControl& control);
    void CMMouseEnter(TMessage& m);
    void CMMouseLeave(TMessage& m);

    TWinControl* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TAlign FAlign = alNone;
    TAnchors FAnchors = DefaultAnchors;
    TPoint FAnchorRules;
    TPoint FOriginalParentSize;
    bool FAnchorMove = false;
    // Where the control stood in its parent's FControls when last counted; see ChildPos.
    mutable std::size_t FSiblingPos = 0;
    TSizeConstraints FConstraints;
    bool FAutoSize = false;
    bool FVisible = true;
    bool FEnabled = true;
    std::string FText;
    TFont FFont;
    bool FParentFont = true;
    bool FFontFromParent = false;
    TColor FColor = clWindow;
    bool FParentColor = true;
    std::string FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    TCursor FCursor = crDefault;
    TPopupMenu* FPopupMenu = nullptr;
    TDragMode FDragMode = dmManual;
    TCursor FDragCursor = crDrag;
    TDragKind FDragKind = dkDrag;
    TDockOrientation FDockOrientation = doNoOrient;
    TComponentRef<TWinControl> FHostDockSite;
    TControlStyle FControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
    TControlState FControlState = 0;
    bool FHearsFocusChanges = false;
    std::size_t FFocusSlot = 0;        // in the focus register of the tree's root
    std::unique_ptr<TBitmap> FScratch; // what FCanvas points at while there is no window
    std::unique_ptr<TCanvas> FCanvas;
    bool FInPaint = false;
};

class TWinControl : public TControl {
    NUV_CLASS_INFO(TControl)

public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    [[nodiscard]] bool IsWindowed() const override { return true; }

    // ---- the native window -------------------------------------------------------------
    // The window, created (with its parents') when it does not exist yet.
    HWND Handle();
    // The window or 0, never creating one.
    [[nodiscard]] HWND WindowHandle() const { return FHandle; }
    [[nodiscard]] bool HandleAllocated() const { return FHandle != 0; }
    void HandleNeeded();
    // Destroys and creates the window again; what the control keeps survives, what the window
    // kept (its update region, its timers, the caret) does not. Focus is given back.
    void RecreateWnd();
    void DestroyHandle();

    // ---- children ----------------------------------------------------------------------
    [[nodiscard]] int ControlCount() const { return int(FControls.size()); }
    [[nodiscard]] TControl* Controls(int index) const { return FControls.at(std::size_t(index)); }
    [[nodiscard]] const std::vector<TControl*>& ControlList() const { return FControls; }
    // How many of the children are windowed.
    [[nodiscard]] int WindowedControlCount() const;
    [[nodiscard]] bool ContainsControl(const TControl* control) const; // any depth, or itself
    // The top-most child at a client point (windowless children unless allowWinControls).
    [[nodiscard]] TControl* ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls = false,
                                         bool allLevels = false) const;
    // Sends the message to each child in turn until one answers non-zero.
    void Broadcast(TMessage& message);
    // Sends msg (both parameters 0) to every child.
    void NotifyControls(UINT msg);
    void DisableAlign() { ++FAlignLevel; }
    void EnableAlign();
    void Realign();
    // Realigns after control changed its alignment or bounds: among controls at the same place,
    // it comes first.
    void AlignControl(TControl* control);

    // ---- client area -------------------------------------------------------------------
    [[nodiscard]] TRect ClientRect() const override;
    [[nodiscard]] TPoint ClientOrigin() const override;
    [[nodiscard]] int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int width);
    [[nodiscard]] bool Showing() const override;
    [[nodiscard]] bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool value) { FDoubleBuffered = value; }
    void ChangeScale(int M, int D) override;

    // ---- focus -------------------------------------------------------------------------
    [[nodiscard]] bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value);
    [[nodiscard]] int TabOrder() const;
    void SetTabOrder(int order);
    [[nodiscard]] virtual bool CanFocus() const;
    [[nodiscard]] bool Focused() const;
    virtual void SetFocus();
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);
    [[nodiscard]] TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                               bool checkParent) const;
    void GetTabOrderList(std::vector<TWinControl*>& list) const;

    // ---- painting ----------------------------------------------------------------------
    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    void SetZOrder(bool topMost) override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // Paints the control and its children (client and frame) into a canvas at (x, y).
    void PaintTo(TCanvas& canvas, int x, int y);
    // Paints the windowless children into dc, from `first` on (all when nullptr).
    void PaintControls(HDC dc, TControl* first);

    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);

    // ---- docking (see TDragDockObject) ------------------------------------------------
    [[nodiscard]] bool DockSite() const { return FDockSite; }
    void SetDockSite(bool value) { FDockSite = value; }
    // The controls docked here, in the order they came.
    [[nodiscard]] int DockClientCount() const { return int(FDockClients.size()); }
    [[nodiscard]] TControl* DockClients(int index) const { return FDockClients.at(std::size_t(index)); }
    // Whether the site takes client at all, and over which screen rectangle: OnGetSiteInfo.
    virtual void GetSiteInfo(TControl* client, TRect& influenceRect, TPoint mousePos, bool& canDock);
    // A dock drag over the site (Accept starts true): OnDockOver.
    virtual void DockOver(TDragDockObject* source, int x, int y, TDragState state, bool& accept);
    // Docks the source's control here, then OnDockDrop.
    virtual void DockDrop(TDragDockObject* source, int x, int y);

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TDockOverEvent OnDockOver;
    TDockDropEvent OnDockDrop;
    TGetSiteInfoEvent OnGetSiteInfo;
    TUnDockEvent OnUnDock;

protected:
    friend class TControl;
    friend class TCustomForm;
    friend struct TDragOperation;

    // Takes the source's control in: DoAddDockClient with its rectangle in client coordinates,
    // then the control counts as docked here.
    void DockClient(TDragDockObject& source);
    // Puts a docking client in place: by default a child at rect.
    virtual void DoAddDockClient(TControl* client, const TRect& rect);
    // The client has left (it is no longer docked here).
    virtual void DoRemoveDockClient(TControl* client);
    // Asked before a client leaves for newTarget: OnUnDock; false keeps it here.
    virtual bool DoUnDock(TWinControl* newTarget, TControl* client);
    // A change of a docked client (see SendDockNotification).
    virtual void DockNotification(TControl* client, UINT msg);

    virtual void CreateParams(TCreateParams& params);
    virtual void CreateWnd();
    virtual void DestroyWnd();
    virtual void CreateHandle();
    // Creates the window when the parent has one (or this is a top-level control that wants one).
    void UpdateControlState();
    void UpdateBounds();
    virtual void AdjustClientRect(TRect& rect);
    virtual void AlignControls(TControl* control, TRect& rect);
    bool CanAutoSize(int& newWidth, int& newHeight) override;
    virtual void PaintWindow(HDC dc);
    void PaintHandler(HDC dc);
    virtual void DoEnter();
    virtual void DoExit();
    // True when the key was handled (an OnKeyDown that set Key to 0, or the form's preview).
    virtual bool DoKeyDown(int& key, TShiftState shift);
    virtual bool DoKeyUp(int& key, TShiftState shift);
    virtual bool DoKeyPress(char32_t& key);
    virtual void KeyDown(int& key, TShiftState shift);
    virtual void KeyUp(int& key, TShiftState shift);
    virtual void KeyPress(char32_t& key);
    void WndProc(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    void DefaultHandler(TMessage& Message) override;
    bool IsControlMouseMsg(TMessage& m);
    void MainWndProc(TMessage& m);
    void RemoveFocus(bool removing);

    // Handlers for the messages TWinControl decodes.
    void WMPaint(TMessage& m);
    void WMEraseBkgnd(TMessage& m);
    void WMWindowPosChanging(TMessage& m);
    void WMWindowPosChanged(TMessage& m);
    void WMSize(TMessage& m);
    void WMSetCursor(TMessage& m);
    void WMContextMenu(TMessage& m);
    void CNKeyDown(TMessage& m);
    void CNChar(TMessage& m);
    void CNSysChar(TMessage& m);
    void CMRecreateWnd(TMessage& m);

    // A child's place in FControls, read from the place it keeps; a stale one numbers the whole
    // list again, once for all the children. Size of the list when absent.
    [[nodiscard]] std::size_t ChildPos(const TControl* child) const;
    // The descendant before or after c in the tab order (the first or last when c is nullptr);
    // nullptr past either end.
    [[nodiscard]] TWinControl* TabNeighbour(TWinControl* c, bool goForward) const;
    // The children whose bounds meet area, bottom to top, found through FChildGrid on a
    // crowded parent.
    void ChildrenIn(const TRect& area, std::vector<TControl*>& out) const;
    // Keeps FChildGrid in step: a child moved from `from`, a child added on top, the order changed.
    void ChildMoved(const TControl* child, const TRect& from);
    void ChildAdded(const TControl* child);
    void ChildrenReordered() {
        FChildGrid.reset();
        AlignCacheStale();
    }

    // The listeners to focus changes below a control without a parent (see HearsFocusChanges),
    // and what the last alignment pass left (see AlignControls): both made when first needed.
    struct TFocusRegister;
    struct TAlignCache;
    struct TPartsFree {
        void operator()(TFocusRegister* r) const;
        void operator()(TAlignCache* c) const;
    };
    // Tells CM_FOCUSCHANGED to the registered listeners at or below this control.
    void TellFocusListeners(TMessage& m);
    // The listeners of the subtree at child change trees: from the register of `from` to that
    // of `to` (either may be nullptr: no register).
    static void MoveFocusListeners(TControl* child, TWinControl* from, TWinControl* to);
    static void Enlist(TWinControl* root, TControl* listener);
    // The control without a parent at the top of c's tree.
    static TWinControl* TreeRoot(TWinControl* c);
    static void Delist(TWinControl* root, TControl* listener);
    // Whether a comes before b in the tree order (depth first, siblings bottom to top).
    static bool TreeBefore(const TControl* a, const TControl* b);
    // Something the last alignment pass relied on changed: the next one starts afresh.
    void AlignCacheStale();
    // An aligned child moved: unless the running pass is placing it, the next pass starts afresh.
    void AlignChildMoved(const TControl* child);
    // What a new child means for the alignment: a pass when it is aligned.
    void AlignInserted(TControl* child);
    // The alignment pass after `inserted` joined, from what the last pass left; false when that
    // cannot be known to give the same bounds as a whole pass.
    bool AlignAfterInsert(TControl* inserted, const TRect& rect);
    // Anchored children keep their distances to the anchored edges of the client area.
    void AlignAnchored(const std::vector<TControl*>& anchored);
    // Places child in an alignment pass and tells whether it took the bounds asked for.
    bool PlaceAligned(TControl* child, TAlign align, TRect& rect);

    std::unique_ptr<TFocusRegister, TPartsFree> FFocusRegister;
    std::unique_ptr<TAlignCache, TPartsFree> FAlignCache;
    TControl* FAlignInserted = nullptr; // the child whose insertion asks for the running pass

    HWND FHandle = 0;
    std::vector<TControl*> FControls; // every child, bottom to top
    TOrderSlot FTabSlot; // its place in the parent's FTabList
    // The windowed children in tab order.
    TOrderList<TWinControl, &TWinControl::FTabSlot> FTabList;
    // The children by position (keys are places in FControls), built when first asked.
    mutable std::unique_ptr<TWindowGrid> FChildGrid;
    bool FTabStop = false;
    int FBorderWidth = 0;
    int FAlignLevel = 0;
    bool FAlignPending = false;
    bool FDoubleBuffered = false;
    bool FDockSite = false;
    std::vector<TControl*> FDockClients; // not owned; each leaves when it moves on or goes
    TControl* FBackgroundFor = nullptr; // painting stops below it (PerformEraseBackground)

    friend void PerformEraseBackground(TControl* control, HDC dc);
};

class TGraphicControl : public TControl {
    NUV_CLASS_INFO(TControl)

public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;
    TCanvas& Canvas() { return ControlCanvas(); }

protected:
    virtual void Paint() {}
    void Dispatch(TMessage& Message) override;
};

class TCustomControl : public TWinControl {
    NUV_CLASS_INFO(TWinControl)

public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;
    TCanvas& Canvas() { return ControlCanvas(); }

protected:
    virtual void Paint() {}
    void PaintWindow(HDC dc) override;
};

// Capture and mouse enter/leave, for windowed and windowless controls alike.
class TMouse {
public:
    TMouse();
    TMouse(const TMouse&) = delete;
    TMouse& operator=(const TMouse&) = delete;

    [[nodiscard]] TControl* Capture() const;
    // A windowless control captures through its parent's window.
    void SetCapture(TControl* control);
    // The control the mouse is in, as far as enter/leave go.
    [[nodiscard]] TControl* MouseControl() const { return FEntered.Get(); }
    [[nodiscard]] TPoint CursorPos() const { return WindowSystem().CursorPos(); }
    // Re-evaluates enter/leave at the cursor without a mouse event (after capture ends).
    void Refresh();
    // Forgets a control that goes away, without telling it anything.
    void Forget(const TControl* control);

    // The control under a screen point: the window's control, then its windowless children.
    [[nodiscard]] static TControl* FindControl(HWND window, TPoint screen, bool allowDisabled);
    // The control that owns a window.
    [[nodiscard]] static TWinControl* FindWinControl(HWND window);

    // Called for every mouse move a control receives, and when the entered control changes;
    // the application keeps its hint with them.
    std::function<void(TControl*, const TMessage&)> OnMouseMessage;
    std::function<void(TControl*)> OnMouseControlChanged;

    int WheelScrollLines = 3;
    int DragThreshold = 5;
    // Whether a dmAutomatic control starts dragging at the press (else after DragThreshold).
    bool DragImmediate = true;
    // The control whose drag runs, or nullptr.
    [[nodiscard]] TControl* DragControl() const;

private:
    void Observe(HWND target, TPoint screen);

    TComponentRef<TControl> FCapture;
    TComponentRef<TControl> FEntered;
};

TMouse& Mouse();

// Paints the parent's background (its erase and its client painting, windowless children below
// the control included) into dc, whose origin is the control's client origin.
void PerformEraseBackground(TControl* control, HDC dc);

// The form a control sits on (itself for a form), or nullptr.
TCustomForm* GetParentForm(const TControl* control);
// Shift state from the current key and button state, and from a mouse message's key bits.
TShiftState KeyboardStateToShiftState();
TShiftState KeyDataToShiftState(LPARAM keyData);
TShiftState MouseKeysToShiftState(WPARAM keys);
// The drag's view of every message a control gets: true when the drag used it up.
bool DragMessage(TControl* control, TMessage& message);
// A control that goes away ends its drag without telling anyone.
void DragSourceDestroying(TControl* control);

// Whether ch is the '&' accelerator of caption (letter case ignored).
bool IsAccel(char32_t ch, std::string_view caption);
