// The custom buttons inside the edit's frame: each item owns one speed button, a child of the
// edit, whose click reaches the edit's BtnClick with the item's index.

#include "controls/buttons/NuvSpeedButton.h"
#include "controls/edits/NuvEdit.h"
#include "themes/NuvFaceMetrics.h"

#include <stdexcept>

// The edit owns the new speed button, which carries the item's index as its tag and reports clicks
// to the edit's BtnClick.
TNuvSpecialButton::TNuvSpecialButton(TNuvCustomEdit& AEdit, int AIndex) : FEdit(AEdit), FIndex(AIndex) {
    FButton = &MakeComponent<TNuvSpeedButton>(AEdit);
    FButton->SetThemeMode(FThemeMode);
    FButton->SetColor(clBtnFace);
    FButton->SetCursor(crArrow);
    FButton->SetTag(AIndex);
    // FIndex is read through this at click time, so the renumbering in Delete changes which index
    // a later click reports.
    FButton->OnClick = [this](TObject*) { FEdit.BtnClick(FIndex); };
    FButton->SetParent(&AEdit);
}

TNuvSpecialButton::~TNuvSpecialButton() {
    delete FButton;
}

void TNuvSpecialButton::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    FEdit.SetBorders();
}

void TNuvSpecialButton::SetThemeMode(TNuvThemeMode Value) {
    FThemeMode = Value;
    FEdit.SetBorders();
}

std::string TNuvSpecialButton::DisplayName() const {
    const std::string& caption = FButton->Caption();
    return caption.empty() ? "TNuvSpecialButton" : caption;
}

TNuvSpecialButton& TNuvSpecialButtons::Add() {
    // The new item's index is the count before it is appended, which is its position.
    FItems.push_back(std::make_unique<TNuvSpecialButton>(FEdit, Count()));
    FEdit.SetBorders();
    return *FItems.back();
}

void TNuvSpecialButtons::Delete(int Index) {
    if (Index < 0 || Index >= Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
    FItems.erase(FItems.begin() + Index);
    // Erasing shifts the later items down, so their index and button tag are renumbered to match
    // their position: deleting item 1 of 3 makes the old item 2 into item 1.
    for (int i = 0; i < Count(); ++i) {
        FItems[std::size_t(i)]->FIndex = i;
        FItems[std::size_t(i)]->FButton->SetTag(i);
    }
    FEdit.SetBorders();
}

void TNuvSpecialButtons::Clear() {
    FItems.clear();
}

TNuvSpecialButton& TNuvSpecialButtons::Items(int Index) const {
    if (Index < 0 || Index >= Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
    return *FItems[std::size_t(Index)];
}

int TNuvSpecialButtons::CountAligned(TAlignment Side) const {
    int n = 0;
    for (const auto& item : FItems)
        if (item->Alignment() == Side) ++n;
    return n;
}

// Left-aligned buttons are laid out from left to right, starting one button width per left-aligned
// item before FPaintRect.Left: with two such buttons, w = 20 and Left = 40, they land at 0 and 20.
// Right-aligned ones start at FPaintRect.Right.
void TNuvCustomEdit::SetBorders() {
    if (!FCustomButtons) return;
    UpdateGeometry();
    const int w = FCustomButtonWidth;
    // The bevel modes always keep the buttons a pixel off their bevel.
    const int inset = WindowsMode() ? FaceMetric(GetEffectiveThemeMode(), fmEditButtonInset) : 1;
    const int top = FPaintRect.Top + inset;
    const int height = FPaintRect.Height() - 2 * inset;
    int left = FPaintRect.Left - FCustomButtons->CountAligned(taLeftJustify) * w;
    int right = FPaintRect.Right;
    for (int i = 0; i < FCustomButtons->Count(); ++i) {
        TNuvSpecialButton& item = FCustomButtons->Items(i);
        TNuvSpeedButton& b = item.Button();
        // Each button advances only the running position of its own side.
        int& x = item.Alignment() == taLeftJustify ? left : right;
        b.SetBounds(x, top, w, height);
        x += w;
        b.SetButtonStyle(FCustomButtonStyle);
        // With FCustomXP every button follows the edit's theme; otherwise each keeps its item's
        // own theme.
        b.SetThemeMode(FCustomXP ? GetEffectiveThemeMode() : item.ThemeMode());
    }
    Change({euTextLayout});
    Invalidate();
}

// Indexes out of range are ignored. The edit's OnBtnClick runs before the item's own OnClick.
void TNuvCustomEdit::BtnClick(int Index) {
    if (Index < 0 || Index >= FCustomButtons->Count()) return;
    TNuvSpecialButton& item = FCustomButtons->Items(Index);
    if (OnBtnClick) OnBtnClick(this, &item.Button(), Index);
    if (item.OnClick) item.OnClick(this, Index);
}
