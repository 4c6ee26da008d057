#include "controls/text/NuvJumpLauncher.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

bool NuvIsSafeJumpTarget(const std::string& Target) {
    if (Target.empty() || Target.front() == '-') return false;
    return std::none_of(Target.begin(), Target.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c < 0x20 || c == 0x7F;
    });
}

namespace {

bool Executable(const std::string& Path) {
    struct stat st {};
    return stat(Path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(Path.c_str(), X_OK) == 0;
}

// The file a program name stands for: a name with a '/' as it is, any other looked up on the
// search path. Empty when there is none, so a missing program is known before anything starts.
std::string FindProgram(const std::string& Name) {
    if (Name.empty()) return {};
    if (Name.find('/') != std::string::npos) return Executable(Name) ? Name : std::string();
    const char* path = std::getenv("PATH");
    const std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t from = 0;
    while (from <= dirs.size()) {
        const std::size_t to = std::min(dirs.find(':', from), dirs.size());
        const std::string dir = to > from ? dirs.substr(from, to - from) : ".";
        const std::string candidate = dir + "/" + Name;
        if (Executable(candidate)) return candidate;
        from = to + 1;
    }
    return {};
}

void WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        size -= std::size_t(n);
    }
}

} // namespace

// The program is started by a short-lived child that starts it in turn and leaves at once: this
// process waits for that child only, and the program itself belongs to the system, which reaps it
// whenever it ends. A pipe closed on exec tells whether the program really started.
bool TNuvProcessJumpLauncher::Spawn(const std::vector<std::string>& Args) {
    FLastError.clear();
    const std::string program = FindProgram(Args.front());
    if (program.empty()) {
        FLastError = "\"" + Args.front() + "\" was not found";
        return false;
    }
    std::vector<char*> argv;
    for (const std::string& a : Args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        FLastError = std::strerror(errno);
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        FLastError = std::strerror(errno);
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        // Only async-signal-safe calls from here on.
        close(report[0]);
        const pid_t grandchild = fork();
        if (grandchild < 0) {
            const int e = errno;
            WriteAll(report[1], &e, sizeof e);
            _exit(127);
        }
        if (grandchild > 0) _exit(0);
        setsid();
        execve(program.c_str(), argv.data(), environ);
        const int e = errno;
        WriteAll(report[1], &e, sizeof e);
        _exit(127);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t n = 0;
    do {
        n = read(report[0], &execError, sizeof execError);
    } while (n < 0 && errno == EINTR);
    close(report[0]);
    if (n == ssize_t(sizeof execError)) {
        FLastError = "\"" + program + "\" could not be started: " + std::strerror(execError);
        return false;
    }
    return true;
}

bool TNuvProcessJumpLauncher::OpenDocument(const std::string& Target) {
    return Spawn({Opener, Target});
}

bool TNuvProcessJumpLauncher::RunProgram(const std::string& Target) {
    return Spawn({Target});
}

namespace {
std::unique_ptr<INuvJumpLauncher>& Slot() {
    static std::unique_ptr<INuvJumpLauncher> launcher = std::make_unique<TNuvProcessJumpLauncher>();
    return launcher;
}
} // namespace

INuvJumpLauncher& NuvJumpLauncher() {
    return *Slot();
}

std::unique_ptr<INuvJumpLauncher> NuvSetJumpLauncher(std::unique_ptr<INuvJumpLauncher> Launcher) {
    std::unique_ptr<INuvJumpLauncher> previous = std::move(Slot());
    Slot() = Launcher ? std::move(Launcher) : std::make_unique<TNuvProcessJumpLauncher>();
    return previous;
}
