/*
 * Shows HTML caption text through an owned TNuvHTMLRender, re-raising the render's events with the
 * label as sender. Setters that only move the text repaint; the others call Changed, which
 * re-parses through PrepareText and then repaints. PrepareText copies the font and link settings
 * into the render data and lays the caption out at the wrap width minus the margins. With AutoSize
 * it then resizes the label, and the FPreparing flag keeps that resize from re-entering
 * PrepareText. Mouse handling swaps in the hand cursor over links, opens LinkPopupMenu on a right
 * click over a link, and raises OnLinkClick when press and release land on the same link.
 */
#include "controls/text/NuvHTMLLabel.h"

#include "controls/base/NuvPublishedProps.h"
#include "platform/forms/Forms.h"
#include "platform/windows/Messages.h"
#include "themes/NuvVisualStyles.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {
// Published names for the Layout and LinkStyle properties, registered below through HTMLLayoutInfo
// and HTMLFontStylesInfo.
constexpr std::array<std::string_view, 3> LayoutNames{"tlTop", "tlCenter", "tlBottom"};
constexpr std::array<std::string_view, 4> FontStyleNames{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
const TEnumInfo HTMLLayoutInfo{"TTextLayout", LayoutNames};
const TEnumInfo HTMLFontStylesInfo{"TFontStyle", FontStyleNames};

} // namespace

// The custom label publishes nothing of its own; only TNuvHTMLLabel registers properties.
const TClassInfo& TNuvCustomHTMLLabel::StaticClassInfo() {
    static const TClassInfo info("TNuvCustomHTMLLabel", &TNuvGraphicControl::StaticClassInfo(), {});
    return info;
}

const TClassInfo& TNuvHTMLLabel::StaticClassInfo() {
    using C = TNuvHTMLLabel;
    // Built once, on the first call, by an immediately invoked lambda; a function-local static is
    // initialised only once, even across threads.
    static const TClassInfo info = [] {
        TClassInfoBuilder<C> b("TNuvHTMLLabel", &TNuvCustomHTMLLabel::StaticClassInfo());
        // NuvPublishBevel returns the builder, so the bevel widths and label settings chain onto
        // it; the LineGap range matches the clamp in SetLineGap.
        NuvPublishBevel(b)
            .Int(
                "Bevel.BorderWidth", [](const C& c) { return c.Bevel().BorderWidth(); },
                [](C& c, int v) { c.Bevel().SetBorderWidth(v); })
            .Int(
                "Bevel.BorderInnerWidth", [](const C& c) { return c.Bevel().BorderInnerWidth(); },
                [](C& c, int v) { c.Bevel().SetBorderInnerWidth(v); })
            .Enum("Alignment", AlignmentInfo, &C::Alignment, &C::SetAlignment)
            .Enum("Layout", HTMLLayoutInfo, &C::Layout, &C::SetLayout)
            .Int("LineGap", &C::LineGap, &C::SetLineGap, -NuvHTMLMaxExtent, NuvHTMLMaxExtent)
            .Color("LinkColor", &C::LinkColor, &C::SetLinkColor)
            .Set("LinkStyle", HTMLFontStylesInfo, &C::LinkStyle, &C::SetLinkStyle)
            .Color("LinkHoverColor", &C::LinkHoverColor, &C::SetLinkHoverColor)
            .Bool("WordWrap", &C::WordWrap, &C::SetWordWrap)
            .Bool("Transparent", &C::Transparent, &C::SetTransparent)
            .Set("StyleElements", NuvStyleElementsInfo(), &C::StyleElements, &C::SetStyleElements);
        // Both menus are published as component references rather than values.
        b.Ref<TPopupMenu>("LinkPopupMenu", "popup menu", &C::LinkPopupMenu, &C::SetLinkPopupMenu)
            .Ref<TPopupMenu>("PopupMenu", "popup menu", &C::PopupMenu, &C::SetPopupMenu);
        return b.Build();
    }();
    return info;
}

