/*
 * Tests the component ownership tree and the published-property metadata. TWatcher, TLogged and
 * TFreesSibling override Notification, call the base handler and then record what they heard into
 * a vector. Each test drives inserts, frees, renames and moves through an owner, then compares
 * those records or the owner's list order with the expected sequence. The property tests build
 * TClassInfo chains, either through TClassInfoBuilder on TThemedPanel or directly from TPropInfo
 * lists, and check lookup by name in any letter case, inheritance along the chain, and conversion
 * of values to and from text.
 */
#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace {

// Records the removal notifications it receives.
class TWatcher : public TComponent {
public:
    using TComponent::TComponent;
    // Names of components reported with opRemove, in the order the notifications arrived; inserts
    // are not recorded.
    std::vector<std::string> Removed;

protected:
    void Notification(TComponent* c, TOperation op) override {
        TComponent::Notification(c, op);
        // The component's name can still be read while its removal is reported, so a freed
        // component appears here under its own name.
        if (op == opRemove) Removed.push_back(c->Name());
    }
};

// Writes what it hears and its own end into a shared log: "W heard +X", "W heard -X", "~W".
class TLogged : public TComponent {
public:
    // Named before it joins its owner, so the owner's notification carries the name.
    TLogged(TComponent* owner, std::vector<std::string>& log, const std::string& name, bool hears = false)
        : TComponent(nullptr), FLog(log) {
        // Construction passes no owner, so the name and the sibling-hearing flag are both set
        // before InsertComponent sends any notification.
        SetName(name);
        SetHearsSiblings(hears);
        if (owner) owner->InsertComponent(this);
    }
    // Destruction order is checked through these "~" entries, so the log must outlive every
    // TLogged; in each test it is declared before the owner.
    ~TLogged() override { FLog.push_back("~" + Name()); }
    using TComponent::SetHearsSiblings;

protected:
    void Notification(TComponent* c, TOperation op) override {
        TComponent::Notification(c, op);
        // opInsert is written as "+" and every other operation as "-".
        FLog.push_back(Name() + " heard " + (op == opInsert ? "+" : "-") + c->Name());
    }

private:
    // Holds a reference only; the vector belongs to the test.
    std::vector<std::string>& FLog;
};

// Lists names in ComponentList order, so tests can check the owner's order; an unnamed component
// gives "".
std::vector<std::string> NamesOf(const TComponent& owner) {
    std::vector<std::string> names;
    for (const TComponent* c : owner.ComponentList())
        names.push_back(c->Name());
    return names;
}

// ThemeModeNames is indexed by enumerator value, so its order must match this declaration.
enum TTestThemeMode { ttmNone, ttmPlatform, ttmNative };
constexpr std::array<std::string_view, 3> ThemeModeNames = {"ttmNone", "ttmPlatform", "ttmNative"};
const TEnumInfo ThemeModeInfo{"TTestThemeMode", ThemeModeNames};

// A container that publishes ThemeMode, as the library's panels do.
class TThemedPanel : public TCustomControl {
    // Paired with the out-of-class StaticClassInfo definition below, with TCustomControl as the
    // parent class passed to the macro.
    NUV_CLASS_INFO(TCustomControl)
public:
    using TCustomControl::TCustomControl;
    TTestThemeMode ThemeMode() const { return FMode; }
    void SetThemeMode(TTestThemeMode m) { FMode = m; }
    int Count() const { return FCount; }

private:
    TTestThemeMode FMode = ttmPlatform;
    // Count is published without a setter, so setting it from text fails and it reads back as 7.
    int FCount = 7;
};

// The function-local static is built once, on the first call; chaining to TCustomControl's info
// makes inherited properties such as Left and Width reachable from this class.
const TClassInfo& TThemedPanel::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TThemedPanel>("TThemedPanel", &TCustomControl::StaticClassInfo())
            .Enum("ThemeMode", ThemeModeInfo, &TThemedPanel::ThemeMode, &TThemedPanel::SetThemeMode)
            .Int("Count", &TThemedPanel::Count, nullptr)
            .Build();
    return info;
}

class TDerivedPanel : public TThemedPanel {
    NUV_CLASS_INFO(TThemedPanel)
public:
    using TThemedPanel::TThemedPanel;
};

