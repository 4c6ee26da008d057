// The multi-column list: splitting items at the delimiter, the column operations, sorting, the
// columns and grid lines to the pixel, the header's settings and scripted use.

#include "controls/ControlsTestSupport.h"

#include "controls/lists/NuvMultiColumnListBox.h"
#include "platform/core/IniFiles.h"
#include "platform/core/PublishedProperties.h"
#include "platform/script/ScriptRunner.h"
#include "support/PixelPicture.h"
#include "themes/NuvThemes.h"

#include <string>
#include <vector>

namespace {

class MultiColumnListBoxTest : public ControlsTest {
protected:
    // The demonstration's list: 249 x 81, sections "1", "2", "3" of 50 pixels, items of 16.
    TNuvListBox& MakeList(TForm& form,
                          const std::vector<std::string>& items = {"a;b;c", "aa;bb;cc", "d;e;f"}) {
        auto& list = MakeComponent<TNuvListBox>(form);
        list.SetName("Columns");
        list.SetBounds(10, 10, 249, 81);
        list.SetThemeMode(ttmNone);
        list.SetHeaderSectionsText("1,50\n2,50\n3,50");
        list.LB().SetItemHeight(16);
        list.LB().Font().SetColor(clBlack);
        for (const std::string& item : items)
            list.Items().Add(item);
        list.SetParent(&form);
        Headless.Pump();
        return list;
    }

    // The columns x where item's row (from y0, 15 rows) shows dark ink.
    static std::vector<int> InkColumns(const TBitmap& shot, int y0) {
        std::vector<int> xs;
        for (int x = 0; x < shot.Width(); ++x)
            for (int y = y0; y < y0 + 15; ++y) {
                const TColor c = shot.GetPixel(x, y);
                if ((c & 0xFF) < 0x80 && ((c >> 8) & 0xFF) < 0x80 && ((c >> 16) & 0xFF) < 0x80) {
                    xs.push_back(x);
                    break;
                }
            }
        return xs;
    }
};

// ---- splitting -------------------------------------------------------------------------------

TEST(MultiColumnParts, PartStringAndColumnsSplitAtTheDelimiter) {
    struct TCase {
        const char* Item;
        std::vector<std::string> Parts; // columns 0, 1, 2, 3
        std::vector<std::string> Drawn; // the columns an item draws
    };
    const TCase cases[] = {
        {"a;b;c", {"a", "b", "c", ""}, {"a", "b", "c"}},
        {"a;;c", {"a", "", "c", ""}, {"a", "", "c"}},
        {"a;b;", {"a", "b", "", ""}, {"a", "b"}},
        {"abc", {"abc", "", "", ""}, {"abc"}},
        {";x", {"", "x", "", ""}, {"", "x"}},
        {"", {"", "", "", ""}, {""}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Item);
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(NuvGetPartString(c.Item, col, ';'), c.Parts[std::size_t(col)]) << "column " << col;
        EXPECT_EQ(NuvGetPartString(c.Item, -1, ';'), "");
        std::vector<std::string> drawn;
        for (std::string_view s : NuvSplitColumns(c.Item, ';'))
            drawn.emplace_back(s);
        EXPECT_EQ(drawn, c.Drawn);
    }
    EXPECT_EQ(NuvGetPartString("a|b", 1, '|'), "b");
}

TEST_F(MultiColumnListBoxTest, ItemPartsReadAndWriteWithinTheList) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& list = MakeList(*form, {"a", "x;y;z"});
    EXPECT_EQ(list.ItemPart(1, 2), "z");
    EXPECT_EQ(list.ItemPart(2, 0), "") << "an item past the list";
    EXPECT_EQ(list.ItemPart(-1, 0), "");
    list.SetItemPart(0, 2, "X");
    EXPECT_EQ(list.Items().Get(0), "a;;X");
    list.SetItemPart(1, 1, "");
    EXPECT_EQ(list.Items().Get(1), "x;;z");
    list.SetItemPart(2, 0, "ignored");
    list.SetItemPart(0, -1, "ignored");
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items().Get(0), "a;;X");
    EXPECT_EQ(list.AddLine({"p", "q", "r"}), 2);
    EXPECT_EQ(list.Items().Get(2), "p;q;r");
    list.SetDelimiterText("|");
    EXPECT_EQ(list.ItemPart(2, 0), "p;q;r");
    EXPECT_THROW(list.SetDelimiterText("||"), EInvalidOperation);
    form.reset();
}

TEST_F(MultiColumnListBoxTest, SpecialSortByColumnsAndByHandler) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& list = MakeList(*form, {"b;2", "a;3", "c;1", "a;1", "B;9"});
    list.SpecialSort({0, 1});
    EXPECT_EQ(list.Items().Text(), "B;9\na;1\na;3\nb;2\nc;1\n") << "ordinal: capitals first";
    list.SetSortDescending(true);
    list.SpecialSort({1});
    EXPECT_EQ(list.ItemPart(0, 1), "9");
    EXPECT_EQ(list.ItemPart(4, 1), "1");
    // A handler that answers at random leaves every item there, in some order.
    unsigned seed = 7;
    list.OnSSCompareItem = [&](TObject*, const std::string&, const std::string&, int& result) {
        seed = seed * 1103515245u + 12345u;
        result = int(seed >> 16) % 3 - 1;
    };
    for (int i = 0; i < 200; ++i)
        list.Items().Add(std::to_string(i));
    list.SpecialSort();
    EXPECT_EQ(list.Count(), 205);
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(list.Items().Get(i));
    std::sort(items.begin(), items.end());
    EXPECT_EQ(std::unique(items.begin(), items.end()), items.end()) << "an item was lost or doubled";
    form.reset();
}

