/*
 * Implements the Kv tool bar and its buttons. A button feeds mouse events into its TNuvPressState,
 * whose change callback repaints it. Click turns a check button over and, for a real press on the
 * arrow part, raises OnDropDown before the ordinary click. When anything that sizes a button
 * changes (style, image, caption, font, visibility or parent), the button asks its bar to
 * ArrangeButtons. That measures each visible button's ContentSize, gives all of them the tallest
 * height, lines them up from Margin and resizes the bar. Bar and buttons paint as faces through
 * the theme services; over the platform theme the bar can leave its background to its parent.
 */
#include "controls/kv/KvToolBar.h"

#include "controls/buttons/NuvButtonFrame.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesConst.h"

#include <algorithm>
#include <utility>
#include <vector>

const TEnumInfo& KvToolButtonStyleInfo() {
    return EnumInfoOf<TKvToolButtonStyle>();
}

// ---- TKvToolButton -------------------------------------------------------------------------

TKvToolButton::TKvToolButton(TComponent* AOwner) : TNuvBaseGraphicControl(AOwner) {
    // Quick presses are clicks of their own, as on any tool bar.
    FControlStyle &= ~csDoubleClicks;
    // Every change of the press state repaints the button, so the mouse handlers below only need
    // to feed events into FPress.
    FPress.OnChange = [this](const TNuvPressState::TChange&) { Invalidate(); };
    // The button starts at the bar's minimum size until a bar lays it out.
    SetBounds(Left(), Top(), TKvToolBar::MinButtonWidth, TKvToolBar::MinButtonHeight);
}

TKvToolButton::~TKvToolButton() {
    // A button with no bar has nothing to update.
    TKvToolBar* bar = ToolBar();
    if (!bar) return;
    // The button leaves its bar while it still exists, so the bar's next layout no longer counts
    // it. A bar that is itself being destroyed is not laid out again.
    SetParent(nullptr);
    if (!bar->IsDestroying()) bar->ArrangeButtons();
}

TKvToolBar* TKvToolButton::ToolBar() const {
    // Returns null when the parent is not a tool bar.
    return dynamic_cast<TKvToolBar*>(Parent());
}

void TKvToolButton::SetParent(TWinControl* AParent) {
    // The old bar is read first because, after the inherited SetParent, ToolBar() reports the new
    // parent. Moving from bar A to bar B lays out A and then B; setting the same bar again lays it
    // out only once, since old equals AParent.
    TKvToolBar* old = ToolBar();
    inherited::SetParent(AParent);
    if (old && old != AParent && !old->IsDestroying()) old->ArrangeButtons();
    if (TKvToolBar* bar = ToolBar()) bar->ArrangeButtons();
}

void TKvToolButton::SetStyle(TKvToolButtonStyle Value) {
    // Store returns false when the style is unchanged, and nothing else happens then.
    if (!Store(FStyle, Value)) return;
    // Only a check button can be down, so leaving tbsCheck clears Down.
    if (FStyle != tbsCheck) FDown = false;
    // A divider takes no press, so one in progress ends here without a click.
    if (FStyle == tbsDivider) DropPress();
    ContentsChanged();
}

void TKvToolButton::SetDown(bool Value) {
    // Down on any other style is ignored, and so is an unchanged value.
    if (FStyle != tbsCheck || !Store(FDown, Value)) return;
    Invalidate();
}

void TKvToolButton::SetImageIndex(int Value) {
    // Any negative index is stored as -1; for example -5 becomes -1, which shows no picture.
    if (!Store(FImageIndex, std::max(-1, Value))) return;
    ContentsChanged();
}

void TKvToolButton::ContentsChanged() {
    if (TKvToolBar* bar = ToolBar()) bar->ArrangeButtons();
    Invalidate();
}

