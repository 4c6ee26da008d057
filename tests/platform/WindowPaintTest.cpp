/*
 * Checks how the headless window system paints a tree of windowed and windowless controls. It
 * covers the order of erase and paint messages, which pixels each control shows, non-client edges
 * and border bands, partial repaints and what gets presented, update locks, drawing into other
 * canvases, double buffering, and repaints asked for during a paint. The PaintTree fixture builds
 * one fixed form, reads its frame in form client coordinates, and logs each watched message as
 * "Name:MESSAGE", so tests compare exact sequences. Other tests build their own forms with the
 * small helper controls defined here.
 */
#include "WindowTestSupport.h"

#include "platform/widgets/StdCtrls.h"
#include "platform/windows/Window.h"

namespace {

// Form (white) at (100, 100), 120 x 90:
//   A  windowed, red,    (10, 10) 60 x 50
//     B  windowed, yellow, inside A at (20, 20) 30 x 20
//     G2 windowless, green, inside A at (15, 15) 10 x 10 - partly under B
//   G1 windowless, blue, on the form at (50, 40) 40 x 30 - partly under A
//   C  windowed, lime, sunken client edge, (80, 5) 30 x 30
class PaintTree : public HeadlessTest {
protected:
    // Setup pumps once so every control is painted, then empties the log so each test sees only
    // what it causes.
    void SetUp() override {
        Form = ShowForm(Headless, TRect::FromSize(100, 100, 120, 90));
        auto& form = *Form;
        G1 = &MakeComponent<TColorGraphic>(form, &form, "G1", TRect::FromSize(50, 40, 40, 30), clBlue, &Log);
        A = &MakeComponent<TColorControl>(form, &form, "A", TRect::FromSize(10, 10, 60, 50), clRed, &Log);
        G2 = &MakeComponent<TColorGraphic>(form, A, "G2", TRect::FromSize(15, 15, 10, 10), clGreen, &Log);
        B = &MakeComponent<TColorControl>(form, A, "B", TRect::FromSize(20, 20, 30, 20), clYellow, &Log);
        C = &MakeComponent<TColorControl>(form, &form, "C", TRect::FromSize(80, 5, 30, 30), clLime, &Log,
                                          WS_EX_CLIENTEDGE);
        Headless.Pump();
        Log.Take();
    }

    // Reads the form's frame from the headless system at a point in form client coordinates.
    TColor At(int x, int y) { return Headless.Frame(Form->Handle()).GetPixel(x, y); }

    std::unique_ptr<TForm> Form;
    TMessageLog Log;
    TColorControl *A = nullptr, *B = nullptr, *C = nullptr;
    TColorGraphic *G1 = nullptr, *G2 = nullptr;
};

} // namespace

TEST_F(PaintTree, WindowsPaintTopDownEachWithEraseBeforePaintAndTheFrameFirst) {
    Form->Invalidate();
    // Invalidates the form and all its descendants with erase and frame, so the whole tree
    // repaints in one pump.
    RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    Headless.Pump();
    // Windowless controls paint within their parent's paint (G1 with the form, G2 right after A's
    // WM_PAINT), windowed children follow their parent, and C's non-client frame comes before its
    // erase and paint.
    const std::vector<std::string> expected = {
        "G1:WM_PAINT", "A:WM_ERASEBKGND", "A:WM_PAINT",      "G2:WM_PAINT", "B:WM_ERASEBKGND",
        "B:WM_PAINT",  "C:WM_NCPAINT",    "C:WM_ERASEBKGND", "C:WM_PAINT",
    };
    EXPECT_EQ(Log.Take(), expected);
}

