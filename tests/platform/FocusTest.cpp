/*
 * Checks keyboard focus and key routing on a headless form: where the focus starts, Tab and arrow
 * moves, key preview, accelerators, losing the focus when a control is hidden or disabled,
 * TabOrder bookkeeping across parents, and key handlers that free their own control. TField
 * answers WM_GETDLGCODE with its Wants field, so each test picks whether the focused control takes
 * tabs, arrows or characters; TAccelButton clicks when a dialog character matches its caption's
 * accelerator; TFocusLog records enter, exit, key and character events per control name. Keys
 * arrive through Headless.PressKey and TypeText, while the tab walk tests call FindNextControl and
 * GetTabOrderList directly.
 */
#include "WindowTestSupport.h"

namespace {

// A focusable control answering WM_GETDLGCODE with what it is told to want.
class TField : public TColorControl {
public:
    TField(TComponent* owner, TWinControl* parent, const std::string& name, TRect bounds, bool tabStop = true)
        : TColorControl(owner, parent, name, bounds, clWindow) {
        SetTabStop(tabStop);
    }
    // Returned as the WM_GETDLGCODE answer; at 0 the control asks for nothing, so Tab and arrows
    // move the focus and a plain letter can act as an accelerator.
    LRESULT Wants = 0;

protected:
    // Only WM_GETDLGCODE is answered here, returning before the base class sees it; every other
    // message goes on to TColorControl.
    void Dispatch(TMessage& m) override {
        if (m.Msg == WM_GETDLGCODE) {
            m.Result = Wants;
            return;
        }
        TColorControl::Dispatch(m);
    }
};

// A windowless button that clicks on its caption's accelerator.
class TAccelButton : public TColorGraphic {
public:
    TAccelButton(TComponent* owner, TWinControl* parent, const std::string& name, const std::string& caption)
        : TColorGraphic(owner, parent, name, TRect::FromSize(0, 0, 10, 10), clGray) {
        SetCaption(caption);
    }

protected:
    void Dispatch(TMessage& m) override {
        // Clicks only when enabled and the character matches the caption's accelerator; the result
        // of 1 marks the character as taken, and the base class never sees it.
        if (m.Msg == CM_DIALOGCHAR && IsAccel(char32_t(m.WParam), Caption()) && Enabled()) {
            Click();
            m.Result = 1;
            return;
        }
        TColorGraphic::Dispatch(m);
    }
};

struct TFocusLog {
    std::vector<std::string> Entries;
    // Returns the entries and leaves the log empty, so each check sees only what happened since
    // the previous Take.
    std::vector<std::string> Take() { return std::exchange(Entries, {}); }
    void Attach(TWinControl& c) {
        // Each handler records "name:event", with key codes and character code points in decimal;
        // Tab pressed on E2 gives "E2:key 9".
        const std::string name = c.Name();
        c.OnEnter = [this, name](TObject*) { Entries.push_back(name + ":enter"); };
        c.OnExit = [this, name](TObject*) { Entries.push_back(name + ":exit"); };
        c.OnKeyDown = [this, name](TObject*, int& key, TShiftState) {
            Entries.push_back(name + ":key " + std::to_string(key));
        };
        c.OnKeyPress = [this, name](TObject*, char32_t& ch) {
            Entries.push_back(name + ":char " + std::to_string(unsigned(ch)));
        };
    }
};

// Form with E1, E2 (tab stops), E3 (no tab stop), E4 (disabled), panel P holding E5 and E6
// (hidden). E2 comes first in the tab order.
class FocusForm : public HeadlessTest {
protected:
    // E2 moved to tab order 0 makes the form's order E2, E1, E3, E4, P; showing the form and
    // pumping lets the first focus settle, so every test starts with E2 focused and "E2:enter"
    // logged.
    void SetUp() override {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetName("Form1");
        Form->SetBounds(100, 100, 300, 200);
        auto& f = *Form;
        E1 = &MakeComponent<TField>(f, &f, "E1", TRect::FromSize(10, 10, 50, 20));
        E2 = &MakeComponent<TField>(f, &f, "E2", TRect::FromSize(10, 40, 50, 20));
        E3 = &MakeComponent<TField>(f, &f, "E3", TRect::FromSize(10, 70, 50, 20), false);
        E4 = &MakeComponent<TField>(f, &f, "E4", TRect::FromSize(10, 100, 50, 20));
        E4->SetEnabled(false);
        P = &MakeComponent<TColorControl>(f, &f, "P", TRect::FromSize(100, 10, 150, 150), clSilver);
        E5 = &MakeComponent<TField>(f, P, "E5", TRect::FromSize(10, 10, 50, 20));
        E6 = &MakeComponent<TField>(f, P, "E6", TRect::FromSize(10, 40, 50, 20));
        E6->Hide();
        E2->SetTabOrder(0);
        for (TWinControl* c : std::initializer_list<TWinControl*>{E1, E2, E3, E4, P, E5, E6})
            Log.Attach(*c);
        Form->Show();
        Headless.Pump();
    }
    std::unique_ptr<TForm> Form;
    TField *E1, *E2, *E3, *E4, *E5, *E6;
    TColorControl* P;
    TFocusLog Log;
};

} // namespace