const TClassInfo& TDerivedPanel::StaticClassInfo() {
    // Publishes no properties of its own, so every lookup falls through to TThemedPanel and then
    // to its ancestors.
    static const TClassInfo info("TDerivedPanel", &TThemedPanel::StaticClassInfo(), {});
    return info;
}

} // namespace

// The owner is a TWatcher, so b's removal is recorded; a must be unaffected by it.
TEST(Component, OwnerFreesWhatItOwnsAndAFreedComponentLeavesItsOwner) {
    TWatcher owner(nullptr);
    auto& a = MakeComponent<TComponent>(owner);
    a.SetName("A");
    auto& b = MakeComponent<TComponent>(owner);
    b.SetName("B");
    ASSERT_EQ(owner.ComponentCount(), 2);
    // Taken before b is freed, to show that freeing a sibling leaves a reference to a alive.
    TComponentRef<TComponent> refA(&a);
    b.Free();
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.FindComponent("a"), &a) << "names are matched without regard to case";
    EXPECT_EQ(owner.FindComponent("B"), nullptr);
    EXPECT_EQ(owner.Removed, std::vector<std::string>{"B"});
    EXPECT_TRUE(refA.Alive());
}

// The holder does not own the component; the FreeNotification link alone makes it hear the
// destruction.
TEST(Component, FreeNotificationReachesTheHolderOfAReferenceInAnotherOwner) {
    TWatcher holder(nullptr);
    auto other = std::make_unique<TComponent>(nullptr);
    other->SetName("Menu");
    holder.FreeNotification(other.get());
    TComponentRef<TComponent> ref(other.get());
    // Destroying the component sends opRemove to the holder and clears the reference.
    other.reset();
    EXPECT_EQ(holder.Removed, std::vector<std::string>{"Menu"});
    EXPECT_FALSE(ref.Alive()) << "a reference reads nothing once its component is gone";
}

TEST(Component, NamesAreIdentifiersUniqueAmongTheOwnersComponents) {
    TComponent owner(nullptr);
    auto& a = MakeComponent<TComponent>(owner);
    auto& b = MakeComponent<TComponent>(owner);
    a.SetName("Button1");
    b.SetName("Button2");
    // Names clash regardless of letter case, and a rejected SetName keeps the previous name, as
    // the next check shows.
    EXPECT_THROW(b.SetName("BUTTON1"), EComponentError);
    EXPECT_EQ(b.Name(), "Button2");
    EXPECT_THROW(b.SetName("1st"), EComponentError);
    EXPECT_THROW(b.SetName("has space"), EComponentError);
    EXPECT_EQ(b.Name(), "Button2");
    b.SetName("button2"); // its own name in another case is fine
    EXPECT_EQ(b.Name(), "button2");
}

// FindComponent must follow both renames and moves between owners, and must be unchanged by a move
// that fails.
TEST(Component, RenamesAndMovesKeepTheLookupByNameRight) {
    TComponent owner(nullptr), other(nullptr);
    auto& a = MakeComponent<TComponent>(owner);
    a.SetName("Alpha");
    a.SetName("Beta");
    EXPECT_EQ(owner.FindComponent("alpha"), nullptr) << "the old name is gone";
    EXPECT_EQ(owner.FindComponent("BETA"), &a);
    auto& b = MakeComponent<TComponent>(owner);
    b.SetName("Alpha"); // free again
    EXPECT_THROW(b.SetName("beta"), EComponentError);
    EXPECT_EQ(owner.FindComponent("Alpha"), &b);

    // Inserting into another owner takes a out of its current owner, so "Beta" becomes free in
    // owner.
    other.InsertComponent(&a);
    EXPECT_EQ(owner.FindComponent("Beta"), nullptr);
    EXPECT_EQ(other.FindComponent("Beta"), &a);
    b.SetName("Beta"); // no longer taken in its owner
    EXPECT_EQ(owner.FindComponent("beta"), &b);
    auto& c = MakeComponent<TComponent>(other);
    c.SetName("Gamma");
    auto& d = MakeComponent<TComponent>(owner);
    d.SetName("gamma");
    // A move that fails on a name clash leaves the component with its old owner, as the Owner
    // checks below show.
    EXPECT_THROW(owner.InsertComponent(&c), EComponentError) << "a name taken in the new owner";
    EXPECT_THROW(other.InsertComponent(&b), EComponentError);
    EXPECT_EQ(c.Owner(), &other);
    EXPECT_EQ(b.Owner(), &owner);
    EXPECT_EQ(owner.FindComponent("GAMMA"), &d);
}

