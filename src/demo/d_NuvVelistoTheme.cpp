/*
 * Builds and runs the theme-renderer demonstration form, whose four tabs end in a Settings tab
 * that edits the colour tables of the current simple-gradient renderer. The constructor makes
 * every control, places the Settings rows from a few constants and wires each event to a member
 * handler; FormCreate then selects the renderer, caches it as CThemeRenderer and fills the element
 * combos. Handlers that change the tables wrap the work in TBusyBracket and, for direct table
 * writes, TRendererUpdate, then call SchemeEdited or ShowSchemeButton and UpdatePageControl, so
 * the editors, the pressed scheme button and the renderer group follow the tables. Element combos
 * keep each element's ordinal in their item objects, read back by SelectedElement, and a null
 * CThemeRenderer makes the table handlers return at once.
 */
#include "demo/d_NuvVelistoTheme.h"

#include "demo/d_NuvVelistoThemeShowcase.h"

#include "controls/base/NuvPanels.h"
#include "controls/base/NuvThemed.h"
#include "controls/buttons/NuvButtonGroup.h"
#include "controls/buttons/NuvGroupBox.h"
#include "controls/buttons/NuvSpeedButton.h"
#include "controls/containers/NuvPageControl.h"
#include "controls/edits/NuvColorComboBox.h"
#include "controls/edits/NuvComboBox.h"
#include "controls/edits/NuvEdit.h"
#include "controls/text/NuvHTMLLabel.h"
#include "controls/text/NuvSimpleLabel.h"
#include "platform/windows/Cursors.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/MessageDlg.h"
#include "platform/windows/Window.h"
#include "themes/NuvClass.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesSGExtThemeRenderer.h"
#include "themes/NuvThemesSGThemeRenderer.h"

#include <charconv>
#include <filesystem>
#include <system_error>


namespace {

// Colours of the Silver (custom) scheme that NuvSpeedButton17Click builds.
constexpr TColor Silver = 0xC0C0C0;
constexpr TColor White = 0xFFFFFF;
// Filter and default extension shared by both file dialogs.
constexpr const char* ThemeFileFilter = "XML files|*.xml";
constexpr const char* ThemeFileExt = "*.xml";
// Doubles as the scheme button's caption and the file name FindDemoDataFile looks for, so
// NuvSpeedButton12Click recognises the file button by comparing captions.
constexpr const char* BlueSkyCaption = "BlueSky.xml";

// The page the tab strip shows first on each tab, in tab order.
constexpr const char* TabCaptions[] = {"Info", "Standard themed controls", "Additional themed controls",
                                       "Settings"};

// Shown on the Info tab; each link's href is a tab index that NuvHTMLLabel1LinkClick opens, so "1"
// to "3" must stay in step with the tab order of TabCaptions.
constexpr const char* InfoText =
    "<b>Nuv Simple Gradient and Extended Simple Gradient theme renderers</b><br><br>"
    "Every control of the Nuv pack hands its themed parts (buttons, edits, tabs, scroll bars, "
    "track bars, tool bars, ...) to the theme services, which pass them to the current renderer. "
    "The simple-gradient renderer paints each part as a two-color gradient with a one-pixel frame, "
    "from color tables filled by a built-in color scheme, by a theme file or by editing. The "
    "extended renderer adds brighter two-half gradients and its own tabs, scroll bars, track bars "
    "and tool bars.<br><br>"
    "<b>Predefined color schemes</b>"
    "<ul><li>Blue</li><li>Metallic</li><li>Homestead</li><li>VistaBasic</li></ul><br>"
    "<b>Themed controls</b><br>"
    "Speed buttons, check boxes and radio buttons, check and radio groups, edits, combo boxes and "
    "color combo boxes, spin edits, memos, list boxes, progress bars, scroll bars, track bars, "
    "the page control, the button bar, labels, the HTML label, and the tool bar and tree view of "
    "the Kv family.<br><br>"
    "<b>See for yourself</b>"
    "<ul><li><a href=\"1\">Themed controls</a></li>"
    "<li><a href=\"2\">Additional themed controls</a></li>"
    "<li><a href=\"3\">Settings</a>: switch renderers and schemes, edit colors and gradients, "
    "change many colors at once, save and load theme files</li></ul>";

// Controls follow the current renderer on their own, whatever mode their parent is in: the
// page-control mode switch must reach the page control alone.
void Native(INuvThemed& Control) {
    Control.SetThemeMode(ttmNative);
    Control.SetParentThemeMode(false);
}

// Makes a T owned by Owner, named and placed at Bounds inside Parent; a T that is INuvThemed is
// then pinned to ttmNative through Native, and any other T skips that step.
template <class T> T& Add(TComponent& Owner, TWinControl& Parent, const char* Name, TRect Bounds) {
    T& c = MakeComponent<T>(Owner);
    c.SetName(Name);
    c.SetBoundsRect(Bounds);
    c.SetParent(&Parent);
    if (auto* themed = dynamic_cast<INuvThemed*>(&c)) Native(*themed);
    return c;
}

TNuvSimpleLabel& AddLabel(TComponent& Owner, TWinControl& Parent, const char* Name, const char* Caption, int X,
                          int Y) {
    auto& label = MakeComponent<TNuvSimpleLabel>(Owner);
    label.SetName(Name);
    label.SetCaption(Caption);
    label.SetLeft(X);
    label.SetTop(Y);
    label.SetParent(&Parent);
    Native(label);
    return label;
}

TNuvSpeedButton& AddButton(TComponent& Owner, TWinControl& Parent, const char* Name, const char* Caption,
                           TRect Bounds) {
    auto& button = Add<TNuvSpeedButton>(Owner, Parent, Name, Bounds);
    button.SetCaption(Caption);
    return button;
}

// Replaces the list's contents with Texts in order, so each text's item index is its position in
// Texts.
void SetItems(TStrings& Items, std::initializer_list<const char*> Texts) {
    Items.Clear();
    for (const char* t : Texts)
        Items.Add(t);
}

// Keeps an enum ordinal in the pointer-sized object slot of a string-list item; DataOrdinal
// reverses it, so ordinal 5 goes in as pointer value 5 and comes back as 5.
TObject* OrdinalData(int Ordinal) {
    return reinterpret_cast<TObject*>(static_cast<std::intptr_t>(Ordinal));
}
int DataOrdinal(TObject* Data) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(Data));
}

// Locks drawing of the window and shows the hourglass while a handler changes the theme; both
// are undone on every path out, also when the work raises.
class [[nodiscard]] TBusyBracket {
public:
    // The lock gets the form's handle only when one is allocated, and HWND(0) otherwise. HourGlass
    // false locks drawing but leaves the cursor alone, as the brightness buttons need.
    explicit TBusyBracket(TCustomForm& Form, bool HourGlass = true)
        : FLock(Form.HandleAllocated() ? Form.Handle() : HWND(0)), FHourGlass(HourGlass) {
        if (FHourGlass) Screen().SetCursor(crHourGlass);
    }
    TBusyBracket(const TBusyBracket&) = delete;
    TBusyBracket& operator=(const TBusyBracket&) = delete;
    // The cursor is reset in the body, and FLock is released only afterwards, since members are
    // destroyed once the destructor body has run.
    ~TBusyBracket() {
        if (FHourGlass) Screen().SetCursor(crDefault);
    }

private:
    TWindowUpdateLock FLock;
    bool FHourGlass;
};

// The renderer's update bracket, closed on every path.
class [[nodiscard]] TRendererUpdate {
public:
    // Each BeginUpdate on the colour tables is matched by the destructor's EndUpdate, also when an
    // exception leaves the scope; copying is deleted so one bracket can never end the update
    // twice.
    explicit TRendererUpdate(TNuvBaseSGThemeRenderer& Renderer) : FRenderer(Renderer) {
        FRenderer.Colors().BeginUpdate();
    }
    TRendererUpdate(const TRendererUpdate&) = delete;
    TRendererUpdate& operator=(const TRendererUpdate&) = delete;
    ~TRendererUpdate() { FRenderer.Colors().EndUpdate(); }

private:
    TNuvBaseSGThemeRenderer& FRenderer;
};

// A mass change through a mask that selects no detail would change nothing without a word: the
// user is told instead, and nothing runs.
bool RequireMaskMatch(TNuvBaseSGThemeRenderer& Renderer, const std::string& Mask) {
    // Walks every element that has colour tables and every detail name of it; the first name the
    // mask matches ends the search with true, so the dialog comes only when no detail in the whole
    // renderer matches.
    for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e) {
        const TNuvThemeDetailMetaData data = Renderer.Colors().GetMetaData(TThemedElement(e));
        if (!data.HasTables()) continue;
        for (int d = 0; d < data.DetailTypeInfo->Count(); ++d)
            if (DetailNameMatchesMask(data.DetailTypeInfo->ValueName(d), Mask)) return true;
    }
    MessageDlg("The detail name mask \"" + Mask + "\" matches no detail name; no color was changed.", mtError,
               TMsgDlgButtons{mbOK});
    return false;
}

