// The track bar's pixels: the classic groove, ticks and thumbs worked out from the border styles
// and the thumb rules, and the themed groove and thumb as the theme services paint their details.

#include "controls/ControlsTestSupport.h"

#include "controls/base/NuvPanels.h"
#include "controls/lists/NuvTrackBar.h"
#include "platform/raster/ImageList.h"
#include "themes/NuvThemes.h"

#include <memory>
#include <string>

namespace {

// A platform engine that paints every detail in a colour of its own and leaves the top-left
// pixel of the rectangle alone.
class TPaintingStyles final : public TNuvNoVisualStyles {
public:
    [[nodiscard]] bool Available() const override { return true; }
    [[nodiscard]] bool Enabled() const override { return true; }
    bool DrawElement(HDC DC, const TThemedElementDetails& d, const TRect& R, const TRect*) override {
        const TColor color =
            TColor(0x5A0000u | std::uint32_t(d.Part * 7 & 0xFF) | std::uint32_t(d.State * 40 & 0xFF) << 8);
        DC->FillRect({R.Left + 1, R.Top, R.Right, R.Top + 1}, color);
        DC->FillRect({R.Left, R.Top + 1, R.Right, R.Bottom}, color);
        return true;
    }
};

class TrackBarPaintTest : public ControlsTest {
protected:
    TNuvTrackBar& Make(TForm& form) {
        auto& bar = MakeComponent<TNuvTrackBar>(form);
        bar.SetBounds(10, 10, 220, 35);
        bar.SetThumbColor(clYellow);
        bar.SetParent(&form);
        Headless.Pump();
        return bar;
    }
    void Hold(TNuvTrackBar& bar, TPoint at) {
        const TPoint screen = THeadlessDesktop::ScreenPoint(bar, at);
        Headless.MouseMove(screen);
        Headless.MouseDown(screen);
    }
    void Let(TNuvTrackBar& bar, TPoint at) { Headless.MouseUp(THeadlessDesktop::ScreenPoint(bar, at)); }

    struct TPixel {
        TPoint At;
        TColor Color;
    };
    void ExpectPixels(const TControl& control, TPoint origin, std::initializer_list<TPixel> pixels) {
        const TBitmap shot = Snapshot(control);
        for (const TPixel& p : pixels)
            EXPECT_EQ(shot.GetPixel(origin.X + p.At.X, origin.Y + p.At.Y), ColorToRGB(p.Color))
                << "at (" << p.At.X << ", " << p.At.Y << ") from (" << origin.X << ", " << origin.Y << ")";
    }
};

TBrush Solid(TColor color) {
    TBrush brush;
    brush.Color = color;
    return brush;
}

const TColor Face = clBtnFace, Light = clBtnHighlight, Shadow = clBtnShadow, Dark = cl3DDkShadow;

// The groove (6, 7)-(214, 17) in lsLoweredExt: an outer ring clBtnShadow on left and top,
// clBtnHighlight on right and bottom (corners to them); inside it cl3DDkShadow on left and top;
// the fill (8, 9)-(212, 15) in TrackColor; column 212 and row 15 keep the face colour.
TEST_F(TrackBarPaintTest, ClassicGrooveAndTicks) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& bar = Make(*form);
    bar.SetPosition(5); // the thumb at x 104..114
    Headless.Pump();
    ExpectPixels(bar, {0, 0},
                 {{{60, 7}, Shadow},
                  {{6, 10}, Shadow},
                  {{60, 16}, Light},
                  {{213, 10}, Light},
                  {{213, 7}, Light},
                  {{6, 16}, Light},
                  {{60, 8}, Dark},
                  {{7, 10}, Dark},
                  {{7, 15}, Dark},
                  {{212, 10}, Face},
                  {{60, 15}, Face},
                  {{60, 12}, clWhite},
                  {{8, 9}, clWhite},
                  {{211, 14}, clWhite},
                  {{60, 6}, Face},
                  {{60, 17}, Face},
                  {{60, 0}, Face},
                  {{5, 10}, Face},
                  {{214, 10}, Face}});
    // Bottom ticks at x = 6 + 207 * v div 10, rows 28..33.
    for (int v = 0; v <= 10; ++v) {
        const int x = 6 + 207 * v / 10;
        SCOPED_TRACE(v);
        ExpectPixels(
            bar, {x, 0},
            {{{0, 28}, clBlack}, {{0, 33}, clBlack}, {{0, 27}, Face}, {{0, 34}, Face}, {{1, 30}, Face}});
    }

