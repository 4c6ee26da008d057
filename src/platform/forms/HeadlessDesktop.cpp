/*
 * Turns requests aimed at a control into the window-level calls of the headless backend. Each
 * input method turns the control and an optional client point into a screen point through
 * ScreenPoint and passes it to the inherited overload of the same name. Frame takes the picture of
 * the control's outermost window and cuts the control's screen rectangle out of it, measured from
 * that window's top-left corner. SaveSnapshot writes that cut-out as a PNG file.
 */
#include "platform/forms/HeadlessDesktop.h"

#include "platform/forms/Controls.h"
#include "platform/windows/Window.h"

#include <algorithm>
#include <stdexcept>

// A headless desktop is installed only when there is no backend yet; one that is already headless
// is reused as it is.
THeadlessDesktop& UseHeadlessBackend() {
    TWindowSystem& ws = WindowSystem();
    if (!ws.HasBackend()) ws.SetBackend(std::make_unique<THeadlessDesktop>());
    auto* headless = dynamic_cast<THeadlessDesktop*>(&ws.Backend());
    if (!headless) throw std::logic_error("another backend already runs");
    return *headless;
}

TPoint THeadlessDesktop::ScreenPoint(const TControl& control, std::optional<TPoint> client) {
    const TRect r = control.ClientRect();
    // Example: a client area of 100x40 with no point given aims at (50, 20), which is then turned
    // into screen coordinates.
    return control.ClientToScreen(client ? *client : TPoint{r.Width() / 2, r.Height() / 2});
}

void THeadlessDesktop::MouseMove(const TControl& control, std::optional<TPoint> client) {
    MouseMove(ScreenPoint(control, client));
}

void THeadlessDesktop::Click(const TControl& control, std::optional<TPoint> client, TMouseButton button,
                             TShiftState shift) {
    Click(ScreenPoint(control, client), button, shift);
}

void THeadlessDesktop::DoubleClick(const TControl& control, std::optional<TPoint> client) {
    DoubleClick(ScreenPoint(control, client));
}

void THeadlessDesktop::Wheel(const TControl& control, int delta) {
    Wheel(ScreenPoint(control), delta);
}

TBitmap THeadlessDesktop::Frame(const TControl& control) {
    // Walks up to the outermost parent, whose window picture is what the control is cut from;
    // without a windowed top that has a handle there is nothing to cut, and the result is an empty
    // bitmap.
    const TControl* top = &control;
    while (top->Parent())
        top = top->Parent();
    auto* topWindow = dynamic_cast<const TWinControl*>(top);
    if (!topWindow || !topWindow->HandleAllocated()) return {};
    TWindowSystem& ws = WindowSystem();
    const HWND topHandle = topWindow->WindowHandle();
    const TBitmap frame = Frame(topHandle);
    TRect screen;
    auto* windowed = dynamic_cast<const TWinControl*>(&control);
    // A windowed control with a handle takes its whole window rectangle (frame included); any
    // other control takes its bounds in its parent's client area, turned into screen coordinates.
    if (windowed && windowed->HandleAllocated())
        screen = ws.GetWindowRect(windowed->WindowHandle());
    else if (control.Parent()) {
        const TPoint at = control.Parent()->ClientToScreen(control.BoundsRect().TopLeft());
        screen = TRect::FromSize(at.X, at.Y, control.Width(), control.Height());
    } else
        return frame;
    const TPoint origin = ws.GetWindowRect(topHandle).TopLeft();
    // Example: top window at (100, 50) and control at screen (130, 80), 20x10, gives (30, 30, 50,
    // 40) on the frame.
    const TRect onFrame = screen.Offsetted(-origin.X, -origin.Y);
    // Negative sizes are clamped to 0, so a control with no area yields an empty bitmap.
    TBitmap shot(std::max(0, onFrame.Width()), std::max(0, onFrame.Height()));
    if (shot.Empty()) return shot;
    shot.Fill(clBlack);
    // Only the part that lies on the frame is copied; the rest of the black fill stays.
    const TRect inside = onFrame.Intersected(TRect(0, 0, frame.Width(), frame.Height()));
    if (!inside.IsEmpty())
        shot.Canvas().CopyRect(inside.Offsetted(-onFrame.Left, -onFrame.Top), frame, inside);
    return shot;
}

bool THeadlessDesktop::SaveSnapshot(const TControl& control, const std::string& fileName,
                                    std::string* error) {
    const TBitmap shot = Frame(control);
    // An empty picture reports an error text and writes no file.
    if (shot.Empty()) {
        if (error) *error = "the control has no pixels to save";
        return false;
    }
    return shot.SaveToPNGFile(fileName, error);
}

