// The pack's list box: the width of its widest item with large text scrolled sideways, items
// widened to it and scrolled by the bar and the horizontal wheel, and the vertical bar switched
// off; the image list box's pictures placed by its layout and picked by column.

#include "controls/ControlsTestSupport.h"

#include "controls/lists/NuvCheckListBox.h"
#include "platform/windows/SystemMetrics.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class ListBoxTest : public ControlsTest {
protected:
    // A list at (10, 10), 100 x 120, without a border, painted classic, with the given items.
    TNuvCustomListBox& MakeList(TForm& form, const std::vector<std::string>& items) {
        auto& list = MakeComponent<TNuvCustomListBox>(form);
        list.SetBorderStyle(bsNone);
        list.SetBounds(10, 10, 100, 120);
        list.SetThemeMode(ttmNone);
        for (const std::string& item : items)
            list.Items().Add(item);
        list.SetParent(&form);
        Headless.Pump();
        return list;
    }

    static bool HasBar(TNuvCustomListBox& list, std::uint32_t bar) {
        return (WindowSystem().GetStyle(list.Handle()) & bar) != 0;
    }

    // The width of a text in the list's font.
    static int TextWidthIn(const TNuvCustomListBox& list, const std::string& text) {
        TBitmap scratch(1, 1, pf24bit);
        scratch.Canvas().Font().Assign(list.Font());
        return scratch.Canvas().TextWidth(text);
    }
};

const std::string Short = "short";
const std::string Long = "a rather long item text";
const std::string Longer = "the longest item of them all, wider still";

// ScrollWidth is measured only for the sideways scrolling of large text; it follows every change
// of the items and of the font.
TEST_F(ListBoxTest, ScrollWidthFollowsTheWidestItem) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& list = MakeList(*form, {Short, Long});
    const auto w = [&](const std::string& text) { return TextWidthIn(list, text); };
    struct TCase {
        const char* What;
        std::function<void()> Change;
        std::function<int()> Expected;
    };
    const std::vector<TCase> cases{
        {"cut, not measured", [] {}, [] { return 0; }},
        {"switched on", [&] { list.SetLargeTextOptions(lbltHorzScrollBar); }, [&] { return w(Long); }},
        {"a narrower item added", [&] { list.Items().Add("x"); }, [&] { return w(Long); }},
        {"a wider item inserted", [&] { list.Items().Insert(0, Longer); }, [&] { return w(Longer); }},
        {"the widest deleted", [&] { list.Items().Delete(0); }, [&] { return w(Long); }},
        {"an item made wider", [&] { list.Items().Put(0, Longer + "!"); }, [&] { return w(Longer + "!"); }},
        {"the widest made narrow", [&] { list.Items().Put(0, Short); }, [&] { return w(Long); }},
        {"a bigger font", [&] { list.Font().SetSize(list.Font().Size() + 6); }, [&] { return w(Long); }},
        {"emptied", [&] { list.Items().Clear(); }, [] { return 0; }},
        {"filled again", [&] { list.Items().Add(Short); }, [&] { return w(Short); }},
        {"ellipsis instead", [&] { list.SetLargeTextOptions(lbltEndEllipsis); }, [] { return 0; }},
    };
    int previous = 0;
    for (const TCase& c : cases) {
        c.Change();
        EXPECT_EQ(list.ScrollWidth(), c.Expected()) << c.What;
        if (std::string(c.What) == "a bigger font") {
            EXPECT_GT(list.ScrollWidth(), previous) << "measured again";
        }
        previous = list.ScrollWidth();
    }
    // Published, read-only.
    const TPropInfo* prop = list.ClassInfo().FindProperty("ScrollWidth");
    ASSERT_NE(prop, nullptr);
    EXPECT_TRUE(prop->ReadOnly());
    form.reset();
}

// The check list's items start after the check column: it is part of their width.
TEST_F(ListBoxTest, CheckListItemsAreAsWideAsColumnAndText) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& list = MakeComponent<TNuvCheckListBox>(*form);
    list.SetLargeTextOptions(lbltHorzScrollBar);
    list.Items().Add(Long);
    EXPECT_EQ(list.ScrollWidth(), list.CheckColumnWidth() + TextWidthIn(list, Long));
    list.SetBtnGap(7);
    EXPECT_EQ(list.ScrollWidth(), list.CheckColumnWidth() + TextWidthIn(list, Long));
    form.reset();
}

