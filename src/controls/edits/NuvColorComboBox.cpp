// TNuvCustomColorComboBox: the colour list, the chosen colour, the colour dialog, the custom
// colours and their ini storage, and the colour items' painting.

#include "controls/edits/NuvColorComboBox.h"

#include "controls/base/NuvScale.h"
#include "graphics/NuvGraphUtils.h"
#include "platform/raster/Bitmap.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {
constexpr std::array<std::string_view, 5> ColorCBOptionNames{"coDefaultColors", "coSystemColors",
                                                             "coCustomColors", "coAllowAnyColor", "coAllowDialog"};
constexpr std::array<std::string_view, 4> ColorCBStyleNames{"csColor", "csText", "csColorText", "csColor3DText"};
constexpr std::array<std::string_view, 5> ColorDialogOptionNames{"cdFullOpen", "cdPreventFullOpen", "cdShowHelp",
                                                                 "cdSolidColor", "cdAnyColor"};
// One bit per option name: five names give (1 << 5) - 1 = 31, and SetOptions drops any higher
// bits.
constexpr TNuvColorCBOptions AllColorCBOptions = (1u << ColorCBOptionNames.size()) - 1;

// The named-colour table: the first sixteen are the default colours, the rest the system ones.
constexpr std::size_t DefaultColorCount = 16;
// The unused-cell marker of the colour dialog's custom colours.
constexpr std::string_view UnusedCustomColor = "FFFFFFFF";

// Field height = control height less the sunken edge and the pixel of window colour inside it.
constexpr int FieldInset = 6;
// Added to the text height to give the edit field's height in the text styles; ApplyDisplayStyle
// takes FieldInset off afterwards.
constexpr int TextStyleExtraHeight = 11;

// The custom cell of a single "ColorX=value" line: nothing when the value is no colour.
std::optional<TColor> CustomCellValue(int Index, std::string_view Value) {
    // The unused marker is matched without regard to case, so "ffffffff" counts too, and it yields
    // the unused cell directly.
    if (SameText(Value, UnusedCustomColor)) return CustomColorUnused;
    // The value is parsed by the same reader as the whole list: it is wrapped in a one-line list
    // under its own key and its cell is read back. A cell still unused means the value was no
    // colour.
    TStringList line;
    line.Add(CustomColorKey(Index) + "=" + std::string(Value));
    const TColor c = ReadCustomColors(line)[std::size_t(Index)];
    if (c == CustomColorUnused) return std::nullopt;
    return c;
}
} // namespace

const TEnumInfo& NuvColorCBOptionsInfo() {
    // Built once, on the first call.
    static const TEnumInfo info{"TNuvColorCBOption", ColorCBOptionNames};
    return info;
}

const TEnumInfo& NuvColorCBStyleInfo() {
    static const TEnumInfo info{"TNuvColorCBStyle", ColorCBStyleNames};
    return info;
}

const TEnumInfo& NuvColorDialogOptionsInfo() {
    static const TEnumInfo info{"TColorDialogOption", ColorDialogOptionNames};
    return info;
}

TNuvCustomColorComboBox::TNuvCustomColorComboBox(TComponent* AOwner) : TNuvCustomComboBox(AOwner) {
    // Every edit to the custom colours goes through CustomColorsChanged, which normalises them and
    // refills the list.
    FCustomColors.OnChange = [this](TObject*) { CustomColorsChanged(); };
    // Variable owner draw lets the edit field and the list items take the separate heights
    // ApplyDisplayStyle sets.
    SetStyle(csOwnerDrawVariable);
    ApplyDisplayStyle();
    Init();
}

TNuvCustomColorComboBox::~TNuvCustomColorComboBox() {
    Destroying();
    // The handler is cleared so that changes to FCustomColors during destruction no longer reach
    // CustomColorsChanged.
    FCustomColors.OnChange = nullptr;
}

// ---- settings ----------------------------------------------------------------------------------

