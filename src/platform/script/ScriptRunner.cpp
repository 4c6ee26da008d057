/*
 * Drives a headless desktop from a text script. Run splits the script into lines and queues one
 * task per line on FHeadless. Each task hands its line to RunLine, which matches the first word
 * against the Commands table and calls that command's handler. Handlers resolve names through
 * FindGlobalComponent and then send simulated pointer, key and wheel input, set or check published
 * properties, or write PNG snapshots. FResult is the shared outcome: Fail records only the first
 * failure, together with FLine, the line RunLine last started, and clears the queue so that no
 * later line runs.
 */
#include "platform/script/ScriptRunner.h"

#include "platform/widgets/ComCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/widgets/ItemPicker.h"
#include "platform/forms/Menus.h"
#include "platform/core/NearestName.h"
#include "platform/core/PublishedProperties.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Splits off the next word; the rest keeps its inner spaces.
std::string_view NextWord(std::string_view& s) {
    // The input is advanced past the word but not past the whitespace after it. For example, "
    // click Btn 3" returns "click" and leaves " Btn 3". When only whitespace remains the word is
    // empty, which RunLine relies on to count arguments.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    std::size_t n = 0;
    while (n < s.size() && s[n] != ' ' && s[n] != '\t')
        ++n;
    const std::string_view word = s.substr(0, n);
    s.remove_prefix(n);
    return word;
}

