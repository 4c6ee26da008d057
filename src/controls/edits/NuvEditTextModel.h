#pragma once
// The text an edit holds, apart from any window: the characters and where each starts, the caret
// and the selection, and the edits on them. The edits (TNuvBaseEdit and its descendants) own one
// and add what a control needs around it: notifications, undo records, the read-only state,
// painting. Everything here is plain data and can be driven without a window.
//
// Positions are 1-based character indexes, and a character is what the user sees as one: a
// scalar value with the combining marks (and joiners, variation selectors) that follow it. The
// caret never stands inside a character, so moving and deleting take whole characters. CR and LF
// are characters of their own, but a CR/LF pair is never split by the caret or by an edit.

#include "controls/edits/NuvEditGapBuffer.h"

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

enum TNuvSearchStart { stTop, stBottom, stCursor };
enum TNuvSearchDirection { sdUp, sdDown };

// One replacement as it was carried out: scalars [Offset, Offset + Removed.size()) became
// Inserted. Nothing changed when both are empty.
struct TNuvTextChange {
    int Offset = 0;
    std::u32string Removed;
    std::u32string Inserted;
    int CaretOffset = 0; // scalar offset of the caret before the change
    int At = 1;          // the first position the change touched
    [[nodiscard]] bool Changed() const { return !Removed.empty() || !Inserted.empty(); }
};

class TNuvEditText {
public:
    // The text as scalar values, and the scalar offset where each character starts followed by
    // the end; both keep their gap at the last edit (see NuvEditGapBuffer.h).
    using TChars = TNuvGapBuffer<char32_t>;
    using TCharStarts = TNuvGapBuffer<int, true>;

    // Told of the replacements as they happen; the holder keeps what it derives from the text
    // (layout, spelling ranges) in step.
    class TObserver {
    public:
        virtual ~TObserver() = default;
        // The text a replacement removes, and the text it inserts (may change it).
        virtual void BeforeDelete(std::u32string_view /*Removed*/) {}
        virtual void BeforeInsert(std::u32string& /*Inserted*/) {}
        // Scalars [Offset, Offset + Removed) became Inserted scalars; the character count
        // changed by CharsDelta.
        virtual void Replaced(int /*Offset*/, int /*Removed*/, int /*Inserted*/, int /*CharsDelta*/) {}
    };
    void SetObserver(TObserver* Value) { FObserver = Value; }

    // ---- the text
    [[nodiscard]] std::string Text() const;
    // Replaces the whole text (cut to MaxLength); the caret goes to the start, the selection is
    // emptied. False, and nothing changes, when the text is already this.
    bool Assign(const std::u32string& Value);
    [[nodiscard]] int Length() const { return int(FBounds.size()) - 1; }
    [[nodiscard]] const TChars& Scalars() const { return FChars; }
    [[nodiscard]] const TCharStarts& CharStarts() const { return FBounds; }
    // Characters [Start, Start + Count) as scalars; positions outside the text are clamped.
    [[nodiscard]] std::u32string Chars(int Start, int Count) const;
    // The characters at positions [Start, Start + Count) as UTF-8.
    [[nodiscard]] std::string Copy(int Start, int Count) const;
    // The character at a position, UTF-8; empty outside the text.
    [[nodiscard]] std::string CharAt(int Pos) const;
    // Scalar offset (0-based) where the character at a position starts; the text's scalar count
    // for the position after the last.
    [[nodiscard]] int OffsetOf(int Pos) const;
    // The first position whose character starts at or after a scalar offset.
    [[nodiscard]] int PosOfOffset(int Offset) const;
    // The character at Pos is the CR of a CR/LF pair; the LF of one.
    [[nodiscard]] bool IsPairCR(int Pos) const;
    [[nodiscard]] bool IsPairLF(int Pos) const;
    // The character at Pos is a CR or an LF.
    [[nodiscard]] bool IsLineBreak(int Pos) const;
    // The characters a scalar string holds.
    [[nodiscard]] static int CountChars(std::u32string_view S);

