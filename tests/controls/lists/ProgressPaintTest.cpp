// The progress bar's pictures: the cells and the solid bar in every direction without a theme,
// the themed frame and chunk, the text, owner drawing, and what a change of the value redraws.

#include "../ControlsTestSupport.h"

#include "controls/lists/NuvProgress.h"
#include "platform/windows/Window.h"
#include "support/PixelPicture.h"
#include "themes/NuvClass.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesConst.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The control's own colour, the bevel's shadow and light, the cells.
const TLegend Legend{{clYellow, '.'}, {clBtnShadow, 's'}, {clBtnHighlight, 'h'}, {clNavy, '#'},
                     {clRed, 'r'},    {clLime, 'g'},      {clBlue, 'b'},         {clFuchsia, 'f'}};

class ProgressPaint : public ControlsTest {
protected:
    ProgressPaint() : Form(MakeForm({0, 0, 300, 200}, clWhite)) {}
    ~ProgressPaint() override { Form.reset(); }

    template <class T = TNuvProgress> T& Make(TRect bounds) {
        auto& p = MakeComponent<T>(*Form);
        p.SetBoundsRect(bounds);
        p.SetColor(clYellow);
        p.SetParent(Form.get());
        return p;
    }
    [[nodiscard]] bool NothingInvalidated() const {
        return WindowSystem().GetUpdateRegion(Form->WindowHandle()).IsEmpty();
    }

    std::unique_ptr<TForm> Form;
};

// ---- no theme: exact pixels --------------------------------------------------------------
//
// Every picture has the lowered one-pixel bevel: shadow on the left column and top row, light on
// the right column and bottom row (the bottom-left pixel is shadow, the top-right one light).
// Inside it, inner = (1, 1, W - 1, H - 1).

const char* const HorzTop = "sssssssssssssssssssssh";
const char* const HorzEmpty = "s....................h";
const char* const HorzBottom = "shhhhhhhhhhhhhhhhhhhhh";

std::string Horizontal(const char* cellRow) {
    return Rows(HorzTop, HorzEmpty, cellRow, cellRow, cellRow, HorzEmpty, HorzBottom);
}

std::string HorizontalSolid(const char* row) {
    return Rows(HorzTop, row, row, row, row, row, HorzBottom);
}

// 7 x 22: rows listed by the ones that differ from "s.....h".
std::string Vertical(const std::vector<int>& rows, const char* row) {
    std::string s = Rows("ssssssh");
    for (int y = 1; y <= 20; ++y) {
        bool lit = false;
        for (int r : rows)
            lit = lit || r == y;
        s += '\n' + std::string(lit ? row : "s.....h");
    }
    return s + Rows("shhhhhh");
}

