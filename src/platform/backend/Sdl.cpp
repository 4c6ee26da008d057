#include "platform/backend/Sdl.h"

#include "platform/windows/Window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Unicode characters of UTF-8 text (bytes that do not continue a sequence).
std::size_t SdlCharCount(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

struct TSdlCursorDeleter {
    void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
};

// SDL key codes to the classic virtual keys.
int VirtualKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VK_NUMPAD0 + 1 + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return VK_MENU;
    case SDLK_PAUSE:
        return VK_PAUSE;
    case SDLK_CAPSLOCK:
        return VK_CAPITAL;
    case SDLK_PAGEUP:
        return VK_PRIOR;
    case SDLK_PAGEDOWN:
        return VK_NEXT;
    case SDLK_END:
        return VK_END;
    case SDLK_HOME:
        return VK_HOME;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_INSERT:
        return VK_INSERT;
    case SDLK_DELETE:
        return VK_DELETE;
    case SDLK_APPLICATION:
        return VK_APPS;
    case SDLK_KP_0:
        return VK_NUMPAD0;
    case SDLK_KP_MULTIPLY:
        return VK_MULTIPLY;
    case SDLK_KP_PLUS:
        return VK_ADD;
    case SDLK_KP_MINUS:
        return VK_SUBTRACT;
    case SDLK_KP_PERIOD:
        return VK_DECIMAL;
    case SDLK_KP_DIVIDE:
        return VK_DIVIDE;
    default:
        return 0;
    }
}

