// The panel kinds: bevel, fill, client rectangle for aligned children, the window border of
// bmWindows, the flat border and the background picture shared with children.

#include "ControlsTestSupport.h"

#include "controls/base/NuvPanels.h"
#include "controls/text/NuvSimpleLabel.h"
#include "support/PixelPicture.h"
#include "themes/NuvThemes.h"

#include <functional>

namespace {

class PanelsTest : public ControlsTest {
protected:
    // An aqua classic panel at (50, 50, 150, 110) of the form, with a raised bevel shown only on hover.
    static TNuvSimplePanel& FlatRaisedPanel(TForm& form) {
        auto& panel = MakeComponent<TNuvSimplePanel>(form);
        panel.SetBoundsRect({50, 50, 150, 110});
        // With no theme, the bevel draws in the system button colours that the pixel checks
        // compare against.
        panel.SetThemeMode(ttmNone);
        panel.SetColor(clAqua);
        panel.Bevel().SetStyleOuter(bvRaised);
        panel.SetFlat(true);
        panel.SetParent(&form);
        return panel;
    }
};

// Copies rectangle r of b into a new bitmap of r's size, pixel by pixel, so that pixel (0, 0) of
// the copy is r's top-left corner. r must lie inside b.
TBitmap Part(const TBitmap& b, const TRect& r) {
    TBitmap part(r.Width(), r.Height());
    for (int y = 0; y < r.Height(); ++y)
        for (int x = 0; x < r.Width(); ++x)
            part.SetPixel(x, y, b.GetPixel(r.Left + x, r.Top + y));
    return part;
}

// A 16 x 16 image: yellow with a black top-left pixel, so tiling shows where each copy starts.
TBitmap MarkedTile() {
    TBitmap tile(16, 16);
    tile.Fill(clYellow);
    tile.SetPixel(0, 0, clBlack);
    return tile;
}

TEST_F(PanelsTest, EachPanelKindPaintsItsBevelFillAndInsetsItsChildren) {
    // The image list is made before the loop, so it outlives every form and panel that is given
    // its address.
    TCustomImageList images(16, 16);
    images.Add(MarkedTile());
    struct TCase {
        const char* Name;
        // Each kind is made through its own factory but returned as the common bevel panel, so the
        // shared setup and checks below apply to all of them.
        std::function<TNuvCustomBevelPanel&(TForm&)> Make;
        TPoint Probe;       // a client point inside the bevel
        TColor ProbeColour; // what the kind's fill shows there
        TColor JustInside;  // and just inside the bevel, at (1, 1)
    };
    const TCase cases[] = {
        {"simple panel: its colour",
         [](TForm& f) -> TNuvCustomBevelPanel& { return MakeComponent<TNuvSimplePanel>(f); },
         {10, 10},
         clAqua,
         clAqua},
        {"parent panel: its image tiled from the client origin",
         [&](TForm& f) -> TNuvCustomBevelPanel& {
             // Tiles start at client multiples of 16, not at the bevel's inner corner (1, 1). So
             // the probe (16, 32) hits a copy's black first pixel, while (1, 1) shows yellow.
             auto& p = MakeComponent<TNuvParentPanel>(f);
             p.SetImageList(&images);
             return p;
         },
         {16, 32},
         clBlack,
         clYellow},
        {"fill panel: its fill object",
         [](TForm& f) -> TNuvCustomBevelPanel& {
             auto& p = MakeComponent<TNuvPanelFill>(f);
             TBrush brush;
             brush.Color = clFuchsia;
             p.FillObject().SetBrush(brush);
             p.FillObject().SetStyle(sfBrush);
             return p;
         },
         {10, 10},
         clFuchsia,
         clFuchsia},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto form = MakeForm({0, 0, 300, 200});
        TNuvCustomBevelPanel& panel = c.Make(*form);
        panel.SetBoundsRect({10, 10, 130, 90});
        // Every kind gets aqua; only the simple panel shows it, because the other kinds cover it
        // with their own fill.
        panel.SetColor(clAqua);
        panel.SetThemeMode(ttmNone);
        // A lowered outer bevel one pixel wide takes one pixel off each side of the client area.
        panel.Bevel().SetStyleOuter(bvLowered);
        panel.SetParent(form.get());
        auto& child = MakeComponent<TNuvSimplePanel>(*form);
        child.SetAlign(alRight);
        child.SetWidth(20);
        child.SetThemeMode(ttmNone);
        child.SetParent(&panel);
        Headless.Pump();

        TRect inner;
        panel.GetInnerRect(inner);
        // The 120 x 80 panel less one pixel on each side gives (1, 1, 119, 79).
        EXPECT_EQ(inner, TRect(1, 1, 119, 79));
        // The right-aligned child, 20 wide, sits against the inner right edge: 119 - 20 = 99. It
        // fills the inner height from 1 to 79.
        EXPECT_EQ(child.BoundsRect(), TRect(99, 1, 119, 79)) << "aligned inside the bevel";
        // A lowered bevel is shadow along the top and left and highlight along the bottom and
        // right. (0, 79) is the left column and (98, 79) the bottom row.
        EXPECT_EQ(PixelAt(panel, {0, 0}), ColorToRGB(clBtnShadow));
        EXPECT_EQ(PixelAt(panel, {0, 79}), ColorToRGB(clBtnShadow));
        EXPECT_EQ(PixelAt(panel, {98, 79}), ColorToRGB(clBtnHighlight));
        EXPECT_EQ(PixelAt(panel, {119, 0}), ColorToRGB(clBtnHighlight));
        EXPECT_EQ(PixelAt(panel, c.Probe), c.ProbeColour);
        EXPECT_EQ(PixelAt(panel, {1, 1}), c.JustInside);
    }
}

TEST_F(PanelsTest, SpaceBevelStripOnAGradientInsetsChildrenAndDrawsNothing) {
    auto form = MakeForm({0, 0, 300, 140});
    auto& back = MakeComponent<TNuvPanelFill>(*form);
    // The gradient panel covers the whole form, so the strip has a varying background behind every
    // pixel.
    back.SetBoundsRect({0, 0, 300, 140});
    back.SetThemeMode(ttmNone);
    UseRedBlueGradient(back.FillObject());
    back.SetParent(form.get());
    auto& strip = MakeComponent<TNuvSimplePanel>(*form);
    strip.SetBoundsRect({20, 20, 220, 60});
    strip.SetThemeMode(ttmNone);
    strip.SetColor(clLime);
    // A space bevel takes room without drawing any lines.
    strip.Bevel().SetStyleInner(bvSpace);
    strip.Bevel().SetWidthInner(4);
    // The strip is transparent, so its lime colour must not show anywhere. The probe at (100, 20),
    // well inside the band, checks that too.
    strip.SetTransparent(true);
    strip.SetParent(&back);
    auto& child = MakeComponent<TNuvSimplePanel>(*form);
    child.SetAlign(alLeft);
    child.SetWidth(30);
    child.SetParent(&strip);
    Headless.Pump();

    // The 4-pixel space bevel insets the left-aligned child. The child is 30 wide, (4 to 34), and
    // 40 - 8 = 32 high, (4 to 36).
    EXPECT_EQ(child.BoundsRect(), TRect(4, 4, 34, 36));
    // The strip sits at (20, 20) in back, so each strip pixel must equal back's pixel shifted by
    // that offset. The probes cover the corner, the band's inner corner, the top band, the far
    // corner and the inside.
    for (TPoint p : {TPoint{0, 0}, TPoint{3, 3}, TPoint{100, 2}, TPoint{199, 39}, TPoint{100, 20}})
        EXPECT_EQ(PixelAt(strip, p), back.Back()->GetPixel(20 + p.X, 20 + p.Y)) << p.X << "," << p.Y;
}

TEST_F(PanelsTest, WindowsModeBorderFollowsTheTheme) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& panel = MakeComponent<TNuvSimplePanel>(*form);
    panel.SetBoundsRect({10, 10, 110, 70});
    panel.SetThemeMode(ttmNone);
    panel.Bevel().SetMode(bmWindows);
    panel.SetParent(form.get());
    Headless.Pump();
    EXPECT_TRUE(WindowSystem().GetExStyle(panel.Handle()) & WS_EX_CLIENTEDGE);
    // The client edge takes two pixels on each side: 100 x 60 becomes 96 x 56.
    EXPECT_EQ(panel.ClientRect(), TRect(0, 0, 96, 56));

