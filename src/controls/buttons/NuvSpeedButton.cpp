/*
 * Graphic buttons that draw a glyph and a caption and follow a press state machine (FPress). The
 * machine's changes come back through PressChanged and DoStateChange, which hold the shown state
 * FState and run a hover timer that catches a missed leave. Members of a group (a GroupIndex other
 * than 0) stay pressed, and they release one another through a CM_BUTTONPRESSED broadcast to the
 * parent's controls. An optional popup menu opens from the whole button or from a combo part on
 * its right. TNuvCustomSpeedButton paints the face for its button style and theme. The published
 * table maps style names, including those of older forms, onto the properties.
 */
#include "controls/buttons/NuvSpeedButton.h"

#include "controls/base/NuvImageListBridge.h"
#include "controls/base/NuvPublishedProps.h"
#include "controls/base/NuvScale.h"
#include "platform/forms/Forms.h"
#include "platform/raster/PictureProperty.h"
#include "platform/text/Text.h"
#include "themes/NuvClass.h"
#include "themes/NuvThemes.h"
#include "themes/NuvVisualStyles.h"

#include <algorithm>
#include <utility>

// ---- TNuvBaseGraphicButton ---------------------------------------------------------------

namespace {

// The interval passed to the hover timer while the button is hot; each tick runs HoverTick.
constexpr unsigned HoverPollInterval = 100;

} // namespace

// The layout, the caption effect and the glyph all report their changes through ObjectChanged, and
// the glyph asks SupplyGlyph for its bitmap. FPress reports its state changes to PressChanged and
// calls Click on each repeat tick.
TNuvBaseGraphicButton::TNuvBaseGraphicButton(TComponent* AOwner)
    : TNuvBaseGraphicControl(AOwner), FButtonLayout(std::make_unique<TNuvButtonLayout>(this)),
      FFontFx(std::make_unique<TNuvFxCaption>(this)), FGlyph(std::make_unique<TNuvGlyph>(this)) {
    const auto changed = [this](TNuvObject* Sender) { ObjectChanged(Sender); };
    FButtonLayout->OnChange = changed;
    FFontFx->OnChange = changed;
    FGlyph->OnChange = changed;
    FGlyph->OnGetBitmap = [this](TNuvGlyph*, TBitmap& Bitmap, bool& Handled) {
        SupplyGlyph(Bitmap, Handled);
    };
    FPress.SetHotTracking(FAllowMouseOver);
    // Repetition starts off; MouseDown turns it on for each press that repeats.
    FPress.Repeat() = {false, FRepeatingDelay, FRepeatingInterval, FUseGlobalTimer, TNuvRepeat::rpSkip};
    FPress.OnChange = [this](const TNuvPressState::TChange& Change) { PressChanged(Change.Old, Change.New); };
    FPress.OnRepeat = [this] { Click(); };
    SetTransparent(false);
    SetBounds(Left(), Top(), 25, 25);
}

// The timer and the repetition are stopped first, so that no tick calls into a button that is
// being destroyed. The callbacks that capture this are cleared, and the menu is told to stop
// sending free notifications to this button.
TNuvBaseGraphicButton::~TNuvBaseGraphicButton() {
    FHoverTimer.Stop();
    FPress.StopRepeat();
    Destroying();
    FButtonLayout->OnChange = nullptr;
    FFontFx->OnChange = nullptr;
    FGlyph->OnChange = nullptr;
    FGlyph->OnGetBitmap = nullptr;
    if (FDropDown) FDropDown->RemoveFreeNotification(this);
}

void TNuvBaseGraphicButton::Click() {
    inherited::Click();
}

// A member that stays down looks hot only when the pointer is inside, hot tracking is on, the
// button is enabled and the checked face of its style has a hot look.
bool TNuvBaseGraphicButton::IsHot() const {
    if (FState == bsMouseOver) return true;
    return FState == bsOptionSet && FMouseInside && FAllowMouseOver && Enabled() && CheckedHasHotLook();
}

// With AllowTransparency, a pressed button with a shadow also accepts points shifted by the
// shadow. For example, FShadowDepth 4 gives d = 3, so the point (Width+2, Height+2) is tested as
// (Width-1, Height-1), which is inside.
bool TNuvBaseGraphicButton::HitTest(int X, int Y) const {
    if (!FAllowTransparency) return ClientRect().Contains({X, Y});
    const TRect bounds{0, 0, Width(), Height()};
    if (bounds.Contains({X, Y})) return true;
    const int d = FShadowDepth - 1;
    return FAllowShadow && FPressed && d > 0 && bounds.Contains({X - d, Y - d});
}

// Unless forced, setting the same state does nothing.
void TNuvBaseGraphicButton::DoStateChange(TNuvButtonState NewState, bool ForceUpdate) {
    if (!ForceUpdate && NewState == FState) return;
    // Hot and up look the same on a raised face with a one- or two-image glyph and no hot caption
    // colour. (Hot and checked always differ: one face is raised, the other pressed.)
    const bool upHot =
        (FState == bsUp && NewState == bsMouseOver) || (FState == bsMouseOver && NewState == bsUp);
    const bool repaint = !(upHot && FGlyph->Style() == gsStandard && !LooksFlat() &&
                           FGlyph->NumGlyphs() <= 2 && !(FAllowMouseOver && FEnterColorChange));
    const TNuvButtonState old = FState;
    // FOldState records up when the button turns hot from any state except checked. Going from
    // bsDown to bsMouseOver stores bsUp, while going from bsOptionSet to bsMouseOver keeps
    // bsOptionSet.
    FOldState = NewState == bsMouseOver && FState != bsOptionSet ? bsUp : FState;
    FState = NewState;
    if (repaint && Visible()) Invalidate();
    if (FAllowMouseOver) {
        if (old == bsMouseOver && FState != bsMouseOver) FHoverTimer.Stop();
        // The hover timer runs only while the button is hot and not held down as a group member;
        // it stops as soon as the hot state ends.
        if (FState == bsMouseOver && old != bsMouseOver && !FPressed)
            FHoverTimer.Start(FUseGlobalTimer, HoverPollInterval, [this] { HoverTick(); });
    }
}

