/*
 * Turns TBusCall and TBusValue into sd-bus messages and back, and wraps an sd_bus connection for
 * blocking calls, asynchronous calls and signal matches. Incoming messages are parsed by
 * ReadAll/ReadValue into TBusValue trees, and ReplyOf turns an answer or error message into a
 * TBusReply. Asynchronous calls and subscriptions keep their std::function on the heap, and the
 * slot's destroy callback frees it, so ending a TBusSlot both cancels the callback and frees its
 * handler. The connection stays broken once FBroken is set; Process, Wait and Pump-style callers
 * then do nothing further with it.
 */
#include "platform/desktop/BusConnection.h"

#include <systemd/sd-bus.h>

#include <algorithm>
#include <cerrno>

// ---- TBusValue -------------------------------------------------------------------------------

TBusValue TBusValue::Str(std::string s) {
    TBusValue v;
    v.Type = 's';
    v.String = std::move(s);
    return v;
}

TBusValue TBusValue::UInt32(std::uint32_t u) {
    TBusValue v;
    v.Type = 'u';
    v.UInt = u;
    return v;
}

TBusValue TBusValue::Int32(std::int32_t i) {
    TBusValue v;
    v.Type = 'i';
    v.Int = i;
    return v;
}

TBusValue TBusValue::Bool(bool b) {
    TBusValue v;
    v.Type = 'b';
    v.Int = b ? 1 : 0;
    return v;
}

TBusValue TBusValue::Dbl(double d) {
    TBusValue v;
    v.Type = 'd';
    v.Double = d;
    return v;
}

// Only a variant holding exactly one item is stepped into, which is what ReadValue builds for 'v';
// a hand-built 'v' with no items is returned as it is.
const TBusValue& TBusValue::Unwrapped() const {
    const TBusValue* v = this;
    while (v->Type == 'v' && v->Items.size() == 1)
        v = &v->Items[0];
    return *v;
}

std::optional<std::uint32_t> TBusValue::AsUInt32() const {
    if (Type != 'u') return std::nullopt;
    // UInt is 64-bit, but for 'u' it was filled from a 32-bit read, so the cast loses nothing.
    return std::uint32_t(UInt);
}

std::optional<double> TBusValue::AsDouble() const {
    if (Type != 'd') return std::nullopt;
    return Double;
}

const std::string* TBusValue::AsString() const {
    // Object paths and signatures are strings on the wire too, so all three share String.
    return Type == 's' || Type == 'o' || Type == 'g' ? &String : nullptr;
}

// ---- reading and writing messages --------------------------------------------------------------

