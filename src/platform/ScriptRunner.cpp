/*
 * Runs a line-based test script against the application's forms through the headless driver
 * FHeadless. Run splits the script into lines and queues one task per line on FHeadless, then
 * drains that queue, so every line runs as a queued task in order. RunLine looks the first word up
 * in the Commands table, checks that the required number of words is present, and calls the
 * matching member handler. Handlers find components by name through FindGlobalComponent, then
 * drive the mouse, keys, wheel, clock or snapshots, or set and check published properties. The
 * first failure records its line and message in FResult and clears the queue, so later lines do
 * not run.
 */
#include "platform/ScriptRunner.h"

#include "platform/Forms.h"
#include "platform/Menus.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Splits off the next word; the rest keeps its inner spaces.
std::string_view NextWord(std::string_view& s) {
    // Leading blanks and tabs are skipped first. The word ends at the next blank or tab, and s is
    // left starting at that separator. For example, "  click Form1.Button1" yields "click" and
    // leaves " Form1.Button1". A string of only blanks yields an empty word.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    std::size_t n = 0;
    while (n < s.size() && s[n] != ' ' && s[n] != '\t')
        ++n;
    const std::string_view word = s.substr(0, n);
    s.remove_prefix(n);
    return word;
}

// Trims both ends, and also strips a trailing '\r', so a script with CRLF line endings gives the
// same values as one with plain '\n'.
std::string_view Rest(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Succeeds only when from_chars consumes the whole text. "12" gives 12 and "-5" gives -5. "12px",
// "" and "+3" give nullopt, because from_chars takes no leading '+'. A value too large for int
// also gives nullopt, since ec is then set.
std::optional<int> ParseInt(std::string_view s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

struct TKeyName {
    std::string_view Name;
    int Key;
};
// Names are matched case-insensitively by ParseKeyName through SameText, so "enter", "Enter" and
// "ENTER" all give VK_RETURN; several aliases share one key.
constexpr TKeyName KeyNames[] = {
    {"Enter", VK_RETURN}, {"Return", VK_RETURN}, {"Tab", VK_TAB},        {"Escape", VK_ESCAPE},
    {"Esc", VK_ESCAPE},   {"Space", VK_SPACE},   {"Backspace", VK_BACK}, {"Delete", VK_DELETE},
    {"Del", VK_DELETE},   {"Insert", VK_INSERT}, {"Home", VK_HOME},      {"End", VK_END},
    {"PageUp", VK_PRIOR}, {"PageDown", VK_NEXT}, {"Left", VK_LEFT},      {"Right", VK_RIGHT},
    {"Up", VK_UP},        {"Down", VK_DOWN},     {"Apps", VK_APPS},
};

// The named form's components, their components, and so on.
TComponent* FindOwned(const TComponent& owner, std::string_view name) {
    // Searches depth first: a direct component of owner wins over any deeper one of the same name.
    // Only when none matches does it recurse into each owned component in list order.
    if (TComponent* c = owner.FindComponent(name)) return c;
    for (TComponent* c : owner.ComponentList())
        if (TComponent* found = FindOwned(*c, name)) return found;
    return nullptr;
}

} // namespace

// Modifiers are peeled off while a '+' is followed by more text. For "Ctrl+Shift+F5", shift
// becomes ssCtrl|ssShift and "F5" is left to resolve. An unknown modifier returns false at once.
// vk is written only on success, but shift is always reset first.
bool ParseKeyName(std::string_view text, int& vk, TShiftState& shift) {
    shift = 0;
    for (;;) {
        const std::size_t plus = text.find('+');
        if (plus == std::string_view::npos || plus + 1 == text.size()) break;
        const std::string_view mod = text.substr(0, plus);
        if (SameText(mod, "Ctrl"))
            shift |= ssCtrl;
        else if (SameText(mod, "Shift"))
            shift |= ssShift;
        else if (SameText(mod, "Alt"))
            shift |= ssAlt;
        else
            return false;
        text.remove_prefix(plus + 1);
    }
    for (const TKeyName& k : KeyNames)
        if (SameText(k.Name, text)) {
            vk = k.Key;
            return true;
        }
    // Any text of two or more characters starting with F is treated as a function key: "F1"
    // through "F12" map onto VK_F1 upward, so "F5" gives VK_F1+4. "F13" or "Fx" returns false here
    // rather than falling through. A lone "F" is handled by the single-character case below.
    if (text.size() >= 2 && (text[0] == 'F' || text[0] == 'f')) {
        const auto n = ParseInt(text.substr(1));
        if (n && *n >= 1 && *n <= 12) {
            vk = VK_F1 + *n - 1;
            return true;
        }
        return false;
    }
    // A single letter or digit maps to its upper-case character code, so "a" and "A" give the same
    // key.
    if (text.size() == 1 && std::isalnum(static_cast<unsigned char>(text[0]))) {
        vk = std::toupper(static_cast<unsigned char>(text[0]));
        return true;
    }
    return false;
}

// "Form.Item" searches only the named form's owned tree. A bare name first matches a form's own
// name, then anything owned by any form in Screen order, and last the Application's components.
// This returns null without reporting anything; FindByName is the reporting variant.
TComponent* FindGlobalComponent(std::string_view name) {
    const std::size_t dot = name.find('.');
    if (dot != std::string_view::npos) {
        const TCustomForm* form = Screen().FindForm(name.substr(0, dot));
        return form ? FindOwned(*form, name.substr(dot + 1)) : nullptr;
    }
    for (TCustomForm* form : Screen().Forms())
        if (SameText(form->Name(), name)) return form;
    for (TCustomForm* form : Screen().Forms())
        if (TComponent* c = FindOwned(*form, name)) return c;
    return FindOwned(Application(), name);
}

// On a miss it records the failure and still returns null, so callers may test either the pointer
// or FResult.Ok.
TComponent* TScriptRunner::FindByName(std::string_view name) {
    TComponent* c = FindGlobalComponent(name);
    if (!c) Fail("no component named '" + std::string(name) + "'");
    return c;
}

// Only the first failure is kept; later calls return at once, so the message always points at the
// first bad line. FLine must already hold that line's number.
void TScriptRunner::Fail(std::string message) {
    if (!FResult.Ok) return;
    FResult.Ok = false;
    FResult.Line = FLine;
    FResult.Message = "line " + std::to_string(FLine) + ": " + message;
    // Nothing after the failing line runs; modal loops end for want of input.
    FHeadless.ClearQueue();
}

TScriptResult TScriptRunner::RunFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        FResult = {false, 0, "cannot read " + fileName};
        return FResult;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Run(text.str());
}