// The running program's folder, read from the /proc/self/exe link; any error gives an empty path,
// which FindDemoDataFile skips.
std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

} // namespace

// The colour combo reports "no colour" as NoColor while the form works with clNone throughout;
// SetComboColor maps the other way, so the two convert in opposite directions.
TColor ComboColor(const TNuvCustomColorComboBox& Combo) {
    const TColor c = Combo.SelectedColor();
    return c == NoColor ? clNone : c;
}

void SetComboColor(TNuvCustomColorComboBox& Combo, TColor Value) {
    Combo.SetSelectedColor(Value == clNone ? NoColor : Value);
}

// Looks for Name in the executable's folder first, then in NUV_DATA_DIR when the build defines it;
// the first regular file found wins and its path is returned. An empty string means neither folder
// has it, and filesystem errors count as not found.
std::string FindDemoDataFile(const std::string& Name) {
    std::vector<std::filesystem::path> folders;
    if (const auto exe = ExecutableFolder(); !exe.empty()) folders.push_back(exe);
#ifdef NUV_DATA_DIR
    folders.emplace_back(NUV_DATA_DIR);
#endif
    for (const auto& folder : folders) {
        std::error_code ec;
        const auto path = folder / Name;
        if (std::filesystem::is_regular_file(path, ec)) return path.string();
    }
    return {};
}

// ---- construction ---------------------------------------------------------------------------

TfrmVelistoThemeRenderer::TfrmVelistoThemeRenderer(TComponent* AOwner) : TForm(AOwner) {
    // Controls are made tab by tab; the OnCreate handler is assigned last, after every control
    // FormCreate uses exists.
    SetName("frmVelistoThemeRenderer");
    SetCaption("Nuv Simple Gradient & Simple Gradient Extended Theme Renderers");
    SetBorderStyle(bsSizeable);
    SetPosition(poScreenCenter);
    SetColor(clBtnFace);
    Font().SetName("Segoe UI");
    // The outer bounds are set first and the client size then fixed at 782 by 642, the width
    // BuildSettingsPage's constant 782 lays its rows out for.
    SetBounds(0, 0, 800, 680);
    SetClientWidth(782);
    SetClientHeight(642);
    // The tabs are laid out for this size and do not scroll: smaller, they would cut controls off.
    Constraints().SetMinWidth(ClientWidth());
    Constraints().SetMinHeight(ClientHeight());

    NuvSpeedButton33 = &AddButton(*this, *this, "NuvSpeedButton33", "Copy from 'Choose start color' combo",
                                  TRect::FromSize(8, 8, 200, 24));
    NuvSpeedButton34 = &AddButton(*this, *this, "NuvSpeedButton34", "Copy from 'Choose end color' combo",
                                  TRect::FromSize(8, 36, 200, 24));
    NuvSpeedButton33->SetVisible(false);
    NuvSpeedButton34->SetVisible(false);

    NuvPageControl1 = &MakeComponent<TNuvPageControl>(*this);
    NuvPageControl1->SetName("NuvPageControl1");
    NuvPageControl1->SetParent(this);
    NuvPageControl1->SetAlign(alClient);
    NuvPageControl1->SetThemeMode(ttmNative);
    NuvPageControl1->SetHotTrack(true);
    // The four tabs are the program: none of them can be closed.
    NuvPageControl1->SetOptions(NuvPageControl1->Options() & ~TNuvTabOptions(toCloseButton));
    // Pointers to the four tab fields in tab order, so the loop stores each new page in its field;
    // this order must match pageNames and TabCaptions.
    TNuvTabSheet** pages[] = {&TabInfo, &TabStandard, &TabAdditional, &TabSettings};
    const char* pageNames[] = {"TabInfo", "TabStandard", "TabAdditional", "TabSettings"};
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        TNuvTabSheet* page = NuvPageControl1->AddPage();
        page->SetName(pageNames[i]);
        page->SetCaption(TabCaptions[i]);
        *pages[i] = page;
    }
    // The pages must exist before these builders run, as each parents its controls to a tab field
    // filled above.
    BuildInfoPage();
    CreateStandardControlsPage(*this, *TabStandard);
    CreateAdditionalControlsPage(*this, *TabAdditional);
    BuildSettingsPage();
    NuvPageControl1->SetActivePageIndex(0);

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
}

void TfrmVelistoThemeRenderer::BuildInfoPage() {
    // The HTML label fills the Info tab, and a 10-pixel inner space bevel keeps the text off the
    // tab's edges.
    NuvHTMLLabel1 = &MakeComponent<TNuvHTMLLabel>(*this);
    NuvHTMLLabel1->SetName("NuvHTMLLabel1");
    NuvHTMLLabel1->SetParent(TabInfo);
    NuvHTMLLabel1->SetAlign(alClient);
    NuvHTMLLabel1->Font().SetHeight(-13);
    Native(*NuvHTMLLabel1);
    NuvHTMLLabel1->Bevel().SetStyleInner(bvSpace);
    NuvHTMLLabel1->Bevel().SetWidthInner(10);
    NuvHTMLLabel1->SetCaption(InfoText);
    NuvHTMLLabel1->OnLinkClick = [this](TObject* s, const std::string& h) { NuvHTMLLabel1LinkClick(s, h); };
}