namespace {

// A message is at most 128 MiB and nests at most 64 deep by the protocol; a value of ours needs
// far less, so a sender cannot make us build a tree of any size.
constexpr int MaxDepth = 32;
constexpr std::size_t MaxValues = 1 << 16;

// T must have the wire size of type (uint8_t for 'y', int32_t for 'b', and so on), since the
// library writes through the pointer by type code.
template <class T> int ReadBasic(sd_bus_message* m, char type, T& out) {
    return sd_bus_message_read_basic(m, type, &out);
}

// One value into out: 1 when read, 0 at the end of the enclosing container, negative on error.
int ReadValue(sd_bus_message* m, TBusValue& out, int depth, std::size_t& count) {
    char type = 0;
    const char* contents = nullptr;
    // A result of 0 means no more values in the current container or message, which ends the
    // caller's loop.
    int r = sd_bus_message_peek_type(m, &type, &contents);
    if (r <= 0) return r;
    // count is shared by reference across the whole message, so the limit is on values per
    // message, not per container: the 65,537th value anywhere fails the read.
    if (++count > MaxValues) return -E2BIG;
    out.Type = type;
    switch (type) {
    case 'a':
    case 'r':
    case 'e':
    case 'v': {
        // The top level is depth 0, so a container whose nesting reaches 33 levels is refused and
        // the whole read fails.
        if (depth >= MaxDepth) return -E2BIG;
        out.String = contents ? contents : "";
        // Items are read until ReadValue returns 0 at the container's end; the container must then
        // be exited before the next sibling can be peeked.
        if ((r = sd_bus_message_enter_container(m, type, contents)) < 0) return r;
        for (;;) {
            TBusValue item;
            r = ReadValue(m, item, depth + 1, count);
            if (r < 0) return r;
            if (r == 0) break;
            out.Items.push_back(std::move(item));
        }
        r = sd_bus_message_exit_container(m);
        return r < 0 ? r : 1;
    }
    case 'y': {
        std::uint8_t v = 0;
        r = ReadBasic(m, type, v);
        out.UInt = v;
        break;
    }
    case 'q': {
        std::uint16_t v = 0;
        r = ReadBasic(m, type, v);
        out.UInt = v;
        break;
    }
    case 'u': {
        std::uint32_t v = 0;
        r = ReadBasic(m, type, v);
        out.UInt = v;
        break;
    }
    case 't': {
        std::uint64_t v = 0;
        r = ReadBasic(m, type, v);
        out.UInt = v;
        break;
    }
    case 'n': {
        std::int16_t v = 0;
        r = ReadBasic(m, type, v);
        out.Int = v;
        break;
    }
    case 'b':
    case 'i':
    case 'h': {
        // A boolean is read as an int; a descriptor's number is kept, the descriptor is not ours.
        std::int32_t v = 0;
        r = ReadBasic(m, type, v);
        out.Int = type == 'b' ? (v != 0) : v;
        break;
    }
    case 'x': {
        std::int64_t v = 0;
        r = ReadBasic(m, type, v);
        out.Int = v;
        break;
    }
    case 'd': {
        double v = 0;
        r = ReadBasic(m, type, v);
        out.Double = v;
        break;
    }
    case 's':
    case 'o':
    case 'g': {
        const char* v = nullptr;
        r = ReadBasic(m, type, v);
        // The text is copied into String before the message is released.
        out.String = v ? v : "";
        break;
    }
    default:
        // Any type code not handled above fails the whole message rather than leaving a hole in
        // the values.
        return -EBADMSG;
    }
    return r < 0 ? r : 1;
}

// Returns 0 once every top-level value is read; on error out keeps what was read before it.
int ReadAll(sd_bus_message* m, std::vector<TBusValue>& out) {
    std::size_t count = 0;
    for (;;) {
        TBusValue v;
        const int r = ReadValue(m, v, 0, count);
        if (r <= 0) return r;
        out.push_back(std::move(v));
    }
}

// Only the basic types the TBusValue factories make can be sent; containers and the other integer
// types give -EINVAL, which fails the call before it is sent.
int AppendArg(sd_bus_message* m, const TBusValue& v) {
    switch (v.Type) {
    case 's':
    case 'o':
    case 'g':
        return sd_bus_message_append_basic(m, v.Type, v.String.c_str());
    case 'u': {
        // The wire type is 32-bit, so the 64-bit field is narrowed; a 'b' built by Bool is 0 or 1.
        const std::uint32_t u = std::uint32_t(v.UInt);
        return sd_bus_message_append_basic(m, v.Type, &u);
    }
    case 'i':
    case 'b': {
        const std::int32_t i = std::int32_t(v.Int);
        return sd_bus_message_append_basic(m, v.Type, &i);
    }
    case 'd':
        return sd_bus_message_append_basic(m, v.Type, &v.Double);
    default:
        return -EINVAL;
    }
}

TBusReply ErrorReply(const char* name, const char* text) {
    TBusReply reply;
    // A null name gets the generic D-Bus failure name, so ErrorName is never empty in an error
    // reply.
    reply.ErrorName = name ? name : "org.freedesktop.DBus.Error.Failed";
    reply.ErrorText = text ? text : "";
    return reply;
}

TBusReply ErrnoReply(int r) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    // The library maps the errno to a D-Bus error name and text, e.g. a timeout becomes
    // org.freedesktop.DBus.Error.Timeout.
    sd_bus_error_set_errno(&error, r);
    TBusReply reply = ErrorReply(error.name, error.message);
    sd_bus_error_free(&error);
    return reply;
}

TBusReply ReplyOf(sd_bus_message* m) {
    // An error message keeps Ok false and carries the peer's name and text; its arguments are not
    // read.
    if (const sd_bus_error* e = sd_bus_message_get_error(m)) return ErrorReply(e->name, e->message);
    TBusReply reply;
    const int r = ReadAll(m, reply.Args);
    // A body that fails to parse is replaced by an error reply, so a partial Args is never seen
    // with Ok true.
    if (r < 0) return ErrnoReply(r);
    reply.Ok = true;
    return reply;
}