// A member that stays down shows checked, or disabled down, whatever the press machine reports.
TNuvButtonState TNuvBaseGraphicButton::FaceState(TNuvButtonState PressState) const {
    if (!FPressed) return PressState;
    return PressState == bsDisabledUp ? bsDisabledDown : bsOptionSet;
}

void TNuvBaseGraphicButton::PressChanged(TNuvButtonState Old, TNuvButtonState New) {
    // While its menu is open the button shows that, whatever the pointer does.
    if (FState == bsDropDownOpen) return;
    // A member that stays down keeps its state; its checked face may still have a hot look.
    const bool hotChanged = (Old == bsMouseOver) != (New == bsMouseOver);
    // For a pressed member, FaceState gives bsOptionSet both before and after the change, so
    // DoStateChange would return early. It is forced when the hot state flips and the checked face
    // has a hot look.
    DoStateChange(FaceState(New), FPressed && hotChanged && CheckedHasHotLook());
}

// A missed leave notification must not leave the button hot.
void TNuvBaseGraphicButton::HoverTick() {
    // Disabled buttons and members that stay down are left as they are. When the pointer is
    // outside, the inside flag is cleared, FPress is told the pointer is gone (unless the button
    // is held), and the face goes up.
    if (!Enabled() || FPressed) return;
    const TPoint p = ScreenToClient(Mouse().CursorPos());
    if (!ClientRect().Contains(p)) {
        FMouseInside = false;
        if (!FPress.Held()) FPress.PointerGone();
        DoStateChange(bsUp);
    }
}

// ---- mouse -------------------------------------------------------------------------------

void TNuvBaseGraphicButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Only the left button of an enabled button starts a press.
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled()) return;
    if (FDropDown) {
        // A press while the menu is open shows the button hot and starts no press.
        if (FState == bsDropDownOpen) {
            DoStateChange(bsMouseOver);
            return;
        }
        // Without FUsed the whole button opens the menu. Otherwise only a press in the right
        // DropdownComboWidth pixels does: with a width of 40 and a combo width of 12, X must be at
        // least 28.
        if (!FUsed || X >= ClientWidth() - FDropdownComboWidth) {
            DropDown();
            return;
        }
    }
    // Pressed decides, not the face: a member released while hot is up again, whatever it shows,
    // and a member that stays down neither shows the press nor repeats.
    const bool repeats = FRepeatedClick && !FPressed;
    FPress.Repeat().Enabled = repeats;
    FPress.ButtonDown();
    // A repeating press clicks at once; FPress then calls Click on each repeat tick, and MouseUp
    // adds no further click.
    if (repeats) Click();
}

void TNuvBaseGraphicButton::EndRepeatedClick() {
    // Stops a running repetition early, only for buttons that repeat.
    if (FRepeatedClick) FPress.StopRepeat();
}

void TNuvBaseGraphicButton::MouseMove(TShiftState Shift, int X, int Y) {
    if (FState == bsDropDownOpen) return;
    inherited::MouseMove(Shift, X, Y);
    if (!Enabled()) return;
    // The hit test, not the bounds, decides whether the pointer is inside, so the shadow area
    // counts for a pressed button.
    const bool inside = HitTest(X, Y);
    // A move inside without an enter before it: the enter was missed.
    if (inside && FState != bsMouseOver && !FMouseInside) {
        FMouseInside = true;
        if (OnMouseEnter) OnMouseEnter(this);
    }
    // FPress hears that the pointer left only while the button is held; otherwise DoMouseExit
    // tells it.
    if (inside)
        FPress.PointerOver();
    else if (FPress.Held())
        FPress.PointerGone();
    // A state set apart from the pointer (a group release, a closed menu) meets it again here.
    if (inside && FState == bsUp && FAllowMouseOver && !FPress.Held()) DoStateChange(bsMouseOver);
}

void TNuvBaseGraphicButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FState == bsDropDownOpen) return;
    inherited::MouseUp(Button, Shift, X, Y);
    // A press held by a key is not ended by the mouse, and a release with no press held is
    // ignored.
    if (Button != mbLeft || !FPress.Held() || FPress.HeldByKey()) return;
    const bool inside = HitTest(X, Y);
    // The machine leaves the button hot or up, or checked for a member that stays down.
    if (!FPress.ButtonUp(inside)) return;
    // A group member toggles, except that a pressed member stays pressed when the group may not be
    // all up. In that case there is no click either.
    if (FGroupIndex != 0) {
        // A pressed member stays pressed unless the group may be all up; no click then.
        if (FPressed && !FAllowAllUp) return;
        SetPressed(!FPressed);
    }
    // The state and pressed flag from before the click are kept, so that the code can tell
    // afterwards whether OnClick freed the button or changed it.
    const TNuvButtonState next = FState;
    const bool pressedBefore = FPressed;
    TComponentRef<TControl> self(this);
    // A repeating button has already clicked on the press and on each tick.
    if (!FRepeatedClick) Click();
    if (!self || FState != next || FPressed != pressedBefore) return;
    // Faces with a hot look show it at once when the mouse is still over a released member.
    if (FGlyph->NumGlyphs() > 2 || FGlyph->Style() == gsExplorer || LooksFlat()) {
        const bool still = ClientRect().Contains(ScreenToClient(Mouse().CursorPos()));
        DoStateChange(still && next == bsUp && FAllowMouseOver ? bsMouseOver : next);
    }
}

void TNuvBaseGraphicButton::DoMouseEnter() {
    // The flag is set before the inherited handler, so code run by OnMouseEnter already sees the
    // pointer inside.
    FMouseInside = true;
    inherited::DoMouseEnter();
    // With AllowTransparency the hit test, not the bounds, decides: the next move tells.
    if (!IsDesigning() && !FAllowTransparency) FPress.PointerOver();
}

