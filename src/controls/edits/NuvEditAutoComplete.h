#pragma once
// The auto-completion component of the edits: a list of entries placed on a form like any other
// component and named by the edits' AutoComplete property; several edits may share one.
//
// Matching: an entry matches the edit's text when it starts with it (letter case ignored unless
// CaseSensitive). Of the matches one is proposed: an entry equal to the text when there is one,
// else the first match in list order. With IsExact only an unambiguous text proposes anything:
// the proposal is made only when exactly one entry matches. An edit with a MaxLength is offered
// only entries it can hold whole, in the letter case its CharCase keeps.
//  - amText: a character typed at the end of the text completes it in place with the rest of the
//    proposed entry, selected, so the next character types over it. Deleting never completes.
//  - amPopup: typing opens a list of the matches under the edit (above it when the screen has
//    no room below), the proposal highlighted; Up and Down move the highlight, Enter or a click
//    chooses (the text becomes the entry, OnSelect), Escape closes the list. The list follows
//    later edits of the text (also from code) and moves with the edit; it closes when nothing
//    matches, the text is empty, or the edit loses the focus or turns read-only, disabled or
//    hidden. While it shows, Enter and Escape are the list's, not the form's (no
//    default or cancel button sees them); Enter without a highlighted entry closes the list and
//    then acts in the edit as Enter does (TabOnEnter, aaControlReturn).
//  - AddUnknownOn: leaving the edit (aaControlExit) or Enter (aaControlReturn) adds a non-empty
//    text no entry equals (letter case as CaseSensitive says); OnAdd may refuse it. A read-only
//    edit adds nothing.
//
// An edit with a PasswordChar is neither completed nor adds its text: a shared list would show
// its password to every other edit.
//
// The open list is a borderless popup that never takes the focus, like a combo box's drop-down:
// the keys stay with the edit. It holds the mouse: a press outside it closes it and goes nowhere
// else.

#include "platform/core/Classes.h"
#include "platform/core/Strings.h"
#include "themes/NuvThemesCommonTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TNuvCustomEdit;
class TCustomListBox;
class TCustomControl;
class TNuvAutoCompleteList;
class TPopupListWindow;

#define NUV_AUTO_COMPLETE_MODE_VALUES(V) V(amText) V(amPopup)
NUV_ENUMERATION(TNuvAutoCompleteMode, NUV_AUTO_COMPLETE_MODE_VALUES)

#define NUV_AUTO_ADD_VALUES(V) V(aaControlExit) V(aaControlReturn)
NUV_ENUMERATION(TNuvAutoAdd, NUV_AUTO_ADD_VALUES)
using TNuvAutoAddSet = TNuvSetOf<TNuvAutoAdd>;

// An unknown text is about to be added; clearing Allow keeps it out of the list.
using TNuvAutoCompleteAddEvent =
    std::function<void(TObject* Sender, TNuvCustomEdit* Edit, const std::string& Text, bool& Allow)>;
// The entry at Index of Strings was chosen from the list for the edit.
using TNuvAutoCompleteSelectEvent = std::function<void(TObject* Sender, TNuvCustomEdit* Edit, int Index)>;

class TNuvEditAutoComplete : public TComponent {
    NUV_CLASS_INFO(TComponent)

public:
    explicit TNuvEditAutoComplete(TComponent* AOwner);
    ~TNuvEditAutoComplete() override;

    [[nodiscard]] TStrings& Strings() { return *FStrings; }
    [[nodiscard]] const TStrings& Strings() const { return *FStrings; }
    void SetStrings(const TStrings& Value) { FStrings->Assign(Value); }
    [[nodiscard]] TNuvAutoCompleteMode Mode() const { return FMode; }
    void SetMode(TNuvAutoCompleteMode Value);
    [[nodiscard]] TNuvAutoAddSet AddUnknownOn() const { return FAddUnknownOn; }
    void SetAddUnknownOn(TNuvAutoAddSet Value) { FAddUnknownOn = Value; }
    [[nodiscard]] bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);
    [[nodiscard]] bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    [[nodiscard]] bool IsExact() const { return FIsExact; }
    void SetIsExact(bool Value);

    // ---- matching
    // Indexes into Strings of the entries the text matches, in list order.
    [[nodiscard]] std::vector<int> Matches(const std::string& Text) const;
    // The entry proposed for the text among the matches (see the top of this file), or -1.
    [[nodiscard]] int Proposal(const std::string& Text) const;
    // Whether an entry equals the text.
    [[nodiscard]] bool Contains(const std::string& Text) const;
    // Adds the edit's text as AddUnknownOn does (not empty, not present, OnAdd allowing); true
    // when it was added.
    bool AddUnknown(TNuvCustomEdit& Edit);

    // ---- the list
    [[nodiscard]] bool PopupShowing() const;
    // The edit the list shows for, nullptr when it is closed.
    [[nodiscard]] TNuvCustomEdit* PopupEdit() const;
    // The entries' index into Strings per row of the list.
    [[nodiscard]] const std::vector<int>& PopupEntries() const { return FRows; }
    // The highlighted row, -1 for none.
    [[nodiscard]] int PopupHighlight() const;
    // Named after the component ("<Name>Popup", "<Name>List") so scripts can reach them.
    [[nodiscard]] TCustomControl& PopupWindow() const;
    [[nodiscard]] TCustomListBox& PopupList() const;
    void ClosePopup();

    void SetName(const std::string& name) override;

    TNuvAutoCompleteAddEvent OnAdd;
    TNuvAutoCompleteSelectEvent OnSelect;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TNuvCustomEdit;
    friend class TNuvAutoCompleteList;

    struct TMatch {
        std::vector<int> Rows; // the matching entries in list order
        int Proposal = -1;
    };
    // The entries the text matches, those too long for MaxLength (when set) left out.
    [[nodiscard]] TMatch Match(const std::string& Text, int MaxLength) const;
    // Whether the edit is completed at all (a password is never offered nor added).
    [[nodiscard]] bool Serves(const TNuvCustomEdit& Edit) const;
    [[nodiscard]] bool Takes(const TNuvCustomEdit& Edit) const;
    // The edit's text changed; Typed when the user typed a character.
    void TextEdited(TNuvCustomEdit& Edit, bool Typed);
    // Anything else about the edit changed while the list shows for it.
    void EditChanged(TNuvCustomEdit& Edit);
    // A key of the edit while the list shows for it: true when the list took it.
    bool PopupKey(TNuvCustomEdit& Edit, int Key);
    void ShowPopup(TNuvCustomEdit& Edit, std::vector<int> Rows, int Highlight);
    void PlacePopup(TNuvCustomEdit& Edit);
    // The user chose a row: the text becomes its entry, OnSelect follows.
    void Choose(int Row);
    void StringsChanged();

    std::unique_ptr<TStringList> FStrings;
    TNuvAutoCompleteMode FMode = amText;
    TNuvAutoAddSet FAddUnknownOn{aaControlExit, aaControlReturn};
    bool FCaseSensitive = true;
    bool FEnabled = true;
    bool FIsExact = false;
    TPopupListWindow* FPopup = nullptr; // owned through the component tree
    TNuvAutoCompleteList* FList = nullptr;   // a child of the popup
    TComponentRef<TNuvCustomEdit> FPopupEdit;
    std::vector<int> FRows;
    std::string FPopupText; // the edit's text the rows were matched with
};