// One item wider than the 100-pixel list: the item is its text's width plus two margins wide,
// and the bar and the horizontal wheel scroll sideways over it. The item draws a mark at the
// first and the last column of its text rectangle.
TEST_F(ListBoxTest, ALongItemIsWidenedAndScrollsSideways) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& list = MakeList(*form, {Longer + Longer});
    list.SetMargin(3);
    std::vector<TRect> drawn;
    list.OnDrawItem = [&](TWinControl*, int, TRect r, TOwnerDrawState) {
        drawn.push_back(r);
        list.Canvas().FillRect(TRect::FromSize(r.Left, r.Top, 1, r.Height()), clRed);
        list.Canvas().FillRect(TRect::FromSize(r.Right - 1, r.Top, 1, r.Height()), clBlue);
    };
    list.Invalidate();
    Headless.Pump();
    EXPECT_EQ(list.ClientWidth(), 100);
    EXPECT_EQ(list.ItemRect(0), TRect(0, 0, 100, 16)) << "cut: as wide as the list";
    EXPECT_FALSE(HasBar(list, WS_HSCROLL));

    list.SetLargeTextOptions(lbltHorzScrollBar);
    drawn.clear();
    Headless.Pump();
    const int w = TextWidthIn(list, Longer + Longer);
    ASSERT_GT(w, 100);
    EXPECT_EQ(list.ItemRect(0), TRect(0, 0, w + 6, 16));
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back(), TRect(3, 0, w + 3, 15)) << "the text rectangle holds the whole text";
    EXPECT_TRUE(HasBar(list, WS_HSCROLL));
    TScrollInfo info;
    info.fMask = SIF_ALL;
    GetScrollInfo(list.Handle(), SB_HORZ, info);
    EXPECT_EQ(info.nMax, w + 6 - 1);
    EXPECT_EQ(info.nPage, 100u);
    TBitmap shot = Snapshot(list);
    EXPECT_EQ(shot.GetPixel(3, 5), clRed);

    // The bar's right arrow: a line (the average character width) to the right.
    TBitmap scratch(1, 1, pf24bit);
    scratch.Canvas().Font().Assign(list.Font());
    const int line = scratch.Canvas().TextMetrics().AveCharWidth;
    const int bar = GetSystemMetrics(SM_CYHSCROLL);
    Headless.Click(list, TPoint{100 - 3, list.ClientHeight() + bar / 2});
    Headless.Pump();
    EXPECT_EQ(list.HorzOffset(), line);
    shot = Snapshot(list);
    if (3 - line >= 0) {
        EXPECT_EQ(shot.GetPixel(3 - line, 5), clRed);
    }
    EXPECT_NE(shot.GetPixel(3, 5), clRed);

    // The horizontal wheel, a notch to the right: three lines more.
    SendMessage(list.Handle(), WM_MOUSEHWHEEL, MakeWParam(0, WHEEL_DELTA),
                PointToLParam(THeadlessDesktop::ScreenPoint(list, TPoint{50, 8})));
    Headless.Pump();
    EXPECT_EQ(list.HorzOffset(), line + 3 * line);

    // To the end: the text's last column stands one margin left of the list's right edge.
    SendMessage(list.Handle(), WM_HSCROLL, MakeWParam(SB_RIGHT, 0));
    Headless.Pump();
    EXPECT_EQ(list.HorzOffset(), w + 6 - 100);
    shot = Snapshot(list);
    for (const int y : {0, 7, 14}) {
        EXPECT_EQ(shot.GetPixel(100 - 3 - 1, y), clBlue) << y;
        EXPECT_NE(shot.GetPixel(100 - 3, y), clBlue) << y;
    }

    // Wide enough again: no widening, no bar.
    list.SetWidth(w + 10);
    Headless.Pump();
    EXPECT_EQ(list.ItemRect(0), TRect(0, 0, w + 10, 16));
    EXPECT_EQ(list.HorzOffset(), 0);
    EXPECT_FALSE(HasBar(list, WS_HSCROLL));
    form.reset();
}

// Off, the vertical bar stays hidden even with more items than fit; the keys still scroll.
TEST_F(ListBoxTest, VerticalScrollBarOffHidesTheBar) {
    auto form = MakeForm({0, 0, 300, 200});
    std::vector<std::string> items;
    for (int i = 0; i < 30; ++i)
        items.push_back("Item " + std::to_string(i));
    auto& list = MakeList(*form, items);
    EXPECT_TRUE(HasBar(list, WS_VSCROLL));
    EXPECT_EQ(list.ClientWidth(), 100 - GetSystemMetrics(SM_CXVSCROLL));

    list.SetVerticalScrollBar(false);
    Headless.Pump();
    EXPECT_FALSE(HasBar(list, WS_VSCROLL));
    EXPECT_EQ(list.ClientWidth(), 100);
    list.SetFocus();
    Headless.PressKey(VK_END);
    Headless.Pump();
    EXPECT_EQ(list.ItemIndex(), 29);
    EXPECT_EQ(list.TopIndex(), 30 - 120 / 16);
    EXPECT_FALSE(HasBar(list, WS_VSCROLL)) << "scrolling does not bring it back";
    list.Items().Add("one more");
    EXPECT_FALSE(HasBar(list, WS_VSCROLL)) << "nor do new items";

    list.SetVerticalScrollBar(true);
    Headless.Pump();
    EXPECT_TRUE(HasBar(list, WS_VSCROLL));
    EXPECT_EQ(list.ClientWidth(), 100 - GetSystemMetrics(SM_CXVSCROLL));
    form.reset();
}