TSize TKvToolButton::ContentSize() const {
    // A divider has a fixed width and no height of its own, so the bar's height comes from the
    // other buttons or MinButtonHeight.
    if (FStyle == tbsDivider) return {TKvToolBar::DividerWidth, 0};
    TKvToolBar* bar = ToolBar();
    TCustomImageList* images = bar ? bar->Images() : nullptr;
    // An image counts only when the bar has an image list and the index falls inside it.
    const bool image = images && FImageIndex >= 0 && FImageIndex < images->Count();
    const bool caption = bar && bar->ShowCaptions() && !Caption().empty();
    int w = image ? images->Width() : 0;
    int h = image ? images->Height() : 0;
    if (caption) {
        // The caption is measured on a 1×1 scratch bitmap's canvas that carries the button's font.
        TBitmap scratch(1, 1);
        scratch.Canvas().Font() = Font();
        const TSize text = scratch.Canvas().TextExtent(Caption());
        w = std::max(w, text.cx);
        // The caption sits below the image, with CaptionGap between them only when both are shown.
        h += (image ? TKvToolBar::CaptionGap : 0) + text.cy;
    }
    // Room for the face's frame on each side.
    w = std::max(TKvToolBar::MinButtonWidth, w + 8);
    if (FStyle == tbsDropDown) w += DropDownWidth;
    // Example: a 16×16 image with a 30×13 caption gives w = 30 and h = 16 + 1 + 13 = 30. Then w =
    // max(23, 38) = 38, a drop-down button adds 14 to make 52, and the height is max(22, 36) = 36.
    return {w, std::max(TKvToolBar::MinButtonHeight, h + 6)};
}

TNuvButtonState TKvToolButton::State() const {
    // A held press reports bsDown even while the pointer is off the button; only the drawing shows
    // it up.
    if (FPress.Held()) return bsDown;
    return FPress.State() == bsMouseOver ? bsMouseOver : bsUp;
}

void TKvToolButton::DropPress() {
    FPress.CaptureLost();
    FPress.PointerGone();
}

void TKvToolButton::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CM_VISIBLECHANGED:
        inherited::Dispatch(m);
        // A button hidden in the middle of a press drops it: its release clicks nothing.
        if (!Visible()) {
            FControlState &= ~csClicked;
            DropPress();
        }
        // Visibility counts for layout: ArrangeButtons skips hidden buttons, so the others close
        // up.
        ContentsChanged();
        return;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        inherited::Dispatch(m);
        ContentsChanged();
        return;
    case CM_ENABLEDCHANGED:
        inherited::Dispatch(m);
        // FPress is told of the change so that its state follows Enabled.
        FPress.SetEnabled(Enabled());
        Invalidate();
        return;
    default:
        inherited::Dispatch(m);
    }
}

void TKvToolButton::DoMouseEnter() {
    inherited::DoMouseEnter();
    // Dividers never become hot, but leaving still clears the state for every style.
    if (FStyle != tbsDivider) FPress.PointerOver();
}

void TKvToolButton::DoMouseExit() {
    inherited::DoMouseExit();
    FPress.PointerGone();
}

void TKvToolButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled() || FStyle == tbsDivider) return;
    // This records whether the press began on the drop-down part. OnArrow is true only for
    // tbsDropDown when X is in the rightmost DropDownWidth pixels: with a width of 52, that is X
    // of 38 or more.
    FPressOnArrow = OnArrow(X);
    FPress.ButtonDown();
}

void TKvToolButton::MouseMove(TShiftState Shift, int X, int Y) {
    inherited::MouseMove(Shift, X, Y);
    // Moves matter only during a held press. Whether the pointer is inside decides if the press is
    // drawn down or up.
    if (!FPress.Held()) return;
    if (X >= 0 && Y >= 0 && X < Width() && Y < Height())
        FPress.PointerOver();
    else
        FPress.PointerGone();
}

void TKvToolButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The toolkit has clicked the button by now when the release was over it.
    if (Button == mbLeft && FPress.Held()) FPress.ButtonUp(X >= 0 && Y >= 0 && X < Width() && Y < Height());
    inherited::MouseUp(Button, Shift, X, Y);
}

