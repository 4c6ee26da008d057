/*
 * Tests the extended simple-gradient renderer by drawing into 32-bit bitmaps and comparing each
 * pixel with a TModel. The model is built from the same renderer's tables and brightness percent,
 * using its primitives such as Plain, Frame, Glossy, Polygon and Glyph. DrawGradientRect is
 * checked directly, with and without a clip rectangle. Details are drawn through the theme
 * services via Via, so they reach whichever renderer UseRenderer made current. The last two tests
 * cover how SetColorBrightnessPercent repaints, changes the theme and wraps to its low 8 bits, and
 * how Init registers a single renderer.
 */
#include "SGPaintModel.h"

#include "ThemeTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace sgmodel;

namespace {

using TTables = TNuvBaseSGThemeRenderer;

// Builds a drawing callback that goes through NuvThemeServices().DrawElement in native mode with
// nullptr as the last argument, so the result comes from the current renderer and not from a local
// object.
template <typename E> auto Via(E detail) {
    return [detail](HDC dc, const TRect& r) {
        NuvThemeServices().DrawElement(ttmNative, dc, detail, r, nullptr);
    };
}

// A 32 by 18 rectangle at (4, 3), well inside the 40 by 30 bitmaps the detail cases draw on.
constexpr TRect Wide{4, 3, 36, 21};

// An extended renderer of its own with the Blue tables.
struct TBlueExtRenderer : TNuvSimpleGradientExtThemeRenderer {
    // Activating the Blue scheme directly gives this object its own tables and the default
    // brightness of 20 percent, which the later test reads back.
    TBlueExtRenderer() { ActivateColorScheme("Blue", false); }
};

// Draw produces the real picture in a bitmap. Expect paints the wanted picture into the model,
// using the renderer's tables for colours and the case's rectangle for placement.
struct TExtCase {
    const char* Name;
    TRect R;
    std::function<void(HDC, const TRect&)> Draw;
    std::function<void(TModel&, const TTables&, const TRect&)> Expect;
};

} // namespace

TEST(SGExtGradientRect, LightFirstHalfEndToStartSecondHalfAndInnerFrame) {
    struct Case {
        const char* Name;
        int Percent;
        TColor S, E, F;
        TNuvGradientStyle Style;
        TNuvFrameSides Sides;
    } cases[] = {
        {"vertical push-button gradient", 20, RGB(200, 200, 200), RGB(100, 100, 100), clNavy, gstVertical,
         AllSides},
        {"horizontal: left half light", 20, RGB(200, 100, 0), RGB(0, 100, 200), clNavy, gstHorizontal,
         AllSides},
        {"0 percent: start colour to white", 0, RGB(200, 100, 0), RGB(0, 100, 200), clNone, gstVertical,
         AllSides},
        {"equal colours: solid, inner light frame",
         20,
         clRed,
         clRed,
         clNavy,
         gstVertical,
         {fsLeft, fsBottom}},
        {"frame only: white inner line", 20, clNone, clNone, clNavy, gstVertical, AllSides},
        {"clNone start takes part as white", 30, clNone, RGB(0, 0, 120), clNone, gstVertical, AllSides},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBlueExtRenderer renderer;
        // The percent sets how strongly the light half is lightened; the model below is built with
        // the same value so both sides agree.
        renderer.SetColorBrightnessPercent(c.Percent);
        const TRect r{3, 2, 27, 22};
        TBitmap bmp = MakeBitmap(30, 24, Background, pf32bit);
        renderer.DrawGradientRect(bmp.Canvas().Handle(), r, nullptr, c.S, c.E, c.F, c.Style, 0, c.Sides);
        // The model has the same size, and it gets the same percent so its glossy half is
        // lightened in the same way.
        TModel expected(renderer, 30, 24, true, c.Percent);
        expected.Glossy(r, c.S, c.E, c.F, c.Style, c.Sides);
        // The whole bitmap is compared, so stray pixels outside r also fail the case.
        EXPECT_TRUE(SamePixels(bmp, expected.Bmp));
    }
    // The figures of the first case: the top half runs from (211, 211, 211) to (244, 244, 244),
    // the bottom half from the end colour back to the start colour, and the inner line is light.
    TBlueExtRenderer renderer;
    // With r = (3, 2, 27, 22), the frame holds rows 2 and 21, the top half rows 3 to 11 and the
    // bottom half rows 12 to 20. Row 3 is 200 + 55 * 20 / 100 = 211 per channel, the default 20
    // percent lightening of the start colour.
    TBitmap bmp = MakeBitmap(30, 24, Background, pf32bit);
    renderer.DrawGradientRect(bmp.Canvas().Handle(), {3, 2, 27, 22}, nullptr, RGB(200, 200, 200),
                              RGB(100, 100, 100), clNavy, gstVertical, 0, AllSides);
    EXPECT_EQ(bmp.GetPixel(10, 2), clNavy);
    EXPECT_EQ(bmp.GetPixel(10, 3), RGB(211, 211, 211));
    EXPECT_EQ(bmp.GetPixel(10, 11), RGB(244, 244, 244)); // last row of the top half
    EXPECT_EQ(bmp.GetPixel(10, 12), RGB(100, 100, 100));
    // The inner frame line is the same lightened start colour, 211, even here where it crosses the
    // dark bottom half.
    EXPECT_EQ(bmp.GetPixel(10, 20), RGB(211, 211, 211)); // the inner bottom line
    EXPECT_EQ(bmp.GetPixel(10, 21), clNavy);
}

