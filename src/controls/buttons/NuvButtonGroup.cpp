// TNuvCustomButtonGroup: the item list, building and arranging the buttons, the settings copied
// onto them, their reports, and the key and mouse events passed on for them.

#include "controls/buttons/NuvButtonGroup.h"

#include "platform/forms/Forms.h"

#include <algorithm>
#include <string>

// ---- the item list -----------------------------------------------------------------------------

void TNuvGroupItems::Check(int Count) const {
    // Both a missing Limit and a negative answer mean no limit. Only a count above a non-negative
    // limit raises: with a limit of 31, a count of 31 passes and 32 raises before anything is
    // stored.
    const int limit = Limit ? Limit() : -1;
    if (limit >= 0 && Count > limit)
        throw EStringListError("List count out of bounds (" + std::to_string(Count) + ")");
}

// The change runs on a throwaway copy, so the real list is touched only after the copy's final
// count passes. Without a limit the copy is skipped and the change goes straight through.
template <class F> void TNuvGroupItems::CheckCopy(F&& Change) const {
    if (!Limit || Limit() < 0) return;
    TStringList copy;
    copy.Assign(*this);
    Change(copy);
    Check(copy.Count());
}

void TNuvGroupItems::Insert(int index, const std::string& s) {
    InsertObject(index, s, nullptr);
}

// Insert and Add both end up checking Count + 1 before the base list stores the item, so a refused
// item leaves the list exactly as it was.
void TNuvGroupItems::InsertObject(int index, const std::string& s, TObject* object) {
    Check(Count() + 1);
    TStringList::InsertObject(index, s, object);
}

int TNuvGroupItems::Add(const std::string& s) {
    return AddObject(s, nullptr);
}

// A sorted list may drop a duplicate instead of growing, so the copy tells.
int TNuvGroupItems::AddObject(const std::string& s, TObject* object) {
    if (Sorted())
        CheckCopy([&](TStringList& c) { c.AddObject(s, object); });
    else
        Check(Count() + 1);
    // This is reached only after the check has passed; a raising check stops here with nothing
    // stored.
    return TStringList::AddObject(s, object);
}

void TNuvGroupItems::AddStrings(const TStrings& strings) {
    // The copy goes through the same merge as the real list, duplicates and sorting included, so
    // the count it ends with is the count the list would have.
    CheckCopy([&](TStringList& c) { c.AddStrings(strings); });
    TStringList::AddStrings(strings);
}

void TNuvGroupItems::Assign(const TStrings& source) {
    CheckCopy([&](TStringList& c) { c.Assign(source); });
    TStringList::Assign(source);
}

void TNuvGroupItems::SetText(std::string_view text) {
    // The text is split into lines on the copy first, so the count checked is the number of lines
    // this text really yields.
    CheckCopy([&](TStringList& c) { c.SetText(text); });
    TStringList::SetText(text);
}

// ---- construction ------------------------------------------------------------------------------

TNuvCustomButtonGroup::TNuvCustomButtonGroup(TComponent* AOwner)
    : TNuvCustomGroupBox(AOwner), FBtnAlignment(std::make_unique<TNuvGlyphTextLayout>(this)),
      FFont3D(std::make_unique<TNuv3DCaption>(this)), FItems(std::make_unique<TNuvGroupItems>()) {
    // The buttons are the group's own; nothing else is placed on it at design time.
    FControlStyle &= ~csAcceptsControls;
    FBtnAlignment->SetAlignment(agCenterLeft);
    // Layout and 3D-caption changes go through SettingChanged, which skips the rebuild while the
    // group is being read or loaded.
    FBtnAlignment->OnChange = [this](TNuvObject*) { SettingChanged(); };
    FFont3D->OnChange = [this](TNuvObject*) { SettingChanged(); };
    // Item changes made while reading are skipped; Loaded rebuilds the buttons once at the end.
    FItems->OnChange = [this](TObject*) {
        if (!Reading()) UpdateButtons();
    };
    // A change in the glyph image list calls UpdateButtons directly, without the Reading test the
    // other handlers make.
    FGlyphChangeLink.OnChange = [this] { UpdateButtons(); };
}

