/*
 * Builds the controls of the two showcase pages into a given page, each created through
 * MakeComponent with Owner as its owner and given the name other code looks it up by. The standard
 * page starts with a row of speed buttons whose pictures come from a bitmap list drawn here in
 * code: eleven coloured strips of ten figures each. Below the row, three columns of controls sit
 * at fixed pixel bounds. The additional page stacks an aligned button bar, tool bar and tree view.
 * Every themed control passes through Native, so it keeps its own ttmNative mode instead of its
 * parent's.
 */
#include "demo/d_NuvVelistoThemeShowcase.h"

#include "controls/base/NuvBitmapList.h"
#include "controls/base/NuvPanels.h"
#include "controls/base/NuvThemed.h"
#include "controls/buttons/NuvButtonGroup.h"
#include "controls/buttons/NuvCheckBox.h"
#include "controls/buttons/NuvRadioButton.h"
#include "controls/buttons/NuvSpeedButton.h"
#include "controls/edits/NuvComboBox.h"
#include "controls/edits/NuvEdit.h"
#include "controls/edits/NuvMemo.h"
#include "controls/edits/NuvSpinEdit.h"
#include "controls/containers/NuvButtonBar.h"
#include "controls/kv/KvToolBar.h"
#include "controls/kv/KvXTree.h"
#include "controls/lists/NuvCheckListBox.h"
#include "controls/lists/NuvMultiColumnListBox.h"
#include "controls/lists/NuvProgress.h"
#include "controls/lists/NuvScrollBar.h"
#include "controls/lists/NuvTrackBar.h"
#include "controls/text/NuvLabel.h"
#include "controls/text/NuvSimpleLabel.h"
#include "demo/DemoLabels.h"
#include "platform/forms/Forms.h"

#include <array>
#include <string>