    // Ticks every third value; TrackBorder insets the fill inside the frame.
    bar.SetTickGap(3);
    bar.SetTrackBorder(2);
    bar.SetTrackColor(clAqua);
    Headless.Pump();
    for (int v : {0, 3, 6, 9})
        ExpectPixels(bar, {6 + 207 * v / 10, 0}, {{{0, 30}, clBlack}});
    for (int v : {1, 2, 4, 10})
        ExpectPixels(bar, {6 + 207 * v / 10, 0}, {{{0, 30}, Face}});
    ExpectPixels(bar, {0, 0}, {{{9, 10}, Face}, {{10, 11}, clAqua}, {{209, 12}, clAqua}, {{210, 12}, Face}});

    // A fill object other than sfNone takes over from TrackColor.
    bar.TrackFillObject().SetBrush(Solid(clRed));
    bar.TrackFillObject().SetStyle(sfBrush);
    Headless.Pump();
    ExpectPixels(bar, {0, 0}, {{{10, 11}, clRed}, {{209, 12}, clRed}});
}

// The horizontal thumb pointing down, cell 11 x 19 at (104, 3) for position 5: outline
// clBtnHighlight, right side and right slant cl3DDkShadow, clBtnShadow one pixel left of them.
TEST_F(TrackBarPaintTest, ClassicPentagonThumbNormalPressedAndFlat) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& bar = Make(*form);
    bar.SetPosition(5);
    Headless.Pump();
    const TPoint thumb{104, 3};
    ExpectPixels(bar, thumb, {{{0, 0}, Light},  {{9, 0}, Light},    {{10, 0}, Dark},    {{0, 5}, Light},
                              {{0, 13}, Light}, {{1, 5}, clYellow}, {{5, 5}, clYellow}, {{5, 8}, clYellow},
                              {{9, 5}, Shadow}, {{10, 5}, Dark},    {{9, 13}, Shadow},  {{10, 13}, Dark},
                              {{1, 14}, Light}, {{4, 17}, Light},   {{5, 17}, Shadow},  {{6, 17}, Dark},
                              {{5, 18}, Dark},  {{0, 14}, Face},    {{0, 18}, Face},    {{10, 18}, Face}});

    // Pressed: the same outline, the body in the dither of yellow and white, yellow where the
    // strip's x + y is even (the pressed cell starts at x = 11).
    Hold(bar, {109, 12});
    ASSERT_TRUE(bar.Sliding());
    ExpectPixels(bar, thumb,
                 {{{0, 0}, Light},
                  {{10, 5}, Dark},
                  {{9, 5}, Shadow},
                  {{5, 5}, Light},
                  {{5, 6}, clYellow},
                  {{1, 5}, Light},
                  {{2, 5}, clYellow},
                  {{5, 18}, Dark}});
    Let(bar, {109, 12});
    ExpectPixels(bar, thumb, {{{5, 5}, clYellow}, {{1, 5}, clYellow}});

    // Disabled shows the pressed cell.
    bar.SetEnabled(false);
    ExpectPixels(bar, thumb, {{{5, 5}, Light}, {{5, 6}, clYellow}});
    bar.SetEnabled(true);

    // Flat: no shadows and no dither.
    bar.SetThumbStyle(tsFlat);
    Hold(bar, {109, 12});
    ExpectPixels(bar, thumb, {{{5, 5}, clYellow}, {{10, 5}, Light}, {{9, 5}, clYellow}, {{5, 18}, Light}});
    Let(bar, {109, 12});
}

