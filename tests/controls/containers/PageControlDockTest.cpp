// The page control as a dock site: a control docked onto it gets a page of its own, its caption
// and visibility show on the tab, and its tab drags it out again, which frees the page.

#include "controls/containers/PageControlFixture.h"

#include "controls/base/NuvPanels.h"
#include "platform/script/ScriptRunner.h"

namespace {

// Refuses to go onto a page, as a control whose docking fails.
class TStubbornPanel : public TNuvSimplePanel {
public:
    using TNuvSimplePanel::TNuvSimplePanel;
    void SetParent(TWinControl* parent) override {
        if (dynamic_cast<TNuvTabSheet*>(parent)) throw EInvalidOperation("stays out");
        TNuvSimplePanel::SetParent(parent);
    }
};

// Three pages of tabs 40 wide (tab i spans x 2+40i .. 42+40i, the row y 2 .. 22); the docked
// control's page gets the fourth tab, centred at (142,12). Tool, a panel that docks from its
// press, lies beside the page control at (250,180) on the form.
class PageControlDockTest : public PageControlTest {
protected:
    PageControlDockTest() {
        AddPages({40, 40, 40});
        Pages->Widths.push_back(40);
        Tool = &MakeComponent<TNuvSimplePanel>(*Form);
        Tool->SetName("Tool");
        Tool->SetCaption("Tool box");
        Tool->SetBounds(250, 180, 100, 60);
        Tool->SetDragKind(dkDock);
        Tool->SetDragMode(dmAutomatic);
        Tool->SetParent(Form.get());
        Headless.Pump();
    }
    void Run(const std::string& script) {
        TScriptRunner runner(Headless);
        const TScriptResult r = runner.Run(script);
        ASSERT_TRUE(r.Ok) << r.Message;
    }
    // Docks Tool by dragging it onto the middle of the page control.
    void DockTool() {
        Run("set PageControl1 DockSite True\ndrag Tool 5 5 -150 -100");
    }

