/*
 * Tests TAppearancePortal against TFakePortal on a private bus. The fake takes text commands:
 * "store" sets a value before the reader starts, and "change" emits a change; each is followed by
 * the namespace, the key and a typed value. The reader reads every key once when it starts, then
 * follows changes and calls its callback once for each change that alters the appearance.
 * PumpUntil and Drain turn the test's own connection so the reader's handlers run; each test is
 * skipped where bus tests cannot run.
 */
#include "PrivateBus.h"

#include "platform/desktop/AppearancePortal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ostream>

// Lets gtest print appearances in failure messages; the scheme names are indexed by the scheme's
// integer value, so their order must follow TColorScheme's.
void PrintTo(const TDesktopAppearance& a, std::ostream* os) {
    static const char* const schemes[] = {"no preference", "dark", "light"};
    *os << "{" << schemes[int(a.ColorScheme)] << ", accent ";
    if (a.Accent)
        *os << "$" << std::hex << *a.Accent << std::dec;
    else
        *os << "none";
    *os << (a.HighContrast ? ", high contrast}" : ", normal contrast}");
}

using namespace std::chrono_literals;

namespace {

// Each constant gives the namespace and key in one string, as Cmd places it into a fake-portal
// command.
constexpr const char* Scheme = "org.freedesktop.appearance color-scheme";
constexpr const char* Accent = "org.freedesktop.appearance accent-color";
constexpr const char* Contrast = "org.freedesktop.appearance contrast";

std::string Cmd(const char* verb, const char* setting, const char* value) {
    return std::string(verb) + " " + setting + " " + value;
}

// Turns the bus until done() or the time is up.
template <class F> bool PumpUntil(TBusConnection& bus, F done, std::chrono::milliseconds limit = 5s) {
    // done is checked before every wait, so a condition that already holds returns at once; a
    // timeout returns false.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // Waits up to 20 each turn, then processes whatever arrived.
        bus.Wait(20);
        bus.Process();
    }
    return true;
}

// Everything the portal sent before answering a later call has been handled: messages from one
// peer arrive in the order sent.
void Drain(TBusConnection& bus) {
    (void)bus.Call({"org.freedesktop.portal.Desktop",
                    "/org/freedesktop/portal/desktop",
                    "org.freedesktop.portal.Settings",
                    "ReadOne",
                    {TBusValue::Str("org.example.none"), TBusValue::Str("none")}},
                   5s);
    // Processes everything still queued after the reply; the call's own result, an answer about a
    // key that does not exist, is discarded.
    while (bus.Process()) {
    }
}

class AppearancePortal : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipped, not failed, where the private bus cannot be started.
        if (const std::string& why = BusTestsMissing(); !why.empty()) GTEST_SKIP() << why;
        Bus = std::make_unique<TPrivateBus>();
        ASSERT_TRUE(Bus->Problem().empty()) << Bus->Problem();
    }

    std::unique_ptr<TBusConnection> Connect() {
        auto c = TBusConnection::Open(Bus->Address());
        // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT;
        // callers assert on the result.
        EXPECT_TRUE(c);
        return c;
    }

    std::unique_ptr<TPrivateBus> Bus;
    // Every appearance the reader reported through its callback, in order.
    std::vector<TDesktopAppearance> Seen;
};

TDesktopAppearance Appearance(TColorScheme scheme, std::optional<TColor> accent = {}, bool high = false) {
    TDesktopAppearance a;
    a.ColorScheme = scheme;
    a.Accent = accent;
    a.HighContrast = high;
    return a;
}

} // namespace