TNuvCustomButtonGroup::~TNuvCustomButtonGroup() {
    // Destroying sets csDestroying, which UpdateButtons, ArrangeButtons and DoThemeChanged test.
    // The handlers are cleared so that teardown cannot call back into the group.
    Destroying();
    FItems->OnChange = nullptr;
    FBtnAlignment->OnChange = nullptr;
    FFont3D->OnChange = nullptr;
    FGlyphChangeLink.OnChange = nullptr;
    // The buttons go while the group is still whole (each would unregister itself).
    while (!FButtons.empty()) {
        // Each button leaves the vector before Free, so its own unregistering finds nothing to
        // erase and the loop always shrinks.
        TNuvButtonControl* button = FButtons.back();
        FButtons.pop_back();
        button->Free();
    }
}

// Both csReading and csLoading count as reading.
bool TNuvCustomButtonGroup::Reading() const {
    return (ComponentState() & (csReading | csLoading)) != 0;
}

void TNuvCustomButtonGroup::Loaded() {
    inherited::Loaded();
    // Items and settings read from the stream skipped their rebuilds; this single call builds the
    // buttons once everything is in place.
    UpdateButtons();
}

// ---- registration ------------------------------------------------------------------------------

void TNuvCustomButtonGroup::RegisterButton(TNuvButtonControl* Button) {
    // Null and repeated registrations are ignored, so each button appears once and its position
    // matches its item index.
    if (Button && IndexOf(Button) < 0) FButtons.push_back(Button);
}

void TNuvCustomButtonGroup::UnRegisterButton(TNuvButtonControl* Button) {
    // This removes every occurrence and does nothing for a button that is not registered.
    std::erase(FButtons, Button);
}

int TNuvCustomButtonGroup::IndexOf(const TNuvButtonControl* Button) const {
    const auto it = std::find(FButtons.begin(), FButtons.end(), Button);
    return it == FButtons.end() ? -1 : int(it - FButtons.begin());
}

// ---- settings ----------------------------------------------------------------------------------

void TNuvCustomButtonGroup::SettingChanged() {
    if (!Reading()) UpdateButtons();
}

void TNuvCustomButtonGroup::SetItemHeight(int Value) {
    // Values below -1 are stored as -1, the shared-height mode. The buttons are re-arranged only
    // when Store reports a change.
    if (Store(FItemHeight, std::max(Value, -1))) ArrangeButtons();
}

void TNuvCustomButtonGroup::SetItemOffset(int Value) {
    if (Store(FitemOffset, Value)) ArrangeButtons();
}

void TNuvCustomButtonGroup::SetColumns(int Value) {
    // Columns stays between 1 and 32, so the divisions in ArrangeButtons and CanAutoSize never
    // divide by zero.
    if (Store(FColumns, std::clamp(Value, 1, 32))) ArrangeButtons();
}

void TNuvCustomButtonGroup::SetFlatGlyphs(bool Value) {
    if (Store(FFlatGlyphs, Value)) SettingChanged();
}

void TNuvCustomButtonGroup::SetGlyphFlat(bool Value) {
    if (Store(FGlyphFlat, Value)) SettingChanged();
}

void TNuvCustomButtonGroup::SetUseBitmap(bool Value) {
    if (Store(FUseBitmap, Value)) SettingChanged();
}

void TNuvCustomButtonGroup::SetUseFocusColor(bool Value) {
    if (Store(FUseFocusColor, Value)) SettingChanged();
}

void TNuvCustomButtonGroup::SetFocusStyle(TNuvGlyphTextFocusStyle Value) {
    if (Store(FFocusStyle, Value)) SettingChanged();
}

void TNuvCustomButtonGroup::SetFocusColor(TColor Value) {
    if (Store(FFocusColor, Value)) SettingChanged();
}

void TNuvCustomButtonGroup::SetMultiLine(bool Value) {
    if (Store(FMultiLine, Value)) SettingChanged();
}

void TNuvCustomButtonGroup::SetGlyphTransparent(bool Value) {
    if (Store(FGlyphTransparent, Value)) SettingChanged();
}

void TNuvCustomButtonGroup::SetGlyphTransparentColor(TColor Value) {
    if (Store(FTransparentColor, Value)) SettingChanged();
}

void TNuvCustomButtonGroup::SetGlyphSize(int Value) {
    if (Store(FGlyphSize, std::clamp(Value, 0, 255))) SettingChanged();
}