void TNuvBaseGraphicButton::DoMouseExit() {
    FMouseInside = false;
    inherited::DoMouseExit();
    // A held press keeps tracking the pointer after it leaves, so that moving back in resumes it.
    if (!FPress.Held()) FPress.PointerGone();
    // A hot state set apart from the pointer (a closed menu) leaves with it too.
    if (FState == bsMouseOver) DoStateChange(FPressed ? bsOptionSet : bsUp);
    // HideHint closes any hint as the pointer leaves.
    if (FHideHint) Application().CancelHint();
}

// ---- groups ------------------------------------------------------------------------------

void TNuvBaseGraphicButton::SetPressed(bool Value) {
    // Outside a group a button can never stay pressed.
    if (FGroupIndex == 0) {
        FPressed = false;
        return;
    }
    // A pressed member cannot be released while AllowAllUp is off. Pressing one broadcasts to the
    // group so the others release.
    if (Value == FPressed || (!Value && !FAllowAllUp)) return;
    FPressed = Value;
    if (Value) {
        DoStateChange(Enabled() ? bsOptionSet : bsDisabledDown);
        Invalidate();
        BroadcastPressed();
    } else {
        DoStateChange(Enabled() ? bsUp : bsDisabledUp);
        Invalidate();
    }
}

// Sends the group index and this button to every control of the parent; ReleaseByGroup handles the
// message in each of them.
void TNuvBaseGraphicButton::BroadcastPressed() {
    if (!Parent()) return;
    TMessage m{CM_BUTTONPRESSED, WPARAM(FGroupIndex), LPARAM(static_cast<TNuvBaseGraphicButton*>(this)), 0};
    Parent()->Broadcast(m);
}

void TNuvBaseGraphicButton::ReleaseByGroup(TMessage& Message) {
    auto* sender = reinterpret_cast<TNuvBaseGraphicButton*>(Message.LParam);
    // Only other buttons of the same group react. Each copies the sender's AllowAllUp, so a change
    // of that setting spreads to the whole group.
    if (int(Message.WParam) != FGroupIndex || !sender || sender == this) return;
    FAllowAllUp = sender->FAllowAllUp;
    // The member is released only when both it and the sender are pressed.
    if (!FPressed || !sender->FPressed) return;
    FPressed = false;
    // Behaviour: an explorer glyph and a theme have a hot face to go back to.
    const bool hot = FMouseInside && FAllowMouseOver && (FGlyph->Style() == gsExplorer || IsThemed());
    DoStateChange(!Enabled() ? bsDisabledUp : hot ? bsMouseOver : bsUp);
    Invalidate();
}

void TNuvBaseGraphicButton::SetGroupIndex(int Value) {
    if (!Store(FGroupIndex, Value)) return;
    // Leaving a group releases a pressed button; the broadcast then shares its setting with the
    // new group.
    if (FGroupIndex == 0 && FPressed) {
        FPressed = false;
        DoStateChange(Enabled() ? bsUp : bsDisabledUp);
    }
    BroadcastPressed();
}

void TNuvBaseGraphicButton::SetAllowAllUp(bool Value) {
    if (!Store(FAllowAllUp, Value)) return;
    BroadcastPressed();
}

// ---- keys, enabling, drop-down -----------------------------------------------------------

void TNuvBaseGraphicButton::DialogChar(TMessage& Message) {
    // The accelerator works only for an enabled, visible button whose parent is showing and which
    // shows its caption. Otherwise the message goes to the inherited handler.
    const bool allowed = Enabled() && Visible() && Parent() && Parent()->Showing();
    if (!allowed || !FUseCaption || !IsAccel(char32_t(Message.WParam), Caption())) {
        inherited::Dispatch(Message);
        return;
    }
    Message.Result = 1;
    PressByKey();
}

// For a menu button the key opens the menu, or closes it (the face goes hot) when it is already
// open.
void TNuvBaseGraphicButton::PressByKey() {
    if (FDropDown) {
        if (FState == bsDropDownOpen)
            DoStateChange(bsMouseOver);
        else
            DropDown();
    } else if (FGroupIndex != 0) {
        // A group member toggles like a mouse release: it clicks only when it becomes pressed, and
        // it shows checked or up right away when hot tracking is on.
        if (!FAllowAllUp && FPressed) return;
        SetPressed(!FPressed);
        if (FPressed) {
            if (FAllowMouseOver) DoStateChange(bsOptionSet);
            Click();
        } else if (FAllowMouseOver) {
            DoStateChange(bsUp);
        }
    } else {
        Click();
    }
}

void TNuvBaseGraphicButton::EnabledChanged() {
    FPress.SetEnabled(Enabled());
    // Enabled gives bsOptionSet or bsUp, and disabled gives bsDisabledDown or bsDisabledUp,
    // depending on whether the button is pressed.
    DoStateChange(Enabled() ? (FPressed ? bsOptionSet : bsUp) : (FPressed ? bsDisabledDown : bsDisabledUp));
    Invalidate();
}

// Only outline fonts turn. A font given to the button straightens its caption; the parent's font
// is followed in an outline face instead, so the caption keeps its angle and the button keeps
// following the parent.
void TNuvBaseGraphicButton::FontChanged() {
    // An angle other than 0 needs an outline font; a parent's font that is not outline is replaced
    // by name rather than straightening the caption.
    if (FFontFx->Angle() != 0 && !IsTrueTypeFont(Font())) {
        if (FFollowingParentFont)
            Font().SetName("Arial");
        else
            FFontFx->SetAngle(0);
    }
    Invalidate();
}

