// A published string list (a list's Items) read and set by name as text, and the script runner's
// set and expect on it and on colours written by name or by number.

#include "WindowTestSupport.h"

#include "platform/script/ScriptRunner.h"
#include "platform/core/Strings.h"
#include "support/StringItems.h"

#include <string>
#include <vector>

namespace {

// A component with the two properties under test: a string list and a colour.
class TItemsHolder : public TComponent {
    NUV_CLASS_INFO(TComponent)

public:
    TItemsHolder(TComponent* owner, const std::string& name) : TComponent(owner) {
        SetName(name);
        // Counts every change event the list reports, so a test can check that one text set
        // reports at most one.
        FItems.OnChange = [this](TObject*) { ++Changes; };
    }
    [[nodiscard]] TStringList& Items() { return FItems; }
    [[nodiscard]] TColor Color() const { return FColor; }
    void SetColor(TColor c) { FColor = c; }
    int Changes = 0;

private:
    TStringList FItems;
    TColor FColor = clWindow;
};

// Items is registered with only its getter, which returns the list by reference, yet it is not
// read-only: setting its text edits the holder's own list in place. Color is registered with both
// a getter and a setter.
const TClassInfo& TItemsHolder::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TItemsHolder>("TItemsHolder", &TComponent::StaticClassInfo())
            .Strings("Items", &TItemsHolder::Items)
            .Color("Color", &TItemsHolder::Color, &TItemsHolder::SetColor)
            .Build();
    return info;
}

// The table's three columns are the text set, the items it must produce, and the text read back.
// Reading joins items with real line feeds. Setting also takes backslash-n as a break and a
// doubled backslash as one backslash; a backslash before any other letter stays as written ("\t"
// is kept). A trailing line feed here leaves an empty last item: "a\n" gives {"a", ""}.
TEST(StringsPropertyTest, ReadsJoinedAndSetsFromLinesOrEscapes) {
    TComponent owner(nullptr);
    auto& holder = MakeComponent<TItemsHolder>(owner, "List");
    const TPropInfo* items = GetPropInfo(holder, "items");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->Kind, tkStrings);
    EXPECT_FALSE(items->IsOrdinal());
    EXPECT_FALSE(items->ReadOnly());

    const struct {
        const char* Text;
        std::vector<std::string> Lines;
        const char* Read;
    } cases[] = {
        {"", {}, ""},
        {"one", {"one"}, "one"},
        {"a\nb\r\nc\rd", {"a", "b", "c", "d"}, "a\nb\nc\nd"},
        {"a\n", {"a", ""}, "a\n"},
        {"a\\nb\\n\\nc", {"a", "b", "", "c"}, "a\nb\n\nc"},
        {"C:\\\\new\\\\x \\t", {"C:\\new\\x \\t"}, "C:\\new\\x \\t"},
        {"\\\\n", {"\\n"}, "\\n"},
    };
    for (const auto& c : cases) {
        const int before = holder.Changes;
        std::string error;
        ASSERT_TRUE(SetPropText(holder, *items, c.Text, &error)) << error;
        EXPECT_EQ(Items(holder.Items()), c.Lines) << c.Text;
        EXPECT_EQ(GetPropText(holder, *items), c.Read) << c.Text;
        EXPECT_TRUE(PropHasText(holder, *items, c.Text)) << c.Text;
        // The bound is "at most one" rather than "exactly one", which admits the first case:
        // setting an already empty list to empty.
        EXPECT_LE(holder.Changes - before, 1) << "one change per set: " << c.Text;
    }
    // The one-line form turns each break into backslash-n and doubles each backslash, so the list
    // {"a\b", "c"} reads as a\\b\nc. PropHasText compares the whole list, so text naming only its
    // first item does not match.
    ASSERT_TRUE(SetPropText(holder, *items, "a\\\\b\\nc"));
    EXPECT_EQ(GetPropLineText(holder, *items), "a\\\\b\\nc") << "the one-line form sets the same list back";
    EXPECT_FALSE(PropHasText(holder, *items, "a\\\\b"));
}

// Colours compare by value, not by spelling. A name in any letter case, "$" hex of any width, "0x"
// hex, decimal and text with spaces around it all match clRed. A bare word without its prefix, an
// empty string and a different number do not.
TEST(StringsPropertyTest, ColoursMatchByValueWhateverTheirForm) {
    TComponent owner(nullptr);
    auto& holder = MakeComponent<TItemsHolder>(owner, "List");
    const TPropInfo& color = *GetPropInfo(holder, "Color");
    ASSERT_TRUE(SetPropText(holder, color, "$0000FF"));
    EXPECT_EQ(holder.Color(), clRed);
    for (const char* same : {"clRed", "clred", "$0000FF", "$000000ff", "0xFF", "255", " clRed "})
        EXPECT_TRUE(PropHasText(holder, color, same)) << same;
    for (const char* other : {"clBlue", "$FF0000", "red", "", "$1FF"})
        EXPECT_FALSE(PropHasText(holder, color, other)) << other;
    // A system colour matches both its name and its own "$" number form.
    holder.SetColor(clHighlight);
    EXPECT_TRUE(PropHasText(holder, color, "clHighlight"));
    EXPECT_TRUE(PropHasText(holder, color, "$FF00000D"));
}

class StringsScriptTest : public HeadlessTest {
protected:
    // The holder is owned by the form named Main, so a script can reach it as Box or as Main.Box.
    void SetUp() override {
        Form = ShowForm(Headless, TRect::FromSize(50, 50, 200, 120), clWhite, "Main");
        Holder = &MakeComponent<TItemsHolder>(*Form, "Box");
    }
    std::unique_ptr<TForm> Form;
    TItemsHolder* Holder = nullptr;
};

TEST_F(StringsScriptTest, SetAndExpectWorkOnListsAndColours) {
    TScriptRunner runner(Headless);
    // "set" takes the property's one-line form, so each backslash-n here ends an item. "expect"
    // matches the same way the property tests above do, by list or by colour value.
    const TScriptResult result = runner.Run(R"(
set Box Items first\nsecond item\n\nlast
expect Box Items first\nsecond item\n\nlast
set Box Color $0000FF
expect Box Color clRed
expect Main.Box Color $000000FF
)");
    EXPECT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(Items(Holder->Items()), (std::vector<std::string>{"first", "second item", "", "last"}));

    const struct {
        const char* Line;
        const char* Message;
    } failures[] = {
        {"expect Box Items first\\nsecond",
         "line 1: Box.Items is 'first\\nsecond item\\n\\nlast', expected 'first\\nsecond'"},
        {"expect Box Color clBlue", "line 1: Box.Color is 'clRed', expected 'clBlue'"},
        {"expect Box Color nonsense", "line 1: Box.Color is 'clRed', expected 'nonsense'"},
    };
    for (const auto& f : failures) {
        TScriptRunner r(Headless);
        const TScriptResult bad = r.Run(f.Line);
        EXPECT_FALSE(bad.Ok) << f.Line;
        EXPECT_EQ(bad.Message, f.Message);
    }
}

} // namespace
