/*
 * Runs a private dbus-daemon and a Python fake portal as child processes for tests, talking to
 * each through pipes. Spawn builds the pipes and the environment and starts a program with
 * posix_spawnp. ReadLineFrom reads one line at a time within a deadline and keeps any surplus in a
 * pending buffer, and Reap waits for a child and kills it when the wait runs out. TPrivateBus
 * writes a config into a fresh temporary folder, starts the daemon and takes the bus address from
 * its first line of output. TFakePortal starts the script with that address, waits for "ready",
 * and then each Send writes one command and waits for "ok"; failures are recorded as a problem
 * string rather than thrown.
 */
#include "PrivateBus.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The process environment, copied by Spawn so that the child's environment can be changed without
// changing this process's own.
extern char** environ;

namespace {

// A fixed interpreter path; PATH is not searched for it.
const char* const Python = "/usr/bin/python3";

// -1 in any field means "none"; Spawn returns this default when the pipes or the start fail.
struct TSpawned {
    pid_t Pid = -1;
    int Input = -1;  // the child's standard input, written here
    int Output = -1; // its standard output, read here
};

// Starts a program with pipes on its standard input and output; extraEnv entries are added to
// (or replace) this process's environment. quiet: its standard error goes nowhere.
TSpawned Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {},
               bool quiet = false) {
    int in[2], out[2];
    // O_CLOEXEC keeps this process's ends of the pipes out of the child. The child's copies on
    // descriptors 0 and 1 come from dup2, which does not carry the flag.
    if (pipe2(in, O_CLOEXEC) != 0) return {};
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    if (quiet) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& extra : extraEnv)
            replaced |= entry.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0;
        if (!replaced) env.push_back(entry);
    }
    // The extras are appended after the copied entries, so each extra stands in for the entry it
    // replaced.
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> args, envp;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes the child's ends here, so a read sees end of file once the child closes
    // its output, and the child sees end of input once in[1] is closed.
    close(in[0]);
    close(out[1]);
    // posix_spawnp returns an error number and not -1, so any nonzero value is a failure.
    if (failed) {
        close(in[1]);
        close(out[0]);
        return {};
    }
    return {pid, in[1], out[0]};
}

// Waits for the child to end, up to ms; then kills it.
void Reap(pid_t pid, int ms) {
    // A pid of 0 or below, such as the -1 of a child that never started, has nothing to wait for.
    if (pid <= 0) return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        // WNOHANG lets the loop check again every 5 ms until the deadline.
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // When the deadline passes, the child is killed and then waited for without a limit, so that
    // it does not remain a zombie.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// A line from fd (without its break) into line, carrying what came after it in pending; false
// when none came within timeoutMs or the writer closed.
bool ReadLineFrom(int fd, std::string& pending, std::string& line, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // A line already in pending is returned without reading any more.
        if (auto nl = pending.find('\n'); nl != std::string::npos) {
            line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        // A timeout or an interrupted poll goes round the loop again, and the deadline check there
        // ends it.
        if (poll(&p, 1, int(left.count())) <= 0) continue;
        char buffer[512];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // A read of 0 means the writer closed; text in pending that has no line break is then
        // never returned.
        if (n <= 0) return false;
        pending.append(buffer, std::size_t(n));
    }
}

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    // Using <= also checks the entry after the last colon. For "/a:/b": "/a" is checked, then
    // start is 3, find gives npos, which is clamped to 5, giving "/b", and start becomes 6, which
    // ends the loop.
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t colon = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, colon - start);
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        start = colon + 1;
    }
    return false;
}

} // namespace