void TNuvBaseGraphicButton::DropDown() {
    if (!FDropDown || FState == bsDropDownOpen) return;
    TComponentRef<TControl> self(this);
    // The state is set before OnDropDown, so the handler sees the button open and a second call
    // returns early.
    DoStateChange(bsDropDownOpen);
    if (OnDropDown) OnDropDown(this);
    if (!self) return;
    // OnDropDown may have taken the menu away: nothing opens, and the button closes again.
    if (FDropDown) {
        // With DropDownRight the menu opens at the right edge, DropDownIndent pixels below the
        // top. Otherwise it opens at the bottom edge, DropDownIndent pixels from the left.
        const TPoint at = FDropDownRight ? ClientToScreen({Width(), FDropDownIndent})
                                         : ClientToScreen({FDropDownIndent, Height()});
        FDropDown->SetPopupComponent(this);
        FDropDown->Popup(at.X, at.Y);
        if (!self) return;
    }
    // The press that opened the menu is over, and so is the pointer's business with the menu:
    // what it left waiting (a press on this button would open the menu again) and whatever
    // holds the capture go. A menu command may have disabled the button.
    WindowSystem().DiscardPendingMessages(WM_MOUSEFIRST, WM_MOUSEWHEEL);
    FPress.CaptureLost();
    if (WindowSystem().GetCapture()) Mouse().SetCapture(nullptr);
    // After the menu closes, the button shows hot if it is enabled. Otherwise it shows disabled,
    // down or up as the pressed flag says.
    DoStateChange(Enabled() ? bsMouseOver : FPressed ? bsDisabledDown : bsDisabledUp);
}

// The free notification is moved from the old menu to the new one, so that removing the menu
// clears FDropDown in Notification.
void TNuvBaseGraphicButton::SetDropDownMenu(TPopupMenu* Value) {
    if (FDropDown == Value) return;
    if (FDropDown) FDropDown->RemoveFreeNotification(this);
    FDropDown = Value;
    if (FDropDown) FDropDown->FreeNotification(this);
    UpdateDropDownPart();
    Invalidate();
}

void TNuvBaseGraphicButton::SetDropDownCombo(bool Value) {
    if (!Store(FDropDownCombo, Value)) return;
    // Turning the combo on or off resizes the button by the combo width, except while loading. For
    // example, a width of 23 with a combo of 12 becomes 35.
    if (!IsLoading()) SetWidth(Width() + (Value ? FDropdownComboWidth : -FDropdownComboWidth));
    UpdateDropDownPart();
    Invalidate();
}

void TNuvBaseGraphicButton::SetDropDownComboWidth(int Value) {
    const int old = FDropdownComboWidth;
    if (!Store(FDropdownComboWidth, Value)) return;
    // The width follows the change of combo width: 35 with a combo width of 12 changed to 16
    // becomes 39.
    if (FDropDownCombo && !IsLoading()) SetWidth(Width() + Value - old);
    Invalidate();
}

void TNuvBaseGraphicButton::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    // A removed menu leaves no dangling pointer, and the drop-down part is updated.
    if (Operation == opRemove && AComponent == FDropDown) {
        FDropDown = nullptr;
        UpdateDropDownPart();
    }
}

void TNuvBaseGraphicButton::Loaded() {
    inherited::Loaded();
    UpdateDropDownPart();
    // The glyph count set while loading is applied only now, after the glyph itself has loaded.
    if (FLoadingNumGlyphs > 0) FGlyph->SetNumGlyphs(FLoadingNumGlyphs);
    FLoadingNumGlyphs = 0;
}

// ---- settings ----------------------------------------------------------------------------

void TNuvBaseGraphicButton::SetRepeatedClick(bool Value) {
    if (!Store(FRepeatedClick, Value)) return;
    // Turning repetition off also stops one that is running.
    if (!Value) FPress.StopRepeat();
}

void TNuvBaseGraphicButton::SetAllowMouseOver(bool Value) {
    if (!Store(FAllowMouseOver, Value)) return;
    // Without hot tracking, a hot button goes up and the hover timer stops.
    FPress.SetHotTracking(Value);
    if (!Value) {
        FHoverTimer.Stop();
        if (FState == bsMouseOver) DoStateChange(bsUp);
    }
}

void TNuvBaseGraphicButton::SetUseCaption(bool Value) {
    if (Store(FUseCaption, Value)) ObjectChanged(nullptr);
}

void TNuvBaseGraphicButton::SetMultiLine(bool Value) {
    if (Store(FMultiLine, Value)) ObjectChanged(nullptr);
}

void TNuvBaseGraphicButton::SetEnterColor(TColor Value) {
    // The enter colour repaints only when it is in use.
    if (Store(FEnterColor, Value) && FEnterColorChange) ObjectChanged(nullptr);
}

void TNuvBaseGraphicButton::SetEnterColorChange(bool Value) {
    if (Store(FEnterColorChange, Value)) ObjectChanged(nullptr);
}

void TNuvBaseGraphicButton::SetDisabledGrayed(bool Value) {
    // Graying matters only while the button is disabled.
    if (Store(FDisabledGrayed, Value) && !Enabled()) ObjectChanged(nullptr);
}

void TNuvBaseGraphicButton::SetAutoSize(bool Value) {
    if (Store(FAutoSize, Value)) ObjectChanged(nullptr);
}

// ---- glyph -------------------------------------------------------------------------------

void TNuvBaseGraphicButton::SupplyGlyph(TBitmap& Bitmap, bool& Handled) {
    // An image list, when set, is the only source: it handles the request only for a valid index.
    // Without a list, the built-in glyph of FGlyphKind is used.
    if (TCustomImageList* list = ImageList()) {
        if (NuvIMLValid(list, ListIndex(), ImageIndex()))
            Handled = NuvIMLGetBitmap(list, ListIndex(), ImageIndex(), Bitmap, clNone);
        return;
    }
    Handled = NuvBuiltInGlyph(FGlyphKind, Bitmap);
}

void TNuvBaseGraphicButton::SetGlyph(const TBitmap& Value) {
    // A non-empty glyph makes the kind custom and drops the image list; an empty glyph leaves the
    // kind as it was.
    if (!Value.Empty()) {
        FGlyphKind = gkCustom;
        if (ImageList()) TNuvBaseGraphicControl::SetImageList(nullptr);
    }
    FGlyph->SetGlyph(Value);
}

void TNuvBaseGraphicButton::SetNumGlyphs(int Value) {
    // While loading, the count waits for Loaded, because the glyph may not be there yet.
    if (IsLoading()) {
        FLoadingNumGlyphs = Value;
        return;
    }
    FGlyph->SetNumGlyphs(Value);
}

