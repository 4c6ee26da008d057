// TWinControl and TCustomControl: the emulated native window, children, alignment, focus,
// keyboard and painting.

#include "platform/forms/Controls.h"

#include "platform/forms/Forms.h"
#include "platform/core/UpdateBracket.h"
#include "platform/windows/ScreenScale.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

const TClassInfo& TWinControl::StaticClassInfo() {
    using C = TWinControl;
    static const TClassInfo info = TClassInfoBuilder<C>("TWinControl", &TControl::StaticClassInfo())
                                       .Bool("TabStop", &C::TabStop, &C::SetTabStop)
                                       .Int("TabOrder", &C::TabOrder, &C::SetTabOrder)
                                       .Int("BorderWidth", &C::BorderWidth, &C::SetBorderWidth)
                                       .Bool("DoubleBuffered", &C::DoubleBuffered, &C::SetDoubleBuffered)
                                       .Bool("DockSite", &C::DockSite, &C::SetDockSite)
                                       .Bool("Focused", &C::Focused, nullptr)
                                       .Bool("HandleAllocated", &C::HandleAllocated, nullptr)
                                       .Build();
    return info;
}

const TClassInfo& TCustomControl::StaticClassInfo() {
    static const TClassInfo info("TCustomControl", &TWinControl::StaticClassInfo(), {});
    return info;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    Destroying();
    // A window frees the controls it holds, as the classic toolkit does.
    while (!FControls.empty()) {
        TControl* child = FControls.back();
        RemoveControl(child);
        delete child;
    }
    // Leave the parent while this is still a windowed control: the parent keeps windowed
    // children in its tab order and focus bookkeeping too.
    if (FParent) FParent->RemoveControl(this);
    DestroyHandle();
}

// ---- the native window -----------------------------------------------------------------------

HWND TWinControl::Handle() {
    HandleNeeded();
    return FHandle;
}

void TWinControl::HandleNeeded() {
    if (FHandle) return;
    if (FParent) FParent->HandleNeeded();
    // The parent's window creation may have created this one too.
    if (!FHandle) CreateHandle();
}

void TWinControl::CreateHandle() {
    if (!FHandle) CreateWnd();
}

void TWinControl::CreateParams(TCreateParams& params) {
    params.Caption = FText;
    params.X = FLeft;
    params.Y = FTop;
    params.Width = FWidth;
    params.Height = FHeight;
    params.WndParent = FParent ? FParent->FHandle : 0;
    params.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (FVisible) params.Style |= WS_VISIBLE;
    if (!FEnabled) params.Style |= WS_DISABLED;
    if (FTabStop) params.Style |= WS_TABSTOP;
}

// The control whose CreateWnd is creating the windows of its children, bottom to top: each new
// window goes on top of those before it, which is its place, and none above it has a window yet.
static const TWinControl* GCreatingChildrenOf = nullptr;