void TNuvCustomColorComboBox::SetCustomMode(bool Value) {
    // The list is left as it is: lines of either kind survive a trip through the other mode.
    if (Store(FCustomMode, Value)) Init();
}

void TNuvCustomColorComboBox::SetOptions(TNuvColorCBOptions Value) {
    if (Store(FOptions, Value & AllColorCBOptions)) Init();
}

void TNuvCustomColorComboBox::SetDisplayStyle(TNuvColorCBStyle Value) {
    if (!Store(FDisplayStyle, Value)) return;
    ApplyDisplayStyle();
    Init();
}

// Outside custom mode the list holds only what the colour dialog can read back: sixteen cells of
// six hexadecimal digits, "FFFFFFFF" for the unused ones; values that are no colour are dropped.
void TNuvCustomColorComboBox::CustomColorsChanged() {
    // Writing into FCustomColors fires OnChange again; that nested call returns here at once, so
    // Init runs only from the outer call.
    if (FNormalising) return;
    if (!FCustomMode && FCustomColors.Count() > 0) {
        FNormalising = true;
        TStringList given;
        // A copy is read because WriteCustomColors overwrites FCustomColors itself.
        given.Assign(FCustomColors);
        WriteCustomColors(ReadCustomColors(given), FCustomColors);
        FNormalising = false;
    }
    Init();
}

void TNuvCustomColorComboBox::ApplyDisplayStyle() {
    // A 1x1 scratch bitmap gives a canvas to measure the font on without needing the control's
    // handle.
    TBitmap scratch(1, 1, pf24bit);
    scratch.Canvas().Font().Assign(Font());
    // "Wg" spans both ascenders and descenders; the result is at least 1.
    const int text = std::max(1, scratch.Canvas().TextHeight("Wg"));
    FIHeight = text + 2;
    const bool swatchOnly = FDisplayStyle == csColor;
    const int height = swatchOnly ? ColorStyleHeight : text + TextStyleExtraHeight;
    // An item index of -1 sets the edit field's height. For a 16-pixel font in csText the field is
    // 16 + 11 - 6 = 21, clamped to 1..255.
    Perform(CB_SETITEMHEIGHT, WPARAM(-1), LPARAM(std::clamp(height - FieldInset, 1, 255)));
    // List items are a fixed height in the swatch-only style and text + 2 otherwise: 18 for a
    // 16-pixel font.
    SetItemHeight(std::clamp(swatchOnly ? ColorStyleItemHeight : FIHeight, 1, 255));
}

// ---- the colour list ---------------------------------------------------------------------------

void TNuvCustomColorComboBox::Init() {
    // The colour is remembered before the list is cleared and chosen again afterwards, so a refill
    // keeps the selection while that colour is still listed or can be added.
    const TColor remembered = ItemIndex() >= 0 ? SelectedColor() : NoColor;
    TStrings& items = Items();
    Clear();
    if (FCustomMode) {
        items.Assign(FCustomColors);
    } else {
        if (Has(coDefaultColors) || Has(coSystemColors)) {
            std::size_t count = 0;
            const TColorName* names = ColorNames(count);
            for (std::size_t i = 0; i < count; ++i) {
                // Entries whose value is clNone never appear.
                if (names[i].Value == clNone) continue;
                // The index alone decides the group: the first sixteen table entries follow
                // coDefaultColors, the rest coSystemColors.
                if (i < DefaultColorCount ? Has(coDefaultColors) : Has(coSystemColors))
                    items.Add(std::string(names[i].Name));
            }
        }
        if (Has(coCustomColors) && FCustomColors.Count() > 0) {
            for (int i = 0; i < CustomColorCount; ++i) {
                const std::string value = FCustomColors.Values(CustomColorKey(i));
                if (value.empty() || SameText(value, UnusedCustomColor)) continue;
                // Custom cells are shown as "$" followed by the value, left-padded with zeros to
                // eight digits, so "FF8000" becomes "$00FF8000"; values of eight or more digits
                // are not padded.
                items.Add("$" + std::string(value.size() < 8 ? 8 - value.size() : 0, '0') + value);
            }
        }
        // The dialog entry goes last, and only when the list lacks it.
        if (Has(coAllowDialog) && items.IndexOf(CustomColorEntry) < 0) items.Add(CustomColorEntry);
    }
    if (remembered != NoColor) ChooseColor(remembered);
}

