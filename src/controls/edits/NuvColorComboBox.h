#pragma once
// The colour combo box: colours listed by name with a swatch. The list holds the sixteen default
// colours and the system colours of the named-colour table (in its order), the custom colours of
// the colour dialog as "$00BBGGRR" entries, and a "Custom color..." entry that opens the colour
// dialog; or, in custom mode, the caller's own Name=Value lines.
//
// Custom colours are kept as the colour dialog keeps them: lines "ColorA=BBGGRR" .. "ColorP=BBGGRR",
// six hexadecimal digits of the colour, "FFFFFFFF" for an unused cell. Lines that do not hold such
// a value are dropped when the list is set, so what is kept always reads back as it was given.

#include "controls/edits/NuvComboBox.h"
#include "platform/widgets/Dialogs.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Strings.h"

#include <functional>
#include <optional>
#include <string>

enum TNuvColorCBOption { coDefaultColors, coSystemColors, coCustomColors, coAllowAnyColor, coAllowDialog };
using TNuvColorCBOptions = unsigned; // bit n for option n
inline constexpr TNuvColorCBOptions ColorCBOptionBit(TNuvColorCBOption o) {
    return 1u << unsigned(o);
}
inline constexpr TNuvColorCBOptions DefaultColorCBOptions =
    ColorCBOptionBit(coDefaultColors) | ColorCBOptionBit(coAllowAnyColor);

enum TNuvColorCBStyle { csColor, csText, csColorText, csColor3DText };

[[nodiscard]] const TEnumInfo& NuvColorCBOptionsInfo();
[[nodiscard]] const TEnumInfo& NuvColorCBStyleInfo();
[[nodiscard]] const TEnumInfo& NuvColorDialogOptionsInfo();

// The entry that opens the colour dialog.
inline constexpr const char* CustomColorEntry = "Custom color...";
// What SelectedColor and GetColor answer for no colour.
inline constexpr TColor NoColor = 0xFFFFFFFF;

class TNuvCustomColorComboBox : public TNuvCustomComboBox {
    NUV_CLASS_INFO(TNuvCustomComboBox)

public:
    explicit TNuvCustomColorComboBox(TComponent* AOwner);
    ~TNuvCustomColorComboBox() override;

    // The colour of the chosen item; NoColor (-1) when none is chosen, "Custom color..." is, or
    // the item names no colour.
    [[nodiscard]] TColor SelectedColor() const;
    // Chooses the item of the colour. Outside custom mode a colour the list lacks is added with
    // coAllowAnyColor (never clNone), else nothing is chosen; NoColor chooses nothing. A change
    // runs the change handling.
    void SetSelectedColor(TColor Value);
    [[nodiscard]] std::string SelectedColorName() const;
    [[nodiscard]] TColor GetColor(int Index) const;
    // The label an item shows: "Red" for "clRed", the name of a Name=Value line.
    [[nodiscard]] std::string GetColorName(int Index) const;

    // Builds the items afresh, keeping the chosen colour.
    void Init();
    // Opens the colour dialog with CustomColors; false when cancelled or in custom mode.
    bool Execute();
    bool ExecuteEnh(TStrings& aList);

    void LoadCustomColors(const TCustomIniFile& IniFile, std::string_view Section);
    void SaveCustomColors(TCustomIniFile& IniFile, std::string_view Section) const;

    [[nodiscard]] TStrings& CustomColors() { return FCustomColors; }
    [[nodiscard]] const TStrings& CustomColors() const { return FCustomColors; }
    void SetCustomColors(const TStrings& Value) { FCustomColors.Assign(Value); }
    [[nodiscard]] bool CustomMode() const { return FCustomMode; }
    void SetCustomMode(bool Value);
    [[nodiscard]] TNuvColorCBOptions Options() const { return FOptions; }
    void SetOptions(TNuvColorCBOptions Value);
    [[nodiscard]] TNuvColorCBStyle DisplayStyle() const { return FDisplayStyle; }
    void SetDisplayStyle(TNuvColorCBStyle Value);
    [[nodiscard]] TColorDialogOptions DlgOptions() const { return FDlgOptions; }
    void SetDlgOptions(TColorDialogOptions Value) { FDlgOptions = Value; }
    [[nodiscard]] int DlgHelpContext() const { return FContext; }
    void SetDlgHelpContext(int Value) { FContext = Value; }
    // The item height of the text styles (csColor items are 15 pixels high).
    [[nodiscard]] int ColorItemHeight() const { return FIHeight; }
    // The colour a cancelled dialog gives back.
    [[nodiscard]] TColor OldColor() const { return FOldColor; }

    using TNuvOnColorDialogEvent = std::function<void(TObject* Sender, TColorDialog& Dialog)>;
    TNuvOnColorDialogEvent OnBeforeDialogShow;
    TNuvOnColorDialogEvent OnAfterDialogShow;

    static constexpr int ColorStyleHeight = 25;
    static constexpr int ColorStyleItemHeight = 15;

protected:
    void Dispatch(TMessage& Message) override;
    void Change() override;
    void DropDown() override;
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;
    void MeasureItem(int Index, int& Height) override;
    // Typing searches the names the items show ("Red" for "clRed").
    [[nodiscard]] std::string ShownText(int Index) const override { return GetColorName(Index); }
    [[nodiscard]] int ItemWidth(int Index, TCanvas& Canvas) const override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    [[nodiscard]] bool Has(TNuvColorCBOption o) const { return (FOptions & ColorCBOptionBit(o)) != 0; }
    [[nodiscard]] bool DialogEntryShown() const { return !FCustomMode && Has(coAllowDialog); }
    [[nodiscard]] std::optional<TColor> ItemColor(const std::string& Item) const;
    // Chooses the colour's item (adding it when allowed); true when the choice changed.
    bool ChooseColor(TColor Value);
    void ApplyDisplayStyle();
    void CustomColorsChanged();

    bool FCustomMode = false;
    TStringList FCustomColors;
    bool FNormalising = false;
    int FIHeight = 0;
    TNuvColorCBOptions FOptions = DefaultColorCBOptions;
    TNuvColorCBStyle FDisplayStyle = csColorText;
    TColorDialogOptions FDlgOptions = 0;
    int FContext = 0;
    TColor FOldColor = NoColor;
    bool FInDialog = false;
};

class TNuvColorComboBox : public TNuvCustomColorComboBox {
    NUV_CLASS_INFO(TNuvCustomColorComboBox)

public:
    explicit TNuvColorComboBox(TComponent* AOwner) : TNuvCustomColorComboBox(AOwner) {}
};
