/*
 * Tests a header control on a headless desktop. The fixture puts a 200 x 20 header of three named
 * sections on a form and records every click, track and resize event as a line of text in Events.
 * Tests drive the header directly or through TScriptRunner scripts, whose commands (down, up,
 * move, drag, key, expect, set) name sections and controls. They then check section geometry,
 * pixel colours read through PixelAt, the order of events, the cursor, and the release of capture
 * and keyboard grab.
 */
#include "WindowTestSupport.h"

#include "platform/widgets/ComCtrls.h"
#include "platform/script/ScriptRunner.h"

namespace {

// A header 200 x 20 at the top of a form, sections "One" 50, "Two" 60 (30 to 100 wide) and
// "Three" 40; every event is written down.
class HeaderForm : public HeadlessTest {
protected:
    // The form is 200 wide, so the header aligned to its top is 200 wide too. S1 to S3 are the
    // names the scripts use for the sections.
    void SetUp() override {
        Form = ShowForm(Headless, TRect::FromSize(100, 100, 200, 100), clWhite, "Main");
        Header = &MakeComponent<THeaderControl>(*Form);
        Header->SetName("Header");
        Header->SetParent(Form.get());
        Header->SetHeight(20);
        // The sections lie from left to right: One on 0..50, Two on 50..110 and Three on 110..150,
        // with 50 pixels of empty header after them.
        Header->Sections().Add("One", 50).SetName("S1");
        THeaderSection& two = Header->Sections().Add("Two", 60);
        two.SetName("S2");
        two.SetMinWidth(30);
        two.SetMaxWidth(100);
        Header->Sections().Add("Three", 40).SetName("S3");
        Header->OnSectionClick = [this](THeaderControl*, THeaderSection* s) {
            Events.push_back("click " + s->Text());
        };
        // The width is passed by reference, so a handler may change it. names is indexed by the
        // state's value, so the recorded word follows the order begin, move, end.
        Header->OnSectionTrack = [this](THeaderControl*, THeaderSection* s, int& width,
                                        TSectionTrackState state) {
            static const char* names[] = {"begin", "move", "end"};
            Events.push_back(std::string("track ") + names[state] + " " + s->Text() + " " +
                             std::to_string(width));
        };
        Header->OnSectionResize = [this](THeaderControl*, THeaderSection* s) {
            Events.push_back("resize " + s->Text() + " " + std::to_string(s->Width()));
        };
        // Handles pending work so that layout and painting are done before a test looks at the
        // header.
        Headless.Pump();
    }
    TScriptResult Run(const std::string& script) {
        TScriptRunner runner(Headless);
        return runner.Run(script);
    }
    TColor Pixel(int x, int y) { return PixelAt(Headless, *Header, TPoint{x, y}); }

    std::unique_ptr<TForm> Form;
    THeaderControl* Header = nullptr;
    std::vector<std::string> Events;
};

} // namespace

TEST_F(HeaderForm, SectionsLineUpAndKeepTheirWidthLimits) {
    EXPECT_EQ(Header->Align(), alTop);
    EXPECT_EQ(Header->Width(), 200);
    EXPECT_EQ(Header->SectionRect(1), TRect(50, 0, 110, 20));
    EXPECT_EQ(Header->SectionsWidth(), 150);
    THeaderSection& two = Header->Sections()[1];
    // SetWidth clamps the width to Two's limits of 30..100: 5 becomes 30 and 500 becomes 100.
    two.SetWidth(5);
    EXPECT_EQ(two.Width(), 30);
    two.SetWidth(500);
    EXPECT_EQ(two.Width(), 100);
    two.SetMaxWidth(20); // below the minimum: the minimum follows
    EXPECT_EQ(std::make_tuple(two.MinWidth(), two.MaxWidth(), two.Width()), std::make_tuple(20, 20, 20));
    EXPECT_EQ(Header->Sections()[2].Left(), 70);
    // The sections are now One 0..50, Two 50..70 and Three 70..110. A divider can be taken 3
    // pixels either side of its line, so 47..53 for the line at 50 and 107..113 for the line at
    // 110. Two's line at 70 gives nothing, because its minimum and maximum are both 20. Past 110
    // no section is hit.
    struct Case {
        int x, section, divider;
    } cases[] = {
        {0, 0, -1},  {46, 0, -1},  {47, 0, 0},   {50, 1, 0},    {53, 1, 0},
        {54, 1, -1}, {69, 1, -1},  {70, 2, -1}, // the section of fixed width has no divider to pull
        {107, 2, 2}, {110, -1, 2}, {113, -1, 2}, {114, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Header->SectionAt(c.x), c.section) << c.x;
        EXPECT_EQ(Header->DividerAt(c.x), c.divider) << c.x;
    }
}