// Trims spaces and tabs at both ends and a trailing CR, but keeps inner spaces, so typed text, key
// names and property values arrive whole.
std::string_view Rest(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::optional<int> ParseInt(std::string_view s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word must be a decimal int. A leading '-' is accepted, but '+', spaces, trailing
    // characters ("12x") and values outside int give nullopt.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

struct TKeyName {
    std::string_view Name;
    int Key;
};
// Several spellings map to one key. ParseKeyName compares these names with SameText after the
// modifiers are stripped.
constexpr TKeyName KeyNames[] = {
    {"Enter", VK_RETURN}, {"Return", VK_RETURN}, {"Tab", VK_TAB},        {"Escape", VK_ESCAPE},
    {"Esc", VK_ESCAPE},   {"Space", VK_SPACE},   {"Backspace", VK_BACK}, {"Delete", VK_DELETE},
    {"Del", VK_DELETE},   {"Insert", VK_INSERT}, {"Home", VK_HOME},      {"End", VK_END},
    {"PageUp", VK_PRIOR}, {"PageDown", VK_NEXT}, {"Left", VK_LEFT},      {"Right", VK_RIGHT},
    {"Up", VK_UP},        {"Down", VK_DOWN},     {"Apps", VK_APPS},
};

// The named form's components, their components, and so on.
TComponent* FindOwned(const TComponent& owner, std::string_view name) {
    // Depth first: a direct component of owner wins over a deeper one of the same name, and
    // otherwise the first match in child order is returned.
    if (TComponent* c = owner.FindComponent(name)) return c;
    for (TComponent* c : owner.ComponentList())
        if (TComponent* found = FindOwned(*c, name)) return found;
    return nullptr;
}

void CollectNames(const TComponent& owner, std::vector<std::string>& names) {
    // Gathers every non-empty name at any depth, duplicates included, as candidates for
    // NearestName.
    for (TComponent* c : owner.ComponentList()) {
        if (!c->Name().empty()) names.push_back(c->Name());
        CollectNames(*c, names);
    }
}

} // namespace

// Modifiers come off the front one '+' at a time. "Ctrl+Shift+F5" sets ssCtrl and then ssShift,
// leaves "F5" and gives VK_F1 + 4. An unknown modifier word fails the whole name.
bool ParseKeyName(std::string_view text, int& vk, TShiftState& shift) {
    shift = 0;
    for (;;) {
        const std::size_t plus = text.find('+');
        // A '+' that is the last character stops the stripping, so the remaining text is taken as
        // the key name.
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
    // Two or more characters starting with F are treated only as a function key. "F13" or "Fx"
    // fails here instead of falling through, while a lone "F" reaches the letter case.
    if (text.size() >= 2 && (text[0] == 'F' || text[0] == 'f')) {
        const auto n = ParseInt(text.substr(1));
        if (n && *n >= 1 && *n <= 12) {
            vk = VK_F1 + *n - 1;
            return true;
        }
        return false;
    }
    // A single letter or digit is its own upper-case character code, so "a" gives 'A'.
    if (text.size() == 1 && std::isalnum(static_cast<unsigned char>(text[0]))) {
        vk = std::toupper(static_cast<unsigned char>(text[0]));
        return true;
    }
    return false;
}

TComponent* FindGlobalComponent(std::string_view name) {
    // "Form.Name" searches only that form's components. A plain name tries form names first, then
    // each form's components in Screen order, then the application's components.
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

// Draws suggestions from the same places FindGlobalComponent searches, so a suggested name is one
// it could find. A qualified suggestion gets its form prefix back, and an empty suggestion stays
// empty.
std::string NearestComponentName(std::string_view name) {
    std::vector<std::string> names;
    const std::size_t dot = name.find('.');
    if (dot != std::string_view::npos) {
        const TCustomForm* form = Screen().FindForm(name.substr(0, dot));
        if (!form) return {};
        CollectNames(*form, names);
        const std::string nearest = NearestName(name.substr(dot + 1), names);
        return nearest.empty() ? nearest : std::string(name.substr(0, dot + 1)) + nearest;
    }
    for (TCustomForm* form : Screen().Forms()) {
        if (!form->Name().empty()) names.push_back(form->Name());
        CollectNames(*form, names);
    }
    CollectNames(Application(), names);
    return NearestName(name, names);
}

TComponent* TScriptRunner::FindByName(std::string_view name) {
    TComponent* c = FindGlobalComponent(name);
    // On failure the message carries a near-miss suggestion and null is returned. Every caller
    // returns at once on null.
    if (!c) Fail("no component named '" + std::string(name) + "'" + DidYouMean(NearestComponentName(name)));
    return c;
}

void TScriptRunner::Fail(std::string message) {
    // Only the first failure is kept. Later calls, which can come from the same line after it
    // failed, change nothing.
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

TScriptResult TScriptRunner::Run(std::string_view script) {
    FResult = {};
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The <= lets a script ending in '\n' produce a final empty line, which RunLine skips as
    // blank.
    while (start <= script.size()) {
        const std::size_t end = script.find('\n', start);
        std::string_view line =
            script.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Scripts written with CR LF line breaks read as any other.
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // Processes whatever is already pending, so the first line acts on a settled desktop.
    FHeadless.Pump();
    // Each line becomes its own queued task holding a copy of its text, numbered from 1. The Ok
    // check skips any task still queued after a failure.
    for (std::size_t i = 0; i < lines.size(); ++i)
        FHeadless.Queue([this, i, line = lines[i]] {
            if (!FResult.Ok) return;
            try {
                RunLine(int(i + 1), line);
            } catch (const std::exception& e) {
                // A setter or a handler that raises stops the script like any bad line.
                FLine = int(i + 1);
                Fail(e.what());
            }
        });
    // Runs queued tasks until none remain, including any work the lines themselves queue.
    while (FHeadless.RunNext()) {
    }
    // Lets the events posted by the last line take effect before the result is returned.
    FHeadless.Pump();
    return FResult;
}

// One entry per command; a command is added by adding its entry and its handler.
const TScriptRunner::TCommand TScriptRunner::Commands[] = {
    {"click", 1, "a control name", &TScriptRunner::Pointer},
    {"rclick", 1, "a control name", &TScriptRunner::Pointer},
    {"dblclick", 1, "a control name", &TScriptRunner::Pointer},
    {"move", 1, "a control name", &TScriptRunner::Pointer},
    {"down", 1, "a control name", &TScriptRunner::Press},
    {"up", 1, "a control name", &TScriptRunner::Press},
    {"drag", 5, "a control name and two points", &TScriptRunner::Drag},
    {"select", 2, "a control name and an item index", &TScriptRunner::Select},
    {"key", 0, "", &TScriptRunner::Key},
    {"type", 0, "", &TScriptRunner::Type},
    {"wheel", 0, "", &TScriptRunner::Wheel},
    {"wait", 0, "", &TScriptRunner::Wait},
    {"snapshot", 1, "a file name", &TScriptRunner::Snapshot},
    {"set", 2, "a name and a property", &TScriptRunner::Set},
    {"expect", 2, "a name and a property", &TScriptRunner::Expect},
};

void TScriptRunner::RunLine(int number, std::string_view text) {
    FLine = number;
    TLine line{{}, text};
    line.Command = NextWord(line.Rest);
    // A first word beginning with '#' makes the line a comment, so "#note" and "# note" are both
    // skipped.
    if (line.Command.empty() || line.Command.front() == '#') return;
    for (const TCommand& command : Commands) {
        // Verbs match exactly as written in the table.
        if (command.Verb != line.Command) continue;
        std::string_view words = line.Rest;
        // Counts required words on a copy, so the handler still reads every word. For example,
        // "drag B 1 2 3" has four of the five words and fails with the entry's Needs text. Extra
        // words are not checked here.
        for (int i = 0; i < command.Words; ++i)
            if (NextWord(words).empty())
                return Fail("'" + std::string(command.Verb) + "' needs " + std::string(command.Needs));
        return (this->*command.Run)(line);
    }
    Fail("unknown command '" + std::string(line.Command) + "'");
}

// Consumes the name and an optional X Y. It returns false after any failure, including a malformed
// point, since Point reports through Fail.
bool TScriptRunner::Target(TLine& line, TControl*& control, std::optional<TPoint>& at) {
    const std::string_view name = NextWord(line.Rest);
    TComponent* c = FindByName(name);
    if (!c) return false;
    control = dynamic_cast<TControl*>(c);
    if (!control) return Fail("'" + std::string(name) + "' is no control"), false;
    at = Point(line);
    return FResult.Ok;
}

std::optional<TPoint> TScriptRunner::Point(TLine& line) {
    const std::string_view xs = NextWord(line.Rest), ys = NextWord(line.Rest);
    // No point at all is not an error and means the caller's default. One word alone, or a
    // non-number, fails.
    if (xs.empty() && ys.empty()) return std::nullopt;
    const auto x = ParseInt(xs), y = ParseInt(ys);
    if (!x || !y)
        return Fail("'" + std::string(xs) + (ys.empty() ? "" : " ") + std::string(ys) + "' is not a point"),
               std::nullopt;
    return TPoint{*x, *y};
}

// The screen point a pointer command aims at: a client point of a control (its centre when none
// is given), a point of a header section in the section's own coordinates (its centre by
// default), or the middle of an item of an open popup menu.
bool TScriptRunner::ScreenTarget(TLine& line, TPoint& screen) {
    // Looks at the name on a copy. Only a menu item or a header section consumes it here;
    // otherwise Target reads the name again, and a missing name is reported there.
    std::string_view peek = line.Rest;
    TComponent* named = FindGlobalComponent(NextWord(peek));
    if (auto* item = dynamic_cast<TMenuItem*>(named)) {
        line.Rest = peek;
        const TRect r = TPopupMenu::ShowingItemRect(*item);
        // An empty rectangle means the item's popup is not open.
        if (r.IsEmpty()) return Fail("menu item '" + item->Name() + "' is not showing"), false;
        screen = {r.Left + r.Width() / 2, r.Top + r.Height() / 2};
        return true;
    }
    if (auto* section = dynamic_cast<THeaderSection*>(named)) {
        line.Rest = peek;
        const std::optional<TPoint> at = Point(line);
        if (!FResult.Ok) return false;
        const THeaderControl& header = *section->HeaderControl();
        const TRect r = header.SectionRect(section->Index());
        const TPoint in = at ? *at : TPoint{r.Width() / 2, r.Height() / 2};
        // Section offsets are added in 64 bits and saturated, so huge script coordinates cannot
        // overflow int.
        screen = header.ClientToScreen(
            {Saturate(std::int64_t(r.Left) + in.X), Saturate(std::int64_t(r.Top) + in.Y)});
        return true;
    }
    TControl* control = nullptr;
    std::optional<TPoint> at;
    if (!Target(line, control, at)) return false;
    screen = THeadlessDesktop::ScreenPoint(*control, at);
    return true;
}

// click, rclick, dblclick and move: at a control, or at an item of an open popup menu where it
// shows.
void TScriptRunner::Pointer(TLine& line) {
    const std::string_view command = line.Command;
    TPoint screen;
    if (!ScreenTarget(line, screen)) return;
    if (command == "click") FHeadless.Click(screen);
    if (command == "rclick") FHeadless.Click(screen, mbRight);
    if (command == "dblclick") FHeadless.DoubleClick(screen);
    if (command == "move") FHeadless.MouseMove(screen);
}

namespace {

struct TButtonName {
    std::string_view Name;
    TMouseButton Button;
    int Key;
};
constexpr TButtonName ButtonNames[] = {
    {"left", mbLeft, VK_LBUTTON}, {"right", mbRight, VK_RBUTTON}, {"middle", mbMiddle, VK_MBUTTON}};

bool ButtonHeld(int vk) {
    return WindowSystem().Input().GetKeyState(vk) < 0;
}

} // namespace

// down and up: NAME [X Y] [BUTTON]. The pointer moves to the point first, so an "up" elsewhere
// than its "down" drags on the way.
void TScriptRunner::Press(TLine& line) {
    const bool down = line.Command == "down";
    // A last word that is no number names the button.
    std::string_view words = Rest(line.Rest);
    const TButtonName* button = &ButtonNames[0];
    const std::size_t lastSpace = words.find_last_of(" \t");
    const std::string_view last =
        lastSpace == std::string_view::npos ? std::string_view{} : words.substr(lastSpace + 1);
    if (!last.empty() && !ParseInt(last)) {
        button = nullptr;
        for (const TButtonName& b : ButtonNames)
            if (SameText(b.Name, last)) button = &b;
        if (!button) return Fail("unknown mouse button '" + std::string(last) + "' (left, right or middle)");
        words = words.substr(0, lastSpace);
    }
    line.Rest = words;
    TPoint screen;
    if (!ScreenTarget(line, screen)) return;
    // Unlike RunLine, words left over after the target are rejected here.
    if (!Rest(line.Rest).empty()) return Fail("unexpected '" + std::string(Rest(line.Rest)) + "'");
    // A negative key state means the button is held. A down while it is already down, or an up
    // while it is not down, fails instead of sending unbalanced input.
    if (ButtonHeld(button->Key) == down)
        return Fail("the " + std::string(button->Name) + " button is " +
                    (down ? "already down" : "not down"));
    // The move is sent only when the cursor is elsewhere, so a press at the current point adds no
    // move event.
    if (WindowSystem().CursorPos() != screen) FHeadless.MouseMove(screen);
    if (down)
        FHeadless.MouseDown(screen, button->Button);
    else
        FHeadless.MouseUp(screen, button->Button);
}

// select NAME INDEX: the clicks the control names, one after the other, each on what the one
// before it brought up. A pick is a gesture of its own: the clock first moves past the
// double-click time, so its click never completes a double click with an earlier one.
void TScriptRunner::Select(TLine& line) {
    // Caps the chain of clicks, so a picker that keeps asking for more cannot loop forever.
    static constexpr int MaxSteps = 8;
    const std::string_view name = NextWord(line.Rest);
    TComponent* c = FindByName(name);
    if (!c) return;
    auto* picker = dynamic_cast<IItemPicker*>(c);
    if (!picker) return Fail("'" + std::string(name) + "' has no items to select");
    const std::string_view word = NextWord(line.Rest);
    const auto index = ParseInt(word);
    if (!index) return Fail("'" + std::string(word) + "' is not a number");
    // The index must lie in [0, PickCount()).
    if (*index < 0 || *index >= picker->PickCount())
        return Fail(std::string(name) + " has no item " + std::string(word) + " (it has " +
                    std::to_string(picker->PickCount()) + ")");
    FHeadless.AdvanceTime(WindowSystem().Input().DoubleClickTime + 1);
    for (int step = 0; step < MaxSteps; ++step) {
        const std::optional<TPickClick> click = picker->PickClick(*index, step);
        // No further click from the picker means the pick is complete, which counts as success.
        if (!click) return;
        // Pumping first lets whatever the previous click opened show before the next click is
        // aimed at it.
        FHeadless.Pump();
        FHeadless.Click(THeadlessDesktop::ScreenPoint(*click->Control, click->At));
    }
    Fail(std::string(name) + " did not pick item " + std::string(word) + " in " + std::to_string(MaxSteps) +
         " clicks");
}

// drag NAME X1 Y1 X2 Y2: the left button goes down at the first point, the pointer moves there
// in a few even steps and the button comes up at the second point.
void TScriptRunner::Drag(TLine& line) {
    // Moves are in control client coordinates. From (0,0) to (10,3) the moves land on (2,0),
    // (5,1), (7,2) and (10,3), so the last move ends where the button comes up.
    static constexpr int Steps = 4;
    const std::string_view name = NextWord(line.Rest);
    TComponent* c = FindByName(name);
    if (!c) return;
    auto* control = dynamic_cast<TControl*>(c);
    if (!control) return Fail("'" + std::string(name) + "' is no control");
    int v[4];
    for (int& value : v) {
        const std::string_view word = NextWord(line.Rest);
        const auto n = ParseInt(word);
        if (!n) return Fail("'" + std::string(word) + "' is not a number");
        value = *n;
    }
    // A drag starting while the left button is held would leave the presses unbalanced, so it
    // fails.
    if (ButtonHeld(VK_LBUTTON)) return Fail("the left button is already down");
    const TPoint from = THeadlessDesktop::ScreenPoint(*control, TPoint{v[0], v[1]});
    const TPoint to = THeadlessDesktop::ScreenPoint(*control, TPoint{v[2], v[3]});
    if (WindowSystem().CursorPos() != from) FHeadless.MouseMove(from);
    FHeadless.MouseDown(from);
    // The difference is taken in 64 bits and the quotient truncates toward zero before saturation,
    // so extreme coordinates cannot overflow.
    const auto step = [](int a, int b, int i) { return Saturate(a + (std::int64_t(b) - a) * i / Steps); };
    for (int i = 1; i <= Steps; ++i)
        FHeadless.MouseMove(TPoint{step(from.X, to.X, i), step(from.Y, to.Y, i)});
    FHeadless.MouseUp(to);
}

void TScriptRunner::Key(TLine& line) {
    // Everything after the verb is the key name, e.g. "Ctrl+S".
    const std::string_view name = Rest(line.Rest);
    int vk = 0;
    TShiftState shift = 0;
    if (!ParseKeyName(name, vk, shift)) return Fail("unknown key '" + std::string(name) + "'");
    FHeadless.PressKey(vk, shift);
}

void TScriptRunner::Type(TLine& line) {
    // The trimmed rest is typed, so leading and trailing spaces are not sent.
    FHeadless.TypeText(Rest(line.Rest));
}

void TScriptRunner::Wheel(TLine& line) {
    const std::string_view name = NextWord(line.Rest), amount = NextWord(line.Rest);
    auto* control = dynamic_cast<TControl*>(FindByName(name));
    // A missing name has already failed, so this check keeps that message. A component that exists
    // but is no control gets the message below instead.
    if (!FResult.Ok) return;
    if (!control) return Fail("'" + std::string(name) + "' is no control");
    const auto delta = ParseInt(amount);
    if (!delta) return Fail("'" + std::string(amount) + "' is not a number");
    FHeadless.Wheel(*control, *delta);
}

// The longest wait a line may ask for. Every timer that falls due on the way runs (a caret
// blinks twice a second), so a wait of days would take minutes of real time for nothing a
// script could check.
constexpr long long MaxWaitMs = 60LL * 60 * 1000;

void TScriptRunner::Wait(TLine& line) {
    const std::string_view amount = NextWord(line.Rest);
    const auto ms = ParseInt(amount);
    // Negative numbers are rejected along with non-numbers.
    if (!ms || *ms < 0) return Fail("'" + std::string(amount) + "' is not a number of milliseconds");
    if (*ms > MaxWaitMs)
        return Fail("'" + std::string(amount) + "' is longer than the longest wait, " + std::to_string(MaxWaitMs) +
                    " milliseconds (an hour)");
    FHeadless.AdvanceTime(unsigned(*ms));
}

// snapshot FILE [FORM or CONTROL]: a form's whole window, or one control as it shows; without a
// name the active form.
void TScriptRunner::Snapshot(TLine& line) {
    const std::string file(NextWord(line.Rest));
    // Only the last four characters are compared with SameText against ".png".
    if (file.size() < 4 || !SameText(std::string_view(file).substr(file.size() - 4), ".png"))
        return Fail("'" + file + "' does not end in .png (only PNG pictures are written)");
    const std::string_view name = NextWord(line.Rest);
    TControl* control = nullptr;
    if (!name.empty()) {
        TComponent* c = FindByName(name);
        if (!c) return;
        control = dynamic_cast<TControl*>(c);
        if (!control) return Fail("'" + std::string(name) + "' is no form or control");
    } else {
        // Without a name, the active form is used, else the main form, else the first visible form
        // in Screen order.
        TCustomForm* form = Screen().ActiveForm();
        if (!form) form = Application().MainForm();
        for (TCustomForm* f : Screen().Forms())
            if (!form && f->Visible()) form = f;
        if (!form) return Fail("no form to take a snapshot of");
        control = form;
    }
    // A relative file is placed under BaseDirectory when one is set.
    const std::filesystem::path path =
        BaseDirectory.empty() ? std::filesystem::path(file) : std::filesystem::path(BaseDirectory) / file;
    std::string error;
    auto* form = dynamic_cast<TCustomForm*>(control);
    // A form is saved through its window handle, any other control through the control itself.
    const bool saved = form ? FHeadless.SaveSnapshot(form->Handle(), path.string(), &error)
                            : FHeadless.SaveSnapshot(*control, path.string(), &error);
    if (!saved) return Fail("snapshot " + path.string() + ": " + error);
}

const TPropInfo* TScriptRunner::Property(TLine& line, TComponent*& component, std::string_view& name) {
    // Fills in name for the caller's messages. It returns null after a failure, whether the
    // component is missing or the property is unknown, and offers the nearest property name.
    name = NextWord(line.Rest);
    const std::string_view property = NextWord(line.Rest);
    component = FindByName(name);
    if (!component) return nullptr;
    const TPropInfo* p = GetPropInfo(*component, property);
    if (!p)
        Fail(std::string(name) + " has no published property '" + std::string(property) + "'" +
             DidYouMean(NearestPropertyName(*component, property)));
    return p;
}

void TScriptRunner::Set(TLine& line) {
    TComponent* c = nullptr;
    std::string_view name;
    const TPropInfo* p = Property(line, c, name);
    if (!p) return;
    std::string error;
    // The value is the trimmed rest of the line, and the setter's own error text becomes the
    // failure message.
    if (!SetPropText(*c, *p, Rest(line.Rest), &error)) return Fail(error);
    // Pumping lets the change's effects settle before the next line.
    FHeadless.Pump();
}

void TScriptRunner::Expect(TLine& line) {
    TComponent* c = nullptr;
    std::string_view name;
    const TPropInfo* p = Property(line, c, name);
    if (!p) return;
    const std::string_view value = Rest(line.Rest);
    // Pumping first makes pending updates visible before the value is compared.
    FHeadless.Pump();
    if (!PropHasText(*c, *p, value))
        return Fail(std::string(name) + "." + p->Name + " is '" + GetPropLineText(*c, *p) + "', expected '" +
                    std::string(value) + "'");
}