// Pointing up, right and left: the outline sides facing right or down are the dark ones.
TEST_F(TrackBarPaintTest, ClassicThumbPointsAtTheTicks) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& bar = Make(*form);
    bar.SetPosition(5);
    bar.SetTickMarks(tmTopLeft);
    Headless.Pump();
    // Up: corners (5,0) (10,5) (10,18) (0,18) (0,5); the track at y 19..28, the thumb top 15.
    ExpectPixels(bar, bar.ThumbRectFor(5).TopLeft(),
                 {{{5, 0}, Light},
                  {{4, 1}, Light},
                  {{6, 1}, Light},
                  {{10, 5}, Dark},
                  {{10, 18}, Dark},
                  {{0, 18}, Dark},
                  {{5, 17}, Shadow},
                  {{9, 10}, Shadow},
                  {{0, 10}, Light},
                  {{5, 10}, clYellow},
                  {{0, 0}, Face}});

    bar.SetTickMarks(tmBottomRight);
    bar.SetOrientation(toVertical);
    bar.SetBounds(10, 10, 41, 171);
    Headless.Pump();
    // Right: cell 19 x 11 at (2, 80); corners (0,0) (13,0) (18,5) (13,10) (0,10).
    ExpectPixels(bar, {2, 80},
                 {{{0, 0}, Light},
                  {{13, 0}, Light},
                  {{16, 3}, Light},
                  {{18, 5}, Dark},
                  {{16, 7}, Dark},
                  {{16, 6}, Shadow},
                  {{5, 10}, Dark},
                  {{5, 9}, Shadow},
                  {{0, 5}, Light},
                  {{5, 5}, clYellow}});

    bar.SetTickMarks(tmTopLeft);
    Headless.Pump();
    // Left: corners (5,0) (18,0) (18,10) (5,10) (0,5); the track left at 1 + 39 - 15 = 25.
    ExpectPixels(bar, bar.ThumbRectFor(5).TopLeft(),
                 {{{0, 5}, Light},
                  {{2, 3}, Light},
                  {{2, 7}, Light},
                  {{18, 5}, Dark},
                  {{17, 5}, Shadow},
                  {{10, 10}, Dark},
                  {{10, 9}, Shadow},
                  {{10, 0}, Light},
                  {{10, 5}, clYellow},
                  {{0, 0}, Face}});
}

// Ticks on both sides: a raised box (lsRaisedExt) 10 x 18 at (105, 8) for position 5, ticks
// above and below at x = 1 + 208 * v div 10 + 5.
TEST_F(TrackBarPaintTest, ClassicBoxThumbWithTicksOnBothSides) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& bar = Make(*form);
    bar.SetPosition(5);
    bar.SetTickMarks(tmBoth);
    Headless.Pump();
    ASSERT_EQ(bar.ThumbRectFor(5), TRect::FromSize(105, 8, 10, 18));
    ExpectPixels(bar, {105, 8},
                 {{{0, 0}, Light},
                  {{8, 0}, Light},
                  {{9, 0}, Dark},
                  {{0, 17}, Dark},
                  {{9, 17}, Dark},
                  {{8, 5}, Shadow},
                  {{5, 16}, Shadow},
                  {{8, 16}, Shadow},
                  {{1, 1}, clYellow},
                  {{5, 5}, clYellow},
                  {{0, 9}, Light}});
    for (int v : {0, 5, 10}) {
        const int x = 6 + 208 * v / 10;
        SCOPED_TRACE(v);
        ExpectPixels(
            bar, {x, 0},
            {{{0, 1}, clBlack}, {{0, 6}, clBlack}, {{0, 7}, Face}, {{0, 28}, clBlack}, {{0, 33}, clBlack}});
    }
}

