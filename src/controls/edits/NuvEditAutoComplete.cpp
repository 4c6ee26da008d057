// The auto-completion component, its popup list, and the custom edit's side of completion: the
// in-place offer, the keys of the open list, the additions on Enter and on leaving the edit.

#include "controls/edits/NuvEditAutoComplete.h"

#include "controls/edits/NuvEdit.h"
#include "platform/forms/Forms.h"
#include "platform/windows/Messages.h"
#include "platform/widgets/PopupList.h"
#include "platform/text/Text.h"
#include "platform/windows/Window.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

// Rows the open list shows before it scrolls.
constexpr int PopupRows = 8;

const TEnumInfo ModeInfo{"TNuvAutoCompleteMode", TNuvEnumNames<TNuvAutoCompleteMode>::Items};
const TEnumInfo AutoAddInfo{"TNuvAutoAdd", TNuvEnumNames<TNuvAutoAdd>::Items};

// Lower case for matching, which also has to equate the Greek capitals with tonos or dialytika
// and the final sigma with their plain small forms (the edit's case mapping leaves them alone).
char32_t FoldChar(char32_t c) {
    switch (c) {
    case 0x386:
        return 0x3AC;
    case 0x388:
    case 0x389:
    case 0x38A:
        return c + 37;
    case 0x38C:
        return 0x3CC;
    case 0x38E:
    case 0x38F:
        return c + 63;
    case 0x3AA:
    case 0x3AB:
        return c + 32;
    case 0x3C2:
        return 0x3C3;
    default:
        return NuvLowerChar(c);
    }
}

std::u32string Folded(std::string_view s, bool caseSensitive) {
    std::u32string u = DecodeUTF8(s);
    if (!caseSensitive)
        for (char32_t& c : u)
            c = FoldChar(c);
    return u;
}

// Whether the entry starts with the text and the rest, if any, starts a character of its own (a
// mark that would join the text's last character is no completion of it).
bool StartsWith(const std::u32string& entry, const std::u32string& text) {
    if (entry.size() < text.size() || entry.compare(0, text.size(), text) != 0) return false;
    return entry.size() == text.size() || !NuvJoinsPrevious(entry[text.size()]);
}

// The text as the edit would have typed it, in its one letter case if it keeps one.
std::u32string InCase(std::u32string s, TEditCharCase charCase) {
    if (charCase != ecNormal)
        for (char32_t& c : s)
            c = charCase == ecUpperCase ? NuvUpperChar(c) : NuvLowerChar(c);
    return s;
}

// Characters as the edit counts them for MaxLength: a mark, or anything after a zero-width
// joiner, belongs to the character before it.
int CountChars(std::u32string_view s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (i == 0 || !(NuvJoinsPrevious(s[i]) || s[i - 1] == 0x200D)) ++n;
    return n;
}

} // namespace

// ---- the popup -------------------------------------------------------------------------------

// The entries, in a popup as a combo box's drop-down: the keys stay with the edit, which moves
// the highlight a row or a page at a time.
class TNuvAutoCompleteList : public TPopupListBox {
public:
    TNuvAutoCompleteList(TComponent* AOwner, TNuvEditAutoComplete& AComplete)
        : TPopupListBox(AOwner), FComplete(AComplete) {
        FKeyMoves = kmClamped;
        FPressReveals = false;
        SetMaxRows(PopupRows);
        SetBorderStyle(bsNone);
    }

protected:
    void Released(int row) override {
        // Choosing may free the component, and this list with it.
        if (row >= 0) FComplete.Choose(row);
    }
    void PressedOutside(bool, TPoint) override { FComplete.ClosePopup(); }
    void CaptureLost() override {
        if (FComplete.PopupEdit()) FComplete.ClosePopup();
    }

private:
    TNuvEditAutoComplete& FComplete;
};

// ---- the component ---------------------------------------------------------------------------