const std::string& BusTestsMissing() {
    // The static keeps the result, so both checks run at most once per test program.
    static const std::string missing = [] {
        if (!OnPath("dbus-daemon")) return std::string("dbus-daemon is not installed (Debian package dbus)");
        TSpawned check = Spawn({Python, "-c",
                                "import dbus, dbus.service, dbus.mainloop.glib; "
                                "from gi.repository import GLib"});
        if (check.Pid <= 0) return std::string("cannot run ") + Python;
        // Both pipes are closed so that the child never waits on input and its output does not
        // fill up.
        close(check.Input);
        close(check.Output);
        int status = 0;
        waitpid(check.Pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return std::string(Python) +
                   " cannot import dbus and GLib (Debian packages python3-dbus, python3-gi)";
        return std::string();
    }();
    return missing;
}

TPrivateBus::TPrivateBus() {
    // mkdtemp replaces the X's in place, so the template must be a writable array.
    char folder[] = "/tmp/nuv-bus-XXXXXX";
    if (!mkdtemp(folder)) {
        FProblem = std::string("cannot make a folder for the bus: ") + std::strerror(errno);
        return;
    }
    FFolder = folder;
    const std::string config = FFolder + "/bus.conf";
    // The config tells the daemon to listen on a socket in the fresh folder and to let any client
    // own any name and send anywhere.
    std::ofstream(config)
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n"
           "  <type>session</type>\n"
           "  <listen>unix:dir="
        << FFolder
        << "</listen>\n"
           "  <auth>EXTERNAL</auth>\n"
           "  <policy context=\"default\">\n"
           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
           "    <allow eavesdrop=\"true\"/>\n"
           "    <allow own=\"*\"/>\n"
           "  </policy>\n"
           "</busconfig>\n";
    // Quiet: it complains of limits it may not raise, which is no concern of a test's bus.
    TSpawned daemon =
        Spawn({"dbus-daemon", "--config-file=" + config, "--nofork", "--print-address"}, {}, true);
    if (daemon.Pid <= 0) {
        FProblem = "cannot start dbus-daemon";
        return;
    }
    FPid = daemon.Pid;
    // The daemon reads nothing from its input, and its output is read only for the address.
    close(daemon.Input);
    std::string pending;
    // With --print-address the daemon writes its address as one line; the constructor waits up to
    // 10 s for it.
    if (!ReadLineFrom(daemon.Output, pending, FAddress, 10000) || FAddress.empty())
        FProblem = "dbus-daemon told no address";
    close(daemon.Output);
}

TPrivateBus::~TPrivateBus() {
    if (FPid > 0) {
        // SIGTERM first; Reap sends SIGKILL if the daemon is still running 2 s later.
        kill(FPid, SIGTERM);
        Reap(FPid, 2000);
    }
    if (!FFolder.empty()) {
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of the destructor.
        std::filesystem::remove_all(FFolder, ec);
    }
}

TFakePortal::TFakePortal(const TPrivateBus& bus, const std::vector<std::string>& options) {
    // A portal that went away must fail the test that writes to it, not end the test program.
    std::signal(SIGPIPE, SIG_IGN);
    // NUV_SOURCE_DIR is a string literal that joins with the script's relative path.
    std::vector<std::string> argv = {Python, NUV_SOURCE_DIR "/tests/platform/FakePortal.py"};
    argv.insert(argv.end(), options.begin(), options.end());
    // The portal sees only the private bus's address, never the session bus of the tests.
    TSpawned child = Spawn(argv, {"DBUS_SESSION_BUS_ADDRESS=" + bus.Address()});
    if (child.Pid <= 0) {
        FProblem = "cannot start the fake portal";
        return;
    }
    FPid = child.Pid;
    FInput = child.Input;
    FOutput = child.Output;
    // The script's first line must be exactly "ready"; anything else, or nothing within 10 s, is
    // recorded as the problem.
    if (const std::string line = ReadLine(10000); line != "ready")
        FProblem = "the fake portal did not start: '" + line + "'";
}

TFakePortal::~TFakePortal() {
    // Closing the portal's input comes before Reap, so the script ends of its own accord and is
    // killed only after 3 s.
    if (FInput >= 0) close(FInput); // the end of its input ends it
    Reap(FPid, 3000);
    if (FOutput >= 0) close(FOutput);
}

std::string TFakePortal::ReadLine(int timeoutMs) {
    std::string line;
    // A timeout and an empty line both come back as an empty string.
    return ReadLineFrom(FOutput, FPending, line, timeoutMs) ? line : std::string();
}

bool TFakePortal::Send(const std::string& command) {
    const std::string line = command + "\n";
    // A short write, or -1 with EPIPE now that SIGPIPE is ignored, fails the send before any reply
    // is awaited.
    if (write(FInput, line.data(), line.size()) != ssize_t(line.size())) return false;
    // Only a reply of exactly "ok" within 5 s counts as done.
    return ReadLine(5000) == "ok";
}