// The Settings tab: one column of rows, 8 pixels from the page's edges and 8 pixels apart; the
// middle rows split into two halves of equal width.
void TfrmVelistoThemeRenderer::BuildSettingsPage() {
    TWinControl& page = *TabSettings;
    constexpr int M = 8;                   // margin and gap
    // W = 782 - 4 - 16 = 762, Half = (762 - 8) / 2 = 377 and Right = 8 + 377 + 8 = 393, so two
    // halves and their 8-pixel gap fill the row width exactly.
    constexpr int W = 782 - 4 - 2 * M;     // the rows' width inside the page
    constexpr int Half = (W - M) / 2;      // a half row
    constexpr int Right = M + Half + M;    // where the right half starts
    constexpr int BtnH = 25;

    // ---- scheme buttons ----
    AddLabel(*this, page, "NuvSimpleLabel1", "Choose color scheme:", M, M);
    // One scheme button: the field that receives it, its name, its caption and its width, where
    // width 0 means the rest of the row.
    struct TScheme {
        TNuvSpeedButton** Field;
        const char* Name;
        const char* Caption;
        int Width;
    };
    // The built-in schemes, the desktop's among them, then the file and the custom gradient; each
    // a little wider than its caption, the last one taking the rest of the row.
    const TScheme schemes[] = {
        {&NuvSpeedButton12, "NuvSpeedButton12", "Blue", 64},
        {&NuvSpeedButton13, "NuvSpeedButton13", "Homestead", 86},
        {&NuvSpeedButton14, "NuvSpeedButton14", "Metallic", 74},
        {&NuvSpeedButton17, "NuvSpeedButton17", "Silver (custom)", 108},
        {&NuvSpeedButton18, "NuvSpeedButton18", "VistaBasic", 84},
        {&NuvSpeedButton37, "NuvSpeedButton37", "Desktop", 72},
        {&NuvSpeedButton19, "NuvSpeedButton19", BlueSkyCaption, 88},
        {&NuvSpeedButton22, "NuvSpeedButton22", "Elliptic gradient (custom)", 0},
    };
    int x = M;
    constexpr int SchemeTop = M + 18;
    for (const TScheme& s : schemes) {
        // The seven fixed widths and six-pixel gaps bring x to 8 + 576 + 42 = 626, so the last
        // button gets 8 + 762 - 626 = 144 pixels and ends at the row's right edge, 770.
        const int w = s.Width ? s.Width : M + W - x;
        TNuvSpeedButton& b = AddButton(*this, page, s.Name, s.Caption, TRect::FromSize(x, SchemeTop, w, BtnH));
        // Group index 20 puts all eight buttons in one group, which ShowSchemeButton keeps showing
        // the active scheme.
        b.SetGroupIndex(20);
        *s.Field = &b;
        x += w + 6;
    }
    // The built-in schemes, Desktop and the file button share one handler, which tells them apart
    // by caption.
    for (TNuvSpeedButton* b : {NuvSpeedButton12, NuvSpeedButton13, NuvSpeedButton14, NuvSpeedButton18,
                               NuvSpeedButton37, NuvSpeedButton19})
        b->OnClick = [this](TObject* s) { NuvSpeedButton12Click(s); };
    NuvSpeedButton17->OnClick = [this](TObject* s) { NuvSpeedButton17Click(s); };
    NuvSpeedButton22->OnClick = [this](TObject* s) { NuvSpeedButton18Click(s); };

    // ---- page-control mode and theme file ----
    constexpr int Row2 = SchemeTop + BtnH + M;
    constexpr int Row2H = 62;
    NuvRadioGroup2 = &Add<TNuvRadioGroup>(*this, page, "NuvRadioGroup2", TRect::FromSize(M, Row2, Half, Row2H));
    NuvRadioGroup2->SetCaption("Change page control theme mode");
    // The items are in TNuvThemeMode order, because NuvRadioGroup2Change turns the item index
    // straight into a mode; index 2, ttmNative, matches the page control's starting mode.
    SetItems(NuvRadioGroup2->Items(), {"ttmNone", "ttmPlatform", "ttmNative"});
    NuvRadioGroup2->SetColumns(3);
    NuvRadioGroup2->SetItemIndex(2);
    NuvRadioGroup2->OnChange = [this](TObject* s, int i) { NuvRadioGroup2Change(s, i); };

    NuvSimplePanel2 = &Add<TNuvSimplePanel>(*this, page, "NuvSimplePanel2", TRect::FromSize(Right, Row2, Half, Row2H));
    NuvSimplePanel2->Bevel().SetStyleOuter(bvLowered);
    // Two buttons 8 pixels from the panel's sides and from each other: (377 - 24) / 2 = 176 wide,
    // at x 8 and 192.
    constexpr int FileBtnW = (Half - 3 * M) / 2;
    NuvSpeedButton23 = &AddButton(*this, *NuvSimplePanel2, "NuvSpeedButton23", "Save theme to XML file",
                                  TRect::FromSize(M, 6, FileBtnW, BtnH));
    NuvSpeedButton25 = &AddButton(*this, *NuvSimplePanel2, "NuvSpeedButton25", "Load theme from XML file",
                                  TRect::FromSize(2 * M + FileBtnW, 6, FileBtnW, BtnH));
    AddLabel(*this, *NuvSimplePanel2, "NuvSimpleLabel2", "Set color scheme name", M, 37);
    NuvEdit2 = &Add<TNuvEdit>(*this, *NuvSimplePanel2, "NuvEdit2",
                              TRect::FromSize(M + 140, 34, Half - 2 * M - 140, 22));
    NuvSpeedButton23->OnClick = [this](TObject* s) { NuvSpeedButton23Click(s); };
    NuvSpeedButton25->OnClick = [this](TObject* s) { NuvSpeedButton25Click(s); };
    SaveDialog1 = &MakeComponent<TSaveDialog>(*this);
    SaveDialog1->SetName("SaveDialog1");
    OpenDialog1 = &MakeComponent<TOpenDialog>(*this);
    OpenDialog1->SetName("OpenDialog1");
    // The save dialog is handled through its TOpenDialog base, so one loop sets the filter and
    // default extension of both dialogs.
    for (TOpenDialog* d : {static_cast<TOpenDialog*>(SaveDialog1), OpenDialog1}) {
        d->SetFilter(ThemeFileFilter);
        d->SetDefaultExt(ThemeFileExt);
    }
    // Only the open dialog insists on an existing file.
    OpenDialog1->SetOptions(OpenDialog1->Options() | OpenOptionBit(ofFileMustExist));

    // ---- colour editing ----
    constexpr int Row3 = Row2 + Row2H + M;
    constexpr int Row3H = 196;
    // InW = 377 - 20 = 357; Col2 = 10 + 365 / 2 = 192 and ColW = 349 / 2 = 174, so the second
    // column ends at 366, inside the box's 367.
    constexpr int InW = Half - 2 * 10;        // inside a group box
    constexpr int Col2 = 10 + (InW + 8) / 2;  // the second column inside a group box
    constexpr int ColW = (InW - 8) / 2;
    NuvGroupBox1 = &Add<TNuvGroupBox>(*this, page, "NuvGroupBox1", TRect::FromSize(M, Row3, Half, Row3H));
    NuvGroupBox1->SetCaption("Play with some color settings");
    TWinControl& colors = *NuvGroupBox1;
    AddLabel(*this, colors, "NuvSimpleLabel3", "Choose themed element", 10, 20);
    AddLabel(*this, colors, "NuvSimpleLabel4", "Choose detail", Col2, 20);
    ElemCombo = &Add<TNuvComboBox>(*this, colors, "ElemCombo", TRect::FromSize(10, 38, ColW, 22));
    DetailCombo = &Add<TNuvComboBox>(*this, colors, "DetailCombo", TRect::FromSize(Col2, 38, ColW, 22));
    NuvRadioGroup4 = &Add<TNuvRadioGroup>(*this, colors, "NuvRadioGroup4", TRect::FromSize(10, 66, InW, 42));
    NuvRadioGroup4->SetCaption("Choose color kind");
    SetItems(NuvRadioGroup4->Items(), {"Fill colors", "Frame colors"});
    NuvRadioGroup4->SetColumns(2);
    NuvRadioGroup4->SetItemIndex(0);
    // The kind group, Apply and Swap start disabled; ElemComboChange and DetailComboChange enable
    // them once a detail is chosen.
    NuvRadioGroup4->SetEnabled(false);
    NuvSimpleLabel9 = &AddLabel(*this, colors, "NuvSimpleLabel9", "Choose start color", 10, 114);
    NuvSimpleLabel10 = &AddLabel(*this, colors, "NuvSimpleLabel10", "Choose end color", Col2, 114);
    NuvColorComboBox1 = &Add<TNuvColorComboBox>(*this, colors, "NuvColorComboBox1", TRect::FromSize(10, 132, ColW, 22));
    NuvColorComboBox2 = &Add<TNuvColorComboBox>(*this, colors, "NuvColorComboBox2", TRect::FromSize(Col2, 132, ColW, 22));
    // Five buttons with four 6-pixel gaps across InW: (357 - 24) / 5 = 66 each, spanning 10 to
    // 364.
    constexpr int EditBtnW = (InW - 4 * 6) / 5;
    struct TEditButton {
        TNuvSpeedButton** Field;
        const char* Name;
        const char* Caption;
    };
    const TEditButton editButtons[] = {
        {&NuvSpeedButton15, "NuvSpeedButton15", "Apply"},      {&NuvSpeedButton24, "NuvSpeedButton24", "Swap"},
        {&NuvSpeedButton26, "NuvSpeedButton26", "Set clNone"}, {&NuvSpeedButton27, "NuvSpeedButton27", "Remember"},
        {&NuvSpeedButton28, "NuvSpeedButton28", "Restore"},
    };
    x = 10;
    for (const TEditButton& b : editButtons) {
        *b.Field = &AddButton(*this, colors, b.Name, b.Caption, TRect::FromSize(x, 162, EditBtnW, BtnH));
        x += EditBtnW + 6;
    }
    NuvSpeedButton15->SetEnabled(false);
    NuvSpeedButton24->SetEnabled(false);
    ElemCombo->OnChange = [this](TObject* s) { ElemComboChange(s); };
    DetailCombo->OnChange = [this](TObject* s) { DetailComboChange(s); };
    NuvRadioGroup4->OnChange = [this](TObject* s, int i) { NuvRadioGroup4Change(s, i); };
    NuvSpeedButton15->OnClick = [this](TObject* s) { NuvSpeedButton15Click(s); };
    NuvSpeedButton24->OnClick = [this](TObject* s) { NuvSpeedButtn24Click(s); };
    NuvSpeedButton26->OnClick = [this](TObject* s) { NuvSpeedButton26Click(s); };
    NuvSpeedButton27->OnClick = [this](TObject* s) { NuvSpeedButton27Click(s); };
    NuvSpeedButton28->OnClick = [this](TObject* s) { NuvSpeedButton28Click(s); };

    // ---- gradient editing ----
    NuvGroupBox2 = &Add<TNuvGroupBox>(*this, page, "NuvGroupBox2", TRect::FromSize(Right, Row3, Half, Row3H));
    NuvGroupBox2->SetCaption("Play with some gradient settings");
    TWinControl& gradient = *NuvGroupBox2;
    AddLabel(*this, gradient, "NuvSimpleLabel5", "Choose themed element", 10, 20);
    NuvComboBox3 = &Add<TNuvComboBox>(*this, gradient, "NuvComboBox3", TRect::FromSize(10, 38, InW, 22));
    AddLabel(*this, gradient, "NuvSimpleLabel6", "Choose color number divizor", 10, 70);
    AddLabel(*this, gradient, "NuvSimpleLabel7", "Choose gradient style", Col2, 70);
    NuvComboBox4 = &Add<TNuvComboBox>(*this, gradient, "NuvComboBox4", TRect::FromSize(10, 88, ColW, 22));
    NuvComboBox5 = &Add<TNuvComboBox>(*this, gradient, "NuvComboBox5", TRect::FromSize(Col2, 88, ColW, 22));
    // Divisors 1 to 10 as text; the box also takes typed text, which NuvSpeedButton16Click checks.
    for (int i = 1; i <= 10; ++i)
        NuvComboBox4->Items().Add(std::to_string(i));
    // Style names in enum order, so an item index is the TNuvGradientStyle ordinal that
    // NuvComboBox3Change and NuvSpeedButton16Click convert to and from.
    for (std::string_view name : TNuvEnumNames<TNuvGradientStyle>::Items)
        NuvComboBox5->Items().Add(std::string(name));
    NuvSpeedButton16 = &AddButton(*this, gradient, "NuvSpeedButton16", "Apply", TRect::FromSize(10, 162, EditBtnW, BtnH));
    NuvSpeedButton16->SetEnabled(false);
    NuvComboBox3->OnChange = [this](TObject* s) { NuvComboBox3Change(s); };
    // Only close-up, after a choice from the list, enables Apply; the change handler can only
    // disable it.
    NuvComboBox3->OnCloseUp = [this](TObject* s) { NuvComboBox3CloseUp(s); };
    NuvSpeedButton16->OnClick = [this](TObject* s) { NuvSpeedButton16Click(s); };

    // ---- mass changes ----
    constexpr int Row4 = Row3 + Row3H + M;
    constexpr int Row4H = 210;
    NuvGroupBox3 = &Add<TNuvGroupBox>(*this, page, "NuvGroupBox3", TRect::FromSize(M, Row4, W, Row4H));
    NuvGroupBox3->SetCaption("Play with some mass change methods");
    TWinControl& mass = *NuvGroupBox3;
    // Four columns 10 pixels apart; the two on the right are wider for the copy buttons.
    constexpr int NarrowCol = 160;
    // MassCol = (762 - 20 - 30 - 320) / 2 = 196, giving columns at 10, 180, 350 and 556; the last
    // ends at 752, 10 pixels inside the box.
    constexpr int MassCol = (W - 2 * 10 - 3 * 10 - 2 * NarrowCol) / 2;
    constexpr int C1 = 10, C2 = C1 + NarrowCol + 10, C3 = C2 + NarrowCol + 10, C4 = C3 + MassCol + 10;
    AddLabel(*this, mass, "NuvSimpleLabel8", "Change colors brightness", C1, 20);
    NuvSpeedButton20 = &AddButton(*this, mass, "NuvSpeedButton20", "-10%", TRect::FromSize(C1, 38, (NarrowCol - 6) / 2, BtnH));
    NuvSpeedButton21 = &AddButton(*this, mass, "NuvSpeedButton21", "+10%",
                                  TRect::FromSize(C1 + (NarrowCol + 6) / 2, 38, (NarrowCol - 6) / 2, BtnH));
    // Height 210 - 10 - 72 = 128 reaches 10 pixels above the box's bottom; the check group beside
    // it has the same height.
    NuvRadioGroup3 = &Add<TNuvRadioGroup>(*this, mass, "NuvRadioGroup3", TRect::FromSize(C1, 72, NarrowCol, Row4H - 10 - 72));
    NuvRadioGroup3->SetCaption("Colors to be changed");
    SetItems(NuvRadioGroup3->Items(), {"Both start and end colors", "Start color only", "End color only"});
    NuvRadioGroup3->SetItemIndex(0);

    AddLabel(*this, mass, "NuvSimpleLabel11", "Detail name mask", C2, 20);
    DetailMaskEdit = &Add<TNuvEdit>(*this, mass, "DetailMaskEdit", TRect::FromSize(C2, 38, NarrowCol, 22));
    DetailMaskEdit->SetCueBanner("Enter detail name mask here");
    NuvCheckGroup2 = &Add<TNuvCheckGroup>(*this, mass, "NuvCheckGroup2", TRect::FromSize(C2, 72, NarrowCol, Row4H - 10 - 72));
    NuvCheckGroup2->SetCaption("Select detail part kinds");
    SetItems(NuvCheckGroup2->Items(), {"Fill", "Frame", "Enabled text", "Disabled text"});
    NuvCheckGroup2->SetValue(-1);

    AddLabel(*this, mass, "NuvSimpleLabel12", "Set old color", C3, 20);
    NuvColorComboBox3 = &Add<TNuvColorComboBox>(*this, mass, "NuvColorComboBox3", TRect::FromSize(C3, 38, MassCol, 22));
    NuvSpeedButton31 = &AddButton(*this, mass, "NuvSpeedButton31", "Copy from 'Choose start color' combo",
                                  TRect::FromSize(C3, 72, MassCol, BtnH));
    NuvSpeedButton32 = &AddButton(*this, mass, "NuvSpeedButton32", "Copy from 'Choose end color' combo",
                                  TRect::FromSize(C3, 72 + BtnH + 6, MassCol, BtnH));
    // Replace and Set sit at the foot of their columns, at 210 - 10 - 25 = 175.
    NuvSpeedButton30 = &AddButton(*this, mass, "NuvSpeedButton30", "Replace color",
                                  TRect::FromSize(C3, Row4H - 10 - BtnH, MassCol, BtnH));

    AddLabel(*this, mass, "NuvSimpleLabel13", "Set new color", C4, 20);
    NuvColorComboBox4 = &Add<TNuvColorComboBox>(*this, mass, "NuvColorComboBox4", TRect::FromSize(C4, 38, MassCol, 22));
    NuvSpeedButton35 = &AddButton(*this, mass, "NuvSpeedButton35", "Copy from 'Choose start color' combo",
                                  TRect::FromSize(C4, 72, MassCol, BtnH));
    NuvSpeedButton36 = &AddButton(*this, mass, "NuvSpeedButton36", "Copy from 'Choose end color' combo",
                                  TRect::FromSize(C4, 72 + BtnH + 6, MassCol, BtnH));
    NuvSpeedButton29 = &AddButton(*this, mass, "NuvSpeedButton29", "Set new color",
                                  TRect::FromSize(C4, Row4H - 10 - BtnH, MassCol, BtnH));
    NuvSpeedButton20->OnClick = [this](TObject* s) { NuvSpeedButton20Click(s); };
    // Both brightness buttons share one handler, which reads the direction from Sender.
    NuvSpeedButton21->OnClick = [this](TObject* s) { NuvSpeedButton20Click(s); };
    NuvSpeedButton29->OnClick = [this](TObject* s) { NuvSpeedButton29Click(s); };
    NuvSpeedButton30->OnClick = [this](TObject* s) { NuvSpeedButton30Click(s); };
    NuvSpeedButton31->OnClick = [this](TObject* s) { NuvSpeedButton31Click(s); };
    NuvSpeedButton32->OnClick = [this](TObject* s) { NuvSpeedButton32Click(s); };
    NuvSpeedButton35->OnClick = [this](TObject* s) { NuvSpeedButton35Click(s); };
    NuvSpeedButton36->OnClick = [this](TObject* s) { NuvSpeedButton36Click(s); };

    // Every colour combo offers the full palette, any custom colour and the colour dialog; all
    // four share one change handler that refreshes Apply and Swap.
    constexpr TNuvColorCBOptions everyColor = ColorCBOptionBit(coDefaultColors) | ColorCBOptionBit(coSystemColors) |
                                              ColorCBOptionBit(coCustomColors) | ColorCBOptionBit(coAllowAnyColor) |
                                              ColorCBOptionBit(coAllowDialog);
    for (TNuvColorComboBox* c : {NuvColorComboBox1, NuvColorComboBox2, NuvColorComboBox3, NuvColorComboBox4}) {
        c->SetOptions(everyColor);
        c->OnChange = [this](TObject* s) { NuvColorComboBox1Change(s); };
    }

    // ---- renderer ----
    constexpr int Row5 = Row4 + Row4H + M;
    NuvRadioGroup5 = &Add<TNuvRadioGroup>(*this, page, "NuvRadioGroup5", TRect::FromSize(M, Row5, W, 54));
    NuvRadioGroup5->SetCaption("Select renderer");
    // Items 0 and 1 are the renderers' names, passed to SelectThemeRenderer and looked up by
    // UpdatePageControl; item 2 is handled by its index only.
    SetItems(NuvRadioGroup5->Items(), {"Nuv Simple Gradient Themes Renderer",
                                       "Nuv Extended Simple Gradient Themes Renderer",
                                       "None (switch to current system theme)"});
    NuvRadioGroup5->SetColumns(3);
    NuvRadioGroup5->SetItemIndex(0);
    NuvRadioGroup5->OnChange = [this](TObject* s, int i) { NuvRadioGroup5Change(s, i); };

    // ---- keyboard ----
    // Every group is a tab stop, and so is every container of speed buttons (the page itself
    // holds the scheme buttons): the arrows move among the items, Space and Enter press.
    for (TWinControl* c : std::initializer_list<TWinControl*>{TabSettings, NuvRadioGroup2, NuvSimplePanel2, NuvGroupBox1,
                                                               NuvRadioGroup4, NuvGroupBox2, NuvGroupBox3, NuvRadioGroup3,
                                                               NuvCheckGroup2, NuvRadioGroup5})
        c->SetTabStop(true);
}