std::vector<int> Span(int from, int to) {
    std::vector<int> v;
    for (int y = from; y <= to; ++y)
        v.push_back(y);
    return v;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(ProgressPaint, CellsAndSolidBarInEveryDirectionWithoutTheme) {
    struct TCase {
        const char* Name;
        bool Vert;
        TNuvProgressStyle Style;
        TNuvMeterDirection Direction;
        int Cells, HSpace, VSpace, Percent;
        std::string Picture;
    };
    // Horizontal cells: inner width 20, 4 cells, HSpace 2: length Trunc((20 - 8) / 4) = 3, pitch
    // 5, cell i from x = 1 + 5i + 2 to 1 + 5(i + 1); rows 1 + VSpace .. 6 - VSpace. 60 % lights
    // Round(2.4) = 2 cells. Vertical cells: inner height 20, VSpace 2, the same arithmetic in y,
    // columns 1 + HSpace .. 6 - HSpace. Solid bar: Trunc(60 * 20 / 100) = 12 pixels.
    const TCase cases[] = {
        {"cells left to right", false, pgSmallBar, mdHorizontal, 4, 2, 1, 60,
         Horizontal("s..###..###..........h")},
        {"cells right to left", false, pgSmallBar, mdHorizontalReverse, 4, 2, 1, 60,
         Horizontal("s............###..###h")},
        {"cells top to bottom", true, pgSmallBar, mdVertical, 4, 1, 2, 60,
         Vertical(Join(Span(3, 5), Span(8, 10)), "s.###.h")},
        {"cells bottom to top", true, pgSmallBar, mdVerticalReverse, 4, 1, 2, 60,
         Vertical(Join(Span(13, 15), Span(18, 20)), "s.###.h")},
        // 5 cells of 2 pixels, pitch 4: 50 % lights Round(2.5) = 2, 70 % Round(3.5) = 4.
        {"a half cell rounds down to even", false, pgSmallBar, mdHorizontal, 5, 2, 1, 50,
         Horizontal("s..##..##............h")},
        {"a half cell rounds up to even", false, pgSmallBar, mdHorizontal, 5, 2, 1, 70,
         Horizontal("s..##..##..##..##....h")},
        {"no cells lit at 0 %", false, pgSmallBar, mdHorizontal, 4, 2, 1, 0, Horizontal(HorzEmpty)},
        {"all cells lit at 100 %", false, pgSmallBar, mdHorizontal, 4, 2, 1, 100,
         Horizontal("s..###..###..###..###h")},
        // 10 cells with HSpace 2 leave Trunc((20 - 20) / 10) = 0 pixels a cell: one bar over the
        // filled part (1, 1, 13, 6) inset by the gaps.
        {"no room for cells: one inset bar", false, pgSmallBar, mdHorizontal, 10, 2, 1, 60,
         Horizontal("s..########..........h")},
        {"solid bar left to right", false, pgBar, mdHorizontal, 4, 2, 1, 60,
         HorizontalSolid("s############........h")},
        {"solid bar right to left", false, pgBar, mdHorizontalReverse, 4, 2, 1, 60,
         HorizontalSolid("s........############h")},
        {"solid bar top to bottom", true, pgBar, mdVertical, 4, 2, 1, 60, Vertical(Span(1, 12), "s#####h")},
        {"solid bar bottom to top", true, pgBar, mdVerticalReverse, 4, 2, 1, 60,
         Vertical(Span(9, 20), "s#####h")},
        // Unthemed, without the platform's visual styles, the themed style draws cells.
        {"the themed style without theme draws cells", false, pgXPBar, mdHorizontal, 4, 2, 1, 60,
         Horizontal("s..###..###..........h")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto& p = Make(c.Vert ? TRect{10, 10, 17, 32} : TRect{10, 10, 32, 17});
        p.SetStyle(c.Style);
        p.SetDirection(c.Direction);
        p.SmallBar().SetBarCount(c.Cells);
        p.SmallBar().SetHSpace(c.HSpace);
        p.SmallBar().SetVSpace(c.VSpace);
        p.SetPosition(c.Percent);
        Headless.Pump();
        EXPECT_EQ(Art(Snapshot(p), Legend), c.Picture);
        delete &p;
    }
}

// A full-size bar: inner width 187, 10 cells, HSpace 3: cells of 15 pixels at a pitch of 18;
// 68 % lights Round(6.8) = 7, the first spanning x from inner.Left + 3 to inner.Left + 18.
TEST_F(ProgressPaint, FullSizeBarLightsSevenCellsOfFifteenPixels) {
    auto& p = Make({10, 10, 199, 26}); // 189 x 16, inner (1, 1, 188, 15)
    p.SetPosition(68);
    const TBitmap b = Snapshot(p);
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < 188; ++x) {
            bool lit = false;
            for (int i = 0; i < 7; ++i)
                lit = lit || (x >= 1 + 18 * i + 3 && x < 1 + 18 * (i + 1) && y >= 4 && y < 12);
            ASSERT_EQ(b.GetPixel(x, y), lit ? clNavy : clYellow) << "at " << x << "," << y;
        }
}

TEST_F(ProgressPaint, OnGetColorChoosesEachCellsColourOnlyInTheColourStyle) {
    auto& p = Make({10, 10, 32, 17});
    p.SmallBar().SetBarCount(4);
    p.SmallBar().SetHSpace(2);
    p.SmallBar().SetVSpace(1);
    p.SetPosition(100);
    std::vector<int> asked;
    p.OnGetColor = [&](TObject* sender, std::uint8_t nr, TColor& color) {
        EXPECT_EQ(sender, &p);
        EXPECT_EQ(color, clNavy) << "each cell starts from the cells' colour";
        asked.push_back(nr);
        const TColor colors[] = {clRed, clLime, clBlue, clFuchsia};
        color = colors[nr];
    };
    Headless.Pump();
    EXPECT_EQ(Art(Snapshot(p), Legend), Horizontal("s..###..###..###..###h"));
    EXPECT_TRUE(asked.empty());

    p.SetStyle(pgSmallBarColor);
    EXPECT_EQ(Art(Snapshot(p), Legend), Horizontal("s..rrr..ggg..bbb..fffh"));
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(ProgressPaint, OwnerDrawGetsTheFilledTheEmptyAndTheInnerArea) {
    struct TCase {
        TNuvMeterDirection Direction;
        TRect Bounds, Dest, NotDest, Inner;
    };
    // 30 % of an inner length of 100.
    const TCase cases[] = {
        {mdHorizontal, {10, 10, 112, 32}, {1, 1, 31, 21}, {31, 1, 101, 21}, {1, 1, 101, 21}},
        {mdHorizontalReverse, {10, 10, 112, 32}, {71, 1, 101, 21}, {1, 1, 71, 21}, {1, 1, 101, 21}},
        {mdVertical, {10, 10, 32, 112}, {1, 1, 21, 31}, {1, 31, 21, 101}, {1, 1, 21, 101}},
        {mdVerticalReverse, {10, 10, 32, 112}, {1, 71, 21, 101}, {1, 1, 21, 71}, {1, 1, 21, 101}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << int(c.Direction));
        auto& p = Make(c.Bounds);
        p.SetStyle(pgOwnerDraw);
        p.SetDirection(c.Direction);
        p.SetPosition(30);
        TRect dest, notDest, inner;
        int calls = 0;
        p.OnPaint = [&](TObject* sender, TCanvas& canvas, const TRect& d, const TRect& n, const TRect& a) {
            EXPECT_EQ(sender, &p);
            ++calls, dest = d, notDest = n, inner = a;
            canvas.FillRect(d, clRed);
        };
        p.Invalidate();
        Headless.Pump();
        ASSERT_GE(calls, 1);
        EXPECT_EQ(dest, c.Dest);
        EXPECT_EQ(notDest, c.NotDest);
        EXPECT_EQ(inner, c.Inner);
        // Inside the frame only what the handler drew: no cells, no bar.
        const TBitmap b = Snapshot(p);
        int wrong = 0;
        for (int y = c.Inner.Top; y < c.Inner.Bottom; ++y)
            for (int x = c.Inner.Left; x < c.Inner.Right; ++x)
                wrong += b.GetPixel(x, y) != (c.Dest.Contains(TPoint{x, y}) ? clRed : clYellow);
        EXPECT_EQ(wrong, 0);
        delete &p;
    }
}

// A drawing event that moves the value does not draw again from inside the drawing; the new
// value shows at the next paint.
TEST_F(ProgressPaint, AValueChangedWhileDrawingIsDrawnNextTime) {
    auto& p = Make({10, 10, 112, 22});
    p.SetStyle(pgOwnerDraw);
    p.SetPosition(30);
    std::vector<TRect> drawn;
    p.OnPaint = [&](TObject*, TCanvas& canvas, const TRect& d, const TRect&, const TRect&) {
        drawn.push_back(d);
        canvas.FillRect(d, clRed);
        if (drawn.size() == 1) p.SetPosition(90);
    };
    p.Invalidate();
    Headless.Pump();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], TRect(1, 1, 31, 11));
    EXPECT_EQ(p.Position(), 90);
    EXPECT_EQ(p.DrawnValue(), 30);
    EXPECT_TRUE(NothingInvalidated());
    p.Invalidate();
    Headless.Pump();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1], TRect(1, 1, 91, 11));
}

