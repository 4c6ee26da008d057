#pragma once
// Support for the control tests on the headless backend: a fixture that selects the
// simple-gradient renderer, restores the application's theming settings and checks that no form
// is left behind; controls that count their paints; a visual-styles engine that reports itself
// available; pixel helpers.

#include "controls/base/NuvBase.h"
#include "platform/forms/Forms.h"
#include "platform/forms/HeadlessDesktop.h"
#include "support/VisualStylesScope.h"
#include "themes/NuvVisualStyles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class ControlsTest : public ::testing::Test {
protected:
    ControlsTest();
    ~ControlsTest() override;

    // A form at a screen position (client area = bounds), shown, painting done.
    std::unique_ptr<TForm> MakeForm(TRect bounds, TColor color = clWhite, const std::string& name = "Form1");
    // The colour at a client point of a control, from the presented frame of its form.
    TColor PixelAt(const TControl& control, TPoint client);
    // The whole client area of a control as presented.
    TBitmap Snapshot(const TControl& control);

    THeadlessDesktop& Headless;
};

// Counts the paint requests the control receives from the paint pass. (Painting a parent's
// background into a transparent child's erase calls the parent's Paint without a WM_PAINT of its
// own: that is the child's painting, not the parent's.)
template <class Base> class TCounting : public Base {
public:
    using Base::Base;
    int Paints = 0;

    void WndProc(TMessage& m) override {
        if (m.Msg == WM_PAINT) ++Paints;
        Base::WndProc(m);
    }
};

// A visual-styles engine that is there and switched on; it draws nothing itself and counts its
// reloads. Installed for the scope of a test.
class TAvailableVisualStyles final : public TNuvNoVisualStyles {
public:
    explicit TAvailableVisualStyles(int* reloads = nullptr) : FReloads(reloads) {}
    [[nodiscard]] bool Available() const override { return true; }
    [[nodiscard]] bool Enabled() const override { return true; }
    void Reload() override {
        if (FReloads) ++*FReloads;
    }

private:
    int* FReloads;
};

// A horizontal gradient fill from red to blue, one band per pixel.
void UseRedBlueGradient(class TNuvFillObject& fill);
