/*
 * Paints a caption with a 3-D effect and can turn the label into a jump link. Setting a jump mode
 * sets the colour, underline and cursor. Left presses switch to the active colour and count
 * activations, and a click in jmInternet or jmApplication hands JumpTarget to the launcher. A
 * failed open reports through OnJumpError or standard error, and a failed document open also
 * disables the label. In jmInternet the hint can show the target, and a menu to open or copy it is
 * built on first use.
 */
#include "controls/text/NuvCustomSimpleLabel.h"

#include "controls/base/NuvCaptionLayout.h"
#include "controls/text/NuvJumpLauncher.h"
#include "platform/windows/Clipboard.h"
#include "platform/forms/Menus.h"

#include <cstdio>

const TClassInfo& TNuvCustomSimpleLabel::StaticClassInfo() {
    static const TClassInfo info("TNuvCustomSimpleLabel", &TNuvBaseLabel::StaticClassInfo(), {});
    return info;
}

TNuvCustomSimpleLabel::TNuvCustomSimpleLabel(TComponent* AOwner)
    : TNuvBaseLabel(AOwner), FFont3D(std::make_unique<TNuv3DCaption>(this)) {
    FFont3D->OnChange = [this](TNuvObject* Sender) {
        AdjustBounds();
        ObjectChanged(Sender);
    };
}

TNuvCustomSimpleLabel::~TNuvCustomSimpleLabel() {
    Destroying();
    FFont3D->OnChange = nullptr;
}

// ---- painting --------------------------------------------------------------------------------

void TNuvCustomSimpleLabel::Paint() {
    if (IsLoading()) return;
    // An empty transparent label paints nothing; in the designer it shows an outline so it can
    // still be found.
    if (Caption().empty() && FTransparent) {
        if (IsDesigning()) DrawDesignOutline(Canvas());
        return;
    }
    if (!FTransparent) FillClient();
    TRect r = ClientRect();
    // Word-broken text has no vertical alignment of its own: its block is measured and placed.
    if (FMultiLine && !NuvAlignmentIsTop(FAlignment)) r = NuvAlignRect(MeasureCaption(r), r, FAlignment);
    const TColor color = PhaseColor();
    if (color == clNone) return;
    TCanvas& c = Canvas();
    PrepareFont(c);
    c.Font().SetColor(color);
    const TNuvDrawTextStyles styles{Enabled() ? dtEnabled : dtDisabled};
    DrawText3D(c, Caption(), FFont3D.get(), nullptr, styles, TextFlags(), r);
}

// ---- jump label ------------------------------------------------------------------------------

void TNuvCustomSimpleLabel::SetJumpMode(TNuvJumpModes Value) {
    // When Store reports no change, the colour, underline and cursor are left as they are.
    if (!Store(FJumpMode, Value)) return;
    TFont& font = Font();
    if (Value != jmNone) {
        // Entering a jump mode resets the counter and shows the inactive colour.
        FCounter = 0;
        font.SetColor(FInActiveColor);
        if (FJumpUnderline) font.SetStyle(font.Style() | fsUnderline);
        if (!IsDesigning()) SetCursor(crHandPoint);
    } else {
        SetCursor(crDefault);
        // Leaving jump mode sets the font to black, not to the colour it had before.
        font.SetColor(clBlack);
        // The underline is removed only while JumpUnderline is set.
        if (FJumpUnderline) font.SetStyle(font.Style() & ~TFontStyles(fsUnderline));
    }
}

void TNuvCustomSimpleLabel::SetInActiveColor(TColor Value) {
    if (!Store(FInActiveColor, Value)) return;
    // Outside a jump mode the font colour is left alone.
    if (FJumpMode != jmNone) Font().SetColor(Value);
}

void TNuvCustomSimpleLabel::SetUseAsJump(bool Value) {
    FUseAsJump = Value;
    // False only stores the flag; a mode set by an earlier True stays.
    if (Value) SetJumpMode(jmInternet);
}

std::string TNuvCustomSimpleLabel::JumpTarget() const {
    if (!FJump.empty()) return FJump;
    // Example: with Jump empty and the caption "docs", the target is "docs"; an error-message
    // caption gives "".
    return CaptionIsErrorMessage() ? std::string() : Caption();
}