    const HWND before = panel.Handle();
    // Turning on the native theme drops the client edge. A style change like this needs a new
    // window, which the changed handle below shows.
    panel.SetThemeMode(ttmNative);
    Headless.Pump();
    EXPECT_NE(panel.Handle(), before) << "the window was made again";
    EXPECT_FALSE(WindowSystem().GetExStyle(panel.Handle()) & WS_EX_CLIENTEDGE);
    // The themed border is one pixel wide, so the client area is 98 x 58.
    EXPECT_EQ(panel.ClientRect(), TRect(0, 0, 98, 58));

    // The one-pixel frame is the themed edit border, as the services draw it.
    TBitmap expected(100, 60);
    expected.Fill(clWhite);
    // The expected frame is drawn by the same theme services onto white, at the panel's full
    // window size.
    NuvThemeServices().DrawElement(ttmNative, &expected.Canvas(), teEditTextNormal, TRect(0, 0, 100, 60),
                                   nullptr);
    const TCustomForm& f = *form;
    const TBitmap frame = Headless.Frame(const_cast<TCustomForm&>(f).Handle());
    // The panel sits at (10, 10) on the form, so its frame pixels are read with that offset. The
    // probes are two corners, the top middle and the left middle.
    for (TPoint p : {TPoint{0, 0}, TPoint{50, 0}, TPoint{99, 59}, TPoint{0, 30}})
        EXPECT_EQ(frame.GetPixel(10 + p.X, 10 + p.Y), expected.GetPixel(p.X, p.Y)) << p.X << "," << p.Y;
}