// ---- start ----------------------------------------------------------------------------------

void TfrmVelistoThemeRenderer::FormCreate(TObject*) {
    // Only items 0 and 1 name a renderer; item 0 is set at construction, so the first renderer is
    // selected here.
    TNuvThemeServices& services = NuvThemeServices();
    const int item = NuvRadioGroup5->ItemIndex();
    if (item >= 0 && item < 2) services.SelectThemeRenderer(NuvRadioGroup5->Items()[item]);
    NuvApplication().SetThemeUseColorProperty(false);
    // The cast gives null when the current renderer is not a simple-gradient one, and every table
    // handler then does nothing.
    CThemeRenderer = dynamic_cast<TNuvBaseSGThemeRenderer*>(services.CurrentRenderer());
    FillElements();
    // Presses the Blue button and reads the current tables into the editors.
    ShowSchemeButton(NuvSpeedButton12);
}

// ---- methods the handlers share -------------------------------------------------------------

void TfrmVelistoThemeRenderer::FillElements() {
    // Both element lists are cleared before the renderer check, so with no renderer they stay
    // empty.
    ElemCombo->Items().Clear();
    NuvComboBox3->Items().Clear();
    if (!CThemeRenderer) return;
    // Only elements with colour tables are listed; each item carries its ordinal, so list
    // positions need not match enum ordinals.
    for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e) {
        if (!CThemeRenderer->Colors().GetMetaData(TThemedElement(e)).HasTables()) continue;
        const std::string name(NuvEnumValueName(TThemedElement(e)));
        ElemCombo->Items().AddObject(name, OrdinalData(e));
        NuvComboBox3->Items().AddObject(name, OrdinalData(e));
    }
}