TEST(SGExtGradientRect, ClipRectIsHonouredAndGivenBack) {
    TBlueExtRenderer renderer;
    const TRect r{2, 2, 28, 22}, clip{6, 0, 20, 12};
    TBitmap bmp = MakeBitmap(30, 24, Background, pf32bit);
    // gfClip together with a clip rectangle limits the drawing to (6, 0, 20, 12), here the upper
    // middle of r.
    renderer.DrawGradientRect(bmp.Canvas().Handle(), r, &clip, RGB(0, 0, 200), RGB(200, 0, 0), clYellow,
                              gstVertical, gfClip, AllSides);
    // The canvas must have no clipping left once the call returns.
    EXPECT_FALSE(bmp.Canvas().HasClipping());
    TModel expected(renderer, 30, 24, true);
    // The model applies the same clip, so pixels outside it must still show the background.
    expected.Glossy(r, RGB(0, 0, 200), RGB(200, 0, 0), clYellow, gstVertical, AllSides, &clip);
    EXPECT_TRUE(SamePixels(bmp, expected.Bmp));
}

// clang-format off
TEST(SGExtPaintDetails, TabsScrollBarsToolBarsAndTrackBarsHaveTheirOwnLook) {
    // Makes the extended renderer current, so the Via callbacks and the model's colour lookups
    // refer to the same object.
    TNuvSimpleGradientExtThemeRenderer& renderer = UseRenderer<TNuvSimpleGradientExtThemeRenderer>();
    // Twenty percent is the value Lighter(..., 20) assumes below; scroll-bar inner lines use 40,
    // twice as light.
    renderer.SetColorBrightnessPercent(20);
    int grippers = 0;
    // The handler counts any call and sets its flag. The count is checked at the end to show the
    // extended renderer never raises this event.
    renderer.OnDrawScrollThumbGripper = [&](TNuvBaseSGThemeRenderer*, HDC, const TRect&, TThemedScrollBar, bool& e) {
        ++grippers;
        e = true;
    };
    const TExtCase cases[] = {
        {"ttTopTabItemNormal: plain tab, light inner lines on its three sides", Wide, Via(ttTopTabItemNormal), [](TModel& m, const TTables& t, const TRect&) {
            // A top tab is painted one column wider than Wide (right edge 37), framed on three
            // sides in the left-edge tab colour. Its light inner lines at (5, 4, 36, 21) run down
            // to the bottom row.
            m.Plain({4, 3, 37, 21}, t.Colors().GetTabColors(ttTopTabItemNormal, ciStart), t.Colors().GetTabColors(ttTopTabItemNormal, ciEnd),
                    t.Colors().GetTabColors(ttTopTabItemLeftEdgeNormal, ciStart), gstVertical, {fsLeft, fsTop, fsRight});
            m.Frame({5, 4, 36, 21}, Lighter(t.Colors().GetTabColors(ttTopTabItemNormal, ciStart), 20), {fsLeft, fsTop, fsRight}); }},
        {"ttTabItemHot: the inner bottom line lies on the tab's bottom edge", Wide, Via(ttTabItemHot), [](TModel& m, const TTables& t, const TRect& R) {
            // Unlike the top tab, this one stays within R and is framed on all sides, and its
            // inner lines (5, 4, 35, 21) reach the bottom row of R.
            m.Plain(R, t.Colors().GetTabColors(ttTabItemHot, ciStart), t.Colors().GetTabColors(ttTabItemHot, ciEnd),
                    t.Colors().GetTabColors(ttTopTabItemLeftEdgeNormal, ciStart), gstVertical, AllSides);
            m.Frame({5, 4, 35, 21}, Lighter(t.Colors().GetTabColors(ttTabItemHot, ciStart), 20), AllSides); }},
        {"ttPane: plain only", Wide, Via(ttPane), [](TModel& m, const TTables& t, const TRect& R) {
            m.Plain(R, t.Colors().GetTabColors(ttPane, ciStart), t.Colors().GetTabColors(ttPane, ciEnd),
                    t.Colors().GetTabColors(ttTopTabItemLeftEdgeNormal, ciStart), gstVertical, AllSides); }},
        {"tsArrowBtnUpHot: plain, inner lines twice as light, arrow", Wide, Via(tsArrowBtnUpHot), [](TModel& m, const TTables& t, const TRect& R) {
            m.Plain(R, t.Colors().GetScrollBarFillColors(tsArrowBtnUpHot, ciStart), t.Colors().GetScrollBarFillColors(tsArrowBtnUpHot, ciEnd),
                    t.Colors().GetScrollBarFrameColors(tsArrowBtnUpHot), gstVertical, AllSides);
            // Inflated(-1, -1) turns Wide into (5, 4, 35, 20), one pixel inside the outer frame.
            m.Frame(R.Inflated(-1, -1), Lighter(t.Colors().GetScrollBarFillColors(tsArrowBtnUpHot, ciStart), 40), AllSides);
            // The arrow takes the hot push button's frame colour, not a scroll-bar colour.
            m.Glyph(ArrowUp, ArrowPoint(R), t.Colors().GetBtnFrameColors(tbPushButtonHot)); }},
        {"tsThumbBtnVertNormal: no arrow", Wide, Via(tsThumbBtnVertNormal), [](TModel& m, const TTables& t, const TRect& R) {
            m.Plain(R, t.Colors().GetScrollBarFillColors(tsThumbBtnVertNormal, ciStart), t.Colors().GetScrollBarFillColors(tsThumbBtnVertNormal, ciEnd),
                    t.Colors().GetScrollBarFrameColors(tsThumbBtnVertNormal), gstVertical, AllSides);
            m.Frame(R.Inflated(-1, -1), Lighter(t.Colors().GetScrollBarFillColors(tsThumbBtnVertNormal, ciStart), 40), AllSides); }},
        {"tsGripperHorzHot: lines across the whole thumb, not on its right edge", Wide, Via(tsGripperHorzHot), [](TModel& m, const TTables& t, const TRect&) {
            // Vertical lines at x = 4, 6, ..., 34 give 16 lines in the frame colour. Column 35,
            // the last column of Wide, gets none.
            for (int x = 4; x <= 34; x += 2) m.VLine(x, 3, 21, t.Colors().GetScrollBarFrameColors(tsGripperHorzHot)); }},
        {"tsGripperVertNormal: rows from the top", Wide, Via(tsGripperVertNormal), [](TModel& m, const TTables& t, const TRect&) {
            // Horizontal lines at y = 3, 5, ..., 19 give 9 rows across the full width of Wide.
            for (int y = 3; y <= 19; y += 2) m.HLine(4, 36, y, t.Colors().GetScrollBarFrameColors(tsGripperVertNormal)); }},
        {"ttbToolBarRoot: the bar stays plain", Wide, Via(ttbToolBarRoot), [](TModel& m, const TTables& t, const TRect& R) {
            // The tool-bar root gets only the plain fill and frame, with no inner lines.
            m.Plain(R, t.Colors().GetToolbarFillColors(ttbToolBarRoot, ciStart), t.Colors().GetToolbarFillColors(ttbToolBarRoot, ciEnd),
                    t.Colors().GetToolbarFrameColors(ttbToolBarRoot), gstVertical, AllSides); }},
        {"ttbTrack: plain, inner lines from the start colour", Wide, Via(ttbTrack), [](TModel& m, const TTables& t, const TRect& R) {
            // A track runs horizontally, and its inner lines are lightened from the start colour.
            m.Plain(R, t.Colors().GetTrackBarFillColors(ttbTrack, ciStart), t.Colors().GetTrackBarFillColors(ttbTrack, ciEnd),
                    t.Colors().GetTrackBarFrameColors(ttbTrack), gstHorizontal, AllSides);
            m.Frame(R.Inflated(-1, -1), Lighter(t.Colors().GetTrackBarFillColors(ttbTrack, ciStart), 20), AllSides); }},
        {"ttbThumbVertHot: inner lines from the end colour", {10, 2, 21, 22}, Via(ttbThumbVertHot), [](TModel& m, const TTables& t, const TRect& R) {
            m.Plain(R, t.Colors().GetTrackBarFillColors(ttbThumbVertHot, ciStart), t.Colors().GetTrackBarFillColors(ttbThumbVertHot, ciEnd),
                    t.Colors().GetTrackBarFrameColors(ttbThumbVertHot), gstVertical, AllSides);
            // Unlike the track, a thumb's inner lines come from its end colour.
            m.Frame(R.Inflated(-1, -1), Lighter(t.Colors().GetTrackBarFillColors(ttbThumbVertHot, ciEnd), 20), AllSides); }},
        {"ttbThumbBottomHot: outer and inner pentagon, gradient two in", {10, 2, 21, 22}, Via(ttbThumbBottomHot), [](TModel& m, const TTables& t, const TRect&) {
            // Working rectangle (10, 3, 20, 21), half 5; inside it (11, 4, 19, 20), half 4.
            const TColor s = t.Colors().GetTrackBarFillColors(ttbThumbBottomHot, ciStart), e = t.Colors().GetTrackBarFillColors(ttbThumbBottomHot, ciEnd);
            // Working rectangle (10, 3, 20, 21) with half-width 5: the tip sits at the bottom
            // centre (15, 21) and the shoulders at 21 - 5 = 16. The inner pentagon uses (11, 4,
            // 19, 20) with half 4, giving tip (15, 20) and shoulders at 20 - 4 = 16.
            m.Polygon({{10, 16}, {15, 21}, {20, 16}, {20, 3}, {10, 3}}, e, t.Colors().GetTrackBarFrameColors(ttbThumbBottomHot));
            m.Polygon({{11, 16}, {15, 20}, {19, 16}, {19, 4}, {11, 4}}, e, Lighter(s, 20));
            // The gradient fills (13, 6, 19, 16), stops at the shoulder line y = 16, and has no
            // frame and no sides.
            m.Plain({13, 6, 19, 16}, s, e, clNone, gstVertical, {}); }},
        {"ttbThumbRightPressed: point to the right", {2, 6, 22, 17}, Via(ttbThumbRightPressed), [](TModel& m, const TTables& t, const TRect&) {
            // Working rectangle (3, 7, 21, 15), half 4; inside it (4, 8, 20, 14), half 3.
            const TColor s = t.Colors().GetTrackBarFillColors(ttbThumbRightPressed, ciStart), e = t.Colors().GetTrackBarFillColors(ttbThumbRightPressed, ciEnd);
            // Working rectangle (3, 7, 21, 15) with half 4: the tip is at (21, 11), vertically
            // centred, and the shoulders are at x = 21 - 4 = 17. The inner pentagon has its tip at
            // (20, 11).
            m.Polygon({{17, 7}, {21, 11}, {17, 15}, {3, 15}, {3, 7}}, e, t.Colors().GetTrackBarFrameColors(ttbThumbRightPressed));
            m.Polygon({{17, 8}, {20, 11}, {17, 14}, {4, 14}, {4, 8}}, e, Lighter(s, 20));
            // The gradient runs horizontally across the body, (6, 10, 17, 14), ending at the
            // shoulder line x = 17.
            m.Plain({6, 10, 17, 14}, s, e, clNone, gstHorizontal, {}); }},
    };
    for (const TExtCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case draws on a fresh background bitmap and a fresh model, so nothing from an
        // earlier case remains.
        TBitmap actual = MakeBitmap(40, 30, Background, pf32bit);
        c.Draw(actual.Canvas().Handle(), c.R);
        TModel expected(renderer, 40, 30, true);
        c.Expect(expected, renderer, c.R);
        EXPECT_TRUE(SamePixels(actual, expected.Bmp));
    }
    EXPECT_EQ(grippers, 0) << "the extended renderer draws its grippers without asking";
    // The handler captures the local counter by reference, so it is cleared before the shared
    // renderer outlives this test.
    renderer.OnDrawScrollThumbGripper = nullptr;
}
// clang-format on

