#include "WindowTestSupport.h"

#include "platform/windows/Window.h"

#include <algorithm>
#include <utility>

namespace {

// Forty windows of 20 x 20 on a white form, each 4 pixels right of and 2 below the one before,
// the later ones above: more siblings than the window system looks at one by one, so the paint
// pass, invalidation and hit-testing go through its index of where the children are. The
// fixture keeps its own z-order (bottom to top) and answers what each pixel must show from it.
class SiblingStack : public HeadlessTest {
public:
    static constexpr int Count = 40;

    void SetUp() override {
        Form = ShowForm(Headless, TRect::FromSize(100, 100, 300, 200));
        for (int i = 0; i < Count; ++i)
            Order.push_back(&MakeComponent<TColorControl>(*Form, Form.get(), "W" + std::to_string(i),
                                                          TRect::FromSize(4 * i, 2 * i, 20, 20),
                                                          TColor(0x102030 + 0x030507 * i), &Log));
        Headless.Pump();
        Log.Take();
    }

    // The topmost visible window at a form client point, by the rules of the z-order.
    TColorControl* TopAt(TPoint p) const {
        for (auto it = Order.rbegin(); it != Order.rend(); ++it)
            if ((*it)->Visible() && (*it)->BoundsRect().Contains(p)) return *it;
        return nullptr;
    }

    // Every pixel of the stack's area against the topmost window there (white where none is,
    // and the inner window where that is on top).
    int WrongPixels() {
        const TBitmap frame = Headless.Frame(Form->Handle());
        int wrong = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x) {
                const TColorControl* top = TopAt({x, y});
                if (top && Inner && Inner->Parent() == top &&
                    Inner->BoundsRect().Offsetted(top->Left(), top->Top()).Contains(TPoint{x, y}))
                    top = Inner;
                const TColor expected = top ? ColorToRGB(top->Color()) : ColorToRGB(clWhite);
                if (frame.GetPixel(x, y) != expected) ++wrong;
            }
        return wrong;
    }

    void Raise(TColorControl* w, bool toTop) {
        std::erase(Order, w);
        if (toTop)
            Order.push_back(w);
        else
            Order.insert(Order.begin(), w);
        w->SetZOrder(toTop);
    }

    std::unique_ptr<TForm> Form;
    std::vector<TColorControl*> Order; // bottom to top
    TColorControl* Inner = nullptr;    // a window inside one of them, when a test makes one
    TMessageLog Log;
};

} // namespace

TEST_F(SiblingStack, OverlappingSiblingsClipEachOtherExactlyThroughRestackingMovingAndHiding) {
    EXPECT_EQ(WrongPixels(), 0) << "as built";

    const struct Step {
        const char* what;
        std::function<void(SiblingStack&)> apply;
    } steps[] = {
        {"one from the middle raised to the top", [](SiblingStack& s) { s.Raise(s.Order[5], true); }},
        {"one from the top sent to the bottom", [](SiblingStack& s) { s.Raise(s.Order[30], false); }},
        {"one moved across the others",
         [](SiblingStack& s) { s.Order[20]->SetBoundsRect(TRect::FromSize(150, 10, 30, 40)); }},
        {"one hidden", [](SiblingStack& s) { s.Order[10]->SetVisible(false); }},
        {"the bottom window repainted alone: its paint stays under the others",
         [](SiblingStack& s) { s.Order.front()->Invalidate(); }},
        {"one shown again", [](SiblingStack& s) { s.Order[10]->SetVisible(true); }},
    };
    for (const Step& step : steps) {
        step.apply(*this);
        Headless.Pump();
        EXPECT_EQ(WrongPixels(), 0) << step.what;
    }
}

TEST_F(SiblingStack, InvalidatingOneWindowRepaintsItAndNoSiblingItOverlaps) {
    Order[20]->Invalidate();
    Headless.Pump();
    EXPECT_EQ(Log.Take(), (std::vector<std::string>{"W20:WM_ERASEBKGND", "W20:WM_PAINT"}));
}

