#pragma once
// The simple label: a caption with a 3-D look, and optionally a jump label that opens an address
// or runs a program when clicked.

#include "controls/text/NuvBaseLabel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TPopupMenu;

enum TNuvJumpModes : std::uint8_t { jmInternet, jmApplication, jmNone, jmCustom };

class TNuvCustomSimpleLabel : public TNuvBaseLabel {
    NUV_CLASS_INFO(TNuvBaseLabel)

public:
    explicit TNuvCustomSimpleLabel(TComponent* AOwner);
    ~TNuvCustomSimpleLabel() override;

    [[nodiscard]] TNuv3DCaption& Font3D() { return *FFont3D; }
    [[nodiscard]] const TNuv3DCaption& Font3D() const { return *FFont3D; }
    void SetFont3D(const TNuv3DCaption& Value) { FFont3D->Assign(Value); }

    // ---- jump label --------------------------------------------------------------------
    // The target; empty means the caption.
    [[nodiscard]] const std::string& Jump() const { return FJump; }
    void SetJump(const std::string& Value) { FJump = Value; }
    [[nodiscard]] TNuvJumpModes JumpMode() const { return FJumpMode; }
    void SetJumpMode(TNuvJumpModes Value);
    [[nodiscard]] TColor ActiveColor() const { return FActiveColor; }
    void SetActiveColor(TColor Value) { FActiveColor = Value; }
    [[nodiscard]] TColor InActiveColor() const { return FInActiveColor; }
    void SetInActiveColor(TColor Value);
    [[nodiscard]] bool JumpUnderline() const { return FJumpUnderline; }
    void SetJumpUnderline(bool Value) { FJumpUnderline = Value; }
    [[nodiscard]] bool ShowURLInHint() const { return FShowURLInHint; }
    void SetShowURLInHint(bool Value) { FShowURLInHint = Value; }
    [[nodiscard]] bool ShowURLMenu() const { return FShowURLMenu; }
    void SetShowURLMenu(bool Value) { FShowURLMenu = Value; }
    // Older forms stored a Boolean instead of the mode: True makes a jmInternet label whose
    // colour returns to InActiveColor after each press.
    [[nodiscard]] bool UseAsJump() const { return FUseAsJump; }
    void SetUseAsJump(bool Value);
    // Activations (left presses in a jump mode) since the mode was last set.
    [[nodiscard]] int Counter() const { return FCounter; }
    // What a click hands the launcher: Jump, else the caption, unless the caption is a validation
    // message (text from outside the label is never launched). Empty when there is none.
    [[nodiscard]] std::string JumpTarget() const;

    void Click() override;
    std::string LabelHint() const override;

    // Raised when a click could not open or run the target, with the reason in words. Without a
    // handler the failure is written once to the standard error stream.
    std::function<void(TObject* Sender, const std::string& Target, const std::string& Reason)> OnJumpError;

    // The offered URL menu, while it is built (for inspection).
    [[nodiscard]] TPopupMenu* URLMenu() const { return FURLMenu; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoContextPopup(TPoint MousePos, bool& Handled) override;
    TNuv3DCaption* CaptionEffect() override { return FFont3D.get(); }
    // The simple label also sizes itself when it has a focus control.
    bool WantsAutoSize() const override { return AutoSize() || FControl; }

private:
    // Hands the target over; a failed open turns the label into a disabled plain label.
    void Launch();
    void JumpFailed(const std::string& Target, std::string Reason);

    std::unique_ptr<TNuv3DCaption> FFont3D;
    std::string FJump;
    TColor FActiveColor = clPurple;
    TColor FInActiveColor = clBlue;
    bool FUseAsJump = false;
    bool FShowURLInHint = false;
    bool FShowURLMenu = false;
    bool FJumpUnderline = true;
    TNuvJumpModes FJumpMode = jmNone;
    int FCounter = 0;
    TPopupMenu* FURLMenu = nullptr; // owned through the component tree
};
