/*
 * Gives each showcase test the same starting state and tears it back down. The constructor makes
 * the simple-gradient renderer current before Build creates the form, so the pages are drawn with
 * it. Tests call Build once, look controls up by name with Named, and compare Snapshot pictures
 * with the free pixel helpers below. The destructor then checks that no form is left and resets
 * keyboard, mouse and renderer for the next test.
 */
#pragma once
// A host for the showcase pages on the headless backend: a borderless form of the window's client
// size holding a page control with the two showcase sheets, the simple-gradient renderer current
// with the Blue scheme. Pixel helpers read the presented frame.

#include "controls/base/NuvPanels.h"
#include "controls/containers/NuvPageControl.h"
#include "demo/d_NuvVelistoThemeShowcase.h"
#include "platform/forms/Forms.h"
#include "platform/forms/HeadlessDesktop.h"
#include "themes/NuvClass.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesSGThemeRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ShowcaseTest : public ::testing::Test {
protected:
    // Headless is bound first, since the renderer setup that follows runs on the headless backend
    // it selects.
    ShowcaseTest() : Headless(UseHeadlessBackend()) {
        TNuvSimpleGradientThemeRenderer::Init();
        NuvThemeServices().SelectThemeRenderer(TNuvSimpleGradientThemeRenderer::GetThemeRendererName());
        TNuvSimpleGradientThemeRenderer::Instance()->SetEnabled(true);
        NuvThemeServices().ActivateColorScheme("Blue");
        NuvApplication().SetThemeGlobalMode(ttmPlatform);
    }

    ~ShowcaseTest() override {
        // The form is destroyed before the pump so the screen's form count can be checked at zero.
        Form.reset();
        Headless.Pump();
        EXPECT_EQ(Screen().FormCount(), 0) << "a test left forms behind";
        // Modifiers and the left button a test left pressed are released, so the next test starts
        // with no keys or buttons down.
        for (int vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
            if (GetKeyState(vk) < 0) WindowSystem().Input().KeyUp(vk);
        if (GetKeyState(VK_LBUTTON) < 0) WindowSystem().Input().MouseButton(WindowSystem().CursorPos(), mbLeft, false);
        // The pointer is parked in a far corner so no control keeps a hover look into the next
        // test.
        WindowSystem().Input().MouseMove({1279, 1023});
        Headless.Pump();
        // Undoes any renderer switch a test made.
        TNuvSimpleGradientThemeRenderer::Instance()->SetEnabled(true);
        NuvThemeServices().SelectThemeRenderer(TNuvSimpleGradientThemeRenderer::GetThemeRendererName());
    }

    // Builds both pages on a shown form; Page shows (1 or 2).
    void Build(int Page = 1) {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetName("frmShowcaseHost");
        Form->SetBorderStyle(bsNone);
        Form->SetBoundsRect(TRect::FromSize(20, 20, 782, 642));
        Form->SetColor(clBtnFace);
        Pages = &MakeComponent<TNuvPageControl>(*Form);
        Pages->SetName("NuvPageControl1");
        Pages->SetAlign(alClient);
        Pages->SetThemeMode(ttmNative);
        Pages->SetParent(Form.get());
        // Relies on Sheet1 being null on entry: the first sheet fills Sheet1, the second Sheet2.
        for (const char* caption : {"Standard themed controls", "Additional themed controls"}) {
            auto& sheet = MakeComponent<TNuvTabSheet>(*Form);
            sheet.SetCaption(caption);
            sheet.SetPageControl(Pages);
            (Sheet1 ? Sheet2 : Sheet1) = &sheet;
        }
        CreateStandardControlsPage(*Form, *Sheet1);
        CreateAdditionalControlsPage(*Form, *Sheet2);
        // Page is 1-based, so the default 1 activates index 0.
        Pages->SetActivePageIndex(Page - 1);
        Form->Show();
        Headless.Pump();
    }

    template <class T = TControl> T& Named(const std::string& Name) {
        // A missing name and a component of another type both give null here, and both throw.
        auto* component = dynamic_cast<T*>(Form->FindComponent(Name));
        if (!component) throw std::runtime_error("no component " + Name + " of the expected kind");
        return *component;
    }

    // The control as presented, its frame included.
    TBitmap Snapshot(const TControl& Control) { return Headless.Frame(Control); }

    THeadlessDesktop& Headless;
    std::unique_ptr<TForm> Form;
    TNuvPageControl* Pages = nullptr;
    TNuvTabSheet* Sheet1 = nullptr;
    TNuvTabSheet* Sheet2 = nullptr;
};

// Whether two pictures of the same size have the same pixels.
inline bool SamePixels(const TBitmap& A, const TBitmap& B) {
    if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
    for (int y = 0; y < A.Height(); ++y)
        for (int x = 0; x < A.Width(); ++x)
            if (A.GetPixel(x, y) != B.GetPixel(x, y)) return false;
    return true;
}

// True when any single pixel matches Color exactly; an empty picture gives false.
inline bool HasColor(const TBitmap& Picture, TColor Color) {
    for (int y = 0; y < Picture.Height(); ++y)
        for (int x = 0; x < Picture.Width(); ++x)
            if (Picture.GetPixel(x, y) == Color) return true;
    return false;
}
