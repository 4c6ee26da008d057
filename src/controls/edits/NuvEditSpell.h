#pragma once
// Spelling for the edits: the link through which an edit asks a checker about its text, the
// edit's spelling settings, and a word-list checker.
//
// An edit holds a reference to a component that offers INuvSpellCheckLink (its SpellChecker).
// With live checking on, the misspelt ranges the link reports are underlined, and the default
// context menu offers the link's suggestions for the misspelt word under the caret or the click.

#include "graphics/NuvObject.h"
#include "platform/core/Classes.h"
#include "platform/core/Strings.h"
#include "platform/core/Types.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// A range of a text in scalar values: [Start, Start + Length), Start 0-based.
struct TNuvSpellRange {
    int Start = 0;
    int Length = 0;
    friend bool operator==(const TNuvSpellRange&, const TNuvSpellRange&) = default;
};

class TNuvBaseEdit;

// What an edit asks of a spell checker. Checkers read words, and no word runs over white space:
// an edit asks again only about the text around a change, out to the white space on both sides.
class INuvSpellCheckLink {
public:
    virtual ~INuvSpellCheckLink() = default;
    // The misspelt ranges of a text, in order.
    [[nodiscard]] virtual std::vector<TNuvSpellRange> CheckText(std::u32string_view Text) = 0;
    // Replacements for a word (UTF-8), best first; empty when there are none.
    [[nodiscard]] virtual std::vector<std::string> Suggestions(const std::string& Word) = 0;
    // Grows whenever the answers may have changed, so an edit knows its ranges are stale.
    [[nodiscard]] virtual unsigned Revision() const = 0;

    // The edits showing the answers; each is told when Revision grows.
    void AddClient(TNuvBaseEdit* Edit);
    void RemoveClient(TNuvBaseEdit* Edit);

protected:
    // Tells the edits; call after Revision grew.
    void AnswersChanged();

private:
    std::vector<TNuvBaseEdit*> FClients;
};

// The edit's spelling settings (its Spelling property).
class TNuvEditSpelling : public TNuvObject {
public:
    explicit TNuvEditSpelling(void* AOwner) : TNuvObject(AOwner) {}
    [[nodiscard]] std::string_view ClassName() const override { return "TNuvEditSpelling"; }
    void Assign(const TNuvObject& Source) override;

    // Misspelt words are underlined while the text is edited.
    [[nodiscard]] bool LiveCheck() const { return FLiveCheck; }
    void SetLiveCheck(bool Value);
    // Suggestions are added to the default context menu.
    [[nodiscard]] bool MenuSuggestions() const { return FMenuSuggestions; }
    void SetMenuSuggestions(bool Value);
    [[nodiscard]] TColor UnderlineColor() const { return FUnderlineColor; }
    void SetUnderlineColor(TColor Value);

private:
    bool FLiveCheck = true;
    bool FMenuSuggestions = true;
    TColor FUnderlineColor = clRed;
};

// A checker over a word list. Words are runs of letters (of any script), with the combining marks
// that follow them and apostrophes between letters; anything else separates words, and a run
// that holds a digit is not checked. A word is misspelt when the list does not hold it, compared
// with marks composed into their letters, any apostrophe as the typewriter one, and letter case
// ignored unless CaseSensitive.
// Suggestions are list words at most two edits away (an edit inserts, deletes or replaces a
// character or swaps two neighbours), nearer ones first and the list's order among equals, in
// the letter case of the word asked about.
class TNuvSpellChecker : public TComponent, public INuvSpellCheckLink {
    NUV_CLASS_INFO(TComponent)

public:
    explicit TNuvSpellChecker(TComponent* AOwner);
    ~TNuvSpellChecker() override;

    [[nodiscard]] TStrings& Words() { return FWords; }
    [[nodiscard]] const TStrings& Words() const { return FWords; }
    [[nodiscard]] bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);
    [[nodiscard]] int MaxSuggestions() const { return FMaxSuggestions; }
    void SetMaxSuggestions(int Value);

    [[nodiscard]] bool IsKnown(std::u32string_view Word);
    [[nodiscard]] std::vector<TNuvSpellRange> CheckText(std::u32string_view Text) override;
    [[nodiscard]] std::vector<std::string> Suggestions(const std::string& Word) override;
    [[nodiscard]] unsigned Revision() const override { return FRevision; }

    // The words of a text as the checker sees them.
    [[nodiscard]] static std::vector<TNuvSpellRange> SplitWords(std::u32string_view Text);

private:
    void Rebuild();
    [[nodiscard]] std::u32string Key(std::u32string_view Word) const;

    TStringList FWords;
    bool FCaseSensitive = false;
    int FMaxSuggestions = 5;
    unsigned FRevision = 1;
    bool FValid = false;
    std::unordered_set<std::u32string> FKnown;
};