// Reads the element of Combo's selected item; false when nothing is selected or the index is out
// of range, and Element is then left unchanged.
bool TfrmVelistoThemeRenderer::SelectedElement(const TNuvComboBox& Combo, TThemedElement& Element) const {
    const int index = Combo.ItemIndex();
    if (index < 0 || index >= Combo.Items().Count()) return false;
    Element = TThemedElement(DataOrdinal(Combo.Items().Objects(index)));
    return true;
}

// The detail index chosen in DetailCombo for ElemCombo's element, or -1 when either is missing,
// there is no renderer or the element has no detail type info. DetailCombo lists that info's names
// in order, so the index is the detail ordinal.
int TfrmVelistoThemeRenderer::SelectedDetail() const {
    TThemedElement element;
    if (!SelectedElement(*ElemCombo, element) || !CThemeRenderer) return -1;
    const TNuvEnumTypeInfo* info = CThemeRenderer->Colors().GetMetaData(element).DetailTypeInfo;
    const int detail = DetailCombo->ItemIndex();
    return info && detail >= 0 && detail < info->Count() ? detail : -1;
}

// Item 1 is "Frame colors"; anything else, no selection included, means fill colours.
bool TfrmVelistoThemeRenderer::FrameKind() const {
    return NuvRadioGroup4->ItemIndex() == 1;
}

// Lists the detail names of ElemCombo's element in ordinal order, which lets SelectedDetail take
// DetailCombo's index as the detail.
void TfrmVelistoThemeRenderer::FillDetails() {
    DetailCombo->Items().Clear();
    // The old detail's name left as text would name no detail of the new element, and choosing
    // the detail of that name again would raise no change.
    DetailCombo->SetText("");
    TThemedElement element;
    if (!SelectedElement(*ElemCombo, element) || !CThemeRenderer) return;
    if (const TNuvEnumTypeInfo* info = CThemeRenderer->Colors().GetMetaData(element).DetailTypeInfo)
        for (int d = 0; d < info->Count(); ++d)
            DetailCombo->Items().Add(std::string(info->ValueName(d)));
}

// Copies the chosen detail's colours into the combos: a fill pair into both, a frame colour into
// the start combo only, leaving the end combo as it was. Indices past a table's size are skipped.
void TfrmVelistoThemeRenderer::ReadColors() {
    TThemedElement element;
    const int detail = SelectedDetail();
    if (detail < 0 || !SelectedElement(*ElemCombo, element)) return;
    const TNuvThemeDetailMetaData data = CThemeRenderer->Colors().GetMetaData(element);
    const auto d = std::size_t(detail);
    if (!FrameKind()) {
        if (d < data.FillData.size()) {
            SetComboColor(*NuvColorComboBox1, data.FillData[d][ciStart]);
            SetComboColor(*NuvColorComboBox2, data.FillData[d][ciEnd]);
        }
    } else if (d < data.FrameData.size()) {
        SetComboColor(*NuvColorComboBox1, data.FrameData[d]);
    }
}

void TfrmVelistoThemeRenderer::UpdatePageControl() {
    // Taking the page control through ttmNone and back sets its native mode anew after a change of
    // colours or renderer; other modes are left alone.
    if (NuvPageControl1->ThemeMode() == ttmNative) {
        NuvPageControl1->SetThemeMode(ttmNone);
        NuvPageControl1->SetThemeMode(ttmNative);
    }
    // The group shows what paints: the renderer by its name while it is on, "None" while it is
    // switched off (a scheme button or a load may have switched it on again).
    int item = -1;
    if (CThemeRenderer && CThemeRenderer->GetEnabled()) {
        item = NuvRadioGroup5->Items().IndexOf(CThemeRenderer->ThemeRendererName());
        // Only items 0 and 1 are renderer names; any other match, or none (-1), leaves the group
        // with no selection.
        if (item > 1) item = -1;
    } else if (CThemeRenderer) {
        // A renderer exists but is switched off: item 2, "None".
        item = 2;
    }
    NuvRadioGroup5->SetItemIndex(item);
}

void TfrmVelistoThemeRenderer::ShowSchemeButton(TNuvSpeedButton* Button) {
    // The editors show the values now in the tables, not the ones before the change.
    if (SelectedDetail() >= 0) ReadColors();
    TThemedElement element;
    // The gradient editors are reread through the same handler a user's choice runs.
    if (SelectedElement(*NuvComboBox3, element)) NuvComboBox3Change(NuvComboBox3);
    // FSchemeButton is what a missing file or an empty load later restores.
    FSchemeButton = Button;
    if (Button) {
        Button->SetDown(true);
        return;
    }
    // With null, each pressed button is released; AllowAllUp is set only around the release, so
    // the group's usual rule applies again afterwards.
    for (TNuvSpeedButton* b : {NuvSpeedButton12, NuvSpeedButton13, NuvSpeedButton14, NuvSpeedButton17,
                               NuvSpeedButton18, NuvSpeedButton37, NuvSpeedButton19, NuvSpeedButton22})
        if (b->Down()) {
            b->SetAllowAllUp(true);
            b->SetDown(false);
            b->SetAllowAllUp(false);
        }
}

void TfrmVelistoThemeRenderer::ShowError(const std::string& Text) {
    MessageDlg(Text, mtError, TMsgDlgButtons{mbOK});
}

// ---- handlers -------------------------------------------------------------------------------

// A target that is no tab number comes from a text edited by hand: it leads nowhere.
void TfrmVelistoThemeRenderer::NuvHTMLLabel1LinkClick(TObject*, const std::string& HRef) {
    // "2" opens tab 2; "2a", "-1", an empty href or a number past the last page lead nowhere.
    int tab = -1;
    const auto [end, ec] = std::from_chars(HRef.data(), HRef.data() + HRef.size(), tab);
    if (ec != std::errc() || end != HRef.data() + HRef.size()) return;
    if (tab < 0 || tab >= NuvPageControl1->PageCount()) return;
    NuvPageControl1->SetTabIndex(tab);
}

