// The form of the colour dialog. It shows a TColorDialogSession and feeds it what the user does.

#include "platform/widgets/Dialogs.h"
#include "platform/widgets/DialogsColorGrid.h"
#include "platform/widgets/DialogsForms.h"
#include "platform/widgets/StdCtrls.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

namespace {

// Client widths of the form with the defining part hidden and shown.
constexpr int NarrowWidth = 216;
constexpr int FullWidth = 440;

class TColorDialogForm : public TForm {
public:
    TColorDialogForm(TComponent* AOwner, TColorDialogSession& session, const std::string& title)
        : TForm(AOwner), FSession(session) {
        SetName("ColorDialog");
        // An empty title falls back to Color.
        SetCaption(title.empty() ? "Color" : title);
        SetBorderStyle(bsDialog);
        SetPosition(poOwnerFormCenter);
        SetClientHeight(286);

        AddDialogLabel(*this, *this, "BasicLabel", {8, 4, 208, 22}).SetCaption("Basic colors:");
        // The size given here is replaced by the grid's own extent once SetLayout runs.
        FBasic = &AddDialogPart<TColorCellGrid>(*this, *this, "Basic", {8, 22, 8, 22});
        TColorCellLayout basic;
        basic.Columns = BasicColorColumns;
        basic.Rows = BasicColorRows;
        FBasic->SetLayout(basic);
        FBasic->SetCellColors(BasicColors());
        // Choosing a basic cell sets the session colour, and then every part is refreshed from the
        // session.
        FBasic->OnChange = [this](TObject*) {
            FSession.SelectBasic(FBasic->ItemIndex());
            UpdateParts(nullptr);
        };

        AddDialogLabel(*this, *this, "CustomLabel", {8, 152, 208, 170}).SetCaption("Custom colors:");
        // Each custom colour is a one-cell grid of its own, eight to a row, 25 pixels apart across
        // and 21 down; slot index 8 starts the second row.
        for (int i = 0; i < CustomColorCount; ++i) {
            const std::string name = "Custom" + std::to_string(i + 1);
            TColorCellGrid& cell = AddDialogPart<TColorCellGrid>(
                *this, *this, name.c_str(), {8 + (i % 8) * 25, 170 + (i / 8) * 21, 0, 0});
            cell.SetLayout(TColorCellLayout{.Columns = 1, .Rows = 1});
            // A click, not a change of selection: clicking the selected cell again picks its
            // colour again.
            cell.OnClick = [this, i](TObject*) {
                FSession.SelectCustom(i);
                UpdateParts(nullptr);
            };
            FCustom[std::size_t(i)] = &cell;
        }

        FDefine = &AddDialogPart<TButton>(*this, *this, "DefineCustom", {8, 218, 208, 241});
        FDefine->SetCaption("Define Custom Colors >>");
        // Enabled only while the dialog may open full and has not done so yet.
        FDefine->SetEnabled(FSession.CanFullOpen() && !FSession.FullOpen());
        FDefine->OnClick = [this](TObject*) { OpenFull(); };

        auto& ok = AddDialogPart<TButton>(*this, *this, "OK", {8, 254, 78, 277});
        ok.SetCaption("OK");
        ok.SetDefault(true);
        // The modal results end ShowModal, and Execute applies the session only for mrOk.
        ok.SetModalResult(mrOk);
        auto& cancel = AddDialogPart<TButton>(*this, *this, "Cancel", {86, 254, 156, 277});
        cancel.SetCaption("Cancel");
        cancel.SetCancel(true);
        cancel.SetModalResult(mrCancel);

        // The part that defines colours.
        FSpectrum = &AddDialogPart<TColorSpectrum>(*this, *this, "Spectrum", {224, 8, 384, 108});
        FDefining.push_back(FSpectrum);
        FSpectrum->OnChange = [this](TObject*) {
            // At black or white hue and saturation change nothing, so a pick there starts from
            // the middle luminance.
            int lum = FSession.HSL().Lum;
            // So a pick on the spectrum while black is shown gives the picked hue and saturation
            // at luminance HSLMax / 2.
            if (lum == 0 || lum == HSLMax) lum = HSLMax / 2;
            FSession.SetHSL({FSpectrum->Hue(), FSpectrum->Sat(), lum});
            UpdateParts(nullptr);
        };
        FLum = &AddDialogPart<TLuminanceBar>(*this, *this, "LumBar", {390, 8, 402, 108});
        FDefining.push_back(FLum);
        FLum->OnChange = [this](TObject*) {
            // The bar carries the hue and saturation last set by UpdateParts, so only luminance
            // changes here.
            FSession.SetHSL(FLum->HSL());
            UpdateParts(nullptr);
        };
        FPreview = &AddDialogPart<TColorCellGrid>(*this, *this, "Preview", {406, 8, 0, 0});
        FDefining.push_back(FPreview);
        FPreview->SetLayout(TColorCellLayout{.Columns = 1, .Rows = 1, .CellWidth = 26, .CellHeight = 96});
        // The preview only shows the colour and takes no focus.
        FPreview->SetTabStop(false);
        struct TField {
            const char* Name;
            const char* Caption;
            int Column, Row;
        };
        // Order matters: indexes 0 to 2 are HSL and 3 to 5 are RGB, matching the cases in
        // FieldChanged and the values in UpdateParts. Column 0 starts at x = 224 and column 1 at
        // 330, with rows 28 pixels apart.
        static constexpr TField fields[] = {{"Hue", "Hue:", 0, 0},     {"Sat", "Sat:", 0, 1},
                                            {"Lum", "Lum:", 0, 2},     {"Red", "Red:", 1, 0},
                                            {"Green", "Green:", 1, 1}, {"Blue", "Blue:", 1, 2}};
        for (std::size_t i = 0; i < std::size(fields); ++i) {
            const TField& f = fields[i];
            const int x = 224 + f.Column * 106, y = 116 + f.Row * 28;
            auto& label =
                AddDialogLabel(*this, *this, (std::string(f.Name) + "Label").c_str(), {x, y, x + 44, y + 21});
            label.SetCaption(f.Caption);
            FDefining.push_back(&label);
            TEdit& edit = AddDialogPart<TEdit>(*this, *this, f.Name, {x + 46, y, x + 90, y + 21});
            FDefining.push_back(&edit);
            // The index is captured by value, so each edit reports its own field.
            edit.OnChange = [this, i](TObject*) { FieldChanged(int(i)); };
            // Leaving a field rewrites it with the session's value, replacing any out-of-range or
            // partial text.
            edit.OnExit = [this](TObject*) { UpdateParts(nullptr); };
            FFields[i] = &edit;
        }
        FAdd = &AddDialogPart<TButton>(*this, *this, "AddCustom", {224, 206, 432, 229});
        FDefining.push_back(FAdd);
        FAdd->SetCaption("Add to Custom Colors");
        FAdd->OnClick = [this](TObject*) {
            // The refresh shows the new colour in its slot and moves the highlight to the next
            // slot.
            FSession.AddToCustomColors();
            UpdateParts(nullptr);
        };

        // Visibility and width are set before the first refresh, so the form opens at its final
        // size.
        ShowDefiningPart(FSession.FullOpen());
        UpdateParts(nullptr);
        SetActiveControl(FBasic);
    }

private:
    void OpenFull() {
        if (!FSession.OpenFull()) return;
        ShowDefiningPart(true);
        // The defining part is never hidden again, so the button has no further use.
        FDefine->SetEnabled(false);
        SetActiveControl(FFields[0]);
    }