TEST_F(MultiColumnListBoxTest, IniStringAndHeaderSections) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& list = MakeList(*form);
    EXPECT_EQ(list.GetIniString(), "50,50,50");
    EXPECT_EQ(list.ColumnsWidth(), 150);
    list.SetIniString("10,x,30,40");
    EXPECT_EQ(list.GetIniString(), "10,50,30,40");
    EXPECT_EQ(list.Header().Sections()[3].Text(), "S. 4");
    list.SetHeaderSectionsText("Name,80\nSize,40,taRightJustify\nA, B,20,taCenter");
    EXPECT_EQ(list.HeaderSectionsText(), "Name,80\nSize,40,taRightJustify\nA, B,20,taCenter");
    EXPECT_THROW(list.SetHeaderSectionsText("Name"), EInvalidOperation);
    EXPECT_EQ(list.Header().Sections().Count(), 3) << "a bad text changes nothing";
    EXPECT_EQ(list.Header().GetSectionWidth(7), 0);
    // The same sections as a list of lines: an edit of the list is an edit of the sections.
    TStrings& lines = list.HeaderSectionLines();
    ASSERT_EQ(lines.Count(), 3);
    lines.Add("Date,60");
    lines.Delete(1);
    EXPECT_EQ(list.HeaderSectionsText(), "Name,80\nA, B,20,taCenter\nDate,60");
    form.reset();
}

// ---- ini storage -----------------------------------------------------------------------------

// The widths go to the storage when the list goes, and a list that loads reads them back over its
// designed sections (adding a section for a width it has none for); each way tells its handler.
TEST_F(MultiColumnListBoxTest, TheWidthsAreWrittenWhenTheListGoesAndReadWhenOneLoads) {
    auto form = MakeForm({0, 0, 300, 200});
    TMemIniFile ini("");
    std::vector<std::string> told;
    const auto tell = [&](const char* what) {
        return [&, what](TObject* sender, TCustomIniFile& storage, const std::string& section) {
            EXPECT_EQ(&storage, &ini);
            told.push_back(std::string(what) + " " + section + " " +
                           static_cast<TNuvListBox*>(sender)->GetIniString());
        };
    };
    auto& list = MakeList(*form);
    list.SetIniUse(ioUseLink);
    list.SetIniLink(&ini);
    list.SetSection("Columns");
    list.SetIniKey("Widths");
    list.OnIniWriteData = tell("wrote");
    list.Header().SetSectionWidth(1, 70);
    list.Header().SetSectionWidth(2, 30);
    list.Free();
    EXPECT_EQ(ini.ReadString("Columns", "Widths", "none"), "50,70,30");

    ini.WriteString("Columns", "Widths", "50,70,30,25");
    auto& other = MakeComponent<TNuvListBox>(*form);
    other.BeginLoading();
    other.SetHeaderSectionsText("1,50\n2,50\n3,50");
    other.SetIniUse(ioUseLink);
    other.SetIniLink(&ini);
    other.SetSection("Columns");
    other.SetIniKey("Widths");
    other.OnIniReadData = tell("read");
    EXPECT_EQ(other.GetIniString(), "50,50,50") << "nothing is read while loading";
    other.EndLoading();
    EXPECT_EQ(other.GetIniString(), "50,70,30,25");
    EXPECT_EQ(other.Header().Sections()[3].Text(), "S. 4");
    EXPECT_EQ(told, (std::vector<std::string>{"wrote Columns 50,70,30", "read Columns 50,70,30,25"}));
    form.reset();
}

