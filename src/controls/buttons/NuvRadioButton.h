#pragma once
// The radio button: checked exclusively among the radio buttons of one parent. Checking one
// unchecks its siblings and raises OnClick (unless clicks are suppressed, as while the focus
// arrives through a mouse press); gaining the focus checks an unchecked one.

#include "controls/buttons/NuvButtonControl.h"

class TNuvRadioButton : public TNuvButtonControl {
    NUV_CLASS_INFO(TNuvButtonControl)

public:
    explicit TNuvRadioButton(TComponent* AOwner);

    void SetChecked(bool Value) override;
    // Checks an unchecked button (unless ReadOnly) without a click of its own, then OnClick.
    void Click() override;
    // The radio buttons checking this one unchecks: those of the same parent.
    [[nodiscard]] virtual bool IsSibling(const TControl* Control) const;

    [[nodiscard]] int GlyphIndex() const override;

    // Kept for older forms; it has no effect.
    bool TurnSibling = false;

protected:
    void Dispatch(TMessage& Message) override;
    void KeyDown(int& Key, TShiftState Shift) override;

    [[nodiscard]] bool GetChecked() const override { return FChecked; }
    std::optional<TThemedButton> DetailOfIndex(int Index) const override;
    int ThemedOffset() const override { return 4; }
    void ThemedPart(int& PartId, int& StateId, TThemedButton& StyleDetail) const override;
    bool ThemedGlyphSquare() const override { return true; }
    std::vector<TThemedButton> GeneratedStates() const override;
    int ImageSlices() const override { return FFlat ? 8 : 4; }
    TThemedButton StyleTextDetail(bool Enabled) const override {
        return Enabled ? tbRadioButtonUncheckedNormal : tbRadioButtonUncheckedDisabled;
    }
    TRect LayoutDest() const override;
    TRect TextFocusRect() const override;
    bool GlyphFillsBackground() const override { return ParentBackground(); }

    bool FChecked = false;
};
