// Seeded random key and mouse sequences against the edits. After every step the caret and the
// selection lie inside the text and on character boundaries (whole characters of valid UTF-8,
// never between CR and LF), and at the end undoing everything gives back the start text.
// A seed that once found a fault stays in the table.

#include "controls/ControlsTestSupport.h"

#include "controls/edits/NuvEdit.h"
#include "controls/edits/NuvMemo.h"
#include "controls/edits/NuvSpinEdit.h"
#include "platform/windows/Clipboard.h"
#include "platform/windows/Messages.h"
#include "platform/text/Text.h"
#include "themes/NuvClass.h"

#include <random>
#include <string>
#include <vector>

namespace {

class EditFuzz : public ControlsTest {
protected:
    // Insert mode and an empty clipboard give every test the same start, so the first Ctrl+V of a
    // run pastes nothing rather than whatever an earlier test left behind.
    EditFuzz() : Form(MakeForm({0, 0, 400, 200})) {
        NuvApplication().SetEditMode({emInsert});
        Clipboard().Clear();
    }
    // The edit mode is application-wide and the overwrite test clears it, so it is restored here
    // before later tests run.
    ~EditFuzz() override { NuvApplication().SetEditMode({emInsert}); }

    // Makes an unthemed 160 by 21 edit of type T on the form and focuses it, so typed keys and
    // shortcuts reach it; the first Pump lets the window exist and be laid out before SetFocus.
    // The form owns the edit, and each test frees it with Free before the next seed.
    template <class T> T& Make() {
        auto& e = MakeComponent<T>(*Form);
        e.SetThemeMode(ttmNone);
        e.SetBounds(10, 10, 160, 21);
        e.SetParent(Form.get());
        e.SetAskForLoop(false);
        Headless.Pump();
        e.SetFocus();
        Headless.Pump();
        return e;
    }

    // Checks the caret and selection; answers false (with a failure) at the first fault.
    static bool Sound(const TNuvBaseEdit& e, const std::string& where) {
        // n counts characters of the text model, not bytes: positions run from 1 to n, and n + 1
        // is the end of the text.
        const int n = e.TextModel().Length();
        const std::string text = e.Text();
        const std::u32string scalars = DecodeUTF8(text);
        // The text counts as valid UTF-8 only if decoding and encoding it again gives back the
        // same bytes.
        EXPECT_EQ(EncodeUTF8(scalars), text) << where << ": not valid UTF-8";
        EXPECT_TRUE(e.CurrentChar() >= 1 && e.CurrentChar() <= n + 1) << where << ": caret " << e.CurrentChar();
        EXPECT_TRUE(e.SelStart() >= 1 && e.SelLength() >= 0 && e.SelStart() + e.SelLength() <= n + 1)
            << where << ": selection " << e.SelStart() << "+" << e.SelLength() << " of " << n;
        // The tiling and CR/LF checks below index scalars and call CharAt with caret positions, so
        // they run only once the ranges above hold. HasFailure covers the whole test so far, so
        // after one bad step every later call answers false at once.
        if (::testing::Test::HasFailure()) return false;
        // The characters tile the text, each starting where no scalar joins the one before.
        EXPECT_EQ(e.TextModel().OffsetOf(n + 1), int(scalars.size())) << where;
        // Starting at p = 2, scalars[at - 1] always exists; each boundary may sit next to CR or LF
        // freely, and anywhere else only where the scalar does not join the one before it.
        for (int p = 2; p <= n; ++p) {
            const int at = e.TextModel().OffsetOf(p);
            const char32_t c = scalars[std::size_t(at)], before = scalars[std::size_t(at - 1)];
            const bool lineBreak = c == U'\r' || c == U'\n' || before == U'\r' || before == U'\n';
            EXPECT_TRUE(lineBreak || (!NuvJoinsPrevious(c) && before != 0x200D)) << where << ": character " << p;
        }
        // A position is inside a pair when the character before it is CR and the one at it is LF.
        // For "ab\r\ncd" that is position 4, while positions 3 and 5 are fine; 1 and n + 1 can
        // never be inside.
        auto between = [&](int pos) {
            return pos > 1 && pos <= n && e.TextModel().CharAt(pos - 1) == "\r" &&
                   e.TextModel().CharAt(pos) == "\n";
        };
        EXPECT_FALSE(between(e.CurrentChar())) << where << ": caret inside CR/LF";
        EXPECT_FALSE(between(e.SelStart()) || between(e.SelStart() + e.SelLength())) << where << ": selection inside CR/LF";
        // The text before the selection, SelText and the text after must join back into Text,
        // which ties SelText to SelStart and SelLength.
        EXPECT_EQ(e.TextModel().Copy(1, e.SelStart() - 1) + e.SelText() +
                      e.TextModel().Copy(e.SelStart() + e.SelLength(), n),
                  text)
            << where;
        return !::testing::Test::HasFailure();
    }