namespace {

// A picture is ImageSize pixels square, so one strip bitmap is ImageSize * ImagesPerStrip = 160 by
// 16 pixels.
constexpr int ImageSize = 16;
constexpr int ImagesPerStrip = 10;
// Must match the number of StripColors entries, since ImageStrip indexes that array with a strip
// number from 0 to StripCount - 1.
constexpr int StripCount = 11;
// Fills each strip before drawing and is handed to AddList as the mask colour, so untouched pixels
// count as background.
constexpr TColor MaskColor = clFuchsia;

// Creates a control owned by Owner with the given name, placed on Parent.
template <class T> T& Place(TComponent& Owner, TWinControl& Parent, const char* Name, TRect Bounds) {
    // The name and bounds are set before SetParent, so the control is already sized and named when
    // it joins the page.
    auto& control = MakeComponent<T>(Owner);
    control.SetName(Name);
    control.SetBoundsRect(Bounds);
    control.SetParent(&Parent);
    return control;
}

// Themed controls of the showcase follow the renderer on their own, whatever the page's mode.
void Native(INuvThemed& Control) {
    // Parent mode is switched off first so that the explicit ttmNative set next is the mode the
    // control keeps.
    Control.SetParentThemeMode(false);
    Control.SetThemeMode(ttmNative);
}

// A label turned by 90 degrees that reads upwards beside a vertical control.
TNuvLabel& TurnedCaption(TComponent& Owner, TWinControl& Parent, const char* Text, int Left, int Top) {
    auto& label = MakeComponent<TNuvLabel>(Owner);
    // The angle goes on the label's font effects before the caption is set, so the text is laid
    // out already turned.
    label.FontFX().SetAngle(90);
    label.SetCaption(Text);
    label.SetLeft(Left);
    label.SetTop(Top);
    label.SetParent(&Parent);
    return label;
}

// Ten lines, three of them empty; the longest runs past the memo's width, so both bars scroll.
constexpr const char* MemoText =
    "The simple-gradient renderer paints every themed part\n"
    "of these controls as a gradient of flat bands with a one-pixel frame.\n"
    "\n"
    "Pick another colour scheme or renderer on the Settings page\n"
    "and every control here repaints at once.\n"
    "\n"
    "Switching the renderer off shows the platform theme instead.\n"
    "Colours, gradient styles and divisors can be edited detail by detail,\n"
    "\n"
    "and saved to or loaded from an XML theme file.";

// Appends "Item 1" to "Item 5" after whatever Items already holds.
void FillItems(TStrings& Items) {
    for (int i = 1; i <= 5; ++i)
        Items.Add("Item " + std::to_string(i));
}

// ---- the images of the speed-button row ------------------------------------------------------

struct TStripColors {
    // Brush colour of the figure's inside.
    TColor Fill;
    // Pen colour of the figure's outline.
    TColor Line;
};

// std::array rejects more than StripCount initialisers at compile time. Entry k colours strip k.
constexpr std::array<TStripColors, StripCount> StripColors{{
    {RGB(0x3C, 0x78, 0xD8), RGB(0x14, 0x32, 0x78)},
    {RGB(0x2E, 0xA0, 0x4A), RGB(0x10, 0x50, 0x20)},
    {RGB(0xE0, 0x40, 0x30), RGB(0x78, 0x14, 0x0C)},
    {RGB(0xF0, 0xB0, 0x20), RGB(0x80, 0x58, 0x00)},
    {RGB(0x90, 0x48, 0xC8), RGB(0x48, 0x18, 0x70)},
    {RGB(0x20, 0xB0, 0xB0), RGB(0x0C, 0x58, 0x58)},
    {RGB(0xE8, 0x70, 0xA8), RGB(0x80, 0x20, 0x50)},
    {RGB(0x80, 0x80, 0x80), RGB(0x30, 0x30, 0x30)},
    {RGB(0xA0, 0x60, 0x30), RGB(0x50, 0x28, 0x08)},
    {RGB(0x60, 0xC0, 0x20), RGB(0x28, 0x60, 0x08)},
    {RGB(0x20, 0x50, 0x90), RGB(0x08, 0x18, 0x40)},
}};

// One 16 x 16 picture in Cell: Shape picks one of ten figures.
void DrawImage(TCanvas& Canvas, const TRect& Cell, int Shape, const TStripColors& Colors) {
    // Every call sets the pen and brush afresh. Case 6 leaves the brush at MaskColor, and this
    // reset keeps that from reaching the next picture.
    const int l = Cell.Left, t = Cell.Top;
    Canvas.Pen().Color = Colors.Line;
    Canvas.Brush().Color = Colors.Fill;
    Canvas.Brush().Style = bsSolid;
    // Points are written relative to the cell's top-left corner and shifted by (l, t) here. In the
    // cell at x = 32, the triangle's apex (8, 1) lands at (40, 1).
    auto poly = [&](std::initializer_list<TPoint> points) {
        std::vector<TPoint> shifted;
        for (TPoint p : points)
            shifted.push_back({l + p.X, t + p.Y});
        Canvas.Polygon(shifted);
    };
    switch (Shape) {
    case 0: Canvas.Ellipse(l + 1, t + 1, l + 15, t + 15); break;
    case 1: Canvas.Rectangle(l + 2, t + 2, l + 14, t + 14); break;
    case 2: poly({{8, 1}, {15, 14}, {1, 14}}); break;
    case 3: poly({{8, 1}, {15, 8}, {8, 15}, {1, 8}}); break;
    case 4:
        // The cross is two filled bars in the fill colour only, so unlike the other figures it has
        // no outline.
        Canvas.FillRect(TRect{l + 6, t + 1, l + 10, t + 15}, Colors.Fill);
        Canvas.FillRect(TRect{l + 1, t + 6, l + 15, t + 10}, Colors.Fill);
        break;
    case 5: poly({{1, 5}, {8, 5}, {8, 1}, {15, 8}, {8, 15}, {8, 11}, {1, 11}}); break;
    case 6:
        Canvas.Ellipse(l + 1, t + 1, l + 15, t + 15);
        // The inner disc is painted in the mask colour, so the ring's centre is masked like the
        // background. The pen still draws its outline.
        Canvas.Brush().Color = MaskColor;
        Canvas.Ellipse(l + 5, t + 5, l + 11, t + 11);
        break;
    case 7:
        poly({{1, 3}, {3, 1}, {8, 6}, {13, 1}, {15, 3}, {10, 8}, {15, 13}, {13, 15}, {8, 10}, {3, 15},
              {1, 13}, {6, 8}});
        break;
    case 8:
        poly({{8, 0}, {10, 6}, {16, 6}, {11, 10}, {13, 16}, {8, 12}, {3, 16}, {5, 10}, {0, 6}, {6, 6}});
        break;
    // Shape 9 and any other value draw three bars at y = 2, 6 and 10, each 3 pixels high. The loop
    // stops once y reaches 14.
    default:
        for (int y = 2; y < 14; y += 4)
            Canvas.FillRect(TRect{l + 1, t + y, l + 15, t + y + 3}, Colors.Fill);
        break;
    }
}

// Strip Index: ten figures in its own colours, starting at a different figure for each strip, so
// the tenth picture differs from strip to strip.
TBitmap ImageStrip(int Index) {
    // The figure for picture i is (Index + i) % 10. For strip 3 that gives figures 3..9, 0, 1, 2,
    // so picture 9 is figure 2.
    TBitmap strip(ImageSize * ImagesPerStrip, ImageSize);
    strip.Fill(MaskColor);
    for (int i = 0; i < ImagesPerStrip; ++i)
        DrawImage(strip.Canvas(), TRect::FromSize(i * ImageSize, 0, ImageSize, ImageSize), (Index + i) % 10,
                  StripColors[std::size_t(Index)]);
    return strip;
}

void CloseOwningForm(TComponent& Owner, TControl& Button) {
    // Owner is used when it is itself a form. Otherwise the form holding Button is used. When
    // neither exists, nothing happens.
    TCustomForm* form = dynamic_cast<TCustomForm*>(&Owner);
    if (!form) form = GetParentForm(&Button);
    if (form) form->Close();
}

// ---- tab 1 -----------------------------------------------------------------------------------

void CreateSpeedButtonRow(TComponent& Owner, TWinControl& Page) {
    auto& list = MakeComponent<TNuvBitmapList>(Owner);
    list.SetName("NuvBitmapList1");
    // Strips are added in index order, so list index k holds strip k.
    for (int i = 0; i < StripCount; ++i)
        list.AddList(ImageStrip(i), ImageSize, MaskColor);

    auto& heading = MakeComponent<TNuvSimpleLabel>(Owner);
    heading.SetCaption("TNuvSpeedButton");
    heading.SetAutoSize(false);
    heading.SetHeight(22);
    heading.SetAlign(alTop);
    heading.SetAlignment(agBottomLeft);
    heading.SetParent(&Page);

    auto& panel = MakeComponent<TNuvSimplePanel>(Owner);
    panel.SetName("NuvSimplePanel1");
    panel.SetHeight(37);
    // The panel's top is set below the heading before alignment, so among the two alTop controls
    // it sits under the heading.
    panel.SetTop(heading.Height());
    panel.SetAlign(alTop);
    panel.Bevel().SetStyleInner(bvSpace);
    panel.Bevel().SetWidthInner(4);
    panel.SetTransparent(true);
    Native(panel);
    panel.SetParent(&Page);
    // The keyboard reaches the buttons through the panel.
    panel.SetTabStop(true);

    // Eleven buttons from left to right. The ascending left of i * 60 keeps alLeft placing them in
    // creation order.
    for (int i = 1; i <= 11; ++i) {
        auto& button = MakeComponent<TNuvSpeedButton>(Owner);
        button.SetName("NuvSpeedButton" + std::to_string(i));
        button.SetAutoSize(false);
        // Each new button goes to the right of the ones before it.
        button.SetBounds(i * 60, 0, 60, 29);
        button.SetAlign(alLeft);
        button.SetButtonStyle(ubsWin40Ext);
        // Lets every button of a group be up at once, so a group may have no button down.
        button.SetAllowAllUp(true);
        Native(button);
        button.SetImageList(&list);
        // Button 1 gets no picture. Buttons 2 to 11 show the tenth picture of strips 10 down to 1.
        // Button 2 uses list 12 - 2 = 10 and button 11 uses list 1. Strip 0 is never shown.
        if (i >= 2) {
            button.SetListIndex(12 - i);
            button.SetImageIndex(9);
        }
        // Buttons 3 to 5 form group 4 and buttons 6 to 8 form group 3. Buttons 1, 2 and 9 to 11
        // have no group.
        if (i >= 3 && i <= 5) button.SetGroupIndex(4);
        if (i >= 6 && i <= 8) button.SetGroupIndex(3);
        button.SetParent(&panel);
        // The handler holds references to Owner and to the button. The button is owned by Owner,
        // so both live as long as the handler can fire.
        if (i == 2) button.OnClick = [&Owner, &button](TObject*) { CloseOwningForm(Owner, button); };
    }
}

} // namespace