TEST_F(AppearancePortal, ReadsDarkThenSeesLightAndAnAccentArriveLive) {
    TFakePortal portal(*Bus);
    ASSERT_TRUE(portal.Ready()) << portal.Problem();
    // Stored before the reader connects, so it is part of the first read; value 1 gives Dark.
    ASSERT_TRUE(portal.Send(Cmd("store", Scheme, "u 1")));
    auto bus = Connect();
    ASSERT_TRUE(bus);
    TAppearancePortal reader(*bus, [&](const TDesktopAppearance& a) { Seen.push_back(a); });
    ASSERT_TRUE(PumpUntil(*bus, [&] { return reader.Settled(); }));
    EXPECT_EQ(reader.Appearance(), Appearance(TColorScheme::Dark));
    // The first read is reported through the callback exactly once.
    ASSERT_EQ(Seen.size(), 1u);

    ASSERT_TRUE(portal.Send(Cmd("change", Scheme, "u 2")));
    ASSERT_TRUE(PumpUntil(*bus, [&] { return Seen.size() == 2; }));
    EXPECT_EQ(Seen.back(), Appearance(TColorScheme::Light));

    // Another namespace and another key of ours change nothing; the accent after them does.
    ASSERT_TRUE(portal.Send("change org.gnome.desktop.interface color-scheme s \"prefer-dark\""));
    ASSERT_TRUE(portal.Send("change org.freedesktop.appearance reduced-motion u 1"));
    ASSERT_TRUE(portal.Send(Cmd("change", Accent, "(ddd) [1, 0.5, 0]")));
    // Waiting for at least three reports and then draining shows the two unrelated changes added
    // none.
    ASSERT_TRUE(PumpUntil(*bus, [&] { return Seen.size() >= 3; }));
    Drain(*bus);
    ASSERT_EQ(Seen.size(), 3u);
    // 0.5 of 255 is 127.5, rounded to 128; TColor is $00BBGGRR.
    EXPECT_EQ(Seen.back(), Appearance(TColorScheme::Light, TColor(0x000080FF)));
    EXPECT_EQ(reader.Appearance(), Seen.back());
}

