/*
 * Runs TBusConnection against a private D-Bus daemon started for each test, covering synchronous
 * calls, asynchronous replies delivered through Process, timeouts, cancelled calls and quick
 * failure when no bus exists. The fixture skips when BusTestsMissing gives a reason, and it opens
 * the connection only after the private bus reports no problem.
 */
#include "PrivateBus.h"

#include "platform/desktop/BusConnection.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

class BusConnection : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string& why = BusTestsMissing(); !why.empty()) GTEST_SKIP() << why;
        Bus = std::make_unique<TPrivateBus>();
        ASSERT_TRUE(Bus->Problem().empty()) << Bus->Problem();
        Connection = TBusConnection::Open(Bus->Address());
        ASSERT_TRUE(Connection);
    }

    std::unique_ptr<TPrivateBus> Bus;
    std::unique_ptr<TBusConnection> Connection;
};

// Calls the bus daemon's own NameHasOwner method with one string argument, the fields being
// destination, object path, interface, member and arguments.
const TBusCall NameHasOwner(const std::string& name) {
    return {"org.freedesktop.DBus",
            "/org/freedesktop/DBus",
            "org.freedesktop.DBus",
            "NameHasOwner",
            {TBusValue::Str(name)}};
}

} // namespace

TEST_F(BusConnection, CallsWithArgumentsAndReadsTheAnswer) {
    const TBusReply bus = Connection->Call(NameHasOwner("org.freedesktop.DBus"), 2s);
    ASSERT_TRUE(bus.Ok) << bus.ErrorName;
    ASSERT_EQ(bus.Args.size(), 1u);
    // 'b' is the D-Bus boolean type code; the daemon owns its own name, so the answer is 1, and 0
    // for a name nobody holds.
    EXPECT_EQ(bus.Args[0].Type, 'b');
    EXPECT_EQ(bus.Args[0].Int, 1);
    const TBusReply nobody = Connection->Call(NameHasOwner("org.example.Nobody"), 2s);
    ASSERT_TRUE(nobody.Ok);
    EXPECT_EQ(nobody.Args.at(0).Int, 0);
}

TEST_F(BusConnection, AnAsyncCallIsAnsweredThroughProcessAndAnErrorByItsName) {
    std::optional<TBusReply> answer;
    TBusSlot call = Connection->CallAsync({"org.example.Nobody", "/", "org.example.Nobody", "Hello", {}}, 2s,
                                          [&](const TBusReply& r) { answer = r; });
    EXPECT_FALSE(answer) << "answered before the loop turned";
    // Up to 100 turns of 20 ms waits, about the call's 2 s timeout; the reply is delivered only
    // inside Process.
    for (int i = 0; i < 100 && !answer; ++i) {
        Connection->Wait(20);
        Connection->Process();
    }
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->Ok);
    EXPECT_EQ(answer->ErrorName, "org.freedesktop.DBus.Error.ServiceUnknown");
}

TEST_F(BusConnection, ACallNobodyAnswersTimesOutAndACancelledOneIsNeverAnswered) {
    // The fake portal run with --hang leaves calls unanswered, so each call below can only end by
    // timing out.
    TFakePortal portal(*Bus, {"--hang"});
    ASSERT_TRUE(portal.Ready()) << portal.Problem();
    const TBusCall read{"org.freedesktop.portal.Desktop",
                        "/org/freedesktop/portal/desktop",
                        "org.freedesktop.portal.Settings",
                        "ReadOne",
                        {TBusValue::Str("org.freedesktop.appearance"), TBusValue::Str("contrast")}};
    const auto start = std::chrono::steady_clock::now();
    const TBusReply blocking = Connection->Call(read, 150ms);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);
    // A blocking call that times out reports Timeout, while the asynchronous ones below report
    // NoReply.
    EXPECT_EQ(blocking.ErrorName, "org.freedesktop.DBus.Error.Timeout");

    int answers = 0, cancelledAnswers = 0;
    TBusSlot kept = Connection->CallAsync(read, 100ms, [&](const TBusReply& r) {
        ++answers;
        EXPECT_EQ(r.ErrorName, "org.freedesktop.DBus.Error.NoReply");
    });
    TBusSlot cancelled = Connection->CallAsync(read, 100ms, [&](const TBusReply&) { ++cancelledAnswers; });
    // Replacing the slot with an empty one cancels the call, so its callback must never run.
    cancelled = TBusSlot();
    // 30 turns of 20 ms allow about 600 ms for the 100 ms timeout to fire.
    for (int i = 0; i < 30 && answers == 0; ++i) {
        Connection->Wait(20);
        Connection->Process();
    }
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(cancelledAnswers, 0);
}

TEST(BusConnectionNoBus, AnAddressWithNoBusGivesNoConnectionQuickly) {
    // Capturing stderr checks that a failed Open prints nothing; the 500 ms bound checks that it
    // does not wait.
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(TBusConnection::Open("unix:path=/nonexistent/nuv-test-bus"));
    EXPECT_FALSE(TBusConnection::Open("no address at all"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
