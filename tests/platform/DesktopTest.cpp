/*
 * Tests the process-wide Desktop(). It tells its listeners of appearance changes in the order they
 * were added, and sends CM_APPEARANCECHANGED to every control of the shown forms so they repaint.
 * It can follow the portal over a bus connection, with changes arriving through
 * Application().ProcessMessages, and following fails quickly when there is no bus. The
 * DesktopState fixture stops following and sets the default appearance back after each test.
 */
#include "PrivateBus.h"
#include "WindowTestSupport.h"

#include "platform/desktop/Desktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace std::chrono_literals;

namespace {

TDesktopAppearance Dark() {
    TDesktopAppearance a;
    a.ColorScheme = TColorScheme::Dark;
    return a;
}

// Leaves the process-wide desktop as it found it.
class DesktopState : public HeadlessTest {
protected:
    ~DesktopState() override {
        Desktop().StopFollowing();
        Desktop().SetAppearance({});
    }
};

} // namespace

TEST_F(DesktopState, ListenersHearOfChangesOnlyInTheOrderAddedAndNotOnceRemoved) {
    std::vector<std::string> heard;
    // Declared before the first listener so that listener can capture it by reference; it is
    // assigned once the second listener is added.
    TDesktop::TListenerId second = 0;
    const TDesktop::TListenerId first = Desktop().AddAppearanceListener([&](const TDesktopAppearance& a) {
        heard.push_back(a.ColorScheme == TColorScheme::Dark ? "first dark" : "first other");
        // Removing a later listener while they are told: it is not called this time.
        if (a.HighContrast) Desktop().RemoveAppearanceListener(second);
    });
    second = Desktop().AddAppearanceListener([&](const TDesktopAppearance&) { heard.push_back("second"); });
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);

    Desktop().SetAppearance(Dark());
    // Setting the same appearance again reaches no listener, so only one pair of entries appears.
    Desktop().SetAppearance(Dark());
    EXPECT_EQ(heard, (std::vector<std::string>{"first dark", "second"}));
    TDesktopAppearance high = Dark();
    high.HighContrast = true;
    heard.clear();
    // The first listener removes the second while listeners are being told, so the second is not
    // called.
    Desktop().SetAppearance(high);
    EXPECT_EQ(heard, (std::vector<std::string>{"first dark"}));
    Desktop().RemoveAppearanceListener(first);
    heard.clear();
    Desktop().SetAppearance({});
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Desktop().Appearance(), TDesktopAppearance{});
}

TEST_F(DesktopState, AChangeReachesEveryControlOfTheFormsAndRepaintsThem) {
    auto form = ShowForm(Headless, TRect::FromSize(100, 100, 120, 90));
    TMessageLog log;
    auto& panel =
        MakeComponent<TColorControl>(*form, form.get(), "A", TRect::FromSize(10, 10, 60, 50), clRed, &log);
    auto& inner =
        MakeComponent<TColorControl>(*form, &panel, "B", TRect::FromSize(5, 5, 20, 20), clYellow, &log);
    auto& graphic =
        MakeComponent<TColorGraphic>(*form, &panel, "G", TRect::FromSize(30, 5, 20, 20), clBlue, &log);
    for (std::vector<UINT>* watched : {&panel.Watched, &inner.Watched, &graphic.Watched})
        *watched = {CM_APPEARANCECHANGED, WM_PAINT};
    Headless.Pump();
    // Takes messages from setup and the first paint, so only the change's effects are compared.
    log.Take();

    Desktop().SetAppearance(Dark());
    Headless.Pump();
    std::vector<std::string> got = log.Take();
    // Sorted because only the set of messages is checked, not their order across controls.
    std::sort(got.begin(), got.end());
    const std::vector<std::string> expected = {"A:CM_APPEARANCECHANGED", "A:WM_PAINT",
                                               "B:CM_APPEARANCECHANGED", "B:WM_PAINT",
                                               "G:CM_APPEARANCECHANGED", "G:WM_PAINT"};
    EXPECT_EQ(got, expected);

    Desktop().SetAppearance(Dark());
    Headless.Pump();
    EXPECT_TRUE(log.Take().empty()) << "the same appearance again is no change";
}

TEST_F(DesktopState, TheApplicationsLoopBringsThePortalsChangesToTheForms) {
    if (const std::string& why = BusTestsMissing(); !why.empty()) GTEST_SKIP() << why;
    TPrivateBus bus;
    ASSERT_TRUE(bus.Problem().empty()) << bus.Problem();
    TFakePortal portal(bus);
    ASSERT_TRUE(portal.Ready()) << portal.Problem();
    // Stored before Follow, so Dark is already there when the desktop reads it.
    ASSERT_TRUE(portal.Send("store org.freedesktop.appearance color-scheme u 1"));

    auto form = ShowForm(Headless, TRect::FromSize(100, 100, 120, 90));
    TMessageLog log;
    auto& control =
        MakeComponent<TColorControl>(*form, form.get(), "A", TRect::FromSize(10, 10, 60, 50), clRed, &log);
    control.Watched = {CM_APPEARANCECHANGED};
    Headless.Pump();

    ASSERT_TRUE(Desktop().Follow(TBusConnection::Open(bus.Address())));
    // Polls through the application's message loop every 10 ms for up to 5 s until the desktop
    // reports the scheme.
    auto turnUntil = [&](TColorScheme scheme) {
        for (auto end = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < end;) {
            Application().ProcessMessages();
            if (Desktop().Appearance().ColorScheme == scheme) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    };
    ASSERT_TRUE(turnUntil(TColorScheme::Dark));
    EXPECT_EQ(log.Take(), std::vector<std::string>{"A:CM_APPEARANCECHANGED"});
    ASSERT_TRUE(portal.Send("change org.freedesktop.appearance color-scheme u 2"));
    ASSERT_TRUE(turnUntil(TColorScheme::Light));
    EXPECT_EQ(log.Take(), std::vector<std::string>{"A:CM_APPEARANCECHANGED"});
}

TEST_F(DesktopState, FollowingWithoutABusChangesNothing) {
    const auto start = std::chrono::steady_clock::now();
    // Opening a path that does not exist gives a connection that Follow refuses, leaving the
    // desktop idle and its appearance unchanged.
    EXPECT_FALSE(Desktop().Follow(TBusConnection::Open("unix:path=/nonexistent/nuv-test-bus")));
    EXPECT_FALSE(Desktop().Following());
    EXPECT_FALSE(Desktop().Pump());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
    EXPECT_EQ(Desktop().Appearance(), TDesktopAppearance{});
}