TEST(SGExtRenderer, BrightnessPercentRepaintsOnlyOnAChangeAndTheNextPaintUsesIt) {
    TFormsScope forms;
    TBlueExtRenderer renderer;
    // A new extended renderer starts at 20 percent, and activating the Blue scheme leaves the
    // theme at sgtVelisto.
    EXPECT_EQ(renderer.ColorBrightnessPercent(), 20);
    EXPECT_EQ(renderer.Theme(), sgtVelisto);
    const int before = forms.Forms.Changes();
    // Setting the current value again neither repaints nor changes the theme.
    renderer.SetColorBrightnessPercent(20);
    EXPECT_EQ(forms.Forms.Changes(), before);
    EXPECT_EQ(renderer.Theme(), sgtVelisto);
    // A real change repaints once and switches Theme() to sgtCustom.
    renderer.SetColorBrightnessPercent(30);
    EXPECT_EQ(forms.Forms.Changes(), before + 1);
    EXPECT_EQ(renderer.Theme(), sgtCustom);
    // Inside the update bracket the change waits for EndUpdate.
    renderer.Colors().BeginUpdate();
    // Inside the bracket the change is held back; EndUpdate brings the single repaint.
    renderer.SetColorBrightnessPercent(40);
    EXPECT_EQ(forms.Forms.Changes(), before + 1);
    renderer.Colors().EndUpdate();
    EXPECT_EQ(forms.Forms.Changes(), before + 2);

    renderer.SetColorBrightnessPercent(30);
    TBitmap bmp = MakeBitmap(30, 24, Background, pf32bit);
    renderer.DrawGradientRect(bmp.Canvas().Handle(), {3, 2, 27, 22}, nullptr, RGB(200, 200, 200),
                              RGB(100, 100, 100), clNone, gstVertical, 0, AllSides);
    EXPECT_EQ(bmp.GetPixel(10, 2), RGB(217, 217, 217)); // 200 + 55 * 30 / 100 rounded
    // Only the low 8 bits count: 256 + 30 paints as 30.
    renderer.SetColorBrightnessPercent(286);
    TBitmap wrapped = MakeBitmap(30, 24, Background, pf32bit);
    renderer.DrawGradientRect(wrapped.Canvas().Handle(), {3, 2, 27, 22}, nullptr, RGB(200, 200, 200),
                              RGB(100, 100, 100), clNone, gstVertical, 0, AllSides);
    // The low 8 bits of 286 are 30, the same as the percent used for bmp, so the two bitmaps must
    // match pixel for pixel.
    EXPECT_TRUE(SamePixels(wrapped, bmp));
}

