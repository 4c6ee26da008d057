/*
 * Test helpers for window-layer tests on the headless backend. Two colour controls, one windowed
 * and one windowless, fill themselves with their colour, count their paints and pass each watched
 * message into a shared TMessageLog through Record before normal handling. ShowForm makes and
 * paints a form the caller owns, and PixelAt reads one control's pixel back from that form's
 * presented frame.
 */
#include "WindowTestSupport.h"

#include <algorithm>
#include <map>

std::string MessageName(UINT msg) {
    // The table is a function-local static, so it is built once, on the first call.
    static const std::map<UINT, std::string> names = {
        {WM_NCPAINT, "WM_NCPAINT"},
        {WM_ERASEBKGND, "WM_ERASEBKGND"},
        {WM_PAINT, "WM_PAINT"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
        {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
        {WM_RBUTTONUP, "WM_RBUTTONUP"},
        {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"},
        {WM_SYSCHAR, "WM_SYSCHAR"},
        {WM_TIMER, "WM_TIMER"},
        {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
        {WM_NCHITTEST, "WM_NCHITTEST"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_ENTERSIZEMOVE, "WM_ENTERSIZEMOVE"},
        {WM_EXITSIZEMOVE, "WM_EXITSIZEMOVE"},
        {CM_MOUSEENTER, "CM_MOUSEENTER"},
        {CM_MOUSELEAVE, "CM_MOUSELEAVE"},
        {CM_ENTER, "CM_ENTER"},
        {CM_EXIT, "CM_EXIT"},
        {CM_DIALOGCHAR, "CM_DIALOGCHAR"},
        {CM_DIALOGKEY, "CM_DIALOGKEY"},
        {CM_ENABLEDCHANGED, "CM_ENABLEDCHANGED"},
        {CM_TEXTCHANGED, "CM_TEXTCHANGED"},
        {CM_FONTCHANGED, "CM_FONTCHANGED"},
        {CM_PARENTFONTCHANGED, "CM_PARENTFONTCHANGED"},
        {CM_COLORCHANGED, "CM_COLORCHANGED"},
        {CM_PARENTCOLORCHANGED, "CM_PARENTCOLORCHANGED"},
        {CM_VISIBLECHANGED, "CM_VISIBLECHANGED"},
        {CM_FOCUSCHANGED, "CM_FOCUSCHANGED"},
        {CM_APPEARANCECHANGED, "CM_APPEARANCECHANGED"},
    };
    auto it = names.find(msg);
    // A message outside the table still gets a name built from its number, so a log entry is never
    // blank.
    return it != names.end() ? it->second : "0x" + std::to_string(msg);
}

// Records nothing without a log or for an unwatched message; a watched message that arrives twice
// is logged twice, e.g. "Panel1:WM_PAINT".
static void Record(TMessageLog* log, const std::vector<UINT>& watched, const std::string& name, UINT msg) {
    if (log && std::find(watched.begin(), watched.end(), msg) != watched.end())
        log->Entries.push_back(name + ":" + MessageName(msg));
}

TColorControl::TColorControl(TComponent* owner, TWinControl* parent, const std::string& name, TRect bounds,
                             TColor color, TMessageLog* log, std::uint32_t exStyle)
    : TCustomControl(owner), Log(log), FExStyle(exStyle) {
    SetName(name);
    SetBoundsRect(bounds);
    SetColor(color);
    // The parent is set last, so the control joins it already named, placed and coloured.
    SetParent(parent);
}

void TColorControl::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // ORed onto the base parameters, so the inherited extended styles stay and the default of 0
    // changes nothing.
    params.ExStyle |= FExStyle;
}

void TColorControl::WndProc(TMessage& m) {
    // Logged before the base handles it, so any message sent during that handling appears after
    // this one.
    Record(Log, Watched, Name(), m.Msg);
    TCustomControl::WndProc(m);
}

void TColorControl::Paint() {
    ++Paints;
    Canvas().FillRect(ClientRect(), Color());
}

TColorGraphic::TColorGraphic(TComponent* owner, TWinControl* parent, const std::string& name, TRect bounds,
                             TColor color, TMessageLog* log)
    : TGraphicControl(owner), Log(log) {
    SetName(name);
    SetBoundsRect(bounds);
    SetColor(color);
    SetParent(parent);
}

void TColorGraphic::WndProc(TMessage& m) {
    Record(Log, Watched, Name(), m.Msg);
    TGraphicControl::WndProc(m);
}

void TColorGraphic::Paint() {
    ++Paints;
    Canvas().FillRect(ClientRect(), Color());
}

std::unique_ptr<TForm> ShowForm(THeadlessDesktop& headless, TRect bounds, TColor color,
                                const std::string& name) {
    // No owner, so the returned pointer alone keeps the form; HeadlessTest expects it destroyed
    // before the fixture ends.
    auto form = std::make_unique<TForm>(nullptr);
    form->SetName(name);
    form->SetBoundsRect(bounds);
    form->SetColor(color);
    form->Show();
    // Pumping after Show lets the form finish its pending painting before a test reads pixels.
    headless.Pump();
    return form;
}

// The control must sit on a form, since GetParentForm's result is used without a check.
TColor PixelAt(THeadlessDesktop& headless, const TControl& control, TPoint client) {
    const TCustomForm* form = GetParentForm(&control);
    const TBitmap frame = headless.Frame(const_cast<TCustomForm*>(form)->Handle());
    const TPoint screen = control.ClientToScreen(client);
    const TPoint origin = form->ClientToScreen({0, 0});
    // Both points are in screen terms, so the difference is the point in the form's frame: client
    // (2, 3) of a control at form-client (10, 20), form origin at screen (100, 50), gives screen
    // (112, 73) and frame pixel (12, 23).
    return frame.GetPixel(screen.X - origin.X, screen.Y - origin.Y);
}