// The vertical ticks follow the thumb: value 0 at the bottom.
TEST_F(TrackBarPaintTest, VerticalTicksCountFromTheBottom) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& bar = Make(*form);
    bar.SetOrientation(toVertical);
    bar.SetBounds(10, 10, 41, 171);
    Headless.Pump();
    for (int v = 0; v <= 10; ++v) {
        const int y = 1 + 158 - 158 * v / 10 + 5;
        SCOPED_TRACE(v);
        ExpectPixels(bar, {0, y}, {{{34, 0}, clBlack}, {{39, 0}, clBlack}, {{33, 0}, Face}, {{40, 0}, Face}});
    }
    // The thumb of 0 at the bottom.
    ExpectPixels(bar, {2, 159}, {{{0, 0}, Light}, {{5, 5}, clYellow}});
}

TEST_F(TrackBarPaintTest, FocusMarkFollowsTheFocusStyle) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& bar = Make(*form);
    bar.SetUseFocusColor(true);
    const auto grayInTopRow = [&] {
        const TBitmap shot = Snapshot(bar);
        int n = 0;
        for (int x = 0; x < shot.Width(); ++x)
            n += shot.GetPixel(x, 0) == ColorToRGB(clGray);
        return n;
    };
    EXPECT_EQ(grayInTopRow(), 0);
    bar.SetFocus();
    Headless.Pump();
    EXPECT_GT(grayInTopRow(), 50);
    bar.SetFocusStyle(tbInvisibleFocus);
    Headless.Pump();
    EXPECT_EQ(grayInTopRow(), 0);
}

// ---- custom thumbs and a transparent track ----------------------------------------------------

// A custom strip of two 4 x 6 cells: the thumb for 5 sits at 1 + (218 - 4) * 5 div 10 = 108,
// 7 + 4 div 2 = 9 (the cell is 4 narrower than the track is thick), over the white track fill.
TEST_F(TrackBarPaintTest, CustomThumbFromABitmapOrAnImageList) {
    TCustomImageList list(8, 6);
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& bar = Make(*form);
    bar.SetPosition(5);
    TBitmap strip(8, 6);
    strip.Canvas().FillRect({0, 0, 4, 6}, clRed);
    strip.Canvas().FillRect({4, 0, 8, 6}, clBlue);
    strip.SetPixel(1, 1, TNuvCustomTrackBar::StripTransparentColor);
    bar.SetThumb(strip);
    Headless.Pump();
    EXPECT_EQ(bar.ThumbStyle(), tsCustom);
    EXPECT_EQ(bar.ThumbWidth(), 4);
    EXPECT_EQ(bar.ThumbHeight(), 6);
    ASSERT_EQ(bar.ThumbRectFor(5), TRect::FromSize(108, 9, 4, 6));
    ExpectPixels(bar, {108, 9}, {{{0, 0}, clRed}, {{3, 5}, clRed}, {{1, 1}, clWhite}, {{4, 1}, clWhite}});
    Hold(bar, {110, 12});
    ExpectPixels(bar, {108, 9}, {{{0, 0}, clBlue}, {{3, 5}, clBlue}});
    Let(bar, {110, 12});

    // A 32-bit strip through its alpha channel.
    TBitmap translucent(8, 6, pf32bit);
    translucent.Fill(clGreen);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            translucent.ScanLine(y)[x * 4 + 3] = x == 2 && y == 2 ? 0 : 255;
    bar.SetThumb(translucent);
    ExpectPixels(bar, {108, 9}, {{{0, 0}, clGreen}, {{2, 2}, clWhite}, {{3, 2}, clGreen}});

    // An image of the image list becomes the strip; a built-in style lets go of the list.
    list.Add(strip);
    bar.SetImageList(&list);
    ExpectPixels(bar, {108, 9}, {{{0, 0}, clRed}, {{1, 1}, clWhite}});
    bar.SetThumbStyle(tsStandard);
    EXPECT_EQ(bar.ImageList(), nullptr);
    EXPECT_EQ(bar.ThumbWidth(), 11);
    ExpectPixels(bar, bar.ThumbRectFor(5).TopLeft(), {{{0, 0}, Light}, {{5, 5}, clYellow}});
}