// ---- text ---------------------------------------------------------------------------------

// Over the filled part the text shows in the background colour, over the rest in the bar colour;
// with UseFontColor it is drawn once in the font's colour.
TEST_F(ProgressPaint, TextSwapsColoursAtTheEdgeOfTheBar) {
    auto& p = Make({10, 10, 112, 42}); // inner (1, 1, 101, 31), bar to x = 51 at 50 %
    p.SetStyle(pgBar);
    p.SetPosition(50);
    p.Font().SetColor(clRed);
    p.Font().SetSize(14);
    p.SetCaption("MMMMMMMM");
    p.SetOptionsText(toCaption);
    auto reddish = [](TColor c) { return GetRValue(c) > GetGValue(c) + 40; };
    auto look = [&](int& textOnBar, int& textOnRest, int& red) {
        const TBitmap b = Snapshot(p);
        textOnBar = textOnRest = red = 0;
        for (int y = 1; y < 31; ++y)
            for (int x = 1; x < 101; ++x) {
                const TColor c = b.GetPixel(x, y);
                if (reddish(c)) ++red;
                if (x < 51 && c != clNavy) ++textOnBar;
                if (x >= 51 && c != clYellow) ++textOnRest;
            }
    };
    int onBar = 0, onRest = 0, red = 0;
    look(onBar, onRest, red);
    EXPECT_GT(onBar, 20);
    EXPECT_GT(onRest, 20);
    EXPECT_EQ(red, 0) << "the font's colour is not used";

    p.SetUseFontColor(true);
    look(onBar, onRest, red);
    EXPECT_GT(red, 20);

    p.SetUseFontColor(false);
    p.SetCaption("50%");
    const TBitmap asCaption = Snapshot(p);
    p.SetOptionsText(toPercent);
    p.SetCaption("ignored");
    EXPECT_TRUE(SamePixels(Snapshot(p), asCaption)) << "the percentage reads 50%";

    p.SetOptionsText(toNoText);
    EXPECT_EQ(InkBox(Snapshot(p), clYellow), TRect(0, 0, 102, 32)) << "the frame";
    EXPECT_EQ(Art(Snapshot(p), Legend).find('?'), std::string::npos) << "nothing but bar, frame and ground";
}