TEST_F(HeaderForm, ASectionOfNoWidthCanBePulledOpenFromTheRightOfItsDivider) {
    Header->Sections()[0].SetWidth(0);
    Header->Sections()[0].SetMinWidth(0);
    THeaderSection& two = Header->Sections()[1];
    // The minimum of 30 must go first, or SetWidth(0) would be clamped back to 30.
    two.SetMinWidth(0);
    two.SetWidth(0);
    // Both dividers lie at 0: left of it the first section's, on and right of it the second's.
    EXPECT_EQ(Header->DividerAt(-1), 0);
    EXPECT_EQ(Header->DividerAt(0), 1);
    EXPECT_EQ(Header->DividerAt(2), 1);
}

// Raised soft buttons in the system colours; the pressed one flat with its text one pixel down.
TEST_F(HeaderForm, ClassicPaintingOfNormalPressedAndEmptySpace) {
    // With no text, each probe falls on frame or face colour only.
    Header->Sections()[0].SetText("");
    Header->Sections()[1].SetText("");
    Headless.Pump();
    struct Probe {
        int x, y;
        TColor color;
    } normal[] = {
        {0, 0, clBtnHighlight},   {0, 18, clBtnHighlight}, {49, 0, cl3DDkShadow}, {0, 19, cl3DDkShadow},
        {1, 1, cl3DLight},        {48, 1, clBtnShadow},    {1, 18, clBtnShadow},  {25, 10, clBtnFace},
        {150, 0, clBtnHighlight}, {199, 0, cl3DDkShadow},  {175, 10, clBtnFace}, // the space after the last
    };
    for (const Probe& p : normal)
        EXPECT_EQ(Pixel(p.x, p.y), ColorToRGB(p.color)) << p.x << "," << p.y;

    // The script presses the first section without releasing it, so the pressed frame can be
    // probed.
    ASSERT_TRUE(Run("down S1").Ok);
    EXPECT_EQ(Header->PressedSection(), 0);
    Probe pressed[] = {
        {0, 0, clBtnShadow}, {49, 0, clBtnShadow}, {0, 19, clBtnShadow},    {49, 19, clBtnShadow},
        {1, 1, clBtnFace},   {48, 18, clBtnFace},  {50, 0, clBtnHighlight}, // the next one stays raised
    };
    for (const Probe& p : pressed)
        EXPECT_EQ(Pixel(p.x, p.y), ColorToRGB(p.color)) << "pressed " << p.x << "," << p.y;
    ASSERT_TRUE(Run("up S1").Ok);
    EXPECT_EQ(Pixel(0, 0), ColorToRGB(clBtnHighlight));
    // The first section's text is empty, so its click is recorded as "click" followed by a space.
    EXPECT_EQ(Events, std::vector<std::string>{"click "});
}

TEST_F(HeaderForm, PressedTextMovesOnePixelDownAndRight) {
    // Finds the bounding box of non-face pixels inside a section, skipping its 2-pixel frame. The
    // box starts inverted (Right, Bottom, Left, Top), so the first ink pixel sets every edge
    // through min and max.
    auto inkBox = [this](int section) {
        const TRect r = Header->SectionRect(section);
        TRect box(r.Right, r.Bottom, r.Left, r.Top);
        for (int y = r.Top + 2; y < r.Bottom - 2; ++y)
            for (int x = r.Left + 2; x < r.Right - 2; ++x)
                if (Pixel(x, y) != ColorToRGB(clBtnFace)) {
                    box.Left = std::min(box.Left, x);
                    box.Top = std::min(box.Top, y);
                    box.Right = std::max(box.Right, x + 1);
                    box.Bottom = std::max(box.Bottom, y + 1);
                }
        return box;
    };
    const TRect normal = inkBox(0);
    ASSERT_FALSE(normal.IsEmpty());
    EXPECT_GE(normal.Left, 6) << "the text starts 6 pixels in";
    ASSERT_TRUE(Run("down S1").Ok);
    EXPECT_EQ(inkBox(0), normal.Offsetted(1, 1));
    ASSERT_TRUE(Run("up S1").Ok);
}