const TClassInfo& TNuvEditAutoComplete::StaticClassInfo() {
    using C = TNuvEditAutoComplete;
    static const TClassInfo info =
        TClassInfoBuilder<C>("TNuvEditAutoComplete", &TComponent::StaticClassInfo())
            .Strings("Strings", [](C& c) -> TStrings& { return c.Strings(); })
            .Enum("Mode", ModeInfo, &C::Mode, &C::SetMode)
            .Set(
                "AddUnknownOn", AutoAddInfo, [](const C& c) { return c.AddUnknownOn().Bits(); },
                [](C& c, unsigned long long v) {
                    TNuvAutoAddSet s;
                    for (int i = 0; i < NuvEnumCount<TNuvAutoAdd>; ++i)
                        if (v & (1ull << i)) s.Include(TNuvAutoAdd(i));
                    c.SetAddUnknownOn(s);
                })
            .Bool("CaseSensitive", &C::CaseSensitive, &C::SetCaseSensitive)
            .Bool("Enabled", &C::Enabled, &C::SetEnabled)
            .Bool("IsExact", &C::IsExact, &C::SetIsExact)
            .Build();
    return info;
}

TNuvEditAutoComplete::TNuvEditAutoComplete(TComponent* AOwner)
    : TComponent(AOwner), FStrings(std::make_unique<TStringList>()) {
    FStrings->OnChange = [this](TObject*) { StringsChanged(); };
    FPopup = new TPopupListWindow(this);
    FList = new TNuvAutoCompleteList(FPopup, *this);
    FList->SetParent(FPopup);
}

TNuvEditAutoComplete::~TNuvEditAutoComplete() {
    Destroying();
    FStrings->OnChange = nullptr;
    ClosePopup();
}

void TNuvEditAutoComplete::SetName(const std::string& name) {
    TComponent::SetName(name);
    FPopup->SetName(name.empty() ? std::string() : name + "Popup");
    FList->SetName(name.empty() ? std::string() : name + "List");
}

void TNuvEditAutoComplete::SetMode(TNuvAutoCompleteMode Value) {
    if (FMode == Value) return;
    ClosePopup();
    FMode = Value;
}

void TNuvEditAutoComplete::SetCaseSensitive(bool Value) {
    if (FCaseSensitive == Value) return;
    FCaseSensitive = Value;
    StringsChanged();
}

void TNuvEditAutoComplete::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    if (!Value) ClosePopup();
    FEnabled = Value;
}

void TNuvEditAutoComplete::SetIsExact(bool Value) {
    if (FIsExact == Value) return;
    FIsExact = Value;
    StringsChanged();
}

void TNuvEditAutoComplete::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FPopupEdit.Raw()) ClosePopup();
    if (AComponent == FPopup) {
        FPopup = nullptr;
        FList = nullptr;
        FPopupEdit = {};
        FRows.clear();
    }
}

// ---- matching --------------------------------------------------------------------------------

TNuvEditAutoComplete::TMatch TNuvEditAutoComplete::Match(const std::string& Text, int MaxLength) const {
    TMatch result;
    if (Text.empty()) return result;
    const std::u32string text = Folded(Text, FCaseSensitive);
    int equal = -1;
    for (int i = 0; i < FStrings->Count(); ++i) {
        const std::u32string entry = Folded(FStrings->Get(i), FCaseSensitive);
        if (!StartsWith(entry, text) || (MaxLength > 0 && CountChars(entry) > MaxLength)) continue;
        result.Rows.push_back(i);
        if (equal < 0 && entry.size() == text.size()) equal = i;
    }
    if (!result.Rows.empty() && (!FIsExact || result.Rows.size() == 1))
        result.Proposal = equal >= 0 ? equal : result.Rows.front();
    return result;
}

std::vector<int> TNuvEditAutoComplete::Matches(const std::string& Text) const {
    return Match(Text, 0).Rows;
}

int TNuvEditAutoComplete::Proposal(const std::string& Text) const {
    return Match(Text, 0).Proposal;
}