    // ---- words (runs of characters that are not delimiters)
    [[nodiscard]] const std::bitset<256>& Delimiters() const { return FDelimiters; }
    void SetDelimiters(const std::bitset<256>& Value) { FDelimiters = Value; }
    // The delimiters as the characters they are (one byte each); false when they were these.
    [[nodiscard]] std::string DelimiterText() const;
    bool SetDelimiterText(const std::string& Value);
    [[nodiscard]] bool IsDelimiter(int Pos) const;
    // The word at a position, [Start, End); a position just after a word counts as in it.
    void WordAt(int Pos, int& Start, int& End) const;
    [[nodiscard]] int CountWords() const;
    [[nodiscard]] std::string CurrentWord() const;
    // Where the caret moves to: the start and end of its paragraph, the next and previous word.
    [[nodiscard]] int ParaStart() const;
    [[nodiscard]] int ParaEnd() const;
    [[nodiscard]] int NextWord() const;
    [[nodiscard]] int PrevWord() const;
    // The first character of an occurrence of S (0 when none), searched from the top, the
    // bottom or the caret; upwards from the caret a hit ends before the selection.
    [[nodiscard]] int Find(std::u32string_view S, TNuvSearchStart From, bool CaseSensitive, bool WholeWords,
                           TNuvSearchDirection Direction) const;

    // ---- caret and selection
    [[nodiscard]] int CurrentChar() const { return FCurrentChar; }
    [[nodiscard]] int PrevCharPos() const { return FPrevCharPos; }
    [[nodiscard]] int SelStart() const { return FSelStart; }
    [[nodiscard]] int SelLength() const { return FSelLength; }
    [[nodiscard]] std::string SelText() const { return EncodeSel(); }
    // Moves the caret (clamped; before a CR/LF pair rather than inside it) and remembers where it
    // was for the selection rule.
    void SetCaretPos(int Value);
    // Sets the selection as given; the caller keeps it inside the text.
    void Select(int Start, int Length) {
        FSelStart = Start;
        FSelLength = Length;
    }
    // Clamped selection writes; true when the selection changed.
    bool SetSelStart(int Value);
    bool SetSelLength(int Value);
    // The selection after the caret moved: extended from where the caret was when Extend,
    // emptied at the caret otherwise. True when a selection shows differently.
    bool FollowCaret(bool Extend);
    void SelectAll() { Select(1, Length()); }
    // Selects the word at the caret (the caret at its end), the word before it (the caret at its
    // start) or after it (the caret at its end).
    void SelectCurrentWord();
    void SelectLeftWord();
    void SelectRightWord();

    // ---- edits
    [[nodiscard]] int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value) { FMaxLength = Value < 0 ? 0 : Value; }
    // The characters the text would have with scalars [Offset, Offset + Count) replaced by With.
    [[nodiscard]] int CountAfterReplace(int Offset, int Count, std::u32string_view With) const;
    // The longest run of V's first whole characters that, typed over the selection, keeps the
    // text within MaxLength.
    [[nodiscard]] std::u32string FitToMaxLength(std::u32string V) const;
    // Replaces characters [Start, Start + Count) by With, widened so that no CR/LF pair is
    // split; with nothing selected and Overwrite, the character at Start (never a line break)
    // goes. An insertion that would take the text past MaxLength inserts nothing. The caret and
    // selection are left alone: CollapseAfter places them.
    TNuvTextChange Replace(int Start, int Count, std::u32string With, bool Overwrite);
    // The caret after a change's inserted text, the selection empty there (its length kept when
    // KeepLength).
    void CollapseAfter(const TNuvTextChange& Change, bool KeepLength = false);
    // Replaces scalars [Offset, Offset + Count) and re-segments the characters around them.
    void ReplaceScalars(int Offset, int Count, std::u32string_view With);
    // Upper- or lower-cases the whole text (cut to MaxLength), the caret and selection kept;
    // false when nothing changed.
    bool ChangeCase(bool Upper);

    // Convenience edits as the user makes them: each replaces and collapses.
    TNuvTextChange ReplaceSelection(const std::string& S, bool Overwrite = false);
    TNuvTextChange Insert(int At, const std::string& S);
    TNuvTextChange Delete(int Start, int Count);

private:
    [[nodiscard]] std::string EncodeSel() const;

    TChars FChars;
    TCharStarts FBounds{std::vector<int>{0}};
    int FCurrentChar = 1;
    int FSelStart = 1;
    int FSelLength = 0;
    int FPrevCharPos = 1;
    int FMaxLength = 0;
    std::bitset<256> FDelimiters;
    TObserver* FObserver = nullptr;
};

// Upper- and lower-case forms of a scalar value (ASCII, Latin-1, Latin Extended-A, Greek and
// Cyrillic basic letters); others are returned as they are.
[[nodiscard]] char32_t NuvUpperChar(char32_t C);
[[nodiscard]] char32_t NuvLowerChar(char32_t C);
// Whether a scalar value joins the character before it (combining marks, joiners, variation
// selectors).
[[nodiscard]] bool NuvJoinsPrevious(char32_t C);