std::optional<TColor> TNuvCustomColorComboBox::ItemColor(const std::string& Item) const {
    if (Item.empty()) return std::nullopt;
    if (FCustomMode) {
        // In custom mode a "Name=value" item's colour comes from after the first '='; an item
        // without '=' is parsed whole.
        if (const auto eq = Item.find('='); eq != std::string::npos) return StringToColor(Item.substr(eq + 1));
    }
    return StringToColor(Item);
}

TColor TNuvCustomColorComboBox::GetColor(int Index) const {
    if (Index < 0 || Index >= Items().Count()) return NoColor;
    return ItemColor(Items()[Index]).value_or(NoColor);
}

std::string TNuvCustomColorComboBox::GetColorName(int Index) const {
    if (Index < 0 || Index >= Items().Count()) return {};
    const std::string& item = Items()[Index];
    if (FCustomMode) {
        if (const auto eq = item.find('='); eq != std::string::npos) return item.substr(0, eq);
    }
    // Names lose a leading "cl", so "clRed" shows as "Red", while "$00FF8000" shows as it is.
    if (item.starts_with("cl")) return item.substr(2);
    return item;
}

TColor TNuvCustomColorComboBox::SelectedColor() const {
    const std::string& text = Text();
    // Empty text and the dialog entry count as no colour.
    if (text.empty() || text == CustomColorEntry) return NoColor;
    return ItemColor(text).value_or(NoColor);
}

std::string TNuvCustomColorComboBox::SelectedColorName() const {
    const std::string& text = Text();
    // Text before the first '='; the whole text when there is none.
    return text.substr(0, text.find('='));
}

bool TNuvCustomColorComboBox::ChooseColor(TColor Value) {
    const int before = ItemIndex();
    // SetItemIndex is called only when the index differs. ChooseColor's result is whether the
    // final index differs from the one on entry.
    const auto select = [&](int index) {
        if (index != ItemIndex()) SetItemIndex(index);
        return index != before;
    };
    if (Value == NoColor) return select(-1);
    TStrings& items = Items();
    if (FCustomMode) {
        // A colour already selected reports no change; otherwise the first item of that colour is
        // chosen, and an unlisted colour leaves the selection alone and returns false.
        if (Value == SelectedColor()) return false;
        for (int i = 0; i < items.Count(); ++i)
            if (GetColor(i) == Value) return select(i);
        return false;
    }
    const std::string text = ColorToString(Value);
    // Only an entry equal to ColorToString's text counts as found; any other match falls through
    // as absent.
    if (const int found = items.IndexOf(text); found >= 0 && items[found] == text) return select(found);
    // Without coAllowAnyColor, or for clNone, an unlisted colour clears the selection.
    if (!Has(coAllowAnyColor) || Value == clNone) return select(-1);
    // A colour the list lacks goes before "Custom color...", which stays the last entry.
    const int entry = items.IndexOf(CustomColorEntry);
    if (entry < 0) {
        items.Add(text);
        return select(items.Count() - 1);
    }
    // With "Custom color..." at index 20, entry 20 becomes the new colour, "Custom color..." is
    // added again at 21, and 20 is selected.
    items.Put(entry, text);
    items.Add(CustomColorEntry);
    return select(entry);
}

void TNuvCustomColorComboBox::SetSelectedColor(TColor Value) {
    // Change fires only when the selected index moved.
    if (ChooseColor(Value)) Change();
}

// ---- change handling and the dialog ------------------------------------------------------------