TEST_F(PaintTree, EachPartShowsWhereItIsNotCoveredAndNowhereElse) {
    // Form coordinates; each expectation is a pixel just inside or just outside a region.
    struct Case {
        int x, y;
        TColor color;
        const char* why;
    } cases[] = {
        {9, 9, clWhite, "form, just outside A"},
        {10, 10, clRed, "A's top-left pixel"},
        {69, 59, clRed, "A's last pixel lies over G1: the window covers it"},
        {69, 9, clWhite, "right of A above G1"},
        {70, 45, clBlue, "G1 just right of A"},
        {89, 69, clBlue, "G1's last pixel"},
        {90, 69, clWhite, "just right of G1"},
        {89, 70, clWhite, "just below G1"},
        {25, 25, clGreen, "G2's top-left (A at 10 + 15)"},
        {29, 29, clGreen, "G2 just before B starts"},
        {30, 30, clYellow, "B covers G2's lower right"},
        {34, 34, clYellow, "G2's last pixel is under B"},
        {59, 49, clYellow, "B's last pixel"},
        {60, 49, clRed, "A right of B"},
        {59, 50, clRed, "A below B"},
        {24, 25, clRed, "A left of G2"},
    };
    // Coordinates follow from the fixture. A spans 10..69 by 10..59 and G1 50..89 by 40..69. G2,
    // at 10 + 15, spans 25..34, and B, at 10 + 20, spans 30..59 by 30..49. Windows hide the
    // windowless controls beneath them.
    for (const Case& c : cases)
        EXPECT_EQ(At(c.x, c.y), ColorToRGB(c.color)) << c.why << " at " << c.x << "," << c.y;
}

TEST_F(PaintTree, ANonClientEdgeFramesTheClientAreaOfTheChild) {
    // C is 30 x 30, so a two-pixel edge on each side leaves a 26 x 26 client whose origin is (80 +
    // 2, 5 + 2) on the form, or (182, 107) on screen.
    EXPECT_EQ(C->ClientRect(), TRect(0, 0, 26, 26)) << "two pixels of sunken edge on every side";
    EXPECT_EQ(C->ClientToScreen({0, 0}), TPoint(100 + 82, 100 + 7));
    struct Case {
        int x, y;
        TColor color;
    } cases[] = {
        {80, 5, clBtnShadow},      // outer edge, top-left
        {81, 6, cl3DDkShadow},     // inner edge, top-left
        {109, 34, clBtnHighlight}, // outer edge, bottom-right
        {108, 33, cl3DLight},      // inner edge, bottom-right
        {82, 7, clLime},           // first client pixel
        {107, 32, clLime},         // last client pixel
        {110, 20, clWhite},        // just right of the window
    };
    // Each side of the sunken edge has two colours: the outer ring on the window's first and last
    // pixels, the inner ring one pixel in. The client runs from 82 to 107 across and from 7 to 32
    // down.
    for (const Case& c : cases)
        EXPECT_EQ(At(c.x, c.y), ColorToRGB(c.color)) << c.x << "," << c.y;
}

TEST_F(PaintTree, InvalidatingOneChildRepaintsOnlyThatChildAndPresentsOnlyItsArea) {
    const int presents = Headless.PresentCount(Form->Handle());
    // The other controls' paint counts are saved to prove that none of them repaints.
    const int a = A->Paints, c = C->Paints, g1 = G1->Paints, g2 = G2->Paints;
    // Recolouring B invalidates only B. That gives one erase and paint, one present of the form,
    // and a dirty rectangle at A's origin plus B's, (10 + 20, 10 + 20), 30 x 20.
    B->SetColor(clPurple);
    Headless.Pump();
    EXPECT_EQ(Log.Take(), (std::vector<std::string>{"B:WM_ERASEBKGND", "B:WM_PAINT"}));
    EXPECT_EQ(std::make_tuple(A->Paints, C->Paints, G1->Paints, G2->Paints), std::make_tuple(a, c, g1, g2));
    EXPECT_EQ(Headless.PresentCount(Form->Handle()), presents + 1);
    EXPECT_EQ(Headless.LastDirty(Form->Handle()), TRect::FromSize(30, 30, 30, 20))
        << "B's rectangle on the form";
    EXPECT_EQ(At(30, 30), ColorToRGB(clPurple));
}

