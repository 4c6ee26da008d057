// The HTML label on the headless backend: hovering and clicking links through scripted input and
// through the script runner, its published properties, wrapping and auto size, embedded items.

#include "../ControlsTestSupport.h"

#include "controls/buttons/NuvCheckBox.h"
#include "controls/buttons/NuvRadioButton.h"
#include "controls/text/NuvHTMLLabel.h"
#include "platform/core/PublishedProperties.h"
#include "platform/forms/Menus.h"
#include "platform/script/ScriptRunner.h"
#include "platform/windows/Messages.h"
#include "support/PixelPicture.h"

#include <string>
#include <vector>

namespace {

class HTMLLabelTest : public ControlsTest {
protected:
    // The fixed font, height and colour make item positions and pixel counts repeatable. The name
    // HTML1 is what the script test addresses. Pump runs pending headless work before tests
    // measure items.
    TNuvHTMLLabel& MakeLabel(TForm& form, const std::string& caption) {
        auto& l = MakeComponent<TNuvHTMLLabel>(form);
        l.SetName("HTML1");
        l.Font().SetName("Courier New");
        l.Font().SetHeight(-16);
        l.Font().SetColor(clBlack);
        l.SetBounds(10, 10, 300, 100);
        l.SetCaption(caption);
        l.SetParent(&form);
        Headless.Pump();
        return l;
    }
    // Where item Index of the label's text lies, in its client coordinates.
    static TRect ItemRect(TNuvHTMLLabel& l, int Index) {
        // The data measures items at the text rectangle's width and relative to its corner, so the
        // result is shifted by that corner into client coordinates.
        const TRect tr = l.TextRect();
        return l.Render().Data().ItemRect(Index, tr.Width()).Offsetted(tr.Left, tr.Top);
    }
    // Integer halves, rounded toward zero: {10, 10, 21, 30} gives {15, 20}.
    static TPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
    // Counts exact colour matches in a snapshot over the half-open rectangle, so Right and Bottom
    // are excluded. It tells the link colour from the hover colour.
    int Count(const TControl& c, const TRect& r, TColor colour) {
        const TBitmap b = Snapshot(c);
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                n += b.GetPixel(x, y) == colour;
        return n;
    }