// A new method call with its arguments, or the error that stopped it.
int NewCall(sd_bus* bus, const TBusCall& call, sd_bus_message** out) {
    sd_bus_message* m = nullptr;
    // An empty destination or interface is passed as null, which leaves that header out of the
    // message.
    int r = sd_bus_message_new_method_call(
        bus, &m, call.Destination.empty() ? nullptr : call.Destination.c_str(), call.Path.c_str(),
        call.Interface.empty() ? nullptr : call.Interface.c_str(), call.Member.c_str());
    if (r < 0) return r;
    for (const TBusValue& arg : call.Args)
        if ((r = AppendArg(m, arg)) < 0) {
            // The half-built message is released here because *out is set only on success.
            sd_bus_message_unref(m);
            return r;
        }
    *out = m;
    return 0;
}

// Example: 5 s gives 5,000,000 µs; a zero or negative timeout gives 1 µs.
std::uint64_t Usec(std::chrono::milliseconds timeout) {
    // 0 would mean the library's default (25 s); the shortest wait asked for is a microsecond.
    return std::max<std::uint64_t>(1, std::uint64_t(std::max<std::int64_t>(0, timeout.count())) * 1000);
}

// Installed as a slot's destroy callback, it frees the heap handler whenever the slot goes,
// whether by a TBusSlot's end or by the connection's.
template <class F> void DeleteHandler(void* p) {
    delete static_cast<F*>(p);
}

} // namespace

// ---- TBusSlot --------------------------------------------------------------------------------

TBusSlot::~TBusSlot() {
    // Unreferencing the slot cancels a pending call or match; a null slot is accepted by the
    // library and does nothing.
    sd_bus_slot_unref(FSlot);
}

TBusSlot& TBusSlot::operator=(TBusSlot&& other) noexcept {
    if (this != &other) {
        // The old slot is released first, so assigning into a live TBusSlot cancels what it held.
        sd_bus_slot_unref(FSlot);
        FSlot = std::exchange(other.FSlot, nullptr);
    }
    return *this;
}

// ---- TBusConnection --------------------------------------------------------------------------

std::unique_ptr<TBusConnection> TBusConnection::OpenSession() {
    sd_bus* bus = nullptr;
    if (sd_bus_open_user(&bus) < 0) return nullptr;
    return std::unique_ptr<TBusConnection>(new TBusConnection(bus));
}

std::unique_ptr<TBusConnection> TBusConnection::Open(const std::string& address) {
    sd_bus* bus = nullptr;
    if (sd_bus_new(&bus) < 0) return nullptr;
    // A client of a bus daemon: it says Hello and gets a unique name, as a session connection does.
    if (sd_bus_set_address(bus, address.c_str()) < 0 || sd_bus_set_bus_client(bus, 1) < 0 ||
        sd_bus_start(bus) < 0) {
        // Every failed step after sd_bus_new releases the half-set-up bus, so nothing leaks on a
        // nullptr return.
        sd_bus_unref(bus);
        return nullptr;
    }
    return std::unique_ptr<TBusConnection>(new TBusConnection(bus));
}

TBusConnection::~TBusConnection() {
    // Sends what is queued; the slots still held elsewhere go quiet with the connection.
    sd_bus_flush_close_unref(FBus);
}

TBusReply TBusConnection::Call(const TBusCall& call, std::chrono::milliseconds timeout) {
    sd_bus_message* m = nullptr;
    // A call that cannot be built is answered with an error reply and nothing is sent.
    if (int r = NewCall(FBus, call, &m); r < 0) return ErrnoReply(r);
    sd_bus_message* answer = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    const int r = sd_bus_call(FBus, m, Usec(timeout), &error, &answer);
    sd_bus_message_unref(m);
    TBusReply reply;
    if (r < 0) {
        // The error filled in by sd_bus_call (the peer's, or the timeout's) is preferred; a bare
        // errno is used only when none was set.
        reply = sd_bus_error_is_set(&error) ? ErrorReply(error.name, error.message) : ErrnoReply(r);
        // Only these two errors mark the connection broken; a timeout or an error from the peer
        // leaves it usable.
        if (r == -ENOTCONN || r == -ECONNRESET) FBroken = true;
    } else {
        reply = ReplyOf(answer);
    }
    sd_bus_error_free(&error);
    sd_bus_message_unref(answer);
    return reply;
}