void TNuvBaseGraphicButton::SetGlyphKind(TNuvGlyphKind Value) {
    if (!Store(FGlyphKind, Value)) return;
    FGlyph->BeginUpdate();
    // A built-in kind clears the user's glyph and the image list. The update batch then ends with
    // one forced change.
    if (Value != gkCustom) {
        FGlyph->SetGlyph(TBitmap());
        if (ImageList()) TNuvBaseGraphicControl::SetImageList(nullptr);
    }
    FGlyph->EndUpdate(false);
    FGlyph->Changed(true);
}

void TNuvBaseGraphicButton::SetImageList(TCustomImageList* Value) {
    // A new list clears the user's glyph, so the list supplies the strip.
    if (Value) {
        FGlyphKind = gkCustom;
        FGlyph->BeginUpdate();
        FGlyph->SetGlyph(TBitmap());
        FGlyph->EndUpdate(false);
    }
    TNuvBaseGraphicControl::SetImageList(Value);
}

void TNuvBaseGraphicButton::ImageListChanged(TNuvObject* Sender) {
    if (FGlyphKind == gkCustom) {
        // The list supplies the strip only while the user's glyph is empty.
        FGlyph->Changed(FGlyph->Glyph().Empty());
        return;
    }
    inherited::ImageListChanged(Sender);
}

void TNuvBaseGraphicButton::SetPngGlyph(const TBitmap& Value) {
    FPngGlyph = Value;
    // Setting a picture repaints only when it is in use.
    if (FUsePngGlyph) ObjectChanged(nullptr);
}

void TNuvBaseGraphicButton::SetUsePngGlyph(bool Value) {
    if (Store(FUsePngGlyph, Value)) ObjectChanged(nullptr);
}

TNuvButtonState TNuvBaseGraphicButton::GlyphState() const {
    // Without DisabledGrayed, a disabled button shows the glyph of its enabled state.
    if (FDisabledGrayed) return FState;
    if (FState == bsDisabledUp) return bsUp;
    if (FState == bsDisabledDown) return bsOptionSet;
    return FState;
}

namespace {

// A picture with its own alpha, as the canvas blends it: channels premultiplied by alpha.
TBitmap Premultiply(const TBitmap& Png) {
    TBitmap out = Png;
    if (out.PixelFormat() != pf32bit) return out;
    for (int y = 0; y < out.Height(); ++y) {
        std::uint8_t* p = out.ScanLine(y);
        for (int x = 0; x < out.Width(); ++x, p += 4)
            for (int k = 0; k < 3; ++k)
                p[k] = std::uint8_t((p[k] * p[3] + 127) / 255);
    }
    return out;
}

} // namespace

TThemedElementDetails TNuvBaseGraphicButton::FaceDetail() const {
    // The themed push button detail for the current state, hot or not.
    return GetDetails(ThemedPushButtonDetail(FState, IsHot() ? ButtonFrameBit(bffHot) : 0));
}

void TNuvBaseGraphicButton::DrawContent(TCanvas& Canvas, const TRect& Rect) {
    Canvas.Font() = Font();
    TColor color = Font().Color();
    // An application-wide custom style that styles fonts gives the caption its button's text
    // colour (the third of its element colours, counted from the border colour).
    constexpr int TextColorKind = 2;
    // The styled text colour applies only in platform theme mode, and only when the style gives a
    // colour other than clNone.
    if (StyledByCustomStyle(seFont) && GetEffectiveThemeMode() == ttmPlatform) {
        TColor styled = clNone;
        if (NuvVisualStyles().ElementColor(FaceDetail(), TextColorKind, styled) && styled != clNone)
            color = styled;
    }
    // The enter colour replaces the text colour in the states that lie from bsMouseOver to
    // bsDropDownOpen in the enum, when hot tracking and the colour change are both on.
    if (FState >= bsMouseOver && FState <= bsDropDownOpen && FAllowMouseOver && FEnterColorChange)
        color = FEnterColor;
    Canvas.Font().SetColor(color);
    TNuvDrawTextStyles styles{dt3DDisabled, dtRectGlyphText};
    // The caption is drawn as disabled only when the button is disabled and DisabledGrayed is on.
    if (Enabled() || !FDisabledGrayed) styles.Include(dtEnabled);
    const std::string caption = FUseCaption ? Caption() : std::string();
    FGlyph->SetScale(NuvControlScale(*this));
    // An alpha picture is premultiplied and blended; otherwise the strip glyph is drawn for
    // GlyphState.
    if (FUsePngGlyph && !FPngGlyph.Empty()) {
        const TBitmap png = Premultiply(FPngGlyph);
        const bool alpha = png.PixelFormat() == pf32bit;
        TNuvLayoutGlyph picture{{png.Width(), png.Height()}, [&png, alpha](TCanvas& c, TPoint p) {
                                    c.AlphaBlend(TRect::FromSize(p.X, p.Y, png.Width(), png.Height()), png,
                                                 png.BoundsRect(), 255, alpha);
                                }};
        FGlyph->DrawPictureAndText(Canvas, caption, FFontFx.get(), Rect, picture, *FButtonLayout, styles,
                                   FMultiLine, true);
    } else {
        FGlyph->DrawButtonGlyphAndText(Canvas, caption, FFontFx.get(), Rect, GlyphState(), *FButtonLayout,
                                       styles, FMultiLine, true);
    }
    FGlyphRect = FGlyph->GlyphRect();
    FTextRect = FGlyph->TextRect();
    // AutoSize fits the width to the drawn glyph and text plus the spacing on both sides: a drawn
    // width of 40 with a spacing of 4 gives 48.
    if (AutoSize()) {
        const int w = FGlyph->DrawnRect().Width() + 2 * FButtonLayout->Spacing();
        if (w > 0 && w != Width()) SetWidth(w);
    }
}

// The size is measured on a 1x1 scratch bitmap's canvas with the button's font, always with the
// enabled text styles.
TRect TNuvBaseGraphicButton::GetNeededSizeRect() {
    TBitmap scratch(1, 1);
    TCanvas& c = scratch.Canvas();
    c.Font() = Font();
    const std::string caption = FUseCaption ? Caption() : std::string();
    FGlyph->SetScale(NuvControlScale(*this));
    return FGlyph->CalcGlyphAndTextRect(c, caption, FFontFx.get(), ClientRect(), GlyphState(), *FButtonLayout,
                                        {dtEnabled, dt3DDisabled, dtRectGlyphText}, FMultiLine, true);
}

