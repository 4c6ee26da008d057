// Keeping the button bar's layout: the text form round trip through a file, the ini form round
// trip, and hostile stores (garbage, huge and negative counts, bad open sections) that must
// leave a usable bar and never wipe the designed items.

#include "controls/containers/ButtonBarFixture.h"

#include "platform/core/IniFiles.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace {

// Writes the bar's whole layout in the text form to a string, so two bars can be compared in full
// with one equality, including properties no test checks one by one.
std::string Text(const TNuvButtonBar& bar) {
    std::ostringstream out;
    bar.SectionStore().StoreToStream(out);
    return out.str();
}

// Gives each test its own temporary directory for store files, and adds a second bar that loads
// can be made into.
class ButtonBarStoreTest : public ButtonBarTest {
protected:
    ButtonBarStoreTest() {
        // The test name keeps tests in one run apart, and the random seed keeps separate runs
        // apart.
        Dir = std::filesystem::temp_directory_path() /
              ("nuv-buttonbar-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(Dir);
    }
    // Runs even when an assertion has failed, so files written by the test are always removed with
    // the directory.
    ~ButtonBarStoreTest() override { std::filesystem::remove_all(Dir); }

    // Builds a bar beside the fixture's bar with one section and one item of its own, so a load
    // that works shows up as those being replaced.
    TNuvButtonBar& SecondBar() {
        auto& bar = MakeComponent<TNuvButtonBar>(*Form);
        bar.SetBounds(200, 0, 150, 300);
        bar.SetParent(Form.get());
        bar.AddNamedSection("Designed");
        bar.AddNamedItemToSection(0, "Kept");
        return bar;
    }
    std::filesystem::path Dir;
};

TEST_F(ButtonBarStoreTest, TheLayoutComesBackIdenticalFromAFile) {
    TNuvButtonBarSection& s = Bar->Sections(1);
    // An apostrophe, double quotes, a line break and non-ASCII bytes together test the quoting and
    // escaping of the text form.
    s.SetCaption("It's \"odd\"\nover two lines, \xC3\xA9t\xC3\xA9");
    s.SetUseSmallImages(true);
    s.SetReadOnly(true);
    s.SetItemOrientation(ioVertical);
    s.SetListIndex(3);
    s.SetVisible(false);
    TNuvButtonBarItem& item = Bar->Sections(0).Items(4);
    item.SetHint("a hint with = and ' and #1");
    item.SetEnabled(false);
    item.SetImageIndex(12);
    // Lies below the 32-bit range, so the tag only comes back equal if it is written and read as a
    // 64-bit value.
    item.SetTag(-9000000000LL);
    item.SetHeight(33);
    // Section 6 held no items before, so an item count of 1 after the load shows that an item with
    // an empty caption is written and read.
    Bar->Sections(6).AddItem().SetCaption("");

    const std::string file = (Dir / "layout.txt").string();
    Bar->SectionStore().StoreToFile(file);
    TNuvButtonBar& other = SecondBar();
    ASSERT_TRUE(other.SectionStore().LoadFromFile(file));
    // The whole-text comparison covers every stored property; the checks after it name the ones
    // set above.
    EXPECT_EQ(Text(other), Text(*Bar));
    ASSERT_EQ(other.SectionCount(), 7);
    EXPECT_EQ(other.Sections(1).Caption(), s.Caption());
    EXPECT_FALSE(other.Sections(1).Visible());
    EXPECT_EQ(other.Sections(1).ItemOrientation(), ioVertical);
    EXPECT_EQ(other.Sections(0).Items(4).Hint(), item.Hint());
    EXPECT_EQ(other.Sections(0).Items(4).Tag(), -9000000000LL);
    EXPECT_EQ(other.Sections(0).Items(4).Height(), 33);
    EXPECT_EQ(other.Sections(6).ItemCount(), 1);
    // Section 1 is hidden, but section 0 is visible and is the first visible one, so the load
    // opens 0.
    EXPECT_EQ(other.Open(), 0);

    // A missing file loads nothing and changes nothing.
    EXPECT_FALSE(other.SectionStore().LoadFromFile((Dir / "missing.txt").string()));
    // The failed load returns false and leaves the layout loaded from the file untouched.
    EXPECT_EQ(Text(other), Text(*Bar));
}

TEST_F(ButtonBarStoreTest, ATextThatIsNoLayoutChangesNothing) {
    const std::string designed = Text(*Bar);
    // Holds one empty section more than MaxStoredSections allows.
    std::string tooMany = "object X\n  Sections = <";
    for (int i = 0; i <= TNuvButtonBar::MaxStoredSections; ++i) tooMany += "item end ";
    tooMany += ">\nend\n";
    // Every section within its own limit, but more items than a whole layout may hold.
    std::string tooManyItems = "object X\n  Sections = <";
    // Adds full sections until the running total passes MaxStoredTotalItems; with, say, 10 items
    // per section and 100 in all, i runs 0 to 10, giving 11 sections and 110 items.
    for (int i = 0; i * TNuvButtonBar::MaxStoredItems <= TNuvButtonBar::MaxStoredTotalItems; ++i) {
        tooManyItems += "item Items = <";
        for (int j = 0; j < TNuvButtonBar::MaxStoredItems; ++j) tooManyItems += "item end ";
        tooManyItems += "> end ";
    }
    tooManyItems += ">\nend\n";
    // Each text is broken in its syntax, holds a bad value, or breaks a limit; negative indexes
    // are rejected here, while the ini form clamps them instead.
    const std::string cases[] = {
        "",
        "garbage",
        "\x01\x02\xff\xfe",
        "object X\n  Sections = <\n    item\n      Caption = 'unterminated\n    end>\nend\n",
        "object X\n  Sections = <\n    item\n      Enabled = Maybe\n    end>\nend\n",
        "object X\n  Sections = <\n    item\n      ListIndex = -5\n    end>\nend\n",
        "object X\n  Sections = <\n    item\n      ListIndex = 99999999999999999999999\n    end>\nend\n",
        "object X\n  Sections = <\n    item\n      Caption = #999\n    end>\nend\n",
        "object X\n  Sections = <\n    item\n      Items = <\n        item\n          ImageIndex = -7\n"
        "        end>\n    end>\nend\n",
        "object X\n  Sections = <\n    item\n      ItemOrientation = ioSideways\n    end>\nend\n",
        "object X\n  Sections = <\n    item\n    end>\n",                   // no end
        "object X\n  Sections = <\n    item\n    end>\nend\nobject Y\nend\n", // trailing text
        "object X\n  Sections = <\n    item\n  Items = < item end >\n",
        tooMany,
        tooManyItems,
    };
    // Every case loads into the same bar, so any partly applied load would show in this comparison
    // or in the next one.
    for (const std::string& text : cases) {
        std::istringstream in(text);
        // The message is cut to 80 characters because the two limit cases are very long.
        EXPECT_FALSE(Bar->SectionStore().LoadFromStream(in)) << text.substr(0, 80);
        EXPECT_EQ(Text(*Bar), designed) << text.substr(0, 80);
    }
    // Unknown properties are skipped; an empty list of sections is a layout.
    std::istringstream newer("object X\n  Future = 'x'\n  Sections = <\n    item\n      Caption = 'A'\n"
                             "      Shape = round\n    end>\nend\n");
    // The unknown properties Future and Shape are skipped, and the load replaces all seven
    // sections with the one it names.
    EXPECT_TRUE(Bar->SectionStore().LoadFromStream(newer));
    EXPECT_EQ(Bar->SectionCount(), 1);
    EXPECT_EQ(Bar->Sections(0).Caption(), "A");
    // Drawing the bar after a load of one section shows it is still usable.
    Paint();
}

TEST_F(ButtonBarStoreTest, TheIniFormRoundTrips) {
    Bar->SectionStore().SetIniSaveOptions(0x3FF); // every option
    Bar->Sections(2).SetCaption("Renamed");
    Bar->Sections(2).SetHint("h");
    Bar->Sections(2).SetUseSmallImages(true);
    Bar->Sections(0).Items(3).SetEnabled(false);
    Bar->Sections(0).Items(3).SetHint("item hint");
    Bar->Sections(0).Items(3).SetImageIndex(5);
    Bar->AddNamedItemToSection(4, "Moved here");
    Bar->SetSoftScroll(false);
    Bar->SetOpen(4);

    TMemIniFile ini("");
    Bar->SectionStore().StoreToIni(ini);
    // Item names are keyed by section and item index, so index 3 of section 0 holds "Item4".
    EXPECT_EQ(ini.ReadInteger("Common", "ButtonBarSecCount", -1), 7);
    EXPECT_EQ(ini.ReadString("Common", "ButtonBarSection0ItemName3", ""), "Item4");
    EXPECT_EQ(ini.ReadInteger("Common", "ButtonBarSectionOpen", -1), 4);

    TNuvButtonBar& other = SecondBar();
    other.SectionStore().SetIniSaveOptions(0x3FF);
    // Given the same options as the bar that wrote the ini, so both work with the same keys.
    other.SectionStore().LoadFromIni(ini);
    EXPECT_EQ(Text(other), Text(*Bar));
    EXPECT_EQ(other.Open(), 4);
}

TEST_F(ButtonBarStoreTest, AHostileIniIsClampedAndKeepsDesignedItems) {
    const std::string designed = Text(*Bar);
    Bar->SectionStore().SetIniSaveOptions(0x3FF);
    // Each case gives an ini text and the section count, open section and item count of section 0
    // expected after loading it.
    struct Case {
        const char* Ini;
        int Sections;
        int Open;
        int ItemsOfFirst;
    } cases[] = {
        // No count, a count of 0 or below, garbage: the designed sections and items stay.
        {"[Common]\n", 7, 0, 7},
        {"[Common]\nButtonBarSecCount=0\nButtonBarItemCount0=0\n", 7, 0, 7},
        {"[Common]\nButtonBarSecCount=-5\nButtonBarItemCount0=-3\nButtonBarSectionOpen=-4\n", 7, 0, 7},
        {"[Common]\nButtonBarSecCount=lots\nButtonBarItemCount0=$zz\nButtonBarSectionOpen=x\n", 7, 0, 7},
        // An open section beyond the last is the last.
        {"[Common]\nButtonBarSectionOpen=2147483647\n", 7, 6, 7},
        // Huge counts are clamped.
        {"[Common]\nButtonBarSecCount=99999999999\nButtonBarItemCount0=2\n", 7, 0, 2},
        {"[Common]\nButtonBarSecCount=2147483647\nButtonBarItemCount0=2147483647\nButtonBarSectionOpen=5000\n",
         TNuvButtonBar::MaxStoredSections, TNuvButtonBar::MaxStoredSections - 1, TNuvButtonBar::MaxStoredItems},
    };
    for (const Case& c : cases) {
        std::istringstream in(designed);
        // Each case starts again from the designed layout, so no case depends on what an earlier
        // one left behind.
        ASSERT_TRUE(Bar->SectionStore().LoadFromStream(in));
        TMemIniFile ini("");
        ini.SetText(c.Ini);
        Bar->SectionStore().LoadFromIni(ini);
        EXPECT_EQ(Bar->SectionCount(), c.Sections) << c.Ini;
        EXPECT_EQ(Bar->Open(), c.Open) << c.Ini;
        EXPECT_EQ(Bar->Sections(0).ItemCount(), c.ItemsOfFirst) << c.Ini;
        // When the counts did not change, the captions are checked too, to show the designed items
        // are still there and not just the counts.
        if (c.Sections == 7 && c.ItemsOfFirst == 7) {
            EXPECT_EQ(Bar->Sections(0).Items(6).Caption(), "Item7") << c.Ini;
            EXPECT_EQ(Bar->Sections(3).Caption(), "Section4") << c.Ini;
        }
        Paint();
    }

    // Huge counts in every section: the whole layout holds no more than its limit of items.
    const int full = TNuvButtonBar::MaxStoredTotalItems / TNuvButtonBar::MaxStoredItems;
    std::string text = "[Common]\nButtonBarSecCount=" + std::to_string(full + 2) + "\n";
    for (int i = 0; i < full + 2; ++i) text += "ButtonBarItemCount" + std::to_string(i) + "=2147483647\n";
    TMemIniFile ini("");
    ini.SetText(text);
    Bar->SectionStore().LoadFromIni(ini);
    int total = 0;
    for (int i = 0; i < Bar->SectionCount(); ++i) total += Bar->Sections(i).ItemCount();
    EXPECT_EQ(Bar->SectionCount(), full + 2);
    // The total comes out exactly at the limit, so the sections are filled up to the limit and not
    // stopped early.
    EXPECT_EQ(total, TNuvButtonBar::MaxStoredTotalItems);
}

TEST_F(ButtonBarStoreTest, TheBarReadsItsStoreWhenLoadedAndWritesItWhenItGoes) {
    const std::string file = (Dir / "bar.txt").string();
    Bar->SectionStore().StoreToFile(file);
    TMemIniFile ini("");
    ini.SetText("[Common]\nButtonBarSecCount=2\nButtonBarSecName0=FromIni\nButtonBarItemCount0=1\n"
                "ButtonBarSection0ItemName0=Only\n");
    {
        auto& bar = MakeComponent<TNuvButtonBar>(*Form);
        // The ini store is read at EndLoading, after the link is set, and replaces the section
        // added while loading.
        bar.BeginLoading();
        bar.AddNamedSection("Designed");
        bar.SectionStore().SetIniUse(ioUseLink);
        bar.SectionStore().SetIniLink(&ini);
        bar.EndLoading();
        EXPECT_EQ(bar.SectionCount(), 2);
        EXPECT_EQ(bar.Sections(0).Caption(), "FromIni");
        bar.AddNamedItemToSection(1, "Added");
        // Freeing the bar writes its layout back through the link, so the item added after loading
        // shows up in the ini.
        bar.Free();
        EXPECT_EQ(ini.ReadString("Common", "ButtonBarSection1ItemName0", ""), "Added");
    }
    {
        auto& bar = MakeComponent<TNuvButtonBar>(*Form);
        bar.BeginLoading();
        bar.SetSaveAndRestore(true);
        // The event gives the file written above, so EndLoading loads the fixture bar's layout and
        // Free writes the changed caption back to the same file.
        bar.OnGetSectionStoreFilename = [&](TObject*, std::string& name) { name = file; };
        bar.EndLoading();
        EXPECT_EQ(Text(bar), Text(*Bar));
        bar.Sections(0).SetCaption("Changed");
        bar.Free();
    }
    // A fresh bar reads the file to show that the write at Free took place.
    TNuvButtonBar& other = SecondBar();
    ASSERT_TRUE(other.SectionStore().LoadFromFile(file));
    EXPECT_EQ(other.Sections(0).Caption(), "Changed");
}

} // namespace