void TNuvCustomColorComboBox::Change() {
    const int index = ItemIndex();
    // Picking the dialog entry opens the dialog instead of reporting a change; FInDialog stops
    // changes made while the dialog is open from opening it again.
    if (DialogEntryShown() && !FInDialog && index >= 0 && Items()[index] == CustomColorEntry) {
        Execute();
        return;
    }
    // Every colour the user settles on is the one a cancelled dialog returns to, however the
    // dialog was reached.
    if (const TColor c = SelectedColor(); c != NoColor) FOldColor = c;
    inherited::Change();
}

void TNuvCustomColorComboBox::DropDown() {
    // The colour at drop-down, possibly NoColor, is the one a cancelled dialog returns to.
    FOldColor = SelectedColor();
    inherited::DropDown();
}

bool TNuvCustomColorComboBox::Execute() {
    return ExecuteEnh(FCustomColors);
}

bool TNuvCustomColorComboBox::ExecuteEnh(TStrings& aList) {
    if (FCustomMode || FInDialog) return false;
    // The reference shows whether the control outlived the modal dialog; if it did not, the method
    // returns without touching members.
    TComponentRef<TNuvCustomColorComboBox> self(this);
    FInDialog = true;
    TColorDialog dialog(nullptr);
    // The dialog gets a normalised copy of aList's cells.
    WriteCustomColors(ReadCustomColors(aList), dialog.CustomColors());
    dialog.SetOptions(FDlgOptions);
    // Opened from a colour (a right click) that colour is the one to come back to.
    if (const TColor selected = SelectedColor(); selected != NoColor) FOldColor = selected;
    // With no colour to return to, the dialog opens on black.
    dialog.SetColor(FOldColor != NoColor ? ColorToRGB(FOldColor) : clBlack);
    if (OnBeforeDialogShow) OnBeforeDialogShow(this, dialog);
    const bool accepted = dialog.Execute();
    if (!self) return accepted;
    FInDialog = false;
    if (accepted) {
        // When aList is FCustomColors, this Assign fires CustomColorsChanged and refills the list
        // before the dialog's colour is selected.
        aList.Assign(dialog.CustomColors());
        SetSelectedColor(dialog.Color());
    } else if (FOldColor == NoColor) {
        ChooseColor(NoColor);
    } else {
        ChooseColor(FOldColor);
    }
    if (OnAfterDialogShow) OnAfterDialogShow(this, dialog);
    return accepted;
}

void TNuvCustomColorComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A right click opens the dialog directly when the dialog entry is shown; any other click goes
    // to the base.
    if (Button == mbRight && DialogEntryShown() && !IsDesigning() && Enabled()) {
        Execute();
        return;
    }
    inherited::MouseDown(Button, Shift, X, Y);
}

// ---- ini storage -------------------------------------------------------------------------------

// Keys the section lacks, and values that are no colour, leave the cell as it was.
void TNuvCustomColorComboBox::LoadCustomColors(const TCustomIniFile& IniFile, std::string_view Section) {
    // The current cells are the starting point, so missing keys keep their values, and
    // FCustomColors is replaced only when at least one cell was read, in one Assign that fires one
    // CustomColorsChanged.
    TCustomColors cells = ReadCustomColors(FCustomColors);
    bool any = false;
    for (int i = 0; i < CustomColorCount; ++i) {
        const std::string key = CustomColorKey(i);
        if (!IniFile.ValueExists(Section, key)) continue;
        const std::string value = IniFile.ReadString(Section, key, "");
        const std::optional<TColor> cell = CustomCellValue(i, value);
        if (!cell) continue;
        cells[std::size_t(i)] = *cell;
        any = true;
    }
    if (!any) return;
    TStringList lines;
    WriteCustomColors(cells, lines);
    FCustomColors.Assign(lines);
}

void TNuvCustomColorComboBox::SaveCustomColors(TCustomIniFile& IniFile, std::string_view Section) const {
    TStringList lines;
    // The normalised lines are saved, each name becoming a key with its value.
    WriteCustomColors(ReadCustomColors(FCustomColors), lines);
    for (int i = 0; i < lines.Count(); ++i)
        IniFile.WriteString(Section, lines.Names(i), lines.ValueFromIndex(i));
}

