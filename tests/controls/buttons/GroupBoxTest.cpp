// The group box: caption metrics, the child area beside the caption, the frame and caption
// placement on each side, the themed frame and caption colour, the accelerator and the caption
// font that follows the parent's.

#include "controls/ControlsTestSupport.h"

#include "controls/base/NuvPanels.h"
#include "controls/buttons/NuvGroupBox.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/text/Text.h"
#include "themes/NuvThemes.h"

#include <algorithm>

namespace {

constexpr TColor Back = clAqua;

class GroupBoxTest : public ControlsTest {
protected:
    GroupBoxTest() : Form(MakeForm({0, 0, 400, 300}, Back)) {}

    TNuvGroupBox& Box(const std::string& caption, TRect bounds = {20, 20, 220, 140}) {
        auto& box = MakeComponent<TNuvGroupBox>(*Form);
        box.SetThemeMode(ttmNone);
        box.SetBoundsRect(bounds);
        box.SetCaption(caption);
        box.SetParent(Form.get());
        Headless.Pump();
        return box;
    }

    // Measured in the caption font, as a user of the control would.
    static TSize Extent(const TNuvCustomGroupBox& box, const std::string& text) {
        TBitmap b(1, 1);
        b.Canvas().Font() = box.CaptionFont();
        return b.Canvas().TextExtent(text);
    }