TEST_F(TrackBarPaintTest, ATransparentTrackShowsTheParentsBackground) {
    auto form = MakeForm({0, 0, 400, 300});
    auto& parent = MakeComponent<TNuvPanelFill>(*form);
    parent.SetBoundsRect({10, 10, 266, 110});
    parent.SetThemeMode(ttmNone);
    UseRedBlueGradient(parent.FillObject());
    parent.SetParent(form.get());
    auto& bar = MakeComponent<TNuvTrackBar>(*form);
    bar.SetBounds(10, 20, 220, 35);
    bar.SetPosition(10);
    bar.SetTrackTransparent(true);
    bar.SetParent(&parent);
    Headless.Pump();
    ASSERT_NE(parent.Back(), nullptr);
    const TBitmap shot = Snapshot(bar);
    const TPoint at = bar.ClientToParent({0, 0}, &parent);
    int mismatches = 0;
    for (int y = 9; y < 15; ++y)
        for (int x = 8; x < 200; ++x)
            mismatches += shot.GetPixel(x, y) != parent.Back()->GetPixel(at.X + x, at.Y + y);
    EXPECT_EQ(mismatches, 0);
    EXPECT_NE(shot.GetPixel(8, 12), shot.GetPixel(199, 12)) << "the gradient runs under the track";
    EXPECT_EQ(shot.GetPixel(60, 25), ColorToRGB(Face)) << "outside the track the bar keeps its colour";
    EXPECT_EQ(shot.GetPixel(60, 7), ColorToRGB(Shadow)) << "and its groove frame";
}

// ---- themed ---------------------------------------------------------------------------------

class TrackBarThemedTest : public TrackBarPaintTest {
protected:
    // Every pixel the services paint into an olive cell of the detail shows at the thumb; the
    // cell's olive never shows.
    // (The disabled details of some schemes paint their outline only.)
    void ExpectThumb(TNuvTrackBar& bar, TNuvThemeMode mode, TThemedTrackBar detail,
                     bool outlineOnly = false) {
        const TRect thumb = bar.ThumbRectFor(bar.Position());
        TBitmap cell(thumb.Width(), thumb.Height());
        cell.Fill(TNuvCustomTrackBar::StripTransparentColor);
        NuvThemeServices().DrawElement(mode, &cell.Canvas(), detail, cell.BoundsRect(), nullptr);
        const TBitmap shot = Snapshot(bar);
        int painted = 0;
        for (int y = 0; y < cell.Height(); ++y)
            for (int x = 0; x < cell.Width(); ++x) {
                const TColor want = cell.GetPixel(x, y), got = shot.GetPixel(thumb.Left + x, thumb.Top + y);
                if (want == TNuvCustomTrackBar::StripTransparentColor) {
                    EXPECT_NE(got, want) << "olive at " << x << ", " << y;
                    continue;
                }
                ++painted;
                EXPECT_EQ(got, want) << "detail " << int(detail) << " at " << x << ", " << y;
            }
        EXPECT_GT(painted, outlineOnly ? cell.Width() + cell.Height() : cell.Width() * cell.Height() / 2);
    }
    void ExpectGroove(TNuvTrackBar& bar, TNuvThemeMode mode) {
        const TRect track = bar.TrackRect();
        const TThemedTrackBar groove = bar.Orientation() == toHorizontal ? ttbTrack : ttbTrackVert;
        TBitmap ref(track.Width(), track.Height());
        ref.Fill(ColorToRGB(bar.Color()));
        NuvThemeServices().DrawElement(mode, &ref.Canvas(), groove, ref.BoundsRect(), nullptr);
        const TBitmap shot = Snapshot(bar);
        const TRect thumb = bar.ThumbRectFor(bar.Position());
        for (int y = 0; y < ref.Height(); ++y)
            for (int x = 0; x < ref.Width(); ++x) {
                if (thumb.Contains(TPoint{track.Left + x, track.Top + y})) continue;
                ASSERT_EQ(shot.GetPixel(track.Left + x, track.Top + y), ref.GetPixel(x, y)) << x << ", " << y;
            }
    }
};