TEST_F(HeaderForm, AClickCountsOnlyWhenReleasedOverTheSameSection) {
    // S2 is clicked in place. S1 is pressed but released at x 80, which lies in Two, so One gets
    // no click. S3 is pressed and released in place.
    ASSERT_TRUE(Run("click S2\ndown S1\nmove Header 80 10\nup Header 80 10\ndown S3\nup S3").Ok);
    EXPECT_EQ(Events, (std::vector<std::string>{"click Two", "click Three"}));
    Header->Sections()[2].SetAllowClick(false);
    Events.clear();
    ASSERT_TRUE(Run("click S3").Ok);
    EXPECT_TRUE(Events.empty());
    // With AllowClick off, a press does not even mark the section as pressed.
    EXPECT_EQ(Header->PressedSection(), -1);
}

// The divider follows the pointer from where it was taken, within the section's limits, with the
// resize cursor, and the events tell each step.
TEST_F(HeaderForm, DraggingADividerResizesWithinTheLimits) {
    // 112 is 2 right of the line at 110 between Two and Three. That is inside the divider's zone,
    // so the split cursor shows.
    ASSERT_TRUE(Run("move Header 112 10").Ok);
    EXPECT_EQ(Headless.Cursor(), crHSplit);
    // The divider is taken 2 right of its line, so the width is the pointer minus 52. At 132 the
    // width is 80. At 300 it would be 248, clamped to 100. At 20 it would be -32, clamped to 30.
    ASSERT_TRUE(
        Run("down Header 112 10\nexpect Header TrackingSection 1\nmove Header 132 10\nmove Header 300 10\n"
            "move Header 20 10\nup Header 20 10")
            .Ok);
    EXPECT_EQ(Events, (std::vector<std::string>{"track begin Two 60", "track move Two 80", "resize Two 80",
                                                "track move Two 100", "resize Two 100", "track move Two 30",
                                                "resize Two 30", "track end Two 30"}));
    EXPECT_EQ(Header->TrackingSection(), -1);
    // Three now starts where the 30-wide Two ends: 50 + 30.
    EXPECT_EQ(Header->Sections()[2].Left(), 80);
    ASSERT_TRUE(Run("expect S2 Width 30\nexpect S3 Left 80\nmove Header 150 10").Ok);
    // At 150 no divider is near: Three's right line is at 120.
    EXPECT_NE(Headless.Cursor(), crHSplit);
}

TEST_F(HeaderForm, TheTrackHandlerCanOverruleTheWidthAndAFixedSectionDoesNotResize) {
    // This handler replaces the recording one, so no track events appear. On each move it rounds
    // the width down to tens: 77 becomes 70.
    Header->OnSectionTrack = [](THeaderControl*, THeaderSection*, int& width, TSectionTrackState state) {
        if (state == tsTrackMove) width = width / 10 * 10;
    };
    ASSERT_TRUE(Run("drag Header 50 5 77 5").Ok);
    EXPECT_EQ(Header->Sections()[0].Width(), 70);
    // With resizing off, a press at 68, inside One and near its divider, counts as a click once it
    // is released in One at 60.
    Header->SetAllowResize(false);
    ASSERT_TRUE(Run("drag Header 68 5 60 5").Ok);
    EXPECT_EQ(Header->Sections()[0].Width(), 70);
    EXPECT_EQ(Events, (std::vector<std::string>{"resize One 60", "resize One 70", "click One"}))
        << "a press by a divider of a header that does not resize is a click";
}

