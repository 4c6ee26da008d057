#pragma once
// What a jump label hands its target to: the desktop's document opener (xdg-open) for an address
// or document, and the program launcher for a program. Both start a process directly, never
// through a shell, with the target as one argument, and return as soon as it has started; the
// started process is not a child of this one, so none is ever left unreaped. A test installs its
// own launcher instead.

#include <memory>
#include <string>
#include <vector>

class INuvJumpLauncher {
public:
    virtual ~INuvJumpLauncher() = default;
    // Opens a document or address with the desktop's opener; false when it could not be started.
    virtual bool OpenDocument(const std::string& Target) = 0;
    // Runs Target as a program (looked up on the search path when it names no directory); false
    // when it could not be started.
    virtual bool RunProgram(const std::string& Target) = 0;
    // Why the last call failed, in words for a person; empty when it did not fail or the
    // launcher cannot say.
    [[nodiscard]] virtual std::string LastError() const { return {}; }
};

class TNuvProcessJumpLauncher final : public INuvJumpLauncher {
public:
    TNuvProcessJumpLauncher() = default;
    TNuvProcessJumpLauncher(const TNuvProcessJumpLauncher&) = delete;
    TNuvProcessJumpLauncher& operator=(const TNuvProcessJumpLauncher&) = delete;

    bool OpenDocument(const std::string& Target) override;
    bool RunProgram(const std::string& Target) override;
    [[nodiscard]] std::string LastError() const override { return FLastError; }

    // The program OpenDocument starts (looked up on the search path when it names no directory).
    std::string Opener = "xdg-open";

private:
    // Args[0] is the program; false (with LastError) when it is missing or could not be executed.
    bool Spawn(const std::vector<std::string>& Args);

    std::string FLastError;
};

// Whether a target may be handed to a launcher: not empty, no control characters (a line break
// would smuggle a second line into a desktop entry), and not starting with '-', which the opener
// or the program would read as an option.
[[nodiscard]] bool NuvIsSafeJumpTarget(const std::string& Target);

// The process's launcher: TNuvProcessJumpLauncher until another is installed.
INuvJumpLauncher& NuvJumpLauncher();
// Installs a launcher (none restores the process launcher) and hands back the previous one.
std::unique_ptr<INuvJumpLauncher> NuvSetJumpLauncher(std::unique_ptr<INuvJumpLauncher> Launcher);