    // Runs Steps random steps on the edit from its current text, then undoes everything. Lines
    // adds Return to the keys and clicks on random rows (for the memo).
    void Run(TNuvBaseEdit& e, unsigned Seed, int Steps, bool Lines = false) {
        // Plain ASCII letters, digits, dash and space, plus multi-byte UTF-8 sequences of two,
        // three and four bytes.
        static const std::vector<std::string> Chars{"a", "b", "Z", "0", "5", "7", "-", " ", "\xC3\xA9",
                                                    "\xCC\x81", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xE4\xB8\xAD",
                                                    "\xE2\x80\x8D", "\xD7\x90", "\xEF\xB8\x8F"};
        // Pastes bring CR LF, a lone CR and a lone LF into the text, as well as digits and a
        // negative number.
        static const std::vector<std::string> Pastes{"x\r\ny", "12", "\r", "\n", "e\xCC\x81", "\xF0\x9F\x91\x8D\xE2\x80\x8D",
                                                     "-3", "ab cd"};
        struct TKey {
            int Vk;
            TShiftState Shift;
        };
        // Keys every edit gets: moves with and without Shift and Ctrl, deletion, undo and redo,
        // select all, copy, cut, paste, Insert and Escape.
        static const std::vector<TKey> EditKeys{
            {VK_LEFT, 0},          {VK_RIGHT, 0},          {VK_LEFT, ssShift},     {VK_RIGHT, ssShift},
            {VK_LEFT, ssCtrl},     {VK_RIGHT, ssShift | ssCtrl}, {VK_HOME, 0},     {VK_END, ssShift},
            {VK_BACK, 0},          {VK_DELETE, 0},         {VK_UP, 0},             {VK_DOWN, 0},
            {VK_PRIOR, 0},         {VK_NEXT, 0},           {'Z', ssCtrl},          {'Y', ssCtrl},
            {'A', ssCtrl},         {'C', ssCtrl},          {'X', ssCtrl},          {'V', ssCtrl},
            {VK_INSERT, 0},        {VK_ESCAPE, 0},
        };
        // A copy, so the memo keys are added for this call only and the static list stays the same
        // for the next run.
        std::vector<TKey> Keys = EditKeys;
        if (Lines) {
            Keys.push_back({VK_RETURN, 0});
            Keys.push_back({VK_RETURN, ssShift});
            Keys.push_back({VK_HOME, ssCtrl});
            Keys.push_back({VK_END, ssCtrl | ssShift});
        }
        // The text before the first step, which undoing everything must give back.
        const std::string start = e.Text();
        // std::mt19937 produces the same sequence for the same seed on every standard library, so
        // a seed named in a failure message replays exactly.
        std::mt19937 rng(Seed);
        auto pick = [&](std::size_t n) { return std::size_t(rng() % n); };
        const TRect client = e.ClientRect();
        std::string before;
        for (int step = 0; step < Steps; ++step) {
            std::string where = "seed " + std::to_string(Seed) + " step " + std::to_string(step) + ", ";
            // Out of ten: 0 to 3 type a character (40%), 4 to 6 press a key (30%), 7 pastes, 8
            // clicks and 9 drags (10% each).
            const std::size_t kind = pick(10);
            if (kind < 4) {
                const std::string& c = Chars[pick(Chars.size())];
                where += "typing " + c;
                Headless.TypeText(c);
            } else if (kind < 7) {
                const TKey& k = Keys[pick(Keys.size())];
                where += "key " + std::to_string(k.Vk) + " shift " + std::to_string(k.Shift);
                Headless.PressKey(k.Vk, k.Shift);
            } else if (kind == 7) {
                const std::string& p = Pastes[pick(Pastes.size())];
                where += "pasting " + p;
                // The paste goes through the clipboard and Ctrl+V, the same path a user takes.
                Clipboard().SetAsText(p);
                Headless.PressKey('V', ssCtrl);
            } else if (kind == 8) {
                const int x = int(pick(std::size_t(client.Width())));
                // A single-line edit is clicked at mid height; with Lines set the click may land
                // on any row.
                const int y = Lines ? int(pick(std::size_t(client.Height()))) : client.Height() / 2;
                where += "click at " + std::to_string(x) + "," + std::to_string(y);
                Headless.Click(e, TPoint{x, y});
            } else {
                // A drag from one point to another: a selection, or a move of the selected text.
                const int ax = int(pick(std::size_t(client.Width())));
                // Single-line edits are dragged along y = 8.
                const int ay = Lines ? int(pick(std::size_t(client.Height()))) : 8;
                const int bx = int(pick(std::size_t(client.Width())));
                const int by = Lines ? int(pick(std::size_t(client.Height()))) : 8;
                const TPoint a = Headless.ScreenPoint(e, TPoint{ax, ay});
                const TPoint b = Headless.ScreenPoint(e, TPoint{bx, by});
                where += "drag from " + std::to_string(ax) + "," + std::to_string(ay) + " to " + std::to_string(bx) +
                         "," + std::to_string(by);
                Headless.MouseDown(a);
                Headless.MouseMove(b);
                Headless.AdvanceTime(250);
                Headless.MouseUp(b);
            }
            // Delivers the queued messages, so the checks see the edit after the step has been
            // handled.
            Headless.Pump();
            where += ", text now \"" + e.Text() + "\" caret " + std::to_string(e.CurrentChar()) + " sel " +
                     std::to_string(e.SelStart()) + "+" + std::to_string(e.SelLength()) + ", before: " + before;
            // Stops at the first fault, because the steps after it would only add failures from
            // the same cause.
            if (!Sound(e, where)) return;
            before = "\"" + e.Text() + "\" caret " + std::to_string(e.CurrentChar());
        }
        // The guard caps the loop at 100000 undos, so a CanUndo that never turns false ends the
        // test instead of hanging it.
        for (int guard = 0; e.CanUndo() && guard < 100000; ++guard)
            e.Undo();
        EXPECT_FALSE(e.CanUndo());
        EXPECT_EQ(e.Text(), start) << "seed " << Seed << ": undoing everything";
        // The answer is not needed, since any fault has already been recorded as a failure.
        Sound(e, "after undo");
    }