void TNuvCustomSimpleLabel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && FJumpMode != jmNone) {
        // Left presses are counted in every mode except jmNone, including jmCustom, and the active
        // colour shows from the press.
        ++FCounter;
        Font().SetColor(FActiveColor);
    }
    inherited::MouseDown(Button, Shift, X, Y);
}

void TNuvCustomSimpleLabel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Only labels with UseAsJump return to the inactive colour on release; the others keep the
    // active colour.
    if (Button == mbLeft && FJumpMode != jmNone && FUseAsJump) Font().SetColor(FInActiveColor);
    inherited::MouseUp(Button, Shift, X, Y);
}

void TNuvCustomSimpleLabel::Click() {
    // jmCustom falls through to the inherited Click.
    if (FJumpMode == jmInternet || FJumpMode == jmApplication) {
        Launch();
        return;
    }
    inherited::Click();
}

void TNuvCustomSimpleLabel::Launch() {
    // A validation message in the caption is outside text: nothing is launched for it.
    if (FJump.empty() && CaptionIsErrorMessage()) return;
    const std::string target = JumpTarget();
    const bool safe = NuvIsSafeJumpTarget(target);
    INuvJumpLauncher& launcher = NuvJumpLauncher();
    if (FJumpMode == jmApplication) {
        // A refused or failed run leaves the label in its mode and enabled.
        if (!safe)
            JumpFailed(target, "it is not a program the label may run");
        else if (!launcher.RunProgram(target))
            JumpFailed(target, launcher.LastError());
        return;
    }
    if (safe && launcher.OpenDocument(target)) return;
    // The address could not be opened: the label stops offering it, and says why once (a label
    // that only went grey would leave the user guessing).
    SetJumpMode(jmNone);
    SetEnabled(false);
    JumpFailed(target, safe ? launcher.LastError() : "it is not an address the label may open");
}

void TNuvCustomSimpleLabel::JumpFailed(const std::string& Target, std::string Reason) {
    // An empty reason from the launcher is replaced, so the report always gives a cause.
    if (Reason.empty()) Reason = "the launcher gave no reason";
    // A handler takes the report in place of the standard error output.
    if (OnJumpError) {
        OnJumpError(this, Target, Reason);
        return;
    }
    std::fprintf(stderr, "%s: could not open \"%s\": %s\n", Name().empty() ? "label" : Name().c_str(),
                 Target.c_str(), Reason.c_str());
}

std::string TNuvCustomSimpleLabel::LabelHint() const {
    // This applies only with no hint of its own, ShowURLInHint set and jmInternet. It shows Jump
    // or else the caption, without the error-message check that JumpTarget applies.
    if (Hint().empty() && FShowURLInHint && FJumpMode == jmInternet) return FJump.empty() ? Caption() : FJump;
    return inherited::LabelHint();
}

void TNuvCustomSimpleLabel::DoContextPopup(TPoint MousePos, bool& Handled) {
    inherited::DoContextPopup(MousePos, Handled);
    // The menu is offered only when nothing else handled the popup, the label has no popup menu of
    // its own, and it is not in the designer.
    if (Handled || !FShowURLMenu || FJumpMode != jmInternet || PopupMenu() || IsDesigning()) return;
    if (!FURLMenu) {
        // The menu is built once and owned by the label, so it goes with the label.
        FURLMenu = &MakeComponent<TPopupMenu>(*this);
        FURLMenu->Items().AddItem("&Open URL", [this](TObject*) { Click(); });
        FURLMenu->Items().AddItem("&Copy URL", [this](TObject*) { Clipboard().SetAsText(JumpTarget()); });
    }
    // A position of (-1, -1) carries no mouse position, so the menu appears at the label's
    // top-left corner.
    const TPoint screen =
        MousePos.X == -1 && MousePos.Y == -1 ? ClientToScreen({0, 0}) : ClientToScreen(MousePos);
    FURLMenu->SetPopupComponent(this);
    FURLMenu->Popup(screen.X, screen.Y);
    Handled = true;
}