bool TNuvEditAutoComplete::Contains(const std::string& Text) const {
    if (Text.empty()) return false;
    const std::u32string text = Folded(Text, FCaseSensitive);
    for (int i = 0; i < FStrings->Count(); ++i)
        if (Folded(FStrings->Get(i), FCaseSensitive) == text) return true;
    return false;
}

bool TNuvEditAutoComplete::Serves(const TNuvCustomEdit& Edit) const {
    return FEnabled && Edit.PasswordChar() == 0;
}

bool TNuvEditAutoComplete::AddUnknown(TNuvCustomEdit& Edit) {
    // A read-only edit shows a text nobody typed there.
    if (!Serves(Edit) || Edit.ReadOnly()) return false;
    const std::string text = Edit.Text();
    if (text.empty() || Contains(text)) return false;
    bool allow = true;
    TComponentRef<TNuvEditAutoComplete> self(this);
    if (OnAdd) OnAdd(this, &Edit, text, allow);
    // The handler may have added the text itself.
    if (!self || !allow || Contains(text)) return false;
    FStrings->Add(text);
    return true;
}

// ---- the list --------------------------------------------------------------------------------

bool TNuvEditAutoComplete::PopupShowing() const {
    return FPopup && FPopup->Visible();
}

TNuvCustomEdit* TNuvEditAutoComplete::PopupEdit() const {
    return PopupShowing() ? FPopupEdit.Get() : nullptr;
}

int TNuvEditAutoComplete::PopupHighlight() const {
    return PopupShowing() ? FList->ItemIndex() : -1;
}

TCustomControl& TNuvEditAutoComplete::PopupWindow() const {
    return *FPopup;
}

TCustomListBox& TNuvEditAutoComplete::PopupList() const {
    return *FList;
}

void TNuvEditAutoComplete::ClosePopup() {
    FPopupEdit = {};
    FRows.clear();
    FPopupText.clear();
    if (FList && FList->MouseCapture()) FList->SetMouseCapture(false);
    if (FPopup && FPopup->Visible()) FPopup->Hide();
}

// Whether the list may show for the edit: one the user can type into and choose for.
bool TNuvEditAutoComplete::Takes(const TNuvCustomEdit& Edit) const {
    return Serves(Edit) && Edit.Enabled() && !Edit.ReadOnly() && Edit.Focused();
}

void TNuvEditAutoComplete::TextEdited(TNuvCustomEdit& Edit, bool Typed) {
    if (!FPopup) return;
    const bool open = PopupEdit() == &Edit;
    if (!Takes(Edit) || (!open && !Typed)) {
        if (open) ClosePopup();
        return;
    }
    std::string text = Edit.Text();
    TMatch match = Match(text, Edit.MaxLength());
    if (match.Rows.empty()) {
        if (open) ClosePopup();
        return;
    }
    const auto rowOf = [&](auto equals) {
        const auto at = std::find_if(match.Rows.begin(), match.Rows.end(), equals);
        return at == match.Rows.end() ? -1 : int(at - match.Rows.begin());
    };
    int highlight = -1;
    // The same text with other entries: the entry moved to stays highlighted while it is there.
    if (const int current = PopupHighlight(); open && current >= 0 && text == FPopupText) {
        const std::string entry = FList->Items()[current];
        highlight = rowOf([&](int i) { return FStrings->Get(i) == entry; });
    }
    if (highlight < 0) highlight = rowOf([&](int i) { return i == match.Proposal; });
    FPopupText = std::move(text);
    ShowPopup(Edit, std::move(match.Rows), highlight);
}

void TNuvEditAutoComplete::EditChanged(TNuvCustomEdit& Edit) {
    if (PopupEdit() != &Edit) return;
    if (!Takes(Edit))
        ClosePopup();
    else if (Edit.Text() != FPopupText)
        TextEdited(Edit, false);
}

void TNuvEditAutoComplete::StringsChanged() {
    // An open list follows the entries and the matching rules.
    if (TNuvCustomEdit* edit = PopupEdit()) TextEdited(*edit, false);
}

