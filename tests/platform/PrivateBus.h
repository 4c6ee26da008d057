#pragma once
// A message bus of the tests' own (a dbus-daemon on a socket in a fresh folder, no services to
// start) and the fake desktop portal (FakePortal.py) serving on it, for the desktop room's tests.
// Both end with their objects; neither ever touches the session the tests run in.

#include <string>
#include <sys/types.h>
#include <vector>

// Why the bus tests cannot run on this machine ("dbus-daemon is not installed"), or empty.
[[nodiscard]] const std::string& BusTestsMissing();

class TPrivateBus {
public:
    TPrivateBus();
    ~TPrivateBus();
    TPrivateBus(const TPrivateBus&) = delete;
    TPrivateBus& operator=(const TPrivateBus&) = delete;

    // The bus's address; empty when it did not start (Problem says why).
    [[nodiscard]] const std::string& Address() const { return FAddress; }
    [[nodiscard]] const std::string& Problem() const { return FProblem; }

private:
    std::string FFolder;
    std::string FAddress;
    std::string FProblem;
    pid_t FPid = -1;
};

class TFakePortal {
public:
    // options: FakePortal.py's (--no-read-one, --fail, --hang).
    explicit TFakePortal(const TPrivateBus& bus, const std::vector<std::string>& options = {});
    ~TFakePortal();
    TFakePortal(const TFakePortal&) = delete;
    TFakePortal& operator=(const TFakePortal&) = delete;

    // It owns the portal's name on the bus; otherwise Problem says why not.
    [[nodiscard]] bool Ready() const { return FProblem.empty(); }
    [[nodiscard]] const std::string& Problem() const { return FProblem; }
    // One command ("store ..." or "change ..."); true once the portal has carried it out.
    bool Send(const std::string& command);

private:
    [[nodiscard]] std::string ReadLine(int timeoutMs);

    std::string FProblem;
    std::string FPending;
    pid_t FPid = -1;
    int FInput = -1;
    int FOutput = -1;
};