TNuvCustomHTMLLabel::TNuvCustomHTMLLabel(TComponent* AOwner)
    : TNuvGraphicControl(AOwner), FRender(std::make_unique<TNuvHTMLRender>()) {
    // A new label starts 100 by 100 at its current position and takes its parent's colour.
    SetBounds(Left(), Top(), 100, 100);
    SetColor(clWindow);
    SetParentColor(true);
    FRender->Control = this;
    // Each render event is raised again with the label as sender, and only when a handler is set;
    // the lambdas capture this, which holds because the label owns FRender.
    FRender->OnImageNeeded = [this](TObject*, const std::string& src, TBitmap& image) {
        if (OnImageNeeded) OnImageNeeded(this, src, image);
    };
    FRender->OnVariableNeeded = [this](TObject*, const std::string& name, std::string& value) {
        if (OnVariableNeeded) OnVariableNeeded(this, name, value);
    };
    FRender->OnTagFound = [this](TObject*, std::string& tag, TNuvHTMLItem*& item, TStrings& params,
                                 bool closing, bool supported) {
        if (OnTagFound) OnTagFound(this, tag, item, params, closing, supported);
    };
    FRender->OnControlCreated = [this](TObject*, TControl* control) {
        if (OnControlCreated) OnControlCreated(this, control);
    };
    FRender->OnAdjustControlPosition = [this](TObject*, TControl* control, void* data, int& x, int& y) {
        if (OnAdjustControlPosition) OnAdjustControlPosition(this, control, data, x, y);
    };
    // Render changes such as hover tracking need only a repaint, not a new layout.
    FRender->OnChange = [this](TObject*) { Invalidate(); };
}

TNuvCustomHTMLLabel::~TNuvCustomHTMLLabel() {
    // Marked as destroying first, so PrepareText returns at once during teardown; the items are
    // then freed while the label is still whole.
    Destroying();
    FRender->Data().ClearArray();
}

// ---- settings ------------------------------------------------------------------------------

void TNuvCustomHTMLLabel::Changed() {
    // Used by settings that change how the text is measured or coloured; the text is parsed again
    // and then repainted.
    PrepareText();
    Invalidate();
}

// Alignment and Layout only move the laid-out text within TextRect, so a repaint is enough.
void TNuvCustomHTMLLabel::SetAlignment(TAlignment Value) {
    if (Store(FAlignment, Value)) Invalidate();
}
void TNuvCustomHTMLLabel::SetLayout(TTextLayout Value) {
    if (Store(FLayout, Value)) Invalidate();
}
void TNuvCustomHTMLLabel::SetLineGap(int Value) {
    if (Store(FLineGap, std::clamp(Value, -NuvHTMLMaxExtent, NuvHTMLMaxExtent))) Changed();
}
void TNuvCustomHTMLLabel::SetLinkColor(TColor Value) {
    if (Store(FLinkColor, Value)) Changed();
}
void TNuvCustomHTMLLabel::SetLinkStyle(TFontStyles Value) {
    if (Store(FLinkStyle, Value)) Changed();
}
void TNuvCustomHTMLLabel::SetLinkHoverColor(TColor Value) {
    if (Store(FLinkHoverColor, Value)) Changed();
}
void TNuvCustomHTMLLabel::SetWordWrap(bool Value) {
    if (Store(FWordWrap, Value)) Changed();
}
void TNuvCustomHTMLLabel::SetAutoSize(bool Value) {
    // Turning AutoSize on keeps the present width as the wrap width; Changed runs even when the
    // value did not change.
    if (Value && !AutoSize()) FWrapWidth = Width();
    inherited::SetAutoSize(Value);
    Changed();
}

void TNuvCustomHTMLLabel::SetStyleElements(TStyleElements Value) {
    // A relayout happens only when the effective elements changed, since seFont decides the
    // default text colour in PrepareText.
    const TStyleElements was = StyleElements();
    inherited::SetStyleElements(Value);
    if (StyleElements() != was) Changed();
}

void TNuvCustomHTMLLabel::ImageListChanged(TNuvObject* Sender) {
    inherited::ImageListChanged(Sender);
    // Images in the text change the measured sizes.
    Changed();
}

void TNuvCustomHTMLLabel::DoThemeChanged() {
    // The default colour is taken from the new style before the inherited handling runs.
    PrepareText();
    inherited::DoThemeChanged();
}