void TKvToolButton::Click() {
    if (FStyle == tbsDivider || !Enabled()) return;
    // A check button toggles before the handlers run, so OnDropDown and OnClick already see the
    // new Down.
    if (FStyle == tbsCheck) SetDown(!FDown);
    // FPress is still held while the toolkit's click runs, so only a mouse press on the arrow
    // raises OnDropDown. A Click() called from code finds nothing held.
    if (FPress.Held() && FPressOnArrow && OnDropDown) {
        // OnDropDown may free the button. The reference goes null then, and the click stops before
        // touching the freed object.
        TComponentRef<TKvToolButton> self(this);
        OnDropDown(this);
        if (!self) return;
    }
    inherited::Click();
}

namespace {

// The button state a part's face shows.
TNuvButtonState FaceState(bool Enabled, bool Down, bool Pressed) {
    // Disabled faces keep Down visible; otherwise a press wins over Down, and Down shows as
    // bsOptionSet.
    if (!Enabled) return Down ? bsDisabledDown : bsDisabledUp;
    if (Pressed) return bsDown;
    return Down ? bsOptionSet : bsUp;
}

// A disabled button's picture: every pixel the image covers turned to a light grey of its
// brightness, so the picture reads as switched off in every theme.
void DrawDisabledImage(TCanvas& Canvas, const TCustomImageList& Images, int Index, int X, int Y) {
    TBitmap picture;
    // When the list cannot hand out the picture, nothing is drawn.
    if (!Images.GetBitmap(Index, picture, clNone)) return;
    const TColor key = picture.EffectiveTransparentColor();
    for (int py = 0; py < picture.Height(); ++py)
        for (int px = 0; px < picture.Width(); ++px) {
            const TColor c = picture.GetPixel(px, py);
            // Pixels in the bitmap's transparent colour are left as they are, so only the
            // picture's shape turns grey.
            if (c == key) continue;
            // The low, middle and high bytes are weighted 30, 59 and 11 per hundred. The grey is
            // then 0x80 plus half of that, so it runs from 0x80 for black to 0xFF for white, e.g.
            // white gives 255 and 128 + 127 = 255.
            const int luma =
                (int(c & 0xFF) * 30 + int((c >> 8) & 0xFF) * 59 + int((c >> 16) & 0xFF) * 11) / 100;
            const int grey = 0x80 + luma / 2;
            picture.SetPixel(px, py, TColor(grey | (grey << 8) | (grey << 16)));
        }
    Canvas.Draw(X, Y, picture);
}

} // namespace