TBusSlot TBusConnection::CallAsync(const TBusCall& call, std::chrono::milliseconds timeout,
                                   TReplyHandler done) {
    sd_bus_message* m = nullptr;
    if (int r = NewCall(FBus, call, &m); r < 0) {
        if (done) done(ErrnoReply(r));
        return {};
    }
    // The handler goes on the heap because the library keeps only the userdata pointer until the
    // answer or the slot's end.
    auto* handler = new TReplyHandler(std::move(done));
    sd_bus_slot* slot = nullptr;
    const int r = sd_bus_call_async(
        FBus, &slot, m,
        [](sd_bus_message* reply, void* userdata, sd_bus_error*) -> int {
            auto& handler = *static_cast<TReplyHandler*>(userdata);
            // Error answers and timeouts also arrive here as messages, and ReplyOf turns them into
            // error replies; returning 0 tells the library the message was handled.
            if (handler) handler(ReplyOf(reply));
            return 0;
        },
        handler, Usec(timeout));
    sd_bus_message_unref(m);
    if (r < 0) {
        // The handler is moved out before it is freed, so done is still called, synchronously
        // inside CallAsync, and every call gets exactly one answer.
        TReplyHandler lost = std::move(*handler);
        delete handler;
        if (lost) lost(ErrnoReply(r));
        return {};
    }
    // The handler lives as long as the slot, whoever ends it.
    sd_bus_slot_set_destroy_callback(slot, &DeleteHandler<TReplyHandler>);
    return TBusSlot(slot);
}

TBusSlot TBusConnection::Subscribe(const std::string& sender, const std::string& path,
                                   const std::string& interface, const std::string& member,
                                   TSignalHandler handler) {
    // An empty field becomes null, which the match treats as matching anything.
    auto text = [](const std::string& s) { return s.empty() ? nullptr : s.c_str(); };
    auto* owned = new TSignalHandler(std::move(handler));
    sd_bus_slot* slot = nullptr;
    // Installed without waiting for the bus's answer; a bus that refuses the match just never
    // sends these signals.
    const int r = sd_bus_match_signal_async(
        FBus, &slot, text(sender), text(path), text(interface), text(member),
        [](sd_bus_message* m, void* userdata, sd_bus_error*) -> int {
            auto& handler = *static_cast<TSignalHandler*>(userdata);
            std::vector<TBusValue> args;
            // A signal whose arguments cannot be parsed is dropped without calling the handler.
            if (ReadAll(m, args) >= 0 && handler) handler(args);
            return 0;
        },
        [](sd_bus_message*, void*, sd_bus_error*) -> int { return 0; }, owned);
    if (r < 0) {
        // No slot was made, so no destroy callback will free the handler.
        delete owned;
        return {};
    }
    sd_bus_slot_set_destroy_callback(slot, &DeleteHandler<TSignalHandler>);
    return TBusSlot(slot);
}

bool TBusConnection::Process() {
    if (FBroken) return false;
    bool any = false;
    for (;;) {
        // Each positive result is one message or timeout handled; the loop stops at 0, when
        // nothing is left without blocking.
        const int r = sd_bus_process(FBus, nullptr);
        if (r < 0) {
            // The failure is remembered in FBroken, so every later Process call returns false at
            // once.
            FBroken = true;
            return any;
        }
        if (r == 0) return any;
        any = true;
    }
}

void TBusConnection::Wait(int timeoutMs) {
    if (FBroken) return;
    // A negative timeout becomes UINT64_MAX, the library's "no limit"; 200 ms becomes 200,000 µs.
    const std::uint64_t usec = timeoutMs < 0 ? std::uint64_t(-1) : std::uint64_t(timeoutMs) * 1000;
    if (sd_bus_wait(FBus, usec) < 0) FBroken = true;
}

int TBusConnection::Fd() const {
    return sd_bus_get_fd(FBus);
}

short TBusConnection::Events() const {
    const int events = sd_bus_get_events(FBus);
    // An error is reported as no events, so a poll loop waits only on the timeout.
    return events < 0 ? 0 : short(events);
}

std::optional<std::uint64_t> TBusConnection::TimeoutUs() const {
    std::uint64_t usec = 0;
    // The library reports "no deadline" as UINT64_MAX; that and an error both give nullopt.
    if (sd_bus_get_timeout(FBus, &usec) <= 0 || usec == std::uint64_t(-1)) return std::nullopt;
    return usec;
}
