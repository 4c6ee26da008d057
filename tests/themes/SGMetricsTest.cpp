/*
 * Checks the simple-gradient theme renderer's answers to metric, colour, text, edge and
 * parent-background questions against hand-built expectations, many of them pixel models from
 * SGPaintModel. Some tests use a locally built renderer with scheme Blue. Others go through
 * NuvThemeServices after UseRenderer has made a renderer the services' current one, so those tests
 * share that global selection. A test that changes the current renderer's scheme puts Blue back
 * before it ends.
 */
#include "ParentBackgroundScene.h"
#include "SGPaintModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace sgmodel;

namespace {

// A stand-alone renderer with scheme Blue activated in its constructor, so the Colors() lookups in
// the expectations read the same tables the renderer answers from.
struct TBlueRenderer : TNuvSimpleGradientThemeRenderer {
    TBlueRenderer() { ActivateColorScheme("Blue", false); }
};

// Visual-styles colour property ids.
constexpr int BorderColor = 3801, FillColor = 3802, TextColor = 3803, EdgeLightColor = 3804,
              GradientColor1 = 3810, GradientColor2 = 3811;

// Turns a themed-element enum value into its details so the case tables stay one line per case.
template <typename E> TThemedElementDetails D(E detail) {
    return GetDetails(detail);
}

} // namespace

// Edits and selected tabs lose one pixel on each side. The listed grippers lose four, so
// {0,0,100,20} becomes {4,4,96,16}. Every other case, including the hovered vertical gripper,
// comes back as the bounds unchanged.
TEST(SGMetrics, ContentRectShrinksEditsTabsAndScrollGrippers) {
    TBlueRenderer renderer;
    const TRect bounds{0, 0, 100, 20};
    struct Case {
        TThemedElementDetails Details;
        TRect Expected;
    } cases[] = {
        {D(teEditTextNormal), {1, 1, 99, 19}},
        {D(ttTabItemSelected), {1, 1, 99, 19}},
        {D(tsGripperHorzNormal), {4, 4, 96, 16}},
        {D(tsGripperHorzHover), {4, 4, 96, 16}},
        {D(tsGripperVertDisabled), {4, 4, 96, 16}},
        {D(tsGripperVertHover), bounds},
        {D(tsThumbBtnHorzHot), bounds},
        {D(tbPushButtonHot), bounds},
        {D(thHeaderItemNormal), bounds},
    };
    for (const Case& c : cases) {
        // The element and its detail ordinal are printed so a failing row can be told apart from
        // the others.
        EXPECT_EQ(renderer.ContentRect(nullptr, c.Details, bounds), c.Expected)
            << int(c.Details.Element) << " ord " << GetDetailOrd(c.Details);
    }
}

