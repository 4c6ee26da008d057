/*
 * Checks how controls on a shown headless form are placed and what they inherit: aligned children
 * sharing the client area, anchors and size constraints on resize, an auto-sized panel fitting its
 * children, and font, colour, hint and reading order following the parent until a control sets its
 * own. Each test builds a form with MakeComponent, changes a setting and reads bounds or property
 * values straight afterwards, so every layout change is expected to take effect at once, without
 * pumping. The reading-order test also reads and writes the published BiDiMode and ParentBiDiMode
 * properties by name.
 */
#include "WindowTestSupport.h"

TEST_F(HeadlessTest, AlignedChildrenShareTheClientAreaInTheClassicOrder) {
    auto form = ShowForm(Headless, TRect::FromSize(0, 0, 200, 150));
    auto& f = *form;
    // Created in an order that differs from the alignment order on purpose.
    auto& client = MakeComponent<TColorControl>(f, &f, "Client", TRect::FromSize(0, 0, 10, 10), clWhite);
    auto& left = MakeComponent<TColorGraphic>(f, &f, "Left", TRect::FromSize(0, 0, 30, 10), clRed);
    auto& bottom = MakeComponent<TColorControl>(f, &f, "Bottom", TRect::FromSize(0, 0, 10, 20), clBlue);
    auto& top2 = MakeComponent<TColorControl>(f, &f, "Top2", TRect::FromSize(0, 50, 10, 15), clLime);
    auto& top1 = MakeComponent<TColorControl>(f, &f, "Top1", TRect::FromSize(0, 0, 10, 10), clLime);
    auto& right = MakeComponent<TColorControl>(f, &f, "Right", TRect::FromSize(0, 0, 40, 10), clRed);
    client.SetAlign(alClient);
    left.SetAlign(alLeft);
    bottom.SetAlign(alBottom);
    // Top2 is aligned before Top1, yet the expectations put Top1 above it; Top1 started higher, at
    // y 0 against 50.
    top2.SetAlign(alTop);
    top1.SetAlign(alTop);
    right.SetAlign(alRight);
    // On 200 x 150 the tops take rows 0 to 10 and 10 to 25 and the bottom takes rows 130 to 150,
    // leaving 105 rows between; Left takes x 0 to 30, Right takes x 160 to 200, and Client gets
    // the 130 between them.
    struct Case {
        const TControl& control;
        TRect bounds;
    } cases[] = {
        {top1, TRect::FromSize(0, 0, 200, 10)},     {top2, TRect::FromSize(0, 10, 200, 15)},
        {bottom, TRect::FromSize(0, 130, 200, 20)}, {left, TRect::FromSize(0, 25, 30, 105)},
        {right, TRect::FromSize(160, 25, 40, 105)}, {client, TRect::FromSize(30, 25, 130, 105)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.control.BoundsRect(), c.bounds) << c.control.Name();
    form->SetBounds(0, 0, 300, 100);
    // At 300 x 100 the middle band is 100 - 25 - 20 = 55 high and Client is 300 - 30 - 40 = 230
    // wide.
    EXPECT_EQ(client.BoundsRect(), TRect::FromSize(30, 25, 230, 55)) << "the client area follows the form";
    EXPECT_EQ(right.BoundsRect(), TRect::FromSize(260, 25, 40, 55));
    left.Hide();
    EXPECT_EQ(client.BoundsRect(), TRect::FromSize(0, 25, 260, 55))
        << "a hidden control gives its space back";
}

TEST_F(HeadlessTest, AnchorsKeepDistancesToTheAnchoredEdgesAndConstraintsLimitTheSize) {
    auto form = ShowForm(Headless, TRect::FromSize(0, 0, 200, 100));
    auto& f = *form;
    // Every control starts at (20, 30) 50 x 20 and the form grows by 60 across and 40 down; each
    // anchored far edge moves by that much, so right-anchored Left becomes 80, a right edge
    // stretches the width to 110 and a bottom edge stretches the height to 60.
    struct Case {
        TAnchors anchors;
        TRect after; // once the form grows from 200 x 100 to 260 x 140
    } cases[] = {
        {DefaultAnchors, TRect::FromSize(20, 30, 50, 20)},
        {TAnchors{akLeft, akTop, akRight}, TRect::FromSize(20, 30, 110, 20)},
        {TAnchors{akRight, akBottom}, TRect::FromSize(80, 70, 50, 20)},
        {TAnchors{akTop, akBottom, akLeft}, TRect::FromSize(20, 30, 50, 60)},
        {TAnchors{}, TRect::FromSize(34, 46, 50, 20)}, // centre kept in proportion: 45 * 260 / 200 - 25, rounded
    };
    std::vector<TControl*> controls;
    for (const Case& c : cases) {
        auto& ctl = MakeComponent<TColorGraphic>(f, &f, "C" + std::to_string(controls.size()),
                                                 TRect::FromSize(20, 30, 50, 20), clRed);
        ctl.SetAnchors(c.anchors);
        controls.push_back(&ctl);
    }
    // With no anchors the vertical centre scales too: 40 * 140 / 100 - 10 = 46.
    form->SetBounds(0, 0, 260, 140);
    for (std::size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ(controls[i]->BoundsRect(), cases[i].after) << "case " << i;

    // Case 1 was stretched to 110 wide, so the new limit shrinks it at once.
    auto& limited = *controls[1];
    limited.Constraints().SetMaxWidth(100);
    EXPECT_EQ(limited.Width(), 100) << "a new limit applies at once";
    limited.Constraints().SetMinHeight(25);
    // Asking for 5 x 5 keeps the width, which is within the limit, but the minimum raises the
    // height to 25.
    limited.SetBounds(0, 0, 5, 5);
    EXPECT_EQ(limited.BoundsRect(), TRect::FromSize(0, 0, 5, 25));
}

TEST_F(HeadlessTest, AnAutoSizedContainerFitsItsChildren) {
    auto form = ShowForm(Headless, TRect::FromSize(0, 0, 200, 150));
    auto& panel =
        MakeComponent<TColorControl>(*form, form.get(), "P", TRect::FromSize(5, 5, 10, 10), clSilver);
    panel.SetBorderWidth(2);
    MakeComponent<TColorGraphic>(*form, &panel, "A", TRect::FromSize(3, 4, 30, 20), clRed);
    auto& b = MakeComponent<TColorGraphic>(*form, &panel, "B", TRect::FromSize(40, 10, 10, 30), clBlue);
    // With a border of 2 on each side: A reaches 33 by 24 and B 50 by 40, so the panel becomes 50
    // + 4 by 40 + 4 while its position stays (5, 5).
    panel.SetAutoSize(true);
    EXPECT_EQ(panel.BoundsRect(), TRect::FromSize(5, 5, 54, 44)) << "children's extent plus the border";
    // B then ends at 70, so the panel is 70 + 4 wide.
    b.SetLeft(60);
    EXPECT_EQ(panel.Width(), 74);
    // With B hidden only A counts: 33 + 4 by 24 + 4.
    b.Hide();
    EXPECT_EQ(panel.BoundsRect(), TRect::FromSize(5, 5, 37, 28));
}

TEST_F(HeadlessTest, FontColourAndHintFollowTheParentUntilAControlSetsItsOwn) {
    auto form = ShowForm(Headless, TRect::FromSize(0, 0, 200, 150));
    auto& panel =
        MakeComponent<TColorControl>(*form, form.get(), "P", TRect::FromSize(5, 5, 100, 100), clSilver);
    // The panel follows the form's colour, so a form colour reaches G through it even though G was
    // created red.
    panel.SetParentColor(true);
    TMessageLog log;
    auto& child =
        MakeComponent<TColorGraphic>(*form, &panel, "G", TRect::FromSize(5, 5, 10, 10), clRed, &log);
    child.SetParentColor(true);
    child.Watched = {CM_FONTCHANGED, CM_PARENTFONTCHANGED, CM_COLORCHANGED, CM_PARENTCOLORCHANGED};
    // Drops the messages logged while setting up.
    log.Take();

    form->Font().SetName("Arial");
    form->SetColor(clNavy);
    form->SetShowHint(true);
    EXPECT_EQ(child.Font().Name(), "Arial");
    EXPECT_EQ(child.Color(), clNavy) << "through the panel, which follows the form too";
    EXPECT_TRUE(child.ShowHint());
    // Each change arrives first as the parent's notice and then as G's own change message.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"G:CM_PARENTFONTCHANGED", "G:CM_FONTCHANGED",
                                                    "G:CM_PARENTCOLORCHANGED", "G:CM_COLORCHANGED"}));
    EXPECT_TRUE(child.ParentFont());
    // Setting any font attribute of its own turns ParentFont off, so later form font changes stop
    // reaching G.
    child.Font().SetSize(14);
    EXPECT_FALSE(child.ParentFont()) << "a font of its own ends following";
    form->Font().SetName("Tahoma");
    EXPECT_EQ(child.Font().Name(), "Arial");
    // Following again takes back the whole form font, size included, not only the name.
    child.SetParentFont(true);
    EXPECT_EQ(child.Font().Name(), "Tahoma");
    EXPECT_EQ(child.Font().Size(), form->Font().Size());
}

