#include "WindowTestSupport.h"

#include <string>

namespace {

// A line of text in the control's own font on white.
class TCaptionGraphic : public TGraphicControl {
public:
    TCaptionGraphic(TComponent* owner, TWinControl* parent, TRect bounds, const std::string& text)
        : TGraphicControl(owner) {
        SetBoundsRect(bounds);
        SetCaption(text);
        SetParent(parent);
    }

protected:
    void Paint() override {
        Canvas().FillRect(ClientRect(), clWhite);
        Canvas().Font() = Font();
        Canvas().Font().SetColor(clBlack);
        Canvas().TextOut(0, 0, Caption());
    }
};

constexpr TRect CaptionBounds = TRect::FromSize(10, 75, 140, 20);
constexpr const char* CaptionText = "Scale 200%";

// A panel with a sunken bevel (the window's client edge) holding a band, and a caption below,
// shown at the desktop's scale: the picture of its window.
TBitmap Picture(THeadlessDesktop& headless) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 160, 100);
    form->SetColor(clSilver);
    auto& panel = MakeComponent<TColorControl>(*form, form.get(), "Panel", TRect::FromSize(10, 10, 100, 60),
                                               clRed, nullptr, WS_EX_CLIENTEDGE);
    MakeComponent<TColorGraphic>(*form, &panel, "Band", TRect::FromSize(5, 5, 30, 10), clBlue);
    MakeComponent<TCaptionGraphic>(*form, form.get(), CaptionBounds, CaptionText);
    form->Show();
    headless.Pump();
    return headless.Frame(form->Handle());
}

bool IsFrameCorner(int x, int y) {
    // The panel's two rings at 1x: (10..109, 10..69) and one inside it.
    for (int ring = 0; ring < 2; ++ring) {
        const int l = 10 + ring, t = 10 + ring, r = 109 - ring, b = 69 - ring;
        if ((x == l || x == r) && (y == t || y == b)) return true;
    }
    return false;
}

} // namespace

TEST_F(HeadlessTest, APictureAt200PercentIsThe100PercentOneWithEveryPixelTwiceAndTextDrawnAtItsSize) {
    const TBitmap one = Picture(Headless);
    TBitmap two;
    {
        const TScaleGuard scale(Headless, 2.0);
        two = Picture(Headless);
    }
    ASSERT_EQ(one.Width(), 160);
    ASSERT_EQ(two.Width(), 320);
    ASSERT_EQ(two.Height(), 200);
    // The bevel's rings are one pixel at 1x: the frame (2 px) ends where the red client area
    // starts, at 12; at 2x each ring is two pixels and the client area starts at 24.
    EXPECT_EQ(one.GetPixel(12, 12), clRed);
    EXPECT_NE(one.GetPixel(11, 12), clRed);
    EXPECT_EQ(two.GetPixel(24, 24), clRed);
    EXPECT_NE(two.GetPixel(23, 24), clRed);
    EXPECT_EQ(two.GetPixel(2 * 17, 2 * 17), clBlue) << "the band starts at twice its place";
    EXPECT_EQ(two.GetPixel(2 * 17 - 1, 2 * 17), clRed);
    EXPECT_EQ(two.GetPixel(2 * 47 - 1, 2 * 27 - 1), clBlue) << "and ends at twice its end";
    EXPECT_EQ(two.GetPixel(2 * 47, 2 * 27 - 1), clRed);

    // Everywhere but the text and the frame's corners (where a ring's two colours meet on the
    // diagonal of the 2 x 2 corner instead of around it), pixel (x, y) at 1x is the 2 x 2 block
    // at (2x, 2y).
    int differing = 0;
    for (int y = 0; y < one.Height(); ++y)
        for (int x = 0; x < one.Width(); ++x) {
            if (CaptionBounds.Contains({x, y}) || IsFrameCorner(x, y)) continue;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    if (two.GetPixel(2 * x + dx, 2 * y + dy) != one.GetPixel(x, y) && ++differing <= 5)
                        ADD_FAILURE() << "(" << 2 * x + dx << ", " << 2 * y + dy << ") is not pixel (" << x
                                      << ", " << y << ") of 100 %";
        }
    EXPECT_EQ(differing, 0);

    // The caption is drawn with the form's 8 points at 192 dpi (21 pixels), not blown up from
    // its 11 pixels: the same as text drawn at 21 pixels directly, and not the 1x text doubled.
    TBitmap expected(2 * CaptionBounds.Width(), 2 * CaptionBounds.Height());
    expected.Canvas().FillRect(TRect(0, 0, expected.Width(), expected.Height()), clWhite);
    expected.Canvas().Font().SetHeight(-21);
    expected.Canvas().Font().SetColor(clBlack);
    expected.Canvas().TextOut(0, 0, CaptionText);
    int unlikeDirect = 0, unlikeDoubled = 0;
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x) {
            const TColor shown = two.GetPixel(2 * CaptionBounds.Left + x, 2 * CaptionBounds.Top + y);
            unlikeDirect += shown != expected.GetPixel(x, y);
            unlikeDoubled += shown != one.GetPixel(CaptionBounds.Left + x / 2, CaptionBounds.Top + y / 2);
        }
    EXPECT_EQ(unlikeDirect, 0);
    EXPECT_GT(unlikeDoubled, 100);
}