    TNuvSimplePanel* Tool = nullptr;
};

TEST_F(PageControlDockTest, AControlDraggedOntoTheDockSiteBecomesAnActivePageNamedAfterIt) {
    Pages->SetTabIndex(0);
    DockTool();
    Run("expect PageControl1 PageCount 4\nexpect PageControl1 ActivePageIndex 3\nexpect Tool DragKind dkDock");
    TNuvTabSheet* page = Pages->Pages(3);
    EXPECT_EQ(page->Caption(), "Tool");
    EXPECT_EQ(page->Owner(), Pages);
    EXPECT_TRUE(page->TabVisible());
    EXPECT_EQ(Tool->Parent(), page);
    EXPECT_EQ(Tool->HostDockSite(), Pages);
    EXPECT_EQ(Pages->PageOfDockClient(Tool), page);
    // Unthemed pages are inset 2 pixels and start 2 below the tab area (0..22).
    EXPECT_EQ(page->BoundsRect(), (TRect{2, 24, 198, 148}));
    EXPECT_EQ(Tool->Align(), alClient);
    EXPECT_EQ(Tool->BoundsRect(), page->ClientRect());
}

TEST_F(PageControlDockTest, TheDockedControlsCaptionAndVisibilityShowOnItsTab) {
    DockTool();
    TNuvTabSheet* page = Pages->Pages(3);
    Tool->SetCaption("Tools\nand more");
    EXPECT_EQ(page->Caption(), "Tools");
    Tool->SetCaption("Box\r\nTwo");
    EXPECT_EQ(page->Caption(), "Box");
    Tool->Hide();
    EXPECT_FALSE(page->TabVisible());
    EXPECT_EQ(Pages->ActivePageIndex(), 2) << "the hidden tab's neighbour";
    Tool->Show();
    EXPECT_TRUE(page->TabVisible());
}

TEST_F(PageControlDockTest, AControlDockedThereIsNotTakenASecondTime) {
    DockTool();
    bool canDock = true;
    TRect influence;
    Pages->GetSiteInfo(Tool, influence, {}, canDock);
    EXPECT_FALSE(canDock);
    EXPECT_FALSE(Tool->ManualDock(Pages));
    EXPECT_EQ(Pages->PageCount(), 4);
    EXPECT_EQ(Tool->Parent(), Pages->Pages(3));

    // Another control is taken.
    auto& other = MakeComponent<TNuvSimplePanel>(*Form);
    other.SetName("Other");
    other.SetParent(Form.get());
    canDock = true;
    Pages->GetSiteInfo(&other, influence, {}, canDock);
    EXPECT_TRUE(canDock);
    EXPECT_TRUE(other.ManualDock(Pages));
    EXPECT_EQ(Pages->PageCount(), 5);
    EXPECT_EQ(Pages->Pages(4)->Caption(), "Other");
}

// The tab's press starts the drag once the pointer is more than 4 pixels away; the release
// outside the control floats the panel there, frees its page and activates the page after the
// active one, or the one before it when the active page was the last.
TEST_F(PageControlDockTest, DraggingTheTabOutFloatsTheControlAndFreesItsPage) {
    struct TCase {
        const char* Name;
        int DockedIndex; // where the docked page is moved to before the drag
        const char* Active;
    };
    const TCase cases[] = {{"last page", 3, "Tab2"}, {"between pages", 1, "Tab1"}};
    DockTool();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Pages->MovePage(3, c.DockedIndex);
        Paint();
        const int x = 2 + 40 * c.DockedIndex + 20;
        Run("down PageControl1 " + std::to_string(x) + " 12\nexpect PageControl1 ActivePageIndex " +
            std::to_string(c.DockedIndex) + "\nmove PageControl1 " + std::to_string(x + 4) +
            " 16\nexpect Tool Dragging False\nmove PageControl1 " + std::to_string(x + 5) +
            " 12\nexpect Tool Dragging True\nmove PageControl1 300 250\nup PageControl1 300 250");
        Run(std::string("expect PageControl1 PageCount 3\nexpect PageControl1 ActivePage ") + c.Active);
        auto* floating = dynamic_cast<TCustomDockForm*>(Tool->HostDockSite());
        ASSERT_NE(floating, nullptr);
        EXPECT_EQ(Tool->Parent(), floating);
        EXPECT_EQ(floating->Caption(), "Tool box");
        // The page control's client origin is (10,10) on the form at (0,0).
        EXPECT_EQ(Tool->ScreenBounds().Left, 310);
        EXPECT_EQ(Tool->ScreenBounds().Top, 260);
        EXPECT_EQ(Tool->Align(), alClient) << "it fills its floating form";
        // Docked again, as the last page, for the next case; the empty floating form goes.
        ASSERT_TRUE(Tool->ManualDock(Pages));
        Headless.Pump();
        EXPECT_EQ(Screen().FormCount(), 1);
        ASSERT_EQ(Pages->PageOfDockClient(Tool), Pages->Pages(3));
        Headless.AdvanceTime(1000); // no double click
    }
}

TEST_F(PageControlDockTest, ADoubleClickOnTheTabFloatsTheControlAtOnce) {
    DockTool();
    Run("dblclick PageControl1 142 12\nexpect PageControl1 PageCount 3");
    auto* floating = dynamic_cast<TCustomDockForm*>(Tool->HostDockSite());
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(Tool->ScreenBounds().Left, 152);
    EXPECT_EQ(Tool->ScreenBounds().Top, 22);
}

TEST_F(PageControlDockTest, APressOnAnotherTabOrWithoutDockSiteDragsNothing) {
    DockTool();
    Run("down PageControl1 62 12\nmove PageControl1 90 40\nexpect Tool Dragging False\nup PageControl1 90 40\n"
        "set PageControl1 DockSite False\nwait 1000\n"
        "down PageControl1 142 12\nmove PageControl1 190 60\nexpect Tool Dragging False\nup PageControl1 190 60\n"
        "expect PageControl1 PageCount 4");
}

TEST_F(PageControlDockTest, AFailureWhileDockingFreesTheNewPageAndIsPassedOn) {
    auto& stubborn = MakeComponent<TStubbornPanel>(*Form);
    stubborn.SetParent(Form.get());
    Pages->SetDockSite(true);
    EXPECT_THROW(stubborn.ManualDock(Pages), EInvalidOperation);
    EXPECT_EQ(Pages->PageCount(), 3);
    EXPECT_EQ(Pages->ComponentCount(), 0) << "the page made for it is gone";
    EXPECT_EQ(stubborn.HostDockSite(), nullptr);
    EXPECT_EQ(stubborn.Parent(), Form.get());
}

} // namespace