// IniUse chooses the storage: none writes nowhere, the link or the application's shared one
// under the default section and key; the application's when there is none writes nowhere either.
TEST_F(MultiColumnListBoxTest, IniUseChoosesWhereTheWidthsGo) {
    struct TCase {
        TNuvIniUse Use;
        bool Shared; // the application has a shared storage
        const char* InLink;
        const char* InShared;
    };
    const TCase cases[] = {
        {ioNone, true, "", ""},
        {ioUseLink, true, "50,50,50", ""},
        {ioUseGlobal, true, "", "50,50,50"},
        {ioUseGlobal, false, "", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(NuvIniUseInfo().Name(c.Use)) + (c.Shared ? " shared" : ""));
        TMemIniFile link(""), shared("");
        NuvSetGlobalIniFile(c.Shared ? &shared : nullptr);
        auto form = MakeForm({0, 0, 300, 200});
        auto& list = MakeList(*form);
        int writes = 0;
        list.OnIniWriteData = [&](TObject*, TCustomIniFile&, const std::string&) { ++writes; };
        EXPECT_EQ(list.IniUse(), ioNone);
        EXPECT_EQ(list.IniLink(), nullptr);
        list.SetIniLink(&link);
        list.SetIniUse(c.Use);
        form.reset();
        NuvSetGlobalIniFile(nullptr);
        EXPECT_EQ(link.ReadString("Common", "ListBoxData", ""), c.InLink);
        EXPECT_EQ(shared.ReadString("Common", "ListBoxData", ""), c.InShared);
        EXPECT_EQ(writes, *c.InLink || *c.InShared ? 1 : 0);
        TStringList inLink, inShared;
        link.ReadSections(inLink);
        shared.ReadSections(inShared);
        EXPECT_EQ(inLink.Count() + inShared.Count(), writes) << "nothing else is written";
    }
    // Published with their defaults.
    auto form = MakeForm({0, 0, 300, 200});
    auto& list = MakeList(*form);
    const std::pair<const char*, const char*> published[] = {
        {"IniUse", "ioNone"}, {"Section", "Common"}, {"IniKey", "ListBoxData"}};
    for (const auto& [name, value] : published) {
        const TPropInfo* prop = GetPropInfo(list, name);
        ASSERT_NE(prop, nullptr) << name;
        EXPECT_EQ(GetPropText(list, *prop), value) << name;
    }
    form.reset();
}

// A damaged or hostile stored string: entries that are no numbers (or numbers outside the int
// range) leave their sections, widths are brought into 0 .. MaxControlExtent, and no more than
// MaxStoredColumns entries are read.
TEST_F(MultiColumnListBoxTest, AHostileStoredStringIsClamped) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& list = MakeList(*form);
    TMemIniFile ini("");
    list.SetIniUse(ioUseLink);
    list.SetIniLink(&ini);
    struct TCase {
        std::string Stored;
        std::string Widths;
    };
    const std::string max = std::to_string(MaxControlExtent);
    const TCase cases[] = {
        {"", "50,50,50"},
        {"abc", "50,50,50"},
        {"1;2;3", "50,50,50"},
        {"-20,x,99999", "0,50," + max},
        {"2147483647,-2147483648", max + ",0,50"},
        {"99999999999999999999,1e3, 7 ", "50,50,7"},
        {"0x10,$20,+5,12px", "50,50,50"},
        {",,,,40", "50,50,50,50,40"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Stored);
        list.SetHeaderSectionsText("1,50\n2,50\n3,50");
        ini.WriteString("Common", "ListBoxData", c.Stored);
        list.ReadData();
        EXPECT_EQ(list.GetIniString(), c.Widths);
        Headless.Pump();
    }
    // Thousands of entries: the sections stop at the limit.
    std::string many;
    for (int i = 0; i < 20000; ++i)
        many += "7,";
    list.SetHeaderSectionsText("1,50");
    ini.WriteString("Common", "ListBoxData", many);
    list.ReadData();
    EXPECT_EQ(list.Header().Sections().Count(), TNuvListBox::MaxStoredColumns);
    EXPECT_EQ(list.ColumnsWidth(), 7 * TNuvListBox::MaxStoredColumns);
    Headless.Pump();
    form.reset();
}

// ---- pixels ----------------------------------------------------------------------------------

// The example: with the list's margin of 1 the text rectangle starts at x = 1, so "a" is drawn in
// x 2..49, "b" in 52..99 and "c" in 102..149; vertical lines fall at 50, 100 and 150.
TEST_F(MultiColumnListBoxTest, ColumnsAndGridLinesToThePixel) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& list = MakeList(*form, {"a;b;c", "   ", "w;x;y;z", "q"});
    list.SetHeight(120);
    list.SetGridLines(glBoth);
    list.SetGridHorzColor(clRed);
    list.SetGridVertColor(clBlue);
    Headless.Pump();
    const TBitmap shot = Snapshot(list.LB());
    auto within = [](const std::vector<int>& xs, int lo, int hi) {
        return std::count_if(xs.begin(), xs.end(), [&](int x) { return x >= lo && x <= hi; });
    };
    struct TRow {
        const char* Name;
        int Item;
        bool Ink[3]; // ink under each section
    };
    const TRow rows[] = {
        {"three columns", 0, {true, true, true}},
        {"blank: no text", 1, {false, false, false}},
        {"more columns than sections", 2, {true, true, true}},
        {"fewer columns", 3, {true, false, false}},
    };
    for (const TRow& r : rows) {
        SCOPED_TRACE(r.Name);
        const std::vector<int> ink = InkColumns(shot, r.Item * 16);
        const std::size_t inColumns = within(ink, 2, 49) + within(ink, 52, 99) + within(ink, 102, 149);
        EXPECT_EQ(inColumns, ink.size()) << "ink outside the columns";
        EXPECT_EQ(within(ink, 2, 49) > 0, r.Ink[0]);
        EXPECT_EQ(within(ink, 52, 99) > 0, r.Ink[1]);
        EXPECT_EQ(within(ink, 102, 149) > 0, r.Ink[2]);
        // Every item keeps its horizontal line, the blank one too.
        for (const int x : {0, 30, 120, 200})
            EXPECT_EQ(shot.GetPixel(x, r.Item * 16 + 15), clRed) << "x " << x;
    }
    // Vertical lines over the whole height, below the last item too; nothing next to them.
    for (const int y : {0, 7, 20, 40, 63, shot.Height() - 1}) {
        for (const int x : {50, 100, 150})
            EXPECT_EQ(shot.GetPixel(x, y), clBlue) << x << "," << y;
        for (const int x : {49, 51, 99, 101, 151})
            EXPECT_NE(shot.GetPixel(x, y), clBlue) << x << "," << y;
    }
    EXPECT_NE(shot.GetPixel(20, 4 * 16 + 15), clRed) << "no line below the last item";
    form.reset();
}

