// The edit's geometry and pixels in the classic look (text rectangle, selection band, caret,
// horizontal scrolling, alignment, password and cue banner), where a theme moves the text and the
// buttons, and mouse selection. Expected positions come from the font's own partial extents and
// the layout rules.

#include "controls/edits/EditTestSupport.h"

#include "controls/buttons/NuvSpeedButton.h"
#include "platform/raster/Raster.h"
#include "platform/script/ScriptRunner.h"
#include "platform/windows/Window.h"

namespace {

// A custom bevel with no inner or outer style adds no frame, so the text rectangle depends on the
// client rectangle alone.
class EditPaintTest : public EditTest {
protected:
    EditPaintTest() {
        Edit->Bevel().SetMode(bmCustom);
        Edit->Bevel().SetStyleInner(bvNone);
        Edit->Bevel().SetStyleOuter(bvNone);
        Headless.Pump();
    }
    // Extents of the prefixes of a text in the edit's font.
    std::vector<int> Extents(const std::string& text) {
        TBitmap scratch(1, 1);
        scratch.Canvas().Font().Assign(Edit->Font());
        return scratch.Canvas().PartialExtents(text);
    }
    int TextWidth(const std::string& text) {
        TBitmap scratch(1, 1);
        scratch.Canvas().Font().Assign(Edit->Font());
        return scratch.Canvas().TextWidth(text);
    }
    // One text row is the height of "Gg", which the caret height is checked against.
    int Row() {
        TBitmap scratch(1, 1);
        scratch.Canvas().Font().Assign(Edit->Font());
        return scratch.Canvas().TextHeight("Gg");
    }
    // Expected text rectangle: one pixel in from the bevel's client rectangle on every side.
    TRect ExpectedTextRect() {
        TRect r = Edit->Bevel().ClientRect(Edit->ClientRect());
        return {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
};

TEST_F(EditPaintTest, TextRectangleSitsOnePixelInsideTheFrame) {
    EXPECT_EQ(Edit->TextRect(), ExpectedTextRect());
    // eoNarrowHeight drops the top and bottom pixel but keeps the side ones.
    Edit->SetOptions({eoNarrowHeight, eoAllowCopy});
    Headless.Pump();
    TRect r = Edit->Bevel().ClientRect(Edit->ClientRect());
    EXPECT_EQ(Edit->TextRect(), TRect(r.Left + 1, r.Top, r.Right - 1, r.Bottom));
}

TEST_F(EditPaintTest, SelectionBandCoversTheSelectedCells) {
    // The caret is off so that its pixels cannot colour the band.
    Edit->Caret().SetCanEnable(false);
    Edit->SetText("WWWW");
    Focus();
    // Selecting characters 2 and 3 gives a band from e[0] to e[2] - 1 inclusive; the pixels just
    // outside on either side stay the window colour.
    Edit->SetSelStart(2);
    Edit->SetSelLength(2);
    Headless.Pump();
    const TRect t = ExpectedTextRect();
    const std::vector<int> e = Extents("WWWW");
    const TColor high = ColorToRGB(clHighlight), back = ColorToRGB(clWindow);
    const int y = t.Top;
    EXPECT_EQ(PixelAt(*Edit, {t.Left + e[0] - 1, y}), back);
    EXPECT_EQ(PixelAt(*Edit, {t.Left + e[0], y}), high);
    EXPECT_EQ(PixelAt(*Edit, {t.Left + e[2] - 1, y}), high);
    EXPECT_EQ(PixelAt(*Edit, {t.Left + e[2], y}), back);
    // The row below the text is checked only when the text rectangle is taller than one row.
    if (t.Top + Row() < t.Bottom) {
        EXPECT_EQ(PixelAt(*Edit, {t.Left + e[0], t.Top + Row()}), back);
    }

    // Leaving hides the selection (it is kept).
    auto& other = MakeComponent<TNuvEdit>(*Form);
    other.SetBounds(10, 100, 50, 21);
    other.SetParent(Form.get());
    // Focusing another edit hides the band, while SelLength still reports the kept selection.
    other.SetFocus();
    Headless.Pump();
    ASSERT_FALSE(Edit->Focused());
    EXPECT_EQ(PixelAt(*Edit, {t.Left + e[0], y}), back);
    EXPECT_EQ(Edit->SelLength(), 2);
}

TEST_F(EditPaintTest, CaretStandsAtTheLeftEdgeOfItsCharacter) {
    Edit->SetText("WWWW");
    Focus();
    // Caret at character 3 stands after two Ws, at e[1]; it is one pixel wide and one row high.
    Edit->SetCurrentChar(3);
    Headless.Pump();
    const TRect t = ExpectedTextRect();
    const std::vector<int> e = Extents("WWWW");
    const TRect caret = WindowSystem().Caret().Rect();
    EXPECT_EQ(caret.Left, t.Left + e[1]);
    EXPECT_EQ(caret.Top, t.Top);
    EXPECT_EQ(caret.Width(), 1);
    EXPECT_EQ(caret.Height(), Row());
    Edit->SetCurrentChar(1);
    EXPECT_EQ(WindowSystem().Caret().Rect().Left, t.Left);

    // A block caret takes the width and height it is given.
    Edit->Caret().SetStyle(csBlock);
    Edit->Caret().SetWidth(5);
    Edit->Caret().SetHeight(7);
    Headless.Pump();
    EXPECT_EQ(WindowSystem().Caret().Rect().Width(), 5);
    EXPECT_EQ(WindowSystem().Caret().Rect().Height(), 7);
}

TEST_F(EditPaintTest, LongTextScrollsTheCaretAQuarterIn) {
    Edit->SetWidth(60);
    const std::string text(30, 'W');
    Edit->SetText(text);
    Focus();
    const TRect t = ExpectedTextRect();
    const int D = t.Width();
    const std::vector<int> e = Extents(text);
    const int W = TextWidth(text);
    // p becomes the first caret position whose left edge, t.Left + e[p - 2], is at or past the
    // right edge of the text rectangle.
    int p = 2;
    while (t.Left + e[std::size_t(p - 2)] < t.Right)
        ++p;
    Edit->SetCurrentChar(p);
    Headless.Pump();
    // The scroll brings the caret to a quarter of D in from the right, kept at or below 0 and
    // never leaving a gap after the text. With D = 56 and the caret 3 pixels past t.Right, the
    // offset is -3 - 14 = -17.
    int expected = t.Right - (t.Left + e[std::size_t(p - 2)]) - D / 4;
    if (expected > 0) expected = 0;
    if (W + expected < D) expected = D - W;
    EXPECT_EQ(Edit->DisplayText().ScrollOffset(), expected);
    EXPECT_EQ(WindowSystem().Caret().Rect().Left, t.Right - D / 4);
    Key(VK_HOME);
    // Home scrolls back to 0, and End to D - W, where the end of the text meets the right edge.
    EXPECT_EQ(Edit->DisplayText().ScrollOffset(), 0);
    Key(VK_END);
    EXPECT_EQ(Edit->DisplayText().ScrollOffset(), D - W);
}

TEST_F(EditPaintTest, AlignmentPlacesNarrowText) {
    Edit->SetText("ab");
    const int D = ExpectedTextRect().Width(), W = TextWidth("ab");
    // For text narrower than the rectangle, the scroll offset is the alignment shift: (D - W) / 2
    // centred, D - W right-justified.
    Edit->SetAlignment(taCenter);
    EXPECT_EQ(Edit->DisplayText().ScrollOffset(), (D - W) / 2);
    Edit->SetAlignment(taRightJustify);
    EXPECT_EQ(Edit->DisplayText().ScrollOffset(), D - W);
}

TEST_F(EditPaintTest, PasswordCharacterIsWhatIsMeasured) {
    Edit->SetText("hello world");
    Edit->SetPasswordChar(U'*');
    // The display string and its width come from eleven stars, while Text keeps the real
    // characters.
    EXPECT_EQ(Edit->DisplayString(), "***********");
    EXPECT_EQ(Edit->DisplayText().Width(), TextWidth("***********"));
    EXPECT_EQ(Edit->Text(), "hello world");
}

TEST_F(EditPaintTest, CueBannerShowsOnlyWhileEmptyAndUnfocused) {
    // The caret is off so that its pixels are not counted as banner.
    Edit->Caret().SetCanEnable(false);
    Edit->SetCueBanner("Enter detail name mask here");
    Headless.Pump();
    // The banner is drawn smoothed in gray: count what is not background.
    auto grayPixels = [&] {
        int n = 0;
        const TRect t = ExpectedTextRect();
        for (int y = t.Top; y < t.Bottom; ++y)
            for (int x = t.Left; x < t.Right; ++x)
                if (PixelAt(*Edit, {x, y}) != ColorToRGB(clWindow)) ++n;
        return n;
    };
    // The threshold of 20 only asks that the banner has left some ink; after focus every pixel
    // must be the window colour.
    EXPECT_GT(grayPixels(), 20);
    Focus();
    EXPECT_EQ(grayPixels(), 0);
}

TEST_F(EditPaintTest, MouseClickDragDoubleAndTripleClick) {
    Edit->SetText("ab cd");
    const TRect t = ExpectedTextRect();
    const std::vector<int> e = Extents("ab cd");
    const int y = t.Top + 3;
    // A click at e[1], just after b, puts the caret at 3 and focuses the edit.
    Headless.Click(*Edit, TPoint{t.Left + e[1], y});
    Headless.Pump();
    EXPECT_TRUE(Edit->Focused());
    EXPECT_EQ(Edit->CurrentChar(), 3);

    // Drag from before b to after the space.
    const TPoint from = Headless.ScreenPoint(*Edit, TPoint{t.Left + e[0], y});
    const TPoint to = Headless.ScreenPoint(*Edit, TPoint{t.Left + e[2], y});
    // A second between gestures keeps them from being counted as double or triple clicks.
    Headless.AdvanceTime(1000);
    Headless.MouseMove(from);
    Headless.MouseDown(from);
    Headless.MouseMove(to);
    Headless.MouseUp(to);
    Headless.Pump();
    // The drag from after a to after the space selects b and the space.
    EXPECT_EQ(Edit->SelStart(), 2);
    EXPECT_EQ(Edit->SelLength(), 2);

    // Shift+click extends from the caret.
    Headless.AdvanceTime(1000);
    // Shift+click extends from the anchor at 2 to position 6, the end of the text.
    Headless.Click(*Edit, TPoint{t.Left + e[4], y}, mbLeft, ssShift);
    Headless.Pump();
    EXPECT_EQ(Edit->SelStart(), 2);
    EXPECT_EQ(Edit->SelLength(), 4);

    Headless.AdvanceTime(1000);
    Headless.DoubleClick(*Edit, TPoint{t.Left + e[3], y});
    Headless.Pump();
    EXPECT_EQ(Edit->SelText(), "cd");
    // With no time advanced, this click follows the double click as a third click and selects the
    // whole text.
    Headless.Click(*Edit, TPoint{t.Left + e[3], y});
    Headless.Pump();
    EXPECT_EQ(Edit->SelText(), "ab cd");
}

TEST_F(EditPaintTest, DraggingTheSelectionMovesTheText) {
    Edit->SetText("ab cd");
    Focus();
    Edit->SetSelStart(1);
    Edit->SetSelLength(2);
    const TRect t = ExpectedTextRect();
    const std::vector<int> e = Extents("ab cd");
    const int y = t.Top + 3;
    // The press falls inside the selected "ab", so the drag moves that text past the end instead
    // of selecting.
    const TPoint inside = Headless.ScreenPoint(*Edit, TPoint{t.Left + e[0], y});
    const TPoint end = Headless.ScreenPoint(*Edit, TPoint{t.Left + e[4] + 2, y});
    Headless.MouseMove(inside);
    Headless.MouseDown(inside);
    Headless.MouseMove(end);
    Headless.MouseUp(end);
    Headless.Pump();
    EXPECT_EQ(Edit->Text(), " cdab");
    EXPECT_EQ(Edit->SelText(), "ab");
    // Undoing the move takes two steps.
    Edit->Undo();
    Edit->Undo();
    EXPECT_EQ(Edit->Text(), "ab cd");
}

TEST_F(EditPaintTest, CustomButtonsSitInsideTheFrame) {
    TNuvSpecialButton& right = Edit->CustomButtons().Add();
    TNuvSpecialButton& left = Edit->CustomButtons().Add();
    left.SetAlignment(taLeftJustify);
    Headless.Pump();
    const TRect inner = Edit->Bevel().ClientRect(Edit->ClientRect());
    // Each button is 16 pixels wide, and the text keeps one more pixel beyond it on the side where
    // the button sits.
    EXPECT_EQ(Edit->TextRect(), TRect(inner.Left + 17, inner.Top + 1, inner.Right - 17, inner.Bottom - 1));
    EXPECT_EQ(left.Button().BoundsRect(), TRect(inner.Left, inner.Top + 1, inner.Left + 16, inner.Bottom - 1));
    EXPECT_EQ(right.Button().BoundsRect(), TRect(inner.Right - 16, inner.Top + 1, inner.Right, inner.Bottom - 1));
    EXPECT_EQ(right.Button().ButtonStyle(), ubsIntegrated);

    std::vector<int> clicks;
    Edit->OnBtnClick = [&](TObject*, TNuvSpeedButton*, int index) { clicks.push_back(index); };
    left.OnClick = [&](TObject*, int index) { clicks.push_back(100 + index); };
    Headless.Click(right.Button());
    Headless.AdvanceTime(1000);
    Headless.Click(left.Button());
    Headless.Pump();
    // Clicking the right button gives 0; the left one gives 1 from the edit's OnBtnClick and then
    // 101 from its own OnClick.
    EXPECT_EQ(clicks, (std::vector<int>{0, 1, 101}));

    // Buttons wider than the edit leave no room for text, and the room never turns inside out.
    Edit->CustomButtons().Add();
    // One button as wide as the edit leaves no room, and PaintRect's width stays at 0 rather than
    // going negative.
    Edit->SetCustomButtonWidth(Edit->Width());
    Headless.Pump();
    EXPECT_EQ(Edit->PaintRect().Width(), 0);
}

// A theme's field moves the text a pixel right and down. The buttons keep a pixel off the
// field's top and bottom, except in the classic window's border, where they fill its height.
TEST_F(EditTest, TheLookPlacesTextAndButtonsInTheField) {
    struct TCase {
        TNuvBevelMode Bevel;
        TNuvThemeMode Mode;
        int TextInset, ButtonInset;
    };
    // Under a native theme the text moves one pixel right and down; only the unthemed classic
    // bevel gives the buttons the field's full height.
    const TCase cases[] = {
        {bmWindows, ttmNone, 0, 0},
        {bmWindows, ttmNative, 1, 1},
        {bmCustom, ttmNone, 0, 1},
        {bmCustom, ttmNative, 1, 1},
    };
    TNuvSpecialButton& button = Edit->CustomButtons().Add();
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Bevel) << " " << int(c.Mode));
        Edit->Bevel().SetMode(c.Bevel);
        Edit->SetThemeMode(c.Mode);
        // A change of bevel mode alone does not place the buttons again.
        Edit->SetBorders();
        Headless.Pump();
        ASSERT_EQ(Edit->GetEffectiveThemeMode(), c.Mode);
        const TRect p = Edit->PaintRect();
        // The text sits 1 + TextInset in from PaintRect's left and top, and 1 in from its right
        // and bottom; the button sits just right of PaintRect, 16 wide.
        EXPECT_EQ(Edit->TextRect(),
                  TRect(p.Left + 1 + c.TextInset, p.Top + 1 + c.TextInset, p.Right - 1, p.Bottom - 1));
        EXPECT_EQ(button.Button().BoundsRect(),
                  TRect(p.Right, p.Top + c.ButtonInset, p.Right + 16, p.Bottom - c.ButtonInset));
    }
}