// Every '\n' ends a line, and the text after the last one forms a final, possibly empty, line. So
// "a\nb\n" yields "a", "b" and "", and RunLine skips the empty one.
TScriptResult TScriptRunner::Run(std::string_view script) {
    FResult = {};
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= script.size()) {
        const std::size_t end = script.find('\n', start);
        lines.emplace_back(
            script.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    FHeadless.Pump();
    for (std::size_t i = 0; i < lines.size(); ++i)
        FHeadless.Queue([this, i, line = lines[i]] {
            // A task that still runs after a failure does nothing, so no line is executed once
            // FResult.Ok is false.
            if (!FResult.Ok) return;
            try {
                RunLine(int(i + 1), line);
            } catch (const std::exception& e) {
                // A setter or a handler that raises stops the script like any bad line.
                FLine = int(i + 1);
                Fail(e.what());
            }
        });
    // Drains the queue, so the line tasks and any work they queue run in order within this call.
    while (FHeadless.RunNext()) {
    }
    FHeadless.Pump();
    return FResult;
}

// One entry per command; a command is added by adding its entry and its handler.
const TScriptRunner::TCommand TScriptRunner::Commands[] = {
    {"click", 1, "a control name", &TScriptRunner::Pointer},
    {"rclick", 1, "a control name", &TScriptRunner::Pointer},
    {"dblclick", 1, "a control name", &TScriptRunner::Pointer},
    {"move", 1, "a control name", &TScriptRunner::Pointer},
    {"key", 0, "", &TScriptRunner::Key},
    {"type", 0, "", &TScriptRunner::Type},
    {"wheel", 0, "", &TScriptRunner::Wheel},
    {"wait", 0, "", &TScriptRunner::Wait},
    {"snapshot", 1, "a file name", &TScriptRunner::Snapshot},
    {"set", 2, "a name and a property", &TScriptRunner::Set},
    {"expect", 2, "a name and a property", &TScriptRunner::Expect},
};

// A blank line, or one whose first word starts with '#', is ignored. The verb must match exactly,
// since it is compared case-sensitively. Required words are counted on a copy, so the handler
// still receives the full line.Rest. For example, "set Edit1" fails with "'set' needs a name and a
// property", because its second NextWord is empty.
void TScriptRunner::RunLine(int number, std::string_view text) {
    FLine = number;
    TLine line{{}, text};
    line.Command = NextWord(line.Rest);
    if (line.Command.empty() || line.Command.front() == '#') return;
    for (const TCommand& command : Commands) {
        if (command.Verb != line.Command) continue;
        std::string_view words = line.Rest;
        for (int i = 0; i < command.Words; ++i)
            if (NextWord(words).empty())
                return Fail("'" + std::string(command.Verb) + "' needs " + std::string(command.Needs));
        return (this->*command.Run)(line);
    }
    Fail("unknown command '" + std::string(line.Command) + "'");
}

// Reads a name, then an optional "x y" point. With both absent, at stays unset. With only one
// present, or a non-number, the call fails. It returns false whenever Fail has been called.
bool TScriptRunner::Target(TLine& line, TControl*& control, std::optional<TPoint>& at) {
    const std::string_view name = NextWord(line.Rest);
    TComponent* c = FindByName(name);
    if (!c) return false;
    control = dynamic_cast<TControl*>(c);
    if (!control) return Fail("'" + std::string(name) + "' is no control"), false;
    const std::string_view xs = NextWord(line.Rest), ys = NextWord(line.Rest);
    if (xs.empty() && ys.empty()) return true;
    const auto x = ParseInt(xs), y = ParseInt(ys);
    if (!x || !y) return Fail("'" + std::string(xs) + " " + std::string(ys) + "' is not a point"), false;
    at = TPoint{*x, *y};
    return true;
}

// click, rclick, dblclick and move: at a control, or at an item of an open popup menu where it
// shows.
void TScriptRunner::Pointer(TLine& line) {
    // The name is read from a copy, so if it is not a menu item it is still in line.Rest for
    // Target. A menu item's index within its parent picks its screen rectangle in the owning
    // popup. A closed menu, a non-popup owner or an index of -1 gives an empty rectangle and
    // fails. The pointer goes to the centre: the rect (10,20)-(110,40) gives (60,30).
    const std::string_view command = line.Command;
    std::string_view peek = line.Rest;
    if (auto* item = dynamic_cast<TMenuItem*>(FindGlobalComponent(NextWord(peek)))) {
        auto* menu = dynamic_cast<TPopupMenu*>(item->Owner());
        const TMenuItem* root = item->Parent();
        int index = -1;
        for (int i = 0; root && i < root->Count(); ++i)
            if (root->Items(i) == item) index = i;
        const TRect r = menu && menu->IsOpen() ? menu->ItemScreenRect(index) : TRect{};
        if (r.IsEmpty()) return Fail("menu item '" + item->Name() + "' is not showing");
        const TPoint centre{r.Left + r.Width() / 2, r.Top + r.Height() / 2};
        if (command == "move")
            FHeadless.MouseMove(centre);
        else
            FHeadless.Click(centre, command == "rclick" ? mbRight : mbLeft);
        return;
    }
    TControl* control = nullptr;
    std::optional<TPoint> at;
    if (!Target(line, control, at)) return;
    // The verb is one of the four routed here, so exactly one of these calls runs.
    if (command == "click") FHeadless.Click(*control, at);
    if (command == "rclick") FHeadless.Click(*control, at, mbRight);
    if (command == "dblclick") FHeadless.DoubleClick(*control, at);
    if (command == "move") FHeadless.MouseMove(*control, at);
}

void TScriptRunner::Key(TLine& line) {
    // The whole trimmed remainder is the key name, so "key Ctrl+S" works, while any inner space
    // makes the name unknown.
    const std::string_view name = Rest(line.Rest);
    int vk = 0;
    TShiftState shift = 0;
    if (!ParseKeyName(name, vk, shift)) return Fail("unknown key '" + std::string(name) + "'");
    FHeadless.PressKey(vk, shift);
}

void TScriptRunner::Type(TLine& line) {
    // Inner spaces are kept; only leading and trailing blanks and a trailing '\r' are dropped.
    FHeadless.TypeText(Rest(line.Rest));
}

void TScriptRunner::Wheel(TLine& line) {
    const std::string_view name = NextWord(line.Rest), amount = NextWord(line.Rest);
    auto* control = dynamic_cast<TControl*>(FindByName(name));
    // If the name was not found, FindByName has already failed. Returning here keeps that message
    // instead of a second "is no control" one, which Fail would ignore anyway.
    if (!FResult.Ok) return;
    if (!control) return Fail("'" + std::string(name) + "' is no control");
    const auto delta = ParseInt(amount);
    if (!delta) return Fail("'" + std::string(amount) + "' is not a number");
    FHeadless.Wheel(*control, *delta);
}

void TScriptRunner::Wait(TLine& line) {
    const std::string_view amount = NextWord(line.Rest);
    const auto ms = ParseInt(amount);
    // Negative or non-numeric amounts are rejected before the unsigned conversion.
    if (!ms || *ms < 0) return Fail("'" + std::string(amount) + "' is not a number of milliseconds");
    FHeadless.AdvanceTime(unsigned(*ms));
}

void TScriptRunner::Snapshot(TLine& line) {
    const std::string file(NextWord(line.Rest));
    const std::string_view formName = NextWord(line.Rest);
    TCustomForm* form = nullptr;
    // With a form named, it must resolve to a TCustomForm. Otherwise the target is the active
    // form, then the main form, then the first visible form in Screen order.
    if (!formName.empty()) {
        form = dynamic_cast<TCustomForm*>(FindByName(formName));
        if (!FResult.Ok) return;
        if (!form) return Fail("'" + std::string(formName) + "' is no form");
    } else {
        form = Screen().ActiveForm();
        if (!form) form = Application().MainForm();
        for (TCustomForm* f : Screen().Forms())
            if (!form && f->Visible()) form = f;
        if (!form) return Fail("no form to take a snapshot of");
    }
    // A relative name is resolved against BaseDirectory when it is set, and an absolute file name
    // overrides it as std::filesystem::path's operator/ does.
    const std::filesystem::path path =
        BaseDirectory.empty() ? std::filesystem::path(file) : std::filesystem::path(BaseDirectory) / file;
    std::string error;
    if (!FHeadless.SaveSnapshot(form->Handle(), path.string(), &error))
        return Fail("snapshot " + path.string() + ": " + error);
}

// Returns null both for an unknown component and for an unknown property, and Fail has been called
// in both cases, so callers just return.
const TPropInfo* TScriptRunner::Property(TLine& line, TComponent*& component, std::string_view& name) {
    name = NextWord(line.Rest);
    const std::string_view property = NextWord(line.Rest);
    component = FindByName(name);
    if (!component) return nullptr;
    const TPropInfo* p = GetPropInfo(*component, property);
    if (!p) Fail(std::string(name) + " has no published property '" + std::string(property) + "'");
    return p;
}

void TScriptRunner::Set(TLine& line) {
    TComponent* c = nullptr;
    std::string_view name;
    const TPropInfo* p = Property(line, c, name);
    if (!p) return;
    std::string error;
    if (!SetPropText(*c, *p, Rest(line.Rest), &error)) return Fail(error);
    // Pending work is pumped after the change, so its effects are processed before the next line.
    FHeadless.Pump();
}

void TScriptRunner::Expect(TLine& line) {
    TComponent* c = nullptr;
    std::string_view name;
    const TPropInfo* p = Property(line, c, name);
    if (!p) return;
    const std::string_view value = Rest(line.Rest);
    // Pumps before comparing, so pending work runs before the property is read.
    FHeadless.Pump();
    if (!PropHasText(*c, *p, value))
        return Fail(std::string(name) + "." + p->Name + " is '" + GetPropLineText(*c, *p) + "', expected '" +
                    std::string(value) + "'");
}