    // Hidden parts take no focus and no clicks; the form narrows to the basic part.
    void ShowDefiningPart(bool show) {
        for (TControl* part : FDefining)
            part->SetVisible(show);
        SetClientWidth(show ? FullWidth : NarrowWidth);
    }

    // A field the user typed in: a number in it sets the colour; the field itself is left as
    // typed until it loses the focus, the others follow at once.
    void FieldChanged(int field) {
        // SetText in UpdateParts fires OnChange on each edit; the flag keeps those writes from
        // being read back as typing.
        if (FShowing) return;
        const std::string text = FFields[std::size_t(field)]->Text();
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Only a whole decimal number is taken; empty text, a lone minus or 12a leave the session
        // as it was while the user is still typing.
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) return;
        const TColor c = FSession.Color();
        THSL hsl = FSession.HSL();
        switch (field) {
        case 0:
            // Hue is clamped here rather than wrapped as SetHSL would, so a hue typed past the top
            // stops at HSLMax - 1.
            hsl.Hue = std::clamp(value, 0, HSLMax - 1);
            FSession.SetHSL(hsl);
            break;
        case 1:
            // Sat and Lum are clamped by SetHSL.
            hsl.Sat = value;
            FSession.SetHSL(hsl);
            break;
        case 2:
            hsl.Lum = value;
            FSession.SetHSL(hsl);
            break;
        case 3:
            // SetRGB clamps, so 300 typed in Red sets 255, while the field keeps showing 300 until
            // it loses the focus.
            FSession.SetRGB(value, GetGValue(c), GetBValue(c));
            break;
        case 4:
            FSession.SetRGB(GetRValue(c), value, GetBValue(c));
            break;
        case 5:
            FSession.SetRGB(GetRValue(c), GetGValue(c), value);
            break;
        default:
            break;
        }
        // The field being typed in is passed so that its text is not rewritten under the caret.
        UpdateParts(FFields[std::size_t(field)]);
    }