TEST_F(EditTest, ScriptTypesIntoTheEditByName) {
    TScriptRunner runner(Headless);
    // Ctrl+Right stops after the first word, at 6, and Shift+End selects the rest. Typing "!"
    // replaces that selection, MaxLength 6 then refuses the next letter, and a single Ctrl+Z
    // brings back the text from before the replacement.
    const TScriptResult result = runner.Run("click Edit1\n"
                                            "type h\xC3\xA9llo w\xC3\xB6rld\n"
                                            "expect Edit1 Text h\xC3\xA9llo w\xC3\xB6rld\n"
                                            "key Home\n"
                                            "key Ctrl+Right\n"
                                            "expect Edit1 CurrentChar 6\n"
                                            "key Shift+End\n"
                                            "expect Edit1 SelLength 6\n"
                                            "type !\n"
                                            "expect Edit1 Text h\xC3\xA9llo!\n"
                                            "set Edit1 MaxLength 6\n"
                                            "type x\n"
                                            "expect Edit1 Text h\xC3\xA9llo!\n"
                                            "key Ctrl+Z\n"
                                            "expect Edit1 Text h\xC3\xA9llo w\xC3\xB6rld\n"
                                            "set Edit1 Text abc\n"
                                            "expect Edit1 CurrentChar 1\n"
                                            "set Edit1 PasswordChar *\n"
                                            "expect Edit1 Options [eoAllowCopy,eoAllowCut,eoAllowPaste]\n"
                                            "expect Edit1 CustomButtonsStyle ubsIntegrated\n");
    EXPECT_TRUE(result.Ok) << result.Message;
}

} // namespace
