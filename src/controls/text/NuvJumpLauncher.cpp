#include "controls/text/NuvJumpLauncher.h"

#include <algorithm>
#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

bool NuvIsSafeJumpTarget(const std::string& Target) {
    if (Target.empty() || Target.front() == '-') return false;
    return std::none_of(Target.begin(), Target.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c < 0x20 || c == 0x7F;
    });
}

TNuvProcessJumpLauncher::~TNuvProcessJumpLauncher() {
    ReapFinished();
}

void TNuvProcessJumpLauncher::ReapFinished() {
    std::erase_if(FChildren, [](pid_t pid) {
        int status = 0;
        pid_t r = 0;
        do {
            r = waitpid(pid, &status, WNOHANG);
        } while (r < 0 && errno == EINTR);
        return r != 0; // finished, or no longer ours to wait for
    });
}

bool TNuvProcessJumpLauncher::Spawn(const std::vector<std::string>& Args) {
    ReapFinished();
    std::vector<char*> argv;
    for (const std::string& a : Args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp reports a program that cannot be executed as an error of the call itself.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    FChildren.push_back(pid);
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
