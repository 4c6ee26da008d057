#include "WindowTestSupport.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>

// A pass after adding an aligned child starts from what the last pass left. These tests hold its
// result against a whole pass: a twin parent gets every child inside DisableAlign/EnableAlign,
// which always aligns the whole way.

namespace {

struct TChildPlan {
    TAlign Align;
    TRect Bounds;
    bool Windowed = true;
    TAnchors Anchors = DefaultAnchors;
    bool Visible = true;
    int MaxHeight = 0;
};

class AlignInsert : public HeadlessTest {
protected:
    void SetUp() override {
        Form = ShowForm(Headless, TRect::FromSize(0, 0, 700, 300));
        Stepwise = Parent("Stepwise", 0);
        Whole = Parent("Whole", 350);
    }
    TColorControl* Parent(const std::string& name, int left) {
        return &MakeComponent<TColorControl>(*Form, Form.get(), name, TRect::FromSize(left, 0, 300, 200),
                                             clWhite);
    }
    static TControl& Add(TForm& owner, TWinControl& parent, const TChildPlan& s) {
        TControl* c =
            s.Windowed
                ? static_cast<TControl*>(&MakeComponent<TColorControl>(owner, nullptr, "", s.Bounds, clRed))
                : &MakeComponent<TColorGraphic>(owner, nullptr, "", s.Bounds, clBlue);
        c->SetAlign(s.Align);
        c->SetAnchors(s.Anchors);
        c->SetVisible(s.Visible);
        c->Constraints().SetMaxHeight(s.MaxHeight);
        c->SetParent(&parent);
        return *c;
    }
    // Adds the child to both parents: one at a time to Stepwise, inside an alignment bracket to
    // Whole.
    void AddToBoth(const TChildPlan& s) {
        Add(*Form, *Stepwise, s);
        Whole->DisableAlign();
        Add(*Form, *Whole, s);
        Whole->EnableAlign();
    }
    void OnBoth(const std::function<void(TWinControl&)>& change) {
        change(*Stepwise);
        change(*Whole);
    }
    static std::vector<TRect> Bounds(const TWinControl& parent) {
        std::vector<TRect> out;
        for (const TControl* c : parent.ControlList())
            out.push_back(c->BoundsRect());
        return out;
    }

    std::unique_ptr<TForm> Form;
    TColorControl* Stepwise = nullptr;
    TColorControl* Whole = nullptr;
};

} // namespace

TEST_F(AlignInsert, EveryAddGivesTheBoundsOfAWholePassWhateverHappensBetween) {
    constexpr bool windowless = false;
    std::vector<TChildPlan> plans = {
        {alTop, TRect::FromSize(0, 0, 50, 20)},
        {alTop, TRect::FromSize(0, 100, 50, 0), windowless}, // no height: shares its place
        {alLeft, TRect::FromSize(0, 0, 30, 10)},
        {alBottom, TRect::FromSize(0, 0, 40, 15), windowless},
        {alTop, TRect::FromSize(0, 5, 50, 12)}, // into the middle of the tops
        {alRight, TRect::FromSize(0, 0, 25, 10)},
        {alClient, TRect::FromSize(0, 0, 10, 10), windowless},
        {alNone, TRect::FromSize(20, 150, 100, 20), true,
         TAnchors{akLeft, akRight, akBottom}},
        {alCustom, TRect::FromSize(5, 5, 10, 10), windowless},
        {alTop, TRect::FromSize(0, 0, 50, 8), true, DefaultAnchors, false},      // hidden
        {alLeft, TRect::FromSize(0, 0, 20, 10), true, DefaultAnchors, true, 50}, // cannot take the height
        {alBottom, TRect::FromSize(0, 300, 40, 10)},
        {alTop, TRect::FromSize(0, 0, 50, 0), windowless},
        {alRight, TRect::FromSize(400, 0, 10, 10), windowless},
        {alClient, TRect::FromSize(0, 0, 5, 5)},
        {alNone, TRect::FromSize(250, 10, 20, 20), windowless, TAnchors{akRight}},
    };
    for (int i = 0; i < 30; ++i)
        plans.push_back(
            {i % 5 == 4 ? alBottom : alTop, TRect::FromSize(0, (i * 7) % 60, 50, 3 + i % 4), i % 2 == 0});
    const std::map<std::size_t, std::function<void(TWinControl&)>> between = {
        {20, [](TWinControl& p) { p.SetBounds(p.Left(), 0, 310, 220); }},
        {23, [](TWinControl& p) { p.Controls(0)->SetHeight(30); }},
        {26, [](TWinControl& p) { p.Controls(2)->Hide(); }},
        {29, [](TWinControl& p) { p.Controls(4)->Constraints().SetMaxWidth(100); }},
        {32, [](TWinControl& p) { p.Controls(3)->SetAlign(alTop); }},
        {35, [](TWinControl& p) { p.Controls(5)->SendToBack(); }},
        {38, [](TWinControl& p) { p.Controls(10)->Constraints().SetMaxHeight(0); }},
        {41, [](TWinControl& p) { p.Controls(7)->SetAnchors(TAnchors{akRight}); }},
        {44, [](TWinControl& p) { delete p.Controls(1); }},
        {17, [](TWinControl& p) {
             p.DisableAlign();
             p.Controls(6)->SetAlign(alLeft);
             p.Controls(11)->SetTop(1);
             p.EnableAlign();
         }},
        {21, [](TWinControl& p) {
             // Taken out and put back: on top of the z-order now.
             TControl* c = p.Controls(4);
             c->SetParent(nullptr);
             c->SetParent(&p);
         }},
        {24, [](TWinControl& p) { p.Controls(8)->Constraints().SetMinHeight(40); }},
        {27, [](TWinControl& p) { p.Controls(0)->OnCanResize = [](TObject*, int&, int& h, bool&) { h = std::max(h, 25); }; }},
        {30, [](TWinControl& p) { p.Controls(14)->SetAlign(alBottom); }},
    };
    for (std::size_t i = 0; i < plans.size(); ++i) {
        AddToBoth(plans[i]);
        ASSERT_EQ(Bounds(*Stepwise), Bounds(*Whole)) << "after adding child " << i;
        if (const auto it = between.find(i); it != between.end()) {
            OnBoth(it->second);
            ASSERT_EQ(Bounds(*Stepwise), Bounds(*Whole)) << "after the change that follows child " << i;
        }
    }
    // The alignment really ran: the top controls span the client width.
    for (const TControl* c : Stepwise->ControlList())
        if (c->Align() == alTop && c->Visible() && c->Constraints().MaxWidth() == 0) {
            EXPECT_EQ(c->Width(), Stepwise->ClientWidth());
        }
}

