// A control's theme settings are reached through INuvThemed whatever the control's base: a caller
// that holds only a TControl finds them, and a setting made through the interface runs the
// control's own theme reaction and shows in the mode the control paints in.

#include "ControlsTestSupport.h"

#include "controls/base/NuvPanels.h"
#include "controls/base/NuvThemed.h"
#include "controls/edits/NuvComboBox.h"
#include "controls/lists/NuvCheckListBox.h"
#include "controls/lists/NuvMultiColumnListBox.h"
#include "controls/text/NuvSimpleLabel.h"

#include <functional>

namespace {

class ThemedTest : public ControlsTest {};

// Counts the control's theme reactions.
template <class Base> class TReacting : public Base {
public:
    using Base::Base;
    int Reactions = 0;

protected:
    void DoThemeChanged() override {
        ++Reactions;
        Base::DoThemeChanged();
    }
};

struct TMade {
    TControl& Control;
    const int& Reactions;
};

template <class T> TMade Make(TComponent& Owner) {
    auto& control = MakeComponent<TReacting<T>>(Owner);
    return {control, control.Reactions};
}

// One control of each base that holds theme settings.
struct TControlCase {
    const char* Name;
    std::function<TMade(TComponent&)> Create;
};

const TControlCase ControlCases[] = {
    {"windowed base (panel)", Make<TNuvSimplePanel>},
    {"windowless base (label)", Make<TNuvSimpleLabel>},
    {"combo box", Make<TNuvComboBox>},
    {"list box", Make<TNuvCheckListBox>},
    {"list header", Make<TNuvHeaderControl>},
};

// Settings made one after another through the interface, with what each must leave behind. The
// parent is a form, which publishes no mode to follow.
struct TStep {
    const char* Name;
    std::function<void(INuvThemed&)> Set;
    int Reactions; // theme reactions the step runs
    TNuvThemeMode Mode;
    TNuvThemeMode Effective;
};

const TStep Steps[] = {
    {"stop following the parent", [](INuvThemed& t) { t.SetParentThemeMode(false); }, 1, ttmNone, ttmNone},
    {"native mode", [](INuvThemed& t) { t.SetThemeMode(ttmNative); }, 1, ttmNative, ttmNative},
    {"the same mode again", [](INuvThemed& t) { t.SetThemeMode(ttmNative); }, 0, ttmNative, ttmNative},
    // No visual-styles engine here: the platform's mode is lowered to none.
    {"older forms' platform switch", [](INuvThemed& t) { t.SetCtlXP(true); }, 1, ttmPlatform, ttmNone},
    {"back to native", [](INuvThemed& t) { t.SetThemeMode(ttmNative); }, 1, ttmNative, ttmNative},
    {"the application's mode rules", [](INuvThemed& t) { t.SetThemeGlobalMode(true); }, 1, ttmNative,
     ttmNone},
    {"own mode kept for later", [](INuvThemed& t) { t.SetThemeMode(ttmNone); }, 0, ttmNone, ttmNone},
};

TEST_F(ThemedTest, EveryBaseIsReachedAndReactsThroughTheInterface) {
    for (const TControlCase& c : ControlCases) {
        SCOPED_TRACE(c.Name);
        auto form = MakeForm({0, 0, 300, 200});
        const TMade made = c.Create(*form);
        made.Control.SetParent(form.get());
        TControl* unknown = &made.Control;

        auto* themed = dynamic_cast<INuvThemed*>(unknown);
        ASSERT_NE(themed, nullptr);
        // Every base starts from the mode the first step expects.
        themed->SetThemeMode(ttmNone);
        for (const TStep& step : Steps) {
            SCOPED_TRACE(step.Name);
            const int before = made.Reactions;
            step.Set(*themed);
            EXPECT_EQ(made.Reactions - before, step.Reactions);
            EXPECT_EQ(themed->ThemeMode(), step.Mode);
            EXPECT_EQ(themed->GetEffectiveThemeMode(), step.Effective);
            EXPECT_EQ(themed->IsThemed(), step.Effective != ttmNone);
        }
    }
}

TEST_F(ThemedTest, AControlOutsideThePackHasNoThemeSettings) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& plain = MakeComponent<TCustomControl>(*form);
    plain.SetParent(form.get());
    TControl* unknown = &plain;
    EXPECT_EQ(dynamic_cast<INuvThemed*>(unknown), nullptr);
}

} // namespace