void TNuvCustomHTMLLabel::ObjectChanged(TNuvObject* Sender) {
    // Only the bevel re-prepares the text here, because its width sets the margins and thus the
    // wrapping width.
    if (Sender && Sender == FBevel.get()) PrepareText();
    inherited::ObjectChanged(Sender);
}

int TNuvCustomHTMLLabel::Margin() const {
    // The bevel extent, applied on every side of the text.
    return FBevel->BevelExtend();
}

// ---- layout --------------------------------------------------------------------------------

void TNuvCustomHTMLLabel::PrepareText() {
    // Loaded calls Changed afterwards, so nothing is lost while loading. The active check stops
    // recursion: SetBounds below leads to Resize, which calls PrepareText again.
    if (IsLoading() || IsDestroying() || FPreparing.Active()) return;
    TUpdateScope scope(FPreparing);
    TNuvHTMLData& d = FRender->Data();
    const TFont& f = Font();
    d.DefaultStyle = f.Style();
    d.DefaultFont = f.Name();
    d.DefaultHeight = f.Height();
    d.DefaultColor = f.Color();
    // A custom style that styles fonts gives the text its label colour.
    if (StyledByCustomStyle(seFont)) {
        const TColor styled = NuvVisualStyles().LabelTextColor();
        d.DefaultColor = styled != clNone ? styled : clWindowText;
    }
    d.LineGap = FLineGap;
    d.LinkColor = FLinkColor;
    d.LinkStyle = FLinkStyle;
    d.LinkHoverColor = FLinkHoverColor;
    FRender->ImageList = ImageList();
    const int m = Margin();
    // For example, width 200 and margin 3 hand the render a maximum width of 194; AutoSize uses
    // the remembered width instead when one is known.
    const int wrapWidth = AutoSize() && FWrapWidth >= 0 ? FWrapWidth : Width();
    FRender->PrepareText(Caption(), wrapWidth - 2 * m, FWordWrap);
    // The link under the pointer is gone with the old layout; the next pointer move finds what
    // lies there now.
    if (FHandShown) {
        FHandShown = false;
        SetCursor(FSavedCursor);
    }
    if (AutoSize()) {
        const TSize s = d.TextSize();
        // This resize reaches Resize while FPreparing is active, so FWrapWidth keeps the width
        // given from outside.
        SetBounds(Left(), Top(), s.cx + 2 * m, s.cy + 2 * m);
    }
}

// For example, with a 100x50 client, margin 2 and 60x20 text, tlCenter gives top 15, tlBottom
// gives top 27, and taRightJustify gives left 38 and width 60. Left-justified text spans the whole
// client width minus the margins. The bottom never lies above the top.
TRect TNuvCustomHTMLLabel::TextRect() const {
    const int m = Margin();
    const TSize s = FRender->Data().TextSize();
    const TRect client = ClientRect();
    int top = m;
    if (FLayout == tlCenter)
        top = (client.Height() - s.cy) / 2;
    else if (FLayout == tlBottom)
        top = client.Height() - m - s.cy - 1;
    int left = m;
    int width = std::max(0, client.Width() - 2 * m);
    if (FAlignment == taRightJustify) {
        left = client.Width() - m - s.cx;
        width = s.cx;
    } else if (FAlignment == taCenter) {
        left = (client.Width() - s.cx) / 2;
        width = s.cx;
    }
    return {left, top, left + width, std::max(top, client.Height() - m)};
}

void TNuvCustomHTMLLabel::Dispatch(TMessage& m) {
    // The click that follows a release is judged where the button went up.
    if (m.Msg == WM_LBUTTONUP) FReleased = LParamToPoint(m.LParam);
    inherited::Dispatch(m);
    // These notifications trigger a relayout after the inherited handler, so the new caption or
    // font is in place when PrepareText reads it.
    if (m.Msg == CM_TEXTCHANGED || m.Msg == CM_FONTCHANGED || m.Msg == CM_NUVBEVELCHANGED) Changed();
}

void TNuvCustomHTMLLabel::Resize() {
    // Only widths set from outside become the wrap width; the resizes PrepareText makes itself do
    // not.
    if (!FPreparing.Active()) FWrapWidth = Width();
    inherited::Resize();
    PrepareText();
}