void TNuvEditAutoComplete::ShowPopup(TNuvCustomEdit& Edit, std::vector<int> Rows, int Highlight) {
    FPopupEdit = &Edit;
    FRows = std::move(Rows);
    FList->Font().Assign(Edit.EffectiveFont());
    TStrings& items = FList->Items();
    items.BeginUpdate();
    items.Clear();
    for (int i : FRows)
        items.Add(FStrings->Get(i));
    items.EndUpdate();
    PlacePopup(Edit);
    FList->SetItemIndex(Highlight);
    if (Highlight < 0) FList->SetTopIndex(0);
    if (!FPopup->Visible()) FPopup->Show();
    if (!FList->MouseCapture()) FList->SetMouseCapture(true);
}

// Under the edit, as wide, at most PopupRows rows high; above the edit when the rows do not fit
// below it on the screen and there is more room above, cut to the room of the side taken.
void TNuvEditAutoComplete::PlacePopup(TNuvCustomEdit& Edit) {
    // The window's own rectangle: while the edit moves, its bounds catch up only afterwards.
    const TRect edit = WindowSystem().GetWindowRect(Edit.Handle());
    FPopup->PlaceUnder(edit, edit.Width(), FList->RowsHeight(), *FList);
}

bool TNuvEditAutoComplete::PopupKey(TNuvCustomEdit& Edit, int Key) {
    if (PopupEdit() != &Edit || FRows.empty()) return false;
    if (FList->MoveHighlight(Key)) return true;
    const int current = FList->ItemIndex();
    switch (Key) {
    case VK_ESCAPE:
        ClosePopup();
        return true;
    case VK_RETURN:
        if (current >= 0) {
            Choose(current);
            return true;
        }
        // Nothing highlighted: the typed text stands, and Enter does what it does without a list.
        ClosePopup();
        return false;
    default:
        return false;
    }
}

void TNuvEditAutoComplete::Choose(int Row) {
    TNuvCustomEdit* edit = PopupEdit();
    if (!edit || Row < 0 || Row >= int(FRows.size())) return;
    const int index = FRows[std::size_t(Row)];
    const std::u32string chars = InCase(DecodeUTF8(FStrings->Get(index)), edit->CharCase());
    ClosePopup();
    // An entry the edit cannot hold whole would only cut the text.
    if (edit->MaxLength() > 0 && CountChars(chars) > edit->MaxLength()) return;
    // The change handlers may free the edit or this component.
    TComponentRef<TNuvEditAutoComplete> self(this);
    TComponentRef<TNuvCustomEdit> target(edit);
    const std::u32string typed = DecodeUTF8(edit->Text());
    if (typed != chars) {
        // Only what differs from the typed text is replaced, so undo gives that text back as
        // it was typed, not selected for typing over.
        std::size_t same = 0;
        while (same < typed.size() && same < chars.size() && typed[same] == chars[same])
            ++same;
        while (same > 0 && ((same < typed.size() && NuvJoinsPrevious(typed[same])) ||
                            (same < chars.size() && NuvJoinsPrevious(chars[same]))))
            --same;
        const int from = CountChars(std::u32string_view(typed).substr(0, same)) + 1;
        edit->Replace(from, edit->TextModel().Length() + 1 - from, EncodeUTF8(chars.substr(same)));
    } else {
        edit->SetSelLength(0);
        edit->SetCurrentChar(edit->TextModel().Length() + 1);
    }
    if (self && target && OnSelect) OnSelect(this, edit, index);
}

// ---- the edit's side -------------------------------------------------------------------------

void TNuvCustomEdit::SetAutoComplete(TNuvEditAutoComplete* Value) {
    if (FAutoComplete == Value) return;
    if (FAutoComplete) {
        if (FAutoComplete->PopupEdit() == this) FAutoComplete->ClosePopup();
        FAutoComplete->RemoveFreeNotification(this);
    }
    FAutoComplete = Value;
    FCompleted = false;
    if (FAutoComplete) FAutoComplete->FreeNotification(this);
}