// Six pictures of 10 x 24, each of its own colour, two per image number; items 30 high. The text
// rectangle of item k is (1, 30k) - (119, 30k + 29); the picture block is 24 high (taller than
// the text), so centred it starts 2 pixels down.
TEST_F(ListBoxTest, ImageListBoxPlacesThePictureByItsLayoutAndColumn) {
    auto form = MakeForm({0, 0, 300, 200});
    TCustomImageList images(10, 24);
    const std::vector<TColor> colours{clRed, clLime, clBlue, clYellow, clFuchsia, clAqua};
    for (const TColor c : colours) {
        TBitmap picture(10, 24, pf24bit);
        picture.Canvas().FillRect(picture.BoundsRect(), c);
        images.Add(picture);
    }
    auto& list = MakeComponent<TNuvCustomImageListBox>(*form);
    list.SetBorderStyle(bsNone);
    list.SetBounds(10, 10, 120, 130);
    list.SetThemeMode(ttmNone);
    list.SetItemHeight(30);
    for (const char* item : {"A", "B", "C", "D"})
        list.Items().Add(item);
    list.SetImageList(&images);
    list.SetParent(form.get());
    Headless.Pump();
    EXPECT_EQ(list.Layout().Alignment(), agCenterLeft);
    EXPECT_EQ(list.Layout().AlignText2Glyph(), taRight);
    EXPECT_EQ(list.GlyphNumber(), 1);
    EXPECT_EQ(list.GlyphColumn(), 0);

    // Where a picture shows: its colour on its four corners and the background just outside.
    const auto expectPicture = [&](const TBitmap& shot, int item, int left, TColor colour) {
        SCOPED_TRACE("item " + std::to_string(item) + " at " + std::to_string(left));
        const int top = 30 * item + 2;
        for (const TPoint p :
             {TPoint{left, top}, TPoint{left + 9, top}, TPoint{left, top + 23}, TPoint{left + 9, top + 23}})
            EXPECT_EQ(shot.GetPixel(p.X, p.Y), colour) << p.X << "," << p.Y;
        for (const TPoint p : {TPoint{left - 1, top}, TPoint{left + 10, top + 5}, TPoint{left, top - 1},
                               TPoint{left + 9, top + 24}})
            EXPECT_EQ(ColorToRGB(shot.GetPixel(p.X, p.Y)), ColorToRGB(clWindow)) << p.X << "," << p.Y;
    };
    // The default: at the left of the text rectangle, the text after it.
    TBitmap shot = Snapshot(list);
    for (int i = 0; i < 4; ++i)
        expectPicture(shot, i, 1, colours[std::size_t(i)]);

    // Two pictures per image number, the second shown: image number k shows picture 2k + 1; item
    // 3 would need picture 7 and shows none.
    list.SetGlyphNumber(2);
    list.SetGlyphColumn(1);
    Headless.Pump();
    shot = Snapshot(list);
    expectPicture(shot, 0, 1, clLime);
    expectPicture(shot, 1, 1, clYellow);
    expectPicture(shot, 2, 1, clAqua);
    EXPECT_EQ(list.GetPictureIndex(3), -1);
    // (Its text starts where the picture would be: above and below the text is background.)
    for (const TPoint p : {TPoint{1, 92}, TPoint{10, 92}, TPoint{1, 115}, TPoint{10, 115}})
        EXPECT_EQ(ColorToRGB(shot.GetPixel(p.X, p.Y)), ColorToRGB(clWindow)) << p.X << "," << p.Y;

    // Text first, the picture after it, the block at the right: the picture ends at the text
    // rectangle's right edge.
    list.Layout().SetAlignText2Glyph(taLeft);
    list.Layout().SetAlignment(agCenterRight);
    Headless.Pump();
    shot = Snapshot(list);
    expectPicture(shot, 0, 119 - 10, clLime);
    expectPicture(shot, 2, 119 - 10, clAqua);
    EXPECT_EQ(ColorToRGB(shot.GetPixel(1, 14)), ColorToRGB(clWindow)) << "the text stands left of it";
    form.reset();
}

} // namespace