void TKvToolButton::Paint() {
    TCanvas& c = Canvas();
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    const TRect client = ClientRect();
    TKvToolBar* bar = ToolBar();
    if (FStyle == tbsDivider) {
        // The line sits in the middle; the tool-bar detail draws its two columns from the left.
        const int x = client.Left + (client.Width() - 2) / 2;
        TNuvFace line;
        line.SetDetail(Enabled() ? ttbSeparatorNormal : ttbSeparatorDisabled);
        line.State = Enabled() ? fsNormal : fsDisabled;
        line.Rect = {x, client.Top + 2, x + 2, client.Bottom - 2};
        NuvThemeServices().DrawFace(mode, c.Handle(), line);
        return;
    }
    const bool pressed = ShowsPressed();
    // Button faces take the bar's colour when there is a bar, so they match its background.
    const TColor color = bar ? bar->Color() : Color();
    TRect main = client;
    TRect arrow;
    if (FStyle == tbsDropDown) {
        arrow = {client.Right - DropDownWidth, client.Top, client.Right, client.Bottom};
        main.Right = arrow.Left;
    }
    // A pressed drop-down part shows the main part hot; a pressed main part shows the arrow hot.
    const bool mainPressed = pressed && !(FStyle == tbsDropDown && FPressOnArrow);
    // Hot covers both hovering and a press with the pointer over the button; a press dragged off
    // the button is not hot.
    const bool hot = FPress.State() == bsMouseOver || FPress.State() == bsDown;
    const TNuvButtonFrameFlags hotBit = hot ? ButtonFrameBit(bffHot) : 0;
    const TNuvButtonFrameFlags mainFlags =
        hotBit | (FStyle == tbsDropDown ? ButtonFrameBit(bffHasDropDownPart) : 0);
    NuvThemeServices().DrawFace(mode, c.Handle(),
                                ButtonFace(color, mainFlags, FaceState(Enabled(), FDown, mainPressed), ubsFlat, main));
    if (FStyle == tbsDropDown) {
        TNuvFace part = ButtonFace(color, hotBit | ButtonFrameBit(bffDropDownPart),
                                   FaceState(Enabled(), false, pressed && FPressOnArrow), ubsFlat, arrow);
        part.Flags.Include(ffArrow);
        part.GlyphColor = clBtnText;
        NuvThemeServices().DrawFace(mode, c.Handle(), part);
    }

    // The contents keep the face's centre; a pressed face moves them by one pixel.
    TCustomImageList* images = bar ? bar->Images() : nullptr;
    const bool image = images && FImageIndex >= 0 && FImageIndex < images->Count();
    const bool caption = bar && bar->ShowCaptions() && !Caption().empty();
    c.Font() = Font();
    const TSize text = caption ? c.TextExtent(Caption()) : TSize{0, 0};
    // The content height stacks the image, the gap and the caption, leaving out whatever is
    // absent.
    const int contentHeight = (image ? images->Height() : 0) +
                              (image && caption ? TKvToolBar::CaptionGap : 0) + (caption ? text.cy : 0);
    const int shift = mainPressed ? 1 : 0;
    // Example: a 36-pixel face with 30 pixels of content starts at y = 3, or at 4 while pressed.
    int y = main.Top + (main.Height() - contentHeight) / 2 + shift;
    if (image) {
        const int x = main.Left + (main.Width() - images->Width()) / 2 + shift;
        if (Enabled())
            images->DrawClipped(c, main, x, y, FImageIndex);
        else
            DrawDisabledImage(c, *images, FImageIndex, x, y);
        // The gap is added after the image even without a caption; nothing below uses y then.
        y += images->Height() + TKvToolBar::CaptionGap;
    }
    if (caption) {
        TRect r{main.Left + shift, y, main.Right + shift, y + text.cy};
        // The caption takes the plain button's text, disabled or not, whatever the face shows:
        // a theme's disabled text may be the push button's (the services decide).
        TNuvFace text;
        text.SetDetail(Enabled() ? ttbButtonNormal : ttbButtonDisabled);
        text.State = Enabled() ? fsNormal : fsDisabled;
        text.Rect = r;
        NuvThemeServices().DrawFaceText(mode, c.Handle(), text, Caption(), DT_CENTER | DT_SINGLELINE | DT_NOPREFIX,
                                        r);
    }
}

// ---- TKvToolBar ----------------------------------------------------------------------------

TKvToolBar::TKvToolBar(TComponent* AOwner) : TNuvCustomControl(AOwner) {
    // The bar accepts child controls, which is how buttons come to stand on it.
    FControlStyle |= csAcceptsControls;
    // Button sizes depend on the image list's pictures, so any change in the list lays the buttons
    // out again.
    FImageLink.OnChange = [this] {
        ArrangeButtons();
        Invalidate();
    };
    // The bar's background setting is settled as soon as it is made.
    SetColor(clBtnFace);
    UpdateParentBackground();
    // The starting height is one minimum button plus both margins: 22 + 2 × 2 = 26.
    SetBounds(Left(), Top(), 150, MinButtonHeight + 2 * Margin);
}

TKvToolBar::~TKvToolBar() = default;

void TKvToolBar::SetImages(TCustomImageList* Value) {
    // Assigning the list already linked does nothing.
    if (Value == Images()) return;
    FImageLink.SetSender(Value);
    ArrangeButtons();
    Invalidate();
}

void TKvToolBar::SetShowCaptions(bool Value) {
    if (!Store(FShowCaptions, Value)) return;
    ArrangeButtons();
    Invalidate();
}

void TKvToolBar::SetPlatformTransparent(bool Value) {
    if (!Store(FPlatformTransparent, Value)) return;
    UpdateParentBackground();
    Invalidate();
}

bool TKvToolBar::ShowsParentTheme() const {
    // The bar is see-through only over the platform mode, so the same bar paints its own
    // background under any other mode.
    return FPlatformTransparent && GetEffectiveThemeMode() == ttmPlatform;
}

