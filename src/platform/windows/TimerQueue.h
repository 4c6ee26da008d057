#pragma once
// The window system's timers: due times on the backend's clock (virtual in headless runs), fired
// in order of due time and then of setting. The queue knows nothing of windows beyond their
// handles; the window system checks handles, reads the clock and delivers what falls due.

#include "platform/windows/Messages.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <unordered_map>

using UINT_PTR = std::uintptr_t;
// A timer with a callback is not delivered as WM_TIMER but by calling it.
using TTimerProc = std::function<void(HWND window, UINT_PTR id)>;

class TTimerQueue {
public:
    struct TEntry {
        HWND Window = 0;
        UINT_PTR Id = 0;
        unsigned Interval = 0;
        std::uint64_t Due = 0;
        std::uint64_t Sequence = 0;
        TTimerProc Proc;
    };

    // Sets (or resets) the timer of window and id to fall due interval ms after now.
    void Set(HWND window, UINT_PTR id, unsigned interval, std::uint64_t now, TTimerProc proc);
    bool Kill(HWND window, UINT_PTR id);
    // Every timer of the window.
    void KillAll(HWND window);
    void Clear();
    [[nodiscard]] std::optional<std::uint64_t> NextDue() const;
    [[nodiscard]] std::size_t Count() const { return FTimers.size(); }
    // The earliest timer due at now, rescheduled one interval on before it is handed out (its
    // handler may kill or reset it).
    [[nodiscard]] std::optional<TEntry> TakeDue(std::uint64_t now);
    // Identifiers for window-less timers, as the classic desktop hands them out.
    UINT_PTR NewId() { return FNextId++; }

private:
    struct TKey {
        HWND Window;
        UINT_PTR Id;
        friend auto operator<=>(const TKey&, const TKey&) = default;
    };
    struct TKeyHash {
        std::size_t operator()(const TKey& k) const noexcept {
            return std::hash<std::uint64_t>()(std::uint64_t(k.Window) * 0x9E3779B97F4A7C15ull ^ k.Id);
        }
    };
    // Firing order: due time, then the sequence of setting (unique per setting).
    struct TSlot {
        std::uint64_t Due;
        std::uint64_t Sequence;
        TKey Key;
        friend auto operator<=>(const TSlot&, const TSlot&) = default;
    };

    void Schedule(TEntry& entry, std::uint64_t due);

    std::unordered_map<TKey, TEntry, TKeyHash> FTimers;
    std::set<TSlot> FOrder;
    std::unordered_map<HWND, std::set<UINT_PTR>> FByWindow;
    std::uint64_t FSequence = 0;
    UINT_PTR FNextId = 0x1000;
};