void TWinControl::CreateWnd() {
    TCreateParams params;
    CreateParams(params);
    if (FParent && !params.WndParent) return;
    FControlState |= csCreating;
    const HWND handle = WindowSystem().CreateWindow(
        params, [this](TMessage& m) { MainWndProc(m); }, this, &FHandle);
    FControlState &= ~csCreating;
    if (!handle) throw EInvalidOperation("Error creating window");
    // A new window is on top of its siblings; put it back at its place among them (a window
    // re-created in place is there already).
    if (FParent && FParent != GCreatingChildrenOf && !WindowSystem().TookOverPlace(FHandle)) {
        auto& list = FParent->FControls;
        // A control being created is usually the last one added: look from the end.
        auto it = std::find(list.rbegin(), list.rend(), this).base();
        for (; it < list.end(); ++it)
            if ((*it)->IsWindowed() && static_cast<TWinControl*>(*it)->FHandle) {
                WindowSystem().SetWindowPos(FHandle, static_cast<TWinControl*>(*it)->FHandle, 0, 0, 0, 0,
                                            SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                break;
            }
    }
    {
        const TWinControl* outer = std::exchange(GCreatingChildrenOf, this);
        struct TRestore {
            const TWinControl* Outer;
            ~TRestore() { GCreatingChildrenOf = Outer; }
        } restore{outer};
        for (TControl* child : std::vector<TControl*>(FControls))
            if (child->IsWindowed()) static_cast<TWinControl*>(child)->CreateHandle();
    }
    Realign();
}

void TWinControl::DestroyWnd() {
    if (FHandle) WindowSystem().DestroyWindow(FHandle);
}

void TWinControl::DestroyHandle() {
    if (!FHandle) return;
    FControlState |= csDestroyingHandle;
    DestroyWnd();
    FControlState &= ~csDestroyingHandle;
    FHandle = 0;
}

void TWinControl::RecreateWnd() {
    if (FHandle) Perform(CM_RECREATEWND);
}

void TWinControl::CMRecreateWnd(TMessage&) {
    const bool wasFocused = Focused();
    FControlState |= csRecreating;
    // The new window takes the old one's place among its siblings: no re-insertion into the
    // z-order, and the parent repaints only what the new window does not cover.
    struct TInPlace {
        explicit TInPlace(HWND window) { WindowSystem().BeginRecreate(window); }
        TInPlace(const TInPlace&) = delete;
        TInPlace& operator=(const TInPlace&) = delete;
        ~TInPlace() { WindowSystem().EndRecreate(); }
    };
    {
        const TInPlace inPlace(FHandle);
        DestroyHandle();
        UpdateControlState();
    }
    FControlState &= ~csRecreating;
    if (wasFocused && FHandle) WindowSystem().SetFocus(FHandle);
}

void TWinControl::UpdateControlState() {
    if (FParent) {
        if (!FParent->FHandle) return;
        CreateHandle();
        if (FHandle) WindowSystem().ShowWindow(FHandle, FVisible);
        return;
    }
    if (FVisible) {
        HandleNeeded();
        WindowSystem().ShowWindow(FHandle, true);
    } else if (FHandle) {
        WindowSystem().ShowWindow(FHandle, false);
    }
}

void TWinControl::MainWndProc(TMessage& m) {
    try {
        if (WindowProc)
            WindowProc(m);
        else
            WndProc(m);
    } catch (const std::exception& e) {
        Application().HandleException(this, e);
    }
}

void TWinControl::UpdateBounds() {
    if (!FHandle) return;
    UpdateBoundsRect(WindowSystem().WindowBounds(FHandle));
}

// ---- children --------------------------------------------------------------------------------

// Children leave mostly from the end (a window frees them last first): look there first.
template <class T> static void EraseFromEnd(std::vector<T*>& list, const void* item) {
    auto it = std::find(list.rbegin(), list.rend(), item);
    if (it != list.rend()) list.erase(std::next(it).base());
}

void TWinControl::InsertControl(TControl* control) {
    control->FParent = this;
    MoveFocusListeners(control, control->IsWindowed() ? static_cast<TWinControl*>(control) : nullptr,
                       TreeRoot(this));
    FControls.push_back(control);
    control->FSiblingPos = FControls.size() - 1;
    ChildAdded(control);
    if (control->IsWindowed()) FTabList.Add(static_cast<TWinControl*>(control));
    if (control->FParentFont) control->Perform(CM_PARENTFONTCHANGED);
    if (control->FParentColor) control->Perform(CM_PARENTCOLORCHANGED);
    if (control->FParentShowHint) control->Perform(CM_PARENTSHOWHINTCHANGED);
    control->UpdateAnchorRules();
    if (control->IsWindowed())
        static_cast<TWinControl*>(control)->UpdateControlState();
    else
        control->Invalidate();
    AlignInserted(control);
    if (FAutoSize) AdjustSize();
}

void TWinControl::RemoveControl(TControl* control) {
    if (control->FParent != this) return;
    if (control->IsWindowed()) {
        auto* w = static_cast<TWinControl*>(control);
        w->RemoveFocus(true);
        w->DestroyHandle();
        FTabList.Remove(w);
    } else {
        control->InvalidateControl(control->FVisible, false);
        if (Mouse().Capture() == control) Mouse().SetCapture(nullptr);
    }
    EraseFromEnd(FControls, control);
    ChildrenReordered();
    TWinControl* root = TreeRoot(this);
    control->FParent = nullptr;
    MoveFocusListeners(control, root, control->IsWindowed() ? static_cast<TWinControl*>(control) : nullptr);
    if (!IsDestroying()) {
        if (control->FAlign != alNone) Realign();
        if (FAutoSize) AdjustSize();
    }
}

int TWinControl::WindowedControlCount() const {
    return int(FTabList.Count());
}

bool TWinControl::ContainsControl(const TControl* control) const {
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

// Below this many children a look at each is cheaper than keeping the grid.
constexpr std::size_t ChildGridFrom = 32;

template <class T> static std::size_t PosIn(const std::vector<T*>& list, const T* item, std::size_t T::*hint) {
    const std::size_t at = item->*hint;
    if (at < list.size() && list[at] == item) return at;
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->*hint = i;
    const std::size_t found = item->*hint;
    return found < list.size() && list[found] == item ? found : list.size();
}

std::size_t TWinControl::ChildPos(const TControl* child) const {
    return PosIn(FControls, child, &TControl::FSiblingPos);
}

void TWinControl::ChildrenIn(const TRect& area, std::vector<TControl*>& out) const {
    if (area.IsEmpty()) return;
    if (FControls.size() < ChildGridFrom) {
        for (TControl* c : FControls)
            if (!c->BoundsRect().Intersected(area).IsEmpty()) out.push_back(c);
        return;
    }
    if (!FChildGrid) {
        std::int64_t sizes = 0, counted = 0;
        for (const TControl* c : FControls)
            if (c->FWidth > 0 && c->FHeight > 0) {
                sizes += std::max(c->FWidth, c->FHeight);
                ++counted;
            }
        FChildGrid = std::make_unique<TWindowGrid>(TWindowGrid::ShiftFor(counted ? int(sizes / counted) : 32));
        for (std::size_t i = 0; i < FControls.size(); ++i) {
            FControls[i]->FSiblingPos = i;
            FChildGrid->Insert(HWND(i), FControls[i]->BoundsRect());
        }
    }
    std::vector<HWND> found;
    FChildGrid->Query(area, found);
    std::sort(found.begin(), found.end());
    for (HWND i : found)
        out.push_back(FControls[i]);
}

void TWinControl::ChildMoved(const TControl* child, const TRect& from) {
    if (child->FAlign != alNone) AlignChildMoved(child);
    if (!FChildGrid) return;
    const std::size_t at = ChildPos(child);
    if (at < FControls.size())
        FChildGrid->Move(HWND(at), from, child->BoundsRect());
    else
        ChildrenReordered();
}

void TWinControl::ChildAdded(const TControl* child) {
    if (FChildGrid) FChildGrid->Insert(HWND(FControls.size() - 1), child->BoundsRect());
}

TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls,
                                    bool allLevels) const {
    std::vector<TControl*> under;
    ChildrenIn(TRect(pos.X, pos.Y, pos.X + 1, pos.Y + 1), under);
    for (auto it = under.rbegin(); it != under.rend(); ++it) {
        TControl* c = *it;
        // The cheap tests first: most children of a big form are elsewhere.
        if (!c->FVisible || !c->BoundsRect().Contains(pos)) continue;
        if (c->IsWindowed() && !allowWinControls) continue;
        if (!c->FEnabled && !allowDisabled) continue;
        const TPoint local{pos.X - c->FLeft, pos.Y - c->FTop};
        if (c->Perform(CM_HITTEST, 0, PointToLParam(local)) == 0) continue;
        if (allLevels && c->IsWindowed()) {
            auto* w = static_cast<TWinControl*>(c);
            const TPoint inner = w->ScreenToClient(ClientToScreen(pos));
            if (TControl* deeper = w->ControlAtPos(inner, allowDisabled, true, true)) return deeper;
        }
        return c;
    }
    return nullptr;
}

void TWinControl::Broadcast(TMessage& message) {
    const std::vector<TControl*> controls = FControls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        TControl* c = controls[i];
        // A control that a handler removed (or freed) is skipped; while nothing changes it is
        // still at its place, which is checked first.
        if ((i >= FControls.size() || FControls[i] != c) &&
            std::find(FControls.begin(), FControls.end(), c) == FControls.end())
            continue;
        c->WindowProc(message);
        if (message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(UINT msg) {
    TMessage m{msg, 0, 0, 0};
    Broadcast(m);
}

// ---- geometry --------------------------------------------------------------------------------

TRect TWinControl::ClientRect() const {
    if (FHandle) return WindowSystem().GetClientRect(FHandle);
    const int b = FBorderWidth;
    return {0, 0, std::max(0, FWidth - 2 * b), std::max(0, FHeight - 2 * b)};
}

TPoint TWinControl::ClientOrigin() const {
    if (FHandle) return WindowSystem().ClientToScreen(FHandle, {0, 0});
    TPoint p{FLeft + FBorderWidth, FTop + FBorderWidth};
    if (FParent) {
        const TPoint o = FParent->ClientOrigin();
        p = {p.X + o.X, p.Y + o.Y};
    }
    return p;
}

void TWinControl::SetBorderWidth(int width) {
    width = std::max(0, width);
    if (!Store(FBorderWidth, width)) return;
    if (FHandle)
        WindowSystem().FrameChanged(FHandle);
    else
        Realign();
}

bool TWinControl::Showing() const {
    return FHandle && WindowSystem().IsWindowVisible(FHandle);
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    ALeft = ClampControlCoordinate(ALeft);
    ATop = ClampControlCoordinate(ATop);
    int w = AWidth, h = AHeight;
    if (!CheckNewSize(w, h)) return;
    if (ALeft == FLeft && ATop == FTop && w == FWidth && h == FHeight) return;
    if (FHandle) {
        WindowSystem().SetWindowPos(FHandle, 0, ALeft, ATop, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        const bool sized = w != FWidth || h != FHeight;
        const TRect from = BoundsRect();
        FLeft = ALeft, FTop = ATop, FWidth = w, FHeight = h;
        if (FParent) FParent->ChildMoved(this, from);
        if (!FAnchorMove) UpdateAnchorRules();
        if (sized) {
            Realign();
            if (!IsLoading()) Resize();
        }
    }
    RequestAlign();
}

void TWinControl::SetZOrder(bool topMost) {
    if (!MoveInParentList(topMost)) {
        if (FHandle && topMost) WindowSystem().SetActiveWindow(FHandle);
        return;
    }
    if (FHandle)
        WindowSystem().SetWindowPos(FHandle, topMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                                    SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// ---- message handling ------------------------------------------------------------------------

bool TWinControl::IsControlMouseMsg(TMessage& m) {
    TControl* target = nullptr;
    if (FHandle && WindowSystem().GetCapture() == FHandle) {
        TControl* capture = Mouse().Capture();
        if (capture && capture != this && capture->FParent == this) target = capture;
    } else {
        target = ControlAtPos(LParamToPoint(m.LParam), false);
    }
    if (!target) return false;
    TPoint p = LParamToPoint(m.LParam);
    p = {p.X - target->FLeft, p.Y - target->FTop};
    m.Result = target->Perform(m.Msg, m.WParam, PointToLParam(p));
    return true;
}

void TWinControl::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_SETFOCUS:
        if (TCustomForm* form = GetParentForm(this); form && !form->SetFocusedControl(this)) return;
        break;
    case WM_KILLFOCUS:
        if (FControlState & csFocusing) return;
        break;
    default:
        if (m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MOUSELAST && m.Msg != WM_MOUSEWHEEL &&
            m.Msg != WM_MOUSEHWHEEL) {
            const TMessage original = m;
            if (IsControlMouseMsg(m)) {
                // The window's default handling still sees the message (a right button release
                // over a windowless child becomes the window's WM_CONTEXTMENU).
                if (m.Result == 0 && FHandle) {
                    TMessage copy = original;
                    WindowSystem().DefWindowProc(FHandle, copy);
                }
                return;
            }
        }
        break;
    }
    TControl::WndProc(m);
}

void TWinControl::DefaultHandler(TMessage& m) {
    if (FHandle) m.Result = WindowSystem().DefWindowProc(FHandle, m);
}

void TWinControl::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_PAINT:
        return WMPaint(m);
    case WM_ERASEBKGND:
        return WMEraseBkgnd(m);
    case WM_PRINTCLIENT:
        if (m.WParam && (!(m.LParam & PRF_CHECKVISIBLE) || FVisible))
            PaintHandler(reinterpret_cast<HDC>(m.WParam));
        return;
    case WM_NCCALCSIZE:
        DefaultHandler(m);
        if (FBorderWidth)
            reinterpret_cast<TNCCalcSizeParams*>(m.LParam)->Rect.Inflate(-FBorderWidth, -FBorderWidth);
        return;
    case WM_PRINT:
        DefaultHandler(m);
        // Printing the frame includes the border band, as painting it on screen does.
        if ((m.LParam & PRF_NONCLIENT) && FBorderWidth && FHandle && m.WParam) {
            HDC dc = reinterpret_cast<HDC>(m.WParam);
            auto guard = dc->Save();
            const TRect client = WindowSystem().ClientInWindow(FHandle);
            dc->ExcludeClipRect(client);
            dc->FillRect(client.Inflated(FBorderWidth, FBorderWidth), FColor);
        }
        return;
    case WM_NCPAINT:
        DefaultHandler(m);
        // The border band belongs to the control and shows its colour.
        if (FBorderWidth && FHandle) {
            TWindowDC dc(FHandle, true);
            const TRect client = WindowSystem().ClientInWindow(FHandle);
            dc.Canvas().ExcludeClipRect(client);
            dc.Canvas().FillRect(client.Inflated(FBorderWidth, FBorderWidth), FColor);
        }
        return;
    case WM_WINDOWPOSCHANGING:
        return WMWindowPosChanging(m);
    case WM_WINDOWPOSCHANGED:
        return WMWindowPosChanged(m);
    case WM_SIZE:
        return WMSize(m);
    case WM_NCDESTROY:
        DefaultHandler(m);
        FHandle = 0;
        ReleaseCanvasTarget();
        return;
    case WM_SETCURSOR:
        return WMSetCursor(m);
    case WM_CONTEXTMENU:
        return WMContextMenu(m);
    case WM_MOUSEWHEEL: {
        // A windowless child under the mouse gets the wheel first.
        if (TControl* c = ControlAtPos(ScreenToClient(LParamToPoint(m.LParam)), false)) {
            if ((m.Result = c->Perform(m.Msg, m.WParam, m.LParam)) != 0) return;
        }
        return TControl::Dispatch(m);
    }
    // A key handler may free the control: the default handling then has nothing to act on.
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        int key = int(m.WParam);
        TComponentRef<TWinControl> self(this);
        if (!DoKeyDown(key, KeyDataToShiftState(m.LParam)) && self) DefaultHandler(m);
        return;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        int key = int(m.WParam);
        TComponentRef<TWinControl> self(this);
        if (!DoKeyUp(key, KeyDataToShiftState(m.LParam)) && self) DefaultHandler(m);
        return;
    }
    case WM_CHAR: {
        char32_t key = char32_t(m.WParam);
        TComponentRef<TWinControl> self(this);
        if (!DoKeyPress(key) && self) DefaultHandler(m);
        return;
    }
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
        return CNKeyDown(m);
    case CN_CHAR:
        return CNChar(m);
    case CN_SYSCHAR:
        return CNSysChar(m);
    case CM_CHILDKEY:
        if (FParent) m.Result = FParent->Perform(CM_CHILDKEY, m.WParam, m.LParam);
        return;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
    case CM_SYSCOLORCHANGE:
        return Broadcast(m);
    case CM_APPEARANCECHANGED:
        Invalidate();
        return Broadcast(m);
    case CM_FOCUSCHANGED:
        return TellFocusListeners(m);
    case CM_ENTER:
        return DoEnter();
    case CM_EXIT:
        return DoExit();
    case CM_ENABLEDCHANGED:
        if (!FEnabled && FParent) RemoveFocus(false);
        if (FHandle) WindowSystem().EnableWindow(FHandle, FEnabled);
        Invalidate();
        return;
    case CM_VISIBLECHANGED:
        if (!FVisible && FParent) RemoveFocus(false);
        UpdateControlState();
        return;
    case CM_FONTCHANGED:
        Invalidate();
        NotifyControls(CM_PARENTFONTCHANGED);
        return;
    case CM_COLORCHANGED:
        Invalidate();
        NotifyControls(CM_PARENTCOLORCHANGED);
        return;
    case CM_SHOWHINTCHANGED:
        NotifyControls(CM_PARENTSHOWHINTCHANGED);
        return;
    case CM_RECREATEWND:
        return CMRecreateWnd(m);
    case CM_INVALIDATE:
        if (FHandle) InvalidateRect(FHandle, nullptr, !(FControlStyle & csOpaque));
        return;
    default:
        TControl::Dispatch(m);
    }
}

void TWinControl::WMWindowPosChanging(TMessage& m) {
    auto* pos = reinterpret_cast<TWindowPos*>(m.LParam);
    if (!(pos->Flags & SWP_NOSIZE)) {
        int w = pos->CX, h = pos->CY;
        if (!CheckNewSize(w, h)) w = FWidth, h = FHeight;
        pos->CX = w;
        pos->CY = h;
    }
    DefaultHandler(m);
}

void TWinControl::WMWindowPosChanged(TMessage& m) {
    UpdateBounds();
    DefaultHandler(m);
}

void TWinControl::WMSize(TMessage& m) {
    UpdateBounds();
    DefaultHandler(m);
    Realign();
    if (!IsLoading()) Resize();
}

void TWinControl::WMSetCursor(TMessage& m) {
    if (HWND(m.WParam) == FHandle && LRESULT(std::int16_t(LoWord(std::uintptr_t(m.LParam)))) == HTCLIENT) {
        TCursor cursor = Screen().Cursor();
        if (cursor == crDefault) {
            const TControl* c = ControlAtPos(ScreenToClient(WindowSystem().CursorPos()), false);
            cursor = c ? c->FCursor : crDefault;
            if (cursor == crDefault) cursor = FCursor;
        }
        if (cursor != crDefault) {
            WindowSystem().SetCursor(cursor);
            m.Result = 1;
            return;
        }
    }
    DefaultHandler(m);
}

void TWinControl::WMContextMenu(TMessage& m) {
    if (m.Result) return;
    const TPoint screen = LParamToPoint(m.LParam);
    if (screen.X != -1 || screen.Y != -1) {
        if (TControl* c = ControlAtPos(ScreenToClient(screen), false)) {
            m.Result = c->Perform(WM_CONTEXTMENU, m.WParam, m.LParam);
            if (m.Result) return;
        }
    }
    TControl::WMContextMenu(m);
}

// ---- painting --------------------------------------------------------------------------------

void TWinControl::Invalidate() {
    Perform(CM_INVALIDATE);
}

void TWinControl::Update() {
    if (FHandle && !InTeardown()) UpdateWindow(FHandle);
}

void TWinControl::Repaint() {
    Invalidate();
    Update();
}

void TWinControl::WMEraseBkgnd(TMessage& m) {
    // Double-buffered windows erase into their buffer instead (WParam == LParam marks that call).
    if (FDoubleBuffered && m.WParam != WPARAM(m.LParam)) {
        m.Result = 1;
        return;
    }
    if (HDC dc = reinterpret_cast<HDC>(m.WParam)) dc->FillRect(ClientRect(), FColor);
    m.Result = 1;
}

namespace {

// Double-buffered windows paint through a buffer kept for the next paint: a form of many such
// windows would otherwise allocate, fill and free one per window on every paint pass. A paint
// that starts another (a handler updating some window) takes a buffer of its own. Buffers larger
// than a control usually is are not kept, so a large window painted once holds no memory after.
constexpr std::int64_t MaxKeptPaintBufferPixels = 256 * 256;
constexpr std::size_t MaxKeptPaintBuffers = 4;

std::vector<std::unique_ptr<TBitmap>>& SparePaintBuffers() {
    static std::vector<std::unique_ptr<TBitmap>> spare;
    return spare;
}

std::unique_ptr<TBitmap> TakePaintBuffer(int width, int height) {
    // A kept buffer of this size, if any; the others stay for windows of their own sizes.
    auto& spare = SparePaintBuffers();
    const auto fits = std::find_if(spare.begin(), spare.end(), [&](const std::unique_ptr<TBitmap>& b) {
        return b->Width() == width && b->Height() == height && b->PixelFormat() == pf24bit;
    });
    if (fits == spare.end() || width <= 0 || height <= 0) return std::make_unique<TBitmap>(width, height, pf24bit);
    std::unique_ptr<TBitmap> buffer = std::move(*fits);
    spare.erase(fits);
    // As a new bitmap is: every byte white.
    std::memset(buffer->Bits(), 0xFF, std::size_t(buffer->Stride()) * std::size_t(height));
    buffer->Transparent = false;
    buffer->TransparentColor = clDefault;
    return buffer;
}

void KeepPaintBuffer(std::unique_ptr<TBitmap> buffer) {
    auto& spare = SparePaintBuffers();
    if (std::int64_t(buffer->Width()) * buffer->Height() > MaxKeptPaintBufferPixels) return;
    // The most recently used sizes stay.
    if (spare.size() == MaxKeptPaintBuffers) spare.erase(spare.begin());
    spare.push_back(std::move(buffer));
}

} // namespace

void TWinControl::WMPaint(TMessage& m) {
    // The form's layout decides how large one of its design pixels is painted; a control on no
    // form is painted as designed.
    const TCustomForm* form = GetParentForm(this);
    const TPaintScaleScope scale(form ? double(form->PixelsPerInch()) / DesignPixelsPerInch : 1.0);
    if (HDC dc = reinterpret_cast<HDC>(m.WParam)) {
        PaintHandler(dc);
        return;
    }
    TPaintStruct* ps = WindowSystem().BeginPaint(FHandle);
    if (!ps) return;
    if (!FDoubleBuffered) {
        PaintHandler(ps->Canvas);
    } else {
        const TRect client = ClientRect();
        std::unique_ptr<TBitmap> buffer = TakePaintBuffer(client.Width(), client.Height());
        {
            TCanvas canvas(*buffer);
            canvas.IntersectClipRect(ps->rcPaint);
            Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&canvas), reinterpret_cast<LPARAM>(&canvas));
            PaintHandler(&canvas);
            ps->Canvas->CopyRect(ps->rcPaint, *buffer, ps->rcPaint);
        }
        KeepPaintBuffer(std::move(buffer));
    }
    WindowSystem().EndPaint(FHandle);
}

