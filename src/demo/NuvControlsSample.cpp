/*
 * Builds a sample form of three identical columns that differ only in theme mode, so each panel
 * and label kind can be compared across ttmNative, ttmPlatform and ttmNone.
 * CreateNuvControlsSampleForm walks the Columns table and calls BuildColumn for each entry, with a
 * left offset 220 pixels further on each time. BuildColumn makes a bordered box for the column and
 * fills it with captioned panels, a gradient fill panel carrying a transparent strip, and labels
 * in several text modes. Every control is made with the form as owner.
 */
#include "demo/NuvControlsSample.h"

#include "controls/base/NuvPanels.h"
#include "controls/text/NuvLabel.h"
#include "controls/text/NuvSimpleLabel.h"
#include "demo/DemoLabels.h"

#include <string>

namespace {

// One column of the sample: the theme mode its box is set to and the caption shown on top of it.
struct TColumn {
    TNuvThemeMode Mode;
    const char* Title;
};

// The order here is the left-to-right order on the form; adding an entry also needs the form width
// in CreateNuvControlsSampleForm widened.
constexpr TColumn Columns[] = {
    {ttmNative, "ttmNative"},
    {ttmPlatform, "ttmPlatform"},
    {ttmNone, "ttmNone"},
};

// A panel with a caption label at (8, 6) inside it, owned by the form but parented to parent, so
// bounds are measured from that parent's corner.
TNuvSimplePanel& AddPanel(TForm& form, TWinControl& parent, TRect bounds, const std::string& caption) {
    auto& panel = MakeComponent<TNuvSimplePanel>(form);
    panel.SetBoundsRect(bounds);
    panel.SetParent(&parent);
    PlaceLabel(form, panel, caption, 8, 6);
    return panel;
}

// Lays out one column at horizontal offset left in a 212 by 384 box. The four captioned panels are
// 34 high and stacked 42 pixels apart (tops 36, 78, 120 and 162), the fill panel starts at 204,
// and three labels follow at 308, 330 and 352.
void BuildColumn(TForm& form, const TColumn& column, int left) {
    auto& box = MakeComponent<TNuvSimplePanel>(form);
    box.SetBoundsRect(TRect::FromSize(left, 8, 212, 384));
    box.SetThemeMode(column.Mode);
    box.Bevel().SetStyleOuter(bvLowered);
    box.SetParent(&form);

    auto& title = MakeComponent<TNuvLabel>(form);
    title.SetCaption(column.Title);
    title.Font().SetSize(12);
    title.Font().SetStyle(fsBold);
    title.FontFX().SetStyle(tdRaisedShadow);
    title.SetLeft(10);
    title.SetTop(6);
    title.SetParent(&box);

    auto& raised = AddPanel(form, box, TRect::FromSize(10, 36, 170, 34), "Raised bevel");
    raised.Bevel().SetStyleOuter(bvRaised);
    raised.Bevel().SetWidthOuter(2);

    auto& windows = AddPanel(form, box, TRect::FromSize(10, 78, 170, 34), "Window border");
    windows.Bevel().SetMode(bmWindows);
    windows.SetColor(clWindow);

    auto& flat = AddPanel(form, box, TRect::FromSize(10, 120, 170, 34), "Flat (mouse away)");
    flat.Bevel().SetStyleOuter(bvRaised);
    flat.SetFlat(true);

    auto& grip = AddPanel(form, box, TRect::FromSize(10, 162, 170, 34), "Size grip");
    grip.Bevel().SetStyleOuter(bvLowered);
    grip.SetSizeGrip(true);

    auto& fill = MakeComponent<TNuvPanelFill>(form);
    fill.SetBoundsRect(TRect::FromSize(10, 204, 170, 96));
    fill.Bevel().SetStyleOuter(bvLowered);
    fill.FillObject().Gradient().SetColor(RGB(0x1E, 0x5A, 0xC8));
    fill.FillObject().Gradient().SetEndColor(RGB(0xE8, 0xF0, 0xFF));
    fill.FillObject().Gradient().SetColorCount(64);
    fill.FillObject().Gradient().SetStyle(gstVertical);
    fill.FillObject().SetStyle(sfGradient);
    fill.SetAlignment(agBottomCenter);
    fill.Font().SetStyle(fsBold);
    fill.SetCaption("Fill panel");
    fill.SetParent(&box);

    // The strip's parent is the fill panel, so its (8, 8) is measured from the fill panel's
    // corner, not the box's.
    auto& strip = MakeComponent<TNuvSimplePanel>(form);
    strip.SetBoundsRect(TRect::FromSize(8, 8, 150, 40));
    strip.Bevel().SetStyleInner(bvSpace);
    strip.Bevel().SetWidthInner(4);
    strip.SetTransparent(true);
    strip.SetParent(&fill);
    auto& onStrip = PlaceLabel(form, strip, "Transparent strip", 8, 12);
    onStrip.Font().SetColor(clWhite);
    onStrip.Font3D().SetStyle(tdShadow);
    onStrip.Font3D().SetShadowColor(clBlack);

    auto& turned = MakeComponent<TNuvLabel>(form);
    turned.Font().SetName("MS Sans Serif"); // a bitmap font: turning it switches to "Arial"
    turned.SetCaption("Turned label");
    turned.FontFX().SetAngle(90);
    turned.SetLeft(186);
    turned.SetTop(40);
    turned.SetParent(&box);

    auto& sunken = PlaceLabel(form, box, "Sunken 3-D caption", 10, 308);
    sunken.Font3D().SetStyle(tdSunken);
    sunken.Font().SetSize(10);

    auto& jump = PlaceLabel(form, box, "https://example.org", 10, 330);
    jump.SetJumpMode(jmInternet);

    auto& ellipsis = PlaceLabel(form, box, "An end ellipsis shortens a long caption", 10, 352);
    // Auto size is switched off first, so the fixed 150-pixel width set next stays and the caption
    // is cut short instead of widening the label.
    ellipsis.SetAutoSize(false);
    ellipsis.SetBounds(10, 352, 150, 18);
    ellipsis.SetOptions(LabelOptionBit(loEndEllipsis));
}

} // namespace

std::unique_ptr<TForm> CreateNuvControlsSampleForm() {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetName("NuvControlsSample");
    form->SetCaption("Nuv control framework");
    form->SetBorderStyle(bsSizeable);
    // Three 220-pixel column steps plus the 8-pixel left margin give 3*220+8 = 668, so the last
    // column (left 448, width 212) ends at 660 with 8 pixels to spare.
    form->SetBounds(0, 0, 3 * 220 + 8, 400);
    int left = 8;
    // left runs 8, 228, 448 across the three entries.
    for (const TColumn& column : Columns) {
        BuildColumn(*form, column, left);
        left += 220;
    }
    return form;
}
