#pragma once
// What a jump label hands its target to: the desktop's document opener (xdg-open) for an address
// or document, and the program launcher for a program. Both start a process directly, never
// through a shell, with the target as one argument, and return at once; the process is reaped
// later. A test installs its own launcher instead.

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

class INuvJumpLauncher {
public:
    virtual ~INuvJumpLauncher() = default;
    // Opens a document or address with the desktop's opener; false when it could not be started.
    virtual bool OpenDocument(const std::string& Target) = 0;
    // Runs Target as a program (looked up on the search path when it names no directory); false
    // when it could not be started.
    virtual bool RunProgram(const std::string& Target) = 0;
};

class TNuvProcessJumpLauncher final : public INuvJumpLauncher {
public:
    TNuvProcessJumpLauncher() = default;
    TNuvProcessJumpLauncher(const TNuvProcessJumpLauncher&) = delete;
    TNuvProcessJumpLauncher& operator=(const TNuvProcessJumpLauncher&) = delete;
    // Reaps the children that have finished; the others are left to the system.
    ~TNuvProcessJumpLauncher() override;

    bool OpenDocument(const std::string& Target) override;
    bool RunProgram(const std::string& Target) override;

    // The program OpenDocument starts.
    std::string Opener = "xdg-open";

private:
    bool Spawn(const std::vector<std::string>& Args);
    void ReapFinished();

    std::vector<pid_t> FChildren;
};

// Whether a target may be handed to a launcher: not empty, no control characters (a line break
// would smuggle a second line into a desktop entry), and not starting with '-', which the opener
// or the program would read as an option.
[[nodiscard]] bool NuvIsSafeJumpTarget(const std::string& Target);

// The process's launcher: TNuvProcessJumpLauncher until another is installed.
INuvJumpLauncher& NuvJumpLauncher();
// Installs a launcher (none restores the process launcher) and hands back the previous one.
std::unique_ptr<INuvJumpLauncher> NuvSetJumpLauncher(std::unique_ptr<INuvJumpLauncher> Launcher);
