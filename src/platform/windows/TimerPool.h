#pragma once
// A pool of periodic timers served by one window-less platform timer: each pool timer has an
// interval in milliseconds, an enabled flag and a handler, and the platform timer is set for
// whichever enabled one falls due first. Controls that share the application's pool instead of
// keeping timers of their own use it; it behaves as ordinary timers would (same clock, so the
// virtual clock in headless runs), and a handler may add, change or remove pool timers, itself
// included.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TTimerPool {
public:
    using THandler = std::function<void()>;
    using TId = unsigned;

    TTimerPool() = default;
    // Leaves the window system alone (the pool may outlive it at program end); a platform timer
    // still set drops itself when it next fires.
    ~TTimerPool() = default;
    TTimerPool(const TTimerPool&) = delete;
    TTimerPool& operator=(const TTimerPool&) = delete;

    // A new timer, first due interval ms from now (an interval of 0 counts as 1). Never 0.
    TId Add(unsigned interval, THandler handler, bool enabled = true);
    // Unknown ids (also removed ones) are ignored.
    void Remove(TId id);
    // Enabling starts the count afresh.
    void SetEnabled(TId id, bool enabled);
    // Starts the count afresh.
    void SetInterval(TId id, unsigned interval);
    [[nodiscard]] bool Contains(TId id) const;
    [[nodiscard]] bool Enabled(TId id) const;
    [[nodiscard]] unsigned Interval(TId id) const;
    [[nodiscard]] int Count() const { return int(FEntries.size()); }
    // The platform timer is set: some enabled timer is waiting.
    [[nodiscard]] bool Armed() const { return FPlatformId != 0; }

private:
    struct TEntry {
        TId Id;
        unsigned Interval;
        bool Enabled;
        std::uint64_t Due;
        // Shared so that a handler that removes its own timer keeps running to its end.
        std::shared_ptr<THandler> Handler;
    };

    TEntry* Find(TId id);
    [[nodiscard]] const TEntry* Find(TId id) const;
    void Fire();
    // Sets the platform timer for the earliest enabled timer, or kills it when none waits.
    void Rearm();

    std::vector<TEntry> FEntries;
    TId FNextId = 1;
    std::uintptr_t FPlatformId = 0;
    // Expires with the pool: a platform timer that fires after that only kills itself.
    std::shared_ptr<const bool> FAlive = std::make_shared<const bool>(true);
    bool FFiring = false;
};