TEST_F(FocusForm, ShowingTheFormFocusesTheFirstTabStopAndTabCyclesThroughTheFocusableOnes) {
    EXPECT_EQ(Form->ActiveControl(), E2);
    EXPECT_TRUE(E2->Focused());
    EXPECT_EQ(Screen().ActiveControl(), E2);
    EXPECT_EQ(Log.Take(), std::vector<std::string>{"E2:enter"});
    std::vector<std::string> visited;
    for (int i = 0; i < 4; ++i) {
        // Four Tabs from E2 go to E1, then into the panel to E5, then wrap round to E2 and E1.
        Headless.PressKey(VK_TAB);
        visited.push_back(Form->ActiveControl()->Name());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"E1", "E5", "E2", "E1"}))
        << "E3 is no tab stop, E4 is disabled, E6 is hidden";
    // Shift+Tab from E1 goes back to E2, and once more wraps backwards to E5, the last focusable
    // control.
    Headless.PressKey(VK_TAB, ssShift);
    EXPECT_EQ(Form->ActiveControl(), E2);
    Headless.PressKey(VK_TAB, ssShift);
    EXPECT_TRUE(E5->Focused());
    Log.Take();
    Headless.PressKey(VK_TAB);
    EXPECT_EQ(Log.Take(), (std::vector<std::string>{"E5:exit", "P:exit", "E2:enter"}))
        << "leaving the panel's child leaves the panel too; Tab itself reaches no control";
}

TEST_F(FocusForm, AControlThatWantsTabsOrArrowsGetsThemAsKeysInsteadOfMovingTheFocus) {
    Log.Take();
    // With DLGC_WANTTAB, Tab reaches E2 as key 9 and character 9 and the focus stays; the arrow is
    // not wanted, so it still moves the focus.
    E2->Wants = DLGC_WANTTAB;
    Headless.PressKey(VK_TAB);
    EXPECT_TRUE(E2->Focused());
    EXPECT_EQ(Log.Take(), (std::vector<std::string>{"E2:key 9", "E2:char 9"}));
    Headless.PressKey(VK_DOWN);
    EXPECT_TRUE(E1->Focused()) << "arrows move within the parent, without regard to tab stops";
    // Once E1 wants arrows, Down reaches it as key 40 with no character logged and no focus move.
    E1->Wants = DLGC_WANTARROWS;
    Log.Take();
    Headless.PressKey(VK_DOWN);
    EXPECT_EQ(Log.Take(), std::vector<std::string>{"E1:key 40"});
}

TEST_F(FocusForm, TypedTextReachesTheFocusedControlOneCharacterAtATime) {
    Log.Take();
    // Each of the three UTF-8 characters arrives as one KeyPress with its code point: 97, 233 and
    // 8364.
    Headless.TypeText("aé€");
    EXPECT_EQ(Log.Take(), (std::vector<std::string>{"E2:char 97", "E2:char 233", "E2:char 8364"}));
}

TEST_F(FocusForm, KeyPreviewLetsTheFormSeeAndSwallowKeysFirst) {
    Log.Take();
    std::vector<int> seen;
    // With key preview the form's OnKeyDown runs first; setting the key to 0 swallows F1, so E2
    // logs only F2, which is VK_F1 + 1 and shows as 113.
    Form->SetKeyPreview(true);
    Form->OnKeyDown = [&](TObject*, int& key, TShiftState) {
        seen.push_back(key);
        if (key == VK_F1) key = 0;
    };
    Headless.PressKey(VK_F1);
    Headless.PressKey(VK_F1 + 1);
    EXPECT_EQ(seen, (std::vector<int>{VK_F1, VK_F1 + 1}));
    EXPECT_EQ(Log.Take(), std::vector<std::string>{"E2:key 113"});
}