TEST_F(MultiColumnListBoxTest, SelectedAndAlternateLines) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& list = MakeList(*form, {"a;b", "c;d", "e;f"});
    list.SetAlternateColors(true);
    list.SetAltLineColor(clYellow);
    list.SetSelectedColor(clNavy);
    list.LB().SetItemIndex(2);
    Headless.Pump();
    const TBitmap shot = Snapshot(list.LB());
    EXPECT_EQ(ColorToRGB(shot.GetPixel(30, 8)), ColorToRGB(clWindow));
    EXPECT_EQ(shot.GetPixel(30, 16 + 8), clYellow) << "odd lines alternate";
    EXPECT_EQ(shot.GetPixel(30, 32 + 8), clNavy) << "the selection wins";
    EXPECT_EQ(shot.GetPixel(0, 32 + 8), clNavy) << "the margin is selected too";
    form.reset();
}

// The focus always shows: on the selected item, else on the caret, else on the first item. The
// mark is the dotted focus frame, inverting every other pixel of the item's edge from its corner.
TEST_F(MultiColumnListBoxTest, FocusShowsOnAnItemWithOrWithoutASelection) {
    struct TCase {
        const char* Name;
        int ItemIndex; // -1: nothing selected
        int Caret;     // -1: left alone
        int Marked;    // the item that shows the focus
    };
    const TCase cases[] = {
        {"nothing selected, no caret", -1, -1, 0},
        {"nothing selected, caret on the second item", -1, 1, 1},
        {"the third item selected", 2, -1, 2},
    };
    const TColor window = ColorToRGB(clWindow);
    const TColor inverted = window ^ 0xFFFFFF;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto form = MakeForm({0, 0, 300, 200});
        auto& list = MakeList(*form);
        list.SetSelectedColor(clWindow); // the selection shows only through the focus mark
        list.LB().SetItemIndex(c.ItemIndex);
        if (c.Caret >= 0) list.LB().Perform(LB_SETCARETINDEX, WPARAM(c.Caret));
        Headless.Pump();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Snapshot(list.LB()).GetPixel(0, 16 * i), window) << "unfocused, item " << i;
        list.SetFocus();
        Headless.Pump();
        ASSERT_TRUE(list.LB().Focused());
        const TBitmap shot = Snapshot(list.LB());
        for (int i = 0; i < 3; ++i) {
            const int top = 16 * i;
            const bool marked = i == c.Marked;
            EXPECT_EQ(shot.GetPixel(0, top), marked ? inverted : window) << "corner of item " << i;
            EXPECT_EQ(shot.GetPixel(1, top), window) << "the dots skip a pixel, item " << i;
            EXPECT_EQ(shot.GetPixel(2, top), marked ? inverted : window) << "item " << i;
            EXPECT_EQ(shot.GetPixel(1, top + 15), marked ? inverted : window) << "bottom edge of item " << i;
        }
        form.reset();
    }
}

// Themed, the window keeps a one-pixel frame painted as the edit detail of the list's state.
TEST_F(MultiColumnListBoxTest, ThemedFrameIsTheEditDetail) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& list = MakeList(*form);
    list.SetThemeMode(ttmNative);
    Headless.Pump();
    EXPECT_EQ(list.ClientWidth(), list.Width() - 2);
    const TBitmap frame = Headless.Frame(form->Handle());
    TBitmap expected = MakeBitmap(list.Width(), list.Height(), clFuchsia);
    NuvThemeServices().DrawElement(ttmNative, expected.Canvas().Handle(), teEditTextNormal,
                                   TRect(0, 0, list.Width(), list.Height()), nullptr);
    int differ = 0;
    for (int y = 0; y < list.Height(); ++y)
        for (int x = 0; x < list.Width(); ++x)
            if ((x == 0 || y == 0 || x == list.Width() - 1 || y == list.Height() - 1) &&
                frame.GetPixel(list.Left() + x, list.Top() + y) != expected.GetPixel(x, y))
                ++differ;
    EXPECT_EQ(differ, 0);
    form.reset();
}

