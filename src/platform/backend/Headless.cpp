/*
 * Keeps a record per native window of what the window system last told it (bounds, visibility,
 * caption, owner, limits, scale) plus counters for presents and alerts, all held in FWindows and
 * read back by the observation getters, which return zero or empty values for unknown handles.
 * Input helpers feed the window system's input path and then call Pump, so each injected event is
 * fully processed before the next one. The virtual clock FClock is what Now() reports; only
 * AdvanceTime moves it. Queued actions are consumed one at a time through WaitEvents and RunNext.
 */
#include "platform/backend/Headless.h"

#include "platform/windows/ScreenScale.h"
#include "platform/windows/Window.h"

#include <algorithm>

THeadlessBackend::THeadlessBackend(TRect screen, double scale) : FScreen(screen) {
    SetScale(scale);
}

double THeadlessBackend::WindowScale(HWND window) const {
    const TNative* native = FindNative(window);
    return native && native->Scale > 0 ? native->Scale : FScale;
}

void THeadlessBackend::SetWindowScale(HWND window, double scale) {
    auto it = FWindows.find(window);
    const std::optional<double> checked = CheckedScreenScale(scale);
    // Returns early for an unknown window, a scale CheckedScreenScale rejects, or one equal to the
    // effective scale, so ScaleChanged is sent only on a real change; asking for the backend's own
    // scale on a window without one leaves Scale at 0 and notifies nothing.
    if (it == FWindows.end() || !checked || WindowScale(window) == *checked) return;
    it->second.Scale = *checked;
    ScaleChanged(window);
}

void THeadlessBackend::CreateNativeWindow(HWND window, const TRect& bounds, std::uint32_t, std::uint32_t,
                                          const std::string& caption) {
    // Assigning a fresh TNative resets any earlier entry for a reused handle, so its present and
    // alert counts start again at zero.
    TNative& native = FWindows[window] = TNative{};
    native.Bounds = bounds;
    native.Caption = caption;
}

void THeadlessBackend::DestroyNativeWindow(HWND window) {
    FWindows.erase(window);
}

void THeadlessBackend::SetNativeBounds(HWND window, const TRect& bounds) {
    if (auto it = FWindows.find(window); it != FWindows.end()) it->second.Bounds = bounds;
}

void THeadlessBackend::ShowNativeWindow(HWND window, bool visible) {
    if (auto it = FWindows.find(window); it != FWindows.end()) it->second.Visible = visible;
}

void THeadlessBackend::SetNativeCaption(HWND window, const std::string& caption) {
    if (auto it = FWindows.find(window); it != FWindows.end()) it->second.Caption = caption;
}

void THeadlessBackend::SetNativeOwner(HWND window, HWND owner, bool modal) {
    if (auto it = FWindows.find(window); it != FWindows.end()) {
        it->second.Owner = owner;
        it->second.Modal = modal;
    }
}

void THeadlessBackend::SetNativeSizeLimits(HWND window, TPoint minSize, TPoint maxSize) {
    if (auto it = FWindows.find(window); it != FWindows.end()) {
        it->second.MinSize = minSize;
        it->second.MaxSize = maxSize;
    }
}

void THeadlessBackend::AlertNativeWindow(HWND window) {
    if (auto it = FWindows.find(window); it != FWindows.end()) ++it->second.Alerts;
}

void THeadlessBackend::Present(HWND window, const TBitmap&, const TRect& dirty) {
    if (auto it = FWindows.find(window); it != FWindows.end()) {
        ++it->second.Presents;
        it->second.LastDirty = dirty;
    }
}

// The timeout is ignored: waiting means running one queued action, and CanWait is true only while
// the queue is non-empty, so a modal loop ends once the queue drains.
bool THeadlessBackend::WaitEvents(int) {
    return RunNext();
}

void THeadlessBackend::Queue(std::function<void()> action) {
    FQueue.push_back(std::move(action));
}

