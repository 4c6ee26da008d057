/*
 * Compares the pixels painted by the simple gradient theme renderers with an expected picture
 * built on its own. Each case paints into a bitmap filled with Background, then records the
 * expected shapes (gradients, plain rectangles, polygons, glyphs, lines and pixels) into a TModel,
 * and SamePixels compares the two. The TModel is built on the same renderer, and rows take every
 * colour from that renderer's colour getters, so no colour is written into the tests. Table rows
 * for the detail types send Draw through NuvThemeServices. Separate tests cover the record form of
 * DrawElement, the error for unsupported types, in-place shrinking of a caller's clip rectangle,
 * DrawGradientRect on its own, and the glyph painters with the events that replace them.
 */
#include "SGPaintModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace sgmodel;

namespace {

using TTables = TNuvBaseSGThemeRenderer;

// A renderer of its own with the Blue tables, for calls that do not go through the services.
struct TBlueRenderer : TNuvSimpleGradientThemeRenderer {
    // The constructor activates the scheme, so every instance starts with the same colour tables.
    // Tests that build one call its methods directly and leave the renderer behind the services
    // alone.
    TBlueRenderer() { ActivateColorScheme("Blue", false); }
};

// Wraps one typed detail into a painter with the TDetailCase Draw signature. The call goes through
// the services with ttmNative and no clip rectangle. E is deduced, so one template serves every
// detail enum.
template <typename E> auto Via(E detail) {
    return [detail](HDC dc, const TRect& r) {
        NuvThemeServices().DrawElement(ttmNative, dc, detail, r, nullptr);
    };
}

// One table row. Draw paints the real element into rectangle R, and Expect records on a TModel
// what that element must look like there. Expect reads all colours from the tables it is given, so
// one row holds for whichever renderer is under test.
struct TDetailCase {
    // Used only as the SCOPED_TRACE label, so a failing row can be found in the output.
    const char* Name;
    TRect R;
    std::function<void(HDC, const TRect&)> Draw;
    std::function<void(TModel&, const TTables&, const TRect&)> Expect;
};

// Many rows below derive their expected coordinates from these edges. For example, the status pane
// keeps rows 4 to 20 and the gripper dots end at column 34.
constexpr TRect Wide{4, 3, 36, 21}; // 32 x 18: 9 vertical bands, 16 horizontal ones

// Arrows, crosses, plus and minus take their colour from the hot push button's frame, whatever
// element they sit on, so rows share this helper.
TColor Hot(const TTables& t) {
    return t.Colors().GetBtnFrameColors(tbPushButtonHot);
}

// Details whose painting the extended renderer shares: their gradient rectangles follow the
// renderer under test, everything else is the same on both.
// clang-format off
const TDetailCase SharedCases[] = {
    {"tbPushButtonHot: shrunk by 1, framed", Wide, Via(tbPushButtonHot), [](TModel& m, const TTables& t, const TRect& R) {
        // The push button gradient starts one pixel in on each side: Wide becomes (5, 4, 35, 20),
        // 30 by 16.
        m.Gradient(R.Inflated(-1, -1), t.Colors().GetBtnFillColors(tbPushButtonHot, ciStart), t.Colors().GetBtnFillColors(tbPushButtonHot, ciEnd),
                   t.Colors().GetBtnFrameColors(tbPushButtonHot), gstVertical, AllSides); }},
    {"tbPushButtonNormal: no frame colour", Wide, Via(tbPushButtonNormal), [](TModel& m, const TTables& t, const TRect& R) {
        // Same inset as the hot button. The frame colour clNone means the model expects no frame
        // lines at all.
        m.Gradient(R.Inflated(-1, -1), t.Colors().GetBtnFillColors(tbPushButtonNormal, ciStart), t.Colors().GetBtnFillColors(tbPushButtonNormal, ciEnd),
                   clNone, gstVertical, AllSides); }},
    {"tbCheckBoxCheckedHot: box and tick", {2, 2, 15, 15}, Via(tbCheckBoxCheckedHot), [](TModel& m, const TTables& t, const TRect& R) {
        // Check boxes use their whole rectangle, with no inset.
        m.Gradient(R, t.Colors().GetBtnFillColors(tbCheckBoxCheckedHot, ciStart), t.Colors().GetBtnFillColors(tbCheckBoxCheckedHot, ciEnd),
                   t.Colors().GetBtnFrameColors(tbCheckBoxCheckedHot), gstVertical, AllSides);
        // The tick goes at TickPoint of the box, in the box's own frame colour.
        m.Glyph(Tick, TickPoint(R), t.Colors().GetBtnFrameColors(tbCheckBoxCheckedHot)); }},
    {"tbCheckBoxMixedDisabled: box and square", {2, 2, 15, 15}, Via(tbCheckBoxMixedDisabled), [](TModel& m, const TTables& t, const TRect& R) {
        m.Gradient(R, t.Colors().GetBtnFillColors(tbCheckBoxMixedDisabled, ciStart), t.Colors().GetBtnFillColors(tbCheckBoxMixedDisabled, ciEnd),
                   t.Colors().GetBtnFrameColors(tbCheckBoxMixedDisabled), gstVertical, AllSides);
        // The mixed-state square is the box inset by 3 on each side: (2, 2, 15, 15) becomes (5, 5,
        // 12, 12), filled in the frame colour.
        m.Fill({5, 5, 12, 12}, t.Colors().GetBtnFrameColors(tbCheckBoxMixedDisabled)); }},
    {"tbCheckBoxUncheckedPressed: box only", {2, 2, 15, 15}, Via(tbCheckBoxUncheckedPressed), [](TModel& m, const TTables& t, const TRect& R) {
        // In the unchecked state only the box is expected, with no glyph over it.
        m.Gradient(R, t.Colors().GetBtnFillColors(tbCheckBoxUncheckedPressed, ciStart), t.Colors().GetBtnFillColors(tbCheckBoxUncheckedPressed, ciEnd),
                   t.Colors().GetBtnFrameColors(tbCheckBoxUncheckedPressed), gstVertical, AllSides); }},
    {"tbRadioButtonCheckedHot: octagon and dot, no box", {3, 3, 18, 18}, Via(tbRadioButtonCheckedHot), [](TModel& m, const TTables& t, const TRect&) {
        const TColor frame = t.Colors().GetBtnFrameColors(tbRadioButtonCheckedHot);
        // The octagon lies one pixel inside (3, 3, 18, 18), from 4 to 16, with its corners cut by
        // 4. It is filled with the start colour alone, not a gradient, and no gradient box is
        // expected under it.
        m.Polygon({{4, 8}, {8, 4}, {12, 4}, {16, 8}, {16, 12}, {12, 16}, {8, 16}, {4, 12}},
                  t.Colors().GetBtnFillColors(tbRadioButtonCheckedHot, ciStart), frame);
        // The checked dot is a small ellipse from 8 to 13, filled and outlined in the frame
        // colour.
        m.Ellipse({8, 8, 13, 13}, frame, frame); }},
    {"tbRadioButtonUncheckedNormal: octagon only", {3, 3, 18, 18}, Via(tbRadioButtonUncheckedNormal), [](TModel& m, const TTables& t, const TRect&) {
        m.Polygon({{4, 8}, {8, 4}, {12, 4}, {16, 8}, {16, 12}, {12, 16}, {8, 16}, {4, 12}},
                  t.Colors().GetBtnFillColors(tbRadioButtonUncheckedNormal, ciStart), t.Colors().GetBtnFrameColors(tbRadioButtonUncheckedNormal)); }},
    {"tbGroupBoxNormal: frame only", Wide, Via(tbGroupBoxNormal), [](TModel& m, const TTables& t, const TRect& R) {
        // Both fill colours are clNone, so only the four frame lines are expected.
        m.Gradient(R, clNone, clNone, t.Colors().GetBtnFrameColors(tbGroupBoxNormal), gstVertical, AllSides); }},
    {"tcComboBoxRoot: root fill, frame of the hot button", Wide, Via(tcComboBoxRoot), [](TModel& m, const TTables& t, const TRect& R) {
        // The root is first filled solid with its start colour. Its frame then comes from the hot
        // drop-down button, not from the root.
        m.Fill(R, t.Colors().GetComboboxColors(tcComboBoxRoot, ciStart));
        m.Gradient(R, clNone, clNone, t.Colors().GetComboboxFrameColors(tcDropDownButtonHot), gstVertical, AllSides); }},
    {"tcComboBoxDontCare: frame of the normal button", Wide, Via(tcComboBoxDontCare), [](TModel& m, const TTables& t, const TRect& R) {
        m.Fill(R, t.Colors().GetComboboxColors(tcComboBoxRoot, ciStart));
        // Same root fill. Here the frame colour is taken from the normal drop-down button.
        m.Gradient(R, clNone, clNone, t.Colors().GetComboboxFrameColors(tcDropDownButtonNormal), gstVertical, AllSides); }},
    {"tcDropDownButtonHot: grown by 1, arrow down", {10, 4, 27, 20}, Via(tcDropDownButtonHot), [](TModel& m, const TTables& t, const TRect& R) {
        // The button first repeats the root fill over its own rectangle. Its gradient then grows
        // one pixel past it: (10, 4, 27, 20) becomes (9, 3, 28, 21).
        m.Fill(R, t.Colors().GetComboboxColors(tcComboBoxRoot, ciStart));
        m.Gradient(R.Inflated(1, 1), t.Colors().GetComboboxColors(tcDropDownButtonHot, ciStart), t.Colors().GetComboboxColors(tcDropDownButtonHot, ciEnd),
                   t.Colors().GetComboboxFrameColors(tcDropDownButtonHot), gstVertical, AllSides);
        // The arrow goes at a fixed point of this rectangle, in the hot push button colour.
        m.Glyph(ArrowDown, {19, 11}, Hot(t)); }},
    {"teEditTextNormal: solid inside the frame", Wide, Via(teEditTextNormal), [](TModel& m, const TTables& t, const TRect& R) {
        // Edits fill their whole rectangle with their own fill and frame colours.
        m.Gradient(R, t.Colors().GetEditFillColors(teEditTextNormal, ciStart), t.Colors().GetEditFillColors(teEditTextNormal, ciEnd),
                   t.Colors().GetEditFrameColors(teEditTextNormal), gstVertical, AllSides); }},
    {"tpBar: vertical whatever the element style", Wide, Via(tpBar), [](TModel& m, const TTables& t, const TRect& R) {
        // The bar is expected with a vertical gradient in every case, so changing the element's
        // style setting must not change this picture.
        m.Gradient(R, t.Colors().GetProgressColors(tpBar, ciStart), t.Colors().GetProgressColors(tpBar, ciEnd), t.Colors().GetProgressFrameColors(tpBar),
                   gstVertical, AllSides); }},
    {"tpChunk: horizontal gradient, cells of ten framed", Wide, Via(tpChunk), [](TModel& m, const TTables& t, const TRect&) {
        // area (5, 5, 35, 19): 30 columns, three whole cells.
        m.Gradient({5, 5, 35, 19}, t.Colors().GetProgressColors(tpChunk, ciStart), t.Colors().GetProgressColors(tpChunk, ciEnd), clNone, gstHorizontal, AllSides);
        // Cells start one column in from the area's left edge, are 9 columns wide and leave one
        // column between them: columns 6 to 14, 16 to 24 and 26 to 34 of an area covering 5 to 34.
        for (int left : {6, 16, 26})
            m.Gradient({left, 5, left + 9, 19}, clNone, clNone, t.Colors().GetProgressFrameColors(tpChunk), gstVertical, AllSides); }},
    {"tpChunkVert: vertical gradient, cells from the top", {4, 2, 20, 29}, Via(tpChunkVert), [](TModel& m, const TTables& t, const TRect&) {
        // area (6, 3, 18, 28): 25 rows, two cells of 9 rows and a last one of 4.
        m.Gradient({6, 3, 18, 28}, t.Colors().GetProgressColors(tpChunkVert, ciStart), t.Colors().GetProgressColors(tpChunkVert, ciEnd), clNone, gstVertical, AllSides);
        // Vertically the cells start one row below the area top, with one row between them. The
        // third cell is cut at the area bottom and keeps only rows 24 to 27.
        for (TRect cell : {TRect{6, 4, 18, 13}, TRect{6, 14, 18, 23}, TRect{6, 24, 18, 28}})
            m.Gradient(cell, clNone, clNone, t.Colors().GetProgressFrameColors(tpChunkVert), gstVertical, AllSides); }},
    {"tsUpHot: shrunk by 1, arrow up in the whole button", {3, 3, 20, 14}, Via(tsUpHot), [](TModel& m, const TTables& t, const TRect& R) {
        // Spin buttons shrink by one like push buttons, and use the spin colour getters.
        m.Gradient(R.Inflated(-1, -1), t.Colors().GetSpinBtnFillColors(tsUpHot, ciStart), t.Colors().GetSpinBtnFillColors(tsUpHot, ciEnd),
                   t.Colors().GetSpinBtnFrameColors(tsUpHot), gstVertical, AllSides);
        // The arrow sits at a fixed point of the whole button, not of the shrunk one.
        m.Glyph(ArrowUp, {12, 8}, Hot(t)); }},
    {"tsDownHorzPressed: arrow left", {3, 3, 20, 14}, Via(tsDownHorzPressed), [](TModel& m, const TTables& t, const TRect& R) {
        // Same shrunk gradient for the horizontal down button.
        m.Gradient(R.Inflated(-1, -1), t.Colors().GetSpinBtnFillColors(tsDownHorzPressed, ciStart), t.Colors().GetSpinBtnFillColors(tsDownHorzPressed, ciEnd),
                   t.Colors().GetSpinBtnFrameColors(tsDownHorzPressed), gstVertical, AllSides);
        // The horizontal down button's arrow points left. Its colour is the hot push button frame,
        // not a spin colour.
        m.Glyph(ArrowLeft, {12, 8}, Hot(t)); }},
    {"tsPane: one pixel off top and bottom, no frame", Wide, Via(tsPane), [](TModel& m, const TTables& t, const TRect&) {
        // Only the top and bottom rows of Wide are dropped, giving (4, 4, 36, 20). The empty side
        // set means no frame lines.
        m.Gradient({4, 4, 36, 20}, t.Colors().GetStatusBarFillColors(tsPane, ciStart), t.Colors().GetStatusBarFillColors(tsPane, ciEnd), clNone, gstVertical, {}); }},
    {"tsGripperPane: the whole rectangle", Wide, Via(tsGripperPane), [](TModel& m, const TTables& t, const TRect& R) {
        // The gripper pane keeps all of Wide and also has no frame lines.
        m.Gradient(R, t.Colors().GetStatusBarFillColors(tsGripperPane, ciStart), t.Colors().GetStatusBarFillColors(tsGripperPane, ciEnd), clNone, gstVertical, {}); }},
    {"tsGripper: fifteen dots", Wide, Via(tsGripper), [](TModel& m, const TTables& t, const TRect&) {
        // Right and bottom edges of the dot area: 34 and 19.
        for (int i = 0; i <= 4; ++i)
            for (int c = 0; c <= i; ++c)
                m.Pixel(26 + 2 * i, 19 - 2 * c, t.Colors().GetStatusBarFrameColors(tsGripper)); }},
    {"ttbButtonHot: all sides", Wide, Via(ttbButtonHot), [](TModel& m, const TTables& t, const TRect& R) {
        // The hot toolbar button is framed on all four sides over its whole rectangle.
        m.Gradient(R, t.Colors().GetToolbarFillColors(ttbButtonHot, ciStart), t.Colors().GetToolbarFillColors(ttbButtonHot, ciEnd),
                   t.Colors().GetToolbarFrameColors(ttbButtonHot), gstVertical, AllSides); }},
    {"ttbButtonNormal: nothing to paint", Wide, Via(ttbButtonNormal), [](TModel&, const TTables&, const TRect&) {}},
    {"ttbDropDownButtonHot: no left line, arrow", {6, 2, 21, 22}, Via(ttbDropDownButtonHot), [](TModel& m, const TTables& t, const TRect& R) {
        // Drop-down toolbar buttons leave out the left frame line. The arrow sits at a fixed point
        // of (6, 2, 21, 22).
        m.Gradient(R, t.Colors().GetToolbarFillColors(ttbDropDownButtonHot, ciStart), t.Colors().GetToolbarFillColors(ttbDropDownButtonHot, ciEnd),
                   t.Colors().GetToolbarFrameColors(ttbDropDownButtonHot), gstVertical, {fsTop, fsRight, fsBottom});
        m.Glyph(ArrowDown, {14, 11}, Hot(t)); }},
    {"ttbDropDownButtonChecked: no left line, no arrow", {6, 2, 21, 22}, Via(ttbDropDownButtonChecked), [](TModel& m, const TTables& t, const TRect& R) {
        // Same gradient and sides as the hot drop-down, but the checked state expects no arrow.
        m.Gradient(R, t.Colors().GetToolbarFillColors(ttbDropDownButtonChecked, ciStart), t.Colors().GetToolbarFillColors(ttbDropDownButtonChecked, ciEnd),
                   t.Colors().GetToolbarFrameColors(ttbDropDownButtonChecked), gstVertical, {fsTop, fsRight, fsBottom}); }},
    {"ttbSplitButtonPressed: into the drop-down part", {6, 2, 21, 22}, Via(ttbSplitButtonPressed), [](TModel& m, const TTables& t, const TRect&) {
        // The pressed split button's gradient is one column wider than its rectangle, going from
        // (6, 2, 21, 22) to (6, 2, 22, 22). It drops the right frame line, not the left.
        m.Gradient({6, 2, 22, 22}, t.Colors().GetToolbarFillColors(ttbSplitButtonPressed, ciStart), t.Colors().GetToolbarFillColors(ttbSplitButtonPressed, ciEnd),
                   t.Colors().GetToolbarFrameColors(ttbSplitButtonPressed), gstVertical, {fsLeft, fsTop, fsBottom}); }},
    {"ttbSplitButtonDropDownCheckedHot: no left line, arrow", {6, 2, 21, 22}, Via(ttbSplitButtonDropDownCheckedHot), [](TModel& m, const TTables& t, const TRect& R) {
        // The drop-down part of the split button is framed like a drop-down button, with an arrow.
        m.Gradient(R, t.Colors().GetToolbarFillColors(ttbSplitButtonDropDownCheckedHot, ciStart), t.Colors().GetToolbarFillColors(ttbSplitButtonDropDownCheckedHot, ciEnd),
                   t.Colors().GetToolbarFrameColors(ttbSplitButtonDropDownCheckedHot), gstVertical, {fsTop, fsRight, fsBottom});
        m.Glyph(ArrowDown, {14, 11}, Hot(t)); }},
    {"ttbSeparatorHot: two columns", Wide, Via(ttbSeparatorHot), [](TModel& m, const TTables& t, const TRect&) {
        // The separator is two one-pixel columns at Wide's left edge over rows 3 to 21. The first
        // uses the end colour and the second the start colour.
        m.VLine(4, 3, 21, t.Colors().GetToolbarFillColors(ttbSeparatorHot, ciEnd));
        m.VLine(5, 3, 21, t.Colors().GetToolbarFillColors(ttbSeparatorHot, ciStart)); }},
    {"ttbSeparatorVertNormal: two rows", Wide, Via(ttbSeparatorVertNormal), [](TModel& m, const TTables& t, const TRect&) {
        // The vertical separator is two rows at the top across columns 4 to 36, with the same
        // colour order.
        m.HLine(4, 36, 3, t.Colors().GetToolbarFillColors(ttbSeparatorVertNormal, ciEnd));
        m.HLine(4, 36, 4, t.Colors().GetToolbarFillColors(ttbSeparatorVertNormal, ciStart)); }},
    {"twSmallCloseButtonHot: hot push button with a cross", {3, 3, 19, 19}, Via(twSmallCloseButtonHot), [](TModel& m, const TTables& t, const TRect&) {
        // The small close button is painted as the hot push button: (3, 3, 19, 19) is shrunk by
        // one to (4, 4, 18, 18), using push button colours.
        m.Gradient({4, 4, 18, 18}, t.Colors().GetBtnFillColors(tbPushButtonHot, ciStart), t.Colors().GetBtnFillColors(tbPushButtonHot, ciEnd),
                   t.Colors().GetBtnFrameColors(tbPushButtonHot), gstVertical, AllSides);
        // The cross goes at a fixed point inside the button, in the hot colour.
        m.Glyph(Cross, {10, 11}, Hot(t)); }},
    {"twCaptionActive: nothing", Wide, Via(twCaptionActive), [](TModel&, const TTables&, const TRect&) {}},
    {"thHeaderItemNormal: right and bottom lines", Wide, Via(thHeaderItemNormal), [](TModel& m, const TTables& t, const TRect& R) {
        // Header items draw only their right and bottom lines.
        m.Gradient(R, t.Colors().GetHeaderColors(thHeaderItemNormal, ciStart), t.Colors().GetHeaderColors(thHeaderItemNormal, ciEnd),
                   t.Colors().GetHeaderFrameColors(thHeaderItemNormal), gstVertical, {fsRight, fsBottom}); }},
    {"ttTreeviewDontCare: edit colour, bottom line", Wide, Via(ttTreeviewDontCare), [](TModel& m, const TTables& t, const TRect& R) {
        // Both fill colours are the edit start colour, so the fill is solid. The only line is the
        // bottom one, in the hot push button frame colour.
        m.Gradient(R, t.Colors().GetEditFillColors(teEditTextNormal, ciStart), t.Colors().GetEditFillColors(teEditTextNormal, ciStart), Hot(t), gstVertical, {fsBottom}); }},
    {"ttGlyphClosed: plus", {2, 2, 13, 13}, Via(ttGlyphClosed), [](TModel& m, const TTables& t, const TRect& R) {
        // The plus is placed by PlusPoint of its rectangle.
        m.Glyph(Plus, PlusPoint(R), Hot(t)); }},
    {"ttGlyphOpened: minus", {2, 2, 13, 13}, Via(ttGlyphOpened), [](TModel& m, const TTables& t, const TRect& R) {
        // The minus is placed by CrossPoint, the same helper the cross uses, not by a helper of
        // its own.
        m.Glyph(Minus, CrossPoint(R), Hot(t)); }},
    {"ttItemNormal: nothing", Wide, Via(ttItemNormal), [](TModel&, const TTables&, const TRect&) {}},
};

// Detail types the extended renderer paints its own way.
const TDetailCase PlainOnlyCases[] = {
    {"tsArrowBtnUpHot: vertical, arrow up", Wide, Via(tsArrowBtnUpHot), [](TModel& m, const TTables& t, const TRect& R) {
        // These rows record with the model's Plain form and run only against the plain renderer.
        // The vertical arrow button keeps a vertical gradient and frames all sides.
        m.Plain(R, t.Colors().GetScrollBarFillColors(tsArrowBtnUpHot, ciStart), t.Colors().GetScrollBarFillColors(tsArrowBtnUpHot, ciEnd),
                t.Colors().GetScrollBarFrameColors(tsArrowBtnUpHot), gstVertical, AllSides);
        // The arrow goes at a fixed point of Wide, in the hot push button colour.
        m.Glyph(ArrowUp, {20, 11}, Hot(t)); }},
    {"tsArrowBtnRightPressed: horizontal, arrow right", Wide, Via(tsArrowBtnRightPressed), [](TModel& m, const TTables& t, const TRect& R) {
        // The right arrow button expects a horizontal gradient, unlike the vertical up button.
        m.Plain(R, t.Colors().GetScrollBarFillColors(tsArrowBtnRightPressed, ciStart), t.Colors().GetScrollBarFillColors(tsArrowBtnRightPressed, ciEnd),
                t.Colors().GetScrollBarFrameColors(tsArrowBtnRightPressed), gstHorizontal, AllSides);
        // The right arrow is placed at the same point as the up arrow.
        m.Glyph(ArrowRight, {20, 11}, Hot(t)); }},
    {"tsArrowBtnDownHover: no arrow", Wide, Via(tsArrowBtnDownHover), [](TModel& m, const TTables& t, const TRect& R) {
        // Both fill colours are clNone, so the frame is drawn but no fill and no arrow.
        m.Plain(R, clNone, clNone, t.Colors().GetScrollBarFrameColors(tsArrowBtnDownHover), gstVertical, AllSides); }},
    {"tsGripperHorzNormal: lines centred, no background", Wide, Via(tsGripperHorzNormal), [](TModel& m, const TTables& t, const TRect&) {
        // Ten one-pixel columns two apart, 11 to 29, run the full height of Wide. No background is
        // expected.
        for (int x = 11; x <= 29; x += 2) m.VLine(x, 3, 21, t.Colors().GetScrollBarFrameColors(tsGripperHorzNormal)); }},
    {"tsGripperVertHot: only the lines inside the thumb", Wide, Via(tsGripperVertHot), [](TModel& m, const TTables& t, const TRect&) {
        // Six rows two apart, 4 to 14, span the full width. Rows further down are not expected,
        // even though Wide reaches row 20.
        for (int y = 4; y <= 14; y += 2) m.HLine(4, 36, y, t.Colors().GetScrollBarFrameColors(tsGripperVertHot)); }},
    {"ttTopTabItemHot: no bottom line, one pixel wider", Wide, Via(ttTopTabItemHot), [](TModel& m, const TTables& t, const TRect&) {
        // Tab frames take the start colour of ttTopTabItemLeftEdgeNormal. The hot top tab reaches
        // one column past Wide's right edge, to 37, and leaves out the bottom side.
        m.Plain({4, 3, 37, 21}, t.Colors().GetTabColors(ttTopTabItemHot, ciStart), t.Colors().GetTabColors(ttTopTabItemHot, ciEnd),
                t.Colors().GetTabColors(ttTopTabItemLeftEdgeNormal, ciStart), gstVertical, {fsLeft, fsTop, fsRight}); }},
    {"ttTopTabItemSelected: no bottom line, one pixel shorter", Wide, Via(ttTopTabItemSelected), [](TModel& m, const TTables& t, const TRect&) {
        // The selected top tab keeps Wide's right edge but ends one row higher, at 20, again
        // without its bottom side.
        m.Plain({4, 3, 36, 20}, t.Colors().GetTabColors(ttTopTabItemSelected, ciStart), t.Colors().GetTabColors(ttTopTabItemSelected, ciEnd),
                t.Colors().GetTabColors(ttTopTabItemLeftEdgeNormal, ciStart), gstVertical, {fsLeft, fsTop, fsRight}); }},
    {"ttTabItemNormal: all sides, the common frame colour", Wide, Via(ttTabItemNormal), [](TModel& m, const TTables& t, const TRect& R) {
        // Other tabs frame all four sides, in the same shared frame colour.
        m.Plain(R, t.Colors().GetTabColors(ttTabItemNormal, ciStart), t.Colors().GetTabColors(ttTabItemNormal, ciEnd),
                t.Colors().GetTabColors(ttTopTabItemLeftEdgeNormal, ciStart), gstVertical, AllSides); }},
    {"ttbToolBarRoot: the bar", Wide, Via(ttbToolBarRoot), [](TModel& m, const TTables& t, const TRect& R) {
        // The toolbar root fills the whole bar, framed.
        m.Plain(R, t.Colors().GetToolbarFillColors(ttbToolBarRoot, ciStart), t.Colors().GetToolbarFillColors(ttbToolBarRoot, ciEnd),
                t.Colors().GetToolbarFrameColors(ttbToolBarRoot), gstVertical, AllSides); }},
    {"ttbTrack: horizontal", Wide, Via(ttbTrack), [](TModel& m, const TTables& t, const TRect& R) {
        // The track expects a horizontal gradient.
        m.Plain(R, t.Colors().GetTrackBarFillColors(ttbTrack, ciStart), t.Colors().GetTrackBarFillColors(ttbTrack, ciEnd),
                t.Colors().GetTrackBarFrameColors(ttbTrack), gstHorizontal, AllSides); }},
    {"ttbThumbVertHot: vertical", {10, 2, 21, 22}, Via(ttbThumbVertHot), [](TModel& m, const TTables& t, const TRect& R) {
        // The vertical hot thumb is a plain framed rectangle with a vertical gradient.
        m.Plain(R, t.Colors().GetTrackBarFillColors(ttbThumbVertHot, ciStart), t.Colors().GetTrackBarFillColors(ttbThumbVertHot, ciEnd),
                t.Colors().GetTrackBarFrameColors(ttbThumbVertHot), gstVertical, AllSides); }},
    {"ttbThumbBottomHot: pentagon, gradient inside the outline", {10, 2, 21, 22}, Via(ttbThumbBottomHot), [](TModel& m, const TTables& t, const TRect&) {
        // Working rectangle (10, 3, 20, 21): made 10 wide and moved left; half 5.
        const TColor s = t.Colors().GetTrackBarFillColors(ttbThumbBottomHot, ciStart), e = t.Colors().GetTrackBarFillColors(ttbThumbBottomHot, ciEnd);
        // The outline is filled with the end colour. Its tip hangs half the width below the
        // shoulder: from x 10 to 20 the tip lies at (15, 21) and the shoulders at row 21 - 5 = 16.
        m.Polygon({{10, 16}, {15, 21}, {20, 16}, {20, 3}, {10, 3}}, e, t.Colors().GetTrackBarFrameColors(ttbThumbBottomHot));
        // The gradient covers the inside of the body, one pixel in from the left and top, and
        // reaches down to the shoulder row. The point keeps the outline's flat fill.
        m.Plain({11, 4, 20, 16}, s, e, clNone, gstVertical, {}); }},
    {"ttbThumbLeftNormal: point to the left, start colour", {2, 6, 22, 17}, Via(ttbThumbLeftNormal), [](TModel& m, const TTables& t, const TRect&) {
        // Working rectangle (3, 7, 21, 15): made 8 high; half 4.
        const TColor s = t.Colors().GetTrackBarFillColors(ttbThumbLeftNormal, ciStart), e = t.Colors().GetTrackBarFillColors(ttbThumbLeftNormal, ciEnd);
        // Tip at (3, 11), shoulders at column 3 + 4 = 7, back edge at column 21. The outline is
        // filled with the start colour here.
        m.Polygon({{7, 15}, {3, 11}, {7, 7}, {21, 7}, {21, 15}}, s, t.Colors().GetTrackBarFrameColors(ttbThumbLeftNormal));
        // The inner gradient runs horizontally from column 8, the shoulder plus one, to the back
        // edge.
        m.Plain({8, 8, 21, 15}, s, e, clNone, gstHorizontal, {}); }},
    {"ttbThumbTics: vertical, framed", Wide, Via(ttbThumbTics), [](TModel& m, const TTables& t, const TRect& R) {
        // The tics thumb is a plain framed rectangle with a vertical gradient.
        m.Plain(R, t.Colors().GetTrackBarFillColors(ttbThumbTics, ciStart), t.Colors().GetTrackBarFillColors(ttbThumbTics, ciEnd),
                t.Colors().GetTrackBarFrameColors(ttbThumbTics), gstVertical, AllSides); }},
};
// clang-format on

void CheckCases(const TNuvBaseSGThemeRenderer& renderer, std::span<const TDetailCase> cases, bool ext) {
    // Every row gets a fresh bitmap and a fresh model, so nothing painted by one row can change
    // another.
    for (const TDetailCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The canvas is 40 by 30, which is large enough for every rectangle used in the tables,
        // including the one-pixel growths.
        TBitmap actual = MakeBitmap(40, 30, Background, pf32bit);
        // Draw goes through the services, so the renderer passed in must be the one the services
        // paint with for the comparison to hold.
        c.Draw(actual.Canvas().Handle(), c.R);
        // ext tells the model which renderer form to mimic. The renderer itself supplies the
        // colour tables.
        TModel expected(renderer, 40, 30, ext);
        // The renderer is passed as TTables, so rows read colours from exactly the object under
        // test.
        c.Expect(expected, renderer, c.R);
        // Any difference in colour or position fails this row, with its name in the trace.
        EXPECT_TRUE(SamePixels(actual, expected.Bmp));
    }
}

} // namespace

