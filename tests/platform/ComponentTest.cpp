#include "platform/Controls.h"
#include "platform/Forms.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Records the removal notifications it receives.
class TWatcher : public TComponent {
public:
    using TComponent::TComponent;
    std::vector<std::string> Removed;

protected:
    void Notification(TComponent* c, TOperation op) override {
        TComponent::Notification(c, op);
        if (op == opRemove) Removed.push_back(c->Name());
    }
};

enum TTestThemeMode { ttmNone, ttmPlatform, ttmNative };
constexpr std::array<std::string_view, 3> ThemeModeNames = {"ttmNone", "ttmPlatform", "ttmNative"};
const TEnumInfo ThemeModeInfo{"TTestThemeMode", ThemeModeNames};

// A container that publishes ThemeMode, as the library's panels do.
class TThemedPanel : public TCustomControl {
    NUV_CLASS_INFO(TCustomControl)
public:
    using TCustomControl::TCustomControl;
    TTestThemeMode ThemeMode() const { return FMode; }
    void SetThemeMode(TTestThemeMode m) { FMode = m; }
    int Count() const { return FCount; }

private:
    TTestThemeMode FMode = ttmPlatform;
    int FCount = 7;
};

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
    static const TClassInfo info("TDerivedPanel", &TThemedPanel::StaticClassInfo(), {});
    return info;
}

} // namespace

TEST(Component, OwnerFreesWhatItOwnsAndAFreedComponentLeavesItsOwner) {
    TWatcher owner(nullptr);
    auto& a = MakeComponent<TComponent>(owner);
    a.SetName("A");
    auto& b = MakeComponent<TComponent>(owner);
    b.SetName("B");
    ASSERT_EQ(owner.ComponentCount(), 2);
    TComponentRef<TComponent> refA(&a);
    b.Free();
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.FindComponent("a"), &a) << "names are matched without regard to case";
    EXPECT_EQ(owner.FindComponent("B"), nullptr);
    EXPECT_EQ(owner.Removed, std::vector<std::string>{"B"});
    EXPECT_TRUE(refA.Alive());
}

TEST(Component, FreeNotificationReachesTheHolderOfAReferenceInAnotherOwner) {
    TWatcher holder(nullptr);
    auto other = std::make_unique<TComponent>(nullptr);
    other->SetName("Menu");
    holder.FreeNotification(other.get());
    TComponentRef<TComponent> ref(other.get());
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
    EXPECT_THROW(b.SetName("BUTTON1"), EComponentError);
    EXPECT_EQ(b.Name(), "Button2");
    EXPECT_THROW(b.SetName("1st"), EComponentError);
    EXPECT_THROW(b.SetName("has space"), EComponentError);
    EXPECT_EQ(b.Name(), "Button2");
    b.SetName("button2"); // its own name in another case is fine
    EXPECT_EQ(b.Name(), "button2");
}

TEST(PublishedProperties, ALookupByNameFollowsTheClassChainAndFindsNothingWhereNothingIsPublished) {
    TForm form(nullptr);
    auto& panel = MakeComponent<TDerivedPanel>(form);
    panel.SetThemeMode(ttmNone);
    EXPECT_EQ(panel.ClassName(), "TDerivedPanel");
    EXPECT_EQ(GetEnumPropByName(panel, "ThemeMode"), ttmNone) << "inherited from TThemedPanel";
    EXPECT_EQ(GetEnumPropByName(form, "ThemeMode"), std::nullopt) << "a form publishes no ThemeMode";
    EXPECT_EQ(GetEnumPropByName(panel, "Width"), std::nullopt) << "Width is no enumeration";
    ASSERT_NE(GetPropInfo(panel, "left"), nullptr) << "TControl's properties are inherited";
    EXPECT_EQ(GetPropInfo(panel, "NoSuchProperty"), nullptr);
    EXPECT_TRUE(panel.InheritsFrom(TCustomControl::StaticClassInfo()));
    EXPECT_FALSE(form.InheritsFrom(TThemedPanel::StaticClassInfo()));
}

TEST(PublishedProperties, TextFormsRoundTripAndBadValuesChangeNothing) {
    TForm form(nullptr);
    auto& panel = MakeComponent<TThemedPanel>(form);
    panel.SetParent(&form);
    struct Case {
        const char* property;
        const char* text;
        bool ok;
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
    for (const Case& c : cases) {
        const TPropInfo* p = GetPropInfo(panel, c.property);
        ASSERT_NE(p, nullptr) << c.property;
        std::string error;
        EXPECT_EQ(SetPropText(panel, *p, c.text, &error), c.ok) << c.property << " = " << c.text;
        EXPECT_EQ(error.empty(), c.ok) << c.property << " = " << c.text;
        EXPECT_EQ(GetPropText(panel, *p), c.after) << c.property;
    }
    EXPECT_EQ(panel.Align(), alClient);
    EXPECT_EQ(panel.Font().Style(), TFontStyles(fsBold | fsItalic));
}