// Frees B and D from the middle, checks the order that remains, detaches A without freeing it,
// then destroys the owner.
TEST(Component, RemovalFromTheMiddleKeepsTheOrderAndTheOwnerFreesNewestFirst) {
    std::vector<std::string> log;
    auto owner = std::make_unique<TComponent>(nullptr);
    // The owner takes over each raw pointer and frees it.
    for (const char* name : {"A", "B", "C", "D", "E"})
        new TLogged(owner.get(), log, name);
    owner->FindComponent("B")->Free();
    owner->FindComponent("D")->Free();
    EXPECT_EQ(NamesOf(*owner), (std::vector<std::string>{"A", "C", "E"}));
    // With B and D gone, index 1 is C.
    EXPECT_EQ(owner->Components(1), owner->FindComponent("c"));
    new TLogged(owner.get(), log, "F");
    // Taken out of the ownership tree, A is the test's to free.
    const std::unique_ptr<TComponent> a(owner->FindComponent("A"));
    // RemoveComponent only detaches; freeing A stays with the unique_ptr, which writes "~A" after
    // the check below.
    owner->RemoveComponent(a.get());
    EXPECT_EQ(NamesOf(*owner), (std::vector<std::string>{"C", "E", "F"}));
    // Cleared so that only destructor entries from the owner's own teardown remain: F, E, C,
    // newest first.
    log.clear();
    owner.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"~F", "~E", "~C"}));
}

// Only components that ask, hold or are held by a FreeNotification link, or are owned by such a
// box, hear sibling inserts and removals.
TEST(Component, OwnedComponentsThatTakePartHearOfTheirSiblingsInListOrder) {
    std::vector<std::string> log;
    TComponent form(nullptr);
    auto* plain = new TLogged(&form, log, "Plain");       // neither linked nor asking: hears nothing
    auto* first = new TLogged(&form, log, "First", true); // asked
    auto* holder = new TLogged(&form, log, "Holder");     // holds a reference to Menu, below
    auto* box = new TComponent(&form);                    // owns one that asked
    auto* inner = new TLogged(box, log, "Inner", true);
    auto* menu = new TLogged(&form, log, "Menu");
    // Both ends of this link take part: Holder and Menu each hear +X below.
    menu->FreeNotification(holder);
    log.clear();

    // Expected order follows the owner's list: First, Holder, then box's Inner in box's position,
    // then Menu; Plain and box itself log nothing.
    auto* x = new TLogged(&form, log, "X");
    EXPECT_EQ(log, (std::vector<std::string>{"First heard +X", "Holder heard +X", "Inner heard +X",
                                             "Menu heard +X"}))
        << "in the order of the owner's list, through the box in its place";
    log.clear();

    // Moving the menu to another owner tells its former siblings, and the holder lets go of it.
    TComponent elsewhere(nullptr);
    // Menu itself is not in the expected list: the move reports its removal only to the siblings
    // it left.
    elsewhere.InsertComponent(menu);
    EXPECT_EQ(log,
              (std::vector<std::string>{"First heard -Menu", "Holder heard -Menu", "Inner heard -Menu"}));
    log.clear();
    // With the flags off and Menu gone, no component in the form takes part any more.
    first->SetHearsSiblings(false);
    inner->SetHearsSiblings(false);
    x->Free();
    EXPECT_EQ(log, (std::vector<std::string>{"~X"})) << "no one takes part any more";
    // The only entry is Menu's destructor; Holder no longer hears of Menu.
    delete menu;
    EXPECT_EQ(log, (std::vector<std::string>{"~X", "~Menu"})) << "the link went with the move";
    (void)plain;
}