TEST_F(HeaderForm, HotTrackingColoursTheTextUnderTheMouse) {
    // Hot tracking colours the text of the section under the pointer; the lambda below checks for
    // that colour.
    Header->SetHotTrack(true);
    // Smoothed text of the first section in the hot colour (navy) has pixels far bluer than red;
    // black text on the button face has none.
    auto hasHotInk = [this] {
        for (int y = 2; y < 18; ++y)
            for (int x = 2; x < 48; ++x) {
                const TColor c = Pixel(x, y);
                // Pixels are read as RGB values. A blue channel more than 0x60 above the red one
                // marks the hot colour.
                if (int(GetBValue(c)) - int(GetRValue(c)) > 0x60) return true;
            }
        return false;
    };
    ASSERT_TRUE(Run("move S1").Ok);
    EXPECT_EQ(Header->HotSection(), 0);
    EXPECT_TRUE(hasHotInk());
    ASSERT_TRUE(Run("move S2").Ok);
    EXPECT_EQ(Header->HotSection(), 1);
    EXPECT_FALSE(hasHotInk());
    // The point 100, 90 on the form is below the 20-row header, so no section is hot.
    ASSERT_TRUE(Run("move Main 100 90").Ok);
    EXPECT_EQ(Header->HotSection(), -1);
}

TEST_F(HeaderForm, OwnerDrawSectionsAndImages) {
    // One 8 x 8 image, all red, is used to find where the image is drawn.
    TCustomImageList images(8, 8);
    TBitmap red(8, 8);
    red.Fill(clRed);
    images.Add(red);
    Header->SetImages(&images);
    Header->Sections()[0].SetImageIndex(0);
    Header->Sections()[0].SetText("");
    THeaderSection& two = Header->Sections()[1];
    two.SetStyle(hsOwnerDraw);
    std::vector<std::string> drawn;
    // The handler records each call and fills the section inside a 2-pixel border, leaving the
    // frame to the header.
    Header->OnDrawSection = [&](THeaderControl* h, THeaderSection* s, const TRect& r, bool pressed) {
        drawn.push_back(s->Text() + (pressed ? " pressed" : ""));
        h->Canvas().FillRect(TRect(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2), clLime);
    };
    Header->Invalidate();
    Headless.Pump();
    // Only the owner-draw section reaches the handler; One and Three are drawn by the header.
    EXPECT_EQ(drawn, std::vector<std::string>{"Two"});
    EXPECT_EQ(Pixel(52, 2), ColorToRGB(clLime));
    EXPECT_EQ(Pixel(50, 0), ColorToRGB(clBtnHighlight)) << "the frame is the header's";
    // The image: 6 pixels in, centred in 20 rows.
    EXPECT_EQ(Pixel(6, 6), ColorToRGB(clRed));
    EXPECT_EQ(Pixel(13, 13), ColorToRGB(clRed));
    EXPECT_EQ(Pixel(5, 6), ColorToRGB(clBtnFace));
    EXPECT_EQ(Pixel(6, 5), ColorToRGB(clBtnFace));
    EXPECT_EQ(Pixel(14, 13), ColorToRGB(clBtnFace));
    drawn.clear();
    ASSERT_TRUE(Run("down S2").Ok);
    EXPECT_EQ(drawn, std::vector<std::string>{"Two pressed"});
    ASSERT_TRUE(Run("up S2").Ok);
    // images is local to this test, so the header drops it before it goes out of scope.
    Header->SetImages(nullptr);
}

