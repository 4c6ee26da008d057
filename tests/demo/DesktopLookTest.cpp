// The demonstration window following the desktop's appearance live: the fake portal on a bus of
// the test's own changes light, dark and the accent, and the window's loop brings each change to
// its pixels, classic ones with the renderer switched off and the desktop scheme's with it on.

#include "controls/buttons/NuvSpeedButton.h"
#include "controls/buttons/NuvButtonGroup.h"
#include "controls/containers/NuvPageControl.h"
#include "controls/edits/NuvEdit.h"
#include "demo/d_NuvVelistoTheme.h"
#include "platform/PrivateBus.h"
#include "platform/desktop/Desktop.h"
#include "platform/forms/HeadlessDesktop.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesSGExtThemeRenderer.h"
#include "themes/NuvThemesSGThemeRenderer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Checks that the demonstration window follows the desktop's appearance while it runs. SetUp
// starts a private bus with a fake portal, opens the window on page 3, makes the desktop follow
// that bus and turns the loop until the default appearance is read. Each test then sends
// color-scheme and accent-color changes through the portal, turns the loop until the desktop
// reports the expected appearance, and compares headless frames before and after each step. With
// the renderer off, the classic face and selection colours must follow; with the desktop scheme
// chosen, the renderer's normal button gradient must be worked out again.
bool Shows(const TBitmap& picture, TColor color) {
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.GetPixel(x, y) == color) return true;
    return false;
}

// Pictures of different sizes count as different before any pixel is read; otherwise the first
// differing pixel ends the scan.
bool SamePixels(const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    return true;
}

class DesktopLook : public ::testing::Test {
protected:
    // Binds the Headless reference to what UseHeadlessBackend returns before SetUp runs; every
    // helper below pumps and takes frames through it.
    DesktopLook() : Headless(UseHeadlessBackend()) {}

    void SetUp() override {
        // A non-empty reason from BusTestsMissing skips the test before any bus, portal or window
        // is made.
        if (const std::string& why = BusTestsMissing(); !why.empty()) GTEST_SKIP() << why;
        Bus = std::make_unique<TPrivateBus>();
        // The bus must come up before the portal, because the portal is created on it; either
        // failure stops SetUp with the problem text.
        ASSERT_TRUE(Bus->Problem().empty()) << Bus->Problem();
        Portal = std::make_unique<TFakePortal>(*Bus);
        ASSERT_TRUE(Portal->Ready()) << Portal->Problem();
        TNuvSimpleGradientThemeRenderer::Init();
        TNuvSimpleGradientExtThemeRenderer::Init();
        Window = std::make_unique<TfrmVelistoThemeRenderer>(nullptr);
        Window->DoCreate();
        Window->Show();
        // Page 3 holds the renderer radio group and the scheme buttons that both tests use.
        Window->NuvPageControl1->SetActivePageIndex(3);
        // Lets the window paint its page before the desktop starts following the bus.
        Headless.Pump();
        ASSERT_TRUE(Desktop().Follow(TBusConnection::Open(Bus->Address())));
        // Waiting for the default-constructed appearance means each test starts from the same
        // reading, whatever the bus reported first.
        ASSERT_TRUE(TurnUntil(TDesktopAppearance{}));
    }

    // Undoes SetUp and selects the simple-gradient renderer again, because ChooseRenderer and the
    // scheme buttons change the global theme services that later tests share.
    void TearDown() override {
        Desktop().StopFollowing();
        Desktop().SetAppearance({});
        Window.reset();
        Headless.Pump();
        NuvThemeServices().SelectThemeRenderer(TNuvSimpleGradientThemeRenderer::GetThemeRendererName());
    }

