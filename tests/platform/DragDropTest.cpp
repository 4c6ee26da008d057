/*
 * Tests mouse drag and drop in a headless window. The form holds Src, which asks for a drag on
 * each press, Box, which takes drags from Src or from Parcel, and Pad, which refuses every drag.
 * Each handler appends an entry to Log, and each test compares the whole sequence. Presses, moves,
 * releases and keys go through TScriptRunner commands, and the tests then check mouse capture, the
 * cursor and Mouse().DragControl().
 */
#include "WindowTestSupport.h"

#include "platform/script/ScriptRunner.h"

namespace {

// Src starts a drag from its press (threshold 5); Box (windowed) takes drags from Src, Pad
// (windowless) refuses every drag, and the form has no opinion. Everything is written down.
class DragForm : public HeadlessTest {
protected:
    void SetUp() override {
        Form = ShowForm(Headless, TRect::FromSize(100, 100, 300, 200), clWhite, "Main");
        Src = &MakeComponent<TColorControl>(*Form, Form.get(), "Src", TRect::FromSize(10, 10, 50, 50), clRed);
        Box =
            &MakeComponent<TColorControl>(*Form, Form.get(), "Box", TRect::FromSize(100, 10, 80, 80), clBlue);
        Pad =
            &MakeComponent<TColorGraphic>(*Form, Form.get(), "Pad", TRect::FromSize(200, 10, 60, 60), clLime);
        Src->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
            Log.push_back("Src:down");
            // With false, the drag waits for the threshold. Pressing at 5,5 and moving to 9,9 is 4
            // pixels and starts nothing; moving to 10,5 is 5 pixels and starts the drag.
            Src->BeginDrag(false);
        };
        Src->OnClick = [this](TObject*) { Log.push_back("Src:click"); };
        Src->OnStartDrag = [this](TObject*, TObject*&) { Log.push_back("Src:start"); };
        Src->OnEndDrag = [this](TObject*, TObject* target, int x, int y) {
            Log.push_back("Src:end " + NameOf(target) + " " + std::to_string(x) + "," + std::to_string(y));
        };
        Box->OnDragOver = [this](TObject*, TObject* source, int x, int y, TDragState state, bool& accept) {
            // The array is indexed by the TDragState value, so it relies on the order enter,
            // leave, move.
            static const char* states[] = {"enter", "leave", "move"};
            Log.push_back(std::string("Box:") + states[state] + " " + std::to_string(x) + "," +
                          std::to_string(y));
            // Parcel is accepted because the automatic-drag test makes OnStartDrag hand it out as
            // the dragged object.
            accept = source == Src || source == &Parcel;
        };
        Box->OnDragDrop = [this](TObject*, TObject* source, int x, int y) {
            Log.push_back("Box:drop " + NameOf(source) + " " + std::to_string(x) + "," + std::to_string(y));
        };
        Pad->OnDragOver = [this](TObject*, TObject*, int, int, TDragState state, bool& accept) {
            static const char* states[] = {"enter", "leave", "move"};
            Log.push_back(std::string("Pad:") + states[state]);
            accept = false;
        };
        Headless.Pump();
    }
    std::string NameOf(TObject* o) const {
        if (!o) return "none";
        // Parcel is no TComponent, so the dynamic_cast below would name it "?".
        if (o == &Parcel) return "parcel";
        auto* c = dynamic_cast<TComponent*>(o);
        return c ? c->Name() : "?";
    }
    void Run(const std::string& script) {
        TScriptRunner runner(Headless);
        const TScriptResult r = runner.Run(script);
        // ASSERT inside this void helper returns only from Run. The calling test goes on after a
        // failed script.
        ASSERT_TRUE(r.Ok) << r.Message;
    }

    std::unique_ptr<TForm> Form;
    TColorControl* Src = nullptr;
    TColorControl* Box = nullptr;
    TColorGraphic* Pad = nullptr;
    TPersistent Parcel;
    std::vector<std::string> Log;
};

} // namespace

TEST_F(DragForm, ADragStartsPastTheThresholdVisitsTargetsAndDropsOnOneThatTakesIt) {
    Run("down Src 5 5\nmove Src 9 9\nexpect Src Dragging True");
    // Dragging is already True here, but OnStartDrag has not run yet, so the drag is still
    // pending.
    EXPECT_EQ(Log, (std::vector<std::string>{"Src:down"})) << "4 pixels: not yet";
    EXPECT_NE(Headless.Cursor(), crDrag);
    Run("move Src 10 5");
    Run("move Box 3 4");
    EXPECT_EQ(Headless.Cursor(), crDrag);
    Run("move Box 6 7\nmove Pad 1 1");
    EXPECT_EQ(Headless.Cursor(), crNoDrop);
    Run("move Box 20 30\nup Box 20 30\nexpect Src Dragging False");
    // Coordinates are in the receiver's client space. Pad 1,1 is 101,1 for Box, because Pad's left
    // is 200 and Box's is 100. The end 110,30 is Box 20,30 shifted by Box's 100 and back by Src's
    // 10.
    EXPECT_EQ(Log, (std::vector<std::string>{"Src:down", "Src:start", "Box:enter 3,4", "Box:move 6,7",
                                             "Box:leave 101,1", "Pad:enter", "Pad:leave", "Box:enter 20,30",
                                             "Box:drop Src 20,30", "Src:end Box 110,30"}));
    EXPECT_EQ(GetCapture(), 0u);
    EXPECT_NE(Headless.Cursor(), crDrag);
    EXPECT_NE(Headless.Cursor(), crNoDrop);
}