void TWinControl::PaintHandler(HDC dc) {
    {
        auto guard = dc->Save();
        // Opaque windowless children cover their part of the window's own painting; those
        // outside the part being painted change nothing, and a repaint of one child of many
        // costs no region arithmetic for the others.
        const TRect painted = dc->ClipBox();
        std::vector<TControl*> under;
        ChildrenIn(painted, under);
        for (const TControl* c : under)
            if (c->FVisible && (c->FControlStyle & csOpaque) && !c->IsWindowed() &&
                !c->BoundsRect().Intersected(painted).IsEmpty())
                dc->ExcludeClipRect(c->BoundsRect());
        PaintWindow(dc);
    }
    PaintControls(dc, nullptr);
}

void TWinControl::PaintWindow(HDC) {}

void TWinControl::PaintControls(HDC dc, TControl* first) {
    // Every child's painting restores the clip, so the box of the part being painted holds for
    // the whole walk: children outside it are passed over without asking the clip region.
    const TRect painted = dc->ClipBox();
    // Only the children under the painted part are looked at; the child whose background is
    // painted, and `first`, count by their place, wherever they are.
    const std::size_t stop = FBackgroundFor ? ChildPos(FBackgroundFor) : FControls.size();
    const std::size_t from = first ? ChildPos(first) : 0;
    if (from >= FControls.size() && first) return;
    std::vector<TControl*> under;
    ChildrenIn(painted, under);
    // Places are read before any child paints: a painting child may change the list.
    std::erase_if(under, [&](const TControl* c) {
        const std::size_t at = ChildPos(c);
        return at < from || at >= stop;
    });
    for (TControl* c : under) {
        if (!c->FVisible || c->IsWindowed()) continue;
        const TRect r = c->BoundsRect();
        if (r.Intersected(painted).IsEmpty() || !dc->RectVisible(r)) continue;
        auto guard = dc->Save();
        dc->OffsetOrigin(r.Left, r.Top);
        dc->IntersectClipRect(TRect(0, 0, r.Width(), r.Height()));
        c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc));
    }
}

