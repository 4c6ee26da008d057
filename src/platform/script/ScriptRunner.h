#pragma once
// platform/script: the UI script runner, on top of the rest of the platform.
//
// A line-based UI script, run on the headless backend: one command a line, blank lines and lines
// starting with '#' ignored. Controls are named by component name ("Form1.Button1" when a name
// needs its form). Coordinates are client coordinates of the named control; a header section or
// an item of an open menu can stand for a control where the pointer goes.
//
//   click NAME [X Y]          rclick NAME [X Y]        dblclick NAME [X Y]      move NAME [X Y]
//   down NAME [X Y] [BUTTON]  up NAME [X Y] [BUTTON]   (press and hold, release; BUTTON is
//                             left, right or middle, left when left out)
//   drag NAME X1 Y1 X2 Y2     (left press at the first point, a few moves, release at the second)
//   select NAME INDEX         (picks an item of a list box, combo box, group or tab control with
//                             the clicks a user would make, so the same events follow; the
//                             clock moves past the double-click time first)
//   key KEY                   (Enter, Tab, Escape, F5, A, ... with Ctrl+, Shift+, Alt+ in front)
//   type TEXT                 (the rest of the line)
//   wheel NAME DELTA          wait MS                  snapshot FILE.png [FORM or CONTROL]
//   set NAME PROPERTY VALUE   expect NAME PROPERTY VALUE   (published properties, as text)
//
// "wait" moves the virtual clock, so "down", "wait" and "up" script auto-repeat, and "down",
// "move" and "up" a drag at its own pace. A snapshot of a control is its rectangle as it shows
// on its form.
//
// A line that cannot run (unknown command, name, key or property, a bad number, an expectation
// that does not hold) stops the script; the result names the line, and an unknown component or
// property name the nearest known one. Commands run from the
// backend's input queue, so a line that opens a menu or a modal form is followed by the next
// lines inside that menu or form.

#include "platform/forms/HeadlessDesktop.h"

#include <optional>
#include <string>
#include <string_view>

class TComponent;
class TControl;
struct TPropInfo;

struct TScriptResult {
    bool Ok = true;
    int Line = 0;        // the line that stopped the script (1-based), 0 when it ran through
    std::string Message; // "line N: ..." when it stopped
};

class TScriptRunner {
public:
    explicit TScriptRunner(THeadlessDesktop& headless) : FHeadless(headless) {}

    // Relative snapshot files are written here (the current directory when empty).
    std::string BaseDirectory;

    TScriptResult Run(std::string_view script);
    TScriptResult RunFile(const std::string& fileName);

private:
    // The line being run: its command and the words after it, consumed by the command.
    struct TLine {
        std::string_view Command;
        std::string_view Rest;
    };
    // One command: a line starting with Verb runs Run, once it has at least Words words after
    // the verb; with fewer it stops with "'VERB' needs NEEDS".
    struct TCommand {
        std::string_view Verb;
        int Words;
        std::string_view Needs;
        void (TScriptRunner::*Run)(TLine& line);
    };
    static const TCommand Commands[];

    void RunLine(int number, std::string_view line);
    void Fail(std::string message);
    [[nodiscard]] TComponent* FindByName(std::string_view name);
    // The control named by the next word and an optional client point after it.
    bool Target(TLine& line, TControl*& control, std::optional<TPoint>& at);
    // An optional point: nothing when no words follow (a bad point fails the line).
    std::optional<TPoint> Point(TLine& line);
    // The component named by the next word and its published property named by the word after.
    const TPropInfo* Property(TLine& line, TComponent*& component, std::string_view& name);

    bool ScreenTarget(TLine& line, TPoint& screen);
    void Pointer(TLine& line);
    void Press(TLine& line);
    void Drag(TLine& line);
    void Select(TLine& line);
    void Key(TLine& line);
    void Type(TLine& line);
    void Wheel(TLine& line);
    void Wait(TLine& line);
    void Snapshot(TLine& line);
    void Set(TLine& line);
    void Expect(TLine& line);

    THeadlessDesktop& FHeadless;
    TScriptResult FResult;
    int FLine = 0;
};

// The component of that name on any form ("Form.Name" picks the form), or nullptr.
[[nodiscard]] TComponent* FindGlobalComponent(std::string_view name);
// The name of a component FindGlobalComponent reaches that the unknown name most likely meant
// ("Form.Name" looks on that form alone), empty when none is near.
[[nodiscard]] std::string NearestComponentName(std::string_view name);
// "Ctrl+Shift+Tab" and the like; false for an unknown key.
bool ParseKeyName(std::string_view text, int& vk, TShiftState& shift);
