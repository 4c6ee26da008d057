// The button bar's layout on its own: for a table of bars (orientation, hidden sections, items,
// scroll position, frame) where the section buttons, the item area, the items and the scroll
// buttons stand, which section shows open, and what is hit at a point. Items are 60 pixels
// long (the bar's large item height), section buttons 20, the item area 20 in from either side.

#include "controls/ControlsTestSupport.h"

#include "controls/containers/NuvButtonBar.h"
#include "controls/containers/NuvButtonBarLayout.h"

#include <array>
#include <memory>
#include <vector>

namespace {

struct TBarSpec {
    TNuvButtonBarOrientation Orientation = bbHorizontal;
    bool Single = false;
    TNuvButtonBarLayout::TFrame Frame;
    std::array<bool, 4> Hidden{};
    std::array<int, 4> Items{};
    int Open = 0;
    int ScrollPos = 0;
};

class ButtonBarLayoutTable : public ControlsTest {
protected:
    // Four sections with the spec's items, and a layout over them.
    void Build(const TBarSpec& Spec) {
        Bar = std::make_unique<TNuvButtonBar>(nullptr);
        for (int i = 0; i < 4; ++i) {
            Bar->AddNamedSection("S" + std::to_string(i));
            for (int j = 0; j < Spec.Items[std::size_t(i)]; ++j) Bar->AddNamedItemToSection(i, "I");
            Bar->Sections(i).SetVisible(!Spec.Hidden[std::size_t(i)]);
        }
        Bar->Sections(Spec.Open).SetScrollPos(Spec.ScrollPos);
        Layout = std::make_unique<TNuvButtonBarLayout>(Bar->SectionStore());
        Layout->SetOrientation(Spec.Orientation);
        Layout->SetSingleSectionMode(Spec.Single);
    }
    std::unique_ptr<TNuvButtonBar> Bar;
    std::unique_ptr<TNuvButtonBarLayout> Layout;
};

struct TLayoutCase {
    const char* Name;
    TBarSpec Spec;
    int Shown;
    std::array<TRect, 4> Buttons;
    TRect Area;
    std::vector<TRect> Items;
    TRect Up, Down;
    bool UpShows, DownShows;
    int ScrollPos;
};

TEST_F(ButtonBarLayoutTable, SectionsItemsAndScrollButtonsStandWhereTheRulesSay) {
    const TRect tall{0, 0, 150, 300}, wide{0, 0, 300, 100};
    const TLayoutCase cases[] = {
        // Buttons up to the open one from the top, the rest from the bottom; the area a pixel
        // from each: 2 * 20 + 1 = 41 to 300 - 2 * 20 - 1 = 259. Three items take 5 + 180 < 218:
        // no scroll button shows. The buttons stand 20 in from the right, 4 in from the area's
        // ends.
        {"horizontal, second open",
         {bbHorizontal, false, {tall, tall, 0}, {}, {0, 3, 0, 0}, 1, 0},
         1,
         {TRect{0, 0, 150, 20}, {0, 20, 150, 40}, {0, 260, 150, 280}, {0, 280, 150, 300}},
         {20, 41, 130, 259},
         {{20, 41, 130, 101}, {20, 101, 130, 161}, {20, 161, 130, 221}},
         {130, 45, 146, 61},
         {130, 239, 146, 255},
         false,
         false,
         0},
        // Side by side; the hidden third section has no button and takes no slot. Five items
        // need 305 > 238: the down button shows at the area's right, 4 from the top.
        {"vertical, third hidden",
         {bbVertical, false, {wide, wide, 0}, {false, false, true, false}, {5, 0, 0, 0}, 0, 0},
         0,
         {TRect{0, 0, 20, 100}, {260, 0, 280, 100}, {}, {280, 0, 300, 100}},
         {21, 20, 259, 80},
         {{21, 20, 81, 80}, {81, 20, 141, 80}, {141, 20, 201, 80}, {201, 20, 261, 80}, {261, 20, 321, 80}},
         {25, 4, 41, 20},
         {239, 4, 255, 20},
         false,
         true,
         0},
        // Inside a one-pixel border and a two-pixel bevel: buttons on the inner rectangle, the
        // area a further 2 + 20 in across the bar, 22 to 299 - 60 - 1 = 238 along it. A scroll
        // position beyond the end is held at 305 - 216 = 89: the up button shows, the down one
        // not.
        {"framed, scrolled past the end",
         {bbHorizontal, false, {tall, {1, 1, 149, 299}, 2}, {}, {5, 0, 0, 0}, 0, 1000},
         0,
         {TRect{1, 1, 149, 21}, {1, 239, 149, 259}, {1, 259, 149, 279}, {1, 279, 149, 299}},
         {23, 22, 127, 238},
         {{23, -67, 127, -7}, {23, -7, 127, 53}, {23, 53, 127, 113}, {23, 113, 127, 173}, {23, 173, 127, 233}},
         {128, 26, 144, 42},
         {128, 218, 144, 234},
         true,
         false,
         89},
        // One section alone: no buttons, the area a pixel in from the whole bar.
        {"single section mode",
         {bbHorizontal, true, {tall, tall, 0}, {}, {0, 0, 0, 0}, 2, 0},
         2,
         {TRect{}, {}, {}, {}},
         {20, 1, 130, 299},
         {},
         {130, 5, 146, 21},
         {130, 279, 146, 295},
         false,
         false,
         0},
        // A hidden open section gives way to the next visible one, round from the last to the
        // first.
        {"hidden last section asked open",
         {bbHorizontal, false, {tall, tall, 0}, {false, false, false, true}, {1, 0, 0, 0}, 3, 0},
         0,
         {TRect{0, 0, 150, 20}, {0, 260, 150, 280}, {0, 280, 150, 300}, {}},
         {20, 21, 130, 259},
         {{20, 21, 130, 81}},
         {130, 25, 146, 41},
         {130, 239, 146, 255},
         false,
         false,
         0},
    };
    for (const TLayoutCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Build(c.Spec);
        EXPECT_EQ(Layout->Arrange(c.Spec.Open, c.Spec.Frame), c.Shown);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Bar->Sections(i).DisplayRect(), c.Buttons[std::size_t(i)]) << i;
        const TNuvButtonBarSection& s = Bar->Sections(c.Shown);
        EXPECT_EQ(s.ClientRect(), c.Area);
        ASSERT_EQ(s.ItemCount(), int(c.Items.size()));
        for (int j = 0; j < s.ItemCount(); ++j) EXPECT_EQ(s.Items(j).DisplayRect(), c.Items[std::size_t(j)]) << j;
        EXPECT_EQ(s.UpBtnRect(), c.Up);
        EXPECT_EQ(s.DnBtnRect(), c.Down);
        EXPECT_EQ(Layout->UpButtonShows(c.Shown), c.UpShows);
        EXPECT_EQ(Layout->DownButtonShows(c.Shown), c.DownShows);
        EXPECT_EQ(s.ScrollPos(), c.ScrollPos);
    }
}