// ---- details ------------------------------------------------------------------------------------

TEST(SGPaintDetails, EveryDetailTypeThroughTheServicesOnBothRenderers) {
    // The plain renderer runs both tables.
    TNuvSimpleGradientThemeRenderer& plain = UseRenderer<TNuvSimpleGradientThemeRenderer>();
    CheckCases(plain, SharedCases, false);
    CheckCases(plain, PlainOnlyCases, false);
    // The extended renderer runs only the shared table, because the other types are painted its
    // own way.
    TNuvSimpleGradientExtThemeRenderer& ext = UseRenderer<TNuvSimpleGradientExtThemeRenderer>();
    // Set before painting so that the shared rows are checked with a non-zero brightness, which
    // the model must account for from the same renderer.
    ext.SetColorBrightnessPercent(20);
    CheckCases(ext, SharedCases, true);
}

// The record form, DrawElement taking TThemedElementDetails, must paint exactly what the matching
// typed call paints through the services. Records without a typed counterpart here must leave the
// bitmap untouched and must not throw.
TEST(SGPaintDetails, RecordFormPaintsTheTypedDetailOrNothing) {
    TNuvSimpleGradientThemeRenderer& renderer = UseRenderer<TNuvSimpleGradientThemeRenderer>();
    struct Case {
        TThemedElementDetails Details;
        std::function<void(HDC, const TRect&)> Typed; // none: nothing is painted
    } cases[] = {
        {GetDetails(tbPushButtonHot), Via(tbPushButtonHot)},
        {GetDetails(tsArrowBtnDownPressed), Via(tsArrowBtnDownPressed)},
        {GetDetails(ttTopTabItemSelected), Via(ttTopTabItemSelected)},
        {GetDetails(ttGlyphOpened), Via(ttGlyphOpened)},
        {GetDetails(twSmallCloseButtonPushed), Via(twSmallCloseButtonPushed)},
        // The close button of a full-size caption is not the small one.
        {GetDetails(twCloseButtonNormal), nullptr},
        {GetDetails(tlListItemHot), nullptr},
        {GetDetails(tttStandardNormal), nullptr},
        {GetDetails(tebHeaderPinHot), nullptr},
        {{teMenu, 1, 1}, nullptr},
    };
    // Both bitmaps start as identical Background, so a case with no typed painter expects no
    // change at all.
    for (const Case& c : cases) {
        // The element is printed as a number, with part and state, because records such as the raw
        // teMenu one have no typed name.
        SCOPED_TRACE(testing::Message()
                     << int(c.Details.Element) << "/" << c.Details.Part << "/" << c.Details.State);
        TBitmap actual = MakeBitmap(40, 30, Background, pf32bit),
                expected = MakeBitmap(40, 30, Background, pf32bit);
        // Goes directly to the renderer, not through the services, and passes no clip rectangle.
        EXPECT_NO_THROW(renderer.DrawElement(actual.Canvas().Handle(), c.Details, Wide, nullptr));
        // The expected picture is painted with the typed call through the services.
        if (c.Typed) c.Typed(expected.Canvas().Handle(), Wide);
        EXPECT_TRUE(SamePixels(actual, expected));
    }
}