void TNuvCustomButtonGroup::ChangeScale(int M, int D) {
    // Scaling happens only for a real positive ratio. With M = 3 and D = 2, a fixed ItemHeight of
    // 20 becomes 30, while -1 and 0 are left as they are.
    const bool scales = M != D && M > 0 && D > 0;
    if (scales) {
        FGlyphSize = std::clamp(MulDiv(FGlyphSize, M, D), 0, 255);
        if (FItemHeight > 0) FItemHeight = MulDiv(FItemHeight, M, D);
    }
    inherited::ChangeScale(M, D);
    // The buttons are arranged after the inherited scaling, so they use the group's new size.
    if (scales) ArrangeButtons();
}

void TNuvCustomButtonGroup::SetGlyphImageList(TCustomImageList* Value) {
    // Setting the same list again does nothing. Otherwise the link follows the new list, and its
    // later changes rebuild the buttons through the constructor's handler.
    if (FGlyphChangeLink.Sender() == Value) return;
    FGlyphChangeLink.SetSender(Value);
    SettingChanged();
}

void TNuvCustomButtonGroup::SetGlyphImageIndex(int Value) {
    if (Store(FGlyphIndex, Value)) SettingChanged();
}

void TNuvCustomButtonGroup::SetGlyphListIndex(int Value) {
    if (Store(FGlyphListIndex, Value)) SettingChanged();
}

// ---- building and arranging ----------------------------------------------------------------------

void TNuvCustomButtonGroup::FreeButton(TNuvButtonControl* Button) {
    // The focus is moved away before the focused button is freed, so it does not vanish with the
    // button.
    if (Button->Focused()) {
        // The focus goes to the group, or past it when the group cannot take it.
        if (CanFocus())
            SetFocus();
        else if (Parent() && Parent()->CanFocus())
            Parent()->SetFocus();
    }
    Button->Free(); // unregisters itself
}

void TNuvCustomButtonGroup::ApplyKindSettings(TNuvButtonControl&) {}

void TNuvCustomButtonGroup::UpdateButtons() {
    // Nothing is built while destroying; the destructor frees the buttons itself.
    if (ComponentState() & csDestroying) return;
    const int count = FItems->Count();
    // Surplus buttons are freed from the end, so the remaining ones keep their item indexes.
    while (ButtonCount() > count)
        FreeButton(FButtons.back());
    while (ButtonCount() < count) {
        TNuvButtonControl* button = CreateButton();
        // New buttons stay hidden until ArrangeButtons has given them bounds.
        button->SetVisible(false);
        button->SetParentShowHint(true);
        button->SetTransparent(true);
        RegisterButton(button);
        button->SetEnabled(Enabled());
        button->SetParent(this);
    }
    // This runs once the button count matches the items, so the radio group can clamp its index
    // before ApplyValue checks the buttons.
    ItemCountChanged();
    {
        // While FUpdating is set, ButtonChanged ignores the buttons' reports. The previous value
        // is restored afterwards, so a nested call does not end an outer push early.
        const bool was = FUpdating;
        FUpdating = true;
        for (int i = 0; i < count; ++i) {
            TNuvButtonControl& b = *FButtons[std::size_t(i)];
            b.UpDateNow(true);
            b.SetCaption(FItems->Get(i));
            b.SetAlignment(*FBtnAlignment);
            b.SetImageList(GlyphImageList());
            b.SetImageIndex(FGlyphIndex);
            b.SetListIndex(FGlyphListIndex);
            b.SetParentColor(true);
            b.SetGlyphTransparent(FGlyphTransparent);
            b.SetGlyphTransparentColor(FTransparentColor);
            b.SetGlyphSize(FGlyphSize);
            b.SetGlyphFlat(FGlyphFlat);
            b.SetFocusStyle(FFocusStyle);
            b.SetFocusColor(FFocusColor);
            b.SetUseFocusColor(FUseFocusColor);
            b.SetFont3D(*FFont3D);
            b.SetUseBitmap(FUseBitmap);
            b.SetMultiLine(FMultiLine);
            b.SetFlat(FFlatGlyphs);
            b.SetParentBackground(ParentBackground());
            b.SetThemeMode(ThemeMode());
            ApplyKindSettings(b);
            b.UpDateNow(false);
        }
        FUpdating = was;
    }
    // The value is applied after the count and settings are in place.
    ApplyValue();
    ArrangeButtons();
    for (TNuvButtonControl* b : FButtons)
        b->Invalidate();
}