TEST_F(DragForm, AReleaseBeforeTheThresholdIsAClickAndNoDrag) {
    Run("down Src 5 5\nmove Src 8 5\nup Src 8 5");
    EXPECT_EQ(Log, (std::vector<std::string>{"Src:down", "Src:click"}));
    EXPECT_EQ(GetCapture(), 0u);
    EXPECT_EQ(Mouse().DragControl(), nullptr);
}

TEST_F(DragForm, ADropWhereNothingTakesItOnlyEndsTheDrag) {
    Run("drag Src 5 5 150 100"); // ends over the form, which has no OnDragOver
    // Box hears enter and leave only because the path crosses it. The release is over the form, so
    // the target is none.
    EXPECT_EQ(Log, (std::vector<std::string>{"Src:down", "Src:start", "Box:enter 23,76", "Box:leave 60,100",
                                             "Src:end none 150,100"}));
    Log.clear();
    Headless.AdvanceTime(1000); // no double click
    Run("drag Src 5 5 205 5");  // ends over Pad, which refuses
    EXPECT_EQ(Log,
              (std::vector<std::string>{"Src:down", "Src:start", "Box:enter 15,5", "Box:move 65,5",
                                        "Box:leave 115,5", "Pad:enter", "Pad:leave", "Src:end none 205,5"}));
}

TEST_F(DragForm, EscapeCancelsAndTheTargetHearsTheLeave) {
    // Escape ends the drag before the release, so the later up reaches no target. The end point
    // 100,10 is Box 10,10 in Src's client space.
    Run("down Src 5 5\nmove Box 10 10\nkey Escape\nexpect Src Dragging False\nup Box 10 10");
    EXPECT_EQ(Log, (std::vector<std::string>{"Src:down", "Src:start", "Box:enter 10,10", "Box:leave 10,10",
                                             "Src:end none 100,10"}));
    EXPECT_EQ(GetCapture(), 0u);
    EXPECT_NE(Headless.Cursor(), crDrag);
}

TEST_F(DragForm, AnAutomaticDragTakesThePressAndCarriesTheStartHandlersObject) {
    Src->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { Log.push_back("Src:down"); };
    Src->OnStartDrag = [this](TObject*, TObject*& object) {
        Log.push_back("Src:start");
        object = &Parcel;
    };
    Src->SetDragCursor(crMultiDrag);
    Run("set Src DragMode dmAutomatic\ndown Src 5 5\nexpect Src Dragging True\nmove Box 1 1");
    EXPECT_EQ(Headless.Cursor(), crMultiDrag);
    Run("up Box 2 2");
    // The press itself starts the automatic drag, and Box sees Parcel rather than Src as the
    // source.
    EXPECT_EQ(Log, (std::vector<std::string>{"Src:start", "Box:enter 1,1", "Box:move 2,2",
                                             "Box:drop parcel 2,2", "Src:end Box 92,2"}))
        << "no OnMouseDown and no click for the press that started the drag";
}

TEST_F(DragForm, ASourceThatGoesAwayEndsTheDragQuietly) {
    Run("down Src 5 5\nmove Box 10 10");
    ASSERT_EQ(Mouse().DragControl(), Src);
    // Deleting the source while it drags clears DragControl, and the release after it reaches no
    // handler.
    delete Src;
    Src = nullptr;
    EXPECT_EQ(Mouse().DragControl(), nullptr);
    Log.clear();
    Run("up Box 10 10\nmove Box 11 11");
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(GetCapture(), 0u);
}

// A handler that ends the drag ends it there: nothing more reaches the targets and the drag
// cursor does not come back.
TEST_F(DragForm, AHandlerThatEndsTheDragEndsItThere) {
    Box->OnDragOver = [this](TObject*, TObject*, int x, int y, TDragState state, bool& accept) {
        static const char* states[] = {"enter", "leave", "move"};
        Log.push_back(std::string("Box:") + states[state] + " " + std::to_string(x) + "," + std::to_string(y));
        accept = true;
        // Ending the drag inside the enter notification still gives Box a leave at the same point.
        // No move or drop follows.
        if (state == dsDragEnter) Src->EndDrag(false);
    };
    Run("down Src 5 5\nmove Box 3 4\nexpect Src Dragging False\nmove Box 6 7\nup Box 6 7");
    EXPECT_EQ(Log, (std::vector<std::string>{"Src:down", "Src:start", "Box:enter 3,4", "Box:leave 3,4",
                                             "Src:end none 93,4"}));
    EXPECT_NE(Headless.Cursor(), crDrag);
    EXPECT_EQ(GetCapture(), 0u);

    Log.clear();
    Headless.AdvanceTime(1000); // no double click
    // Ending inside OnStartDrag ends the drag before any target hears an enter.
    Src->OnStartDrag = [this](TObject*, TObject*&) {
        Log.push_back("Src:start");
        Src->EndDrag(false);
    };
    Run("down Src 5 5\nmove Box 3 4\nexpect Src Dragging False\nup Box 3 4");
    EXPECT_EQ(Log, (std::vector<std::string>{"Src:down", "Src:start", "Src:end none 93,4"}));
    EXPECT_NE(Headless.Cursor(), crDrag);
    EXPECT_NE(Headless.Cursor(), crNoDrop);
}