TEST_F(TrackBarThemedTest, ThumbsAndGroovesComeFromTheServices) {
    struct TCase {
        TNuvOrientation Orientation;
        TNuvTickMarks Marks;
        TThemedTrackBar Normal, Pressed, Disabled;
    };
    const TCase cases[] = {
        {toHorizontal, tmBottomRight, ttbThumbBottomNormal, ttbThumbBottomPressed, ttbThumbBottomDisabled},
        {toHorizontal, tmTopLeft, ttbThumbTopNormal, ttbThumbTopPressed, ttbThumbTopDisabled},
        {toHorizontal, tmBoth, ttbThumbNormal, ttbThumbPressed, ttbThumbDisabled},
        {toVertical, tmBottomRight, ttbThumbRightNormal, ttbThumbRightPressed, ttbThumbRightDisabled},
        {toVertical, tmTopLeft, ttbThumbLeftNormal, ttbThumbLeftPressed, ttbThumbLeftDisabled},
        {toVertical, tmBoth, ttbThumbVertNormal, ttbThumbVertPressed, ttbThumbVertDisabled},
    };
    TVisualStylesScope styles(std::make_unique<TPaintingStyles>());
    for (TNuvThemeMode mode : {ttmNative, ttmPlatform}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << NuvThemeModeInfo().Name(mode) << " " << NuvOrientationInfo().Name(c.Orientation)
                         << " " << NuvTickMarksInfo().Name(c.Marks));
            auto form = MakeForm({0, 0, 400, 300});
            TNuvTrackBar& bar = Make(*form);
            bar.SetThemeMode(mode);
            bar.SetOrientation(c.Orientation);
            if (c.Orientation == toVertical) bar.SetBounds(10, 10, 41, 171);
            bar.SetTickMarks(c.Marks);
            bar.SetPosition(5);
            Headless.Pump();
            ASSERT_EQ(bar.GetEffectiveThemeMode(), mode);
            ExpectThumb(bar, mode, c.Normal);
            ExpectGroove(bar, mode);
            const TRect thumb = bar.ThumbRectFor(5);
            const TPoint centre{(thumb.Left + thumb.Right) / 2, (thumb.Top + thumb.Bottom) / 2};
            Hold(bar, centre);
            ASSERT_TRUE(bar.Sliding());
            ExpectThumb(bar, mode, c.Pressed);
            Let(bar, centre);
            bar.SetEnabled(false);
            Headless.Pump();
            ExpectThumb(bar, mode, c.Disabled, mode == ttmNative);
        }
    }
}

TEST_F(TrackBarThemedTest, ThemedTrackIgnoresTrackColourAndBorderButNotAFillObject) {
    auto form = MakeForm({0, 0, 400, 300});
    TNuvTrackBar& bar = Make(*form);
    bar.SetThemeMode(ttmNative);
    bar.SetTrackColor(clRed);
    bar.SetTrackBorderStyle(lsRaised);
    Headless.Pump();
    ExpectGroove(bar, ttmNative);
    bar.TrackFillObject().SetBrush(Solid(clLime));
    bar.TrackFillObject().SetStyle(sfBrush);
    Headless.Pump();
    ExpectPixels(bar, {0, 0}, {{{20, 7}, clLime}, {{60, 12}, clLime}, {{213, 16}, clLime}});
}

} // namespace