void TNuvCustomButtonGroup::ArrangeButtons() {
    // Arranging is skipped while reading, while updating, with no buttons, or while destroying.
    // EndUpdate(true) arranges the buttons later.
    if (Reading() || IsUpdating() || FButtons.empty() || (ComponentState() & csDestroying)) return;
    const int W = Width(), H = Height();
    const int b = FBevel->BevelExtend();
    // A caption that is not shown takes no room. The caption side gets the larger of the bevel and
    // the caption height.
    const int c = ShownCaption().empty() ? 0 : FCaptionHeight;
    const int bc = std::max(b, c);
    TRect content;
    // Example: caption on top, W = 200, H = 100, b = 2, caption height 16 gives content {2, 16,
    // 198, 98}, which the inflate shrinks to {3, 17, 197, 97}.
    switch (NuvCaptionSide(FAlignCaption)) {
    case TNuvCaptionSide::Top:
        content = {b, bc, W - b, H - b};
        break;
    case TNuvCaptionSide::Left:
        content = {bc, b, W - b, H - b};
        break;
    case TNuvCaptionSide::Bottom:
        content = {b, b, W - b, H - bc};
        break;
    case TNuvCaptionSide::Right:
        content = {b, b, W - bc, H - b};
        break;
    }
    content.Inflate(-1, -1);
    const int count = ButtonCount();
    // Example: a content width of 194, offset 4 and 2 columns gives cw = 95.
    const int cw = (content.Width() - FitemOffset) / FColumns;
    // This rounds up: 5 buttons in 2 columns need 3 rows.
    const int rows = (count + FColumns - 1) / FColumns;
    // Example: a content height of 82 gives (82 - 2) / 3 = 26 per row.
    const int shared = (content.Height() - 2) / rows;
    const int ih = FItemHeight >= 0 ? FItemHeight : std::max(shared, 0);
    // Shared heights leave (content height - 2) mod rows pixels over: half of them go above the
    // first row, so the rows sit centred. Fixed heights start at the top.
    const int leftover = FItemHeight >= 0 ? 0 : std::max(content.Height() - 2 - rows * ih, 0);
    // Continuing the example: the leftover is 80 - 78 = 2, so the first row starts 1 pixel lower.
    const int firstTop = content.Top + 1 + leftover / 2;
    for (int i = 0; i < count; ++i) {
        TNuvButtonControl& button = *FButtons[std::size_t(i)];
        // Buttons fill column by column: column i / rows, row i % rows. With 3 rows, button 3
        // heads the second column. Columns step by cw - 1, the width of each button, so
        // neighbouring columns abut.
        button.SetBounds(content.Left + FitemOffset + (i / rows) * (cw - 1), firstTop + (i % rows) * ih,
                         std::max(cw - 1, 0), ih);
        button.SetVisible(true);
    }
    // The size is adjusted only after every button has its bounds.
    if (AutoSize()) AdjustSize();
}

// With rows of a fixed height the group's height fits them: one row per button of the longest
// column (a group of several columns is not sized as if it had one).
bool TNuvCustomButtonGroup::CanAutoSize(int& newWidth, int& newHeight) {
    // With no buttons, or with shared heights (-1 or 0), there is no fixed height to size by.
    if (FButtons.empty() || FItemHeight <= 0) return false;
    const int b = FBevel->BevelExtend();
    const int c = ShownCaption().empty() ? 0 : FCaptionHeight;
    const int rows = (ButtonCount() + FColumns - 1) / FColumns;
    newWidth = Width();
    // Each row takes FItemHeight + 1. Example: caption 16, bevel 2, 5 buttons in 2 columns, height
    // 20 gives 18 + 3 * 21 = 81.
    newHeight = (c > 0 ? c + b : 2 * b) + rows * (FItemHeight + 1);
    return true;
}

void TNuvCustomButtonGroup::CaptionLayoutChanged() {
    ArrangeButtons();
}

// ---- values and reports ------------------------------------------------------------------------

void TNuvCustomButtonGroup::PushChecked(TNuvButtonControl& Button, bool Value) {
    // This saves and restores FUpdating as UpdateButtons does, so it also works inside a push that
    // is already running.
    const bool was = FUpdating;
    FUpdating = true;
    Button.UpDateNow(true);
    Button.SetChecked(Value);
    Button.UpDateNow(false);
    FUpdating = was;
}

void TNuvCustomButtonGroup::ButtonChanged(TNuvButtonControl* Button) {
    // Reports are ignored during pushes and from buttons the group does not hold.
    if (FUpdating) return;
    const int index = IndexOf(Button);
    if (index < 0) return;
    // TakeReport decides whether the value really changed; only then is the event raised.
    if (TakeReport(index)) RaiseChange(index);
}