// The speed-button row is built first. Its heading (22) and panel (37) end at y = 59, so the three
// fixed-position columns start at y = 70.
void CreateStandardControlsPage(TComponent& Owner, TWinControl& Page) {
    CreateSpeedButtonRow(Owner, Page);

    // Left column: progress bar, the two groups, the check list box.
    constexpr int col1 = 10, w1 = 200;
    PlaceLabel(Owner, Page, "TNuvProgressBar (horizontal)", col1, 70);
    auto& progress1 = Place<TNuvProgress>(Owner, Page, "NuvProgress1", TRect::FromSize(col1, 88, 193, 16));
    Native(progress1);
    progress1.SetPosition(68);

    auto& checkGroup = Place<TNuvCheckGroup>(Owner, Page, "NuvCheckGroup1", TRect::FromSize(col1, 114, w1, 136));
    Native(checkGroup);
    checkGroup.SetCaption("NuvCheckGroup1");
    FillItems(checkGroup.Items());
    checkGroup.BtnAlignment().SetAlignment(agCenterLeft);
    checkGroup.SetValue(-1);
    checkGroup.SetTabStop(true);

    auto& radioGroup = Place<TNuvRadioGroup>(Owner, Page, "NuvRadioGroup1", TRect::FromSize(col1, 258, w1, 136));
    Native(radioGroup);
    radioGroup.SetCaption("NuvRadioGroup1");
    FillItems(radioGroup.Items());
    radioGroup.BtnAlignment().SetAlignment(agCenterLeft);
    // An index of -1 leaves no radio button selected at start.
    radioGroup.SetItemIndex(-1);
    radioGroup.SetTabStop(true);

    PlaceLabel(Owner, Page, "TNuvCheckListBox", col1, 404);
    auto& checkList = Place<TNuvCheckListBox>(Owner, Page, "NuvCheckListBox1", TRect::FromSize(col1, 422, 121, 129));
    Native(checkList);
    FillItems(checkList.Items());
    checkList.SetValue(0);
    checkList.SetItemIndex(-1);

    // Middle column: edits, choices, the multi-column list box, the horizontal bars.
    constexpr int col2 = 228, w2 = 210;
    PlaceLabel(Owner, Page, "TNuvEdit", col2, 70);
    auto& edit = Place<TNuvEdit>(Owner, Page, "NuvEdit1", TRect::FromSize(col2, 88, w2, 22));
    Native(edit);
    // The edit starts empty.
    edit.SetText("");
    edit.Caret().SetBlinkRate(530);

    PlaceLabel(Owner, Page, "TNuvSpinEdit", col2, 118);
    auto& spin = Place<TNuvSpinEdit>(Owner, Page, "NuvSpinEdit1", TRect::FromSize(col2, 136, w2, 22));
    Native(spin);
    spin.SetValue(0);
    spin.SetAutoSelect(true);
    spin.Caret().SetBlinkRate(530);

    auto& combo = Place<TNuvComboBox>(Owner, Page, "NuvComboBox1", TRect::FromSize(col2, 166, w2, 22));
    Native(combo);
    FillItems(combo.Items());
    combo.SetText("NuvComboBox1");
    combo.SetColor(clWhite);

    auto& checkBox = Place<TNuvCheckBox>(Owner, Page, "NuvCheckBox1", TRect::FromSize(col2, 198, w2, 20));
    Native(checkBox);
    checkBox.SetCaption("NuvCheckBox1");
    checkBox.SetChecked(false);
    checkBox.Alignment().SetAlignment(agTopLeft);
    checkBox.Alignment().SetSpacing(4);

    auto& radio = Place<TNuvRadioButton>(Owner, Page, "NuvRadioButton1", TRect::FromSize(col2, 222, w2, 20));
    Native(radio);
    radio.SetCaption("NuvRadioButton1");
    radio.SetChecked(false);
    radio.Alignment().SetAlignment(agTopLeft);
    radio.Alignment().SetSpacing(4);

    PlaceLabel(Owner, Page, "TNuvListBox", col2, 252);
    auto& listBox = Place<TNuvListBox>(Owner, Page, "NuvListBox1", TRect::FromSize(col2, 270, 249, 81));
    Native(listBox);
    listBox.LB().SetItemHeight(16);
    listBox.SetColor(clWindow);
    listBox.Bevel().SetMode(bmStandard);
    listBox.Bevel().SetStandardStyle(lsNone);
    // Three header sections, one per line. Each row added below carries three ';'-separated cells,
    // one for each section.
    listBox.SetHeaderSectionsText("1,50\n2,50\n3,50");
    listBox.Items().Add("a;b;c");
    listBox.Items().Add("aa;bb;cc");
    listBox.Items().Add("d;e;f");

    PlaceLabel(Owner, Page, "TNuvTrackBar (horizontal)", col2, 362);
    auto& track1 = Place<TNuvTrackBar>(Owner, Page, "NuvTrackBar1", TRect::FromSize(col2, 380, 193, 35));
    Native(track1);
    track1.SetTrackTransparent(true);
    track1.SetTabStop(true);
    track1.SetPosition(0);

    PlaceLabel(Owner, Page, "TNuvScrollBar (horizontal)", col2, 426);
    auto& scroll1 = Place<TNuvScrollBar>(Owner, Page, "NuvScrollBar1", TRect::FromSize(col2, 444, 193, 16));
    Native(scroll1);
    scroll1.SetKind(skHorizontal);
    scroll1.Bevel().SetMode(bmWindows);
    scroll1.Bevel().SetStandardStyle(lsNone);
    scroll1.SetBarWidth(0);
    scroll1.Back().SetStyle(sfBrushBitmap);

    // Right column: the memo, then the vertical bars, each with its turned caption.
    constexpr int col3 = 500;
    PlaceLabel(Owner, Page, "TNuvMemo", col3, 70);
    auto& memo = Place<TNuvMemo>(Owner, Page, "NuvMemo1", TRect::FromSize(col3, 88, 249, 89));
    Native(memo);
    memo.Bevel().SetMode(bmStandard);
    memo.Bevel().SetStandardStyle(lsNone);
    memo.SetWordWrap(false);
    // Word wrap is off and both bars are shown, so the long line of MemoText scrolls horizontally
    // rather than wrapping.
    memo.SetScrollBars(TNuvMemoScrollBarKind::skBoth);
    // Both memo scroll bars get the same flat blue background. The brush is given before the style
    // switches to sfBrush.
    for (TNuvScrollBarObject* bar : {&memo.HorizScrollBar(), &memo.VertScrollBar()}) {
        bar->Bevel().SetStandardStyle(lsNone);
        TBrush brush;
        brush.Color = clBlue;
        brush.Style = bsSolid;
        bar->Back().SetBrush(brush);
        bar->Back().SetStyle(sfBrush);
    }
    memo.SetLinesText(MemoText);

    // The vertical bars, each with its turned caption.
    constexpr int vertTop = 200;
    auto& progress2 = Place<TNuvProgress>(Owner, Page, "NuvProgress2", TRect::FromSize(510, vertTop, 14, 153));
    Native(progress2);
    progress2.SetDirection(mdVertical);
    // The bar's caption text is the same as the turned label placed beside it.
    progress2.SetPosition(67);
    progress2.SetCaption("TNuvProgressBar (vertical)  ");
    // Each turned caption starts 6 pixels right of its bar's right edge: 510 + 14 + 6 = 530 here,
    // 600 + 16 + 6 = 622 for the scroll bar, and 686 + 41 + 6 = 733 for the track bar.
    TurnedCaption(Owner, Page, "TNuvProgressBar (vertical)  ", 530, vertTop);

    auto& scroll3 = Place<TNuvScrollBar>(Owner, Page, "NuvScrollBar3", TRect::FromSize(600, vertTop, 16, 161));
    Native(scroll3);
    scroll3.SetKind(skVertical);
    scroll3.Bevel().SetMode(bmWindows);
    scroll3.Bevel().SetStandardStyle(lsNone);
    scroll3.SetBarWidth(0);
    scroll3.Back().SetStyle(sfBrushBitmap);
    TurnedCaption(Owner, Page, "TNuvScrollBar (vertical)  ", 622, vertTop);

    auto& track2 = Place<TNuvTrackBar>(Owner, Page, "NuvTrackBar2", TRect::FromSize(686, vertTop, 41, 171));
    Native(track2);
    track2.SetOrientation(toVertical);
    track2.SetTrackTransparent(true);
    track2.SetTabStop(true);
    track2.SetPosition(0);
    TurnedCaption(Owner, Page, "TNuvTrackBar (vertical)  ", 733, vertTop);
}