void TfrmVelistoThemeRenderer::NuvRadioGroup2Change(TObject*, int) {
    const int item = NuvRadioGroup2->ItemIndex();
    // The item index doubles as the mode because the item order follows TNuvThemeMode; no
    // selection (-1) does nothing.
    if (item < 0 || item > 2) return;
    TBusyBracket busy(*this);
    // The mode is set through ttmNone first, as UpdatePageControl also does.
    NuvPageControl1->SetThemeMode(ttmNone);
    NuvPageControl1->SetThemeMode(TNuvThemeMode(item));
}

void TfrmVelistoThemeRenderer::NuvSpeedButton12Click(TObject* Sender) {
    // Sender must be a speed button, because its caption picks the scheme.
    auto* button = dynamic_cast<TNuvSpeedButton*>(Sender);
    if (!button) return;
    TNuvThemeServices& services = NuvThemeServices();
    std::string error;
    bool untouched = false; // nothing was read: the colours are still those of the button down
    {
        TBusyBracket busy(*this);
        // BlueSky.xml is a file, not a scheme: it is looked up and activated as a whole theme file
        // with an empty scheme name.
        if (button->Caption() == BlueSkyCaption) {
            const std::string file = FindDemoDataFile(BlueSkyCaption);
            if (file.empty()) {
                untouched = true;
                error = std::string("The theme file \"") + BlueSkyCaption +
                        "\" was found neither next to the program nor in the data folder.";
            } else if (!services.ActivateTheme(file, "")) {
                error = "The theme file \"" + file + "\" could not be loaded";
                // The renderer's last file error is appended when it has one, before the closing
                // full stop.
                if (CThemeRenderer && !CThemeRenderer->LastThemeFileError().empty())
                    error += ": " + CThemeRenderer->LastThemeFileError();
                error += ".";
            }
        } else {
            // Any other caption is taken as the name of a built-in scheme of the "Velisto" theme;
            // the result is not checked.
            services.ActivateTheme("Velisto", button->Caption());
        }
        // The name box shows whichever scheme is active now, also after a failed load.
        if (CThemeRenderer) NuvEdit2->SetText(CThemeRenderer->ColorSchemeName());
        UpdatePageControl();
        // On success the clicked button is pressed; a missing file changed nothing, so the
        // previous button stays; a failed load may have changed colours, so no button is shown
        // pressed.
        if (error.empty())
            ShowSchemeButton(button);
        else
            ShowSchemeButton(untouched ? FSchemeButton : nullptr);
    }
    // The message comes after the bracket has closed, so the cursor is restored and drawing
    // unlocked while the dialog is up.
    if (!error.empty()) ShowError(error);
}

void TfrmVelistoThemeRenderer::NuvSpeedButton17Click(TObject*) {
    // Builds Silver (custom) on Metallic: Metallic is activated and renamed, then its colours are
    // overwritten element by element inside one update bracket.
    if (!CThemeRenderer) return;
    TNuvBaseSGThemeRenderer& r = *CThemeRenderer;
    TBusyBracket busy(*this);
    r.ActivateColorScheme("Metallic", false);
    r.SetColorSchemeName("Silver(Custom)");
    NuvEdit2->SetText(r.ColorSchemeName());
    // What the track bar takes from the scheme, read before the push button changes.
    const TNuvFillPair hot{r.Colors().GetBtnFillColors(tbPushButtonHot, ciStart),
                           r.Colors().GetBtnFillColors(tbPushButtonHot, ciEnd)};
    const TNuvFillPair pressed{r.Colors().GetBtnFillColors(tbPushButtonPressed, ciStart),
                               r.Colors().GetBtnFillColors(tbPushButtonPressed, ciEnd)};
    const TNuvFillPair disabled{r.Colors().GetBtnFillColors(tbPushButtonDisabled, ciStart),
                                r.Colors().GetBtnFillColors(tbPushButtonDisabled, ciEnd)};
    // Frame colour of the first menu detail, used below for the track bar's tick marks.
    const TColor tics = r.Colors().GetMenuItemFrameColors(TThemedMenu(0));
    {
        TRendererUpdate update(r);
        auto btn = [&](TThemedButton d, TColor s, TColor e) {
            r.Colors().SetBtnFillColors(d, ciStart, s);
            r.Colors().SetBtnFillColors(d, ciEnd, e);
        };
        auto bar = [&](TThemedToolBar d, TColor s, TColor e) {
            r.Colors().SetToolbarFillColors(d, ciStart, s);
            r.Colors().SetToolbarFillColors(d, ciEnd, e);
        };
        auto tab = [&](TThemedTab d, TColor s, TColor e) {
            r.Colors().SetTabColors(d, ciStart, s);
            r.Colors().SetTabColors(d, ciEnd, e);
        };
        auto progress = [&](TThemedProgress d, TColor s, TColor e) {
            r.Colors().SetProgressColors(d, ciStart, s);
            r.Colors().SetProgressColors(d, ciEnd, e);
        };
        auto edit = [&](TThemedEdit d, TColor s, TColor e) {
            r.Colors().SetEditFillColors(d, ciStart, s);
            r.Colors().SetEditFillColors(d, ciEnd, e);
        };
        // Scroll-bar details are taken as int so the loops below can step through ranges of
        // TThemedScrollBar.
        auto scroll = [&](int d, TColor s, TColor e) {
            r.Colors().SetScrollBarFillColors(TThemedScrollBar(d), ciStart, s);
            r.Colors().SetScrollBarFillColors(TThemedScrollBar(d), ciEnd, e);
        };
        // Writes a fill pair to a track-bar detail; reversed swaps start and end, so the root pair
        // (Silver, White) becomes (White, Silver) for the vertical track.
        auto track = [&](int d, const TNuvFillPair& p, bool reversed) {
            r.Colors().SetTrackBarFillColors(TThemedTrackBar(d), ciStart, reversed ? p[ciEnd] : p[ciStart]);
            r.Colors().SetTrackBarFillColors(TThemedTrackBar(d), ciEnd, reversed ? p[ciStart] : p[ciEnd]);
        };
        btn(tbPushButtonNormal, Silver, White);
        bar(ttbToolBarDontCare, Silver, Silver);
        bar(ttbToolBarRoot, Silver, White);
        for (TThemedToolBar d : {ttbButtonNormal, ttbDropDownButtonNormal, ttbSplitButtonNormal,
                                 ttbSplitButtonDropDownNormal, ttbSplitButtonDropDownHot,
                                 ttbSplitButtonDropDownPressed, ttbSeparatorNormal, ttbSeparatorVertNormal})
            bar(d, White, Silver);
        tab(ttTopTabItemNormal, Silver, White);
        tab(ttTopTabItemSelected, White, Silver);
        tab(ttPane, Silver, White);
        progress(tpChunk, White, Silver);
        progress(tpChunkVert, White, Silver);
        r.Colors().SetComboboxColors(tcDropDownButtonNormal, ciStart, Silver);
        r.Colors().SetComboboxColors(tcDropDownButtonNormal, ciEnd, White);
        for (TThemedEdit d : {teEditTextNormal, teEditTextSelected, teEditTextFocused, teEditTextHot})
            edit(d, White, Silver);
        // These loops rely on the track details from tsLowerTrackHorzNormal to
        // tsUpperTrackVertDisabled, and the thumbs likewise, being consecutive enum values.
        for (int d = tsLowerTrackHorzNormal; d <= tsUpperTrackVertDisabled; ++d)
            scroll(d, White, White);
        for (int d = tsThumbBtnHorzNormal; d <= tsThumbBtnVertDisabled; ++d)
            scroll(d, Silver, Silver);
        for (TThemedScrollBar d : {tsArrowBtnUpNormal, tsArrowBtnDownNormal, tsArrowBtnLeftNormal, tsArrowBtnRightNormal})
            scroll(d, Silver, Silver);
        r.Colors().SetHeaderColors(thHeaderItemNormal, ciStart, Silver);
        r.Colors().SetHeaderColors(thHeaderItemNormal, ciEnd, White);

        // The track bar as scheme activation builds it, from the new tool-bar root.
        const TNuvFillPair root{Silver, White};
        // Every track-bar detail is first set to clNone, so any detail not written below carries
        // no colour instead of Metallic's.
        for (int d = 0; d < NuvEnumCount<TThemedTrackBar>; ++d)
            track(d, {clNone, clNone}, false);
        track(ttbThumbTics, {tics, tics}, false);
        track(ttbThumbTicsVert, {tics, tics}, false);
        track(ttbTrack, root, false);
        track(ttbTrackVert, root, true);
        // Five pairs (root, hot, pressed, pressed, disabled) are handed out to the thumb details
        // by ForEachTrackThumbFill.
        ForEachTrackThumbFill({root, hot, pressed, pressed, disabled},
                              [&](TThemedTrackBar d, const TNuvFillPair& f) { track(d, f, false); });
        UpdatePageControl();
    }
    // After the bracket closes, the editors are reread and Silver (custom) is pressed.
    ShowSchemeButton(NuvSpeedButton17);
}

