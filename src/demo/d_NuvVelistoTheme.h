#pragma once
// The demonstration window: a page control of four tabs. "Info" presents the renderers, the two
// showcase tabs show the controls painted by the current renderer, and "Settings" switches
// renderers and colour schemes, edits single colours and gradient settings, runs the mass colour
// changes and saves and loads theme files.
//
// Every component is owned by the window and named, so a UI script reaches it by name; the file
// dialogs and the message boxes the handlers open are modal forms of the toolkit and are reached
// by their own names ("OpenDialog", "SaveDialog", "MessageDlg") while they show.

#include "platform/forms/Forms.h"
#include "platform/core/Types.h"
#include "themes/NuvThemesSGThemeBase.h"

#include <string>

class TNuvPageControl;
class TNuvTabSheet;
class TNuvHTMLLabel;
class TNuvSpeedButton;
class TNuvRadioGroup;
class TNuvCheckGroup;
class TNuvGroupBox;
class TNuvComboBox;
class TNuvCustomColorComboBox;
class TNuvColorComboBox;
class TNuvEdit;
class TNuvSimpleLabel;
class TNuvSimplePanel;
class TOpenDialog;
class TSaveDialog;

// A colour combo box answers -1 for no selection and never lists clNone; the window reads no
// selection as clNone and shows clNone as no selection. These two are the only crossing points.
[[nodiscard]] TColor ComboColor(const TNuvCustomColorComboBox& Combo);
void SetComboColor(TNuvCustomColorComboBox& Combo, TColor Value);

// Where the theme file of the "BlueSky.xml" scheme button is looked for: next to the program,
// then in the installed data folder. Empty when neither holds it.
[[nodiscard]] std::string FindDemoDataFile(const std::string& Name);

class TfrmVelistoThemeRenderer : public TForm {
public:
    explicit TfrmVelistoThemeRenderer(TComponent* AOwner);

    // ---- the page control and its pages ------------------------------------------------------
    TNuvPageControl* NuvPageControl1 = nullptr;
    TNuvTabSheet* TabInfo = nullptr;
    TNuvTabSheet* TabStandard = nullptr;
    TNuvTabSheet* TabAdditional = nullptr;
    TNuvTabSheet* TabSettings = nullptr;
    TNuvHTMLLabel* NuvHTMLLabel1 = nullptr;

    // ---- Settings: scheme buttons, page-control mode, renderer ------------------------------
    TNuvSpeedButton* NuvSpeedButton12 = nullptr; // Blue
    TNuvSpeedButton* NuvSpeedButton13 = nullptr; // Homestead
    TNuvSpeedButton* NuvSpeedButton14 = nullptr; // Metallic
    TNuvSpeedButton* NuvSpeedButton17 = nullptr; // Silver (custom)
    TNuvSpeedButton* NuvSpeedButton18 = nullptr; // VistaBasic
    TNuvSpeedButton* NuvSpeedButton37 = nullptr; // Desktop: the scheme worked out from the desktop
    TNuvSpeedButton* NuvSpeedButton19 = nullptr; // BlueSky.xml
    TNuvSpeedButton* NuvSpeedButton22 = nullptr; // Elliptic gradient (custom)
    TNuvRadioGroup* NuvRadioGroup2 = nullptr;
    TNuvRadioGroup* NuvRadioGroup5 = nullptr;

    // ---- Settings: colour editing ------------------------------------------------------------
    TNuvGroupBox* NuvGroupBox1 = nullptr;
    TNuvComboBox* ElemCombo = nullptr;
    TNuvComboBox* DetailCombo = nullptr;
    TNuvRadioGroup* NuvRadioGroup4 = nullptr;
    TNuvSimpleLabel* NuvSimpleLabel9 = nullptr;
    TNuvSimpleLabel* NuvSimpleLabel10 = nullptr;
    TNuvColorComboBox* NuvColorComboBox1 = nullptr;
    TNuvColorComboBox* NuvColorComboBox2 = nullptr;
    TNuvSpeedButton* NuvSpeedButton15 = nullptr; // Apply
    TNuvSpeedButton* NuvSpeedButton24 = nullptr; // Swap
    TNuvSpeedButton* NuvSpeedButton26 = nullptr; // Set clNone
    TNuvSpeedButton* NuvSpeedButton27 = nullptr; // Remember
    TNuvSpeedButton* NuvSpeedButton28 = nullptr; // Restore

    // ---- Settings: gradient editing ----------------------------------------------------------
    TNuvGroupBox* NuvGroupBox2 = nullptr;
    TNuvComboBox* NuvComboBox3 = nullptr;
    TNuvComboBox* NuvComboBox4 = nullptr;
    TNuvComboBox* NuvComboBox5 = nullptr;
    TNuvSpeedButton* NuvSpeedButton16 = nullptr; // Apply

