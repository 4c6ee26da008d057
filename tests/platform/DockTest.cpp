#include "WindowTestSupport.h"

#include "platform/script/ScriptRunner.h"

namespace {

// A form at (100,100) with Tool (a windowed control that docks, dragged from its press) and Site
// (a dock site); Other is a windowed control that is no site. Events are written down.
class DockForm : public HeadlessTest {
protected:
    void SetUp() override {
        Form = ShowForm(Headless, TRect::FromSize(100, 100, 400, 300), clWhite, "Main");
        Tool = &MakeComponent<TColorControl>(*Form, Form.get(), "Tool", TRect::FromSize(10, 10, 60, 40), clRed);
        Site = &MakeComponent<TColorControl>(*Form, Form.get(), "Site", TRect::FromSize(150, 10, 200, 150),
                                             clBlue);
        Other = &MakeComponent<TColorControl>(*Form, Form.get(), "Other", TRect::FromSize(10, 200, 100, 80),
                                              clLime);
        Tool->SetCaption("Tool box");
        Tool->SetDragKind(dkDock);
        Tool->SetDragMode(dmAutomatic);
        Site->SetDockSite(true);
        Tool->OnStartDock = [this](TObject*, TDragDockObject*&) { Log.push_back("Tool:startdock"); };
        Tool->OnEndDock = [this](TObject*, TObject* target, int, int) {
            Log.push_back("Tool:enddock " + NameOf(target));
        };
        Tool->OnStartDrag = [this](TObject*, TObject*&) { Log.push_back("Tool:startdrag"); };
        Site->OnDockOver = [this](TObject*, TDragDockObject* source, int x, int y, TDragState state, bool& accept) {
            static const char* states[] = {"enter", "leave", "move"};
            Log.push_back(std::string("Site:") + states[state] + " " + std::to_string(x) + "," + std::to_string(y) +
                          (source->Control() == Tool ? " Tool" : " ?"));
            accept = accept && SiteTakes;
        };
        Site->OnDockDrop = [this](TObject*, TDragDockObject*, int x, int y) {
            Log.push_back("Site:dockdrop " + std::to_string(x) + "," + std::to_string(y));
        };
        Site->OnUnDock = [this](TObject*, TControl* client, TWinControl* target, bool& allow) {
            Log.push_back("Site:undock " + NameOf(client) + " to " + NameOf(target));
            allow = SiteLets;
        };
        Headless.Pump();
    }
    std::string NameOf(TObject* o) const {
        if (!o) return "none";
        if (dynamic_cast<TCustomDockForm*>(o)) return "floating";
        auto* c = dynamic_cast<TComponent*>(o);
        return c ? c->Name() : "?";
    }
    TPoint At(const TControl& c, int x, int y) const { return c.ClientToScreen({x, y}); }
    // Presses at a client point of from, moves to the screen point and releases there.
    void DragTo(TControl& from, TPoint press, TPoint screen) {
        Headless.MouseMove(from.ClientToScreen(press));
        Headless.MouseDown(from.ClientToScreen(press));
        Headless.MouseMove(screen);
        Headless.MouseUp(screen);
    }

    std::unique_ptr<TForm> Form;
    TColorControl* Tool = nullptr;
    TColorControl* Site = nullptr;
    TColorControl* Other = nullptr;
    bool SiteTakes = true;
    bool SiteLets = true;
    std::vector<std::string> Log;
};

} // namespace

// Released over the site, the control becomes its child where the pointer let go (its top-left
// there), counted among its dock clients, and hears the end with the site as target.
TEST_F(DockForm, ADockDragReleasedOverADockSiteDocksTheControlThere) {
    DragTo(*Tool, {5, 5}, At(*Site, 30, 20));
    EXPECT_EQ(Log, (std::vector<std::string>{"Tool:startdock", "Site:enter 30,20 Tool", "Site:dockdrop 30,20",
                                             "Tool:enddock Site"}));
    EXPECT_EQ(Tool->Parent(), Site);
    EXPECT_EQ(Tool->HostDockSite(), Site);
    EXPECT_EQ(Tool->BoundsRect(), TRect::FromSize(30, 20, 60, 40));
    ASSERT_EQ(Site->DockClientCount(), 1);
    EXPECT_EQ(Site->DockClients(0), Tool);
    EXPECT_EQ(GetCapture(), 0u);
}