TEST_F(SiblingStack, RecreatingAWindowKeepsItsPlaceBoundsChildrenAndPixels) {
    auto& inner =
        MakeComponent<TColorControl>(*Form, Order[20], "Inner", TRect::FromSize(2, 2, 6, 6), clBlack);
    Inner = &inner;
    Headless.Pump();
    EXPECT_EQ(WrongPixels(), 0) << "as built";
    // The bottom, one in the middle (with a child) and the top of the stack.
    for (int index : {0, 20, Count - 1}) {
        TColorControl* w = Order[std::size_t(index)];
        const std::vector<HWND> before = WindowSystem().Children(Form->Handle());
        const HWND old = w->Handle();
        const TRect bounds = w->BoundsRect();

        w->RecreateWnd();
        Headless.Pump();

        std::vector<HWND> expected = before;
        std::replace(expected.begin(), expected.end(), old, w->Handle());
        EXPECT_NE(w->Handle(), old) << index;
        EXPECT_EQ(WindowSystem().Children(Form->Handle()), expected) << "the same place among the siblings";
        EXPECT_EQ(w->BoundsRect(), bounds) << index;
        EXPECT_EQ(WindowSystem().WindowBounds(w->Handle()), bounds) << index;
        EXPECT_EQ(WrongPixels(), 0) << index;
    }
    EXPECT_EQ(WindowSystem().GetParent(inner.Handle()), Order[20]->Handle());
    EXPECT_EQ(PixelAt(Headless, inner, {0, 0}), ColorToRGB(clBlack));

    // A window re-created hidden leaves its area to what is below it.
    Order[25]->SetVisible(false);
    Order[25]->RecreateWnd();
    Headless.Pump();
    EXPECT_FALSE(IsWindowVisible(Order[25]->Handle()));
    EXPECT_EQ(WrongPixels(), 0);
}

TEST_F(SiblingStack, TheTopmostEnabledWindowUnderTheMouseTakesIt) {
    const TPoint origin = Form->ClientToScreen({0, 0});
    Order[12]->SetEnabled(false);
    for (const TPoint p : {TPoint{1, 1}, TPoint{50, 30}, TPoint{51, 33}, TPoint{120, 70}, TPoint{170, 90}}) {
        // The disabled window lets the mouse through to the one below it.
        TColorControl* expected = nullptr;
        for (auto it = Order.rbegin(); it != Order.rend() && !expected; ++it)
            if ((*it)->Enabled() && (*it)->BoundsRect().Contains(p)) expected = *it;
        const HWND want = expected ? expected->Handle() : Form->Handle();
        EXPECT_EQ(WindowSystem().WindowAtPoint({origin.X + p.X, origin.Y + p.Y}), want) << p.X << "," << p.Y;
        EXPECT_EQ(WindowSystem().WindowFromPoint({origin.X + p.X, origin.Y + p.Y}), want)
            << p.X << "," << p.Y;
    }
}

