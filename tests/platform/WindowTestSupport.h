#pragma once
// Support for window-layer tests on the headless backend: a fixture that checks every test leaves
// no form behind, controls that paint one colour and log the messages they get, and pixel helpers.

#include "platform/forms/Forms.h"
#include "platform/forms/HeadlessDesktop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest() : Headless(UseHeadlessBackend()) {}
    // Runs after the derived fixture's members (its forms) are gone.
    ~HeadlessTest() override {
        Headless.Pump();
        EXPECT_EQ(Screen().FormCount(), 0) << "a test left forms behind";
        for (int vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
            if (GetKeyState(vk) < 0) WindowSystem().Input().KeyUp(vk);
        Screen().SetCursor(crDefault);
    }
    THeadlessDesktop& Headless;
};

// The headless desktop of the process at a scale for the test's lifetime, back to 1.0 after.
class TScaleGuard {
public:
    TScaleGuard(THeadlessDesktop& headless, double scale) : FHeadless(headless) { headless.SetScale(scale); }
    ~TScaleGuard() { FHeadless.SetScale(1.0); }
    TScaleGuard(const TScaleGuard&) = delete;
    TScaleGuard& operator=(const TScaleGuard&) = delete;

private:
    THeadlessDesktop& FHeadless;
};

// What a test watches: message names in the order they arrived, "Name:MESSAGE".
struct TMessageLog {
    std::vector<std::string> Entries;
    std::vector<std::string> Take() { return std::exchange(Entries, {}); }
};

std::string MessageName(UINT msg);

// A windowed control that fills its client area with its colour and logs what it watches.
class TColorControl : public TCustomControl {
public:
    TColorControl(TComponent* owner, TWinControl* parent, const std::string& name, TRect bounds, TColor color,
                  TMessageLog* log = nullptr, std::uint32_t exStyle = 0);
    std::vector<UINT> Watched{WM_NCPAINT, WM_ERASEBKGND, WM_PAINT};
    TMessageLog* Log;
    int Paints = 0;

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& m) override;
    void Paint() override;

private:
    std::uint32_t FExStyle;
};

// A windowless control that fills its area with its colour and logs what it watches.
class TColorGraphic : public TGraphicControl {
public:
    TColorGraphic(TComponent* owner, TWinControl* parent, const std::string& name, TRect bounds, TColor color,
                  TMessageLog* log = nullptr);
    std::vector<UINT> Watched{WM_PAINT};
    TMessageLog* Log;
    int Paints = 0;

protected:
    void WndProc(TMessage& m) override;
    void Paint() override;
};

// A form at a screen position, shown, with its pending painting done.
std::unique_ptr<TForm> ShowForm(THeadlessDesktop& headless, TRect bounds, TColor color = clWhite,
                                const std::string& name = "Form1");

// The colour at a client point of a control, read from the presented frame of its form.
TColor PixelAt(THeadlessDesktop& headless, const TControl& control, TPoint client);