TEST_F(FocusForm, AcceleratorsClickThroughDialogCharsWithAltOrWhenTheFocusedControlWantsNoCharacters) {
    int saves = 0, opens = 0;
    // Save sits inside the panel and Open on the form itself; both are still found by Alt+S and
    // Alt+F, while Alt+Q matches neither, and E2 logs Alt (18) and each letter as key downs.
    auto& save = MakeComponent<TAccelButton>(*Form, P, "Save", "&Save");
    auto& open = MakeComponent<TAccelButton>(*Form, Form.get(), "Open", "Open &File");
    save.OnClick = [&](TObject*) { ++saves; };
    open.OnClick = [&](TObject*) { ++opens; };
    Log.Take();
    Headless.PressKey('S', ssAlt);
    Headless.PressKey('F', ssAlt);
    Headless.PressKey('Q', ssAlt);
    EXPECT_EQ(std::make_pair(saves, opens), std::make_pair(1, 1));
    EXPECT_EQ(Log.Take(), (std::vector<std::string>{"E2:key 18", "E2:key 83", "E2:key 18", "E2:key 70",
                                                    "E2:key 18", "E2:key 81"}))
        << "the keys reach the focused control; their characters went to the accelerators (or nowhere)";
    // E2's Wants is still 0 here, so a plain "s" also clicks Save; after DLGC_WANTCHARS the same
    // letter goes to E2 as character 115 instead.
    Headless.TypeText("s");
    EXPECT_EQ(saves, 2) << "E2 wants no characters, so a plain letter is an accelerator too";
    E2->Wants = DLGC_WANTCHARS;
    Headless.TypeText("s");
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(Log.Take(), std::vector<std::string>{"E2:char 115"});
    // A disabled button ignores its accelerator, so Alt+S no longer counts.
    save.SetEnabled(false);
    Headless.PressKey('S', ssAlt);
    EXPECT_EQ(saves, 2);
}

TEST_F(FocusForm, HidingOrDisablingTheFocusedControlGivesTheFocusBackToTheForm) {
    // Hiding the focused control clears the form's ActiveControl and leaves the focus on the
    // form's own handle; disabling E5 does the same.
    E2->Hide();
    EXPECT_EQ(Form->ActiveControl(), nullptr);
    EXPECT_EQ(GetFocus(), Form->Handle());
    E5->SetFocus();
    E5->SetEnabled(false);
    EXPECT_EQ(GetFocus(), Form->Handle());
    EXPECT_THROW(E6->SetFocus(), EInvalidOperation) << "a hidden control cannot take the focus";
}

TEST_F(FocusForm, TabOrderFollowsInsertionMovesAndRemovalAcrossParents) {
    // Each TabOrder counts within the control's own parent, so E5 and E6 are numbered 0 and 1
    // inside P.
    auto orders = [&] {
        std::vector<int> o;
        for (const TWinControl* c : std::initializer_list<TWinControl*>{E1, E2, E3, E4, P, E5, E6})
            o.push_back(c->TabOrder());
        return o;
    };
    EXPECT_EQ(orders(), (std::vector<int>{1, 0, 2, 3, 4, 0, 1})) << "E2 moved to the front";

    // Moving E4 to 1 pushes E1 and E3 one place later: E2, E4, E1, E3, P.
    E4->SetTabOrder(1);
    EXPECT_EQ(orders(), (std::vector<int>{2, 0, 3, 1, 4, 0, 1}));

    // Freeing E3 at place 3 closes the gap, so P goes from 4 to 3, and the new E7 takes place 4.
    delete E3;
    E3 = nullptr;
    auto& e7 = MakeComponent<TField>(*Form, Form.get(), "E7", TRect::FromSize(10, 130, 50, 20));
    EXPECT_EQ(E1->TabOrder(), 2);
    EXPECT_EQ(P->TabOrder(), 3);
    EXPECT_EQ(e7.TabOrder(), 4) << "a new control comes last";
    EXPECT_EQ(E6->TabOrder(), 1);
    // P holds only E5 and E6, so asking for 5 puts E5 at 1, last, and E6 moves to 0.
    E5->SetTabOrder(5);
    EXPECT_EQ(E5->TabOrder(), 1) << "clamped to the end of its parent's list";
    EXPECT_EQ(E6->TabOrder(), 0);
}