// A handler that frees a later sibling during a notification: that sibling is not visited, and
// one that arrives during the notification is not either.
class TFreesSibling : public TComponent {
public:
    // Owner is passed to the base constructor, so this component is already inserted before it
    // starts hearing siblings.
    TFreesSibling(TComponent* owner, std::vector<std::string>& log) : TComponent(owner), FLog(log) {
        SetHearsSiblings(true);
    }
    TComponent* Victim = nullptr;

protected:
    void Notification(TComponent* c, TOperation op) override {
        TComponent::Notification(c, op);
        // Only the first insert while Victim is set does any work.
        if (op != opInsert || !Victim) return;
        // Victim is cleared before Free, so the nested insert notification for Late, which reaches
        // this handler again, returns at the check above.
        std::exchange(Victim, nullptr)->Free();
        // Late joins the owner during the outer notification, so siblings hear of it before they
        // hear of X.
        new TLogged(Owner(), FLog, "Late", true);
    }

private:
    std::vector<std::string>& FLog;
};

// With list order killer, Victim, After, X: killer frees Victim ("~Victim", then After hears
// -Victim), creates Late (After hears +Late), then the outer pass skips Victim, reaches After
// (+X), and does not visit Late.
TEST(Component, ANotificationSurvivesHandlersThatFreeAndCreateSiblings) {
    std::vector<std::string> log;
    TComponent form(nullptr);
    auto& killer = MakeComponent<TFreesSibling>(form, log);
    auto* victim = new TLogged(&form, log, "Victim", true);
    new TLogged(&form, log, "After", true);
    killer.Victim = victim;
    log.clear();
    new TLogged(&form, log, "X");
    EXPECT_EQ(log, (std::vector<std::string>{"~Victim", "After heard -Victim", "After heard +Late",
                                             "After heard +X"}));
    // The killer is unnamed; Late sits after X because X was already in the list when Late
    // arrived.
    EXPECT_EQ(NamesOf(form), (std::vector<std::string>{"", "After", "X", "Late"}));
}

// GetEnumPropByName gives nullopt both for an unpublished name and for a published property that
// is not an enumeration.
TEST(PublishedProperties, ALookupByNameFollowsTheClassChainAndFindsNothingWhereNothingIsPublished) {
    TForm form(nullptr);
    auto& panel = MakeComponent<TDerivedPanel>(form);
    panel.SetThemeMode(ttmNone);
    EXPECT_EQ(panel.ClassName(), "TDerivedPanel");
    EXPECT_EQ(GetEnumPropByName(panel, "ThemeMode"), ttmNone) << "inherited from TThemedPanel";
    EXPECT_EQ(GetEnumPropByName(form, "ThemeMode"), std::nullopt) << "a form publishes no ThemeMode";
    EXPECT_EQ(GetEnumPropByName(panel, "Width"), std::nullopt) << "Width is no enumeration";
    // The lowercase "left" still finds Left, because lookup ignores letter case.
    ASSERT_NE(GetPropInfo(panel, "left"), nullptr) << "TControl's properties are inherited";
    EXPECT_EQ(GetPropInfo(panel, "NoSuchProperty"), nullptr);
    EXPECT_TRUE(panel.InheritsFrom(TCustomControl::StaticClassInfo()));
    EXPECT_FALSE(form.InheritsFrom(TThemedPanel::StaticClassInfo()));
}

// A subclass that declares a property again, in other letters, hides the ancestor's; the first of
// two declarations in one class is the one found; ancestors' other properties stay reachable.
TEST(PublishedProperties, ASubclassDeclarationHidesTheAncestorsWhateverTheLetterCase) {
    // Builds a TPropInfo with only Name and Kind set.
    const auto prop = [](std::string name, TTypeKind kind) {
        TPropInfo p;
        p.Name = std::move(name);
        p.Kind = kind;
        return p;
    };
    const TClassInfo base("TBase", nullptr, {prop("Mode", tkInteger), prop("Size", tkInteger)});
    // Derived declares the same name twice in different letter case; lookups must return the first
    // declaration, MODE.
    const TClassInfo derived("TDerived", &base, {prop("MODE", tkBoolean), prop("mode", tkColor)});
    ASSERT_NE(derived.FindProperty("mode"), nullptr);
    EXPECT_EQ(derived.FindProperty("mode"), &derived.OwnProperties()[0]);
    EXPECT_EQ(derived.FindProperty("Mode")->Kind, tkBoolean);
    EXPECT_EQ(derived.FindProperty("sIZE"), &base.OwnProperties()[1]);
    EXPECT_EQ(base.FindProperty("MODE"), &base.OwnProperties()[0]);
    EXPECT_EQ(derived.FindProperty("Mod"), nullptr);
    const std::vector<const TPropInfo*> all = derived.AllProperties();
    // AllProperties puts ancestors first, leaves out the hidden base Mode and the second derived
    // declaration, and keeps base Size.
    EXPECT_EQ(all, (std::vector<const TPropInfo*>{&base.OwnProperties()[1], &derived.OwnProperties()[0]}));
}