    // Brings every part in line with the session, except the field being typed in.
    void UpdateParts(const TEdit* typing) {
        // Set while the parts are being written, so FieldChanged ignores the change events of the
        // edits.
        FShowing = true;
        const TColor c = FSession.Color();
        const THSL hsl = FSession.HSL();
        const int values[] = {hsl.Hue, hsl.Sat, hsl.Lum, GetRValue(c), GetGValue(c), GetBValue(c)};
        for (std::size_t i = 0; i < FFields.size(); ++i)
            if (FFields[i] != typing) FFields[i]->SetText(std::to_string(values[i]));
        FPreview->SetCellColor(0, c);
        FSpectrum->SetHueSat(hsl.Hue, hsl.Sat);
        FLum->SetHSL(hsl);
        const auto& basic = BasicColors();
        // A basic cell is selected only on an exact RGB match, taking the first such cell, and
        // otherwise none is selected. SetItemIndex fires no OnChange, so this does not loop back.
        const auto at = std::find(basic.begin(), basic.end(), c);
        FBasic->SetItemIndex(at == basic.end() ? -1 : int(at - basic.begin()));
        for (int i = 0; i < CustomColorCount; ++i) {
            FCustom[std::size_t(i)]->SetCellColor(0, FSession.CustomColors()[std::size_t(i)]);
            // The selected slot is highlighted whether or not it holds a colour.
            FCustom[std::size_t(i)]->SetItemIndex(i == FSession.CustomIndex() ? 0 : -1);
        }
        FShowing = false;
    }

    // Refers to the session local to Execute, which outlives the form.
    TColorDialogSession& FSession;
    TColorCellGrid* FBasic = nullptr;
    std::array<TColorCellGrid*, CustomColorCount> FCustom{};
    TColorCellGrid* FPreview = nullptr;
    TColorSpectrum* FSpectrum = nullptr;
    TLuminanceBar* FLum = nullptr;
    std::array<TEdit*, 6> FFields{};
    TButton* FDefine = nullptr;
    TButton* FAdd = nullptr;
    std::vector<TControl*> FDefining; // the part that defines colours
    bool FShowing = false;
};

} // namespace

bool TColorDialog::Execute() {
    // Built from the dialog's current properties; the form edits only this copy.
    TColorDialogSession session(*this);
    bool accepted = false;
    {
        // The inner block destroys the form, after OnClose, before the result is applied; since
        // the form has no owner, the block alone sets its lifetime.
        TColorDialogForm form(nullptr, session, FTitle);
        if (OnShow) OnShow(this);
        accepted = form.ShowModal() == mrOk;
        if (OnClose) OnClose(this);
    }
    // Color and CustomColors change only when the user accepts; Cancel leaves them as they were.
    if (accepted) Apply(session);
    return accepted;
}
