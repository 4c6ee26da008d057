// The caret settings and the platform caret built from them, and the undo stack.

#include "controls/edits/EditTestSupport.h"

#include "controls/edits/NuvDynLIFOBuffer.h"
#include "platform/windows/Window.h"

namespace {

TEST_F(EditTest, CaretShapesFollowTheStyle) {
    struct TCase {
        TNuvCaretStyles Style;
        int Width, Height;
    };
    // Caret width 4, height 9 and font height 15 are set once; each style picks from these three
    // numbers.
    Edit->Caret().SetWidth(4);
    Edit->Caret().SetHeight(9);
    Edit->Caret().SetFontHeight(15);
    // csDefault is 1 wide and as tall as the font (15). The block styles use the set width and
    // height (4 x 9). csUnder and csOver are the set width and 1 high.
    const TCase cases[] = {{csDefault, 1, 15}, {csBlock, 4, 9}, {csUnderBlock, 4, 9}, {csUnder, 4, 1}, {csOver, 4, 1}};
    for (const TCase& c : cases) {
        Edit->Caret().SetStyle(c.Style);
        EXPECT_EQ(Edit->Caret().CaretSize().cx, c.Width);
        EXPECT_EQ(Edit->Caret().CaretSize().cy, c.Height);
    }
    // With csBitmap the caret takes the bitmap's own size, 3 x 11. In cbStretch mode the width
    // becomes the caret's set width of 4.
    auto bmp = std::make_shared<TBitmap>(3, 11);
    Edit->Caret().SetBitmap(bmp);
    Edit->Caret().SetStyle(csBitmap);
    EXPECT_EQ(Edit->Caret().CaretSize().cx, 3);
    EXPECT_EQ(Edit->Caret().CaretSize().cy, 11);
    Edit->Caret().SetCaretBmpMode(cbStretch);
    EXPECT_EQ(Edit->Caret().CaretSize().cx, 4);
}

TEST_F(EditTest, CaretBlinksAtItsRateOnlyWhileFocused) {
    Edit->Caret().SetBlinkRate(300);
    Focus();
    // There is one platform caret for the whole window system, and the test checks which window
    // owns it.
    TSystemCaret& caret = WindowSystem().Caret();
    EXPECT_EQ(caret.Owner(), Edit->Handle());
    EXPECT_EQ(caret.BlinkTime(), 300u);
    EXPECT_TRUE(Edit->Caret().Shown());
    auto& other = MakeComponent<TNuvEdit>(*Form);
    other.SetBounds(10, 100, 50, 21);
    other.SetParent(Form.get());
    // The second edit's caret is disabled, so focusing that edit takes the platform caret away
    // from Edit without another edit's caret replacing it.
    other.Caret().SetCanEnable(false);
    other.SetFocus();
    Headless.Pump();
    EXPECT_FALSE(Edit->Caret().Exists());
    EXPECT_NE(caret.Owner(), Edit->Handle());

    // A caret with no owner still copies its settings through Assign.
    TNuvCaret copy(nullptr);
    copy.Assign(Edit->Caret());
    EXPECT_EQ(copy.BlinkRate(), 300);
}

TEST(DynLIFOBuffer, LastInFirstOutAndDisposesOnClear) {
    TNuvDynLIFOBuffer b;
    int disposed = 0;
    // OnDispose receives each item the buffer disposes of; here it counts them and deletes the
    // int.
    b.OnDispose = [&](void* item) {
        ++disposed;
        delete static_cast<int*>(item);
    };
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(b.Get(), nullptr);
    for (int i = 0; i < 3; ++i)
        b.Put(new int(i));
    EXPECT_EQ(b.Count(), 3);
    EXPECT_FALSE(b.IsFull());
    // Get pops the top item, the last one put (2). The popped item is no longer disposed of by the
    // buffer, so the test takes ownership of it.
    std::unique_ptr<int> top(static_cast<int*>(b.Get()));
    EXPECT_EQ(*top, 2);
    b.Clear();
    // Clear disposes only the two items still held.
    EXPECT_EQ(disposed, 2);
    EXPECT_TRUE(b.IsEmpty());
}

} // namespace