// Unsupported element types throw ENuvThemeError with a fixed message that names the type and the
// renderer. Nothing may be painted before the throw.
TEST(SGPaintDetails, UnsupportedTypesRaiseTheFixedErrorAndPaintNothing) {
    TBlueRenderer renderer;
    // The renderer name that the message must contain.
    const std::string name = "Nuv Simple Gradient Themes Renderer";
    struct Case {
        const char* Type;
        std::function<void(TNuvBaseSGThemeRenderer&, HDC)> Draw;
    } cases[] = {
        {"TThemedToolTip", [](auto& r, HDC dc) { r.DrawElement(dc, tttStandardNormal, Wide); }},
        {"TThemedToolTip", [](auto& r, HDC dc) { r.DrawElement(dc, tttCloseHot, Wide, nullptr); }},
        {"TThemedExplorerBar", [](auto& r, HDC dc) { r.DrawElement(dc, tebHeaderPinHot, Wide); }},
        {"TThemedListview",
         [](auto& r, HDC dc) {
             // One case passes a clip rectangle, so the error must be raised with or without one.
             TRect clip = Wide;
             r.DrawElement(dc, tlListItemHot, Wide, &clip);
         }},
    };
    for (const Case& c : cases) {
        TBitmap bmp = MakeBitmap(40, 30, Background, pf32bit);
        try {
            c.Draw(renderer, bmp.Canvas().Handle());
            // Reached only when Draw returned normally, which counts as a failure.
            ADD_FAILURE() << c.Type << ": no error";
        } catch (const ENuvThemeError& e) {
            // For example: "The element TThemedToolTip is not supported by current renderer (Nuv
            // Simple Gradient Themes Renderer)".
            EXPECT_EQ(std::string(e.what()), "The element " + std::string(c.Type) +
                                                 " is not supported by current renderer (" + name + ")");
        }
        // Checked after the try as well, so a throw that happens after partial painting still
        // fails here.
        EXPECT_TRUE(SamePixels(bmp, MakeBitmap(40, 30, Background, pf32bit))) << c.Type;
    }
}