bool THeadlessBackend::RunNext() {
    if (FQueue.empty()) return false;
    // The action is taken out and popped before it runs, so it may Queue more actions or call
    // ClearQueue without touching the element being executed.
    auto action = std::move(FQueue.front());
    FQueue.pop_front();
    action();
    return true;
}

void THeadlessBackend::Pump() {
    // What the application's ProcessMessages does: the headless backend has no events to poll.
    WindowSystem().ProcessMessages();
}

void THeadlessBackend::AdvanceTime(unsigned ms) {
    TWindowSystem& ws = WindowSystem();
    // The target is fixed before any timer runs, so time advanced by handlers does not extend the
    // walk.
    const std::uint64_t target = FClock + ms;
    Pump();
    for (;;) {
        const auto due = ws.Timers().NextDue();
        if (!due || *due > target) break;
        // The clock never moves backwards: a timer already overdue is fired at the current time.
        // With FClock 0, ms 100 and timers due at 30, 60 and 90, the clock stops at each in turn;
        // one due at 120 ends the loop, and the clock is then set to 100.
        if (*due > FClock) FClock = *due;
        Pump();
    }
    FClock = target;
    Pump();
}

// ---- input -----------------------------------------------------------------------------------

void THeadlessBackend::MouseMove(TPoint screen) {
    WindowSystem().Input().MouseMove(screen);
    Pump();
}

void THeadlessBackend::PressOnDisabled(TPoint screen, TMouseButton button) {
    TWindowSystem& ws = WindowSystem();
    const std::vector<HWND> tops = ws.TopLevelWindows();
    // Walks the list from its end and stops at the first visible window whose rectangle holds the
    // point, so only that one window is told.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (ws.IsWindowVisible(*it) && ws.GetWindowRect(*it).Contains(screen)) {
            PressOnDisabledWindow(*it, button);
            return;
        }
}

void THeadlessBackend::MouseDown(TPoint screen, TMouseButton button) {
    // Told before the press reaches the input path, in the same order Click uses.
    PressOnDisabled(screen, button);
    WindowSystem().Input().MouseButton(screen, button, true);
    Pump();
}

void THeadlessBackend::MouseUp(TPoint screen, TMouseButton button) {
    WindowSystem().Input().MouseButton(screen, button, false);
    Pump();
}

void THeadlessBackend::Modifiers(TShiftState shift, bool down) {
    // Only Ctrl, Shift and Alt are mapped; they are pressed and later released in this same order,
    // each only when its flag is set.
    static constexpr std::pair<TShiftStateFlag, int> keys[] = {
        {ssCtrl, VK_CONTROL}, {ssShift, VK_SHIFT}, {ssAlt, VK_MENU}};
    for (const auto& [flag, vk] : keys)
        if (shift & flag) {
            if (down)
                WindowSystem().Input().KeyDown(vk);
            else
                WindowSystem().Input().KeyUp(vk);
        }
}

void THeadlessBackend::Click(TPoint screen, TMouseButton button, TShiftState shift) {
    Modifiers(shift, true);
    TWindowSystem& ws = WindowSystem();
    // The move is sent only when the cursor is elsewhere, so clicking where it already is produces
    // no extra move.
    if (ws.CursorPos() != screen) ws.Input().MouseMove(screen);
    PressOnDisabled(screen, button);
    ws.Input().MouseButton(screen, button, true);
    // Pumping between press and release lets handlers see the button held down before it is
    // released.
    Pump();
    ws.Input().MouseButton(screen, button, false);
    Modifiers(shift, false);
    Pump();
}

void THeadlessBackend::DoubleClick(TPoint screen, TMouseButton button) {
    // Click never advances FClock, so no virtual time passes between the two clicks.
    Click(screen, button);
    Click(screen, button);
}

void THeadlessBackend::Wheel(TPoint screen, int delta) {
    TWindowSystem& ws = WindowSystem();
    if (ws.CursorPos() != screen) ws.Input().MouseMove(screen);
    ws.Input().MouseWheel(screen, delta);
    Pump();
}