// Border and edge light both give the button frame colour. Fill and gradient 1 give the fill
// start, and gradient 2 gives the fill end. An unlisted property such as 3805 gives clNone. Text
// colour follows only the state: state 4 gives the disabled colour even for a menu that has no
// tables.
TEST(SGMetrics, ThemeColorAnswersFromTheTablesUnresolved) {
    TBlueRenderer renderer;
    const TThemedElementDetails hot = D(tbPushButtonHot);
    const TThemedElementDetails edit = D(teEditTextDisabled);
    struct Case {
        const char* Name;
        TThemedElementDetails Details;
        int PropId;
        TColor Expected;
    } cases[] = {
        {"border", hot, BorderColor, renderer.Colors().GetBtnFrameColors(tbPushButtonHot)},
        {"edge light", hot, EdgeLightColor, renderer.Colors().GetBtnFrameColors(tbPushButtonHot)},
        {"fill", hot, FillColor, renderer.Colors().GetBtnFillColors(tbPushButtonHot, ciStart)},
        {"gradient 1", hot, GradientColor1, renderer.Colors().GetBtnFillColors(tbPushButtonHot, ciStart)},
        {"gradient 2", hot, GradientColor2, renderer.Colors().GetBtnFillColors(tbPushButtonHot, ciEnd)},
        {"another property", hot, 3805, clNone},
        {"text, enabled state", hot, TextColor, renderer.Colors().GetEnabledTextColor()},
        {"text of a disabled edit", edit, TextColor, renderer.Colors().GetDisabledTextColor()},
        {"text of a disabled button", D(tbPushButtonDisabled), TextColor,
         renderer.Colors().GetDisabledTextColor()},
        {"tabs have no frame table", D(ttTabItemHot), BorderColor, clNone},
        {"tab fill", D(ttTabItemHot), GradientColor2, renderer.Colors().GetTabColors(ttTabItemHot, ciEnd)},
        {"menus have no tables the metadata reaches", {teMenu, 1, 1}, BorderColor, clNone},
        {"text colour of an element without tables",
         {teMenu, 1, 4},
         TextColor,
         renderer.Colors().GetDisabledTextColor()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(renderer.GetThemeColor(c.Details.Element, c.Details.Part, c.Details.State, c.PropId),
                  c.Expected)
            << c.Name;
    // Reached through the services, a system colour comes back as stored.
    TNuvSimpleGradientThemeRenderer& current = UseRenderer<TNuvSimpleGradientThemeRenderer>();
    // Under BlueSky the hot button's border is stored as the system colour clHighlight. The
    // services pass it back without converting it to RGB.
    current.ActivateColorScheme("BlueSky", false);
    EXPECT_EQ(NuvThemeServices().GetThemeColor(ttmNative, hot, BorderColor), clHighlight);
    // Blue is restored so that tests run later against the shared current renderer see the default
    // scheme.
    current.ActivateColorScheme("Blue", false);
}

// Each out argument is preset to a value the renderer would not produce, such as {1,2,3,4}, {7,8}
// or clTeal, so any write shows up even though the call returns false.
TEST(SGMetrics, DeclinedQuestionsLeaveTheirOutArgumentsAlone) {
    UseRenderer<TNuvSimpleGradientThemeRenderer>();
    TNuvThemeServices& s = NuvThemeServices();
    TBitmap bmp(10, 10);
    HDC dc = bmp.Canvas().Handle();
    TRect extent{1, 2, 3, 4};
    EXPECT_FALSE(s.GetThemeBackgroundExtent(ttmNative, dc, D(tbPushButtonHot), TRect{0, 0, 50, 20}, extent));
    EXPECT_EQ(extent, (TRect{1, 2, 3, 4}));
    TSize size{7, 8};
    EXPECT_FALSE(s.GetThemePartSize(ttmNative, dc, D(tbCheckBoxCheckedNormal), size));
    EXPECT_FALSE(s.GetThemePartSizeNew(ttmNative, dc, D(tbCheckBoxCheckedNormal), size));
    EXPECT_EQ(size, (TSize{7, 8}));
    TFont font;
    font.SetColor(clTeal);
    EXPECT_FALSE(s.GetThemeFont(ttmNative, dc, teButton, 1, 1, 210, font));
    EXPECT_EQ(font.Color(), clTeal);
    // clNone and -1 are the "no answer" results of the two queries that return a value instead of
    // a flag.
    EXPECT_EQ(s.GetThemeSysColor(ttmNative, teButton, 5), clNone);
    EXPECT_EQ(s.GetThemeSysSize(ttmNative, teScrollBar, 2), -1);
}

// "Äpfel" holds a two-byte character, so a count of 2 covers two characters, three bytes. A count
// of -1 means the whole string. The extent is anchored at (0,0) without a bounding rectangle and
// at its top-left with one.
TEST(SGText, TextExtentMeasuresTheFirstCharactersInTheSelectedFont) {
    TBlueRenderer renderer;
    TBitmap bmp(200, 60);
    TCanvas& canvas = bmp.Canvas();
    canvas.Font().SetSize(12);
    const TSize word = canvas.TextExtent("Äpfel");
    const TSize two = canvas.TextExtent("Äp");
    // Guards the count case: if the prefix measured the same as the word, the second expectation
    // would prove nothing.
    ASSERT_GT(word.cx, two.cx);

    TRect extent{9, 9, 9, 9};
    EXPECT_TRUE(renderer.GetThemeTextExtent(canvas.Handle(), teButton, 1, 1, "Äpfel", -1, DT_SINGLELINE,
                                            nullptr, extent));
    EXPECT_EQ(extent, TRect::FromSize(0, 0, word.cx, word.cy))
        << "anchored at (0, 0) without a bounding rectangle";

    const TRect bounding{20, 10, 180, 50};
    EXPECT_TRUE(renderer.GetThemeTextExtent(canvas.Handle(), teButton, 1, 1, "Äpfel", 2, DT_SINGLELINE,
                                            &bounding, extent));
    EXPECT_EQ(extent, TRect::FromSize(20, 10, two.cx, two.cy))
        << "two characters, one of them two bytes long";

    // Word wrap: the bounding width limits the lines.
    const TRect narrow{0, 0, word.cx + 2, 50};
    EXPECT_TRUE(renderer.GetThemeTextExtent(canvas.Handle(), teButton, 1, 1, "Äpfel Äpfel", -1, DT_WORDBREAK,
                                            &narrow, extent));
    EXPECT_EQ(extent.Height(), 2 * word.cy);

    // An empty string and a null device context are both refused with false.
    EXPECT_FALSE(
        renderer.GetThemeTextExtent(canvas.Handle(), teButton, 1, 1, "", -1, DT_SINGLELINE, nullptr, extent));
    EXPECT_FALSE(
        renderer.GetThemeTextExtent(nullptr, teButton, 1, 1, "x", -1, DT_SINGLELINE, nullptr, extent));
}

// States 1 and 3 take the enabled text colour and state 4 the disabled one. Before the call the
// canvas is set to opaque mode with a yellow brush, so any background fill would change the
// pixels. Afterwards the font colour and transparent mode must still be in place. A count of 6
// draws only "Themed".
TEST(SGText, DrawThemeTextUsesTheStateColourWithoutBackgroundAndLeavesItSet) {
    TBlueRenderer renderer;
    const TRect r{4, 4, 150, 40};
    struct Case {
        int State;
        TColor Color;
    } cases[] = {{4, renderer.Colors().GetDisabledTextColor()},
                 {1, renderer.Colors().GetEnabledTextColor()},
                 {3, renderer.Colors().GetEnabledTextColor()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.State);
        TBitmap actual = MakeBitmap(160, 44, Background, pf32bit),
                expected = MakeBitmap(160, 44, Background, pf32bit);
        actual.Canvas().SetBkMode(bkOpaque);
        actual.Canvas().Brush().Color = clYellow;
        EXPECT_TRUE(renderer.DrawThemeText(actual.Canvas().Handle(), teEdit, 1, c.State, "Themed text", 6,
                                           DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0, r));
        EXPECT_EQ(actual.Canvas().Font().Color(), c.Color);
        EXPECT_EQ(actual.Canvas().BkMode(), bkTransparent);
        TCanvas& e = expected.Canvas();
        e.Font().SetColor(c.Color);
        e.SetBkMode(bkTransparent);
        TRect er = r;
        e.DrawText("Themed", er, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EXPECT_TRUE(SamePixels(actual, expected)) << "six characters in the state's colour, no background";
        // Rules out both bitmaps matching only because nothing was drawn on either.
        EXPECT_FALSE(SamePixels(actual, MakeBitmap(160, 44, Background, pf32bit))) << "the text was drawn";
    }
    TBitmap untouched = MakeBitmap(40, 20, Background, pf32bit);
    // A count of 0 and an empty string both report success yet leave every pixel as it was.
    EXPECT_TRUE(
        renderer.DrawThemeText(untouched.Canvas().Handle(), teButton, 1, 1, "abc", 0, 0, 0, {0, 0, 40, 20}));
    EXPECT_TRUE(
        renderer.DrawThemeText(untouched.Canvas().Handle(), teButton, 1, 1, "", -1, 0, 0, {0, 0, 40, 20}));
    EXPECT_TRUE(SamePixels(untouched, MakeBitmap(40, 20, Background, pf32bit)));
}

// Only the four side bits of the flags choose which lines are drawn: the edge kind and BF_ADJUST,
// BF_SOFT or BF_MIDDLE change nothing. The content rectangle is never written. Tabs and menus
// return false and paint nothing.
TEST(SGEdges, DrawThemeEdgeIsAFlatFrameOnTheFlaggedSides) {
    TNuvSimpleGradientThemeRenderer& renderer = UseRenderer<TNuvSimpleGradientThemeRenderer>();
    const TRect r{3, 2, 27, 20};
    const TThemedElementDetails edit = D(teEditTextFocused);
    const TColor frame = renderer.Colors().GetEditFrameColors(teEditTextFocused);
    struct Case {
        const char* Name;
        TThemedElementDetails Details;
        unsigned Edge, Flags;
        bool Result;
        TColor Frame;
        TNuvFrameSides Sides;
    } cases[] = {
        {"left and bottom", edit, EDGE_SUNKEN, BF_LEFT | BF_BOTTOM, true, frame, {fsLeft, fsBottom}},
        {"other bits and the edge kind are ignored", edit, EDGE_RAISED, BF_RECT | BF_ADJUST | BF_SOFT, true,
         frame, AllSides},
        {"top only", edit, 0, BF_TOP, true, frame, {fsTop}},
        {"no sides", edit, EDGE_ETCHED, BF_MIDDLE, true, frame, {}},
        {"tabs have no frame table", D(ttTabItemNormal), EDGE_SUNKEN, BF_RECT, false, clNone, {}},
        {"nor do menus", {teMenu, 1, 1}, EDGE_SUNKEN, BF_RECT, false, clNone, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap bmp = MakeBitmap(30, 24, Background, pf32bit);
        TRect content{1, 1, 1, 1};
        EXPECT_EQ(NuvThemeServices().DrawThemeEdge(ttmNative, bmp.Canvas().Handle(), c.Details.Element,
                                                   c.Details.Part, c.Details.State, r, c.Edge, c.Flags,
                                                   &content),
                  c.Result);
        EXPECT_EQ(content, (TRect{1, 1, 1, 1}));
        TModel expected(renderer, 30, 24);
        // With both fill colours clNone the model paints no bands, only frame lines on the given
        // sides.
        expected.Plain(r, clNone, clNone, c.Frame, gstVertical, c.Sides);
        EXPECT_TRUE(SamePixels(bmp, expected.Bmp));
    }
    // The extended renderer's frame-only painting: a white inner line inside the frame colour.
    TNuvSimpleGradientExtThemeRenderer& ext = UseRenderer<TNuvSimpleGradientExtThemeRenderer>();
    // The extended renderer draws a white line one pixel inside the frame colour, on the same
    // flagged sides.
    ext.SetColorBrightnessPercent(20);
    TBitmap bmp = MakeBitmap(30, 24, Background, pf32bit);
    EXPECT_TRUE(ext.DrawThemeEdge(bmp.Canvas().Handle(), edit.Element, edit.Part, edit.State, r, 0,
                                  BF_LEFT | BF_BOTTOM, nullptr));
    TModel expected(ext, 30, 24, true);
    expected.Frame(r.Inflated(-1, -1), clWhite, {fsLeft, fsBottom});
    expected.Frame(r, ext.Colors().GetEditFrameColors(teEditTextFocused), {fsLeft, fsBottom});
    EXPECT_TRUE(SamePixels(bmp, expected.Bmp));
}

// The canvas is clipped to 20×14 before the call, and its clip box and origin must be the same
// afterwards. Each pixel inside the clip, and inside ARect when one is given, must show the parent
// pixel at ChildPos plus ARect's top-left plus (x, y). For example, with ARect {5,3,15,9}, pixel
// (5,3) shows ParentPixel(at.X+10, at.Y+6). Every other pixel keeps Background.
TEST(SGParentBackground, TheParentsPixelsLineUpBehindTheControl) {
    TParentBackgroundScene scene;
    TNuvSimpleGradientThemeRenderer& renderer = UseRenderer<TNuvSimpleGradientThemeRenderer>();
    const TPoint at = TParentBackgroundScene::ChildPos;
    const TSize size = TParentBackgroundScene::ChildSize;
    struct Case {
        const char* Name;
        std::optional<TRect> ARect;
    } cases[] = {
        {"whole control", std::nullopt},
        {"part of it: only that part, the parent's pixel behind its corner at the origin", TRect{5, 3, 15, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap bmp = MakeBitmap(size.cx, size.cy, Background, pf32bit);
        TCanvas& canvas = bmp.Canvas();
        canvas.IntersectClipRect({0, 0, 20, 14});
        const TRect clipBefore = canvas.ClipBox();
        NuvThemeServices().DrawThemeParentBackground(ttmNative, scene.Child(), canvas.Handle(),
                                                     c.ARect ? &*c.ARect : nullptr);
        EXPECT_EQ(canvas.ClipBox(), clipBefore);
        EXPECT_EQ(canvas.Origin(), (TPoint{0, 0}));
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) {
                const bool inside = x < 20 && y < 14 && (!c.ARect || c.ARect->Contains(TPoint{x, y}));
                const TPoint shift = c.ARect ? c.ARect->TopLeft() : TPoint{0, 0};
                const TColor want = inside ? TParentBackgroundScene::ParentPixel(at.X + shift.X + x,
                                                                                 at.Y + shift.Y + y)
                                           : Background;
                // ASSERT stops at the first wrong pixel instead of reporting up to a whole bitmap
                // of failures.
                ASSERT_EQ(bmp.GetPixel(x, y), want) << x << "," << y;
            }
    }
    // A control without a parent has no background to borrow.
    TBitmap bmp = MakeBitmap(8, 8, Background, pf32bit);
    // Neither the parentless form nor a null control changes the bitmap.
    renderer.DrawThemeParentBackground(scene.Form(), bmp.Canvas().Handle(), nullptr);
    renderer.DrawThemeParentBackground(nullptr, bmp.Canvas().Handle(), nullptr);
    EXPECT_TRUE(SamePixels(bmp, MakeBitmap(8, 8, Background, pf32bit)));
}