// ---- painting ----------------------------------------------------------------------------------

void TNuvCustomColorComboBox::MeasureItem(int, int& Height) {
    // The item index is ignored: every item has the same height.
    Height = FDisplayStyle == csColor ? ColorStyleItemHeight : FIHeight;
}

// As DrawItem lays the item out, with as much room after the text as before it.
int TNuvCustomColorComboBox::ItemWidth(int Index, TCanvas& Canvas) const {
    const std::string& item = Items()[Index];
    // The dialog entry gets a 2-pixel margin on each side.
    if (DialogEntryShown() && item == CustomColorEntry) return 2 + Canvas.TextWidth(item) + 2;
    const std::optional<TColor> color = ItemColor(item);
    // clNone items, and colour items in the swatch-only style, show no text and need no width.
    if (color == clNone || (color && FDisplayStyle == csColor)) return 0;
    // The swatch ends at FIHeight + 8 and the label follows 6 pixels later: for FIHeight 18 the
    // label starts at 32.
    const int labelX = !color || FDisplayStyle == csText ? 2 : FIHeight + 8 + 6;
    return labelX + Canvas.TextWidth(GetColorName(Index)) + 2;
}

void TNuvCustomColorComboBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
    TCanvas& c = Canvas();
    // The guard restores the canvas state, clip included, on every return.
    const TCanvasStateGuard guard = c.Save();
    c.IntersectClipRect(Rect);
    const bool selected = State & odSelected;
    const TColor back = selected ? clHighlight : Color();
    const TColor text = selected ? clHighlightText : Enabled() ? Font().Color() : clInactiveCaption;
    c.FillRect(Rect, back);
    if (State & odFocused) NuvDrawFocusRect(c, Rect, NuvControlScale(*this));
    if (Index < 0 || Index >= Items().Count()) return;

    const std::string& item = Items()[Index];
    c.Font().Assign(Font());
    c.Font().SetColor(text);
    c.SetBkMode(bkTransparent);
    const auto label = [&](int x) { c.TextOut(x, Rect.Top + 2, GetColorName(Index)); };
    if (DialogEntryShown() && item == CustomColorEntry) {
        c.TextOut(Rect.Left + 2, Rect.Top + 2, item);
        return;
    }
    // An entry that names no colour still shows its text, without a swatch.
    const std::optional<TColor> color = ItemColor(item);
    // clNone items show only the background.
    if (color == clNone) return;
    if (!color || FDisplayStyle == csText) {
        label(Rect.Left + 2);
        return;
    }
    const auto outlined = [&](const TRect& r) {
        c.FillRect(r, *color);
        // FrameRect draws with the brush, so a solid black brush gives a one-pixel black outline.
        c.Brush().Style = bsSolid;
        c.Brush().Color = clBlack;
        c.FrameRect(r);
    };
    if (FDisplayStyle == csColor) {
        // In the swatch-only style the swatch fills the item less 3 pixels on each side.
        outlined(Rect.Inflated(-3, -3));
        return;
    }
    // For an item at (0, 0, 200, 18) with FIHeight 18 the swatch is (4, 2, 26, 16).
    TRect swatch(Rect.Left + 4, Rect.Top + 2, Rect.Left + FIHeight + 8, Rect.Bottom - 2);
    const int labelX = swatch.Right + 6;
    if (FDisplayStyle == csColor3DText) {
        c.FillRect(swatch, *color);
        DrawBorder(c, swatch, lsSingleRaised);
    } else {
        outlined(swatch);
    }
    label(labelX);
}

void TNuvCustomColorComboBox::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CM_FONTCHANGED:
        // The base handles the font change first, so Font() already holds the new font when the
        // heights are measured again and the list is rebuilt.
        inherited::Dispatch(m);
        ApplyDisplayStyle();
        Init();
        return;
    default:
        inherited::Dispatch(m);
    }
}