TEST_F(HeadlessTest, ReadingOrderFollowsTheParentUntilAControlSetsItsOwn) {
    auto form = ShowForm(Headless, TRect::FromSize(0, 0, 200, 150));
    auto& panel =
        MakeComponent<TColorControl>(*form, form.get(), "P", TRect::FromSize(5, 5, 100, 100), clSilver);
    auto& child = MakeComponent<TColorGraphic>(*form, &panel, "G", TRect::FromSize(5, 5, 10, 10), clRed);
    EXPECT_EQ(child.BiDiMode(), bdLeftToRight);
    EXPECT_TRUE(child.ParentBiDiMode());
    // Left-to-right reading adds no DrawText flags.
    EXPECT_EQ(child.DrawTextBiDiModeFlagsReadingOnly(), 0u);

    form->SetBiDiMode(bdRightToLeftNoAlign);
    EXPECT_EQ(child.BiDiMode(), bdRightToLeftNoAlign) << "through the panel, which follows the form too";
    EXPECT_TRUE(child.UseRightToLeftReading());
    EXPECT_EQ(child.DrawTextBiDiModeFlagsReadingOnly(), DT_RTLREADING);

    child.SetBiDiMode(bdLeftToRight);
    EXPECT_FALSE(child.ParentBiDiMode()) << "a mode of its own ends following";
    form->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(child.BiDiMode(), bdLeftToRight);
    // The panel still follows the form, so only G keeps left to right.
    EXPECT_EQ(panel.BiDiMode(), bdRightToLeft);
    child.SetParentBiDiMode(true);
    EXPECT_EQ(child.BiDiMode(), bdRightToLeft);

    // Both are published under their names.
    const TPropInfo* mode = GetPropInfo(child, "BiDiMode");
    const TPropInfo* parent = GetPropInfo(child, "ParentBiDiMode");
    ASSERT_TRUE(mode && parent);
    EXPECT_EQ(GetPropText(child, *mode), "bdRightToLeft");
    // Setting the panel's mode through the property ends the panel's following, as the text
    // "False" shows, and G, still following, takes the new mode from the panel.
    ASSERT_TRUE(SetPropText(panel, *mode, "bdRightToLeftReadingOnly"));
    EXPECT_EQ(GetPropText(child, *mode), "bdRightToLeftReadingOnly");
    EXPECT_EQ(GetPropText(panel, *GetPropInfo(panel, "ParentBiDiMode")), "False");
}