    // Owns every edit that Make creates.
    std::unique_ptr<TForm> Form;
};

// Each test runs every seed in turn on a fresh edit, 1500 steps each.
constexpr unsigned Seeds[] = {1, 2, 3, 20261213};
constexpr int Steps = 1500;

TEST_F(EditFuzz, EditKeepsCaretSelectionAndUndo) {
    for (unsigned seed : Seeds) {
        TNuvEdit& e = Make<TNuvEdit>();
        // The start text already holds a CR LF pair and multi-byte sequences, so the checks meet
        // them from the first step.
        e.SetText("ab\r\ncd e\xCC\x81 \xF0\x9F\x98\x80");
        Run(e, seed, Steps);
        e.Free();
        // Ends at the first failing seed, so its messages are not buried under those of the later
        // seeds.
        if (HasFailure()) return;
    }
}

TEST_F(EditFuzz, EditInOverwriteModeKeepsCaretSelectionAndUndo) {
    // An empty edit mode is overwrite mode; the fixture's destructor sets insert mode back.
    NuvApplication().SetEditMode({});
    for (unsigned seed : Seeds) {
        TNuvEdit& e = Make<TNuvEdit>();
        e.SetText("12345 \xE4\xB8\xAD");
        Run(e, seed, Steps);
        e.Free();
        if (HasFailure()) return;
    }
}

TEST_F(EditFuzz, SpinEditKeepsCaretSelectionAndUndo) {
    for (unsigned seed : Seeds) {
        TNuvSpinEdit& e = Make<TNuvSpinEdit>();
        // The text starts as the value 42, and the minimum of -50 lets the value go below zero.
        e.SetMinValue(-50);
        e.SetValue(42);
        Run(e, seed, Steps);
        e.Free();
        if (HasFailure()) return;
    }
}

TEST_F(EditFuzz, MemoKeepsCaretSelectionAndUndo) {
    for (unsigned seed : Seeds) {
        TNuvMemo& e = Make<TNuvMemo>();
        // The memo is enlarged and laid out before its text is set; the Lines flag adds Return and
        // Ctrl+Home/End and clicks on any row.
        e.SetBounds(10, 10, 200, 120);
        Headless.Pump();
        e.SetText("first line\r\nsecond e\xCC\x81 \xF0\x9F\x98\x80\r\n\r\nlast");
        Run(e, seed, Steps, true);
        e.Free();
        if (HasFailure()) return;
    }
}

TEST_F(EditFuzz, WrappingMemoKeepsCaretSelectionAndUndo) {
    for (unsigned seed : Seeds) {
        TNuvMemo& e = Make<TNuvMemo>();
        // A width of 90 with word wrap on breaks the lines into rows, so clicks and Up/Down cross
        // wrapped rows.
        e.SetBounds(10, 10, 90, 120);
        e.SetWordWrap(true);
        Headless.Pump();
        e.SetText("a few words that wrap\r\nover rows");
        Run(e, seed, Steps, true);
        e.Free();
        if (HasFailure()) return;
    }
}

} // namespace