// Taller text makes taller items: one pixel more than "Wq" needs.
TEST_F(MultiColumnListBoxTest, ItemAutoHeightFollowsTheFont) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& list = MakeList(*form);
    list.LB().SetItemAutoHeight(true);
    EXPECT_EQ(list.LB().ItemHeight(), 16) << "the default when the text fits";
    list.LB().Font().SetHeight(-30);
    TBitmap measure(1, 1);
    measure.Canvas().Font().Assign(list.LB().Font());
    EXPECT_EQ(list.LB().ItemHeight(), measure.Canvas().TextHeight("Wq") + 1);
    // Word-wrapped, each item as tall as its own lines.
    list.LB().Font().SetHeight(-11);
    list.LB().SetMultiLine(true);
    list.Items().Add("a long line of words that has to wrap in the width of the list box");
    measure.Canvas().Font().Assign(list.LB().Font());
    TRect wrapped(0, 0, list.LB().ClientWidth() - 2, 0);
    measure.Canvas().DrawText(list.Items().Get(3), wrapped, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    ASSERT_GT(wrapped.Height(), 16);
    EXPECT_EQ(list.LB().ItemRect(3).Height(), wrapped.Height() + 1);
    EXPECT_EQ(list.LB().ItemRect(0).Height(), 16);
    form.reset();
}

// ---- horizontal extent -----------------------------------------------------------------------

TEST_F(MultiColumnListBoxTest, VirtualWidthScrollsHeaderAndListTogether) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& list = MakeList(*form);
    list.SetHeaderSectionsText("1,150\n2,150\n3,150");
    list.SetVirtualAutoWidth(true);
    EXPECT_EQ(list.VirtualWidth(), 450);
    EXPECT_EQ(list.LB().Width(), 450);
    EXPECT_EQ(list.Header().Width(), 450);
    EXPECT_EQ(list.LB().Top(), list.Header().Top() + 17);
    list.SetHorzPosition(100);
    EXPECT_EQ(list.LB().Left(), list.Header().Left());
    EXPECT_EQ(list.LB().Left(), -100);
    list.SetVirtualWidth(0);
    EXPECT_EQ(list.LB().Width(), list.ClientWidth()) << "back to the client width";
    EXPECT_EQ(list.LB().Left(), 0);
    form.reset();
}

// ---- the header ------------------------------------------------------------------------------

// Themed, every section is the header-item detail of its state drawn by the theme services, and
// the space after the last one the normal detail.
TEST_F(MultiColumnListBoxTest, ThemedHeaderSectionsAreTheServicesDetails) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& list = MakeList(*form);
    list.SetThemeMode(ttmNative);
    list.SetHeaderSectionsText(",50\n,50\n,50");
    Headless.Pump();
    TNuvHeaderControl& header = list.Header();
    auto expected = [&](TThemedHeader first, TThemedHeader second) {
        TBitmap b = MakeBitmap(header.ClientWidth(), header.ClientHeight(), clFuchsia);
        const TThemedHeader details[] = {thHeaderItemNormal, first, second};
        for (int i = 0; i < 3; ++i) {
            const TCanvasStateGuard guard = b.Canvas().Save();
            const TRect r(i * 50, 0, i * 50 + 50, header.ClientHeight());
            b.Canvas().IntersectClipRect(r);
            NuvThemeServices().DrawElement(ttmNative, b.Canvas().Handle(), details[i], r, nullptr);
        }
        NuvThemeServices().DrawElement(ttmNative, b.Canvas().Handle(), thHeaderItemNormal,
                                       TRect(150, 0, header.ClientWidth(), header.ClientHeight()), nullptr);
        return b;
    };
    ASSERT_FALSE(SamePixels(expected(thHeaderItemHot, thHeaderItemPressed),
                            expected(thHeaderItemNormal, thHeaderItemNormal)))
        << "the scheme paints the states alike: the test would show nothing";
    EXPECT_TRUE(SamePixels(Snapshot(header), expected(thHeaderItemNormal, thHeaderItemNormal)));
    Headless.MouseMove(header, TPoint{75, 8});
    Headless.Pump();
    EXPECT_TRUE(SamePixels(Snapshot(header), expected(thHeaderItemHot, thHeaderItemNormal))) << "hot";
    Headless.MouseMove(header, TPoint{125, 8});
    Headless.MouseDown(Headless.ScreenPoint(header, TPoint{125, 8}));
    Headless.Pump();
    EXPECT_TRUE(SamePixels(Snapshot(header), expected(thHeaderItemNormal, thHeaderItemPressed))) << "pressed";
    Headless.MouseUp(Headless.ScreenPoint(header, TPoint{125, 8}));
    Headless.Pump();
    form.reset();
}