void THeadlessBackend::KeyDown(int vk) {
    WindowSystem().Input().KeyDown(vk);
    Pump();
}

void THeadlessBackend::KeyUp(int vk) {
    WindowSystem().Input().KeyUp(vk);
    Pump();
}

// Ctrl or Alt suppresses text. 'a' comes from 'A' without Shift; with Shift, '2' picks index 2 of
// the digit string and gives '@'. Keys outside letters, digits and space type nothing.
static std::string PrintableText(int vk, TShiftState shift) {
    if (shift & (ssCtrl | ssAlt)) return {};
    const bool up = shift & ssShift;
    if (vk >= 'A' && vk <= 'Z') return std::string(1, char(up ? vk : vk + ('a' - 'A')));
    if (vk >= '0' && vk <= '9') return std::string(1, up ? ")!@#$%^&*("[vk - '0'] : char(vk));
    if (vk == VK_SPACE) return " ";
    return {};
}

void THeadlessBackend::PressKey(int vk, TShiftState shift) {
    TWindowSystem& ws = WindowSystem();
    Modifiers(shift, true);
    ws.Input().KeyDown(vk);
    // The text is delivered after the key-down and before the pump, so both are handled in the
    // same pass.
    if (const std::string text = PrintableText(vk, shift); !text.empty()) ws.Input().Text(text);
    Pump();
    ws.Input().KeyUp(vk);
    Modifiers(shift, false);
    Pump();
}

void THeadlessBackend::TypeText(std::string_view utf8) {
    WindowSystem().Input().Text(utf8);
    Pump();
}

// ---- observation -----------------------------------------------------------------------------

TBitmap THeadlessBackend::Frame(HWND topLevel) {
    Pump();
    return WindowSystem().ComposeFrame(topLevel);
}

bool THeadlessBackend::SaveSnapshot(HWND topLevel, const std::string& fileName, std::string* error) {
    const TBitmap frame = Frame(topLevel);
    // Frame has already pumped, so an empty bitmap here means the window really has no pixels; no
    // file is written in that case.
    if (frame.Empty()) {
        if (error) *error = "the window has no pixels to save";
        return false;
    }
    return frame.SaveToPNGFile(fileName, error);
}

int THeadlessBackend::PresentCount(HWND window) const {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? 0 : it->second.Presents;
}

TRect THeadlessBackend::LastDirty(HWND window) const {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? TRect{} : it->second.LastDirty;
}

bool THeadlessBackend::NativeVisible(HWND window) const {
    auto it = FWindows.find(window);
    return it != FWindows.end() && it->second.Visible;
}

TRect THeadlessBackend::NativeBounds(HWND window) const {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? TRect{} : it->second.Bounds;
}

std::string THeadlessBackend::NativeCaption(HWND window) const {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? std::string() : it->second.Caption;
}

// The pointer stays valid until the entry is erased by DestroyNativeWindow or replaced by
// CreateNativeWindow.
const THeadlessBackend::TNative* THeadlessBackend::FindNative(HWND window) const {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : &it->second;
}

HWND THeadlessBackend::NativeOwner(HWND window) const {
    const TNative* n = FindNative(window);
    return n ? n->Owner : 0;
}

bool THeadlessBackend::NativeModal(HWND window) const {
    const TNative* n = FindNative(window);
    return n && n->Modal;
}

TPoint THeadlessBackend::NativeMinSize(HWND window) const {
    const TNative* n = FindNative(window);
    return n ? n->MinSize : TPoint{};
}

TPoint THeadlessBackend::NativeMaxSize(HWND window) const {
    const TNative* n = FindNative(window);
    return n ? n->MaxSize : TPoint{};
}

int THeadlessBackend::AlertCount(HWND window) const {
    const TNative* n = FindNative(window);
    return n ? n->Alerts : 0;
}
