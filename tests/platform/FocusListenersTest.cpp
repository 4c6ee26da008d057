/*
 * Checks which controls hear CM_FOCUSCHANGED when the focus moves, and in what order. The fixture
 * builds two forms of windowed and windowless controls that all log that message into one shared
 * log, and Heard empties the log, moves the focus and returns the names logged, in order. After
 * wraps a control's WindowProc so a test can act just after that control has handled a focus
 * change: freeing or reparenting controls, moving the focus again or setting a nonzero result. The
 * expected lists follow tree order, and changes made during a delivery show up only from the next
 * delivery.
 */
#include "WindowTestSupport.h"

#include "platform/widgets/StdCtrls.h"

#include <functional>

namespace {

// Form F1: A, panel P (B windowless, C), D (does not listen), E (windowless), bottom to top;
// every control but D listens. Form F2 beside it holds X. Everyone logs CM_FOCUSCHANGED.
class FocusListeners : public HeadlessTest {
protected:
    void SetUp() override {
        F1 = ShowForm(Headless, TRect::FromSize(0, 0, 300, 200), clWhite, "F1");
        F2 = ShowForm(Headless, TRect::FromSize(320, 0, 200, 200), clWhite, "F2");
        A = Windowed(*F1, F1.get(), "A", 10);
        P = Windowed(*F1, F1.get(), "P", 40);
        // P is made taller than the 20 pixels Windowed gives it, so that C, placed 30 pixels down
        // inside P, lies within it.
        P->SetHeight(80);
        B = Windowless(*F1, P, "B");
        C = Windowed(*F1, P, "C", 30);
        // D is created with listens false, so it logs nothing until a test turns its listening on.
        D = Windowed(*F1, F1.get(), "D", 130, false);
        E = Windowless(*F1, F1.get(), "E");
        // X does not listen either, so focusing X logs nothing unless some listener has been moved
        // onto F2.
        X = Windowed(*F2, F2.get(), "X", 10, false);
        // Throws away whatever building the forms logged, so the first Heard of a test sees only
        // its own focus change.
        Log.Take();
    }

    // Makes a 60 by 20 tab-stop control at the given top that logs only CM_FOCUSCHANGED; `listens`
    // alone decides whether it is registered to hear focus changes.
    TColorControl* Windowed(TForm& owner, TWinControl* parent, const std::string& name, int top,
                            bool listens = true) {
        auto* c = &MakeComponent<TColorControl>(owner, parent, name, TRect::FromSize(10, top, 60, 20),
                                                clSilver, &Log);
        c->Watched = {CM_FOCUSCHANGED};
        c->SetTabStop(true);
        c->SetHearsFocusChanges(listens);
        return c;
    }
    // Each windowless control goes at the same spot on its parent; it watches CM_FOCUSCHANGED and
    // always listens.
    TColorGraphic* Windowless(TForm& owner, TWinControl* parent, const std::string& name) {
        auto* c = &MakeComponent<TColorGraphic>(owner, parent, name, TRect::FromSize(200, 10, 20, 20), clGray,
                                                &Log);
        c->Watched = {CM_FOCUSCHANGED};
        c->SetHearsFocusChanges(true);
        return c;
    }
    // Runs `then` after the control's own handling of each focus change it hears.
    static void After(TControl& c, std::function<void(TMessage&)> then) {
        // The previous WindowProc is captured by value and called first, so the control's own log
        // entry is already written when `then` acts.
        c.WindowProc = [&c, base = c.WindowProc, then](TMessage& m) {
            base(m);
            if (m.Msg == CM_FOCUSCHANGED) then(m);
        };
    }
    // Who heard the focus move to `to`, in order.
    std::vector<std::string> Heard(TWinControl& to) {
        Log.Take();
        to.SetFocus();
        return Names(Log.Take());
    }
    // Keeps the text before the first ':' of each entry, so an entry "C:..." becomes "C"; an entry
    // with no ':' is kept whole.
    static std::vector<std::string> Names(const std::vector<std::string>& entries) {
        std::vector<std::string> names;
        for (const std::string& e : entries)
            names.push_back(e.substr(0, e.find(':')));
        return names;
    }
    using V = std::vector<std::string>;