// Themed, a section's image sits two pixels in, centred on the section and clipped by it alone,
// and its caption follows a pixel after the image in the theme's text, two pixels in from the
// sides and a pixel higher than the section, held or not.
TEST_F(MultiColumnListBoxTest, ThemedHeaderCaptionsAreTheThemesText) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& list = MakeList(*form);
    list.SetThemeMode(ttmNative);
    TCustomImageList images(8, 9);
    TBitmap picture(8, 9);
    picture.Fill(clRed);
    images.Add(picture);
    TNuvHeaderControl& header = list.Header();
    header.SetImages(&images);
    list.SetHeaderSectionsText("One,60\nT&wo,50,taRightJustify\nThree and more,50,taCenter");
    header.Sections()[0].SetImageIndex(0);
    header.Font().SetColor(clFuchsia);
    Headless.Pump();
    auto expected = [&](TThemedHeader first) {
        TBitmap b = MakeBitmap(header.ClientWidth(), header.ClientHeight(), clFuchsia);
        TCanvas& c = b.Canvas();
        const int h = header.ClientHeight();
        const struct {
            int Index;
            TRect Rect;
            TThemedHeader Detail;
            unsigned Align;
        } sections[] = {{0, {0, 0, 60, h}, first, DT_LEFT},
                        {1, {60, 0, 110, h}, thHeaderItemNormal, DT_RIGHT},
                        {2, {110, 0, 160, h}, thHeaderItemNormal, DT_CENTER}};
        for (const auto& s : sections) {
            const TCanvasStateGuard guard = c.Save();
            c.IntersectClipRect(s.Rect);
            NuvThemeServices().DrawElement(ttmNative, c.Handle(), s.Detail, s.Rect, nullptr);
            TRect text(s.Rect.Left + 2, -1, s.Rect.Right - 2, h - 1);
            if (s.Index == 0) {
                images.DrawClipped(c, s.Rect, 2, (h - 9) / 2, 0);
                text.Left += 9;
            }
            c.Font() = header.Font();
            NuvThemeServices().DrawThemeText(ttmNative, c.Handle(), GetDetails(s.Detail),
                                             header.Sections()[s.Index].Text(), -1,
                                             DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | s.Align, 0, text);
        }
        NuvThemeServices().DrawElement(ttmNative, c.Handle(), thHeaderItemNormal,
                                       TRect(160, 0, header.ClientWidth(), h), nullptr);
        return b;
    };
    EXPECT_TRUE(SamePixels(Snapshot(header), expected(thHeaderItemNormal)));
    Headless.MouseMove(header, TPoint{20, 8});
    Headless.MouseDown(Headless.ScreenPoint(header, TPoint{20, 8}));
    Headless.Pump();
    EXPECT_TRUE(SamePixels(Snapshot(header), expected(thHeaderItemPressed))) << "held";
    Headless.MouseUp(Headless.ScreenPoint(header, TPoint{20, 8}));
    Headless.Pump();
    header.SetImages(nullptr);
    form.reset();
}

// Unthemed, the header is the platform's: side by side with a platform header set up alike, it
// shows the same pixels in both styles, at rest, hot, held and disabled, with images that fit
// their section and one that its section clips, captions in every alignment (one with a prefix
// character) and an owner-drawn section that paints with the brush it is handed.
TEST_F(MultiColumnListBoxTest, ClassicHeaderIsThePlatformHeader) {
    auto form = MakeForm({0, 0, 300, 200});
    TCustomImageList images(8, 9);
    TBitmap picture(8, 9);
    picture.Fill(clRed);
    picture.Canvas().FillRect(TRect(0, 0, 8, 1), clBlue);
    images.Add(picture);
    auto& nuv = MakeComponent<TNuvHeaderControl>(*form);
    nuv.SetThemeMode(ttmNone);
    auto& plain = MakeComponent<THeaderControl>(*form);
    for (THeaderControl* h : {static_cast<THeaderControl*>(&nuv), &plain}) {
        h->SetAlign(alNone);
        h->SetBounds(0, h == &plain ? 100 : 0, 260, 19);
        h->Font().SetColor(clFuchsia);
        h->SetImages(&images);
        h->SetHotTrack(true);
        h->Sections().Add("One", 60).SetImageIndex(0);
        h->Sections().Add("T&wo", 50).SetAlignment(taRightJustify);
        h->Sections().Add("Three and more", 50).SetAlignment(taCenter);
        h->Sections().Add("", 14).SetImageIndex(0);
        h->Sections().Add("Own", 40).SetStyle(hsOwnerDraw);
        h->OnDrawSection = [](THeaderControl* owner, THeaderSection*, const TRect& r, bool pressed) {
            owner->Canvas().FillRect(
                TRect(r.Left + 3, r.Top + 3, r.Right - 3 - (pressed ? 2 : 0), r.Bottom - 3));
        };
        h->SetParent(form.get());
    }
    Headless.Pump();
    ASSERT_EQ(nuv.GetEffectiveThemeMode(), ttmNone);
    const auto same = [&](const char* what) {
        Headless.Pump();
        EXPECT_TRUE(SamePixels(Snapshot(nuv), Snapshot(plain))) << what;
    };
    for (THeaderStyle style : {hsButtons, hsFlat}) {
        SCOPED_TRACE(style == hsFlat ? "flat" : "buttons");
        nuv.SetStyle(style);
        plain.SetStyle(style);
        same("at rest");
        // The mouse is over one header at a time: each is shot while it is there.
        const auto hot = [&](THeaderControl& h, int section) {
            Headless.MouseMove(h, TPoint{h.SectionRect(section).Left + 7, 9});
            Headless.Pump();
            EXPECT_EQ(h.HotSection(), section);
            return Snapshot(h);
        };
        for (int section : {0, 1, 3})
            EXPECT_TRUE(SamePixels(hot(nuv, section), hot(plain, section))) << "hot " << section;
        Headless.MouseMove(*form, TPoint{290, 190});
        const auto held = [&](THeaderControl& h, int section) {
            const TPoint at{h.SectionRect(section).Left + 7, 9};
            Headless.MouseMove(h, at);
            Headless.MouseDown(Headless.ScreenPoint(h, at));
            Headless.Pump();
            EXPECT_EQ(h.PressedSection(), section);
            TBitmap shot = Snapshot(h);
            Headless.MouseUp(Headless.ScreenPoint(h, at));
            Headless.Pump();
            return shot;
        };
        // Only button sections are pressed.
        if (style == hsButtons) {
            for (int section : {0, 3, 4})
                EXPECT_TRUE(SamePixels(held(nuv, section), held(plain, section))) << "held " << section;
        }
        nuv.SetEnabled(false);
        plain.SetEnabled(false);
        same("disabled");
        nuv.SetEnabled(true);
        plain.SetEnabled(true);
    }
    for (THeaderControl* h : {static_cast<THeaderControl*>(&nuv), &plain})
        h->SetImages(nullptr);
    form.reset();
}