TEST_F(PaintTree, AWindowlessChildIsRepaintedByItsParentOnly) {
    // G2 has no window of its own, so its parent A erases and paints and G2 paints inside that; B,
    // a window, is clipped out and keeps its pixels.
    G2->SetColor(clNavy);
    Headless.Pump();
    EXPECT_EQ(Log.Take(), (std::vector<std::string>{"A:WM_ERASEBKGND", "A:WM_PAINT", "G2:WM_PAINT"}));
    EXPECT_EQ(At(25, 25), ColorToRGB(clNavy));
    EXPECT_EQ(At(30, 30), ColorToRGB(clYellow)) << "B still covers G2's lower right";
}

TEST_F(PaintTree, MovingAChildRepaintsWhatItUncoveredAndItsNewPlace) {
    // At left 30, A spans 30..89, covering G1 to its right edge but only down to row 59, so G1's
    // bottom row stays blue.
    A->SetLeft(30);
    Headless.Pump();
    EXPECT_EQ(At(10, 10), ColorToRGB(clWhite)) << "uncovered form";
    EXPECT_EQ(At(30, 10), ColorToRGB(clRed));
    EXPECT_EQ(At(89, 59), ColorToRGB(clRed)) << "A now covers the rest of G1";
    EXPECT_EQ(At(89, 69), ColorToRGB(clBlue));
    A->Hide();
    Headless.Pump();
    EXPECT_EQ(At(89, 59), ColorToRGB(clBlue)) << "hiding A shows G1 again";
    EXPECT_EQ(At(30, 10), ColorToRGB(clWhite));
}

TEST_F(PaintTree, TheUpdateLockDefersPaintingUntilReleasedAndIsAlwaysReleased) {
    {
        // Only one window may be locked at a time, so the second lock reports that it is not held.
        // While the form is locked, changes neither paint nor log, and a DC on it has nowhere to
        // draw.
        TWindowUpdateLock lock(Form->Handle());
        ASSERT_TRUE(lock.Locked());
        TWindowUpdateLock second(A->Handle());
        EXPECT_FALSE(second.Locked()) << "one window at a time";
        B->SetColor(clPurple);
        G1->SetColor(clNavy);
        Headless.Pump();
        EXPECT_EQ(Log.Take(), std::vector<std::string>{});
        EXPECT_EQ(At(30, 30), ColorToRGB(clYellow));
        TWindowDC dc(Form->Handle());
        EXPECT_TRUE(dc.Canvas().DrawableRegion().IsEmpty()) << "drawing on a locked window goes nowhere";
    }
    // Leaving the scope releases the lock, and the next pump paints what was deferred.
    EXPECT_EQ(WindowSystem().LockedWindow(), 0u);
    Headless.Pump();
    EXPECT_EQ(At(30, 30), ColorToRGB(clPurple));
    EXPECT_EQ(At(89, 69), ColorToRGB(clNavy));
}

TEST_F(PaintTree, AParentsBackgroundPaintsIntoAForeignCanvasAtTheChildsOffset) {
    // B sits at (20, 20) in A; A's background there is red with G2 (15..24) below B.
    TBitmap bmp(30, 20);
    bmp.Fill(clBlack);
    TCanvas canvas(bmp);
    PerformEraseBackground(B, &canvas);
    EXPECT_EQ(bmp.GetPixel(0, 0), ColorToRGB(clGreen)) << "G2 is below B, so it is part of B's background";
    EXPECT_EQ(bmp.GetPixel(4, 4), ColorToRGB(clGreen));
    EXPECT_EQ(bmp.GetPixel(5, 4), ColorToRGB(clRed));
    EXPECT_EQ(bmp.GetPixel(29, 19), ColorToRGB(clRed));
    EXPECT_EQ(Log.Take(), (std::vector<std::string>{"A:WM_ERASEBKGND", "G2:WM_PAINT"}))
        << "A erases and prints its client area (G2 included), B is not painted into its own background";
}