namespace {

// What seeds 1 and 2 found: a click or drag aimed between CR and LF put the caret (and a
// selection's end) inside the pair.
TEST_F(EditFuzz, AClickBetweenCrAndLfPutsTheCaretBeforeThePair) {
    // In "ab\r\ncd" the characters are a=1, b=2, CR=3, LF=4, c=5, d=6, and the end is 7.
    TNuvEdit& e = Make<TNuvEdit>();
    e.SetText("ab\r\ncd");
    // A point the layout maps to the position of the LF.
    int x = -1;
    // Scans the client width from the left and stops at the first x that maps to position 4; the
    // ASSERT makes sure such an x exists.
    for (int i = 0; i < e.ClientRect().Width() && x < 0; ++i)
        if (e.GetCharNear(i) == 4) x = i;
    ASSERT_GE(x, 0);
    Headless.Click(e, TPoint{x, e.ClientRect().Height() / 2});
    // The caret lands at 3, before the CR, not at 4 between CR and LF.
    EXPECT_EQ(e.CurrentChar(), 3);
    Headless.Pump();
    // A drag from the end of the text (position 7) back to the same x must select from 3 to 7,
    // taking in the whole pair.
    const TPoint from = Headless.ScreenPoint(e, TPoint{e.CharPosToX(7), 8});
    const TPoint to = Headless.ScreenPoint(e, TPoint{x, 8});
    Headless.MouseDown(from);
    Headless.MouseMove(to);
    Headless.MouseUp(to);
    EXPECT_EQ(e.CurrentChar(), 3);
    EXPECT_EQ(e.SelStart(), 3);
    EXPECT_EQ(e.SelLength(), 4);
}

} // namespace