TEST_F(HeaderForm, SectionsComeAndGo) {
    // The inserted section pushes One to index 1 starting at 50, so the new one is 50 wide.
    Header->Sections().Insert(0).SetText("Zero");
    EXPECT_EQ(Header->Sections()[1].Index(), 1);
    EXPECT_EQ(Header->Sections()[1].Left(), 50);
    Header->Sections().Delete(0);
    EXPECT_EQ(Header->Sections().Count(), 3);
    // Deleting the section object itself also takes it out of the collection. "Two" goes, leaving
    // One and Three.
    delete &Header->Sections()[1]; // freed on its own, the header forgets it
    EXPECT_EQ(Header->Sections().Count(), 2);
    EXPECT_EQ(Header->Sections()[1].Text(), "Three");
    EXPECT_THROW((void)Header->Sections()[2], std::out_of_range);
    // The script still finds Three by its name S3 after its index changed to 1.
    ASSERT_TRUE(Run("expect Header SectionCount 2\nexpect S3 Index 1\nset S3 Alignment taCenter\n"
                    "expect S3 Alignment taCenter")
                    .Ok);
    Header->Sections().Clear();
    EXPECT_EQ(Header->Sections().Count(), 0);
}

TEST_F(HeaderForm, EscapeWhileDraggingPutsTheDividerBack) {
    // Taken on the line at 110, the divider moved to 140 makes Two 90 wide. Escape ends the track
    // at the starting 60 and resizes back. The release afterwards adds nothing.
    ASSERT_TRUE(
        Run("down Header 110 10\nmove Header 140 10\nkey Escape\nexpect S2 Width 60\nup Header 140 10").Ok);
    EXPECT_EQ(Events, (std::vector<std::string>{"track begin Two 60", "track move Two 90", "resize Two 90",
                                                "track end Two 60", "resize Two 60"}));
    EXPECT_EQ(Header->TrackingSection(), -1);
    EXPECT_EQ(WindowSystem().Input().KeyboardGrab(), 0u);
    EXPECT_EQ(GetCapture(), 0u);
}

// The dragged and the pressed section are the ones the user took, whatever comes or goes before
// them meanwhile; when the section itself goes, its drag ends and lets the mouse go.
TEST_F(HeaderForm, TheDraggedAndPressedSectionsFollowTheirSectionWhenOthersComeAndGo) {
    // A press at 112 takes the divider on Two's right, so TrackingSection is 1.
    ASSERT_TRUE(Run("down Header 112 10\nexpect Header TrackingSection 1").Ok);
    Header->Sections().Delete(0);
    // Deleting One shifts Two to index 0, and the tracked index follows it.
    EXPECT_EQ(Header->TrackingSection(), 0);
    // "Two" now starts at 0; taken 2 right of its divider, the pointer at 72 makes it 70 wide.
    ASSERT_TRUE(Run("move Header 72 10\nup Header 72 10\nexpect S2 Width 70\nexpect S3 Width 40").Ok);

    Events.clear();
    // After the deletion, S3 is at index 1. Inserting before it moves the pressed index to 2, and
    // the release still clicks Three.
    ASSERT_TRUE(Run("down S3").Ok);
    Header->Sections().Insert(0).SetText("Zero");
    EXPECT_EQ(Header->PressedSection(), 2);
    ASSERT_TRUE(Run("up S3").Ok);
    EXPECT_EQ(Events, (std::vector<std::string>{"click Three"}));

    Events.clear();
    // This handler frees the tracked section on the first move, while the drag is still running.
    Header->OnSectionTrack = [this](THeaderControl*, THeaderSection* s, int&, TSectionTrackState state) {
        Events.push_back(std::string("track ") + s->Text());
        if (state == tsTrackMove) delete s;
    };
    // The divider right of "Two" (50 + 70): its section freed by the handler mid-drag.
    ASSERT_TRUE(Run("down Header 121 10\nmove Header 130 10").Ok);
    // Freeing the tracked section ends the drag and lets go of the mouse capture and the keyboard
    // grab.
    EXPECT_EQ(Header->TrackingSection(), -1);
    EXPECT_EQ(GetCapture(), 0u);
    EXPECT_EQ(WindowSystem().Input().KeyboardGrab(), 0u);
    ASSERT_TRUE(Run("move Header 140 10\nup Header 140 10").Ok);
    // Only the begin and the first move reach the handler. The later moves and the release leave
    // Three at its 40 width.
    EXPECT_EQ(Events, (std::vector<std::string>{"track Two", "track Two"}));
    EXPECT_EQ(Header->Sections()[1].Text(), "Three");
    EXPECT_EQ(Header->Sections()[1].Width(), 40);
}