    TMessageLog Log;
    std::unique_ptr<TForm> F1, F2;
    TColorControl *A, *P, *C, *D, *X;
    TColorGraphic *B, *E;
};

} // namespace

TEST_F(FocusListeners, OnlyListenersHearAFocusChangeOnceEachInTreeOrder) {
    EXPECT_EQ(Heard(*C), (V{"A", "P", "B", "C", "E"}))
        << "depth first, siblings bottom to top; P's own handling does not pass it on to B and C again";
    // Sending E to the back makes it first in tree order; later, P brought to the front comes
    // after D, and D listens only once its listening is turned on.
    E->SendToBack();
    EXPECT_EQ(Heard(*D), (V{"E", "A", "P", "B", "C"})) << "a new z-order is a new tree order";
    P->SetZOrder(true);
    B->SetHearsFocusChanges(false);
    EXPECT_EQ(Heard(*A), (V{"E", "A", "P", "C"}));
    D->SetHearsFocusChanges(true);
    EXPECT_EQ(Heard(*C), (V{"E", "A", "D", "P", "C"}));
}

TEST_F(FocusListeners, ADirectMessageToAContainerReachesTheListenersInsideIt) {
    Log.Take();
    // Sent straight to P with C as the LPARAM, so only P and the listeners inside it log, and none
    // of F1's other controls.
    P->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(C));
    EXPECT_EQ(Names(Log.Take()), (V{"P", "B", "C"}));
}

TEST_F(FocusListeners, ListenersFollowTheirControlToAnotherFormAndBack) {
    P->SetParent(F2.get());
    EXPECT_EQ(Heard(*A), (V{"A", "E"}));
    EXPECT_EQ(Heard(*X), (V{"P", "B", "C"})) << "the panel took its listening children along";
    P->SetParent(F1.get());
    // Back on F1 the panel left F2 with no listener, so focusing X logs nothing.
    EXPECT_EQ(Heard(*X), V{});
    EXPECT_EQ(Heard(*D), (V{"A", "E", "P", "B", "C"})) << "back on F1, on top";

    // A subtree built apart joins with its listeners; one taken out leaves with them.
    auto& q = MakeComponent<TColorControl>(*F1, nullptr, "Q", TRect::FromSize(0, 0, 50, 50), clSilver, &Log);
    q.Watched = {CM_FOCUSCHANGED};
    Windowless(*F1, &q, "G");
    q.SetParent(F1.get());
    EXPECT_EQ(Heard(*A), (V{"A", "E", "P", "B", "C", "G"})) << "Q itself does not listen";
    P->SetParent(nullptr);
    EXPECT_EQ(Heard(*D), (V{"A", "E", "G"}));
    P->SetParent(&q);
    EXPECT_EQ(Heard(*C), (V{"A", "E", "G", "P", "B", "C"})) << "P went on top of G";
}

TEST_F(FocusListeners, ListenersThatAreFreedMovedOrAddedDuringADeliveryAreSkippedUntilTheNext) {
    TColorGraphic* late = nullptr;
    bool once = true;
    // std::exchange returns true only on the first call, so the freeing, moving and adding happen
    // during the first delivery alone; that delivery still reaches A, P and B but skips C, E and
    // the new N.
    After(*A, [&](TMessage&) {
        if (!std::exchange(once, false)) return;
        delete C;
        E->SetParent(F2.get());
        late = Windowless(*F1, F1.get(), "N");
    });
    EXPECT_EQ(Heard(*D), (V{"A", "P", "B"}));
    EXPECT_EQ(Heard(*A), (V{"A", "P", "B", "N"}));
    EXPECT_EQ(Heard(*X), V{"E"});
    delete P;
    EXPECT_EQ(Heard(*D), (V{"A", "N"})) << "a freed container takes its listeners with it";
    delete late;
    EXPECT_EQ(Heard(*A), V{"A"});
}