// Some details write a smaller rectangle back through the clip pointer they are given, while
// others leave it as it was. Either way, no clipping may remain on the canvas afterwards.
TEST(SGPaintDetails, ButtonsSpinsAndStatusPanesShrinkTheCallersClipRectInPlace) {
    TNuvSimpleGradientThemeRenderer& renderer = UseRenderer<TNuvSimpleGradientThemeRenderer>();
    // Deliberately different from Wide, the painted rectangle, so the results show that the clip
    // is shrunk in place, not replaced by the paint rectangle.
    const TRect given{0, 0, 30, 20};
    struct Case {
        const char* Name;
        std::function<void(HDC, TRect*)> Draw;
        TRect After;
    } cases[] = {
        {"tbPushButtonDefaulted",
         [](HDC dc, TRect* c) {
             // The defaulted push button shrinks the clip by one on every side: (0, 0, 30, 20)
             // becomes (1, 1, 29, 19).
             NuvThemeServices().DrawElement(ttmNative, dc, tbPushButtonDefaulted, Wide, c);
         },
         {1, 1, 29, 19}},
        {"tbButtonDontCare",
         [](HDC dc, TRect* c) { NuvThemeServices().DrawElement(ttmNative, dc, tbButtonDontCare, Wide, c); },
         {1, 1, 29, 19}},
        {"tbPushButtonDefaultedAnimating",
         [](HDC dc, TRect* c) {
             // The animating defaulted button leaves the clip as given.
             NuvThemeServices().DrawElement(ttmNative, dc, tbPushButtonDefaultedAnimating, Wide, c);
         },
         given},
        {"tbCheckBoxCheckedNormal",
         [](HDC dc, TRect* c) {
             // Check boxes leave the clip as given.
             NuvThemeServices().DrawElement(ttmNative, dc, tbCheckBoxCheckedNormal, Wide, c);
         },
         given},
        {"tsDownHot",
         [](HDC dc, TRect* c) { NuvThemeServices().DrawElement(ttmNative, dc, tsDownHot, Wide, c); },
         {1, 1, 29, 19}},
        {"tsPane",
         [](HDC dc, TRect* c) { NuvThemeServices().DrawElement(ttmNative, dc, tsPane, Wide, c); },
         {0, 1, 30, 19}},
        {"tsGripper",
         [](HDC dc, TRect* c) { NuvThemeServices().DrawElement(ttmNative, dc, tsGripper, Wide, c); },
         {0, 1, 30, 19}},
        {"tsGripperPane",
         [](HDC dc, TRect* c) { NuvThemeServices().DrawElement(ttmNative, dc, tsGripperPane, Wide, c); },
         given},
        {"teEditTextHot",
         [](HDC dc, TRect* c) { NuvThemeServices().DrawElement(ttmNative, dc, teEditTextHot, Wide, c); },
         given},
    };
    // The status pane and gripper lose only a row at the top and at the bottom, giving (0, 1, 30,
    // 19). The spin button shrinks on all sides.
    for (const Case& c : cases) {
        TBitmap bmp = MakeBitmap(40, 30, Background, pf32bit);
        // Each case starts from an unchanged copy of the given rectangle.
        TRect clip = given;
        c.Draw(bmp.Canvas().Handle(), &clip);
        // Compared as a whole rectangle, so a change on any side is caught.
        EXPECT_EQ(clip, c.After) << c.Name;
        // Whatever clip the painter used internally must be gone once it returns.
        EXPECT_FALSE(bmp.Canvas().HasClipping()) << c.Name;
    }
    (void)renderer;
}