void TNuvCustomEdit::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent && AComponent == FAutoComplete) {
        FAutoComplete = nullptr;
        FCompleted = false;
    }
}

// The text changed by an edit (typing, deleting, pasting, undo). In-place completion: a
// character typed at the end of the text shows the rest of the proposed entry, selected, so
// typing on replaces it; the list mode hands the text to the component.
void TNuvCustomEdit::TextChanged() {
    FCompleted = false;
    if (FCompleting || !FAutoComplete || !FAutoComplete->Serves(*this)) return;
    if (FAutoComplete->Mode() == amPopup) {
        FAutoComplete->TextEdited(*this, FInsert);
        return;
    }
    if (!FInsert || FText.CurrentChar() != FText.Length() + 1) return;
    const std::string text = Text();
    const int index = FAutoComplete->Match(text, FText.MaxLength()).Proposal;
    if (index < 0) return;
    const std::u32string entry = DecodeUTF8(FAutoComplete->Strings()[index]);
    const std::size_t typed = DecodeUTF8(text).size();
    if (entry.size() <= typed) return;
    // The offered tail is recorded like any insertion, so undo takes it back first.
    FCompleting = true;
    const int caret = FText.CurrentChar();
    Replace(caret, 0, EncodeUTF8(InCase(entry.substr(typed), FCharCase)));
    FCompleting = false;
    if (FText.Length() + 1 == caret) return; // the edit took none of it
    FText.SetCaretPos(caret);
    FText.Select(caret, FText.Length() + 1 - caret);
    FCompleted = true;
    Change({euCursorChanged, euTextAppearance});
}

// Whatever else changed the text or the edit (code setting the text, read-only, a password
// character): an open list follows or closes.
void TNuvCustomEdit::ApplyChanges(TNuvEditChanges Changes) {
    inherited::ApplyChanges(Changes);
    if (FAutoComplete) FAutoComplete->EditChanged(*this);
}

bool TNuvCustomEdit::CompletionMessage(TMessage& m) {
    if (!FAutoComplete || FAutoComplete->PopupEdit() != this) return false;
    switch (m.Msg) {
    case CM_WANTSPECIALKEY:
        if (m.WParam != VK_RETURN && m.WParam != VK_ESCAPE) return false;
        m.Result = 1;
        return true;
    case WM_KILLFOCUS: {
        // The list's own windows never take the focus; anything else that does ends the list.
        const HWND next = HWND(m.WParam);
        if (next != FAutoComplete->FPopup->WindowHandle() && next != FAutoComplete->FList->WindowHandle())
            FAutoComplete->ClosePopup();
        return false;
    }
    case WM_WINDOWPOSCHANGED:
        FAutoComplete->PlacePopup(*this);
        return false;
    default:
        return false;
    }
}

bool TNuvCustomEdit::CompletionKey(int Key, TShiftState Shift) {
    if (!FAutoComplete || (Shift & (ssCtrl | ssAlt))) return false;
    return FAutoComplete->PopupKey(*this, Key);
}

// Enter adds the text once the key is done with: OnAdd may free the edit.
void TNuvCustomEdit::KeyDown(int& Key, TShiftState Shift) {
    TComponentRef<TNuvCustomEdit> self(this);
    FReturned = false;
    inherited::KeyDown(Key, Shift);
    if (!self || !std::exchange(FReturned, false)) return;
    if (FAutoComplete && FAutoComplete->AddUnknownOn().Contains(aaControlReturn))
        FAutoComplete->AddUnknown(*this);
}

void TNuvCustomEdit::AfterReturn() {
    FReturned = true;
}

void TNuvCustomEdit::AfterExit() {
    if (!FAutoComplete) return;
    if (FAutoComplete->PopupEdit() == this) FAutoComplete->ClosePopup();
    if (!IsDestroying() && FAutoComplete->AddUnknownOn().Contains(aaControlExit))
        FAutoComplete->AddUnknown(*this);
}
