/*
 * Keeps the pool's timers in a vector and serves them with one platform timer, which Rearm sets
 * for the earliest enabled due time. When that timer fires, Fire runs every due handler and then
 * rearms once. Each change rearms at once, except during Fire.
 */
#include "platform/windows/TimerPool.h"

#include "platform/windows/Window.h"

#include <algorithm>

TTimerPool::TEntry* TTimerPool::Find(TId id) {
    for (TEntry& e : FEntries)
        if (e.Id == id) return &e;
    return nullptr;
}

const TTimerPool::TEntry* TTimerPool::Find(TId id) const {
    for (const TEntry& e : FEntries)
        if (e.Id == id) return &e;
    return nullptr;
}

TTimerPool::TId TTimerPool::Add(unsigned interval, THandler handler, bool enabled) {
    // Ids count up from 1 and are never reused, so sorting by id in Fire follows the order of
    // adding.
    interval = std::max(1u, interval);
    const TId id = FNextId++;
    FEntries.push_back(TEntry{id, interval, enabled, GetTickCount() + interval,
                              std::make_shared<THandler>(std::move(handler))});
    Rearm();
    return id;
}

void TTimerPool::Remove(TId id) {
    const auto it =
        std::find_if(FEntries.begin(), FEntries.end(), [id](const TEntry& e) { return e.Id == id; });
    if (it == FEntries.end()) return;
    FEntries.erase(it);
    Rearm();
}

void TTimerPool::SetEnabled(TId id, bool enabled) {
    TEntry* e = Find(id);
    if (!e || e->Enabled == enabled) return;
    e->Enabled = enabled;
    // Disabling keeps the old due time. Only enabling restarts the count, so enabling at 1000 with
    // interval 50 makes the timer due at 1050.
    if (enabled) e->Due = GetTickCount() + e->Interval;
    Rearm();
}

void TTimerPool::SetInterval(TId id, unsigned interval) {
    TEntry* e = Find(id);
    if (!e) return;
    e->Interval = std::max(1u, interval);
    e->Due = GetTickCount() + e->Interval;
    Rearm();
}

bool TTimerPool::Contains(TId id) const {
    return Find(id);
}

bool TTimerPool::Enabled(TId id) const {
    const TEntry* e = Find(id);
    return e && e->Enabled;
}

unsigned TTimerPool::Interval(TId id) const {
    const TEntry* e = Find(id);
    return e ? e->Interval : 0;
}

void TTimerPool::Fire() {
    const std::uint64_t now = GetTickCount();
    // Due timers in order of due time, then of adding; each is looked up again before it runs,
    // since an earlier handler may have removed or changed it.
    std::vector<std::pair<std::uint64_t, TId>> due;
    for (const TEntry& e : FEntries)
        if (e.Enabled && e.Due <= now) due.emplace_back(e.Due, e.Id);
    std::sort(due.begin(), due.end());
    FFiring = true;
    try {
        for (const auto& [when, id] : due) {
            TEntry* e = Find(id);
            // Skips a timer that an earlier handler removed, disabled or rescheduled, since its
            // due time then no longer matches.
            if (!e || !e->Enabled || e->Due != when) continue;
            // Set before the call, so a handler's own SetInterval wins. Counting from now drops
            // missed ticks: interval 50, due 1000, fired at 1030, next due 1080.
            e->Due = now + e->Interval;
            // The copy keeps the function alive if the handler removes its own entry.
            const std::shared_ptr<THandler> handler = e->Handler;
            if (*handler) (*handler)();
        }
    } catch (...) {
        // A throwing handler must not leave FFiring set, or no later change could rearm.
        FFiring = false;
        Rearm();
        throw;
    }
    FFiring = false;
    Rearm();
}

void TTimerPool::Rearm() {
    if (FFiring) return;
    if (FPlatformId) {
        KillTimer(0, FPlatformId);
        FPlatformId = 0;
    }
    const TEntry* next = nullptr;
    for (const TEntry& e : FEntries)
        if (e.Enabled && (!next || e.Due < next->Due)) next = &e;
    if (!next) return;
    const std::uint64_t now = GetTickCount();
    // An overdue timer still waits 1 ms, and long waits are capped to what the platform timer
    // takes.
    const unsigned wait =
        next->Due > now ? unsigned(std::min<std::uint64_t>(next->Due - now, UINT32_MAX)) : 1u;
    FPlatformId = SetTimer(0, 0, wait, [this, alive = std::weak_ptr<const bool>(FAlive)](HWND, UINT_PTR id) {
        if (alive.expired()) {
            KillTimer(0, id);
            return;
        }
        Fire();
    });
}