    // Items: P [Go ] u@1[one] [ or ] u@2[two]
    const std::string Links = "Go <a href=\"1\">one</a> or <a href=\"2\">two</a>";
};

TEST_F(HTMLLabelTest, HoveringALinkShowsTheHandAndTheHoverColour) {
    auto form = MakeForm(TRect::FromSize(100, 100, 400, 200));
    TNuvHTMLLabel& label = MakeLabel(*form, Links);
    // By the item list above, item 2 is link one and item 4 is link two.
    const TRect one = ItemRect(label, 2);
    const TRect two = ItemRect(label, 4);
    ASSERT_FALSE(one.IsEmpty());
    // 0xFF0000 matches the published LinkColor default, and clRed is a different value. Before any
    // hover, only the first appears on the link.
    EXPECT_GT(Count(label, one, 0xFF0000), 0); // the link colour
    EXPECT_EQ(Count(label, one, clRed), 0);

    Headless.MouseMove(label, Centre(one));
    EXPECT_EQ(Headless.Cursor(), crHandPoint);
    EXPECT_GT(Count(label, one, clRed), 0);
    EXPECT_EQ(Count(label, one, 0xFF0000), 0);
    EXPECT_EQ(Count(label, two, clRed), 0); // the other link keeps its colour

    // Item 1 is the plain text between the start and link one.
    Headless.MouseMove(label, Centre(ItemRect(label, 1)));
    EXPECT_EQ(Headless.Cursor(), crArrow);
    EXPECT_EQ(Count(label, one, clRed), 0);

    Headless.MouseMove(label, Centre(two));
    EXPECT_EQ(Headless.Cursor(), crHandPoint);
    // Leaving the form entirely must clear both the label's cursor and the hover colour.
    Headless.MouseMove(TPoint{50, 50}); // off the form
    EXPECT_EQ(label.Cursor(), crDefault);
    EXPECT_EQ(Count(label, two, clRed), 0);
}

TEST_F(HTMLLabelTest, ClickingALinkRaisesOnLinkClickInsteadOfOnClick) {
    auto form = MakeForm(TRect::FromSize(100, 100, 400, 200));
    TNuvHTMLLabel& label = MakeLabel(*form, Links);
    std::vector<std::string> hrefs;
    int clicks = 0;
    label.OnLinkClick = [&](TObject* sender, const std::string& href) {
        EXPECT_EQ(sender, &label);
        hrefs.push_back(href);
    };
    label.OnClick = [&](TObject*) { ++clicks; };
    // Link two is clicked before link one, so the expected order proves hrefs arrive in click
    // order and not item order.
    Headless.Click(label, Centre(ItemRect(label, 4)));
    Headless.Click(label, Centre(ItemRect(label, 2)));
    EXPECT_EQ(hrefs, (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(clicks, 0);
    // A plain item and a point inside the 300x100 label but past the text each raise OnClick and
    // no link.
    Headless.Click(label, Centre(ItemRect(label, 1)));
    Headless.Click(label, TPoint{290, 90});
    EXPECT_EQ(hrefs.size(), 2u);
    EXPECT_EQ(clicks, 2);
}

TEST_F(HTMLLabelTest, NewTextOrSizeUnderThePointerLeavesNoHandBehind) {
    auto form = MakeForm(TRect::FromSize(100, 100, 400, 200));
    TNuvHTMLLabel& label = MakeLabel(*form, Links);
    // a link that replaces the text with plain text, as "show more" links do
    label.OnLinkClick = [&](TObject*, const std::string&) { label.SetCaption("plain text only"); };
    const TPoint one = Centre(ItemRect(label, 2));
    Headless.MouseMove(label, one);
    ASSERT_EQ(label.Cursor(), crHandPoint);
    Headless.Click(label, one);
    EXPECT_EQ(label.Caption(), "plain text only");
    EXPECT_EQ(label.Cursor(), crDefault);
    EXPECT_EQ(Headless.Cursor(), crArrow);

    label.SetCaption(Links);
    Headless.MouseMove(label, Centre(ItemRect(label, 4)));
    ASSERT_EQ(label.Cursor(), crHandPoint);
    // At width 20 the text wraps and the item under the pointer changes. The label must drop its
    // active item, not keep a pointer into the old layout.
    label.SetWidth(20); // the links wrap away from the pointer
    EXPECT_EQ(label.Cursor(), crDefault);
    EXPECT_EQ(label.Render().Data().ActiveItem, nullptr);
}

TEST_F(HTMLLabelTest, ALinkFiresOnlyWhenPressedAndReleasedOnIt) {
    auto form = MakeForm(TRect::FromSize(100, 100, 400, 200));
    TNuvHTMLLabel& label = MakeLabel(*form, Links);
    std::vector<std::string> hrefs;
    int clicks = 0;
    label.OnLinkClick = [&](TObject*, const std::string& href) { hrefs.push_back(href); };
    label.OnClick = [&](TObject*) { ++clicks; };
    // These Headless calls take screen points, so client centres are converted first.
    const TPoint plain = label.ClientToScreen(Centre(ItemRect(label, 1)));
    const TPoint one = label.ClientToScreen(Centre(ItemRect(label, 2)));
    const TPoint two = label.ClientToScreen(Centre(ItemRect(label, 4)));
    // pressed on a link and released off it: the press is taken back
    Headless.MouseDown(one);
    Headless.MouseMove(plain);
    Headless.MouseUp(plain);
    // pressed on one link and released on the other: neither (pressed elsewhere than before, so
    // no double click)
    Headless.MouseDown(two);
    Headless.MouseMove(one);
    Headless.MouseUp(one);
    EXPECT_TRUE(hrefs.empty());
    // pressed and released on the same link
    Headless.MouseDown(one);
    Headless.MouseUp(one);
    EXPECT_EQ(hrefs, (std::vector<std::string>{"1"}));
    // Over the three press-release pairs, OnClick is expected twice while OnLinkClick fired only
    // once.
    EXPECT_EQ(clicks, 2);
}

TEST_F(HTMLLabelTest, AScriptClicksALinkAndSetsProperties) {
    auto form = MakeForm(TRect::FromSize(100, 100, 400, 200));
    TNuvHTMLLabel& label = MakeLabel(*form, Links);
    // The href becomes the Tag, so the script's expect lines show which link the click hit.
    label.OnLinkClick = [&](TObject*, const std::string& href) { label.SetTag(std::stoi(href)); };
    const TPoint two = Centre(ItemRect(label, 4));
    const TPoint one = Centre(ItemRect(label, 2));
    TScriptRunner runner(Headless);
    // Coordinates are client coordinates of HTML1. Each set line is checked by the matching expect
    // line, and the final caption includes markup.
    const TScriptResult result =
        runner.Run("move HTML1 " + std::to_string(two.X) + " " + std::to_string(two.Y) +
                   "\n"
                   "click HTML1 " +
                   std::to_string(two.X) + " " + std::to_string(two.Y) +
                   "\n"
                   "expect HTML1 Tag 2\n"
                   "click HTML1 " +
                   std::to_string(one.X) + " " + std::to_string(one.Y) +
                   "\n"
                   "expect HTML1 Tag 1\n"
                   "set HTML1 LinkColor clGreen\n"
                   "expect HTML1 LinkColor clGreen\n"
                   "set HTML1 WordWrap False\n"
                   "expect HTML1 WordWrap False\n"
                   "set HTML1 LinkStyle [fsBold]\n"
                   "expect HTML1 LinkStyle [fsBold]\n"
                   "set HTML1 Caption <b>changed</b>\n"
                   "expect HTML1 Caption <b>changed</b>\n");
    EXPECT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(label.Render().Data().LinkColor, clGreen);
    // The caption set by script is parsed, so the plain text drops the bold tags.
    EXPECT_EQ(label.Render().AsText(), "changed");
}

TEST_F(HTMLLabelTest, RightClickOnALinkPopsUpTheLinkMenu) {
    auto form = MakeForm(TRect::FromSize(100, 100, 400, 200));
    TNuvHTMLLabel& label = MakeLabel(*form, Links);
    auto& menu = MakeComponent<TPopupMenu>(*form);
    menu.Items().AddItem("Copy link", [](TObject*) {});
    label.SetLinkPopupMenu(&menu);
    int popups = 0;
    menu.OnPopup = [&](TObject*) {
        ++popups;
        EXPECT_EQ(menu.PopupComponent(), &label);
        // An Escape key press is queued from inside OnPopup to close the menu again.
        Headless.Queue([&] { Headless.PressKey(VK_ESCAPE); });
    };
    Headless.Click(label, Centre(ItemRect(label, 2)), mbRight);
    EXPECT_EQ(popups, 1);
    // A right click on plain text must not open the link menu, so the count stays at 1.
    Headless.Click(label, Centre(ItemRect(label, 1)), mbRight); // not over a link
    EXPECT_EQ(popups, 1);
}

TEST_F(HTMLLabelTest, PublishesItsPropertiesWithTheirDefaults) {
    auto form = MakeForm(TRect::FromSize(100, 100, 400, 200));
    auto& label = MakeComponent<TNuvHTMLLabel>(*form);
    struct TCase {
        const char* Name;
        const char* Default; // nullptr: published, default not checked here
    };
    // Dotted names reach nested properties such as the bevel's. An empty default means no
    // component is assigned.
    const TCase cases[] = {
        {"Align", "alNone"},
        {"Alignment", "taLeftJustify"},
        {"Anchors", nullptr},
        {"AutoSize", "False"},
        {"Bevel.BorderInnerWidth", "0"},
        {"BiDiMode", nullptr},
        {"Caption", ""},
        {"Color", "clWindow"},
        {"Constraints.MinWidth", "0"},
        {"DragCursor", nullptr},
        {"DragMode", nullptr},
        {"Enabled", "True"},
        {"Font.Name", nullptr},
        {"Layout", "tlTop"},
        {"LineGap", "0"},
        {"LinkColor", "$FF0000"},
        {"LinkPopupMenu", ""},
        {"LinkStyle", "[fsUnderline]"},
        {"ParentBiDiMode", nullptr},
        {"ParentColor", "True"},
        {"ParentFont", "True"},
        {"ParentShowHint", nullptr},
        {"PopupMenu", ""},
        {"ShowHint", nullptr},
        {"StyleElements", nullptr},
        {"Transparent", "True"},
        {"Visible", "True"},
        {"WordWrap", "True"},
        {"Width", "100"},
        {"Height", "100"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPropInfo* prop = GetPropInfo(label, c.Name);
        ASSERT_NE(prop, nullptr);
        if (c.Default) {
            // On a mismatch, the property's current text is printed.
            EXPECT_TRUE(PropHasText(label, *prop, c.Default)) << GetPropText(label, *prop);
        }
    }
}

TEST_F(HTMLLabelTest, WrapsToItsWidthAndSizesItselfToTheText) {
    auto form = MakeForm(TRect::FromSize(100, 100, 400, 300));
    TNuvHTMLLabel& label = MakeLabel(*form, "one two three four five six seven eight nine ten");
    // Width 120 with a 10-pixel inner bevel on each side leaves 100 for text. Hence the cx bound
    // below and the text rectangle starting at (10, 10).
    label.SetWidth(120);
    label.Bevel().SetBorderInnerWidth(10);
    const TNuvHTMLData& d = label.Render().Data();
    EXPECT_GT(d.LineCount(), 2);
    EXPECT_LE(d.TextSize().cx, 100);
    EXPECT_EQ(label.TextRect().Left, 10);
    EXPECT_EQ(label.TextRect().Top, 10);
    label.SetWordWrap(false);
    EXPECT_EQ(d.LineCount(), 1);
    label.SetWordWrap(true);
    label.SetAutoSize(true);
    // Auto size adds back the bevel on both sides: text width plus 2 * 10.
    EXPECT_EQ(label.Width(), d.TextSize().cx + 20);
    EXPECT_EQ(label.Height(), d.TextSize().cy + 20);
}

TEST_F(HTMLLabelTest, AutoSizeWrapsAtTheWidthGivenNotAtTheWidthItShrankTo) {
    auto form = MakeForm(TRect::FromSize(100, 100, 400, 300));
    TNuvHTMLLabel& label = MakeLabel(*form, "short");
    label.SetAutoSize(true);
    ASSERT_LT(label.Width(), 100);
    // fits in the 300 pixels the label was given
    label.SetCaption("a longer caption, one line");
    EXPECT_EQ(label.Render().Data().LineCount(), 1);
    EXPECT_EQ(label.Width(), label.Render().Data().TextSize().cx + 2 * label.Margin());
    // a width set from outside is the new wrapping width
    label.SetWidth(80);
    EXPECT_GT(label.Render().Data().LineCount(), 2);
    EXPECT_LE(label.Width(), 80);
}

TEST_F(HTMLLabelTest, EmbeddedEditAndCheckBoxWork) {
    auto form = MakeForm(TRect::FromSize(100, 100, 400, 200));
    // Items: paragraph, "name ", the edit at index 2, and so on. The unknown class makes no
    // control, so only the edit and the check box are listed.
    TNuvHTMLLabel& label = MakeLabel(*form, "name <control vclclass=TEdit Name=Edit9 Text=hello Width=80> "
                                            "<control vclclass=TNoSuchClass> <input type=checkbox name=c>");
    const TNuvHTMLData& d = label.Render().Data();
    ASSERT_EQ(d.ControlsArray().size(), 2u);
    auto* item = static_cast<TNuvHTMLControlItem*>(d.ControlsArray()[0]);
    TControl* edit = item->Control();
    ASSERT_NE(edit, nullptr);
    // The edit is parented to the form, not the label, so its Left is the label's Left plus the
    // item's offset.
    EXPECT_EQ(edit->Parent(), form.get());
    EXPECT_EQ(edit->Text(), "hello");
    EXPECT_EQ(edit->Width(), 80);
    Headless.Pump();
    EXPECT_TRUE(edit->Visible());
    const TRect at = ItemRect(label, 2);
    EXPECT_EQ(edit->Left(), label.Left() + at.Left);

    auto* box = static_cast<TNuvHTMLInputItem*>(d.ControlsArray()[1]);
    int index = 0;
    // Finds the check box's item index by pointer, since the skipped control tag leaves its
    // position unknown in advance.
    while (d.GetItem(index) != box)
        ++index;
    Headless.Click(label, Centre(ItemRect(label, index)));
    EXPECT_TRUE(box->Checked());
    // Advancing past the double-click time makes the second click a single click, which toggles
    // the box back.
    Headless.AdvanceTime(1000); // past the double-click time
    Headless.Click(label, Centre(ItemRect(label, index)));
    EXPECT_FALSE(box->Checked());
    // the program can register more classes
    EXPECT_FALSE(NuvHTMLControlClassRegistered("TMyLabel"));
    NuvHTMLRegisterControlClass("TMyLabel",
                                [] { return static_cast<TControl*>(new TNuvHTMLLabel(nullptr)); });
    // "tmylabel" finds the class registered as "TMyLabel", so lookup ignores case.
    label.SetCaption("<control vclclass=tmylabel Caption=inner>");
    ASSERT_EQ(d.ControlsArray().size(), 1u);
    TControl* inner = static_cast<TNuvHTMLControlItem*>(d.ControlsArray()[0])->Control();
    ASSERT_NE(dynamic_cast<TNuvHTMLLabel*>(inner), nullptr);
    EXPECT_EQ(inner->Caption(), "inner");
    edit = inner;
    // a new caption frees the controls the old one made
    TComponentRef<TControl> ref(edit);
    label.SetCaption("plain");
    EXPECT_FALSE(ref.Alive());
}

// Typing into an embedded edit raises OnInputItemTextChanged with the edit's item, once a change;
// the text the tag gives it, and freeing it with the next caption, raise nothing.
TEST_F(HTMLLabelTest, TypingIntoAnEmbeddedEditRaisesTheTextChangedEvent) {
    auto form = MakeForm(TRect::FromSize(100, 100, 400, 200));
    auto& label = MakeComponent<TNuvHTMLLabel>(*form);
    label.SetBounds(10, 10, 300, 100);
    label.SetParent(form.get());
    std::vector<std::pair<TNuvHTMLItem*, std::string>> changes;
    // The sender is the render, not the label, and each event reads the edit's current text.
    label.Render().OnInputItemTextChanged = [&](TObject* sender, TNuvHTMLItem* item) {
        EXPECT_EQ(sender, &label.Render());
        auto* control = static_cast<TNuvHTMLControlItem*>(item)->Control();
        changes.emplace_back(item, control->Text());
    };
    label.SetCaption("name <control vclclass=TEdit text=ab width=80> <control vclclass=TEdit>");
    Headless.Pump();
    const TNuvHTMLData& d = label.Render().Data();
    ASSERT_EQ(d.ControlsArray().size(), 2u);
    TNuvHTMLItem* first = d.ControlsArray()[0];
    auto* edit = dynamic_cast<TEdit*>(static_cast<TNuvHTMLControlItem*>(first)->Control());
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(changes.empty()) << "the tag's own text is no change";
    Headless.Click(*edit);
    // Selecting all first makes the typed x replace "ab", giving one event per keystroke: "x",
    // then "xy".
    edit->SelectAll();
    Headless.TypeText("xy");
    using TChanges = std::vector<std::pair<TNuvHTMLItem*, std::string>>;
    EXPECT_EQ(changes, (TChanges{{first, "x"}, {first, "xy"}}));
    label.SetCaption("plain");
    EXPECT_EQ(changes.size(), 2u);
}

// The `control` tag makes the library's check box and radio button too, with the caption and the
// checked state its attributes give.
TEST_F(HTMLLabelTest, TheControlTagMakesCheckBoxesAndRadioButtons) {
    auto form = MakeForm(TRect::FromSize(100, 100, 400, 200));
    // Class names match regardless of case, and checked accepts both true and True.
    TNuvHTMLLabel& label = MakeLabel(*form, "<control vclclass=TNuvCheckBox caption=\"Keep it\" checked=true "
                                            "width=90> <control vclclass=tnuvradiobutton caption=One> "
                                            "<control vclclass=TNuvRadioButton caption=Two checked=True>");
    const TNuvHTMLData& d = label.Render().Data();
    ASSERT_EQ(d.ControlsArray().size(), 3u);
    const auto control = [&](int i) {
        return static_cast<TNuvHTMLControlItem*>(d.ControlsArray()[i])->Control();
    };
    auto* box = dynamic_cast<TNuvCheckBox*>(control(0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Caption(), "Keep it");
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(box->Width(), 90);
    EXPECT_EQ(box->Parent(), form.get());
    auto* one = dynamic_cast<TNuvRadioButton*>(control(1));
    auto* two = dynamic_cast<TNuvRadioButton*>(control(2));
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(one->Caption(), "One");
    EXPECT_FALSE(one->Checked());
    EXPECT_EQ(two->Caption(), "Two");
    EXPECT_TRUE(two->Checked());
    Headless.Pump();
    EXPECT_TRUE(box->Visible());
    // With no leading text, item 1 is the check box's own item.
    EXPECT_EQ(box->Left(), label.Left() + ItemRect(label, 1).Left);
}

TEST_F(HTMLLabelTest, EmbeddedControlsStopAtTheLimitAndLaterTagsAreIgnored) {
    auto form = MakeForm(TRect::FromSize(100, 100, 400, 200));
    const int before = form->ControlCount();
    std::string caption;
    // 40 more control tags than the limit allows.
    for (int i = 0; i < NuvHTMLMaxControls + 40; ++i)
        caption += "<control vclclass=TEdit Width=5>";
    caption += "end";
    TNuvHTMLLabel& label = MakeLabel(*form, caption);
    const TNuvHTMLData& d = label.Render().Data();
    EXPECT_EQ(int(d.ControlsArray().size()), NuvHTMLMaxControls);
    // One extra control for the label itself, plus one edit per item that made it under the limit.
    EXPECT_EQ(form->ControlCount(), before + 1 + NuvHTMLMaxControls); // the label and its edits
    // the text after the ignored tags is still there, and the ignored tags leave nothing behind
    EXPECT_EQ(label.Render().AsText(), "end");
    int controls = 0;
    for (int i = 0; i < d.ItemCount(); ++i)
        controls += d.GetItem(i)->ItemType() == hitControl;
    EXPECT_EQ(controls, NuvHTMLMaxControls);
    // a new caption frees them all, the last made first
    label.SetCaption("plain");
    EXPECT_EQ(form->ControlCount(), before + 1);
}

// A custom style that gives labels red text.
class TRedLabelStyle final : public TNuvNoVisualStyles {
public:
    [[nodiscard]] bool Available() const override { return true; }
    [[nodiscard]] bool CustomStyleActive() const override { return true; }
    [[nodiscard]] TColor LabelTextColor() override { return clRed; }
};

TEST_F(HTMLLabelTest, ACustomStyleColoursTheTextWhereItsFontIsStyled) {
    TVisualStylesScope styles(std::make_unique<TRedLabelStyle>());
    auto form = MakeForm(TRect::FromSize(100, 100, 400, 200));
    TNuvHTMLLabel& label = MakeLabel(*form, "plain <font color=#00FF00>green</font>");
    const TNuvHTMLData& d = label.Render().Data();
    // Item 1, "plain ", takes the style colour. The font tag's explicit colour on item 2 wins over
    // the style.
    EXPECT_EQ(d.GetItem(1)->FontColor, clRed);
    EXPECT_EQ(d.GetItem(2)->FontColor, TColor(0x00FF00));
    // With a set holding only seClient, the style no longer colours fonts, so plain text returns
    // to the black from MakeLabel.
    label.SetStyleElements(StyleElementBit(seClient));
    EXPECT_EQ(label.Render().Data().GetItem(1)->FontColor, clBlack);
}

TEST_F(HTMLLabelTest, CheckBoxesUseThePlatformStylesWhenThereAreAny) {
    // A bare render without a label or form, painted onto a white bitmap and measured by its ink.
    TNuvHTMLRender render;
    render.PrepareText("<input type=checkbox checked>", 0, false);
    const auto paint = [&] {
        TBitmap b = MakeBitmap(30, 30, clWhite);
        render.DrawText(b.Canvas(), {0, 0}, TRect{0, 0, 30, 30}, clNone);
        return b;
    };
    // the classic glyph without visual styles; with them the engine draws (this one draws nothing)
    EXPECT_FALSE(InkBox(paint()).IsEmpty());
    // The scope keeps these styles active until the end of the test, so only the second paint sees
    // them.
    TVisualStylesScope styles(std::make_unique<TAvailableVisualStyles>());
    EXPECT_TRUE(InkBox(paint()).IsEmpty());
}

} // namespace