// Traces the cells along one pixel row. Of a 27-wide rectangle, columns 1 to 25 are the filled
// area. Cells are 2 to 10 and 12 to 20, and the last one, cut at the area's edge, is 22 to 25.
TEST(SGPaintDetails, ProgressChunkOf25ColumnsHasCellsOf9And4) {
    TBlueRenderer renderer;
    TBitmap bmp = MakeBitmap(40, 10, Background, pf32bit);
    // Filled part 27 wide: 25 columns after the inset.
    renderer.DrawElement(bmp.Canvas().Handle(), tpChunk, TRect{0, 0, 27, 10});
    // Resolved to RGB so it can be compared with the pixels read back from the bitmap.
    const TColor frame = ColorToRGB(renderer.Colors().GetProgressFrameColors(tpChunk));
    // Frame columns of the cells on a middle row: each cell's first and last column.
    std::string row;
    // Columns 26 and 27 must stay Background, which shows that nothing is painted past the
    // rectangle.
    for (int x = 0; x < 28; ++x)
        row += bmp.GetPixel(x, 5) == frame ? '|' : bmp.GetPixel(x, 5) == Background ? '.' : '-';
    // In the string, '|' marks frame pixels, '-' marks gradient pixels and '.' marks untouched
    // ones.
    EXPECT_EQ(row, ".-|-------|-|-------|-|--|..");
}