// The visible section at or after an index, wrapping; an index outside the sections starts at 0.
TEST_F(ButtonBarStoreTest, TheStoreFindsTheFirstVisibleSectionWrapping) {
    // Sections 0, 1 and 6 are hidden: a search from 6 wraps round to 2, and -3 or 99 start at 0
    // and give 2; once every section is hidden the search gives -1.
    TNuvButtonBarStore& store = Bar->SectionStore();
    for (int i : {0, 1, 6})
        store.At(i).SetVisible(false);
    const std::pair<int, int> cases[] = {{0, 2}, {2, 2}, {5, 5}, {6, 2}, {-3, 2}, {99, 2}};
    for (const auto& [from, expected] : cases)
        EXPECT_EQ(store.FirstVisibleFrom(from), expected) << from;
    for (int i = 0; i < store.Count(); ++i)
        store.At(i).SetVisible(false);
    EXPECT_EQ(store.FirstVisibleFrom(3), -1);
}

TEST_F(ButtonBarStoreTest, TheStoreInsertsMovesAndErasesWithinItsSections) {
    TNuvButtonBarStore& store = Bar->SectionStore();
    // Insert clamps its index, so 99 appends and -5 prepends, and the 7 designed sections become
    // 9.
    store.Insert(99).SetCaption("Last");
    store.Insert(-5).SetCaption("First");
    ASSERT_EQ(store.Count(), 9);
    EXPECT_EQ(store.At(0).Caption(), "First");
    EXPECT_EQ(store.At(8).Caption(), "Last");
    // A section made by the store points back to the bar that owns that same store.
    EXPECT_EQ(&store.At(8).Bar()->SectionStore(), &store);
    // The target of Move is clamped to the end, so "First" goes to 8 and the old section 0,
    // "NuvButtonBar", moves back to 0.
    store.Move(0, 99);
    EXPECT_EQ(store.At(8).Caption(), "First");
    EXPECT_EQ(store.At(0).Caption(), "NuvButtonBar");
    // "Last" sits at 7 after the move, so erasing it brings "First" down to 7.
    store.Erase(7);
    EXPECT_EQ(store.At(7).Caption(), "First");
    // At, Erase and the source index of Move are checked and throw instead of clamping, and a call
    // that throws leaves the count at 8.
    EXPECT_THROW((void)store.At(8), std::out_of_range);
    EXPECT_THROW(store.Erase(-1), std::out_of_range);
    EXPECT_THROW(store.Move(8, 0), std::out_of_range);
    EXPECT_EQ(store.Count(), 8);
}

// A load replaces the bar's sections and the bar opens what the store says: the first visible
// section after the text form, the stored one after the ini form.
TEST_F(ButtonBarStoreTest, ALoadThroughTheStoreOpensTheSectionItNames) {
    // With sections 0 and 1 hidden, the first visible section is 2, and the text load opens it.
    Bar->Sections(0).SetVisible(false);
    Bar->Sections(1).SetVisible(false);
    std::stringstream text(Text(*Bar));
    TNuvButtonBar& other = SecondBar();
    ASSERT_TRUE(other.SectionStore().LoadFromStream(text));
    EXPECT_EQ(other.SectionCount(), 7);
    EXPECT_EQ(other.Open(), 2);

    TMemIniFile ini("");
    ini.WriteInteger("Common", "ButtonBarSecCount", 3);
    ini.WriteInteger("Common", "ButtonBarSectionOpen", 1);
    // Only the open-section option is set, yet the stored section count of 3 is still applied.
    other.SectionStore().SetIniSaveOptions(NuvBBOption(ssSectionOpen));
    other.SectionStore().LoadFromIni(ini);
    EXPECT_EQ(other.SectionCount(), 3);
    EXPECT_EQ(other.Open(), 1); // hidden, but the one stored
}