// ---- messages ----------------------------------------------------------------------------

void TNuvBaseGraphicButton::DoThemeChanged() {
    Invalidate();
}

void TNuvBaseGraphicButton::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CM_BUTTONPRESSED:
        ReleaseByGroup(m);
        return;
    case CM_DIALOGCHAR:
        DialogChar(m);
        return;
    case CM_ENABLEDCHANGED:
        inherited::Dispatch(m);
        EnabledChanged();
        return;
    case CM_PARENTFONTCHANGED: {
        // FFollowingParentFont is on during the inherited handling, so a FontChanged reached from
        // it treats the font as the parent's. The earlier value is restored afterwards.
        const bool following = std::exchange(FFollowingParentFont, true);
        inherited::Dispatch(m);
        FFollowingParentFont = following;
        return;
    }
    case CM_FONTCHANGED:
        inherited::Dispatch(m);
        FontChanged();
        return;
    case CM_TEXTCHANGED:
        inherited::Dispatch(m);
        Invalidate();
        return;
    case WM_LBUTTONDBLCLK: {
        TComponentRef<TControl> self(this);
        inherited::Dispatch(m);
        // A double click raises DblClick only for an enabled member that is pressed, and only if
        // the inherited handling left the button alive.
        if (self && FPressed && Enabled()) DblClick();
        return;
    }
    default:
        inherited::Dispatch(m);
    }
}

// ---- TNuvCustomSpeedButton ---------------------------------------------------------------

TNuvCustomSpeedButton::TNuvCustomSpeedButton(TComponent* AOwner) : TNuvBaseGraphicButton(AOwner) {
    // Speed buttons capture the mouse and take double clicks; only csOpaque is kept from the
    // current style. They start hot-tracked, opaque, in Win40 style and 23x22.
    SetThemeMode(ttmPlatform);
    SetControlStyle(csCaptureMouse | csDoubleClicks | csReplicatable | (ControlStyle() & csOpaque));
    SetAllowMouseOver(true);
    SetAllowTransparency(false);
    SetColor(clBtnFace);
    SetButtonStyle(ubsWin40);
    SetBounds(Left(), Top(), 23, 22);
}

TNuvCustomSpeedButton::~TNuvCustomSpeedButton() {
    Destroying();
}

TNuvUserButtonStyle TNuvCustomSpeedButton::Style() const {
    // In native theme mode the button draws as ubsWin40Ext; FStyle keeps the chosen style.
    return GetEffectiveThemeMode() == ttmNative ? ubsWin40Ext : FStyle;
}

void TNuvCustomSpeedButton::SetButtonStyle(TNuvUserButtonStyle Value) {
    const TNuvUserButtonStyle old = FStyle;
    FStyle = Value;
    // A face that leaves part of its rectangle bare shows the parent there.
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    // A face that does not cover its rectangle makes the button transparent. Leaving such a style
    // for one that covers makes it opaque again.
    if (!NuvThemeServices().FaceCovers(mode, StyleFace(Value, fsNormal)))
        SetTransparent(true);
    else if (!NuvThemeServices().FaceCovers(mode, StyleFace(old, fsNormal)))
        SetTransparent(false);
    // Flat uncoloured, navigator and explorer styles use explorer glyphs, which have a hot look.
    GlyphObject().SetStyle(
        Value == ubsFlatUnColored || Value == ubsNavigator || Value == ubsExplorer ? gsExplorer : gsStandard);
    Invalidate();
}

TNuvFace TNuvCustomSpeedButton::StyleFace(TNuvUserButtonStyle Style, TNuvFaceState State) const {
    TNuvFace face;
    // Only the checked state takes the pressed detail; the face also carries the style and the
    // button colour.
    face.SetDetail(State == fsChecked ? tbPushButtonPressed : tbPushButtonNormal);
    face.State = State;
    face.Style = Style;
    face.Color = Color();
    return face;
}

bool TNuvCustomSpeedButton::LooksFlat() const {
    return NuvThemeServices().FaceShowsHot(GetEffectiveThemeMode(), StyleFace(Style(), fsNormal));
}

// The push button styles take push button details and ubsCombo takes combo details; every other
// style takes tool button details.
TThemedElementDetails TNuvCustomSpeedButton::FaceDetail() const {
    const TNuvButtonFrameFlags hot = IsHot() ? ButtonFrameBit(bffHot) : 0;
    switch (Style()) {
    case ubsWin31:
    case ubsWin40:
    case ubsDelphi:
    case ubsIntegrated:
    case ubsWin40Ext:
        return GetDetails(ThemedPushButtonDetail(FState, hot));
    case ubsCombo:
        return GetDetails(ThemedComboButtonDetail(FState, hot));
    default:
        return GetDetails(ThemedToolButtonDetail(FState, hot));
    }
}

bool TNuvCustomSpeedButton::CheckedHasHotLook() const {
    return NuvThemeServices().FaceShowsHot(GetEffectiveThemeMode(), StyleFace(Style(), fsChecked));
}

