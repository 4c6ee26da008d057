#include "WindowTestSupport.h"

#include "platform/windows/ScreenScale.h"

namespace {

// A form designed at 96 dpi, no smaller than it is: a panel with a windowless child, a neighbour that meets the
// panel's right edge, a button anchored to the bottom-right corner and a bar along the bottom.
struct TDesignedForm {
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TColorControl& Panel =
        MakeComponent<TColorControl>(*Form, Form.get(), "Panel", TRect::FromSize(10, 20, 101, 33), clRed);
    TColorGraphic& Inner =
        MakeComponent<TColorGraphic>(*Form, &Panel, "Inner", TRect::FromSize(3, 5, 7, 9), clBlue);
    TColorControl& Neighbour = MakeComponent<TColorControl>(*Form, Form.get(), "Neighbour",
                                                            TRect::FromSize(111, 20, 50, 33), clLime);
    TColorControl& Corner = MakeComponent<TColorControl>(*Form, Form.get(), "Corner",
                                                         TRect::FromSize(250, 180, 60, 30), clYellow);
    TColorControl& Bar =
        MakeComponent<TColorControl>(*Form, Form.get(), "Bar", TRect::FromSize(0, 0, 10, 21), clNavy);

    TDesignedForm() {
        Form->SetBounds(100, 50, 320, 240);
        // Limits that the scaled size meets exactly: they scale with it, and only once.
        Form->Constraints().SetMinWidth(320);
        Form->Constraints().SetMinHeight(240);
        Corner.SetAnchors(TAnchors{akRight, akBottom});
        Bar.SetAlign(alBottom);
    }
};

struct TScaledBounds {
    int Dpi;
    TRect Form, Panel, Inner, Neighbour, Corner, Bar;
};

// Worked out from the rule: Left' = MulDiv(Left, M, 96), Width' = MulDiv(Left + Width, M, 96) - Left'
// (the same for Top and Height), the form keeping its place; the bar keeps to the bottom with
// its scaled height, and the corner button keeps its scaled distances to the corner.
const TScaledBounds ScaledCases[] = {
    // 125 %: 10 -> 12.5 -> 13, 111 -> 138.75 -> 139, 53 -> 66.25 -> 66; the bar 219..240 -> 274..300.
    {120, TRect::FromSize(100, 50, 400, 300), TRect::FromSize(13, 25, 126, 41), TRect::FromSize(4, 6, 9, 12),
     TRect::FromSize(139, 25, 62, 41), TRect::FromSize(313, 225, 75, 38), TRect::FromSize(0, 274, 400, 26)},
    // 150 %: halves round away from zero: 166.5 -> 167, 79.5 -> 80, 4.5 -> 5, 328.5 -> 329.
    {144, TRect::FromSize(100, 50, 480, 360), TRect::FromSize(15, 30, 152, 50), TRect::FromSize(5, 8, 10, 13),
     TRect::FromSize(167, 30, 75, 50), TRect::FromSize(375, 270, 90, 45), TRect::FromSize(0, 329, 480, 31)},
    // 200 %: every edge doubles.
    {192, TRect::FromSize(100, 50, 640, 480), TRect::FromSize(20, 40, 202, 66),
     TRect::FromSize(6, 10, 14, 18), TRect::FromSize(222, 40, 100, 66), TRect::FromSize(500, 360, 120, 60),
     TRect::FromSize(0, 438, 640, 42)},
};

void ExpectScaled(const TDesignedForm& d, const TScaledBounds& c) {
    EXPECT_EQ(d.Form->BoundsRect(), c.Form) << c.Dpi << " dpi";
    EXPECT_EQ(d.Panel.BoundsRect(), c.Panel) << c.Dpi << " dpi";
    EXPECT_EQ(d.Inner.BoundsRect(), c.Inner) << c.Dpi << " dpi";
    EXPECT_EQ(d.Neighbour.BoundsRect(), c.Neighbour) << c.Dpi << " dpi";
    EXPECT_EQ(d.Corner.BoundsRect(), c.Corner) << c.Dpi << " dpi";
    EXPECT_EQ(d.Bar.BoundsRect(), c.Bar) << c.Dpi << " dpi";
}

} // namespace

TEST_F(HeadlessTest, ChangeScaleLaysAFormsControlsOutByScaledEdges) {
    for (const TScaledBounds& c : ScaledCases) {
        TDesignedForm d;
        d.Form->ChangeScale(c.Dpi, 96);
        ExpectScaled(d, c);
    }
}