// ---- the gradient rectangle ---------------------------------------------------------------------

TEST(SGGradientRect, FillBandsAndFrameSides) {
    // Each row sets the fill colours, the frame colour, the style and the sides, together with the
    // band settings stored for teButton, which DrawGradientRect is expected to use here.
    struct Case {
        const char* Name;
        TColor S, E, F;
        TNuvGradientStyle Style;
        TNuvFrameSides Sides;
        TNuvSimpleGradientSettings Counting; // of teButton
    } cases[] = {
        {"equal colours: solid inside the ring, no frame",
         clRed,
         clRed,
         clNone,
         gstVertical,
         AllSides,
         {gccCalculated, 16, 2, gstVertical}},
        {"equal colours with left and bottom lines",
         clRed,
         clRed,
         clNavy,
         gstVertical,
         {fsLeft, fsBottom},
         {gccCalculated, 16, 2, gstVertical}},
        {"top line alone leaves the top-right corner",
         clRed,
         clRed,
         clNavy,
         gstVertical,
         {fsTop},
         {gccCalculated, 16, 2, gstVertical}},
        {"right line alone",
         clRed,
         clRed,
         clNavy,
         gstVertical,
         {fsRight},
         {gccCalculated, 16, 2, gstVertical}},
        {"vertical bands, all sides",
         RGB(200, 100, 0),
         RGB(0, 100, 200),
         clNavy,
         gstVertical,
         AllSides,
         {gccCalculated, 16, 2, gstHorizontal}},
        {"horizontal bands, divisor 5",
         RGB(200, 100, 0),
         RGB(0, 100, 200),
         clNavy,
         gstHorizontal,
         AllSides,
         {gccCalculated, 16, 5, gstVertical}},
        {"fixed count",
         RGB(10, 20, 30),
         RGB(250, 240, 230),
         clNone,
         gstVertical,
         AllSides,
         {gccFixed, 3, 2, gstVertical}},
        {"a divisor above the extent paints no bands",
         RGB(10, 20, 30),
         RGB(250, 240, 230),
         clNavy,
         gstVertical,
         AllSides,
         {gccCalculated, 16, 40, gstVertical}},
        {"clNone end is white",
         clNavy,
         clNone,
         clNone,
         gstVertical,
         AllSides,
         {gccCalculated, 16, 2, gstVertical}},
        {"system colours resolve",
         clHighlight,
         clBtnFace,
         clWindowFrame,
         gstVertical,
         AllSides,
         {gccCalculated, 16, 2, gstVertical}},
        {"both clNone: the frame alone",
         clNone,
         clNone,
         clNavy,
         gstVertical,
         AllSides,
         {gccCalculated, 16, 2, gstVertical}},
        {"nothing at all",
         clNone,
         clNone,
         clNone,
         gstVertical,
         AllSides,
         {gccCalculated, 16, 2, gstVertical}},
    };
    // Each row builds its own renderer, so band settings never carry over from one row to the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBlueRenderer renderer;
        // Changes only the teButton entry of this renderer's tables.
        renderer.Colors().SetGradientSettings(teButton, c.Counting);
        // The rectangle is 24 by 18 and placed away from the origin, so offsets are checked too.
        const TRect r{3, 2, 27, 20};
        TBitmap bmp = MakeBitmap(30, 24, Background, pf32bit);
        // No clip rectangle and no flags, so only colours, style, sides and band settings vary
        // between rows.
        renderer.DrawGradientRect(bmp.Canvas().Handle(), r, nullptr, c.S, c.E, c.F, c.Style, 0, c.Sides);
        TModel expected(renderer, 30, 24);
        // The model reads the same teButton settings from the renderer, so its band count follows
        // each row.
        expected.Plain(r, c.S, c.E, c.F, c.Style, c.Sides);
        EXPECT_TRUE(SamePixels(bmp, expected.Bmp));
    }
}

// One renderer paints many gradients in turn. Every result must match a fresh model, so no band
// state from an earlier call may change a later one.
TEST(SGGradientRect, EachGradientGetsItsOwnBandsWhateverWasPaintedBefore) {
    // One renderer paints many different gradients in turn, some of them again, and one with
    // more bands than a small element ever has.
    TBlueRenderer renderer;
    // Each row carries its own colours, fixed band count and rectangle.
    struct Case {
        TColor S, E;
        TNuvSimpleGradientSettings Counting;
        TRect R;
    };
    // There are two identical rounds of 12, then a 300-band gradient, then the first row once
    // more.
    std::vector<Case> cases;
    // All channels stay within 0 to 255: with i up to 11, 20 * i reaches 220, 255 - 20 * i falls
    // to 35, 255 - 9 * i to 156 and 13 * i reaches 143. Band counts cycle through 4, 5 and 6.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 12; ++i)
            cases.push_back({RGB(20 * i, 255 - 20 * i, 7 * i),
                             RGB(255 - 9 * i, 13 * i, 128),
                             {gccFixed, 4 + i % 3, 2, gstVertical},
                             {1, 1, 19, 29}});
    // 300 bands over 600 rows of a 6-wide strip is far more bands than the other rows use.
    cases.push_back({clBlack, clWhite, {gccFixed, 300, 2, gstVertical}, {0, 0, 6, 600}});
    // Repeating the first row after the large one shows that the large one leaves nothing behind.
    cases.push_back(cases.front());
    for (const Case& c : cases) {
        // Colours are printed in hex so failing rows can be told apart.
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.S << " " << c.E << " " << std::dec << c.Counting.FixedNumber);
        // The band count must be set before each call, because the renderer reads it when
        // painting.
        renderer.Colors().SetGradientSettings(teButton, c.Counting);
        // One pixel wider and taller than the rectangle's far edges, so every painted pixel fits.
        TBitmap bmp = MakeBitmap(c.R.Right + 1, c.R.Bottom + 1, Background, pf32bit);
        renderer.DrawGradientRect(bmp.Canvas().Handle(), c.R, nullptr, c.S, c.E, clNone, gstVertical, 0,
                                  AllSides);
        // Same size as the bitmap, so SamePixels compares like with like.
        TModel expected(renderer, c.R.Right + 1, c.R.Bottom + 1);
        expected.Plain(c.R, c.S, c.E, clNone, gstVertical, AllSides);
        EXPECT_TRUE(SamePixels(bmp, expected.Bmp));
    }
}