// ---- themed ---------------------------------------------------------------------------------

// A themed meter is the frame detail over the whole control and the chunk detail over the filled
// part, as the theme services paint them, whatever the style and text settings say.
TEST_F(ProgressPaint, ThemedMeterIsTheBarAndChunkDetailsOfTheServices) {
    struct TCase {
        TNuvMeterDirection Direction;
        TRect Bounds;
        TThemedProgress Bar, Chunk;
        TRect Dest; // the renderer's content rectangle of the bar is the whole control
    };
    const TCase cases[] = {
        {mdHorizontal, {10, 10, 110, 26}, tpBar, tpChunk, {0, 0, 68, 16}},
        {mdHorizontalReverse, {10, 10, 110, 26}, tpBar, tpChunk, {32, 0, 100, 16}},
        {mdVertical, {10, 10, 26, 110}, tpBarVert, tpChunkVert, {0, 0, 16, 68}},
        {mdVerticalReverse, {10, 10, 26, 110}, tpBarVert, tpChunkVert, {0, 32, 16, 100}},
    };
    for (const TCase& c : cases)
        for (TNuvProgressStyle style : {pgSmallBar, pgBar, pgOwnerDraw}) {
            SCOPED_TRACE(testing::Message() << "direction " << int(c.Direction) << ", style " << int(style));
            auto& p = Make(c.Bounds);
            p.SetThemeMode(ttmNative);
            p.SetStyle(style);
            p.SetDirection(c.Direction);
            p.SetOptionsText(toPercent);
            p.OnPaint = [](TObject*, TCanvas& canvas, const TRect& d, const TRect&, const TRect&) {
                canvas.FillRect(d, clRed);
            };
            p.SetPosition(68);

            const TRect client(0, 0, c.Bounds.Width(), c.Bounds.Height());
            TBitmap expected(client.Width(), client.Height());
            expected.Canvas().FillRect(client, clYellow);
            TNuvThemeServices& services = NuvThemeServices();
            services.DrawElement(ttmNative, &expected.Canvas(), c.Bar, client, nullptr);
            ASSERT_EQ(services.ContentRect(ttmNative, &expected.Canvas(), GetDetails(c.Bar), client), client);
            services.DrawElement(ttmNative, &expected.Canvas(), c.Chunk, c.Dest, nullptr);
            EXPECT_TRUE(SamePixels(Snapshot(p), expected));
            delete &p;
        }
}

