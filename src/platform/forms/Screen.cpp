// The screen: the forms, the active form and control, the global cursor, the work area.

#include "platform/forms/Forms.h"
#include "platform/core/UpdateBracket.h"

// ---- TScreen ---------------------------------------------------------------------------------

TScreen::TScreen() {
    // Lets forms named in references be found through FindForm; the destructor clears the lookup
    // so none runs after the screen is gone.
    SetReferenceFormLookup([](std::string_view name) -> TComponent* { return Screen().FindForm(name); });
}

TScreen::~TScreen() {
    SetReferenceFormLookup(nullptr);
}

TScreen& Screen() {
    (void)WindowSystem();
    static TScreen instance;
    return instance;
}

void TScreen::SetCursor(TCursor cursor) {
    // Setting the cursor it already holds does nothing.
    if (!Store(FCursor, cursor)) return;
    TWindowSystem& ws = WindowSystem();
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
    // The window's hit-test code goes in the low word and WM_MOUSEMOVE in the high word, as
    // WM_SETCURSOR expects; a zero reply means no window set a cursor, so the arrow is used.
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
    // Names compare without regard to letter case; the first match in the list wins.
    for (TCustomForm* f : FForms)
        if (SameText(f->Name(), name)) return f;
    return nullptr;
}

// Nested guards restore in reverse order, each putting back the cursor it found.
TScreenCursorGuard::TScreenCursorGuard(TCursor cursor) : FPrevious(Screen().Cursor()) {
    Screen().SetCursor(cursor);
}

TScreenCursorGuard::~TScreenCursorGuard() {
    Screen().SetCursor(FPrevious);
}
