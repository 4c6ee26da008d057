// The shared timer pool: its timers keep their own intervals on one platform timer, and handlers
// may change the pool while it fires.

#include "WindowTestSupport.h"

#include "platform/windows/TimerPool.h"

#include <string>
#include <vector>

TEST_F(HeadlessTest, PoolTimersKeepTheirIntervalsOnOnePlatformTimer) {
    // Platform timers orphaned by earlier pools go; a round start makes the times readable.
    Headless.AdvanceTime(2000 - GetTickCount() % 1000);
    const std::size_t platformTimers = WindowSystem().Timers().Count();
    std::vector<std::string> fired;
    auto note = [&](const char* name) {
        return [&fired, name] { fired.push_back(name + ("@" + std::to_string(GetTickCount() % 1000))); };
    };

    TTimerPool pool;
    const auto a = pool.Add(300, note("a"));
    const auto b = pool.Add(200, note("b"));
    const auto off = pool.Add(100, note("off"), false);
    EXPECT_EQ(WindowSystem().Timers().Count(), platformTimers + 1);
    Headless.AdvanceTime(650);
    EXPECT_EQ(fired, (std::vector<std::string>{"b@200", "a@300", "b@400", "a@600", "b@600"}))
        << "timers due together go in the order they were added";
    EXPECT_EQ(WindowSystem().Timers().Count(), platformTimers + 1);

    fired.clear();
    pool.SetInterval(a, 100); // counts afresh from 650
    pool.SetEnabled(b, false);
    pool.SetEnabled(off, true); // counts afresh from 650
    Headless.AdvanceTime(200);
    EXPECT_EQ(fired, (std::vector<std::string>{"a@750", "off@750", "a@850", "off@850"}));
    EXPECT_FALSE(pool.Enabled(b));
    EXPECT_EQ(pool.Interval(a), 100u);

    pool.Remove(a);
    pool.Remove(off);
    pool.Remove(999);
    EXPECT_FALSE(pool.Armed()) << "nothing enabled waits, so no platform timer runs";
    EXPECT_EQ(WindowSystem().Timers().Count(), platformTimers);
    EXPECT_EQ(pool.Count(), 1);
}

TEST_F(HeadlessTest, PoolHandlersMayRemoveThemselvesAndOthers) {
    TTimerPool pool;
    std::vector<std::string> fired;
    TTimerPool::TId first = 0, second = 0, third = 0;
    first = pool.Add(100, [&] {
        fired.push_back("first");
        pool.Remove(first);  // itself, while it runs
        pool.Remove(second); // due at the same time, so it must not run
        third = pool.Add(50, [&] { fired.push_back("third"); });
    });
    second = pool.Add(100, [&] { fired.push_back("second"); });
    Headless.AdvanceTime(100);
    EXPECT_EQ(fired, (std::vector<std::string>{"first"}));
    Headless.AdvanceTime(100);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "third", "third"}));
    EXPECT_FALSE(pool.Contains(first));
    EXPECT_TRUE(pool.Contains(third));
}

TEST_F(HeadlessTest, APoolGoneBeforeItsPlatformTimerLeavesNothingBehind) {
    Headless.AdvanceTime(1000); // lets platform timers orphaned by earlier tests go
    const std::size_t platformTimers = WindowSystem().Timers().Count();
    int ticks = 0;
    {
        TTimerPool pool;
        pool.Add(100, [&] { ++ticks; });
    }
    Headless.AdvanceTime(300);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(WindowSystem().Timers().Count(), platformTimers) << "the orphaned platform timer killed itself";
}