// A visual-styles engine that is there, records what it is asked to draw and answers a chosen
// content rectangle for the frame.
class TRecordingStyles final : public TNuvNoVisualStyles {
public:
    struct TCall {
        TThemedElementDetails Details;
        TRect R;
    };
    TRecordingStyles(std::vector<TCall>& calls, std::optional<TRect> content)
        : FCalls(calls), FContent(content) {}
    [[nodiscard]] bool Available() const override { return true; }
    [[nodiscard]] bool Enabled() const override { return true; }
    bool DrawElement(HDC, const TThemedElementDetails& Details, const TRect& R, const TRect*) override {
        FCalls.push_back({Details, R});
        return true;
    }
    bool ContentRect(HDC, const TThemedElementDetails&, const TRect&, TRect& Content) override {
        if (!FContent) return false;
        Content = *FContent;
        return true;
    }

private:
    std::vector<TCall>& FCalls;
    std::optional<TRect> FContent;
};

TEST_F(ProgressPaint, PlatformStylesDrawFrameAndChunkInsideTheContentRectangle) {
    struct TCase {
        const char* Name;
        TNuvThemeMode Mode;
        TNuvProgressStyle Style;
        TNuvBevelMode BevelMode;
        std::optional<TRect> Content;
        std::vector<std::pair<TThemedProgress, TRect>> Expected;
    };
    // 100 x 16 at 50 %.
    const TCase cases[] = {
        {"content (2, 3, 98, 13): the chunk is 48 of its 96 pixels",
         ttmPlatform,
         pgSmallBar,
         bmCustom,
         TRect{2, 3, 98, 13},
         {{tpBar, {0, 0, 100, 16}}, {tpChunk, {2, 3, 50, 13}}}},
        {"an empty content rectangle leaves one pixel of frame",
         ttmPlatform,
         pgBar,
         bmCustom,
         TRect{},
         {{tpBar, {0, 0, 100, 16}}, {tpChunk, {1, 1, 50, 15}}}},
        // Unthemed, the themed style still asks the platform for its chunk; the frame is the
        // classic bevel (inner (1, 1, 99, 15)) unless the bevel is the platform's.
        {"the themed style on an unthemed control",
         ttmNone,
         pgXPBar,
         bmCustom,
         std::nullopt,
         {{tpChunk, {1, 1, 50, 15}}}},
        {"the platform's bevel on an unthemed control",
         ttmNone,
         pgXPBar,
         bmWindows,
         std::nullopt,
         {{tpBar, {0, 0, 100, 16}}, {tpChunk, {0, 0, 50, 16}}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<TRecordingStyles::TCall> calls;
        TVisualStylesScope styles(std::make_unique<TRecordingStyles>(calls, c.Content));
        ASSERT_TRUE(NuvApplication().UseXPThemes());
        auto& p = Make({10, 10, 110, 26});
        p.SetThemeMode(c.Mode);
        p.SetStyle(c.Style);
        p.Bevel().SetMode(c.BevelMode);
        p.SetPosition(50);
        Headless.Pump();
        calls.clear();
        p.Invalidate();
        Headless.Pump();
        std::vector<std::pair<TThemedProgress, TRect>> seen;
        for (const auto& call : calls)
            if (call.Details.Element == teProgress)
                seen.emplace_back(TThemedProgress(GetDetailOrd(call.Details)), call.R);
        EXPECT_EQ(seen, c.Expected);
        delete &p;
        Headless.Pump();
    }
}

// ---- redraw policy --------------------------------------------------------------------------

// A step of less than Delta draws and invalidates nothing; a step of Delta or more, or one that
// reaches 0 or 100, is drawn at once onto the control without a paint pass.
TEST_F(ProgressPaint, OnlyStepsOfDeltaOrToTheEndsAreDrawnAtOnce) {
    auto& p = Make<TCounting<TNuvProgress>>({10, 10, 112, 22}); // inner width 100: 1 % per pixel
    p.SetStyle(pgBar);
    p.SetDelta(5);
    p.SetPosition(10);
    Headless.Pump();
    ASSERT_GT(p.Paints, 0);
    const int paints = p.Paints;
    // The bar shows Percent when the pixel of the last percent is bar and the next one is not.
    auto shows = [&](int percent) {
        const TColor last = percent > 0 ? clNavy : ColorToRGB(clBtnShadow);
        const TColor next = percent < 100 ? clYellow : ColorToRGB(clBtnHighlight);
        return PixelAt(p, {percent, 5}) == last && PixelAt(p, {percent + 1, 5}) == next;
    };
    struct TStep {
        int To;
        bool Drawn;
    };
    const TStep steps[] = {{13, false}, {15, true}, {19, false}, {98, true}, {100, true},
                           {97, false}, {95, true}, {2, true},   {0, true}};
    int shown = 10;
    for (const TStep& s : steps) {
        SCOPED_TRACE(testing::Message() << "to " << s.To);
        p.SetPosition(s.To);
        EXPECT_TRUE(NothingInvalidated());
        if (s.Drawn) shown = s.To;
        EXPECT_EQ(p.DrawnValue(), shown);
        EXPECT_TRUE(shows(shown));
    }
    EXPECT_EQ(p.Paints, paints) << "no paint pass ran";

    p.Add(3); // 3 %: under Delta
    EXPECT_TRUE(shows(0));
    p.Invalidate();
    Headless.Pump();
    EXPECT_TRUE(shows(3)) << "the next paint shows the value";
    EXPECT_EQ(p.DrawnValue(), 3);
}

TEST_F(ProgressPaint, AHiddenOrBatchedMeterDrawsNothingUntilItsPaint) {
    auto& p = Make({10, 10, 112, 22});
    p.SetStyle(pgBar);
    Headless.Pump();
    p.SetVisible(false);
    Headless.Pump();
    p.SetPosition(50);
    EXPECT_EQ(PixelAt(p, {20, 5}), clWhite) << "the form shows where the hidden meter is";
    p.SetVisible(true);
    Headless.Pump();
    EXPECT_EQ(PixelAt(p, {20, 5}), clNavy);

    p.BeginUpdate();
    p.SetPosition(10);
    EXPECT_EQ(PixelAt(p, {20, 5}), clNavy) << "nothing is drawn inside the bracket";
    p.EndUpdate(true);
    Headless.Pump();
    EXPECT_EQ(PixelAt(p, {20, 5}), clYellow);
}

// Without a colour of its own the meter shows its parent under it; since outside painting what
// lies under it is its own old picture, a step is then left to the paint pass.
TEST_F(ProgressPaint, WithoutColourTheParentShowsThrough) {
    auto& p = Make({10, 10, 112, 22});
    p.SetStyle(pgBar);
    p.SetColor(clNone);
    p.SetPosition(50);
    Headless.Pump();
    EXPECT_EQ(PixelAt(p, {50, 5}), clNavy);
    EXPECT_EQ(PixelAt(p, {51, 5}), clWhite);
    p.SetPosition(20);
    EXPECT_FALSE(NothingInvalidated());
    Headless.Pump();
    EXPECT_EQ(PixelAt(p, {20, 5}), clNavy);
    EXPECT_EQ(PixelAt(p, {21, 5}), clWhite) << "the old bar is gone";
}

// Only the visible part is built, and it is the same as that part of the whole picture.
TEST_F(ProgressPaint, APartlyVisibleMeterShowsItsVisiblePartUnchanged) {
    auto& whole = Make({10, 10, 110, 26});
    auto& cut = Make({-50, 100, 50, 116}); // half of it left of the form
    for (TNuvProgress* p : {&whole, &cut}) {
        p->SetThemeMode(ttmNative);
        p->SetPosition(68);
    }
    Headless.Pump();
    const TBitmap a = Snapshot(whole), b = Snapshot(cut);
    for (int y = 0; y < 16; ++y)
        for (int x = 50; x < 100; ++x)
            ASSERT_EQ(b.GetPixel(x, y), a.GetPixel(x, y)) << "at " << x << "," << y;
    whole.SetPosition(90);
    cut.SetPosition(90);
    const TBitmap c = Snapshot(whole), d = Snapshot(cut);
    for (int y = 0; y < 16; ++y)
        for (int x = 50; x < 100; ++x)
            ASSERT_EQ(d.GetPixel(x, y), c.GetPixel(x, y)) << "drawn at once, at " << x << "," << y;
}

// A theme change repaints the meter whatever its own mode, since it may be themed through its
// parent or the platform's bevel.
TEST_F(ProgressPaint, ThemeChangeInvalidatesAnUnthemedMeter) {
    auto& p = Make({10, 10, 112, 22});
    Headless.Pump();
    ASSERT_TRUE(NothingInvalidated());
    p.Perform(CM_NUVTHEMECHANGED);
    const TRegion update = WindowSystem().GetUpdateRegion(Form->WindowHandle());
    EXPECT_TRUE(update.Contains({10, 10}));
    EXPECT_TRUE(update.Contains({111, 21}));
}

} // namespace
