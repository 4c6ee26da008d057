// Typing into a long line: the keys shape the text around them alone, and the edit places the
// caret, hit-tests and paints as it does for the same text set anew.

#include "EditTestSupport.h"

#include "LongLineText.h"
#include "support/PixelPicture.h"

namespace {

class EditLongLineTest : public EditTest {
protected:
    // The extents of the whole text in the edit's font, as one measure of it answers them.
    std::vector<int> WholeExtents() {
        TBitmap scratch(1, 1);
        scratch.Canvas().Font().Assign(Edit->EffectiveFont());
        return scratch.Canvas().PartialExtents(Edit->Text());
    }
};

TEST_F(EditLongLineTest, KeysShapeAroundThemselvesAndKeepTheWholeLinesExtents) {
    Edit->SetText(LongLine(4000));
    Focus();
    Edit->SetCurrentChar(2000);
    Headless.Pump();
    struct TStep {
        const char* Name;
        std::function<void()> Do;
        bool Around = true; // shapes around the change alone
    } steps[] = {
        {"a letter", [&] { Key('K'); }},
        {"Backspace", [&] { Key(VK_BACK); }},
        {"Delete", [&] { Key(VK_DELETE); }},
        {"a ligature's letters", [&] { Type("ffi"); }},
        {"a combining mark", [&] { Type("e\xCC\x81"); }},
        {"a letter at the start", [&] { Key(VK_HOME), Type("Q"); }},
        {"Backspace at the start", [&] { Key(VK_BACK); }},
        {"a letter at the end", [&] { Key(VK_END), Type("z"); }},
        {"changes far apart in one batch",
         [&] {
             Edit->BeginUpdate();
             Edit->Replace(3000, 4, "later");
             Edit->Replace(100, 3, "sooner");
             Edit->Replace(1200, 0, "amid");
             Edit->EndUpdate();
             Headless.Pump();
         },
         false},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Do();
        if (step.Around) {
            EXPECT_LE(Edit->DisplayText().Extents().ShapedScalars(), 200);
        }
        const std::vector<int> whole = WholeExtents();
        ASSERT_EQ(Edit->DisplayText().Extents().Extents(), whole);
        // The caret stands after the extent of the characters before it (one scalar each here
        // but for the marks, which the caret never splits).
        const int caret = Edit->TextModel().OffsetOf(Edit->CurrentChar());
        const int x = Edit->TextRect().Left + Edit->DisplayText().ScrollOffset() +
                      (caret > 0 ? whole[std::size_t(caret - 1)] : 0);
        EXPECT_EQ(Edit->CharPosToX(Edit->CurrentChar()), x + 1);
        EXPECT_EQ(Edit->GetCharNear(x), Edit->CurrentChar());
    }
}

TEST_F(EditLongLineTest, ATypedLongLinePaintsAsTheSameTextSetAnew) {
    auto& fresh = MakeComponent<TNuvEdit>(*Form);
    fresh.SetThemeMode(ttmNone);
    fresh.SetBounds(10, 60, 150, 21);
    fresh.SetParent(Form.get());
    Edit->SetText(LongLine(3000));
    Focus();
    Edit->SetCurrentChar(1500);
    Headless.Pump();
    Type("Typed here, ffi e\xCC\x81 ");
    Key(VK_BACK);
    Key(VK_DELETE);
    // Both are compared unfocused, without a caret.
    auto& other = MakeComponent<TNuvEdit>(*Form);
    other.SetBounds(10, 120, 50, 21);
    other.SetParent(Form.get());
    other.SetFocus();
    fresh.SetText(Edit->Text());
    for (TNuvEdit* e : {Edit, &fresh}) {
        // The same moves of the caret leave both scrolled alike.
        e->SetCurrentChar(e->TextModel().Length() + 1);
        e->SetCurrentChar(1512);
    }
    Headless.Pump();
    ASSERT_EQ(Edit->DisplayText().ScrollOffset(), fresh.DisplayText().ScrollOffset());
    ASSERT_LT(Edit->DisplayText().ScrollOffset(), -5000);
    const TBitmap typed = Snapshot(*Edit), set = Snapshot(fresh);
    ASSERT_EQ(typed.Width(), set.Width());
    EXPECT_TRUE(SamePixels(typed, set));
}

} // namespace