// A hundred windowless controls that each ask for a repaint are painted by one pass of their
// parent: the parent erases and paints once, each control paints once.
TEST_F(HeadlessTest, ManyWindowlessControlsInvalidatedTogetherArePaintedOncePerPass) {
    auto form = ShowForm(Headless, TRect::FromSize(100, 100, 240, 200));
    TMessageLog log;
    auto& box = MakeComponent<TColorControl>(*form, form.get(), "Box", TRect::FromSize(10, 10, 200, 150),
                                             clWhite, &log);
    std::vector<TColorGraphic*> labels;
    for (int i = 0; i < 100; ++i)
        labels.push_back(&MakeComponent<TColorGraphic>(
            *form, &box, "L" + std::to_string(i),
            TRect::FromSize(2 + (i % 10) * 14, 2 + (i / 10) * 12, 10, 8), TColor(0x204060 + i)));
    Headless.Pump();
    log.Take();
    std::vector<int> before;
    for (const TColorGraphic* l : labels)
        before.push_back(l->Paints);

    for (TColorGraphic* l : labels)
        l->Invalidate();
    Headless.Pump();

    EXPECT_EQ(log.Take(), (std::vector<std::string>{"Box:WM_ERASEBKGND", "Box:WM_PAINT"}));
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i]->Paints, before[i] + 1) << labels[i]->Name();
    for (const TColorGraphic* l : {labels.front(), labels[55], labels.back()}) {
        EXPECT_EQ(PixelAt(Headless, *l, {0, 0}), ColorToRGB(l->Color())) << l->Name();
        EXPECT_EQ(PixelAt(Headless, *l, {9, 7}), ColorToRGB(l->Color())) << l->Name();
        EXPECT_EQ(PixelAt(Headless, *l, {10, 8}), ColorToRGB(clWhite)) << "the gap after " << l->Name();
    }
}