    // ---- Settings: theme file ----------------------------------------------------------------
    TNuvSimplePanel* NuvSimplePanel2 = nullptr;
    TNuvSpeedButton* NuvSpeedButton23 = nullptr; // Save theme to XML file
    TNuvSpeedButton* NuvSpeedButton25 = nullptr; // Load theme from XML file
    TNuvEdit* NuvEdit2 = nullptr;
    TSaveDialog* SaveDialog1 = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;

    // ---- Settings: mass changes --------------------------------------------------------------
    TNuvGroupBox* NuvGroupBox3 = nullptr;
    TNuvSpeedButton* NuvSpeedButton20 = nullptr; // -10%
    TNuvSpeedButton* NuvSpeedButton21 = nullptr; // +10%
    TNuvRadioGroup* NuvRadioGroup3 = nullptr;
    TNuvEdit* DetailMaskEdit = nullptr;
    TNuvCheckGroup* NuvCheckGroup2 = nullptr;
    TNuvColorComboBox* NuvColorComboBox3 = nullptr;
    TNuvColorComboBox* NuvColorComboBox4 = nullptr;
    TNuvSpeedButton* NuvSpeedButton29 = nullptr; // Set new color
    TNuvSpeedButton* NuvSpeedButton30 = nullptr; // Replace color
    TNuvSpeedButton* NuvSpeedButton31 = nullptr;
    TNuvSpeedButton* NuvSpeedButton32 = nullptr;
    TNuvSpeedButton* NuvSpeedButton35 = nullptr;
    TNuvSpeedButton* NuvSpeedButton36 = nullptr;

    // Two copy buttons kept on the window itself, without handlers; the page control covers
    // the whole client area, so they stay hidden.
    TNuvSpeedButton* NuvSpeedButton33 = nullptr;
    TNuvSpeedButton* NuvSpeedButton34 = nullptr;

    // ---- state -------------------------------------------------------------------------------
    // The renderer the Settings tab works on.
    TNuvBaseSGThemeRenderer* CThemeRenderer = nullptr;
    TColor bColor1 = clBlack;
    TColor bColor2 = clBlack;

    // ---- handlers ----------------------------------------------------------------------------
    void FormCreate(TObject* Sender);
    void NuvHTMLLabel1LinkClick(TObject* Sender, const std::string& HRef);
    void NuvRadioGroup2Change(TObject* Sender, int ButtonIndex);
    void NuvSpeedButton12Click(TObject* Sender);
    void NuvSpeedButton17Click(TObject* Sender);
    void NuvSpeedButton18Click(TObject* Sender);
    void ElemComboChange(TObject* Sender);
    void DetailComboChange(TObject* Sender);
    void NuvRadioGroup4Change(TObject* Sender, int ButtonIndex);
    void NuvColorComboBox1Change(TObject* Sender);
    void NuvSpeedButton15Click(TObject* Sender);
    void NuvSpeedButtn24Click(TObject* Sender);
    void NuvSpeedButton26Click(TObject* Sender);
    void NuvSpeedButton27Click(TObject* Sender);
    void NuvSpeedButton28Click(TObject* Sender);
    void NuvComboBox3Change(TObject* Sender);
    void NuvComboBox3CloseUp(TObject* Sender);
    void NuvSpeedButton16Click(TObject* Sender);
    void NuvSpeedButton23Click(TObject* Sender);
    void NuvSpeedButton25Click(TObject* Sender);
    void NuvSpeedButton20Click(TObject* Sender);
    void NuvSpeedButton29Click(TObject* Sender);
    void NuvSpeedButton30Click(TObject* Sender);
    void NuvSpeedButton31Click(TObject* Sender);
    void NuvSpeedButton32Click(TObject* Sender);
    void NuvSpeedButton35Click(TObject* Sender);
    void NuvSpeedButton36Click(TObject* Sender);
    void NuvRadioGroup5Change(TObject* Sender, int ButtonIndex);

    // ---- methods the handlers share ----------------------------------------------------------
    void FillElements();
    void FillDetails();
    void ReadColors();
    void UpdatePageControl();

private:
    void BuildInfoPage();
    void BuildSettingsPage();
    // The element of ElemCombo's (or NuvComboBox3's) chosen item; false when none is chosen,
    // also when typed text left the combo without an item.
    [[nodiscard]] bool SelectedElement(const TNuvComboBox& Combo, TThemedElement& Element) const;
    // The detail ordinal chosen in DetailCombo, valid for the element; -1 when none is.
    [[nodiscard]] int SelectedDetail() const;
    [[nodiscard]] bool FrameKind() const;
    [[nodiscard]] bool CanSwap() const;
    [[nodiscard]] TNuvColorIndexSet BulkIndices() const;
    [[nodiscard]] TNuvDetailPropKindSet BulkKinds() const;
    // The scheme button down shows the scheme that is active unchanged; none is down once the
    // colours were edited or loaded from a file. The colour and gradient editors are read again.
    void ShowSchemeButton(TNuvSpeedButton* Button);
    // The colours no longer match a scheme button.
    void SchemeEdited() { ShowSchemeButton(nullptr); }
    void ShowError(const std::string& Text);

    TNuvSpeedButton* FSchemeButton = nullptr;
};