void TNuvCustomSpeedButton::Paint() {
    if (IsLoading() || (!Visible() && !IsDesigning())) return;
    TCanvas& c = Canvas();
    const TCanvasStateGuard guard = c.Save();
    const TRect client = ClientRect();
    // A transparent or visual-styled button draws the parent's background behind it; an opaque one
    // fills its client area.
    if (FTransparent || NuvVisualStyles().Enabled()) {
        if (BackgroundFromParent()) BackDrawArea(c, client, {0, 0}, 0);
    } else {
        FillClient();
    }

    const TNuvUserButtonStyle style = Style();
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    // A flat style shows the part that is not in use hot, the others show it up.
    const bool flat = IsFlatButtonStyle(style);

    TRect main = client;
    bool themedFace = false;
    if (!HasDropDownPart()) {
        TRect r = main;
        themedFace = DrawButtonFrame(c, IsHot(), mode, Color(), 0, FState, style, r);
    } else {
        // The main part reaches one pixel into the arrow part when borders are wider than 1, so
        // that the two frames share an edge. For example, with a width of 35 and a combo width of
        // 12, the arrow starts at 23 and the main part ends at 24.
        const TRect arrow{client.Right - DropDownComboWidth(), client.Top, client.Right, client.Bottom};
        main.Right = arrow.Left + (ButtonBorderWidth(style) > 1 ? 1 : 0);
        // While the menu is open, only the arrow part shows open; the main part shows hot on a
        // flat style and up otherwise. Likewise a press on the main part leaves the arrow hot or
        // up.
        const TNuvButtonState mainState = FState == bsDropDownOpen ? (flat ? bsMouseOver : bsUp) : FState;
        TRect r = main;
        themedFace = DrawButtonFrame(c, mainState == bsMouseOver || (mainState == FState && IsHot()), mode,
                                     Color(), ButtonFrameBit(bffHasDropDownPart), mainState, style, r);
        const TNuvButtonState arrowState = FState == bsDown ? (flat ? bsMouseOver : bsUp) : FState;
        r = arrow;
        DrawButtonFrame(c, arrowState == bsMouseOver || (arrowState == FState && IsHot()), mode, Color(),
                        ButtonFrameBit(bffDropDownPart), arrowState, style, r);
        // The small arrow is centred in the arrow part: a combo width of 12 and a height of 22
        // place it at x = 23 + 4 and y = 9.
        DrawDropDownArrow(c, arrow.Left + (DropDownComboWidth() - 3) / 2, (Height() - 3) / 2, true, true,
                          Enabled() ? clBlack : clGrayText, 3);
    }

    TRect content = main.Inflated(-ButtonBorderWidth(style), -ButtonBorderWidth(style));
    const bool shifted =
        FState == bsOptionSet || FState == bsDown || (FState == bsDropDownOpen && !HasDropDownPart());
    // The content moves one pixel right and down on a checked or pressed face, and on an open one
    // without a separate arrow part.
    if (shifted) content.Offset(1, 1);

    // The combo style shows only an arrow in place of glyph and caption.
    if (style == ubsCombo) {
        // A themed drop-down face carries its own arrow.
        if (!themedFace)
            DrawDropDownArrow(c, content.Left + (content.Width() - 7) / 2,
                              content.Top + (content.Height() - 4) / 2, true, true,
                              Enabled() ? clBlack : clGrayText, 4);
    } else {
        DrawContent(c, content);
    }
    // Inverted dots show on any face, whatever renderer painted it.
    if (KeyFocused()) NuvDrawFocusRect(c, main.Inflated(-3, -3), NuvControlScale(*this));
}

// ---- published ---------------------------------------------------------------------------

namespace {
// The name tables come from the enums' name lists; the sizes are fixed here.
constexpr std::array<std::string_view, 4> ArrowPositionNames = TNuvEnumNames<TNuvArrowPosition>::Items;
constexpr std::array<std::string_view, 8> TextArrangeNames = TNuvEnumNames<TNuvTextArrange>::Items;
constexpr std::array<std::string_view, 14> StyleNames = TNuvEnumNames<TNuvUserButtonStyle>::Items;
constexpr std::array<std::string_view, 9> GlyphKindNames = TNuvEnumNames<TNuvGlyphKind>::Items;

// Older forms name three styles of their own; each reads as its present style and turns CtlXP
// on. They come in as ordinals past the style's own.
constexpr long long LegacyStyleBase = 100;
struct TLegacyStyle {
    std::string_view Name;
    TNuvUserButtonStyle Style;
};
constexpr TLegacyStyle LegacyStyles[] = {
    {"ubsWinXP", ubsWin40}, {"ubsWinXPCombo", ubsCombo}, {"ubsWinXPTool", ubsExplorer}};
} // namespace

const TEnumInfo& NuvUserButtonStyleInfo() {
    static const TEnumInfo info{"TNuvUserButtonStyle", StyleNames};
    return info;
}

const TEnumInfo& NuvGlyphKindInfo() {
    static const TEnumInfo info{"TNuvGlyphKind", GlyphKindNames};
    return info;
}

const TEnumInfo& NuvTextArrangeInfo() {
    static const TEnumInfo info{"TNuvTextArrange", TextArrangeNames};
    return info;
}

const TEnumInfo& NuvArrowPositionInfo() {
    static const TEnumInfo info{"TNuvArrowPosition", ArrowPositionNames};
    return info;
}

// This class adds no published properties of its own.
const TClassInfo& TNuvBaseGraphicButton::StaticClassInfo() {
    static const TClassInfo info("TNuvBaseGraphicButton", &TNuvBaseGraphicControl::StaticClassInfo(), {});
    return info;
}

