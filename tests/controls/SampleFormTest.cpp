// The sample form renders headless in the three theme modes, and is written as
// controls-sample.png in the build directory for a person to look at.

#include "ControlsTestSupport.h"

#include "controls/base/NuvPanels.h"
#include "demo/NuvControlsSample.h"

#include <vector>

namespace {

class SampleFormTest : public ControlsTest {};

TEST_F(SampleFormTest, RendersTheThreeThemeModesToAPicture) {
    std::unique_ptr<TForm> form = CreateNuvControlsSampleForm();
    form->Show();
    Headless.Pump();

    std::vector<TNuvSimplePanel*> columns;
    for (TControl* c : form->ControlList())
        if (auto* p = dynamic_cast<TNuvSimplePanel*>(c)) columns.push_back(p);
    ASSERT_EQ(columns.size(), 3u);
    // Without a platform visual-styles engine the platform column falls back to the classic look.
    EXPECT_EQ(columns[0]->GetEffectiveThemeMode(), ttmNative);
    EXPECT_EQ(columns[1]->GetEffectiveThemeMode(), ttmNone);
    EXPECT_EQ(columns[2]->GetEffectiveThemeMode(), ttmNone);

    // The window-border panel of the native column has the themed one-pixel frame, the classic
    // column the platform's sunken client edge.
    auto windowsPanel = [](TNuvSimplePanel* column) -> TNuvSimplePanel* {
        for (TControl* c : column->ControlList())
            if (auto* p = dynamic_cast<TNuvSimplePanel*>(c); p && p->Bevel().Mode() == bmWindows) return p;
        return nullptr;
    };
    ASSERT_NE(windowsPanel(columns[0]), nullptr);
    EXPECT_FALSE(WindowSystem().GetExStyle(windowsPanel(columns[0])->Handle()) & WS_EX_CLIENTEDGE);
    EXPECT_TRUE(WindowSystem().GetExStyle(windowsPanel(columns[2])->Handle()) & WS_EX_CLIENTEDGE);

    const std::string file = std::string(NUV_BINARY_DIR) + "/controls-sample.png";
    std::string error;
    EXPECT_TRUE(Headless.SaveSnapshot(form->Handle(), file, &error)) << error;
}

} // namespace