// Dragging a divider resizes the column: the list follows and the events come.
TEST_F(MultiColumnListBoxTest, SectionResizeMovesTheColumnAndTellsTheApplication) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& list = MakeList(*form);
    list.SetGridLines(glVertical);
    list.SetGridVertColor(clBlue);
    std::vector<std::pair<int, int>> sized;
    int resized = 0;
    list.OnHeaderSized = [&](TObject*, int section, int width) { sized.emplace_back(section, width); };
    list.OnHeaderSectionResize = [&](THeaderControl*, THeaderSection*) { ++resized; };
    Headless.Pump();
    Headless.MouseMove(list.Header(), TPoint{50, 8});
    Headless.MouseDown(Headless.ScreenPoint(list.Header(), TPoint{50, 8}));
    Headless.MouseMove(list.Header(), TPoint{80, 8});
    Headless.MouseUp(Headless.ScreenPoint(list.Header(), TPoint{80, 8}));
    Headless.Pump();
    EXPECT_EQ(list.Header().GetSectionWidth(0), 80);
    ASSERT_FALSE(sized.empty());
    EXPECT_EQ(sized.back(), std::make_pair(0, 80));
    EXPECT_EQ(resized, int(sized.size()));
    const TBitmap shot = Snapshot(list.LB());
    EXPECT_EQ(shot.GetPixel(80, 5), clBlue);
    EXPECT_NE(shot.GetPixel(50, 5), clBlue);
    form.reset();
}

// The header's events are set on the list and kept by the header: a click on a section reaches
// the list's handler with that section, the header as the sender. A press within a divider's grip
// (three pixels either side of x 50) starts a drag instead, and right of the sections there is
// nothing to click.
TEST_F(MultiColumnListBoxTest, HeaderSectionClickReachesTheListsHandler) {
    struct TCase {
        int X;
        int Section; // -1: no click
    };
    const TCase cases[] = {{10, 0}, {75, 1}, {146, 2}, {48, -1}, {53, -1}, {200, -1}};
    auto form = MakeForm({0, 0, 300, 200});
    auto& list = MakeList(*form);
    std::vector<int> clicked;
    THeaderControl* sender = nullptr;
    list.SetOnHeaderSectionClick([&](THeaderControl* header, THeaderSection* section) {
        sender = header;
        clicked.push_back(section->Index());
    });
    EXPECT_TRUE(list.OnHeaderSectionClick());
    EXPECT_TRUE(list.Header().OnSectionClick) << "kept by the header";
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.X);
        clicked.clear();
        Headless.Click(Headless.ScreenPoint(list.Header(), TPoint{c.X, 8}));
        Headless.Pump();
        EXPECT_EQ(clicked, c.Section < 0 ? std::vector<int>{} : std::vector<int>{c.Section});
    }
    EXPECT_EQ(sender, &list.Header());
    list.SetOnHeaderSectionClick(nullptr);
    EXPECT_FALSE(list.Header().OnSectionClick);
    clicked.clear();
    Headless.Click(Headless.ScreenPoint(list.Header(), TPoint{75, 8}));
    EXPECT_TRUE(clicked.empty()) << "a cleared handler is not called";
    form.reset();
}