TEST_F(FocusListeners, ListenersLeaveSafelyAfterADeliveryThatLostTheLastOfThem) {
    // The last listener leaves mid-delivery; others leave before the next delivery.
    bool once = true;
    // During the first delivery E, the last listener in order, stops listening before its turn
    // comes, so it is not reached; it listens again, at the end, for the second one.
    After(*A, [&](TMessage&) {
        if (std::exchange(once, false)) E->SetHearsFocusChanges(false);
    });
    EXPECT_EQ(Heard(*D), (V{"A", "P", "B", "C"}));
    B->SetHearsFocusChanges(false);
    delete C;
    E->SetHearsFocusChanges(true);
    EXPECT_EQ(Heard(*A), (V{"A", "P", "E"}));
}

TEST_F(FocusListeners, AFormPutInsideAnotherBringsItsListenersAndTakesThemBack) {
    X->SetHearsFocusChanges(true);
    // X, now listening, is heard inside P after C, since F2 becomes P's topmost child.
    F2->SetParent(P);
    EXPECT_EQ(Heard(*A), (V{"A", "P", "B", "C", "X", "E"}));
    F2->SetParent(nullptr);
    EXPECT_EQ(Heard(*C), (V{"A", "P", "B", "C", "E"}));
}

TEST_F(FocusListeners, AFormFreedByAListenerEndsTheDelivery) {
    // The form is freed through the fixture's member while P is handling the message, so `form` is
    // taken beforehand; delivery stops after P, and F1 is empty for the rest of the test.
    After(*P, [&](TMessage&) { F1.reset(); });
    Log.Take();
    TForm* form = F1.get();
    form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(A));
    EXPECT_EQ(Names(Log.Take()), (V{"A", "P"}));
    EXPECT_EQ(Heard(*X), V{});
}

TEST_F(FocusListeners, ANonZeroAnswerEndsTheDeliveryAsTheBroadcastDid) {
    // A result of 1 set after B ends the delivery, so C and E never hear it.
    After(*B, [](TMessage& m) { m.Result = 1; });
    EXPECT_EQ(Heard(*D), (V{"A", "P", "B"}));
}

TEST_F(FocusListeners, AFocusChangeInsideAHandlerIsToldInFullBeforeTheRestOfTheOuterOne) {
    bool once = true;
    After(*P, [&](TMessage&) {
        // On the first delivery only, moving the focus to D while P handles it runs a whole inner
        // delivery (A, P, B, C, E, with D not listening) before the outer one goes on with B, C
        // and E; only the first ten names are checked.
        if (std::exchange(once, false)) D->SetFocus();
    });
    const V heard = Heard(*A);
    ASSERT_GE(heard.size(), 10u);
    EXPECT_EQ(V(heard.begin(), heard.begin() + 10), (V{"A", "P", "A", "P", "B", "C", "E", "B", "C", "E"}));
    EXPECT_EQ(Heard(*C), (V{"A", "P", "B", "C", "E"}));
}

TEST_F(HeadlessTest, AButtonMovedToAnotherFormShowsWhetherReturnWouldClickItThere) {
    THeadlessDesktop& headless = Headless;
    auto f1 = ShowForm(headless, TRect::FromSize(0, 0, 200, 100), clWhite, "F1");
    auto f2 = ShowForm(headless, TRect::FromSize(220, 0, 200, 100), clWhite, "F2");
    auto& panel = MakeComponent<TColorControl>(*f1, f1.get(), "P", TRect::FromSize(0, 0, 200, 100), clSilver);
    auto& ok = MakeComponent<TButton>(*f1);
    ok.SetParent(&panel);
    ok.SetDefault(true);
    auto& other = MakeComponent<TButton>(*f2);
    other.SetBounds(0, 40, 75, 25);
    other.SetParent(f2.get());
    EXPECT_TRUE(ok.Active());
    panel.SetParent(f2.get());
    other.SetFocus();
    EXPECT_FALSE(ok.Active()) << "another button of its new form has the focus";
    panel.SetTabStop(true);
    panel.SetFocus();
    EXPECT_TRUE(ok.Active()) << "no button has the focus: the default one takes Return";
    f2.reset();
    f1.reset();
}
