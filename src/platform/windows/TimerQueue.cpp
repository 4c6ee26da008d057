/*
 * Keeps window timers in three containers that must agree: FTimers by window and id, FOrder, whose
 * first slot is taken as the next due, and FByWindow, listing each window's ids. Every change
 * updates all three.
 */
#include "platform/windows/TimerQueue.h"

void TTimerQueue::Schedule(TEntry& entry, std::uint64_t due) {
    // The slot is found by its old due time and sequence, so it is erased before they change.
    FOrder.erase(TSlot{entry.Due, entry.Sequence, {entry.Window, entry.Id}});
    entry.Due = due;
    entry.Sequence = ++FSequence;
    FOrder.insert(TSlot{entry.Due, entry.Sequence, {entry.Window, entry.Id}});
}

void TTimerQueue::Set(HWND window, UINT_PTR id, unsigned interval, std::uint64_t now, TTimerProc proc) {
    auto [it, added] = FTimers.try_emplace(TKey{window, id});
    TEntry& entry = it->second;
    if (added) {
        entry.Window = window;
        entry.Id = id;
        FByWindow[window].insert(id);
    }
    entry.Interval = interval;
    entry.Proc = std::move(proc);
    Schedule(entry, now + interval);
}

bool TTimerQueue::Kill(HWND window, UINT_PTR id) {
    auto it = FTimers.find(TKey{window, id});
    if (it == FTimers.end()) return false;
    FOrder.erase(TSlot{it->second.Due, it->second.Sequence, it->first});
    FTimers.erase(it);
    if (auto w = FByWindow.find(window); w != FByWindow.end()) {
        w->second.erase(id);
        if (w->second.empty()) FByWindow.erase(w);
    }
    return true;
}

void TTimerQueue::KillAll(HWND window) {
    auto w = FByWindow.find(window);
    if (w == FByWindow.end()) return;
    // Iterates a moved-out copy of the window's ids, since the set itself is erased afterwards.
    for (UINT_PTR id : std::set<UINT_PTR>(std::move(w->second))) {
        auto it = FTimers.find(TKey{window, id});
        if (it == FTimers.end()) continue;
        FOrder.erase(TSlot{it->second.Due, it->second.Sequence, it->first});
        FTimers.erase(it);
    }
    FByWindow.erase(window);
}

void TTimerQueue::Clear() {
    FOrder.clear();
    FTimers.clear();
    FByWindow.clear();
}

std::optional<std::uint64_t> TTimerQueue::NextDue() const {
    if (FOrder.empty()) return std::nullopt;
    return FOrder.begin()->Due;
}

std::optional<TTimerQueue::TEntry> TTimerQueue::TakeDue(std::uint64_t now) {
    if (FOrder.empty() || FOrder.begin()->Due > now) return std::nullopt;
    TEntry& entry = FTimers.at(FOrder.begin()->Key);
    // The copy keeps the due time it fired at. The next due time counts from now: interval 100,
    // due 1000, taken at 1030, next due 1130.
    TEntry fired = entry;
    Schedule(entry, now + entry.Interval);
    return fired;
}