void CreateAdditionalControlsPage(TComponent& Owner, TWinControl& Page) {
    // The bar is aligned left at 160 pixels wide. The tool bar is aligned top, and the tree,
    // aligned to the client area, is parented last so it fills what the other two leave.
    auto& bar = MakeComponent<TNuvButtonBar>(Owner);
    bar.SetName("NuvButtonBar1");
    bar.SetWidth(160);
    bar.SetAlign(alLeft);
    Native(bar);
    bar.SetColor(clWhite);
    TBrush brush;
    brush.Color = clAppWorkSpace;
    brush.Style = bsSolid;
    bar.FillObject().SetBrush(brush);
    bar.FillObject().SetOptions(TNuvFillOptions{foFillInner, foQuickDraw});
    bar.FillObject().SetStyle(sfBrush);
    bar.SetParent(&Page);
    // AddNamedSection returns the new section's index, which addresses the section for its items
    // and for SetOpen.
    const int first = bar.AddNamedSection("NuvButtonBar");
    for (int i = 1; i <= 7; ++i)
        bar.AddNamedItemToSection(first, "Item" + std::to_string(i));
    // The item count is read back from the section, so each of the seven items just added gets
    // image 0.
    for (int i = 0; i < bar.Sections(first).ItemCount(); ++i)
        bar.Sections(first).Items(i).SetImageIndex(0);
    // Six more named sections are added after the first, which is the one opened below.
    for (int i = 2; i <= 7; ++i)
        bar.AddNamedSection("Section" + std::to_string(i));
    bar.SetOpen(first);

    auto& toolBar = MakeComponent<TKvToolBar>(Owner);
    toolBar.SetName("KvToolBar1");
    toolBar.SetAlign(alTop);
    toolBar.SetShowCaptions(true);
    // The tool bar and its buttons set parent mode and ttmNative directly rather than through
    // Native.
    toolBar.SetParentThemeMode(false);
    toolBar.SetThemeMode(ttmNative);
    toolBar.SetPlatformTransparent(false);
    toolBar.SetParent(&Page);
    // The sixth caption is empty because button 6 becomes a disabled divider.
    const char* captions[] = {"KvToolBar", "2", "3", "4", "5", "", "7", "8"};
    for (int i = 0; i < 8; ++i) {
        auto& button = MakeComponent<TKvToolButton>(Owner);
        button.SetName("KvToolButton" + std::to_string(i + 1));
        button.SetCaption(captions[i]);
        // Each new button goes to the right of the ones before it.
        button.SetLeft(1000 + i);
        button.SetParentThemeMode(false);
        button.SetThemeMode(ttmNative);
        if (i == 5) {
            button.SetStyle(tbsDivider);
            button.SetEnabled(false);
        }
        button.SetParent(&toolBar);
    }

    auto& tree = MakeComponent<TKvXTree>(Owner);
    tree.SetName("KvXTree1");
    tree.SetAlign(alClient);
    Native(tree);
    tree.SetShowColumns(true);
    tree.SetHeaderHeight(19);
    tree.SetLineHeight(18);
    tree.SetItemIndent(18);
    // The first column stays fixed when the tree scrolls horizontally.
    tree.SetFixedColumns(1);
    tree.SetGutter(15);
    tree.SetSortOnHeaderClick(true);
    tree.SetScrollBarWidth(17);
    tree.AddSection("Control", 200);
    tree.AddSection("Themed element", 130);
    tree.AddSection("Details", 240);
    // A top-level family and its rows. Each child row has three cells, one for each of the three
    // sections added above.
    struct TRow {
        const char* Family;
        std::vector<std::vector<std::string>> Children;
    };
    const TRow rows[] = {
        {"Buttons and choices",
         {{"TNuvSpeedButton", "teButton", "push button, normal to pressed"},
          {"TNuvCheckBox", "teButton", "check box, checked and unchecked"},
          {"TNuvRadioButton", "teButton", "radio button"},
          {"TNuvCheckGroup", "teButton", "group box and check boxes"}}},
        {"Lists and ranges",
         {{"TNuvScrollBar", "teScrollBar", "arrows, thumb and tracks"},
          {"TNuvProgressBar", "teProgress", "bar and chunks"},
          {"TNuvTrackBar", "teTrackBar", "track, thumb and tics"},
          {"TNuvListBox", "teHeader", "header sections"}}},
        {"Page and bar containers",
         {{"TNuvPageControl", "teTab", "tabs and pane"}, {"TNuvButtonBar", "teButton", "sections and items"}}},
        {"Edit controls",
         {{"TNuvEdit", "teEdit", "text field"},
          {"TNuvComboBox", "teComboBox", "drop-down button"},
          {"TNuvSpinEdit", "teSpin", "up and down arrows"},
          {"TNuvMemo", "teEdit", "text area and scroll bars"}}},
        {"Kv controls",
         {{"TKvToolBar", "teToolBar", "buttons and dividers"}, {"TKvXTree", "teTreeview", "items and header"}}},
    };
    for (const TRow& row : rows) {
        // A null parent makes a top-level node. Its third cell counts the children, so "Buttons
        // and choices" shows "4 kinds" and "Page and bar containers" shows "2 kinds".
        TKvTreeNode& family = tree.AddItemCells(nullptr, {row.Family, "", std::to_string(row.Children.size()) + " kinds"});
        for (const std::vector<std::string>& child : row.Children)
            tree.AddItemCells(&family, child);
        // Each family is expanded only after its children are added, so all rows show at start.
        family.SetExpanded(true);
    }
    // The tree joins the page only after its columns and rows are filled.
    tree.SetParent(&Page);
}