// Key handlers may free their control (a field that closes its part of the form on Return); the
// default handling that follows must not touch it.
TEST_F(FocusForm, AKeyHandlerMayFreeItsControl) {
    E1->SetFocus();
    Headless.Pump();
    int freed = 0;
    E1->OnKeyPress = [&](TObject*, char32_t&) {
        ++freed;
        // The handler frees E1 and nulls the fixture's pointer; the form then no longer finds a
        // component named E1.
        delete std::exchange(E1, nullptr);
    };
    Headless.PressKey('A');
    Headless.Pump();
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(Form->FindComponent("E1"), nullptr);
    E2->SetFocus();
    Headless.Pump();
    // The same for a key down: F12 reaches E2's OnKeyDown, which frees E2.
    E2->OnKeyDown = [&](TObject*, int&, TShiftState) {
        ++freed;
        delete std::exchange(E2, nullptr);
    };
    Headless.PressKey(VK_F12);
    Headless.Pump();
    EXPECT_EQ(freed, 2);
}

// The tab order runs depth first through the tab lists of nested containers: forwards and
// backwards, from every control and from none, around the ends, with and without tab stops.
TEST_F(HeadlessTest, TabStepsWalkNestedTabListsDepthFirstBothWaysAndWrapAround) {
    auto form = ShowForm(Headless, TRect::FromSize(100, 100, 300, 200));
    auto& f = *form;
    auto& x1 = MakeComponent<TField>(f, &f, "X1", TRect::FromSize(0, 0, 20, 20));
    auto& a = MakeComponent<TColorControl>(f, &f, "A", TRect::FromSize(30, 0, 150, 150), clSilver);
    auto& a1 = MakeComponent<TField>(f, &a, "A1", TRect::FromSize(0, 0, 20, 20));
    auto& b = MakeComponent<TColorControl>(f, &a, "B", TRect::FromSize(30, 30, 100, 100), clGray);
    auto& b1 = MakeComponent<TField>(f, &b, "B1", TRect::FromSize(0, 0, 20, 20));
    auto& b2 = MakeComponent<TField>(f, &b, "B2", TRect::FromSize(30, 0, 20, 20));
    auto& x2 = MakeComponent<TField>(f, &f, "X2", TRect::FromSize(200, 0, 20, 20));
    // B moved to 0 inside A puts B and its children before A1, so the full walk is X1, A, B, B1,
    // B2, A1, X2.
    b.SetTabOrder(0); // in A: B, then A1
    Headless.Pump();
    auto walk = [&](bool forward, bool tabStops) {
        std::vector<std::string> names;
        TWinControl* c = nullptr;
        for (int i = 0; i < 8; ++i) {
            c = f.FindNextControl(c, forward, tabStops, false);
            names.push_back(c ? c->Name() : "-");
        }
        return names;
    };
    using V = std::vector<std::string>;
    // Forward with tab stops only, A and B are passed over as they are no tab stops, and the ninth
    // step wraps round to X1.
    EXPECT_EQ(walk(true, true), (V{"X1", "B1", "B2", "A1", "X2", "X1", "B1", "B2"}));
    EXPECT_EQ(walk(false, true), (V{"X2", "A1", "B2", "B1", "X1", "X2", "A1", "B2"}));
    EXPECT_EQ(walk(true, false), (V{"X1", "A", "B", "B1", "B2", "A1", "X2", "X1"}));
    // Backwards without tab stops a container comes after its children: B2, B1, then B, then A.
    EXPECT_EQ(walk(false, false), (V{"X2", "A1", "B2", "B1", "B", "A", "X1", "X2"}));

    // Only the form's own children, and a control not in its tab order starts from the end.
    EXPECT_EQ(f.FindNextControl(&b1, true, false, true), &x2);
    EXPECT_EQ(f.FindNextControl(&b1, false, false, true), &a);
    // X1 is outside A, so A's walk starts from the end: forward wraps to the first, B1, and
    // backward takes the last, A1.
    EXPECT_EQ(a.FindNextControl(&x1, true, true, false), &b1);
    EXPECT_EQ(a.FindNextControl(&x1, false, true, false), &a1);
    b2.SetEnabled(false);
    EXPECT_EQ(f.FindNextControl(&b1, true, true, false), &a1) << "a disabled control is passed over";
    b.Hide();
    EXPECT_EQ(f.FindNextControl(&x1, true, true, false), &a1) << "so are the children of a hidden one";
    // B1 is first in B, A1 second in A after B, and X2 third on the form after X1 and A.
    EXPECT_EQ(b1.TabOrder(), 0);
    EXPECT_EQ(a1.TabOrder(), 1);
    EXPECT_EQ(x2.TabOrder(), 2);
}

