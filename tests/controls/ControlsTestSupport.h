#pragma once
// Support for the control tests on the headless backend: a fixture that selects the
// simple-gradient renderer, restores the application's theming settings and checks that no form
// is left behind; controls that count their paints; a visual-styles engine that reports itself
// available; pixel helpers.

#include "controls/base/NuvBase.h"
#include "platform/Forms.h"
#include "platform/backend/Headless.h"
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

    THeadlessBackend& Headless;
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
class TAvailableVisualStyles final : public INuvVisualStyles {
public:
    explicit TAvailableVisualStyles(int* reloads = nullptr) : FReloads(reloads) {}
    [[nodiscard]] bool Available() const override { return true; }
    [[nodiscard]] bool Enabled() const override { return true; }
    [[nodiscard]] bool CustomStyleActive() const override { return false; }
    void SetScope(TNuvVisualStylesScope) override {}
    void Reload() override {
        if (FReloads) ++*FReloads;
    }
    bool DrawElement(HDC, const TThemedElementDetails&, const TRect&, const TRect*) override { return false; }
    bool DrawText(HDC, const TThemedElementDetails&, std::string_view, int, unsigned, unsigned,
                  const TRect&) override {
        return false;
    }
    bool DrawEdge(HDC, const TThemedElementDetails&, const TRect&, unsigned, unsigned, TRect*) override {
        return false;
    }
    bool DrawParentBackground(TWinControl*, HDC, const TRect*) override { return false; }
    bool ContentRect(HDC, const TThemedElementDetails&, const TRect&, TRect&) override { return false; }
    bool PartSize(HDC, const TThemedElementDetails&, TNuvThemeSize, TSize&) override { return false; }
    bool BackgroundExtent(HDC, const TThemedElementDetails&, const TRect&, TRect&) override { return false; }
    bool TextExtent(HDC, const TThemedElementDetails&, std::string_view, int, unsigned, const TRect*,
                    TRect&) override {
        return false;
    }
    bool ElementColor(const TThemedElementDetails&, int, TColor&) override { return false; }
    bool Font(HDC, const TThemedElementDetails&, int, TFont&) override { return false; }
    [[nodiscard]] int SysSize(TThemedElement, int) override { return 0; }
    [[nodiscard]] TColor EditColor() override { return clWindow; }

private:
    int* FReloads;
};

class TVisualStylesScope {
public:
    explicit TVisualStylesScope(std::unique_ptr<INuvVisualStyles> engine)
        : FPrevious(NuvSetVisualStyles(std::move(engine))) {}
    ~TVisualStylesScope() { NuvSetVisualStyles(std::move(FPrevious)); }
    TVisualStylesScope(const TVisualStylesScope&) = delete;
    TVisualStylesScope& operator=(const TVisualStylesScope&) = delete;

private:
    std::unique_ptr<INuvVisualStyles> FPrevious;
};

// A horizontal gradient fill from red to blue, one band per pixel.
void UseRedBlueGradient(class TNuvFillObject& fill);