void TWinControl::PaintTo(TCanvas& canvas, int x, int y) {
    HandleNeeded();
    auto guard = canvas.Save();
    canvas.OffsetOrigin(x, y);
    canvas.IntersectClipRect(TRect(0, 0, FWidth, FHeight));
    FControlState |= csPaintCopy;
    Perform(WM_PRINT, reinterpret_cast<WPARAM>(&canvas),
            PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CLIENT | PRF_CHILDREN);
    FControlState &= ~csPaintCopy;
}

void PerformEraseBackground(TControl* control, HDC dc) {
    TWinControl* parent = control ? control->Parent() : nullptr;
    if (!parent || !dc) return;
    const TPoint offset = control->ClientToParent({0, 0}, parent);
    auto guard = dc->Save();
    dc->OffsetOrigin(-offset.X, -offset.Y);
    TControl* saved = parent->FBackgroundFor;
    parent->FBackgroundFor = control;
    parent->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dc));
    parent->Perform(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    parent->FBackgroundFor = saved;
}

// ---- TCustomControl --------------------------------------------------------------------------

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

TCustomControl::~TCustomControl() {
    Destroying();
}

void TCustomControl::PaintWindow(HDC dc) {
    FControlState |= csCustomPaint;
    SyncCanvas(dc);
    FInPaint = true;
    struct TDone {
        bool& Flag;
        TControlState& State;
        ~TDone() {
            Flag = false;
            State &= ~csCustomPaint;
        }
    } done{FInPaint, FControlState};
    Paint();
}