TEST_F(AlignInsert, OneAtATimeInTheirOrderEqualsAllAtOnceForEveryKind) {
    // Each child starts beyond the ones already placed, so its place in the alignment order is
    // the order of adding whether the pass runs after each or once at the end.
    const auto plan = [](TAlign align, int i) -> TChildPlan {
        switch (align) {
        case alTop:
            return {align, TRect::FromSize(0, 1000 + i, 10, 2 + i % 3)};
        case alBottom:
            return {align, TRect::FromSize(0, -1000 - i, 10, 2 + i % 3)};
        case alLeft:
            return {align, TRect::FromSize(1000 + i, 0, 2 + i % 3, 10), i % 2 == 0};
        case alRight:
            return {align, TRect::FromSize(-1000 - i, 0, 2 + i % 3, 10), i % 2 == 0};
        case alNone: // anchored to the right and bottom
            return {align, TRect::FromSize(i * 3, i * 2, 10, 10), i % 2 == 0,
                    TAnchors{akRight, akBottom}};
        default:
            return {align, TRect::FromSize(i, i, 10, 10), i % 2 == 0};
        }
    };
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient, alCustom, alNone}) {
        auto stepwise = Parent("S", 0);
        auto batch = Parent("B", 350);
        batch->DisableAlign();
        for (int i = 0; i < 40; ++i) {
            Add(*Form, *stepwise, plan(align, i));
            Add(*Form, *batch, plan(align, i));
        }
        batch->EnableAlign();
        EXPECT_EQ(Bounds(*stepwise), Bounds(*batch)) << "align kind " << align;
        // And both go on together when the client area changes.
        stepwise->SetBounds(0, 0, 260, 150);
        batch->SetBounds(350, 0, 260, 150);
        EXPECT_EQ(Bounds(*stepwise), Bounds(*batch)) << "align kind " << align << ", resized";
        delete stepwise;
        delete batch;
    }
}

TEST_F(AlignInsert, AResizeHandlerSetAfterTheLastPassIsAskedByTheNextAdd) {
    AddToBoth({alTop, TRect::FromSize(0, 0, 50, 20)});
    OnBoth([](TWinControl& p) {
        p.Controls(0)->OnCanResize = [](TObject*, int&, int& h, bool&) { h = std::max(h, 25); };
    });
    AddToBoth({alTop, TRect::FromSize(0, 1000, 50, 10)});
    EXPECT_EQ(Bounds(*Stepwise), Bounds(*Whole));
    EXPECT_EQ(Stepwise->Controls(0)->Height(), 25);
    EXPECT_EQ(Stepwise->Controls(1)->Top(), 25);
}

TEST_F(AlignInsert, AnAnchoredControlThatAddsAnchoredSiblingsWhileAPassMovesIt) {
    // Its handler adds controls while the pass walks the anchored ones; the next add still
    // gives the bounds of a whole pass.
    for (TWinControl* p : {static_cast<TWinControl*>(Stepwise), static_cast<TWinControl*>(Whole)}) {
        TControl& grows = Add(*Form, *p, {alNone, TRect::FromSize(10, 10, 100, 20), true,
                                          TAnchors{akLeft, akRight}});
        auto once = std::make_shared<bool>(true);
        grows.OnResize = [this, p, once](TObject*) {
            if (!std::exchange(*once, false)) return;
            for (int i = 0; i < 40; ++i)
                Add(*Form, *p, {alNone, TRect::FromSize(i, 40, 10, 10), i % 2 == 0, TAnchors{akRight}});
        };
        Add(*Form, *p, {alNone, TRect::FromSize(200, 10, 20, 20), false, TAnchors{akRight}});
        p->SetWidth(p->Width() + 30);
        EXPECT_FALSE(*once);
    }
    AddToBoth({alTop, TRect::FromSize(0, 0, 50, 20)});
    EXPECT_EQ(Bounds(*Stepwise), Bounds(*Whole));
}