    std::unique_ptr<TForm> Form;
    const TColor Shadow = ColorToRGB(clBtnShadow);
    const TColor Light = ColorToRGB(clBtnHighlight);
};

TEST_F(GroupBoxTest, CaptionHeightIsTheHeightOfWPlusTheEffectDepth) {
    auto& box = Box("Group");
    const int w = Extent(box, "W").cy;
    EXPECT_EQ(box.CaptionHeight(), w);
    struct TCase {
        TNuvThreeDStyle Style;
        int Extra; // light depth 2, shadow depth 3
    };
    const TCase cases[] = {{tdSunken, 2}, {tdRaised, 2},  {tdSunkenShadow, 5}, {tdPColorRaised, 5},
                           {tdShadow, 3}, {tdOutline, 0}, {tdNone, 0}};
    box.CaptionFont3D().SetLightDepth(2);
    box.CaptionFont3D().SetShadowDepth(3);
    for (const TCase& c : cases) {
        box.CaptionFont3D().SetStyle(c.Style);
        EXPECT_EQ(box.CaptionHeight(), w + c.Extra) << NuvEnumValueName(c.Style);
    }
}

TEST_F(GroupBoxTest, ChildAreaLeavesTheCaptionBandFreeOnEachSide) {
    auto& box = Box("");
    auto& child = MakeComponent<TNuvSimplePanel>(*Form);
    child.SetAlign(alClient);
    child.SetParent(&box);
    const int h = box.CaptionHeight();
    struct TCase {
        TNuvGroupCaptionAlign Align;
        TRect Child;
    };
    const TCase cases[] = {{gcaTopCenter, {0, h, 200, 120}},
                           {gcaLeftTop, {h, 0, 200, 120}},
                           {gcaBottomRight, {0, 0, 200, 120 - h}},
                           {gcaRightCenter, {0, 0, 200 - h, 120}}};
    for (const TCase& c : cases) {
        box.SetAlignment(c.Align);
        EXPECT_EQ(child.BoundsRect(), c.Child) << NuvEnumValueName(c.Align);
    }
}

TEST_F(GroupBoxTest, EmptyCaptionDrawsTheEtchedFrameOverTheWholeClientArea) {
    auto& box = Box("&");
    const int W = box.Width(), H = box.Height();
    for (int x = 0; x < W; ++x) {
        EXPECT_EQ(PixelAt(box, {x, 0}), x < W - 1 ? Shadow : Light) << x;
        EXPECT_EQ(PixelAt(box, {x, H - 1}), Light) << x;
    }
    for (int y = 0; y < H; ++y) {
        EXPECT_EQ(PixelAt(box, {0, y}), y < H - 1 ? Shadow : Light) << y;
        EXPECT_EQ(PixelAt(box, {W - 1, y}), Light) << y;
        EXPECT_EQ(PixelAt(box, {1, y}), y == 0 || y == H - 2 ? Shadow : Light) << y;
    }
    EXPECT_EQ(PixelAt(box, {W / 2, H / 2}), Back);
    // The frame is painted, so the window has neither client edge nor border of its own.
    EXPECT_TRUE(box.Ctl3D());
    EXPECT_EQ(WindowSystem().GetExStyle(box.Handle()) & WS_EX_CLIENTEDGE, 0u);
    EXPECT_EQ(WindowSystem().GetStyle(box.Handle()) & WS_BORDER, 0u);
    EXPECT_EQ(box.ClientRect(), TRect(0, 0, W, H));
}

TEST_F(GroupBoxTest, TopCaptionSitsInItsBandAndTheFrameStopsShortOfIt) {
    auto& box = Box("Group");
    const int h = box.CaptionHeight(), W = box.Width(), H = box.Height();
    const TSize text = Extent(box, "Group");
    // Band (8, 0, W, h); the measured caption is the text plus 2 each way, at the band's start.
    const TRect caption{8, 0, 8 + text.cx + 2, text.cy + 2};
    EXPECT_EQ(box.CaptionRect(), caption);
    const int top = h / 2 - 1;
    for (int y = 0; y < top; ++y)
        EXPECT_EQ(PixelAt(box, {0, y}), Back) << y;
    EXPECT_EQ(PixelAt(box, {0, top}), Shadow);
    EXPECT_EQ(PixelAt(box, {0, H - 1}), Light);
    EXPECT_EQ(PixelAt(box, {W - 1, top}), Light);
    // The frame's top line runs up to two pixels before the caption and on after it.
    for (int x = 0; x < W - 1; ++x) {
        const bool gap = x >= caption.Left - 2 && x < caption.Right;
        const bool ink = x >= caption.Left && x < caption.Left + text.cx;
        if (ink) continue;
        EXPECT_EQ(PixelAt(box, {x, top}), gap ? Back : Shadow) << x;
    }
    // The caption's text is there.
    int inked = 0;
    for (int y = 0; y < text.cy; ++y)
        for (int x = caption.Left; x < caption.Left + text.cx; ++x)
            inked += PixelAt(box, {x, y}) != Back && PixelAt(box, {x, y}) != Shadow;
    EXPECT_GT(inked, 10);
}

// The bottom and right rows of the table.
TEST_F(GroupBoxTest, BottomAndRightFramesLeaveTheirBandsAsTheTableSays) {
    auto& box = Box("Group");
    const int h = box.CaptionHeight();
    box.SetAlignment(gcaBottomRight);
    TNuvGroupBoxGeometry g = box.Geometry();
    EXPECT_EQ(g.Band, TRect(0, 120 - h, 200 - 8, 120));
    EXPECT_EQ(g.Frame, TRect(0, 0, 200, 120 + 1 - h / 2));
    box.SetAlignment(gcaRightTop);
    g = box.Geometry();
    EXPECT_EQ(g.Band, TRect(200 - h, 8 + 2, 200, 120));
    EXPECT_EQ(g.Frame, TRect(0, 0, 200 + 1 - h / 2, 120));
    box.SetAlignment(gcaLeftTop);
    g = box.Geometry();
    EXPECT_EQ(g.Band, TRect(0, 8, h, 120));
    EXPECT_EQ(g.Frame, TRect(h / 2 - 1, 0, 200, 120));
}

TEST_F(GroupBoxTest, LeftCenterCaptionIsTurnedAndCentredOnTheLeftSide) {
    auto& box = Box("Settings");
    box.SetAlignment(gcaLeftCenter);
    Headless.Pump();
    EXPECT_EQ(box.CaptionFX().Angle(), 90);
    EXPECT_TRUE(IsTrueTypeFont(box.CaptionFont()));
    const int h = box.CaptionHeight(), H = box.Height();
    const TSize text = Extent(box, "Settings");
    // Turned, the measured block is the text's height wide and its width tall, plus 2 each way,
    // centred in the band (0, 0, h - 1, H).
    const int top = (H - (text.cx + 2)) / 2;
    const TRect caption{0, top, text.cy + 2, top + text.cx + 2};
    EXPECT_EQ(box.CaptionRect(), caption);
    // The frame's left line stops at the caption and leaves two more pixels below it, where the
    // upward text begins.
    const int left = h / 2 - 1;
    EXPECT_EQ(PixelAt(box, {left, caption.Top - 1}), Shadow);
    EXPECT_EQ(PixelAt(box, {left, caption.Bottom + 1}), Back);
    EXPECT_EQ(PixelAt(box, {left, caption.Bottom + 2}), Shadow);
    for (int x = 0; x < left; ++x)
        EXPECT_EQ(PixelAt(box, {x, 5}), Back) << x;
    // The ink is a tall narrow strip inside the caption rectangle.
    TRect ink{1000, 1000, -1, -1};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < h + 2; ++x) {
            const TColor c = PixelAt(box, {x, y});
            if (c == Back || c == Shadow || c == Light) continue;
            ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                   std::max(ink.Bottom, y + 1)};
        }
    EXPECT_GT(ink.Height(), 3 * ink.Width());
    EXPECT_GE(ink.Left, caption.Left);
    EXPECT_GE(ink.Top, caption.Top);
    EXPECT_LE(ink.Right, caption.Right);
    EXPECT_LE(ink.Bottom, caption.Bottom);
}