TEST_F(PaintTree, PaintToDrawsAControlWithItsChildrenAtAnOffset) {
    TBitmap bmp(70, 60);
    bmp.Fill(clBlack);
    // A's 60 x 50 lands at 5..64 by 5..54. G2, at A's 15, lands at 20; B, at A's 20, lands at
    // 25..54 by 25..44; everything beyond stays black.
    A->PaintTo(bmp.Canvas(), 5, 5);
    struct Case {
        int x, y;
        TColor color;
    } cases[] = {
        {4, 4, clBlack},   {5, 5, clRed},      {64, 54, clRed},    {65, 54, clBlack}, {64, 55, clBlack},
        {20, 20, clGreen}, {25, 25, clYellow}, {54, 44, clYellow}, {55, 44, clRed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bmp.GetPixel(c.x, c.y), ColorToRGB(c.color)) << c.x << "," << c.y;
}

TEST_F(PaintTree, DrawingOnAControlsCanvasOutsidePaintIsClippedToItAndPresented) {
    const int presents = Headless.PresentCount(Form->Handle());
    // The fill reaches far past G1's 40 x 30, but drawing outside a paint is clipped to G1 and to
    // what A leaves visible, then presented once.
    G1->Canvas().FillRect(TRect(0, 0, 100, 100), clFuchsia);
    Headless.Pump();
    EXPECT_EQ(Headless.PresentCount(Form->Handle()), presents + 1);
    EXPECT_EQ(At(70, 45), ColorToRGB(clFuchsia));
    EXPECT_EQ(At(89, 69), ColorToRGB(clFuchsia));
    EXPECT_EQ(At(90, 69), ColorToRGB(clWhite)) << "clipped to G1";
    EXPECT_EQ(At(60, 50), ColorToRGB(clRed)) << "A covers that part of G1";
}

TEST_F(PaintTree, ABorderWidthBandShowsTheControlsColourAroundTheClientArea) {
    auto& d = MakeComponent<TColorControl>(*Form, Form.get(), "D", TRect::FromSize(80, 50, 30, 30), clTeal);
    // A 3-pixel band takes 6 from each dimension, so 30 x 30 leaves a 24 x 24 client. The band is
    // painted in the control's colour, both on screen and by PaintTo.
    d.SetBorderWidth(3);
    Headless.Pump();
    EXPECT_EQ(d.ClientRect(), TRect(0, 0, 24, 24));
    EXPECT_EQ(At(80, 50), ColorToRGB(clTeal)) << "the band's outer corner";
    EXPECT_EQ(At(82, 52), ColorToRGB(clTeal)) << "the band's inner corner";
    EXPECT_EQ(At(109, 79), ColorToRGB(clTeal));
    EXPECT_EQ(At(110, 79), ColorToRGB(clWhite)) << "outside the window";
    TBitmap copy(40, 40);
    copy.Fill(clBlack);
    d.PaintTo(copy.Canvas(), 5, 5);
    EXPECT_EQ(copy.GetPixel(5, 5), ColorToRGB(clTeal)) << "PaintTo draws the band too";
    EXPECT_EQ(copy.GetPixel(34, 34), ColorToRGB(clTeal));
    EXPECT_EQ(copy.GetPixel(35, 35), ColorToRGB(clBlack));
}

namespace {

// Double-buffered, erases nothing, and paints its colour only while Solid: otherwise its window
// shows the buffer as it was handed to the paint.
class TPartlyPainted : public TColorControl {
public:
    using TColorControl::TColorControl;
    bool Solid = true;

protected:
    void WndProc(TMessage& m) override {
        // Answering WM_ERASEBKGND with 1 reports the background as done without drawing it, so
        // only the buffer's starting content and Paint reach the window.
        if (m.Msg == WM_ERASEBKGND) {
            m.Result = 1;
            return;
        }
        TColorControl::WndProc(m);
    }
    void Paint() override {
        // With Solid false nothing is drawn, and the window shows the buffer as it was handed
        // over.
        if (Solid) TColorControl::Paint();
    }
};

} // namespace

TEST_F(PaintTree, EveryPaintOfADoubleBufferedWindowStartsFromAWhiteBuffer) {
    auto& d = MakeComponent<TPartlyPainted>(*Form, Form.get(), "D", TRect::FromSize(80, 50, 30, 30), clNavy);
    d.SetDoubleBuffered(true);
    Headless.Pump();
    ASSERT_EQ(At(95, 65), ColorToRGB(clNavy));
    // With painting off, what shows is the fresh buffer: white across the whole 30 x 30 rather
    // than the navy of the last paint.
    d.Solid = false;
    d.Invalidate();
    Headless.Pump();
    EXPECT_EQ(At(95, 65), ColorToRGB(clWhite)) << "nothing of the previous paint's buffer shows";
    EXPECT_EQ(At(80, 50), ColorToRGB(clWhite));
    EXPECT_EQ(At(109, 79), ColorToRGB(clWhite));
}

namespace {

// Changes a setting from its own paint, as a caption measured while painting does, and the
// change asks for a repaint.
class TSelfChangingGraphic : public TColorGraphic {
public:
    using TColorGraphic::TColorGraphic;
    int Depth = 0, DeepestDepth = 0, SavesLost = 0;

protected:
    // Depth counts nested Paint calls; a DeepestDepth above 1 would mean the requested repaint ran
    // inside this paint.
    void Paint() override {
        ++Depth;
        DeepestDepth = std::max(DeepestDepth, Depth);
        TCanvas& c = Canvas();
        // The guard saves canvas state for this paint. SaveDepth must match before and after
        // Repaint, or the running paint's state was disturbed.
        const TCanvasStateGuard guard = c.Save();
        const int saves = c.SaveDepth();
        // Paints is still 0 during the first paint, so only that paint asks for a repaint.
        if (Paints == 0) Repaint();
        if (c.SaveDepth() != saves) ++SavesLost;
        TColorGraphic::Paint();
        --Depth;
    }
};

} // namespace

TEST_F(HeadlessTest, ARepaintAskedFromAControlsOwnPaintComesAfterIt) {
    auto form = ShowForm(Headless, TRect::FromSize(100, 100, 200, 150));
    auto& g = MakeComponent<TSelfChangingGraphic>(*form, form.get(), "G", TRect::FromSize(10, 10, 40, 40), clBlue);
    Headless.Pump();
    // The first pump paints and leaves the requested repaint pending; the second pump carries it
    // out.
    Headless.Pump();
    EXPECT_EQ(g.DeepestDepth, 1) << "painted inside its own paint";
    EXPECT_EQ(g.SavesLost, 0) << "the canvas state of the running paint was reset";
    EXPECT_EQ(g.Paints, 2) << "the repaint it asked for came with the next paint pass";
    EXPECT_EQ(PixelAt(Headless, g, {5, 5}), ColorToRGB(clBlue));
}

TEST_F(HeadlessTest, ALabelShowsANewCaptionAndFontAtOnce) {
    auto form = ShowForm(Headless, TRect::FromSize(100, 100, 200, 150));
    auto& label = MakeComponent<TLabel>(*form);
    label.SetParent(form.get());
    label.SetBounds(10, 10, 120, 30);
    Headless.Pump();
    // Counts the label's pixels that are not white, as a measure of how much text is drawn.
    const auto inked = [&] {
        int count = 0;
        for (int y = 0; y < label.Height(); ++y)
            for (int x = 0; x < label.Width(); ++x)
                count += PixelAt(Headless, label, {x, y}) != ColorToRGB(clWhite);
        return count;
    };
    ASSERT_EQ(inked(), 0);
    label.SetCaption("MMMM");
    Headless.Pump();
    const int small = inked();
    EXPECT_GT(small, 0) << "the new caption is not shown";
    // The test expects a font height of -24 to ink more pixels than the font used before.
    label.Font().SetHeight(-24);
    Headless.Pump();
    EXPECT_GT(inked(), small) << "the larger font is not shown";
}