// The same stored values must give the same result whether the fake answers ReadOne or only the
// older Read.
TEST_F(AppearancePortal, StartsFromEveryKeyWithReadOneOrTheOlderRead) {
    struct Case {
        std::vector<std::string> options;
        const char* why;
    } cases[] = {
        {{}, "ReadOne"},
        {{"--no-read-one"}, "a portal without ReadOne: Read, one variant deeper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TFakePortal portal(*Bus, c.options);
        ASSERT_TRUE(portal.Ready()) << portal.Problem();
        ASSERT_TRUE(portal.Send(Cmd("store", Scheme, "u 2")));
        ASSERT_TRUE(portal.Send(Cmd("store", Accent, "(ddd) [0.2, 0.4, 0.6]")));
        ASSERT_TRUE(portal.Send(Cmd("store", Contrast, "u 1")));
        auto bus = Connect();
        ASSERT_TRUE(bus);
        TAppearancePortal reader(*bus, [](const TDesktopAppearance&) {});
        ASSERT_TRUE(PumpUntil(*bus, [&] { return reader.Settled(); }));
        // 0.2, 0.4, 0.6 of 255: 51, 102, 153.
        EXPECT_EQ(reader.Appearance(), Appearance(TColorScheme::Light, RGB(51, 102, 153), true));
    }
}

TEST_F(AppearancePortal, HostileValuesAreIgnoredAndAnAccentOutOfRangeUnsetsIt) {
    TFakePortal portal(*Bus);
    ASSERT_TRUE(portal.Ready()) << portal.Problem();
    auto bus = Connect();
    ASSERT_TRUE(bus);
    TAppearancePortal reader(*bus, [&](const TDesktopAppearance& a) { Seen.push_back(a); });
    ASSERT_TRUE(PumpUntil(*bus, [&] { return reader.Settled(); }));
    // The accent [0, 0, 1] sent before each case becomes RGB(0, 0, 255).
    const TDesktopAppearance start = Appearance(TColorScheme::Dark, RGB(0, 0, 255), true);
    struct Case {
        const char* setting;
        const char* value;
        TDesktopAppearance expected;
    } cases[] = {
        {Scheme, "i 2", start},
        {Scheme, "u 3", start},
        {Scheme, "s \"dark\"", start},
        {Scheme, "(ddd) [1, 1, 1]", start},
        {Accent, "(dd) [0.5, 0.5]", start},
        {Accent, "(ddd) [NaN, 0.5, 0.5]", start},
        {Accent, "(ddd) [0.5, 0.5, NaN]", start},
        {Accent, "s \"#ff0000\"", start},
        {Accent, "u 16711680", start},
        {Contrast, "u 2", start},
        {Contrast, "b true", start},
        {Contrast, "i 1", start},
        {Accent, "(ddd) [1.5, 0, 0]", Appearance(TColorScheme::Dark, std::nullopt, true)},
        {Accent, "(ddd) [0, -0.001, 0]", Appearance(TColorScheme::Dark, std::nullopt, true)},
        {Accent, "(ddd) [0, 0, Infinity]", Appearance(TColorScheme::Dark, std::nullopt, true)},
        {Scheme, "u 0", Appearance(TColorScheme::NoPreference, RGB(0, 0, 255), true)},
        {Contrast, "u 0", Appearance(TColorScheme::Dark, RGB(0, 0, 255), false)},
        {Accent, "(ddd) [0, 0, 0]", Appearance(TColorScheme::Dark, RGB(0, 0, 0), true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " " + c.value);
        // Each case first restores the start state, then clears Seen, so only the reaction to the
        // case itself is counted.
        ASSERT_TRUE(portal.Send(Cmd("change", Scheme, "u 1")));
        ASSERT_TRUE(portal.Send(Cmd("change", Accent, "(ddd) [0, 0, 1]")));
        ASSERT_TRUE(portal.Send(Cmd("change", Contrast, "u 1")));
        Drain(*bus);
        ASSERT_EQ(reader.Appearance(), start);
        Seen.clear();
        ASSERT_TRUE(portal.Send(Cmd("change", c.setting, c.value)));
        Drain(*bus);
        EXPECT_EQ(reader.Appearance(), c.expected);
        // The callback fires only when the appearance actually differs from the one before.
        EXPECT_EQ(Seen.size(), c.expected == start ? 0u : 1u);
    }
}

// In every failure mode the reader must settle with the defaults, write nothing to stderr and
// report no change.
TEST_F(AppearancePortal, WithoutAnAnsweringPortalTheDefaultsStayQuietlyAndSoon) {
    const TDesktopAppearance defaults;
    struct Case {
        const char* why;
        bool portal;
        std::vector<std::string> options;
        std::chrono::milliseconds timeout;
        std::chrono::milliseconds atLeast, atMost;
    } cases[] = {
        {"a bus without a portal", false, {}, 5s, 0ms, 1000ms},
        {"a portal without these settings", true, {}, 5s, 0ms, 1000ms},
        {"a portal answering errors", true, {"--fail"}, 5s, 0ms, 1000ms},
        {"a portal without ReadOne answering errors", true, {"--no-read-one", "--fail"}, 5s, 0ms, 1000ms},
        {"a portal that never answers", true, {"--hang"}, 300ms, 300ms, 2000ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::unique_ptr<TFakePortal> portal;
        if (c.portal) {
            portal = std::make_unique<TFakePortal>(*Bus, c.options);
            ASSERT_TRUE(portal->Ready()) << portal->Problem();
        }
        // Capture starts before connecting, so anything the reader writes while starting is
        // caught.
        testing::internal::CaptureStderr();
        auto bus = Connect();
        ASSERT_TRUE(bus);
        int changes = 0;
        const auto start = std::chrono::steady_clock::now();
        TAppearancePortal reader(
            *bus, [&](const TDesktopAppearance&) { ++changes; }, c.timeout);
        EXPECT_TRUE(PumpUntil(*bus, [&] { return reader.Settled(); }));
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_GE(took, c.atLeast);
        EXPECT_LE(took, c.atMost);
        EXPECT_EQ(reader.Appearance(), defaults);
        EXPECT_EQ(changes, 0);
    }
}