TEST_F(HeadlessTest, AFormShowsAtItsWindowsScaleAndFollowsAChangeOfIt) {
    const TScaleGuard scale(Headless, 2.0);
    TDesignedForm d;
    EXPECT_EQ(d.Form->PixelsPerInch(), 96);
    d.Form->Show();
    Headless.Pump();
    EXPECT_EQ(d.Form->PixelsPerInch(), 192);
    ExpectScaled(d, ScaledCases[2]);

    // The window moves to a 150 % monitor: laid out again from 200 % and painted at the new size.
    Headless.SetWindowScale(d.Form->Handle(), 1.5);
    Headless.Pump();
    EXPECT_EQ(d.Form->PixelsPerInch(), 144);
    ExpectScaled(d, ScaledCases[1]);
    const TBitmap frame = Headless.Frame(d.Form->Handle());
    EXPECT_EQ(frame.Width(), 480);
    EXPECT_EQ(frame.Height(), 360);
    EXPECT_EQ(PixelAt(Headless, d.Neighbour, {74, 49}), clLime);
    EXPECT_EQ(PixelAt(Headless, d.Bar, {479, 30}), clNavy);
}

TEST_F(HeadlessTest, AnUnscaledFormKeepsItsPixels) {
    const TScaleGuard scale(Headless, 2.0);
    TDesignedForm d;
    d.Form->SetScaled(false);
    d.Form->Show();
    Headless.Pump();
    EXPECT_EQ(d.Form->BoundsRect(), TRect::FromSize(100, 50, 320, 240));
    EXPECT_EQ(d.Panel.BoundsRect(), TRect::FromSize(10, 20, 101, 33));
}

TEST(FontScale, AFontInPointsTakesItsHeightFromTheResolutionAndOneInPixelsScales) {
    struct TCase {
        int Points; // 0: given in pixels, as Height
        int Height;
        int Dpi;
        int Expected;
    };
    // Points: -MulDiv(points, dpi, 72); pixels: MulDiv(height, dpi, 96), halves away from zero.
    static constexpr TCase Cases[] = {
        {8, 0, 96, -11},    {8, 0, 120, -13},   {8, 0, 144, -16},   {8, 0, 168, -19},
        {8, 0, 192, -21},   {8, 0, 288, -32},   {9, 0, 120, -15},   {0, -13, 120, -16},
        {0, -13, 144, -20}, {0, -13, 192, -26}, {0, -11, 168, -19}, {0, 16, 144, 24},
    };
    for (const TCase& c : Cases) {
        TFont font;
        c.Points ? font.SetSize(c.Points) : font.SetHeight(c.Height);
        int changes = 0;
        font.OnChange = [&changes] { ++changes; };
        font.ChangeScale(c.Dpi, 96);
        EXPECT_EQ(font.Height(), c.Expected) << c.Points << " pt / " << c.Height << " px at " << c.Dpi;
        EXPECT_EQ(font.PixelsPerInch(), c.Dpi);
        if (c.Points) {
            EXPECT_EQ(font.Size(), c.Points) << "the points stay";
        }
        EXPECT_EQ(changes, c.Dpi == 96 ? 0 : 1);
    }
    TFont font; // 8 points by default, and exact through a chain of scales
    font.ChangeScale(120, 96);
    font.ChangeScale(192, 120);
    EXPECT_EQ(font.Height(), -21);
}

TEST_F(HeadlessTest, ControlFontsScaleWithTheFormAndParentFontsFollowIt) {
    auto form = std::make_unique<TForm>(nullptr);
    auto& own = MakeComponent<TColorControl>(*form, form.get(), "Own", TRect::FromSize(0, 0, 10, 10), clRed);
    auto& inherited =
        MakeComponent<TColorControl>(*form, form.get(), "Inherited", TRect::FromSize(0, 0, 10, 10), clRed);
    own.Font().SetHeight(-13);
    form->ChangeScale(192, 96);
    EXPECT_EQ(form->Font().Height(), -21) << "the form's 8 points at 192 dpi";
    EXPECT_EQ(inherited.Font().Height(), -21);
    EXPECT_TRUE(inherited.ParentFont());
    EXPECT_EQ(own.Font().Height(), -26);
}