// The clip rectangle limits all painting, including the frame lines. Afterwards the caller's own
// clipping, pen and brush must be back as they were. Each case runs with and without a caller clip
// and with and without gfClip.
TEST(SGGradientRect, ClipRectLimitsThePaintingAndTheCallersClippingComesBack) {
    TBlueRenderer renderer;
    const TRect r{2, 2, 28, 22};
    // The clip reaches above r, so part of it lies outside r: only pixels in both can change.
    const TRect clipRect{6, 0, 20, 12};
    struct Case {
        const char* Name;
        std::optional<TRect> CallerClip;
        TNuvGradientFlags Flags;
    } cases[] = {
        {"unclipped caller", std::nullopt, 0},
        {"clipped caller", TRect{0, 5, 14, 30}, 0},
        {"gfClip bands", std::nullopt, gfClip},
        {"gfClip bands, clipped caller", TRect{0, 5, 14, 30}, gfClip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap bmp = MakeBitmap(30, 24, Background, pf32bit);
        TCanvas& canvas = bmp.Canvas();
        // A caller clip set before the call must survive it.
        if (c.CallerClip) canvas.IntersectClipRect(*c.CallerClip);
        // Recorded before the call so it can be compared afterwards.
        const TRect boxBefore = canvas.ClipBox();
        // An unusual pen and brush make any change by the painter visible after it returns.
        canvas.Pen() = TPen{clLime, 3, psDot, pmXor};
        canvas.Brush() = TBrush{clAqua, bsCross, nullptr};
        // The frame colour is yellow, so frame lines outside the clip would show as stray pixels.
        renderer.DrawGradientRect(canvas.Handle(), r, &clipRect, RGB(0, 0, 200), RGB(200, 0, 0), clYellow,
                                  gstVertical, c.Flags, AllSides);
        // Without a caller clip, the canvas must not be left clipped.
        EXPECT_EQ(canvas.HasClipping(), c.CallerClip.has_value());
        EXPECT_EQ(canvas.ClipBox(), boxBefore);
        EXPECT_EQ(canvas.Pen().Color, clLime);
        EXPECT_EQ(canvas.Pen().Mode, pmXor);
        EXPECT_EQ(canvas.Brush().Style, bsCross);
        // Frame lines included, nothing escapes the clip rectangle or the caller's clip.
        const TRect visible = c.CallerClip ? clipRect.Intersected(*c.CallerClip) : clipRect;
        // The model clips its own drawing to the intersection. For example, (6, 0, 20, 12) with
        // (0, 5, 14, 30) gives (6, 5, 14, 12).
        TModel expected(renderer, 30, 24);
        // The same model picture serves both gfClip settings, so the flag must not change what
        // ends up visible.
        expected.Plain(r, RGB(0, 0, 200), RGB(200, 0, 0), clYellow, gstVertical, AllSides, &visible);
        EXPECT_TRUE(SamePixels(bmp, expected.Bmp));
    }
}

// A null device context must be accepted without an exception, both by DrawGradientRect and by
// details that paint gradients, polygons and single pixels.
TEST(SGGradientRect, ANullTargetIsIgnored) {
    TBlueRenderer renderer;
    TRect clip{0, 0, 10, 10};
    // A clip rectangle is passed as well, so the clip handling is also exercised with the null
    // target.
    EXPECT_NO_THROW(
        renderer.DrawGradientRect(nullptr, Wide, &clip, clRed, clBlue, clNavy, gstVertical, 0, AllSides));
    // The check box covers the box-plus-tick path.
    EXPECT_NO_THROW(renderer.DrawElement(nullptr, tbCheckBoxCheckedHot, Wide, &clip));
    // The bottom thumb covers the polygon path.
    EXPECT_NO_THROW(renderer.DrawElement(nullptr, ttbThumbBottomHot, Wide, &clip));
    // The status gripper covers the single-pixel path.
    EXPECT_NO_THROW(renderer.DrawElement(nullptr, tsGripper, Wide, &clip));
}

// ---- glyphs -------------------------------------------------------------------------------------

TEST(SGGlyphs, LineGlyphsSitAroundTheCentreOfTheirRectangle) {
    // Each glyph painter must place its glyph by the model's helper for the rectangle, in its
    // expected colour, and leave the caller's pen as it was.
    TBlueRenderer renderer;
    // Arrows, cross and plus use the hot push button frame colour.
    const TColor hot = renderer.Colors().GetBtnFrameColors(tbPushButtonHot);
    // The tick uses the frame colour of the state it is given.
    const TColor checked = renderer.Colors().GetBtnFrameColors(tbCheckBoxCheckedPressed);
    using TPlace = TPoint (*)(const TRect&);
    // Each row pairs a painter with the model glyph and the function that places it.
    struct Case {
        const char* Name;
        std::function<void(TNuvBaseSGThemeRenderer&, HDC, const TRect&)> Draw;
        // Held by reference, so the model's glyph objects are used directly.
        const TGlyph& Glyph;
        // A plain function pointer that turns the rectangle into the glyph's anchor point.
        TPlace Place;
        TColor Color;
    } cases[] = {
        {"arrow right", [](auto& r, HDC dc, const TRect& rc) { r.DrawArrow(dc, rc, tdRight); }, ArrowRight,
         ArrowPoint, hot},
        {"arrow down", [](auto& r, HDC dc, const TRect& rc) { r.DrawArrow(dc, rc, tdDown); }, ArrowDown,
         ArrowPoint, hot},
        {"arrow left", [](auto& r, HDC dc, const TRect& rc) { r.DrawArrow(dc, rc, tdLeft); }, ArrowLeft,
         ArrowPoint, hot},
        {"arrow up", [](auto& r, HDC dc, const TRect& rc) { r.DrawArrow(dc, rc, tdUp); }, ArrowUp, ArrowPoint,
         hot},
        {"cross", [](auto& r, HDC dc, const TRect& rc) { r.DrawCross(dc, rc); }, Cross, CrossPoint, hot},
        {"plus", [](auto& r, HDC dc, const TRect& rc) { r.DrawPlus(dc, rc); }, Plus, PlusPoint, hot},
        {"minus in its own colour", [](auto& r, HDC dc, const TRect& rc) { r.DrawMinus(dc, rc, clTeal); },
         Minus, CrossPoint, clTeal},
        {"tick", [](auto& r, HDC dc, const TRect& rc) { r.DrawCheckMark(dc, rc, tbCheckBoxCheckedPressed); },
         Tick, TickPoint, checked},
    };
    // Odd and even sizes, and a rectangle away from the origin.
    const TRect rects[] = {{0, 0, 16, 16}, {3, 2, 18, 19}, {5, 4, 20, 14}};
    // Every glyph is tried in every rectangle: 8 painters by 3 rectangles.
    for (const Case& c : cases)
        for (const TRect& rc : rects) {
            SCOPED_TRACE(testing::Message() << c.Name << " in " << rc.Left << "," << rc.Top << "," << rc.Right
                                            << "," << rc.Bottom);
            TBitmap bmp = MakeBitmap(24, 24, Background, pf32bit);
            // Set before painting and checked afterwards, so a pen left changed by the painter is
            // caught.
            bmp.Canvas().Pen() = TPen{clLime, 2, psDash, pmXor};
            // The painters are called directly on the renderer, not through the services.
            c.Draw(renderer, bmp.Canvas().Handle(), rc);
            // Color and Width are read back from the canvas after painting.
            EXPECT_EQ(bmp.Canvas().Pen().Color, clLime);
            EXPECT_EQ(bmp.Canvas().Pen().Width, 2);
            TModel expected(renderer, 24, 24);
            // The anchor point comes from the same helper the renderer must use, so odd and even
            // sizes exercise its rounding.
            expected.Glyph(c.Glyph, c.Place(rc), c.Color);
            EXPECT_TRUE(SamePixels(bmp, expected.Bmp));
        }
    // Any other direction draws nothing.
    TBitmap bmp = MakeBitmap(24, 24, Background, pf32bit);
    // 7 is passed as a direction that is not one of the four used above.
    renderer.DrawArrow(bmp.Canvas().Handle(), {0, 0, 16, 16}, TNuvDirection(7));
    // The bitmap must stay pure Background.
    EXPECT_TRUE(SamePixels(bmp, MakeBitmap(24, 24, Background, pf32bit)));
}

// DrawCheckMark paints a tick for checked boxes and a square for mixed ones. Unchecked, radio and
// implicit states must paint nothing.
TEST(SGGlyphs, CheckMarkOnlyForCheckedAndMixedBoxes) {
    TBlueRenderer renderer;
    const TRect rc{2, 2, 15, 15};
    // Tick and Square say which mark is expected. Both false means the bitmap must stay untouched.
    struct Case {
        TThemedButton Detail;
        bool Tick, Square;
    } cases[] = {
        {tbCheckBoxCheckedNormal, true, false},   {tbCheckBoxCheckedDisabled, true, false},
        {tbCheckBoxMixedNormal, false, true},     {tbCheckBoxMixedDisabled, false, true},
        {tbCheckBoxUncheckedHot, false, false},   {tbRadioButtonCheckedHot, false, false},
        {tbCheckBoxImplicitNormal, false, false},
    };
    // The detail's name is used as the trace label.
    for (const Case& c : cases) {
        SCOPED_TRACE(NuvEnumValueName(c.Detail));
        TBitmap bmp = MakeBitmap(20, 20, Background, pf32bit);
        // No box is expected here, only the mark.
        renderer.DrawCheckMark(bmp.Canvas().Handle(), rc, c.Detail);
        TModel expected(renderer, 20, 20);
        // Both marks use the frame colour of the detail being drawn.
        if (c.Tick) expected.Glyph(Tick, TickPoint(rc), renderer.Colors().GetBtnFrameColors(c.Detail));
        // The mixed square uses the same inset as in the table row: box (2, 2, 15, 15) becomes (5,
        // 5, 12, 12).
        if (c.Square) expected.Fill({5, 5, 12, 12}, renderer.Colors().GetBtnFrameColors(c.Detail));
        EXPECT_TRUE(SamePixels(bmp, expected.Bmp));
    }
}

// Handlers can take over glyph painting. When a handler sets its flag, the renderer's own glyph is
// skipped. When it leaves the flag false, the renderer paints its glyph after the handler.
TEST(SGGlyphs, PaintingEventsReplaceTheRenderersGlyphs) {
    TBlueRenderer renderer;
    // Counts calls to the arrow and plus handlers. The test expects it to stay 0.
    int arrows = 0;
    // The arrow handler leaves its flag alone and only counts.
    renderer.OnDrawArrow = [&](TNuvBaseSGThemeRenderer*, HDC, const TRect&, TNuvDirection, bool&) {
        ++arrows;
    };
    // The plus handler shares the same counter.
    renderer.OnDrawPlus = [&](TNuvBaseSGThemeRenderer*, HDC, const TRect&, bool&) { ++arrows; };
    std::vector<std::string> calls;
    // Captured by reference, so every handler reads the value set in the loop.
    bool exit = true;
    // The check-mark handler records its call and marks one pixel, so the expected picture shows
    // where its output lands relative to the box.
    renderer.OnDrawCheckMark = [&](TNuvBaseSGThemeRenderer* sender, HDC dc, const TRect& r, TThemedButton d,
                                   bool& e) {
        EXPECT_EQ(sender, &renderer);
        calls.push_back("check " + std::string(NuvEnumValueName(d)));
        // Paints the top-left pixel of the box, over the frame.
        dc->FillRect({r.Left, r.Top, r.Left + 1, r.Top + 1}, clLime);
        // Its output parameter decides whether the renderer still draws its own tick.
        e = exit;
    };
    // The radio handler only records its call and sets the flag.
    renderer.OnDrawRadioBtn = [&](TNuvBaseSGThemeRenderer*, HDC, const TRect&, TThemedButton d, bool& e) {
        calls.push_back("radio " + std::string(NuvEnumValueName(d)));
        e = exit;
    };
    // The gripper handler only records its call and sets the flag.
    renderer.OnDrawScrollThumbGripper = [&](TNuvBaseSGThemeRenderer*, HDC, const TRect&, TThemedScrollBar d,
                                            bool& e) {
        calls.push_back("gripper " + std::string(NuvEnumValueName(d)));
        e = exit;
    };
    const TRect box{2, 2, 15, 15};
    // Runs once with handlers that take over and once with handlers that let the renderer go on.
    for (bool exitPainter : {true, false}) {
        SCOPED_TRACE(exitPainter ? "exit" : "go on");
        exit = exitPainter;
        calls.clear();
        // The box stays; the tick goes with the handler that exits.
        TBitmap bmp = MakeBitmap(20, 20, Background, pf32bit);
        // The check box passes through the handler.
        renderer.DrawElement(bmp.Canvas().Handle(), tbCheckBoxCheckedHot, box);
        TModel expected(renderer, 20, 20);
        // The box gradient is painted before the handler runs, so it is expected in both rounds.
        expected.Plain(box, renderer.Colors().GetBtnFillColors(tbCheckBoxCheckedHot, ciStart),
                       renderer.Colors().GetBtnFillColors(tbCheckBoxCheckedHot, ciEnd),
                       renderer.Colors().GetBtnFrameColors(tbCheckBoxCheckedHot), gstVertical, AllSides);
        // The handler's pixel lies over the box and stays, so the handler runs after the box is
        // painted.
        expected.Pixel(2, 2, clLime);
        // The renderer's tick is expected only when the handler did not set its flag.
        if (!exitPainter)
            expected.Glyph(Tick, TickPoint(box), renderer.Colors().GetBtnFrameColors(tbCheckBoxCheckedHot));
        EXPECT_TRUE(SamePixels(bmp, expected.Bmp));

        TBitmap radio = MakeBitmap(20, 20, Background, pf32bit);
        renderer.DrawElement(radio.Canvas().Handle(), tbRadioButtonUncheckedHot, box);
        // Pixel (8, 8) lies inside the octagon. It stays Background only when the handler took
        // over, so setting the flag skips the whole radio button, not only a dot.
        EXPECT_EQ(radio.GetPixel(8, 8) == Background, exitPainter);
        TBitmap grip = MakeBitmap(20, 20, Background, pf32bit);
        renderer.DrawElement(grip.Canvas().Handle(), tsGripperVertPressed, box);
        // When the handler takes over, the gripper paints nothing at all.
        EXPECT_EQ(bool(SamePixels(grip, MakeBitmap(20, 20, Background, pf32bit))), exitPainter);
        // Each handler must run exactly once per round, in this order.
        EXPECT_EQ(calls,
                  (std::vector<std::string>{"check tbCheckBoxCheckedHot", "radio tbRadioButtonUncheckedHot",
                                            "gripper tsGripperVertPressed"}));
        // Painting never raises the other events.
        renderer.DrawElement(bmp.Canvas().Handle(), tsArrowBtnUpHot, box);
        // Scroll arrows and the tree glyph are painted here, but neither may reach the arrow or
        // plus handler.
        renderer.DrawElement(bmp.Canvas().Handle(), ttGlyphClosed, box);
    }
    // 0 after both rounds shows that painting never reached the arrow or plus handler.
    EXPECT_EQ(arrows, 0);
}

// Grippers are lines two pixels apart in a centred block. Lines that would fall on or beyond the
// thumb's edges are left out.
TEST(SGGlyphs, GripperLinesStayInsideTheThumb) {
    TBlueRenderer renderer;
    // The horizontal hot colour is used for the vertical cases as well.
    const TColor pen = renderer.Colors().GetScrollBarFrameColors(tsGripperHorzHot);
    // Lines holds the expected columns or rows in order.
    struct Case {
        const char* Name;
        TThemedScrollBar Detail;
        TRect R;
        std::vector<int> Lines; // columns (horizontal grippers) or rows (vertical ones)
    } cases[] = {
        // n = 4, the block from (2 + 20 - 8) div 2 = 7.
        {"centred in a wide thumb", tsGripperHorzHot, {2, 4, 20, 12}, {7, 9, 11, 13, 15}},
        // Square with an even side: the last line would lie on the right edge.
        {"square thumb", tsGripperHorzHot, {2, 2, 10, 10}, {2, 4, 6, 8}},
        {"vertical thumb", tsGripperVertHot, {4, 2, 12, 20}, {7, 9, 11, 13, 15}},
        // A thumb narrower than the block is long: lines before its top are left out.
        {"vertical block overhanging", tsGripperVertHot, {2, 3, 14, 11}, {3, 5, 7, 9}},
    };
    // Each case starts with a fresh Background bitmap.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap bmp = MakeBitmap(24, 24, Background, pf32bit);
        renderer.DrawScrollThumbGripper(bmp.Canvas().Handle(), c.R, c.Detail);
        TModel expected(renderer, 24, 24);
        // Horizontal grippers expect full-height columns, and vertical grippers full-width rows.
        for (int v : c.Lines)
            if (c.Detail == tsGripperHorzHot)
                expected.VLine(v, c.R.Top, c.R.Bottom, pen);
            else
                expected.HLine(c.R.Left, c.R.Right, v, pen);
        EXPECT_TRUE(SamePixels(bmp, expected.Bmp));
    }
}