void TfrmVelistoThemeRenderer::NuvSpeedButton18Click(TObject*) {
    // Builds the elliptic-gradient scheme on Blue: edits get a new fill pair, and buttons and
    // edits both take the button element's gradient settings with the style switched to
    // gstElliptic.
    if (!CThemeRenderer) return;
    TNuvBaseSGThemeRenderer& r = *CThemeRenderer;
    TBusyBracket busy(*this);
    r.ActivateColorScheme("Blue", false);
    r.SetColorSchemeName("EllipticGradient(Custom)");
    NuvEdit2->SetText(r.ColorSchemeName());
    {
        TRendererUpdate update(r);
        for (TThemedEdit d : {teEditTextNormal, teEditTextSelected, teEditTextFocused, teEditTextHot}) {
            r.Colors().SetEditFillColors(d, ciStart, White);
            r.Colors().SetEditFillColors(d, ciEnd, 0xF0CAA6);
        }
        TNuvSimpleGradientSettings settings = r.Colors().GetGradientSettings(teButton);
        settings.GradientStyle = gstElliptic;
        r.Colors().SetGradientSettings(teButton, settings);
        // teEdit gets teButton's whole settings, so any edit-specific values such as its divisor
        // are replaced by the button's.
        r.Colors().SetGradientSettings(teEdit, settings);
        UpdatePageControl();
    }
    ShowSchemeButton(NuvSpeedButton22);
}

void TfrmVelistoThemeRenderer::ElemComboChange(TObject*) {
    // The detail list is refilled for the new element; SelectedDetail decides the kind group, and
    // Apply and Swap wait for a detail choice.
    FillDetails();
    NuvRadioGroup4->SetEnabled(SelectedDetail() >= 0);
    NuvSpeedButton15->SetEnabled(false);
    NuvSpeedButton24->SetEnabled(false);
}

void TfrmVelistoThemeRenderer::DetailComboChange(TObject*) {
    ReadColors();
    const bool detail = SelectedDetail() >= 0;
    NuvRadioGroup4->SetEnabled(detail);
    const bool start = ComboColor(*NuvColorComboBox1) != clNone;
    const bool end = ComboColor(*NuvColorComboBox2) != clNone;
    // Apply needs a detail and the colours it would write: the start colour for a frame, both
    // colours for a fill pair.
    NuvSpeedButton15->SetEnabled(detail && (FrameKind() ? start : start && end));
    // The colours read may equal the ones shown before and raise no change of their own.
    NuvSpeedButton24->SetEnabled(CanSwap());
}

void TfrmVelistoThemeRenderer::NuvRadioGroup4Change(TObject*, int) {
    // Relabels the start combo and hides the end combo for frame colours, then rereads the
    // detail's colours of the new kind.
    const bool frame = FrameKind();
    NuvSimpleLabel9->SetCaption(frame ? "Choose color" : "Choose start color");
    NuvSimpleLabel10->SetVisible(!frame);
    NuvColorComboBox2->SetVisible(!frame);
    if (SelectedDetail() >= 0) ReadColors();
    NuvSpeedButton24->SetEnabled(CanSwap());
}

// Swapping needs two different colours of a fill pair; with frame colours the end colour is
// hidden and not the detail's.
bool TfrmVelistoThemeRenderer::CanSwap() const {
    // Equal start and end colours give false, and so does either one being clNone.
    const TColor start = ComboColor(*NuvColorComboBox1), end = ComboColor(*NuvColorComboBox2);
    return SelectedDetail() >= 0 && !FrameKind() && start != clNone && end != clNone && start != end;
}

void TfrmVelistoThemeRenderer::NuvColorComboBox1Change(TObject*) {
    // Any colour change enables Apply as soon as a detail is chosen.
    NuvSpeedButton24->SetEnabled(CanSwap());
    NuvSpeedButton15->SetEnabled(SelectedDetail() >= 0);
}

// Writes the combo colours to the chosen detail: the start and end pair for a fill, the start
// colour alone for a frame; a detail index past the table size writes nothing.
void TfrmVelistoThemeRenderer::NuvSpeedButton15Click(TObject*) {
    TThemedElement element;
    const int detail = SelectedDetail();
    if (!CThemeRenderer || detail < 0 || !SelectedElement(*ElemCombo, element)) return;
    TBusyBracket busy(*this);
    const TColor c1 = ComboColor(*NuvColorComboBox1), c2 = ComboColor(*NuvColorComboBox2);
    {
        TRendererUpdate update(*CThemeRenderer);
        const TNuvThemeDetailMetaData data = CThemeRenderer->Colors().GetMetaData(element);
        const auto d = std::size_t(detail);
        if (!FrameKind()) {
            if (d < data.FillData.size()) data.FillData[d] = {c1, c2};
        } else if (d < data.FrameData.size()) {
            data.FrameData[d] = c1;
        }
    }
    // SchemeEdited runs only after the update bracket has closed.
    SchemeEdited();
}

void TfrmVelistoThemeRenderer::NuvSpeedButtn24Click(TObject*) {
    // Swaps the two combos' colours; the tables change only when Apply is pressed.
    const TColor start = ComboColor(*NuvColorComboBox1), end = ComboColor(*NuvColorComboBox2);
    SetComboColor(*NuvColorComboBox1, end);
    SetComboColor(*NuvColorComboBox2, start);
}

void TfrmVelistoThemeRenderer::NuvSpeedButton26Click(TObject*) {
    // Both combos are set to clNone, which SetComboColor stores as NoColor.
    SetComboColor(*NuvColorComboBox1, clNone);
    SetComboColor(*NuvColorComboBox2, clNone);
}

void TfrmVelistoThemeRenderer::NuvSpeedButton27Click(TObject*) {
    // bColor1 and bColor2 keep the pair for Restore across element and detail changes, so a pair
    // can be carried from one detail to another.
    bColor1 = ComboColor(*NuvColorComboBox1);
    bColor2 = ComboColor(*NuvColorComboBox2);
}

void TfrmVelistoThemeRenderer::NuvSpeedButton28Click(TObject*) {
    SetComboColor(*NuvColorComboBox1, bColor1);
    SetComboColor(*NuvColorComboBox2, bColor2);
}

void TfrmVelistoThemeRenderer::NuvComboBox3Change(TObject*) {
    TThemedElement element;
    if (!SelectedElement(*NuvComboBox3, element)) {
        // Text typed over the choice leaves nothing for Apply to work on.
        NuvSpeedButton16->SetEnabled(false);
        return;
    }
    if (!CThemeRenderer) return;
    const TNuvSimpleGradientSettings settings = CThemeRenderer->Colors().GetGradientSettings(element);
    // Shows the element's current divisor as text, 4 as "4", and its style by ordinal.
    NuvComboBox4->SetText(std::to_string(settings.CalcDivizor));
    NuvComboBox5->SetItemIndex(int(settings.GradientStyle));
}

void TfrmVelistoThemeRenderer::NuvComboBox3CloseUp(TObject*) {
    TThemedElement element;
    NuvSpeedButton16->SetEnabled(SelectedElement(*NuvComboBox3, element));
}

// The divisor divides the element's extent: it must be a whole number of at least 1. A style
// must be one of the list; typed text names none.
void TfrmVelistoThemeRenderer::NuvSpeedButton16Click(TObject*) {
    TThemedElement element;
    if (!CThemeRenderer || !SelectedElement(*NuvComboBox3, element)) return;
    const std::string text = NuvComboBox4->Text();
    int divisor = 0;
    // "4" passes; "", "0", "-2", "4.5" and " 4" (from_chars takes no leading space) are refused
    // with a message.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), divisor);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || divisor < 1) {
        ShowError("The color number divisor must be a whole number of at least 1; \"" + text +
                  "\" is not. The gradient was not changed.");
        return;
    }
    const int style = NuvComboBox5->ItemIndex();
    // A typed style leaves the index at -1 and is refused.
    if (style < 0 || style >= int(TNuvEnumNames<TNuvGradientStyle>::Items.size())) {
        ShowError("Choose a gradient style from the list; \"" + NuvComboBox5->Text() +
                  "\" is none. The gradient was not changed.");
        return;
    }
    {
        TBusyBracket busy(*this);
        TRendererUpdate update(*CThemeRenderer);
        // Current settings are read back so only the divisor and style change and every other
        // field keeps its value.
        TNuvSimpleGradientSettings settings = CThemeRenderer->Colors().GetGradientSettings(element);
        settings.CalcDivizor = divisor;
        settings.GradientStyle = TNuvGradientStyle(style);
        CThemeRenderer->Colors().SetGradientSettings(element, settings);
    }
    SchemeEdited();
}