    // The application's loop turns until the desktop reads as expected and the window has
    // painted what that brought.
    bool TurnUntil(const TDesktopAppearance& expected) {
        // Polls for at most five seconds, every 10 ms. False means the expected appearance never
        // arrived.
        for (auto end = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < end;) {
            Application().ProcessMessages();
            // With no portal, the appearance alone decides; with one, the portal must also have
            // settled. The pump afterwards lets the window paint the new look before the caller
            // takes a frame.
            if (Desktop().Appearance() == expected && (!Desktop().Portal() || Desktop().Portal()->Settled())) {
                Headless.Pump();
                return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    // One change through the portal, carried into the window by its loop.
    void Change(const char* key, const char* value, const TDesktopAppearance& expected) {
        // Sends a text command such as change org.freedesktop.appearance color-scheme u 1. An
        // ASSERT here only returns from this helper, so the caller's next lines still run after a
        // failure.
        ASSERT_TRUE(Portal->Send(std::string("change org.freedesktop.appearance ") + key + " " + value));
        ASSERT_TRUE(TurnUntil(expected)) << key << " " << value;
    }

    // Calls the group's change handler with the same item after setting the index, then pumps so
    // the window repaints with the chosen renderer; the first test uses item 2 for the renderer
    // switched off.
    void ChooseRenderer(int item) {
        Window->NuvRadioGroup5->SetItemIndex(item);
        Window->NuvRadioGroup5Change(Window->NuvRadioGroup5, item);
        Headless.Pump();
    }

    // A frame of the whole window, used to prove that each change repainted something.
    [[nodiscard]] TBitmap Shot() { return Headless.Frame(*Window); }

    THeadlessDesktop& Headless;
    std::unique_ptr<TPrivateBus> Bus;
    std::unique_ptr<TFakePortal> Portal;
    std::unique_ptr<TfrmVelistoThemeRenderer> Window;
};

// Builds the appearance a change should produce; an empty accent means no accent is set.
TDesktopAppearance Look(TColorScheme scheme, std::optional<TColor> accent = {}) {
    TDesktopAppearance a;
    a.ColorScheme = scheme;
    a.Accent = accent;
    return a;
}

constexpr TColor Orange = RGB(255, 128, 0);
// The accent in the portal's variant text: three fractions, 1, 128/255 and 0, which times 255 give
// the Orange above.
constexpr const char* OrangeAccent = "(ddd) [1, 0.5019607843137255, 0]";

} // namespace

TEST_F(DesktopLook, WithTheRendererOffTheClassicLookFollowsDarkLightAndTheAccent) {
    ChooseRenderer(2);
    // The selection of the focused name box shows the highlight.
    Window->NuvEdit2->SetText("Selected");
    Window->NuvEdit2->SetFocus();
    Window->NuvEdit2->SelectAll();
    Headless.Pump();
    TNuvSpeedButton& button = *Window->NuvSpeedButton26;
    const TPoint face = {4, 4};
    // The handle is kept to prove at the end that the changes repaint the same window rather than
    // creating it again.
    const HWND handle = Window->Handle();
    auto facePixel = [&] { return Headless.Frame(button).GetPixel(face.X, face.Y); };
    auto selection = [&] { return Headless.Frame(*Window->NuvEdit2); };
    // The classic light look at the start is face RGB(212, 208, 200) and selection RGB(10, 36,
    // 106); the light step below must bring these back.
    EXPECT_EQ(facePixel(), RGB(212, 208, 200));
    EXPECT_TRUE(Shows(selection(), RGB(10, 36, 106)));

    struct Step {
        const char* Key;
        const char* Value;
        TDesktopAppearance Expected;
        TColor Face, Selection;
    } steps[] = {
        {"color-scheme", "u 1", Look(TColorScheme::Dark), RGB(60, 60, 60), RGB(0, 95, 184)},
        {"color-scheme", "u 2", Look(TColorScheme::Light), RGB(212, 208, 200), RGB(10, 36, 106)},
        {"accent-color", OrangeAccent, Look(TColorScheme::Light, Orange), RGB(212, 208, 200), Orange},
    };
    TBitmap before = Shot();
    // Each step must show its own selection colour and no longer show the one before. On the
    // accent step, Orange must replace RGB(10, 36, 106) while the face stays RGB(212, 208, 200).
    TColor previousSelection = RGB(10, 36, 106);
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.Key) + " " + s.Value);
        Change(s.Key, s.Value, s.Expected);
        const TBitmap after = Shot();
        // The whole frame must differ from the previous step's frame, so every step repainted.
        EXPECT_FALSE(SamePixels(before, after));
        EXPECT_EQ(facePixel(), s.Face);
        EXPECT_TRUE(Shows(selection(), s.Selection));
        EXPECT_FALSE(Shows(selection(), previousSelection));
        previousSelection = s.Selection;
        before = after;
    }
    EXPECT_EQ(Window->Handle(), handle) << "the window was made again";
}

TEST_F(DesktopLook, TheDesktopSchemeIsWorkedOutAgainAndRepaintedOnEachChange) {
    // Invokes the NuvSpeedButton12Click handler with NuvSpeedButton37 as sender, which selects the
    // desktop scheme, as the three checks after it require.
    Window->NuvSpeedButton12Click(Window->NuvSpeedButton37);
    Headless.Pump();
    TNuvBaseSGThemeRenderer& renderer = *Window->CThemeRenderer;
    ASSERT_TRUE(renderer.FollowsDesktop());
    EXPECT_EQ(Window->NuvEdit2->Text(), "Desktop");
    EXPECT_TRUE(Window->NuvSpeedButton37->Down());
    // A scheme button at rest shows the normal pair's gradient, the push button's top line
    // its start: neutral blue on a light desktop (RGB(236, 242, 248) by the scheme's rule).
    TNuvSpeedButton& button = *Window->NuvSpeedButton26;
    auto topPixel = [&] {
        const TBitmap b = Headless.Frame(button);
        return b.GetPixel(b.Width() / 2, 2);
    };
    // The starting top pixel; the light, accent-free step must return to it exactly.
    const TColor lightTop = topPixel();
    const HWND handle = Window->Handle();

    struct Step {
        const char* Key;
        const char* Value;
        TDesktopAppearance Expected;
        TColor NormalStart;
    } steps[] = {
        {"color-scheme", "u 1", Look(TColorScheme::Dark), RGB(59, 75, 94)},
        {"color-scheme", "u 2", Look(TColorScheme::Light), RGB(236, 242, 248)},
        {"accent-color", OrangeAccent, Look(TColorScheme::Light, Orange), RGB(250, 242, 235)},
    };
    TBitmap before = Shot();
    TColor top = lightTop;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.Key) + " " + s.Value);
        Change(s.Key, s.Value, s.Expected);
        EXPECT_TRUE(renderer.FollowsDesktop());
        // The renderer's own normal push-button start colour is checked as well as the pixels. For
        // example, the orange accent on light gives RGB(250, 242, 235).
        EXPECT_EQ(renderer.Colors().GetBtnFillColors(tbPushButtonNormal, ciStart), s.NormalStart);
        const TBitmap after = Shot();
        EXPECT_FALSE(SamePixels(before, after));
        // The button's picture changed where the scheme paints it, except back to where it was.
        const TColor now = topPixel();
        // Going back to light with no accent must give the first top pixel again; every other step
        // must differ from the step before it.
        if (s.Expected.ColorScheme == TColorScheme::Light && !s.Expected.Accent)
            EXPECT_EQ(now, lightTop);
        else
            EXPECT_NE(now, top);
        top = now;
        before = after;
    }
    EXPECT_EQ(Window->Handle(), handle) << "the window was made again";
}