void TNuvCustomHTMLLabel::Loaded() {
    // The loaded width becomes the wrap width, and Changed performs the layout that was skipped
    // while loading.
    FWrapWidth = Width();
    inherited::Loaded();
    Changed();
}

// ---- painting ------------------------------------------------------------------------------

void TNuvCustomHTMLLabel::Paint() {
    if (IsLoading()) return;
    // A transparent label leaves the background unpainted.
    if (!FTransparent) FillClient();
    inherited::Paint();
    if (Caption().empty()) return;
    TCanvas& c = Canvas();
    const TRect r = TextRect();
    // Disabled text goes through DrawTextEx with gray colours.
    if (Enabled())
        FRender->DrawText(c, {0, 0}, r, clNone);
    else
        FRender->DrawTextEx(c, {0, 0}, r, true, clGrayText, clNone, clGrayText, clNone, clBlack);
}

// ---- links ---------------------------------------------------------------------------------

bool TNuvCustomHTMLLabel::LinkAt(TPoint P, std::string& href) const {
    // Hit-testing uses the same TextRect as Paint, so links are found where they are drawn.
    return FRender->IsCursorOverLink(P, {0, 0}, TextRect(), href);
}

void TNuvCustomHTMLLabel::MouseMove(TShiftState Shift, int X, int Y) {
    std::string href;
    const bool over = LinkAt({X, Y}, href);
    // The cursor is changed only on entering or leaving a link, and FSavedCursor restores the
    // earlier one.
    if (over != FHandShown) {
        FHandShown = over;
        SetCursor(over ? crHandPoint : FSavedCursor);
    }
    if (FRender->MouseMoveTransfer(Shift, X, Y, TextRect())) Invalidate();
    inherited::MouseMove(Shift, X, Y);
}

void TNuvCustomHTMLLabel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Click compares this press point with the release point that Dispatch records.
    FPressed = {X, Y};
    std::string href;
    TPopupMenu* menu = FLinkPopupMenu.Get();
    // A right click on a link with an auto-popup LinkPopupMenu shows that menu at the screen point
    // and skips the inherited handling.
    if (Button == mbRight && menu && menu->AutoPopup() && LinkAt({X, Y}, href)) {
        menu->SetPopupComponent(this);
        const TPoint s = ClientToScreen({X, Y});
        menu->Popup(s.X, s.Y);
        return;
    }
    inherited::MouseDown(Button, Shift, X, Y);
}

const TNuvHTMLItem* TNuvCustomHTMLLabel::LinkItemAt(TPoint P) const {
    const TNuvHTMLItem* item = FRender->ItemAt(P, {0, 0}, TextRect());
    return item && item->IsLink() ? item : nullptr;
}

void TNuvCustomHTMLLabel::Click() {
    // A link fires when the button went down and up on it (its runs share one number); a press
    // dragged off the link is taken back, as a press dragged off a button is.
    const TNuvHTMLItem* pressed = LinkItemAt(FPressed);
    const TNuvHTMLItem* released = LinkItemAt(FReleased);
    if (pressed && released && pressed->Tag() == released->Tag()) {
        const std::string href = released->LinkRef();
        if (OnLinkClick) OnLinkClick(this, href);
        return;
    }
    // A click that is not on a link goes to the render at the press point, then to the normal
    // Click.
    FRender->ClickTransfer(FPressed.X, FPressed.Y, TextRect());
    inherited::Click();
}

void TNuvCustomHTMLLabel::DoMouseEnter() {
    // The cursor is saved only while the hand is not shown, so the hand is never saved as the
    // cursor to restore.
    if (!FHandShown) FSavedCursor = Cursor();
    inherited::DoMouseEnter();
}

void TNuvCustomHTMLLabel::DoMouseExit() {
    if (FHandShown) {
        FHandShown = false;
        SetCursor(FSavedCursor);
    }
    // Clearing ActiveItem drops the hover highlight once the pointer leaves.
    if (FRender->Data().ActiveItem) {
        FRender->Data().ActiveItem = nullptr;
        Invalidate();
    }
    inherited::DoMouseExit();
}