void TKvToolBar::UpdateParentBackground() {
    // SetParentBackground is called only when the wanted setting differs from the current one.
    if (ShowsParentTheme() != ParentBackground()) SetParentBackground(ShowsParentTheme());
}

int TKvToolBar::ButtonCount() const {
    // Only tool buttons are counted; other child controls on the bar are skipped.
    return int(std::count_if(FControls.begin(), FControls.end(),
                             [](TControl* c) { return dynamic_cast<TKvToolButton*>(c) != nullptr; }));
}

TKvToolButton* TKvToolBar::Buttons(int Index) const {
    for (TControl* c : FControls)
        if (auto* button = dynamic_cast<TKvToolButton*>(c))
            if (Index-- == 0) return button;
    return nullptr;
}

std::vector<TKvToolButton*> TKvToolBar::ButtonList() const {
    std::vector<TKvToolButton*> buttons;
    for (TControl* c : FControls)
        if (auto* button = dynamic_cast<TKvToolButton*>(c)) buttons.push_back(button);
    return buttons;
}

int TKvToolBar::ButtonHeight() const {
    int h = MinButtonHeight;
    for (const TKvToolButton* b : ButtonList())
        if (b->Visible()) h = std::max(h, b->ContentSize().cy);
    return h;
}

void TKvToolBar::ArrangeButtons() {
    // The FArranging flag stops re-entry while buttons are resized and the bar's height set. While
    // the bar is loading nothing is laid out; Loaded does it once afterwards.
    if (FArranging.Active() || IsLoading()) return;
    TUpdateScope arranging(FArranging);
    // The first pass measures every visible button so that the tallest height is known before
    // anything is placed.
    std::vector<std::pair<TKvToolButton*, TSize>> sized;
    int h = MinButtonHeight;
    for (TKvToolButton* b : ButtonList()) {
        if (!b->Visible()) continue;
        sized.emplace_back(b, b->ContentSize());
        h = std::max(h, sized.back().second.cy);
    }
    int x = Margin;
    for (const auto& [b, size] : sized) {
        // Example: widths 38, 8 and 52 with a tallest height of 36 place the buttons at x = 2, 40
        // and 48, and the bar becomes 40 high.
        b->SetBounds(x, Margin, size.cx, h);
        x += size.cx;
    }
    const int barHeight = h + 2 * Margin;
    if (Height() != barHeight) SetHeight(barHeight);
}

void TKvToolBar::SetParent(TWinControl* AParent) {
    inherited::SetParent(AParent);
    // A new parent may change the effective theme mode, and with it whether the bar is
    // see-through.
    UpdateParentBackground();
}

void TKvToolBar::Loaded() {
    inherited::Loaded();
    // The layout skipped during loading happens here, after the background is settled.
    UpdateParentBackground();
    ArrangeButtons();
}

void TKvToolBar::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CM_FONTCHANGED:
        inherited::Dispatch(m);
        // The bar's buttons are measured again after its font changes.
        ArrangeButtons();
        return;
    default:
        inherited::Dispatch(m);
    }
}

void TKvToolBar::DoThemeChanged() {
    // The background setting is updated before the inherited theme handling runs and before the
    // buttons are measured again in the new mode.
    UpdateParentBackground();
    inherited::DoThemeChanged();
    ArrangeButtons();
}

void TKvToolBar::Paint() {
    TCanvas& c = Canvas();
    const TRect client = ClientRect();
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    // See-through over the platform theme, the bar paints nothing itself.
    if (ShowsParentTheme()) return;
    if (Transparent() && BackgroundFromParent()) {
        // A transparent bar that takes its background from its parent copies the parent's area
        // instead of drawing the tool-bar face.
        BackDrawArea(c, client, {0, 0}, 0);
        return;
    }
    TNuvFace root;
    root.SetDetail(ttbToolBarRoot);
    root.Rect = client;
    root.Color = Color();
    NuvThemeServices().DrawFace(mode, c.Handle(), root);
}