void TfrmVelistoThemeRenderer::NuvSpeedButton23Click(TObject*) {
    if (!CThemeRenderer) return;
    std::error_code ec;
    // The dialog opens in the current working folder; if that cannot be read, ec is set and the
    // empty path's text is used.
    SaveDialog1->SetInitialDir(std::filesystem::current_path(ec).string());
    if (!SaveDialog1->Execute()) return;
    const std::string file = SaveDialog1->FileName();
    // "SomeThemeName" is stored as the theme name and the name box's text as the scheme name; on
    // failure the renderer's last file error is shown.
    if (!CThemeRenderer->SaveThemeToFile(file, "SomeThemeName", NuvEdit2->Text()))
        ShowError("The theme could not be saved to \"" + file + "\": " + CThemeRenderer->LastThemeFileError());
}

void TfrmVelistoThemeRenderer::NuvSpeedButton25Click(TObject*) {
    if (!CThemeRenderer) return;
    std::error_code ec;
    OpenDialog1->SetInitialDir(std::filesystem::current_path(ec).string());
    if (!OpenDialog1->Execute()) return;
    const std::string file = OpenDialog1->FileName();
    // The name box's text is the scheme asked for; an empty text lets the loader choose.
    const std::string asked = NuvEdit2->Text();
    bool loaded = false, changed = false;
    std::string error;
    {
        TBusyBracket busy(*this);
        loaded = CThemeRenderer->LoadThemeFromFile(file, asked);
        error = CThemeRenderer->LastThemeFileError();
        // A load that failed may have read part of a scheme, or nothing at all.
        changed = CThemeRenderer->ThemeColorsApplied();
        NuvEdit2->SetText(CThemeRenderer->ColorSchemeName());
        // When colours changed, SchemeEdited runs; when nothing was read, the previous scheme
        // button is pressed again and the editors reread.
        if (loaded || changed)
            SchemeEdited();
        else
            ShowSchemeButton(FSchemeButton);
        UpdatePageControl();
    }
    std::string text;
    // Without an exact match the loader takes the file's first scheme: the user asked for another.
    const std::string& got = CThemeRenderer->ColorSchemeName();
    // Asking for scheme "A" in a file whose first scheme is "B" loads "B" and reports it; an empty
    // request gets no note.
    if (!asked.empty() && got != asked && (loaded || changed))
        text = "The theme file \"" + file + "\" holds no color scheme \"" + asked + "\"; its first scheme, \"" +
               got + "\", was loaded instead.";
    // A full load shows at most the substitution note, as information only.
    if (loaded) {
        if (!text.empty()) MessageDlg(text, mtInformation, TMsgDlgButtons{mbOK});
        return;
    }
    if (!text.empty()) text += "\n";
    // A failed load tells whether part of the file took effect, followed by the renderer's error
    // text.
    if (changed)
        text += "The theme file \"" + file + "\" was not loaded completely; the colors read before the problem "
                "are in use.\n" + error;
    else
        text += "The theme file \"" + file + "\" could not be loaded; nothing was read from it and the colors in "
                "use are unchanged.\n" + error;
    ShowError(text);
}

// Maps the "Colors to be changed" group to colour indices: item 0 both, 1 start, 2 end; no
// selection gives the empty set.
TNuvColorIndexSet TfrmVelistoThemeRenderer::BulkIndices() const {
    switch (NuvRadioGroup3->ItemIndex()) {
    case 0:
        return TNuvColorIndexSet{ciStart, ciEnd};
    case 1:
        return TNuvColorIndexSet{ciStart};
    case 2:
        return TNuvColorIndexSet{ciEnd};
    default:
        return {};
    }
}

// Bit i of the check group's value selects detail kind i, so value 5 (bits 0 and 2) selects kinds
// 0 and 2.
TNuvDetailPropKindSet TfrmVelistoThemeRenderer::BulkKinds() const {
    TNuvDetailPropKindSet kinds;
    const int value = NuvCheckGroup2->Value();
    for (int i = 0; i < NuvEnumCount<TNuvDetailPropKind>; ++i)
        if (value >= 0 && (value & (1 << i))) kinds.Include(TNuvDetailPropKind(i));
    return kinds;
}

void TfrmVelistoThemeRenderer::NuvSpeedButton20Click(TObject* Sender) {
    if (!CThemeRenderer || !RequireMaskMatch(*CThemeRenderer, DetailMaskEdit->Text())) return;
    // -10 percent for NuvSpeedButton20, +10 for any other sender.
    const int percent = Sender == NuvSpeedButton20 ? -10 : 10;
    {
        // Drawing is locked but the cursor is left as it is.
        TBusyBracket busy(*this, false);
        CThemeRenderer->Colors().ChangeBrightness(percent, {}, DetailMaskEdit->Text(), BulkIndices(), true);
    }
    SchemeEdited();
}

void TfrmVelistoThemeRenderer::NuvSpeedButton29Click(TObject*) {
    if (!CThemeRenderer || !RequireMaskMatch(*CThemeRenderer, DetailMaskEdit->Text())) return;
    {
        TBusyBracket busy(*this);
        TRendererUpdate update(*CThemeRenderer);
        // Sets every colour that the mask, indices and kinds select to the new colour; an unset
        // combo passes clNone.
        CThemeRenderer->Colors().SetNewColor(ComboColor(*NuvColorComboBox4), {}, DetailMaskEdit->Text(), BulkIndices(),
                                    BulkKinds());
    }
    SchemeEdited();
}

void TfrmVelistoThemeRenderer::NuvSpeedButton30Click(TObject*) {
    if (!CThemeRenderer || !RequireMaskMatch(*CThemeRenderer, DetailMaskEdit->Text())) return;
    {
        TBusyBracket busy(*this);
        TRendererUpdate update(*CThemeRenderer);
        // Replaces the old colour by the new one wherever the mask, indices and kinds select it.
        CThemeRenderer->Colors().ReplaceColor(ComboColor(*NuvColorComboBox3), ComboColor(*NuvColorComboBox4), {},
                                     DetailMaskEdit->Text(), BulkIndices(), BulkKinds());
    }
    SchemeEdited();
}

void TfrmVelistoThemeRenderer::NuvSpeedButton31Click(TObject*) {
    // The copy buttons go through ComboColor and SetComboColor, so an unset colour is copied as
    // unset.
    SetComboColor(*NuvColorComboBox3, ComboColor(*NuvColorComboBox1));
}

void TfrmVelistoThemeRenderer::NuvSpeedButton32Click(TObject*) {
    SetComboColor(*NuvColorComboBox3, ComboColor(*NuvColorComboBox2));
}

void TfrmVelistoThemeRenderer::NuvSpeedButton35Click(TObject*) {
    SetComboColor(*NuvColorComboBox4, ComboColor(*NuvColorComboBox1));
}

void TfrmVelistoThemeRenderer::NuvSpeedButton36Click(TObject*) {
    SetComboColor(*NuvColorComboBox4, ComboColor(*NuvColorComboBox2));
}

void TfrmVelistoThemeRenderer::NuvRadioGroup5Change(TObject*, int) {
    // Items 0 and 1 select a renderer by name; item 2 switches theming off.
    const int item = NuvRadioGroup5->ItemIndex();
    TNuvThemeServices& services = NuvThemeServices();
    {
        TBusyBracket busy(*this);
        if (item == 0 || item == 1) services.SelectThemeRenderer(NuvRadioGroup5->Items()[item]);
        // Fetched before DeactivateTheme, so with item 2 CThemeRenderer still names the renderer
        // whose tables the editors read.
        CThemeRenderer = dynamic_cast<TNuvBaseSGThemeRenderer*>(services.CurrentRenderer());
        if (item == 2) services.DeactivateTheme();
        // Selecting a renderer activates its default scheme, Blue, and the name box names it: a
        // save must not store Blue's colours under the name of the scheme shown before.
        if (item == 0 || item == 1) {
            if (CThemeRenderer) NuvEdit2->SetText(CThemeRenderer->ColorSchemeName());
            ShowSchemeButton(NuvSpeedButton12);
        } else if (SelectedDetail() >= 0) {
            // With theming off the tables are still read, so the detail editors keep showing them.
            ReadColors();
        }
    }
}