TEST(PublishedProperties, TextFormsRoundTripAndBadValuesChangeNothing) {
    TForm form(nullptr);
    auto& panel = MakeComponent<TThemedPanel>(form);
    panel.SetParent(&form);
    struct Case {
        const char* property;
        const char* text;
        bool ok;
        // A failed set leaves the previous value, so each failing row repeats the text of the row
        // before it.
        const char* after; // the text read back
    } cases[] = {
        {"ThemeMode", "ttmnative", true, "ttmNative"},
        {"ThemeMode", "ttmSomething", false, "ttmNative"},
        {"Visible", "false", true, "False"},
        {"Visible", "maybe", false, "False"},
        {"Width", " 42 ", true, "42"},
        {"Width", "4x2", false, "42"},
        {"Width", "99999999999", false, "42"},
        {"Color", "clRed", true, "clRed"},
        {"Color", "$00123456", true, "$00123456"},
        {"Color", "notacolour", false, "$00123456"},
        {"Anchors", "[akLeft, akRight]", true, "[akLeft,akRight]"},
        {"Anchors", "[akLeft,akNowhere]", false, "[akLeft,akRight]"},
        {"Align", "alClient", true, "alClient"},
        {"Cursor", "crHandPoint", true, "crHandPoint"},
        {"Font.Style", "[fsBold,fsItalic]", true, "[fsBold,fsItalic]"},
        {"Caption", "Hello, world", true, "Hello, world"},
        {"Count", "3", false, "7"},
    };
    // Rows run in order and each depends on the value the earlier rows left.
    for (const Case& c : cases) {
        const TPropInfo* p = GetPropInfo(panel, c.property);
        ASSERT_NE(p, nullptr) << c.property;
        std::string error;
        // " 42 " shows surrounding spaces are accepted; "99999999999" shows a value out of range
        // is rejected.
        EXPECT_EQ(SetPropText(panel, *p, c.text, &error), c.ok) << c.property << " = " << c.text;
        // An error message is written exactly when the set fails.
        EXPECT_EQ(error.empty(), c.ok) << c.property << " = " << c.text;
        // Read-back text is canonical: enum names in declared case, "False" for booleans, sets
        // without spaces.
        EXPECT_EQ(GetPropText(panel, *p), c.after) << c.property;
    }
    EXPECT_EQ(panel.Align(), alClient);
    EXPECT_EQ(panel.Font().Style(), TFontStyles(fsBold | fsItalic));
}

TEST(Component, AFormListsItsNonVisualComponentsAsTheyComeAndGo) {
    TForm form(nullptr);
    auto* timer = new TComponent(&form);
    auto* panel = new TCustomControl(&form);
    auto* helper = new TComponent(&form);
    // Only non-control components are listed, in the order they joined; the TCustomControl is left
    // out.
    EXPECT_EQ(form.NonControlComponents(), (std::vector<TComponent*>{timer, helper}));
    delete timer;
    EXPECT_EQ(form.NonControlComponents(), (std::vector<TComponent*>{helper}));
    auto* late = new TComponent(nullptr);
    form.InsertComponent(late);
    // RemoveComponent detaches helper without freeing it, so the test deletes it below.
    form.RemoveComponent(helper);
    EXPECT_EQ(form.NonControlComponents(), (std::vector<TComponent*>{late}));
    delete helper;
    (void)panel;
}