// A window repainted alone, after a colour change, shows the new colour exactly where the
// siblings above it leave it visible: whole sides taken off, holes, columns and corners.
TEST_F(HeadlessTest, AWindowRepaintedAloneShowsExactlyWhereItsUpperSiblingsLeaveIt) {
    const TRect below = TRect::FromSize(10, 10, 40, 30);
    const struct Case {
        const char* what;
        std::vector<TRect> covers; // bottom to top, form client coordinates
    } cases[] = {
        {"covered whole", {TRect(5, 5, 55, 45)}},
        {"left side", {TRect(5, 5, 20, 45)}},
        {"right side", {TRect(40, 0, 60, 50)}},
        {"top side", {TRect(0, 0, 60, 15)}},
        {"bottom side", {TRect(0, 35, 60, 45)}},
        {"hole", {TRect(20, 20, 30, 30)}},
        {"left then top", {TRect(5, 5, 20, 45), TRect(0, 0, 60, 15)}},
        {"column through the middle", {TRect(25, 5, 30, 45)}},
        {"all four sides",
         {TRect(5, 5, 15, 45), TRect(45, 5, 55, 45), TRect(0, 0, 60, 12), TRect(0, 38, 60, 50)}},
        {"corner", {TRect(40, 30, 60, 50)}},
        {"corner and a side", {TRect(40, 30, 60, 50), TRect(0, 0, 18, 50)}},
    };
    for (const Case& c : cases) {
        auto form = ShowForm(Headless, TRect::FromSize(100, 100, 80, 70));
        auto& w = MakeComponent<TColorControl>(*form, form.get(), "Below", below, clRed);
        std::vector<TColorControl*> covers;
        for (const TRect& r : c.covers)
            covers.push_back(&MakeComponent<TColorControl>(*form, form.get(),
                                                           "C" + std::to_string(covers.size()), r,
                                                           TColor(0x00A000 + 0x20 * int(covers.size()))));
        Headless.Pump();
        w.SetColor(clBlue);
        Headless.Pump();

        const TBitmap frame = Headless.Frame(form->Handle());
        int wrong = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 70; ++x) {
                TColor expected = below.Contains(TPoint{x, y}) ? clBlue : clWhite;
                for (const TColorControl* cover : covers)
                    if (cover->BoundsRect().Contains(TPoint{x, y})) expected = cover->Color();
                if (frame.GetPixel(x, y) != ColorToRGB(expected)) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

// Children added before their parent has a window get theirs with it, stacked in the order of
// the parent's controls; re-creating the parent stacks the new ones the same way.
TEST_F(HeadlessTest, ChildWindowsCreatedWithTheirParentStackInTheOrderOfItsControls) {
    auto form = ShowForm(Headless, TRect::FromSize(100, 100, 200, 150));
    auto& box =
        MakeComponent<TColorControl>(*form, nullptr, "Box", TRect::FromSize(10, 10, 120, 100), clWhite);
    std::vector<TColorControl*> kids;
    for (int i = 0; i < 4; ++i)
        kids.push_back(&MakeComponent<TColorControl>(*form, &box, "K" + std::to_string(i),
                                                     TRect::FromSize(10 * i, 5 * i, 40, 40),
                                                     TColor(0x303030 * (i + 1))));
    kids[1]->SetZOrder(true);
    kids[2]->SetZOrder(false);
    const std::vector<TColorControl*> order = {kids[2], kids[0], kids[3], kids[1]}; // bottom to top
    auto handles = [&] {
        std::vector<HWND> h;
        for (TColorControl* k : order)
            h.push_back(k->Handle());
        return h;
    };

    box.SetParent(form.get());
    Headless.Pump();
    EXPECT_EQ(WindowSystem().Children(box.Handle()), handles());
    EXPECT_EQ(PixelAt(Headless, box, {35, 20}), ColorToRGB(kids[1]->Color())) << "K1 on top";

    box.RecreateWnd();
    Headless.Pump();
    EXPECT_EQ(WindowSystem().Children(box.Handle()), handles());
    EXPECT_EQ(PixelAt(Headless, box, {35, 20}), ColorToRGB(kids[1]->Color()));
}

namespace {

// Invalidates another control from its own paint, once.
class TPokingControl : public TColorControl {
public:
    using TColorControl::TColorControl;
    TControl* Poke = nullptr;

protected:
    void Paint() override {
        TColorControl::Paint();
        if (TControl* target = std::exchange(Poke, nullptr)) target->Invalidate();
    }
};

} // namespace

// The paint pass goes bottom to top: a window invalidated by the paint of one below it is
// painted in the same pass, one invalidated by the paint of one above it in the next.
TEST_F(HeadlessTest, AWindowInvalidatedDuringThePassIsPaintedInItIfItsTurnIsStillToCome) {
    auto form = ShowForm(Headless, TRect::FromSize(100, 100, 200, 150));
    auto& low =
        MakeComponent<TPokingControl>(*form, form.get(), "Low", TRect::FromSize(10, 10, 40, 40), clRed);
    auto& high =
        MakeComponent<TPokingControl>(*form, form.get(), "High", TRect::FromSize(80, 10, 40, 40), clBlue);
    Headless.Pump();

    int lowPaints = low.Paints, highPaints = high.Paints;
    low.Poke = &high;
    low.Invalidate();
    WindowSystem().PaintAll();
    EXPECT_EQ(low.Paints, lowPaints + 1);
    EXPECT_EQ(high.Paints, highPaints + 1) << "its turn came after the one that invalidated it";

    lowPaints = low.Paints, highPaints = high.Paints;
    high.Poke = &low;
    high.Invalidate();
    WindowSystem().PaintAll();
    EXPECT_EQ(high.Paints, highPaints + 1);
    EXPECT_EQ(low.Paints, lowPaints) << "its turn had passed";
    EXPECT_TRUE(WindowSystem().HasUpdate(low.Handle()));
    WindowSystem().PaintAll();
    EXPECT_EQ(low.Paints, lowPaints + 1);
}

// A child waiting to be painted inside a window that is hidden or locked is painted once that
// window shows again or is unlocked.
TEST_F(HeadlessTest, AChildWaitingInAHiddenOrLockedWindowIsPaintedWhenItShowsAgain) {
    auto form = ShowForm(Headless, TRect::FromSize(100, 100, 200, 150));
    auto& box =
        MakeComponent<TColorControl>(*form, form.get(), "Box", TRect::FromSize(10, 10, 150, 100), clWhite);
    auto& kid = MakeComponent<TColorControl>(*form, &box, "Kid", TRect::FromSize(10, 10, 40, 40), clRed);
    Headless.Pump();

    kid.SetColor(clBlue);
    box.SetVisible(false);
    Headless.Pump();
    box.SetVisible(true);
    Headless.Pump();
    EXPECT_EQ(PixelAt(Headless, kid, {5, 5}), ColorToRGB(clBlue));

    {
        const TWindowUpdateLock lock(box.Handle());
        kid.SetColor(clGreen);
        Headless.Pump();
    }
    Headless.Pump();
    EXPECT_EQ(PixelAt(Headless, kid, {5, 5}), ColorToRGB(clGreen));
}

// Forty overlapping windowless controls: more than their parent looks at one by one, so its
// painting and ControlAtPos find them through its index of where they are. Every pixel and the
// control at a spread of points must follow the z-order (bottom to top, kept by the test)
// through restacking, moving, hiding, disabling, removing and adding.
TEST_F(HeadlessTest, OverlappingWindowlessSiblingsPaintAndHitTestByTheirZOrder) {
    auto form = ShowForm(Headless, TRect::FromSize(100, 100, 300, 200));
    std::vector<TColorGraphic*> order;
    for (int i = 0; i < 40; ++i)
        order.push_back(&MakeComponent<TColorGraphic>(*form, form.get(), "G" + std::to_string(i),
                                                      TRect::FromSize(4 * i, 2 * i, 20, 20),
                                                      TColor(0x102030 + 0x030507 * i)));
    Headless.Pump();
    auto topAt = [&](TPoint p, bool enabledOnly) -> TControl* {
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if ((*it)->Visible() && (!enabledOnly || (*it)->Enabled()) && (*it)->BoundsRect().Contains(p))
                return *it;
        return nullptr;
    };
    auto check = [&](const char* what) {
        const TBitmap frame = Headless.Frame(form->Handle());
        int wrongPixels = 0, wrongHits = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x) {
                const TControl* top = topAt({x, y}, false);
                const TColor expected = top ? ColorToRGB(top->Color()) : ColorToRGB(clWhite);
                if (frame.GetPixel(x, y) != expected) ++wrongPixels;
                if (x % 3 == 0 && y % 3 == 0) {
                    if (form->ControlAtPos({x, y}, false) != topAt({x, y}, true)) ++wrongHits;
                    if (form->ControlAtPos({x, y}, true, true) != top) ++wrongHits;
                }
            }
        EXPECT_EQ(wrongPixels, 0) << what;
        EXPECT_EQ(wrongHits, 0) << what;
    };
    auto raise = [&](TColorGraphic* g, bool toTop) {
        std::erase(order, g);
        order.insert(toTop ? order.end() : order.begin(), g);
        g->SetZOrder(toTop);
    };
    check("as built");

    const struct Step {
        const char* what;
        std::function<void()> apply;
    } steps[] = {
        {"one from the middle raised to the top", [&] { raise(order[5], true); }},
        {"one from the top sent to the bottom", [&] { raise(order[30], false); }},
        {"one moved across the others", [&] { order[20]->SetBoundsRect(TRect::FromSize(150, 10, 30, 40)); }},
        {"one hidden", [&] { order[10]->SetVisible(false); }},
        {"two disabled: the mouse goes through them, the paint does not",
         [&] {
             order[15]->SetEnabled(false);
             order[16]->SetEnabled(false);
         }},
        {"one shown again", [&] { order[10]->SetVisible(true); }},
        {"one removed from the middle",
         [&] {
             TColorGraphic* g = order[12];
             std::erase(order, g);
             delete g;
         }},
        {"one added on top across the others",
         [&] {
             order.push_back(&MakeComponent<TColorGraphic>(*form, form.get(), "Added",
                                                           TRect::FromSize(30, 5, 60, 50), clBlack));
         }},
        {"the bottom one repainted alone: its paint stays under the others", [&] { order.front()->Invalidate(); }},
    };
    for (const Step& step : steps) {
        step.apply();
        Headless.Pump();
        check(step.what);
    }
}