// This class adds no published properties of its own.
const TClassInfo& TNuvCustomSpeedButton::StaticClassInfo() {
    static const TClassInfo info("TNuvCustomSpeedButton", &TNuvBaseGraphicButton::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvSpeedButton::StaticClassInfo() {
    using C = TNuvSpeedButton;
    static const TClassInfo info = [] {
        TClassInfoBuilder<C> b("TNuvSpeedButton", &TNuvCustomSpeedButton::StaticClassInfo());
        // The table adds the speed button's own properties to the theme ones. NumGlyphs is limited
        // to 1 to 5, and the repeat times are stored in 16 bits.
        NuvPublishTheme(b)
            .Bool("HideHint", &C::HideHint, &C::SetHideHint)
            .Bool("UseGlobalTimer", &C::UseGlobalTimer, &C::SetUseGlobalTimer)
            .Enum(
                "ButtonLayout.Alignment", NuvAlignmentInfo(),
                [](const C& c) { return const_cast<C&>(c).ButtonLayout().Alignment(); },
                [](C& c, TNuvAlignment v) { c.ButtonLayout().SetAlignment(v); })
            .Enum(
                "ButtonLayout.AlignText2Glyph", NuvTextArrangeInfo(),
                [](const C& c) { return const_cast<C&>(c).ButtonLayout().AlignText2Glyph(); },
                [](C& c, TNuvTextArrange v) { c.ButtonLayout().SetAlignText2Glyph(v); })
            .Int(
                "ButtonLayout.OffsetX", [](const C& c) { return const_cast<C&>(c).ButtonLayout().OffsetX(); },
                [](C& c, int v) { c.ButtonLayout().SetOffsetX(v); })
            .Int(
                "ButtonLayout.OffsetY", [](const C& c) { return const_cast<C&>(c).ButtonLayout().OffsetY(); },
                [](C& c, int v) { c.ButtonLayout().SetOffsetY(v); })
            .Int(
                "ButtonLayout.Spacing", [](const C& c) { return const_cast<C&>(c).ButtonLayout().Spacing(); },
                [](C& c, int v) { c.ButtonLayout().SetSpacing(v); })
            .Bool(
                "ButtonLayout.Arrow", [](const C& c) { return const_cast<C&>(c).ButtonLayout().Arrow(); },
                [](C& c, bool v) { c.ButtonLayout().SetArrow(v); })
            .Color(
                "ButtonLayout.ArrowColor",
                [](const C& c) { return const_cast<C&>(c).ButtonLayout().ArrowColor(); },
                [](C& c, TColor v) { c.ButtonLayout().SetArrowColor(v); })
            .Int(
                "ButtonLayout.ArrowIndent",
                [](const C& c) { return const_cast<C&>(c).ButtonLayout().ArrowIndent(); },
                [](C& c, int v) { c.ButtonLayout().SetArrowIndent(v); })
            .Enum(
                "ButtonLayout.ArrowPosition", NuvArrowPositionInfo(),
                [](const C& c) { return const_cast<C&>(c).ButtonLayout().ArrowPosition(); },
                [](C& c, TNuvArrowPosition v) { c.ButtonLayout().SetArrowPosition(v); })
            .Int(
                "ButtonLayout.ArrowSize",
                [](const C& c) { return const_cast<C&>(c).ButtonLayout().ArrowSize(); },
                [](C& c, int v) { c.ButtonLayout().SetArrowSize(v); })
            .Color("EnterColor", &C::EnterColor, &C::SetEnterColor)
            .Bool("EnterColorChange", &C::EnterColorChange, &C::SetEnterColorChange)
            .With(NuvPublishImages<C>)
            .Int("NumGlyphs", &C::NumGlyphs, &C::SetNumGlyphs, 1, 5)
            .Enum("GlyphKind", NuvGlyphKindInfo(), &C::GlyphKind, &C::SetGlyphKind)
            .Int(
                "FontFX.Angle", [](const C& c) { return int(const_cast<C&>(c).FontFX().Angle()); },
                [](C& c, int v) { c.FontFX().SetAngle(TNuvAngle(v)); })
            .Bool("RepeatedClick", &C::RepeatedClick, &C::SetRepeatedClick)
            .Int(
                "RepeatingInterval", [](const C& c) { return int(c.RepeatingInterval()); },
                [](C& c, int v) { c.SetRepeatingInterval(std::uint16_t(v)); }, 0, 65535)
            .Int(
                "RepeatingDelay", [](const C& c) { return int(c.RepeatingDelay()); },
                [](C& c, int v) { c.SetRepeatingDelay(std::uint16_t(v)); }, 0, 65535)
            .Bool("UseCaption", &C::UseCaption, &C::SetUseCaption)
            .Enum("ButtonStyle", NuvUserButtonStyleInfo(), &C::ButtonStyle, &C::SetButtonStyle)
            .Bool("AllowAllUp", &C::AllowAllUp, &C::SetAllowAllUp)
            .Int("GroupIndex", &C::GroupIndex, &C::SetGroupIndex)
            .Bool("MultiLine", &C::MultiLine, &C::SetMultiLine)
            .Bool("Pressed", &C::Pressed, &C::SetPressed)
            // Read only: the holding panel's focus mark is on the button.
            .Bool("Focused", &C::KeyFocused, nullptr)
            .Bool("DropDownCombo", &C::DropDownCombo, &C::SetDropDownCombo)
            .Int("DropDownComboWidth", &C::DropDownComboWidth, &C::SetDropDownComboWidth)
            .Ref<TPopupMenu>("DropDownMenu", "popup menu", &C::DropDownMenu, &C::SetDropDownMenu)
            .Int("DropDownIndent", &C::DropDownIndent, &C::SetDropDownIndent)
            .Bool("DropDownRight", &C::DropDownRight, &C::SetDropDownRight)
            .Bool("UsePngGlyph", &C::UsePngGlyph, &C::SetUsePngGlyph)
            .With([](auto& b) {
                // The glyph and the alpha picture are published as pictures.
                PublishPicture(b, "Glyph", &C::Glyph, &C::SetGlyph);
                PublishPicture(b, "PngGlyph", &C::PngGlyph, &C::SetPngGlyph);
            })
            // Stream-only: the style by name, the names of older forms included.
            .IntText(
                "Style",
                [](long long v) {
                    // An ordinal outside the style names is written as an empty name.
                    return std::string(v >= 0 && v < static_cast<long long>(StyleNames.size())
                                           ? StyleNames[std::size_t(v)]
                                           : "");
                },
                [](std::string_view name) -> std::optional<long long> {
                    // Legacy names are matched first, ignoring case; other names go through the
                    // style's enum information.
                    for (const TLegacyStyle& legacy : LegacyStyles)
                        if (SameText(name, legacy.Name)) return LegacyStyleBase + legacy.Style;
                    return NuvUserButtonStyleInfo().Value(name);
                },
                [](const C& c) { return int(c.Style()); },
                [](C& c, int v) {
                    // A legacy value turns CtlXP on and then sets its present style; values
                    // outside the style range are ignored.
                    if (v >= LegacyStyleBase) {
                        c.SetCtlXP(true);
                        v -= int(LegacyStyleBase);
                    }
                    if (v >= 0 && v < int(StyleNames.size())) c.SetButtonStyle(TNuvUserButtonStyle(v));
                });
        return b.Build();
    }();
    return info;
}