TEST_F(ButtonBarLayoutTable, WithNoVisibleSectionNothingHasAPlace) {
    Build({bbHorizontal, false, {{0, 0, 150, 300}, {0, 0, 150, 300}, 0}, {true, true, true, true}, {2, 0, 0, 0}, 0, 0});
    EXPECT_EQ(Layout->Arrange(0, {{0, 0, 150, 300}, {0, 0, 150, 300}, 0}), -1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Bar->Sections(i).DisplayRect(), TRect{}) << i;
        EXPECT_EQ(Bar->Sections(i).ClientRect(), TRect{}) << i;
    }
    EXPECT_EQ(Layout->SectionButtonAt({75, 10}), -1);
    EXPECT_EQ(Layout->ItemAt(0, {75, 30}), -1);
}

struct THitCase {
    TPoint At;
    int Section, Item;
};

TEST_F(ButtonBarLayoutTable, HitsFindTheButtonOrTheItemInsideTheArea) {
    // The first case above: buttons 0 to 20, 20 to 40, 260 to 280, 280 to 300; the area 20 to 130
    // across, 41 to 259 along; items from 41 every 60 up to 221.
    const TRect tall{0, 0, 150, 300};
    Build({bbHorizontal, false, {tall, tall, 0}, {}, {0, 3, 0, 0}, 1, 0});
    ASSERT_EQ(Layout->Arrange(1, {tall, tall, 0}), 1);
    const THitCase hits[] = {
        {{75, 10}, 0, -1},  {{75, 39}, 1, -1},   {{0, 265}, 2, -1},  {{149, 299}, 3, -1},
        {{75, 40}, -1, -1}, // the pixel between the buttons and the area
        {{75, 41}, -1, 0},  {{129, 100}, -1, 0}, {{20, 101}, -1, 1}, {{75, 220}, -1, 2},
        {{19, 60}, -1, -1}, // beside the area, on an item's row
        {{75, 230}, -1, -1}, // in the area after the last item
    };
    for (const THitCase& h : hits) {
        SCOPED_TRACE(testing::Message() << h.At.X << "," << h.At.Y);
        EXPECT_EQ(Layout->SectionButtonAt(h.At), h.Section);
        EXPECT_EQ(Layout->ItemAt(1, h.At), h.Item);
    }

    // Scrolled items above the area are not hit there; single section mode has no buttons to hit.
    Build({bbHorizontal, false, {tall, {1, 1, 149, 299}, 2}, {}, {5, 0, 0, 0}, 0, 1000});
    ASSERT_EQ(Layout->Arrange(0, {tall, {1, 1, 149, 299}, 2}), 0);
    EXPECT_EQ(Layout->ItemAt(0, {75, 10}), -1); // item 1 (-7 to 53) under the first button
    EXPECT_EQ(Layout->ItemAt(0, {75, 30}), 1);
    Layout->SetSingleSectionMode(true);
    EXPECT_EQ(Layout->SectionButtonAt({75, 10}), -1);
}

} // namespace