TEST_F(GroupBoxTest, ThemedFrameAndCaptionTakeTheThemesColours) {
    auto& box = Box("Group");
    // Strokes wide enough for pixels of the pure text colour.
    Form->Font().SetSize(20);
    Form->Font().SetStyle(fsBold);
    box.SetThemeMode(ttmNative);
    Headless.Pump();
    const auto textColor = [&](TThemedButton detail) {
        return ColorToRGB(NuvThemeServices().GetThemeColor(ttmNative, ::GetDetails(detail), 3803));
    };
    ASSERT_NE(textColor(tbGroupBoxNormal), ColorToRGB(box.Font().Color()));
    TBitmap expected(box.Width(), box.Height());
    expected.Canvas().Brush().Color = Back;
    expected.Canvas().FillRect(expected.BoundsRect());
    const TRect frame = box.Geometry().Frame;
    NuvThemeServices().DrawElement(ttmNative, &expected.Canvas(), tbGroupBoxNormal, frame, nullptr);
    // Below the caption the frame is exactly the theme's detail.
    for (int y = box.CaptionRect().Bottom; y < box.Height(); y += 7)
        for (int x = 0; x < box.Width(); x += 3)
            ASSERT_EQ(PixelAt(box, {x, y}), expected.GetPixel(x, y)) << x << "," << y;
    const auto inkIn = [&](TColor colour) {
        int n = 0;
        const TRect r = box.CaptionRect();
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                n += PixelAt(box, {x, y}) == colour;
        return n;
    };
    EXPECT_GT(inkIn(textColor(tbGroupBoxNormal)), 10);
    // Disabled, the caption takes the disabled look, whatever colour it was given.
    box.SetEnabled(false);
    Headless.Pump();
    EXPECT_EQ(inkIn(textColor(tbGroupBoxNormal)), 0);
    EXPECT_GT(inkIn(ColorToRGB(clGrayText)), 10);
}

TEST_F(GroupBoxTest, AcceleratorFocusesTheFirstChildThatCanTakeIt) {
    auto& box = Box("&Options");
    auto& hidden = MakeComponent<TEdit>(*Form);
    hidden.SetVisible(false);
    hidden.SetParent(&box);
    auto& first = MakeComponent<TEdit>(*Form);
    first.SetBounds(10, 30, 80, 20);
    first.SetParent(&box);
    auto& outside = MakeComponent<TEdit>(*Form);
    outside.SetBounds(250, 30, 80, 20);
    outside.SetParent(Form.get());
    outside.SetFocus();
    Headless.Pump();
    Headless.PressKey('O', ssAlt);
    EXPECT_TRUE(first.Focused());
    outside.SetFocus();
    box.SetShowAccelChar(false);
    Headless.PressKey('O', ssAlt);
    EXPECT_TRUE(outside.Focused());
}

TEST_F(GroupBoxTest, CaptionFontFollowsTheParentsUntilOneIsAssigned) {
    auto& box = Box("Group");
    EXPECT_TRUE(box.CaptionParentFont());
    Form->Font().SetSize(14);
    EXPECT_EQ(box.CaptionFont().Size(), 14);
    EXPECT_TRUE(box.CaptionParentFont());
    EXPECT_EQ(box.CaptionHeight(), Extent(box, "W").cy);
    TFont own;
    own.SetName(box.CaptionFont().Name());
    own.SetSize(20);
    box.SetCaptionFont(own);
    EXPECT_FALSE(box.CaptionParentFont());
    EXPECT_EQ(box.CaptionHeight(), Extent(box, "W").cy);
    Form->Font().SetSize(9);
    EXPECT_EQ(box.CaptionFont().Size(), 20);
    box.SetCaptionParentFont(true);
    EXPECT_EQ(box.CaptionFont().Size(), 9);
}

} // namespace