TEST(SGExtRenderer, InitRegistersOneRendererUnderItsName) {
    const std::string name = "Nuv Extended Simple Gradient Themes Renderer";
    EXPECT_EQ(TNuvSimpleGradientExtThemeRenderer::GetThemeRendererName(), name);
    // Before Init the class reports no controller.
    EXPECT_EQ(TNuvSimpleGradientExtThemeRenderer::Controller(), nullptr);
    TNuvSimpleGradientExtThemeRenderer::Init();
    TNuvSimpleGradientExtThemeRenderer* first = TNuvSimpleGradientExtThemeRenderer::Instance();
    // A second Init keeps the instance the first one made.
    TNuvSimpleGradientExtThemeRenderer::Init();
    EXPECT_EQ(TNuvSimpleGradientExtThemeRenderer::Instance(), first);
    int entries = 0;
    // The service's list must name this renderer exactly once and point at the instance Init
    // created.
    for (const auto& e : NuvThemeServices().AvailableRenderers())
        if (e.Name == name) {
            ++entries;
            EXPECT_EQ(e.Renderer, first);
        }
    EXPECT_EQ(entries, 1);
    // Switching renderers copies no colours: each keeps its own tables.
    TNuvSimpleGradientThemeRenderer& plain = UseRenderer<TNuvSimpleGradientThemeRenderer>();
    // Writes red into the plain renderer only; the extended renderer made current next must not
    // show it.
    plain.Colors().SetBtnFillColors(tbPushButtonHot, ciStart, clRed);
    TNuvSimpleGradientExtThemeRenderer& ext = UseRenderer<TNuvSimpleGradientExtThemeRenderer>();
    EXPECT_EQ(NuvThemeServices().CurrentRenderer(), &ext);
    EXPECT_NE(ext.Colors().GetBtnFillColors(tbPushButtonHot, ciStart), clRed);
    // Tool tips are outside this renderer's elements, so DrawElement must throw ENuvThemeError,
    // whose message names the element type and the renderer.
    try {
        ext.DrawElement(nullptr, tttStandardNormal, Wide);
        ADD_FAILURE() << "no error";
    } catch (const ENuvThemeError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The element TThemedToolTip is not supported by current renderer (" + name + ")");
    }
}