void TNuvCustomButtonGroup::RaiseChange(int Index) {
    if (IsUpdating()) return;
    // The reference lets the code check that the group still exists after Click, so OnChange is
    // not raised on a group freed there.
    TComponentRef<TNuvCustomButtonGroup> self(this);
    Click();
    if (self && OnChange) OnChange(this, Index);
}

void TNuvCustomButtonGroup::EndUpdate(bool aValue) {
    // The inherited EndUpdate is always told false, so it does no repaint; aValue only controls
    // the arranging and the report.
    inherited::EndUpdate(false);
    if (!aValue || IsUpdating()) return;
    ArrangeButtons();
    // -1 is reported because no single button is meant.
    if (OnChange) OnChange(this, -1);
}

// ---- picking -----------------------------------------------------------------------------------

std::optional<TPickClick> TNuvCustomButtonGroup::PickClick(int index, int step) {
    // Only the first step is answered. The click lands at the centre of the client rectangle: (40,
    // 10) for an 80 by 20 button.
    if (step > 0 || index < 0 || index >= ButtonCount()) return std::nullopt;
    TNuvButtonControl* button = FButtons[std::size_t(index)];
    const TRect r = button->ClientRect();
    return TPickClick{button, {r.Width() / 2, r.Height() / 2}};
}

// ---- forwarded input ---------------------------------------------------------------------------

void TNuvCustomButtonGroup::ForwardKeyDown(TNuvButtonControl* Button, int& Key, TShiftState Shift) {
    if (OnKeyDown) OnKeyDown(Button, Key, Shift);
}

void TNuvCustomButtonGroup::ForwardKeyUp(TNuvButtonControl* Button, int& Key, TShiftState Shift) {
    if (OnKeyUp) OnKeyUp(Button, Key, Shift);
}

void TNuvCustomButtonGroup::ForwardKeyPress(TNuvButtonControl* Button, char32_t& Key) {
    if (OnKeyPress) OnKeyPress(Button, Key);
}

void TNuvCustomButtonGroup::ForwardMouse(TNuvButtonControl* Button, const TMessage& m) {
    // The position stays in the coordinates the button's message carries, and Sender is the
    // button, not the group.
    const TPoint p = LParamToPoint(m.LParam);
    const TShiftState shift = MouseKeysToShiftState(m.WParam);
    auto button = [&m](UINT left, UINT right) {
        // A message matching the left one means left, the right one means right, and anything else
        // means middle.
        return m.Msg == left ? mbLeft : m.Msg == right ? mbRight : mbMiddle;
    };
    switch (m.Msg) {
    case WM_MOUSEMOVE:
        if (OnMouseMove) OnMouseMove(Button, shift, p.X, p.Y);
        return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (OnMouseDown) OnMouseDown(Button, button(WM_LBUTTONDOWN, WM_RBUTTONDOWN), shift, p.X, p.Y);
        return;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        if (OnMouseUp) OnMouseUp(Button, button(WM_LBUTTONUP, WM_RBUTTONUP), shift, p.X, p.Y);
        return;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        // Double clicks are reported only as OnDblClick, without the mouse button or the position.
        if (OnDblClick) OnDblClick(Button);
        return;
    default:
        return;
    }
}

// ---- messages ----------------------------------------------------------------------------------

void TNuvCustomButtonGroup::DoThemeChanged() {
    inherited::DoThemeChanged();
    // The theme change is passed on first; the rebuild is then skipped while loading, reading or
    // destroying.
    if (ComponentState() & (csLoading | csReading | csDestroying)) return;
    Invalidate();
    UpdateButtons();
}

void TNuvCustomButtonGroup::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CM_ENABLEDCHANGED:
        inherited::Dispatch(m);
        // The loop runs over a copy and checks membership again, so a button that leaves the list
        // during the loop is skipped rather than disturbing it.
        for (TNuvButtonControl* b : std::vector<TNuvButtonControl*>(FButtons))
            if (IndexOf(b) >= 0) b->SetEnabled(Enabled());
        return;
    case CM_FONTCHANGED:
    case WM_SIZE:
        inherited::Dispatch(m);
        // The buttons are re-arranged after the inherited handling, so the new size and font are
        // already in place.
        ArrangeButtons();
        return;
    default:
        inherited::Dispatch(m);
    }
}