// Released where no site takes it (over a control that is no site, or over a site that refuses
// it), the control floats in a form of its own whose client area starts at the release point,
// with the control's caption; the form follows the control's caption and visibility.
TEST_F(DockForm, ADockDragReleasedElsewhereFloatsTheControlAtTheReleasePoint) {
    struct TCase {
        const char* Name;
        bool OverSite;
        std::vector<std::string> Log;
    };
    const TCase cases[] = {
        {"over no site", false, {"Tool:startdock", "Tool:enddock floating"}},
        {"over a refusing site",
         true,
         {"Tool:startdock", "Site:enter 40,50 Tool", "Site:leave 40,50 Tool", "Tool:enddock floating"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Log.clear();
        SiteTakes = !c.OverSite;
        const TPoint drop = c.OverSite ? At(*Site, 40, 50) : At(*Other, 20, 30);
        Headless.AdvanceTime(1000); // no double click
        DragTo(*Tool, {5, 5}, drop);
        EXPECT_EQ(Log, c.Log);
        auto* floating = dynamic_cast<TCustomDockForm*>(Tool->HostDockSite());
        ASSERT_NE(floating, nullptr);
        EXPECT_EQ(Tool->Parent(), floating);
        EXPECT_EQ(floating->Caption(), "Tool box");
        EXPECT_TRUE(floating->Visible());
        EXPECT_EQ(Tool->ScreenBounds(), TRect::FromSize(drop.X, drop.Y, 60, 40));
        EXPECT_EQ(Tool->Align(), alClient);
        EXPECT_EQ(Screen().FormCount(), 2) << "the control floats alone: no form is left over";

        Tool->SetCaption("Tools");
        EXPECT_EQ(floating->Caption(), "Tools");
        Tool->Hide();
        EXPECT_FALSE(floating->Visible());
        Tool->Show();
        EXPECT_TRUE(floating->Visible());
        Tool->SetCaption("Tool box");
    }
}

// Docked from its floating form, the control leaves the form, which then goes away.
TEST_F(DockForm, ManualDockAndManualFloatMoveTheControlAndAnEmptyFloatingFormGoes) {
    ASSERT_TRUE(Tool->ManualFloat(TRect::FromSize(600, 50, 80, 60)));
    auto* floating = dynamic_cast<TCustomDockForm*>(Tool->HostDockSite());
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(Tool->ScreenBounds(), TRect::FromSize(600, 50, 80, 60));
    ASSERT_TRUE(Tool->ManualFloat(TRect::FromSize(500, 40, 80, 60)));
    EXPECT_EQ(Tool->HostDockSite(), floating) << "floating alone, its own form moves";
    EXPECT_EQ(floating->BoundsRect(), TRect::FromSize(500, 40, 80, 60));

    ASSERT_TRUE(Tool->ManualDock(Site));
    EXPECT_EQ(Tool->HostDockSite(), Site);
    EXPECT_EQ(Tool->Parent(), Site);
    EXPECT_EQ(Tool->Align(), alNone);
    Headless.Pump();
    EXPECT_EQ(Screen().FormCount(), 1) << "the empty floating form was released";
    EXPECT_FALSE(Tool->ManualDock(Other)) << "no dock site";
    EXPECT_EQ(Tool->HostDockSite(), Site);
}

// The host may keep its client (OnUnDock), the site may refuse it through its site information;
// Escape cancels the drag and nothing moves.
TEST_F(DockForm, TheHostMayKeepItsClientTheSiteMayRefuseItAndEscapeCancels) {
    ASSERT_TRUE(Tool->ManualDock(Site));
    SiteLets = false;
    Log.clear();
    Headless.AdvanceTime(1000);
    DragTo(*Tool, {5, 5}, At(*Other, 10, 10));
    // The press is over the site holding the control: the drag starts there.
    EXPECT_EQ(Log, (std::vector<std::string>{"Tool:startdock", "Site:enter 5,5 Tool", "Site:leave -130,200 Tool",
                                             "Site:undock Tool to floating", "Tool:enddock Site"}));
    EXPECT_EQ(Tool->Parent(), Site);
    Headless.Pump();
    EXPECT_EQ(Screen().FormCount(), 1) << "the floating form made for the refused move is gone";

    SiteLets = true;
    ASSERT_TRUE(Tool->ManualDock(nullptr));
    Log.clear();
    Site->OnGetSiteInfo = [this](TObject*, TControl* client, TRect& influence, TPoint, bool& canDock) {
        Log.push_back("Site:siteinfo " + NameOf(client));
        canDock = false;
        influence = TRect{};
    };
    EXPECT_FALSE(Tool->ManualDock(Site));
    EXPECT_EQ(Log, (std::vector<std::string>{"Site:siteinfo Tool"}));
    EXPECT_NE(dynamic_cast<TCustomDockForm*>(Tool->HostDockSite()), nullptr);

    Site->OnGetSiteInfo = nullptr;
    Log.clear();
    Headless.AdvanceTime(1000);
    const TPoint before = Tool->ClientToScreen({0, 0});
    Headless.MouseDown(Tool->ClientToScreen({5, 5}));
    Headless.MouseMove(At(*Site, 150, 120));
    Headless.PressKey(VK_ESCAPE);
    Headless.MouseUp(At(*Site, 150, 120));
    EXPECT_EQ(Log, (std::vector<std::string>{"Tool:startdock", "Site:enter 150,120 Tool", "Site:leave 150,120 Tool",
                                             "Tool:enddock none"}));
    EXPECT_EQ(Tool->ClientToScreen({0, 0}), before);
    EXPECT_NE(dynamic_cast<TCustomDockForm*>(Tool->HostDockSite()), nullptr);
}

// DragKind, DockOrientation and DockSite are published under their usual names.
TEST_F(DockForm, TheDockPropertiesArePublished) {
    TScriptRunner runner(Headless);
    const TScriptResult r = runner.Run("expect Tool DragKind dkDock\nexpect Other DragKind dkDrag\n"
                                       "set Tool DockOrientation doVertical\nset Other DockSite True\n"
                                       "expect Site DockSite True");
    ASSERT_TRUE(r.Ok) << r.Message;
    EXPECT_EQ(Tool->DockOrientation(), doVertical);
    EXPECT_TRUE(Other->DockSite());
}