// Enough siblings for the tab list to hold them in several blocks: the order turned round,
// orders past either end, a control freed from the middle and one added afterwards, then every
// control's TabOrder, the tab order list and the Tab steps both ways agree with it.
TEST_F(HeadlessTest, TabOrdersOfManySiblingsTurnRoundClampAndCloseUpAfterARemoval) {
    auto form = ShowForm(Headless, TRect::FromSize(100, 100, 400, 300));
    auto& f = *form;
    constexpr int n = 150;
    std::vector<TWinControl*> fields;
    // Fifteen fields a row, 20 pixels apart: field 149 sits at (180, 180).
    for (int i = 0; i < n; ++i)
        fields.push_back(&MakeComponent<TField>(f, &f, "F" + std::to_string(i),
                                                TRect::FromSize(i % 15 * 20, i / 15 * 20, 18, 18)));
    auto checkOrders = [&](const std::vector<TWinControl*>& expected) {
        for (std::size_t k = 0; k < expected.size(); ++k)
            ASSERT_EQ(expected[k]->TabOrder(), int(k)) << expected[k]->Name();
    };
    ASSERT_NO_FATAL_FAILURE(checkOrders(fields)) << "new controls come last";

    // Each field in turn is sent to n - 1 - i, so field 0 ends last and field 149 first.
    for (int i = 0; i < n; ++i)
        fields[std::size_t(i)]->SetTabOrder(n - 1 - i);
    std::vector<TWinControl*> expected(fields.rbegin(), fields.rend());
    ASSERT_NO_FATAL_FAILURE(checkOrders(expected)) << "turned round";

    auto take = [&](TWinControl* c) { expected.erase(std::find(expected.begin(), expected.end(), c)); };
    // Asking for 1000 puts field 10 last, asking for -5 puts field 20 first, and 100 puts field
    // 140 at place 100 of the list.
    fields[10]->SetTabOrder(1000);
    take(fields[10]);
    expected.push_back(fields[10]);
    fields[20]->SetTabOrder(-5);
    take(fields[20]);
    expected.insert(expected.begin(), fields[20]);
    fields[140]->SetTabOrder(100);
    take(fields[140]);
    expected.insert(expected.begin() + 100, fields[140]);
    ASSERT_NO_FATAL_FAILURE(checkOrders(expected)) << "past the end is last, below zero first";

    // Field 75 is freed from the middle; every field after it moves up one and the new G takes the
    // last place.
    take(fields[75]);
    delete std::exchange(fields[75], nullptr);
    auto& added = MakeComponent<TField>(f, &f, "G", TRect::FromSize(0, 280, 18, 18));
    expected.push_back(&added);
    ASSERT_NO_FATAL_FAILURE(checkOrders(expected)) << "the later ones close up; a new one comes last";

    std::vector<TWinControl*> list;
    f.GetTabOrderList(list);
    EXPECT_EQ(list, expected);
    std::vector<TWinControl*> forward, backward;
    TWinControl* c = nullptr;
    // One step more than there are controls, so the last step wraps round to the first control
    // again.
    for (std::size_t k = 0; k <= expected.size(); ++k)
        forward.push_back(c = f.FindNextControl(c, true, true, false));
    c = nullptr;
    for (std::size_t k = 0; k <= expected.size(); ++k)
        backward.push_back(c = f.FindNextControl(c, false, true, false));
    std::vector<TWinControl*> around = expected;
    around.push_back(expected.front());
    EXPECT_EQ(forward, around);
    around.assign(expected.rbegin(), expected.rend());
    around.push_back(expected.back());
    EXPECT_EQ(backward, around);

    // From G, the last, Tab wraps to field 20, then goes to field 149, second in the turned round
    // order; two Shift+Tabs go back past field 20 and round to G.
    expected.back()->SetFocus();
    Headless.PressKey(VK_TAB);
    EXPECT_EQ(f.ActiveControl(), fields[20]) << "from the last control Tab goes round to the first";
    Headless.PressKey(VK_TAB);
    EXPECT_EQ(f.ActiveControl(), fields[149]);
    Headless.PressKey(VK_TAB, ssShift);
    Headless.PressKey(VK_TAB, ssShift);
    EXPECT_EQ(f.ActiveControl(), &added);

    // Without a parent a control has TabOrder -1 and SetTabOrder leaves it so; the form's list
    // closes up behind it.
    fields[0]->SetParent(nullptr);
    EXPECT_EQ(fields[0]->TabOrder(), -1) << "a control without a parent has no tab order";
    fields[0]->SetTabOrder(3);
    EXPECT_EQ(fields[0]->TabOrder(), -1);
    take(fields[0]);
    ASSERT_NO_FATAL_FAILURE(checkOrders(expected));
    delete fields[0];
}
