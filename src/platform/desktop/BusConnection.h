#pragma once
// A small client of a D-Bus message bus: the session bus, or a bus named by its address (the
// accessibility bus is found that way). Calls with a timeout, answered at once or later through
// a callback, and signal subscriptions; nothing here waits on its own unless asked to (Call,
// Wait). The program's event loop pumps it with Process(), which never blocks; Fd, Events and
// TimeoutUs tell a loop that can poll what to wait for.
//
// Built on sd-bus (libsystemd). It has a small C API with no main loop of its own: a connection
// is one file descriptor and a deadline that our own loop waits on, and one non-blocking call
// does the work. It also exports objects from plain C tables (vtables, with fallbacks that
// serve a whole tree of paths), which is what the accessibility bridge needs to publish one
// object per control cheaply. GDBus would bring GLib's main loop and object system into a
// program that has its own; libdbus-1 asks the program to drive its watches and timeouts
// through callbacks and is, by its own account, a low-level library to build bindings on.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sd_bus;
struct sd_bus_slot;

// One value of a message, by its D-Bus type code: basic values ('y', 'b', 'n', 'q', 'i', 'u',
// 'x', 't', 'd', 'h', 's', 'o', 'g') hold Int, UInt, Double or String; containers ('a' array,
// 'r' structure, 'e' dictionary entry, 'v' variant) hold their members in Items and the
// signature of their contents in String.
struct TBusValue {
    char Type = '\0';
    std::int64_t Int = 0;   // 'b' (0 or 1), 'n', 'i', 'x', 'h'
    std::uint64_t UInt = 0; // 'y', 'q', 'u', 't'
    double Double = 0;      // 'd'
    std::string String;     // 's', 'o', 'g'; a container's contents signature
    std::vector<TBusValue> Items;

    [[nodiscard]] static TBusValue Str(std::string s);
    [[nodiscard]] static TBusValue UInt32(std::uint32_t u);
    [[nodiscard]] static TBusValue Int32(std::int32_t i);
    [[nodiscard]] static TBusValue Bool(bool b);
    [[nodiscard]] static TBusValue Dbl(double d);

    // The value inside any number of variants (this value when it is no variant).
    [[nodiscard]] const TBusValue& Unwrapped() const;
    // The number when the value is of exactly that type, otherwise nothing.
    [[nodiscard]] std::optional<std::uint32_t> AsUInt32() const;
    [[nodiscard]] std::optional<double> AsDouble() const;
    [[nodiscard]] const std::string* AsString() const;
};

// A method call: where it goes and its arguments (basic values only).
struct TBusCall {
    std::string Destination;
    std::string Path;
    std::string Interface;
    std::string Member;
    std::vector<TBusValue> Args;
};

// A method's answer: its values, or the error's name and text (the name is that of the error
// the bus or the peer sent: "org.freedesktop.DBus.Error.ServiceUnknown", ...). A call that
// times out is answered with ".Timeout" when waited for, ".NoReply" when answered later.
struct TBusReply {
    bool Ok = false;
    std::vector<TBusValue> Args;
    std::string ErrorName;
    std::string ErrorText;
};

// A pending call or a subscription; ending it (destroying, or assigning another) cancels it,
// and its callback is never called afterwards.
class TBusSlot {
public:
    TBusSlot() = default;
    explicit TBusSlot(sd_bus_slot* slot) : FSlot(slot) {}
    ~TBusSlot();
    TBusSlot(TBusSlot&& other) noexcept : FSlot(std::exchange(other.FSlot, nullptr)) {}
    TBusSlot& operator=(TBusSlot&& other) noexcept;
    TBusSlot(const TBusSlot&) = delete;
    TBusSlot& operator=(const TBusSlot&) = delete;
    [[nodiscard]] explicit operator bool() const { return FSlot != nullptr; }

private:
    sd_bus_slot* FSlot = nullptr;
};

class TBusConnection {
public:
    using TReplyHandler = std::function<void(const TBusReply&)>;
    using TSignalHandler = std::function<void(const std::vector<TBusValue>& args)>;

    // The user's session bus (DBUS_SESSION_BUS_ADDRESS, else the one in XDG_RUNTIME_DIR), or
    // nullptr when there is none to connect to. Nothing is printed either way.
    [[nodiscard]] static std::unique_ptr<TBusConnection> OpenSession();
    // The bus at a D-Bus address ("unix:path=/run/user/1000/bus"), or nullptr.
    [[nodiscard]] static std::unique_ptr<TBusConnection> Open(const std::string& address);
    ~TBusConnection();
    TBusConnection(const TBusConnection&) = delete;
    TBusConnection& operator=(const TBusConnection&) = delete;

    // Calls and waits for the answer, up to timeout; a call that cannot be sent, or that times
    // out, answers with an error too. Signals that arrive meanwhile wait for Process().
    [[nodiscard]] TBusReply Call(const TBusCall& call, std::chrono::milliseconds timeout);
    // Sends the call; Process() hands its answer (or the timeout's error) to done later. A call
    // that cannot be sent is answered at once. The answer comes only while the slot lives.
    [[nodiscard]] TBusSlot CallAsync(const TBusCall& call, std::chrono::milliseconds timeout,
                                     TReplyHandler done);
    // Signals matching every field given (an empty one matches anything) reach handler through
    // Process() while the slot lives. The sender may be a well-known name: the bus then matches
    // whichever connection owns it.
    [[nodiscard]] TBusSlot Subscribe(const std::string& sender, const std::string& path,
                                     const std::string& interface, const std::string& member,
                                     TSignalHandler handler);

    // Handles everything that has arrived (answers, signals, timeouts due) without blocking;
    // true when there was anything. A connection that broke stays broken.
    bool Process();
    // Blocks until there is something for Process(), up to timeoutMs (negative: no limit).
    void Wait(int timeoutMs);
    [[nodiscard]] bool Broken() const { return FBroken; }

    // For a loop that polls: the descriptor, the poll events to wait for, and the monotonic
    // time (microseconds) by which Process() must run even if nothing arrives, if any.
    [[nodiscard]] int Fd() const;
    [[nodiscard]] short Events() const;
    [[nodiscard]] std::optional<std::uint64_t> TimeoutUs() const;

private:
    explicit TBusConnection(sd_bus* bus) : FBus(bus) {}

    sd_bus* FBus;
    bool FBroken = false;
};