// Dragging the second section's right edge (x 100) 20 pixels right: the track event begins at the
// width of 50, moves to 70 and ends there, and a width the handler answers at the end is kept.
TEST_F(MultiColumnListBoxTest, DraggingASectionEdgeRaisesTheTrackEvent) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& list = MakeList(*form);
    struct TTrack {
        int Section;
        int Width;
        TSectionTrackState State;
        bool operator==(const TTrack&) const = default;
    };
    std::vector<TTrack> tracks;
    list.SetOnHeaderSectionTrack(
        [&](THeaderControl*, THeaderSection* section, int& width, TSectionTrackState state) {
            tracks.push_back({section->Index(), width, state});
            if (state == tsTrackEnd) width = 64;
        });
    EXPECT_TRUE(list.OnHeaderSectionTrack());
    EXPECT_TRUE(list.Header().OnSectionTrack) << "kept by the header";
    TNuvHeaderControl& header = list.Header();
    Headless.MouseMove(header, TPoint{100, 8});
    Headless.MouseDown(Headless.ScreenPoint(header, TPoint{100, 8}));
    Headless.MouseMove(header, TPoint{120, 8});
    Headless.MouseUp(Headless.ScreenPoint(header, TPoint{120, 8}));
    Headless.Pump();
    const std::vector<TTrack> expected = {{1, 50, tsTrackBegin}, {1, 70, tsTrackMove}, {1, 70, tsTrackEnd}};
    EXPECT_TRUE(tracks == expected) << tracks.size() << " events";
    EXPECT_EQ(header.GetSectionWidth(1), 64);
    EXPECT_EQ(list.GetIniString(), "50,64,50");
    form.reset();
}

// An owner-drawn section, the third of 50-pixel sections on a header 17 pixels high, hands the
// handler its section and the rectangle (100, 0)-(150, 17) on the header's canvas, classic or
// themed; held, it says so.
TEST_F(MultiColumnListBoxTest, OwnerDrawnHeaderSectionCallsTheListsDrawHandler) {
    for (TNuvThemeMode mode : {ttmNone, ttmNative}) {
        SCOPED_TRACE(mode == ttmNone ? "classic" : "themed");
        auto form = MakeForm({0, 0, 300, 200});
        auto& list = MakeList(*form);
        list.SetThemeMode(mode);
        TNuvHeaderControl& header = list.Header();
        header.Sections()[2].SetStyle(hsOwnerDraw);
        struct TDraw {
            int Section;
            TRect Rect;
            bool Pressed;
        };
        std::vector<TDraw> draws;
        list.SetOnHeaderDrawSection(
            [&](THeaderControl* owner, THeaderSection* section, const TRect& rect, bool pressed) {
                draws.push_back({section->Index(), rect, pressed});
                owner->Canvas().FillRect(rect, clLime);
            });
        EXPECT_TRUE(list.OnHeaderDrawSection());
        EXPECT_TRUE(header.OnDrawSection) << "kept by the header";
        header.Invalidate();
        Headless.Pump();
        ASSERT_FALSE(draws.empty());
        for (const TDraw& d : draws) {
            EXPECT_EQ(d.Section, 2);
            EXPECT_EQ(d.Rect, TRect(100, 0, 150, 17));
            EXPECT_FALSE(d.Pressed);
        }
        const TBitmap shot = Snapshot(header);
        EXPECT_EQ(shot.GetPixel(100, 0), clLime);
        EXPECT_EQ(shot.GetPixel(149, 16), clLime);
        EXPECT_NE(shot.GetPixel(99, 8), clLime);
        EXPECT_NE(shot.GetPixel(150, 8), clLime);
        draws.clear();
        Headless.MouseMove(header, TPoint{125, 8});
        Headless.MouseDown(Headless.ScreenPoint(header, TPoint{125, 8}));
        Headless.Pump();
        ASSERT_FALSE(draws.empty());
        EXPECT_TRUE(draws.back().Pressed) << "held";
        Headless.MouseUp(Headless.ScreenPoint(header, TPoint{125, 8}));
        Headless.Pump();
        form.reset();
    }
}

TEST_F(MultiColumnListBoxTest, EnabledReachesListAndHeader) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& list = MakeList(*form);
    list.SetEnabled(false);
    EXPECT_FALSE(list.LB().Enabled());
    EXPECT_FALSE(list.Header().Enabled());
    list.SetEnabled(true);
    EXPECT_TRUE(list.LB().Enabled());
    form.reset();
}

// ---- scripted --------------------------------------------------------------------------------

TEST_F(MultiColumnListBoxTest, ScriptDrivesTheListByName) {
    auto form = MakeForm({0, 0, 300, 200}, clWhite, "ColumnForm");
    auto& list = MakeList(*form, {});
    int selections = 0;
    list.OnSelect = [&](TObject*) { ++selections; };
    TScriptRunner runner(Headless);
    std::string script = "set Columns Items ";
    for (int i = 0; i < 30; ++i)
        script += (i ? "\\n" : "") + std::to_string(i) + ";x;y";
    const TScriptResult result = runner.Run(script + R"(
        expect Columns Count 30
        set Columns GridLines glBoth
        set Columns HeaderSections Name,80\nSize,40,taRightJustify
        expect Columns ColumnsWidth 120
        select Columns 25
        expect Columns ItemIndex 25
        key Home
        expect Columns ItemIndex 0
        expect Columns TopIndex 0
        wheel Columns -240
        expect Columns TopIndex 6
        key Down
        expect Columns ItemIndex 1
    )");
    EXPECT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(selections, 3);
    form.reset();
}

} // namespace