SDL_SystemCursor SystemCursor(TCursor cursor) {
    switch (cursor) {
    case crIBeam:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case crHourGlass:
    case crSQLWait:
        return SDL_SYSTEM_CURSOR_WAIT;
    case crAppStart:
        return SDL_SYSTEM_CURSOR_WAITARROW;
    case crCross:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case crSizeNWSE:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case crSizeNESW:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case crSizeWE:
    case crHSplit:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case crSizeNS:
    case crVSplit:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case crSizeAll:
    case crDrag:
    case crMultiDrag:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    case crNo:
    case crNoDrop:
        return SDL_SYSTEM_CURSOR_NO;
    case crHandPoint:
        return SDL_SYSTEM_CURSOR_HAND;
    default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

class TSdlBackend : public TBackend {
public:
    explicit TSdlBackend(bool x11) : FX11(x11) {
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // Frames are painted in memory and copied to the window as they are: on X11 an
        // accelerated copy would make SDL create each window anew, behind the back of what was
        // set on it. SDL's Wayland driver has no window surface of its own and copies through a
        // texture (a software rasteriser where there is no GPU), so there the hint stays SDL's.
        if (FX11) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_StartTextInput();
    }

    ~TSdlBackend() override {
        for (auto& [handle, window] : FWindows)
            SDL_DestroyWindow(window);
        FWindows.clear();
        FCursors.clear();
        SDL_Quit();
    }

    [[nodiscard]] std::string_view Name() const override { return "sdl"; }
    [[nodiscard]] std::uint64_t Now() const override { return SDL_GetTicks64(); }

    void CreateNativeWindow(HWND window, const TRect& bounds, std::uint32_t style, std::uint32_t exStyle,
                            const std::string& caption) override {
        Uint32 flags = SDL_WINDOW_HIDDEN;
        const bool popup = (style & WS_POPUP) && !(style & WS_CAPTION);
        if (popup) {
            flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
            // Menus, drop-downs and hints never take the focus from the form they belong to.
            // SDL makes such a window a Wayland popup placed at the pointer over the window the
            // pointer is on, and hands the compositor the wrong surface when that window has the
            // decorations SDL draws itself (the connection then ends), or crashes when no window
            // has the pointer. On Wayland they are borderless toplevels kept above the form that
            // is active when they show (see ShowNativeWindow); where they go is the compositor's
            // choice, as a Wayland client cannot place a toplevel.
            if ((exStyle & WS_EX_NOACTIVATE) && FX11) flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_ALWAYS_ON_TOP;
        } else if (style & WS_THICKFRAME) {
            flags |= SDL_WINDOW_RESIZABLE;
        }
        SDL_Window* w = SDL_CreateWindow(caption.c_str(), bounds.Left, bounds.Top,
                                         std::max(1, bounds.Width()), std::max(1, bounds.Height()), flags);
        if (!w) return;
        if (!popup && FX11) MakeApplicationWindow(w);
        FWindows[window] = w;
        FHandles[SDL_GetWindowID(w)] = window;
    }

    // On Wayland a toplevel without a parent is an application window already, with its own
    // decorations (the compositor's, or SDL's through libdecor where the compositor draws none).
    // SDL marks every X11 window transient for the root window, which window managers read as a
    // dialog of no one: no task-bar entry and, for some, no title bar. A form is an application
    // window of its own.
    static void MakeApplicationWindow(SDL_Window* w) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(w, &info) && info.subsystem == SDL_SYSWM_X11)
            XDeleteProperty(info.info.x11.display, info.info.x11.window, XA_WM_TRANSIENT_FOR);
    }

    void SetNativeOwner(HWND window, HWND owner, bool modal) override {
        SDL_Window* w = Find(window);
        if (!w) return;
        SDL_Window* o = owner ? Find(owner) : nullptr;
        // A window that never belonged to anyone keeps what it was made with.
        if (!o && !modal && !FOwned.contains(window)) return;
        if (o || modal)
            FOwned.insert(window);
        else
            FOwned.erase(window);
        if (!FX11) {
            // Wayland gives a client no stacking and no modal state: a toplevel whose parent is
            // set is kept above it and moves to the front with it, which is what a modal form
            // needs of the compositor (the window system itself keeps input away from the owner).
            // The parent can only be set while both are shown, so it is set again on showing;
            // SDL cannot take a parent back, so a form that loses its owner keeps it there.
            if (o)
                FParents[window] = owner;
            else
                FParents.erase(window);
            ApplyParent(window);
            return;
        }
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(w, &info) && info.subsystem == SDL_SYSWM_X11) {
            Window ownerWindow = 0;
            SDL_SysWMinfo ownerInfo;
            SDL_VERSION(&ownerInfo.version);
            if (o && SDL_GetWindowWMInfo(o, &ownerInfo) && ownerInfo.subsystem == SDL_SYSWM_X11)
                ownerWindow = ownerInfo.info.x11.window;
            const bool shown = SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN;
            const bool resizable = SDL_GetWindowFlags(w) & SDL_WINDOW_RESIZABLE;
            SetX11Owner(info.info.x11.display, info.info.x11.window, ownerWindow, modal, shown, resizable);
        }
    }

    // The parent a shown Wayland toplevel was given, once both are shown.
    void ApplyParent(HWND window) {
        const auto it = FParents.find(window);
        if (it == FParents.end()) return;
        SDL_Window* w = Find(window);
        SDL_Window* o = Find(it->second);
        if (w && o && (SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN) && (SDL_GetWindowFlags(o) & SDL_WINDOW_SHOWN))
            SDL_SetWindowModalFor(w, o);
    }

    void SetNativeSizeLimits(HWND window, TPoint minSize, TPoint maxSize) override {
        SDL_Window* w = Find(window);
        if (!w) return;
        // SDL moves and raises the window whenever a limit is set: only a change is passed on.
        int minW = 0, minH = 0, maxW = 0, maxH = 0;
        SDL_GetWindowMinimumSize(w, &minW, &minH);
        SDL_GetWindowMaximumSize(w, &maxW, &maxH);
        const int newMinW = std::max(1, minSize.X), newMinH = std::max(1, minSize.Y);
        if ((minW > 0 || minSize.X > 0 || minSize.Y > 0) && (newMinW != minW || newMinH != minH))
            SDL_SetWindowMinimumSize(w, newMinW, newMinH);
        // SDL takes no "no limit" back once it has one: a limit past any screen stands for it.
        const int newMaxW = maxSize.X > 0 ? maxSize.X : NoSizeLimit;
        const int newMaxH = maxSize.Y > 0 ? maxSize.Y : NoSizeLimit;
        if ((maxW > 0 || maxSize.X > 0 || maxSize.Y > 0) && (newMaxW != maxW || newMaxH != maxH))
            SDL_SetWindowMaximumSize(w, newMaxW, newMaxH);
    }

    void AlertNativeWindow(HWND window) override {
        SDL_Window* w = Find(window);
        if (!w) return;
        SDL_RaiseWindow(w);
        SDL_FlashWindow(w, SDL_FLASH_BRIEFLY);
    }

    void DestroyNativeWindow(HWND window) override {
        auto it = FWindows.find(window);
        if (it == FWindows.end()) return;
        FOwned.erase(window);
        FParents.erase(window);
        FPopups.erase(window);
        FHandles.erase(SDL_GetWindowID(it->second));
        SDL_DestroyWindow(it->second);
        FWindows.erase(it);
    }

    void SetNativeBounds(HWND window, const TRect& bounds) override {
        SDL_Window* w = Find(window);
        if (!w) return;
        SDL_SetWindowPosition(w, bounds.Left, bounds.Top);
        SDL_SetWindowSize(w, std::max(1, bounds.Width()), std::max(1, bounds.Height()));
    }

    void ShowNativeWindow(HWND window, bool visible) override {
        SDL_Window* w = Find(window);
        if (!w) return;
        if (!visible) {
            SDL_HideWindow(w);
            // A popup shown again belongs to whichever form is in front then.
            if (FPopups.erase(window)) FParents.erase(window);
            return;
        }
        if (!FX11 && !FParents.contains(window) && (SDL_GetWindowFlags(w) & SDL_WINDOW_BORDERLESS)) {
            // A popup belongs to the form in front, or to the form of the popup in front.
            HWND front = 0;
            if (SDL_Window* focus = SDL_GetKeyboardFocus()) front = HandleOf(SDL_GetWindowID(focus));
            if (const auto it = FParents.find(front); it != FParents.end() && FPopups.contains(front))
                front = it->second;
            if (front && front != window) {
                FParents[window] = front;
                FPopups.insert(window);
            }
        }
        SDL_ShowWindow(w);
        if (FX11) return;
        // The Wayland window is made anew on showing: it and the windows it owns take up their
        // parents again.
        ApplyParent(window);
        for (const auto& [child, parent] : FParents)
            if (parent == window) ApplyParent(child);
    }

    void SetNativeCaption(HWND window, const std::string& caption) override {
        if (SDL_Window* w = Find(window)) SDL_SetWindowTitle(w, caption.c_str());
    }

    void Present(HWND window, const TBitmap& frame, const TRect& dirty) override {
        SDL_Window* w = Find(window);
        if (!w || frame.Empty()) return;
        SDL_Surface* target = SDL_GetWindowSurface(w);
        if (!target) return;
        // The frame's rows are blue, green, red bytes: SDL's BGR24 (or BGRA32 for 32-bit frames).
        const bool wide = frame.PixelFormat() == pf32bit;
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(frame.ScanLine(0)), frame.Width(), frame.Height(), wide ? 32 : 24,
            frame.Stride(), wide ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_BGR24);
        if (!source) return;
        const TRect r = dirty.Intersected(frame.BoundsRect());
        SDL_Rect rect{r.Left, r.Top, r.Width(), r.Height()};
        SDL_BlitSurface(source, &rect, target, &rect);
        SDL_FreeSurface(source);
        SDL_UpdateWindowSurfaceRects(w, &rect, 1);
    }

    bool PollEvents() override {
        bool any = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            Translate(e);
            any = true;
        }
        return any;
    }

    bool WaitEvents(int timeoutMs) override {
        SDL_Event e;
        const int got = timeoutMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeoutMs);
        if (!got) return false;
        Translate(e);
        PollEvents();
        return true;
    }

    [[nodiscard]] bool CanWait() const override { return true; }

    void SetCursor(TCursor cursor) override {
        if (cursor == crNone) {
            SDL_ShowCursor(SDL_DISABLE);
            return;
        }
        SDL_ShowCursor(SDL_ENABLE);
        const SDL_SystemCursor id = SystemCursor(cursor);
        auto& c = FCursors[id];
        if (!c) c.reset(SDL_CreateSystemCursor(id));
        if (c) SDL_SetCursor(c.get());
    }

    [[nodiscard]] std::string ClipboardText() override {
        char* text = SDL_GetClipboardText();
        std::string result = text ? text : "";
        SDL_free(text);
        return result;
    }

    void SetClipboardText(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }

    [[nodiscard]] TRect ScreenRect() const override {
        SDL_Rect r{0, 0, 0, 0};
        SDL_GetDisplayBounds(0, &r);
        return TRect::FromSize(r.x, r.y, r.w, r.h);
    }

    [[nodiscard]] TRect WorkArea() const override {
        SDL_Rect r{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(0, &r) != 0) return ScreenRect();
        return TRect::FromSize(r.x, r.y, r.w, r.h);
    }