TEST_F(PanelsTest, FlatPanelShowsItsBevelOnlyWhileTheMouseIsAbove) {
    auto form = MakeForm({0, 0, 300, 200}, clWhite);
    TNuvSimplePanel& panel = FlatRaisedPanel(*form);
    // (5, 5) lies on the form outside the panel, so the panel starts idle with the pointer known
    // to be elsewhere.
    Headless.MouseMove({5, 5});
    EXPECT_EQ(PixelAt(panel, {0, 0}), clAqua) << "idle: the bevel strip shows the background";
    EXPECT_EQ(PixelAt(panel, {99, 59}), clAqua);

    // Raised bevel: highlight at the top-left, shadow at the bottom-right.
    Headless.MouseMove(panel, TPoint{50, 30});
    EXPECT_EQ(PixelAt(panel, {0, 0}), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(PixelAt(panel, {99, 59}), ColorToRGB(clBtnShadow));
    // A full repaint while hovering must draw the bevel again from the hover state, not leave it
    // only from the hover-time paint.
    panel.Invalidate();
    Headless.Pump();
    EXPECT_EQ(PixelAt(panel, {0, 0}), ColorToRGB(clBtnHighlight)) << "a repaint keeps it while hovering";

    Headless.MouseMove({5, 5});
    EXPECT_EQ(PixelAt(panel, {0, 0}), clAqua);
    EXPECT_EQ(PixelAt(panel, {99, 59}), clAqua);
}

// Focus changes only ask for a repaint; the paint pass draws the bevel from the panel's state, so
// it stays through later repaints while the panel has the focus.
TEST_F(PanelsTest, FlatPanelKeepsItsBevelWhileFocused) {
    auto form = MakeForm({0, 0, 300, 200}, clWhite);
    TNuvSimplePanel& panel = FlatRaisedPanel(*form);
    // Tab stops let both panels take the focus. The second panel gives the focus somewhere to go
    // at the end.
    panel.SetTabStop(true);
    auto& other = MakeComponent<TNuvSimplePanel>(*form);
    other.SetBoundsRect({200, 50, 250, 100});
    other.SetTabStop(true);
    other.SetParent(form.get());
    Headless.MouseMove({5, 5});
    EXPECT_EQ(PixelAt(panel, {0, 0}), clAqua);

    panel.SetFocus();
    Headless.Pump();
    EXPECT_EQ(PixelAt(panel, {0, 0}), ColorToRGB(clBtnHighlight)) << "focused";
    // The pointer enters and then leaves; without the focus, leaving would hide the bevel again.
    Headless.MouseMove(panel, TPoint{50, 30});
    Headless.MouseMove({5, 5});
    panel.Invalidate();
    Headless.Pump();
    EXPECT_EQ(PixelAt(panel, {0, 0}), ColorToRGB(clBtnHighlight)) << "the mouse leaving keeps it";
    EXPECT_EQ(PixelAt(panel, {99, 59}), ColorToRGB(clBtnShadow));

    // Moving the focus away alone turns the bevel off, because the pointer left earlier.
    other.SetFocus();
    Headless.Pump();
    EXPECT_EQ(PixelAt(panel, {0, 0}), clAqua) << "idle again";
    EXPECT_EQ(PixelAt(panel, {99, 59}), clAqua);
}

// With the platform's window border the flat border lies in the non-client frame: it is painted
// with the frame, face-coloured while idle, and the sunken edge shows while the mouse is above.
TEST_F(PanelsTest, FlatWindowBorderHidesItsEdgeWhileIdle) {
    auto form = MakeForm({0, 0, 300, 200}, clWhite);
    auto& panel = MakeComponent<TNuvSimplePanel>(*form);
    panel.SetBoundsRect({50, 50, 150, 110});
    panel.SetThemeMode(ttmNone);
    panel.SetColor(clAqua);
    panel.Bevel().SetMode(bmWindows);
    panel.SetFlat(true);
    panel.SetParent(form.get());
    Headless.MouseMove({5, 5});
    ASSERT_EQ(panel.ClientRect(), TRect(0, 0, 96, 56)) << "a two-pixel client edge";
    // Negative client points read the non-client frame. (-2, -2) is the outer ring of the
    // two-pixel edge and (-1, -1) the inner ring.
    const TPoint outer{-2, -2}, inner{-1, -1}, client{0, 0};
    EXPECT_EQ(PixelAt(panel, outer), ColorToRGB(clBtnFace)) << "idle";
    EXPECT_EQ(PixelAt(panel, inner), ColorToRGB(clBtnFace));
    EXPECT_EQ(PixelAt(panel, client), clAqua);

    // The sunken edge: shadow outside, dark shadow inside, at the top-left.
    Headless.MouseMove(panel, TPoint{40, 20});
    EXPECT_EQ(PixelAt(panel, outer), ColorToRGB(clBtnShadow)) << "the edge shows under the mouse";
    EXPECT_EQ(PixelAt(panel, inner), ColorToRGB(cl3DDkShadow));
    Headless.MouseMove({5, 5});
    EXPECT_EQ(PixelAt(panel, outer), ColorToRGB(clBtnFace)) << "idle again";
    EXPECT_EQ(PixelAt(panel, inner), ColorToRGB(clBtnFace));
}

// A panel whose border goes through the active border while the mouse is above, as a
// descendant drawing its hot look that way does.
class TActiveBorderPanel : public TNuvSimplePanel {
public:
    using TNuvSimplePanel::TNuvSimplePanel;

protected:
    void PaintBorder() override {
        // MouseAbove is checked on every paint, so each paint during hover goes through
        // DrawActiveBorder and every other paint through the base class.
        if (MouseAbove())
            DrawActiveBorder();
        else
            TNuvSimplePanel::PaintBorder();
    }
};

TEST_F(PanelsTest, FlatPanelsHoverLookKeepsTheBevelsBorderRings) {
    auto form = MakeForm({0, 0, 300, 200}, clWhite);
    TNuvSimplePanel& plain = FlatRaisedPanel(*form);
    auto& active = MakeComponent<TActiveBorderPanel>(*form);
    active.SetBoundsRect({50, 120, 150, 180});
    active.SetThemeMode(ttmNone);
    active.SetColor(clAqua);
    active.Bevel().SetStyleOuter(bvRaised);
    active.SetFlat(true);
    active.SetParent(form.get());
    // The cast gives both entries the same pointer type, so the braced list can be deduced.
    for (TNuvSimplePanel* panel : {&plain, static_cast<TNuvSimplePanel*>(&active)}) {
        // A 2-pixel red border inside the one-pixel raised bevel makes the two red rings the
        // patterns below look for.
        panel->Bevel().SetBorderWidth(2);
        panel->Bevel().SetBorderColor(clRed);
    }
    // The raised outer line, then two rings of the border colour, then the panel's colour.
    const TLegend legend{{clAqua, 'a'}, {clRed, 'r'}, {clBtnHighlight, 'H'}, {clBtnShadow, 'S'}};
    // The top-left 6 x 5 corner: row 0 and column 0 are the raised highlight, rows and columns 1
    // to 2 are red, and aqua starts at (3, 3).
    const std::string hover = Rows("HHHHHH", "Hrrrrr", "Hrrrrr", "Hrraaa", "Hrraaa");
    // The bottom-right 5 x 5 corner at (95, 55): the last row and column are shadow, x and y 97 to
    // 98 are red, and aqua fills (95 to 96, 55 to 56).
    const std::string bottomRight = Rows("aarrS", "aarrS", "rrrrS", "rrrrS", "SSSSS");
    for (TNuvSimplePanel* panel : {&plain, static_cast<TNuvSimplePanel*>(&active)}) {
        SCOPED_TRACE(panel == &plain ? "shown by the repaint" : "shown by the active border");
        Headless.MouseMove(*panel, TPoint{50, 30});
        // The hover look is checked as the hover first paints it, then again after a full repaint,
        // so both paint paths must give the same rings.
        for (bool repainted : {false, true}) {
            if (repainted) {
                panel->Invalidate();
                Headless.Pump();
            }
            const TBitmap shot = Snapshot(*panel);
            EXPECT_EQ(Art(Part(shot, {0, 0, 6, 5}), legend), hover) << "repainted " << repainted;
            EXPECT_EQ(Art(Part(shot, {95, 55, 100, 60}), legend), bottomRight) << "repainted " << repainted;
        }
        Headless.MouseMove({5, 5});
    }
}

TEST_F(PanelsTest, IdleFlatBorderLeavesTheRowAboveTheBottomBevelAlone) {
    auto form = MakeForm({0, 0, 300, 200}, clWhite);
    TNuvSimplePanel& panel = FlatRaisedPanel(*form);
    auto& content = MakeComponent<TNuvSimpleLabel>(*form); // an opaque block on the last client row
    content.SetAutoSize(false);
    // The raised bevel leaves client rows 1 to 58, so this block covers the last client row, 58,
    // while row 59 is the bevel's own.
    content.SetBoundsRect({10, 49, 90, 59});
    content.SetTransparent(false);
    content.SetColor(clLime);
    content.SetParent(&panel);
    // The pointer enters and then leaves, so the idle flat border is painted over a bevel that was
    // showing.
    Headless.MouseMove(panel, TPoint{50, 20});
    Headless.MouseMove({5, 5});
    EXPECT_EQ(PixelAt(panel, {20, 58}), clLime) << "last client row";
    // The idle repaint puts the background back on row 59 only; row 58 keeps the block's lime, as
    // checked above.
    EXPECT_EQ(PixelAt(panel, {20, 59}), clAqua) << "the bevel's bottom row shows the background";
}

TEST_F(PanelsTest, PartialRepaintKeepsTheBackgroundPictureInPlace) {
    TCustomImageList images(16, 16);
    images.Add(MarkedTile());
    auto form = MakeForm({0, 0, 300, 200});
    auto& panel = MakeComponent<TNuvParentPanel>(*form);
    panel.SetBoundsRect({10, 10, 130, 90});
    panel.SetThemeMode(ttmNone);
    panel.SetImageList(&images);
    panel.SetParent(form.get());
    Headless.Pump();
    // Only this 20 x 20 part is invalidated, and it does not start on a tile boundary.
    const TRect part(20, 20, 40, 40);
    InvalidateRect(panel.Handle(), &part, true);
    Headless.Pump();
    // If tiling restarted at the invalidated rectangle's corner, (20, 20) would be black and (32,
    // 32) yellow.
    EXPECT_EQ(PixelAt(panel, {32, 32}), clBlack) << "a tile starts at (32, 32)";
    EXPECT_EQ(PixelAt(panel, {20, 20}), clYellow);
    EXPECT_EQ(PixelAt(panel, {33, 32}), clYellow);
}

TEST_F(PanelsTest, FillPanelDrawsItsCaptionInTheMiddle) {
    auto form = MakeForm({0, 0, 300, 200}, clWhite);
    auto& panel = MakeComponent<TNuvPanelFill>(*form);
    panel.SetBoundsRect({10, 10, 210, 110});
    panel.SetThemeMode(ttmNone);
    panel.SetColor(clWhite);
    panel.Font().SetColor(clBlack);
    panel.SetCaption("Caption");
    panel.SetParent(form.get());
    Headless.Pump();
    const TBitmap shown = Snapshot(panel);
    const TRect ink = InkBox(shown);
    ASSERT_FALSE(ink.IsEmpty());
    // The caption's centre is taken as halfway across its ink box.
    const int cx = (ink.Left + ink.Right) / 2, cy = (ink.Top + ink.Bottom) / 2;
    // The panel is 200 x 100, so its middle is (100, 50); 3 pixels allow for the glyph shapes.
    EXPECT_NEAR(cx, 100, 3);
    EXPECT_NEAR(cy, 50, 3);
}

TEST_F(PanelsTest, OnlyABevelModeChangeRecreatesTheWindow) {
    struct TCase {
        const char* Name;
        bool NoHandleUpdate;
        std::function<void(TNuvBevel&)> Change;
        bool Recreated;
        TRect ChildBounds;
    };
    // A raised outer bevel gives a one-pixel inset. Width 3 makes the top-aligned child (3, 3, 97,
    // 23), with 100 - 6 = 94 width. bmWindows gives a new window whose two-pixel client edge
    // leaves 96 width from client (0, 0).
    const TCase cases[] = {
        {"width change realigns", false, [](TNuvBevel& b) { b.SetWidthOuter(3); }, false, {3, 3, 97, 23}},
        {"mode change recreates", false, [](TNuvBevel& b) { b.SetMode(bmWindows); }, true, {0, 0, 96, 20}},
        {"mode change kept by NoHandleUpdate",
         true,
         [](TNuvBevel& b) { b.SetMode(bmStandard); },
         false,
         {1, 1, 99, 21}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto form = MakeForm({0, 0, 300, 200});
        auto& panel = MakeComponent<TNuvSimplePanel>(*form);
        panel.SetBoundsRect({10, 10, 110, 70});
        panel.SetThemeMode(ttmNone);
        panel.Bevel().SetStyleOuter(bvRaised);
        // NoHandleUpdate is set before the panel is parented, so it already holds when the change
        // below is made.
        panel.SetNoHandleUpdate(c.NoHandleUpdate);
        panel.SetParent(form.get());
        auto& child = MakeComponent<TNuvSimplePanel>(*form);
        child.SetHeight(20);
        child.SetAlign(alTop);
        child.SetParent(&panel);
        Headless.Pump();
        const HWND before = panel.Handle();
        c.Change(panel.Bevel());
        Headless.Pump();
        // A changed handle means the window was made again during the change.
        EXPECT_EQ(panel.Handle() != before, c.Recreated);
        EXPECT_EQ(child.BoundsRect(), c.ChildBounds);
    }
}

TEST_F(PanelsTest, FillPanelWithoutFillCaptionOrBevelIsEmpty) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& panel = MakeComponent<TNuvPanelFill>(*form);
    panel.SetParent(form.get());
    // A new fill panel has no caption, fill style or bevel to show.
    EXPECT_TRUE(panel.Empty());
    panel.SetCaption("Text");
    EXPECT_FALSE(panel.Empty());
    panel.SetCaption("");
    // The caption is cleared first, so only the fill style makes the panel non-empty here, and
    // only the bevel does below.
    panel.FillObject().SetStyle(sfBrush);
    EXPECT_FALSE(panel.Empty());
    panel.FillObject().SetStyle(sfNone);
    panel.Bevel().SetStyleOuter(bvLowered);
    EXPECT_FALSE(panel.Empty());
}

TEST_F(PanelsTest, TurningTheFillPanelCaptionWithABitmapFontSwitchesToArial) {
    auto form = MakeForm({0, 0, 300, 200});
    auto& panel = MakeComponent<TNuvPanelFill>(*form);
    panel.Font().SetName("MS Sans Serif");
    panel.SetParent(form.get());
    // The font name changes as soon as the angle is set; no pump comes between.
    panel.FontFx().SetAngle(90);
    EXPECT_EQ(panel.Font().Name(), "Arial");
}

} // namespace
