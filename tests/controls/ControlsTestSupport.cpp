/*
 * Sets up the control tests on the headless desktop and reads back what it presents. The
 * constructor selects and enables the simple-gradient theme renderer, activates the "Blue" colour
 * scheme and puts theming in platform mode. The destructor pumps, checks that no form is left,
 * releases any held modifier keys or left button, parks the pointer and restores the cursor and
 * theme mode. MakeForm returns a shown, painted borderless form. PixelAt and Snapshot read the
 * presented frame of a control's parent form, converting the control's client coordinates to the
 * form's client coordinates.
 */
#include "ControlsTestSupport.h"

#include "graphics/NuvFillObject.h"
#include "themes/NuvClass.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesSGThemeRenderer.h"

ControlsTest::ControlsTest() : Headless(UseHeadlessBackend()) {
    TNuvSimpleGradientThemeRenderer::Init();
    NuvThemeServices().SelectThemeRenderer(TNuvSimpleGradientThemeRenderer::GetThemeRendererName());
    TNuvSimpleGradientThemeRenderer::Instance()->SetEnabled(true);
    NuvThemeServices().ActivateColorScheme("Blue");
    NuvApplication().SetThemeGlobalMode(ttmPlatform);
}

ControlsTest::~ControlsTest() {
    // Pending messages run before forms are counted, so work still queued at test end is included.
    Headless.Pump();
    EXPECT_EQ(Screen().FormCount(), 0) << "a test left forms behind";
    // GetKeyState is negative while a key is down, so only keys still held get a key-up.
    for (int vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
        if (GetKeyState(vk) < 0) WindowSystem().Input().KeyUp(vk);
    if (GetKeyState(VK_LBUTTON) < 0)
        WindowSystem().Input().MouseButton(WindowSystem().CursorPos(), mbLeft, false);
    // The pointer is parked at one fixed point and the queue pumped again, so every test starts
    // from the same pointer position.
    WindowSystem().Input().MouseMove({1279, 1023});
    Headless.Pump();
    Screen().SetCursor(crDefault);
    NuvApplication().SetThemeGlobalMode(ttmPlatform);
}

std::unique_ptr<TForm> ControlsTest::MakeForm(TRect bounds, TColor color, const std::string& name) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetName(name);
    form->SetBorderStyle(bsNone);
    form->SetBoundsRect(bounds);
    form->SetColor(color);
    form->Show();
    Headless.Pump();
    return form;
}

TColor ControlsTest::PixelAt(const TControl& control, TPoint client) {
    const TCustomForm* form = GetParentForm(&control);
    // The frame covers the form's client area, so control coordinates must be shifted by the
    // form's origin.
    const TBitmap frame = Headless.Frame(const_cast<TCustomForm*>(form)->Handle());
    const TPoint screen = control.ClientToScreen(client);
    const TPoint origin = form->ClientToScreen({0, 0});
    // Example: form at screen (0,0), control at (50,50), client {5,5} gives screen (55,55) and
    // frame pixel (55,55).
    return frame.GetPixel(screen.X - origin.X, screen.Y - origin.Y);
}

TBitmap ControlsTest::Snapshot(const TControl& control) {
    const TCustomForm* form = GetParentForm(&control);
    const TBitmap frame = Headless.Frame(const_cast<TCustomForm*>(form)->Handle());
    const TPoint screen = control.ClientToScreen({0, 0});
    const TPoint origin = form->ClientToScreen({0, 0});
    // The output matches the control's client size; the source rectangle is the same size, offset
    // by the control's position in the form.
    TBitmap out(control.ClientWidth(), control.ClientHeight());
    out.Canvas().CopyRect(
        out.BoundsRect(), frame,
        TRect::FromSize(screen.X - origin.X, screen.Y - origin.Y, out.Width(), out.Height()));
    return out;
}

void UseRedBlueGradient(TNuvFillObject& fill) {
    fill.Gradient().SetColor(clRed);
    fill.Gradient().SetEndColor(clBlue);
    fill.Gradient().SetColorCount(256);
    fill.Gradient().SetStyle(gstHorizontal);
    fill.SetStyle(sfGradient);
}