private:
    static constexpr int NoSizeLimit = 32767;

    static Atom Intern(Display* d, const char* name) { return XInternAtom(d, name, False); }

    // Transient for the owner (so the window manager stacks and groups the two), typed as a
    // dialog, modal or not, and with no minimise or maximise: the window manager reads these
    // when the window is mapped, and the modal state through its own request after that.
    static void SetX11Owner(Display* d, Window w, Window owner, bool modal, bool shown, bool resizable) {
        if (owner)
            XSetTransientForHint(d, w, owner);
        else
            XDeleteProperty(d, w, XA_WM_TRANSIENT_FOR);

        const Atom type =
            Intern(d, owner || modal ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL");
        XChangeProperty(d, w, Intern(d, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&type), 1);

        const Atom state = Intern(d, "_NET_WM_STATE");
        const Atom modalState = Intern(d, "_NET_WM_STATE_MODAL");
        if (shown) {
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = w;
            e.xclient.message_type = state;
            e.xclient.format = 32;
            e.xclient.data.l[0] = modal ? 1 : 0; // add or remove
            e.xclient.data.l[1] = long(modalState);
            e.xclient.data.l[3] = 1; // from an application
            XSendEvent(d, DefaultRootWindow(d), False, SubstructureNotifyMask | SubstructureRedirectMask, &e);
        } else {
            std::vector<Atom> states;
            Atom actualType = 0;
            int actualFormat = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(d, w, state, 0, 64, False, XA_ATOM, &actualType, &actualFormat, &count,
                                   &after, &data) == Success &&
                data) {
                if (actualFormat == 32) {
                    const auto* atoms = reinterpret_cast<const Atom*>(data);
                    for (unsigned long i = 0; i < count; ++i)
                        if (atoms[i] != modalState) states.push_back(atoms[i]);
                }
                XFree(data);
            }
            if (modal) states.push_back(modalState);
            XChangeProperty(d, w, state, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(states.data()), int(states.size()));
        }

        // The form's bounds are those of its client area: the window manager puts its frame
        // around the window where it was placed (on its owner's middle), not below it.
        if (owner || modal) {
            if (XSizeHints* size = XAllocSizeHints()) {
                long supplied = 0;
                XGetWMNormalHints(d, w, size, &supplied);
                size->flags |= PWinGravity;
                size->win_gravity = StaticGravity;
                XSetWMNormalHints(d, w, size);
                XFree(size);
            }
        }

        // The Motif hints: which functions and decorations the window manager offers. Some
        // window managers (openbox) keep minimising a dialog whatever these say, and then
        // minimise its owner with it.
        const Atom motif = Intern(d, "_MOTIF_WM_HINTS");
        if (owner || modal) {
            constexpr long FunctionsFlag = 1, DecorationsFlag = 2;
            constexpr long FuncResize = 2, FuncMove = 4, FuncClose = 32;
            constexpr long DecorBorder = 2, DecorResizeHandle = 4, DecorTitle = 8, DecorMenu = 16;
            const long hints[5] = {
                FunctionsFlag | DecorationsFlag, FuncMove | FuncClose | (resizable ? FuncResize : 0),
                DecorBorder | DecorTitle | DecorMenu | (resizable ? DecorResizeHandle : 0), 0, 0};
            XChangeProperty(d, w, motif, motif, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(hints), 5);
        } else {
            XDeleteProperty(d, w, motif);
        }
        XFlush(d);
    }

    SDL_Window* Find(HWND window) const {
        auto it = FWindows.find(window);
        return it == FWindows.end() ? nullptr : it->second;
    }

    HWND HandleOf(Uint32 windowId) const {
        auto it = FHandles.find(windowId);
        return it == FHandles.end() ? 0 : it->second;
    }

    // A point of an SDL window in the screen coordinates the window system uses.
    static TPoint ToScreen(HWND window, int x, int y) {
        return WindowSystem().ClientToScreen(window, TPoint{x, y});
    }

    void Translate(const SDL_Event& e) {
        TWindowSystem& ws = WindowSystem();
        switch (e.type) {
        case SDL_MOUSEMOTION:
            if (const HWND h = HandleOf(e.motion.windowID))
                ws.Input().MouseMove(ToScreen(h, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const HWND h = HandleOf(e.button.windowID);
            if (!h) break;
            TMouseButton button = mbLeft;
            if (e.button.button == SDL_BUTTON_RIGHT)
                button = mbRight;
            else if (e.button.button == SDL_BUTTON_MIDDLE)
                button = mbMiddle;
            else if (e.button.button != SDL_BUTTON_LEFT)
                break;
            const TPoint p = ToScreen(h, e.button.x, e.button.y);
            if (p != ws.CursorPos()) ws.Input().MouseMove(p);
            if (e.type == SDL_MOUSEBUTTONDOWN) PressOnDisabledWindow(h, button);
            ws.Input().MouseButton(p, button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            int y = e.wheel.y;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            if (y) ws.Input().MouseWheel(ws.CursorPos(), y * WHEEL_DELTA);
            break;
        }
        case SDL_KEYDOWN:
            if (const int vk = VirtualKey(e.key.keysym.sym)) ws.Input().KeyDown(vk);
            break;
        case SDL_KEYUP:
            if (const int vk = VirtualKey(e.key.keysym.sym)) ws.Input().KeyUp(vk);
            break;
        case SDL_TEXTEDITING:
            // An empty composition is one the user cancelled: what follows is typed again.
            FComposing = e.edit.text[0] != 0;
            break;
        case SDL_TEXTINPUT: {
            // With Ctrl or Alt held the key is a shortcut or an accelerator, not text.
            if (SDL_GetModState() & (KMOD_CTRL | KMOD_ALT)) break;
            // A key gives one character per event; more, or text after a composition, is what an
            // input method committed. SDL cuts long text into full events that follow each other.
            std::string text = e.text.text;
            const bool committed = FComposing || SdlCharCount(text) > 1;
            FComposing = false;
            if (!committed) {
                ws.Input().Text(text);
                break;
            }
            std::size_t last = std::strlen(e.text.text);
            SDL_Event more;
            while (last + 4 >= sizeof(e.text.text) &&
                   SDL_PeepEvents(&more, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1) {
                text += more.text.text;
                last = std::strlen(more.text.text);
            }
            ws.Input().CompositionResult(text);
            break;
        }
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(e.window);
            break;
        case SDL_QUIT:
            // A request to end (a signal): every top-level window is asked to close.
            for (const auto& [handle, window] : FWindows)
                ws.Input().CloseRequest(handle);
            break;
        default:
            break;
        }
    }

    void TranslateWindowEvent(const SDL_WindowEvent& e) {
        TWindowSystem& ws = WindowSystem();
        const HWND h = HandleOf(e.windowID);
        if (!h) return;
        switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE:
            ws.Input().CloseRequest(h);
            break;
        case SDL_WINDOWEVENT_MOVED:
            ws.Input().WindowMoved(h, {e.data1, e.data2});
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            ws.Input().WindowResized(h, {e.data1, e.data2});
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            ws.Input().WindowExposed(h);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            ws.Input().WindowActivated(h, true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Without an X11 window manager SDL gives the input focus to every window it shows.
            // When a window that never activates (a menu, a drop-down list, a hint) took it that
            // way, the form keeps being the active one and gets the focus back. On Wayland such a
            // window is a toplevel the compositor gives the keyboard to, and no client can take it
            // back: the form stays the active one all the same, and keys reach it through the
            // window system's focus whichever window SDL says they came to.
            if (SDL_Window* now = SDL_GetKeyboardFocus()) {
                const HWND to = HandleOf(SDL_GetWindowID(now));
                if (to && to != h && (ws.GetExStyle(to) & WS_EX_NOACTIVATE)) {
                    if (SDL_Window* back = Find(h); back && FX11) SDL_SetWindowInputFocus(back);
                    break;
                }
            }
            ws.Input().WindowActivated(h, false);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            ws.Input().MouseLeave();
            break;
        default:
            break;
        }
    }

    const bool FX11; // SDL's X11 driver, the only one whose windows are reached through Xlib
    std::unordered_map<HWND, SDL_Window*> FWindows;
    std::unordered_set<HWND> FOwned; // windows told they belong to another or are modal
    std::unordered_map<HWND, HWND> FParents; // Wayland toplevels and the owners they stay above
    std::unordered_set<HWND> FPopups; // Wayland popups, whose parent is the form in front
    bool FComposing = false; // an input method showed text it has not committed yet
    std::unordered_map<Uint32, HWND> FHandles;
    std::map<SDL_SystemCursor, std::unique_ptr<SDL_Cursor, TSdlCursorDeleter>> FCursors;
};

XErrorHandler GPreviousXErrorHandler = nullptr;

// SDL wakes a thread waiting for events by sending a message to a window of its choosing, from a
// connection of its own; when that window was just destroyed, the server answers BadWindow, and
// Xlib's default answer to any error is to end the process. That one error means nothing here.
// The handler goes in before SDL starts: SDL keeps the handler it found and puts it back before
// it closes its connections, which is when such an answer is read.
int IgnoreWakeupsToDestroyedWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return GPreviousXErrorHandler ? GPreviousXErrorHandler(display, error) : 0;
}

} // namespace

std::unique_ptr<TBackend> CreateSdlBackend() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return nullptr;
    // Only an X display can need the handler; which driver SDL takes is known only after it
    // started, too late to put the handler in.
    if (x11 && *x11 && !GPreviousXErrorHandler)
        GPreviousXErrorHandler = XSetErrorHandler(&IgnoreWakeupsToDestroyedWindows);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
    // When the display named cannot be reached, SDL falls back to a driver that draws into
    // memory: windows would exist for nobody to see or close, and the program would wait forever.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver.empty() || driver == "offscreen" || driver == "dummy" || SDL_GetNumVideoDisplays() < 1) {
        SDL_Quit();
        return nullptr;
    }
    // Which driver SDL chose, for whoever needs to be sure (the tests of a display of one kind).
    if (const char* say = std::getenv("NUV_SAY_VIDEO_DRIVER"); say && *say == '1') {
        std::printf("sdl video driver: %.*s\n", int(driver.size()), driver.data());
        std::fflush(stdout);
    }
    return std::make_unique<TSdlBackend>(driver == "x11");
}
