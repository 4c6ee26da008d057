#pragma once
// The two- and three-state check box. Its value is State; Checked reads State = cbChecked. The
// user changes it by a click (which also raises OnClick), by the space key, or by its
// accelerator; every change of State raises OnChange.

#include "controls/buttons/NuvButtonControl.h"
#include "platform/widgets/StdCtrls.h"

#include <array>
#include <cstdint>
#include <string_view>

class TNuvCustomCheckBox : public TNuvButtonControl {
    NUV_CLASS_INFO(TNuvButtonControl)

public:
    explicit TNuvCustomCheckBox(TComponent* AOwner);

    [[nodiscard]] TCheckBoxState State() const { return FState; }
    // A different value is stored, the glyph redrawn at once and OnChange raised (not while
    // loading).
    void SetState(TCheckBoxState Value);
    void SetChecked(bool Value) override;
    // The grayed state takes part in the user's cycle.
    [[nodiscard]] bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
    // Rows of an image-list strip (unchecked, checked, mixed), 1 to 3.
    [[nodiscard]] int GlyphNumber() const { return FNumGlyphs; }
    void SetGlyphNumber(int Value);

    // Unchecked moves to grayed (with AllowGrayed) or checked, checked to unchecked, grayed to
    // checked.
    virtual void Toggle();
    // Unless ReadOnly, Toggle; then the change notification to the parent; then OnClick.
    void Click() override;

    [[nodiscard]] int GlyphIndex() const override;

    [[nodiscard]] static const TEnumInfo& StateInfo();

protected:
    void Dispatch(TMessage& Message) override;
    void KeyDown(int& Key, TShiftState Shift) override;

    [[nodiscard]] bool GetChecked() const override { return FState == cbChecked; }
    [[nodiscard]] virtual TCheckBoxState GetStateValue() const { return FState; }
    std::optional<TThemedButton> DetailOfIndex(int Index) const override;
    int ThemedOffset() const override { return 6; }
    void ThemedPart(int& PartId, int& StateId, TThemedButton& StyleDetail) const override;
    bool ThemedGlyphSquare() const override { return false; }
    std::vector<TThemedButton> GeneratedStates() const override;
    int ImageSlices() const override;
    TThemedButton StyleTextDetail(bool Enabled) const override {
        return Enabled ? tbCheckBoxUncheckedNormal : tbCheckBoxUncheckedDisabled;
    }
    TRect LayoutDest() const override;
    TRect TextFocusRect() const override;
    bool GlyphFillsBackground() const override { return !Opaque(); }

    bool FAllowGrayed = false;
    TCheckBoxState FState = cbUnchecked;
    // The rows of the generated strip.
    static constexpr int GeneratedRows = 3;
    int FNumGlyphs = 3;
};

class TNuvCheckBox : public TNuvCustomCheckBox {
    NUV_CLASS_INFO(TNuvCustomCheckBox)

public:
    explicit TNuvCheckBox(TComponent* AOwner) : TNuvCustomCheckBox(AOwner) {}
};
