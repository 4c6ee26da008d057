// The edit's text model: characters over scalar values, positions and offsets, the caret and
// selection rules, and the replacements on them.
//
// A replacement names exactly what was removed and what was inserted, after the CR/LF and
// overwrite adjustments and after MaxLength had its say, so that a holder can record it and give
// the text back exactly.

#include "controls/edits/NuvEditTextModel.h"

#include "platform/text/Text.h"

#include <hb.h>

#include <algorithm>
#include <cstdlib>

// ---- characters ------------------------------------------------------------------------------

bool NuvJoinsPrevious(char32_t C) {
    // A scalar that joins the previous one never starts a character of its own. This covers the
    // listed scalars and ranges, and any scalar whose HarfBuzz general category is a mark.
    if (C == 0x200C || C == 0x200D) return true;
    if ((C >= 0xFE00 && C <= 0xFE0F) || (C >= 0xE0100 && C <= 0xE01EF) || (C >= 0x1F3FB && C <= 0x1F3FF))
        return true;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), hb_codepoint_t(C))) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        return true;
    default:
        return false;
    }
}

namespace {

// Latin Extended-A pairs: upper case at the even (or odd) member of each range.
bool PairUpperIsEven(char32_t C, bool& inPairs) {
    // Reports through inPairs whether C lies in one of the alternating ranges, and returns whether
    // the upper-case member is even there. Example: 0x101 is odd in a range with even upper case,
    // so NuvUpperChar gives 0x100. 0x13A is even in a range with odd upper case, so it counts as
    // lower already.
    inPairs = true;
    if ((C >= 0x100 && C <= 0x137) || (C >= 0x14A && C <= 0x177)) return true;
    if ((C >= 0x139 && C <= 0x148) || (C >= 0x179 && C <= 0x17E)) return false;
    inPairs = false;
    return false;
}

// CR and LF never join their neighbours, so each one is always a character of its own.
bool IsBreakScalar(char32_t C) {
    return C == U'\r' || C == U'\n';
}

// Returns the offset of each character start plus a final entry equal to the size. A scalar starts
// a character unless it joins the previous one, or follows 0x200D, with line breaks never joining.
// Example: 'e', U+0301, 'x' gives {0, 2, 3}, which is two characters.
std::vector<int> Segment(std::u32string_view s) {
    std::vector<int> bounds;
    bounds.reserve(s.size() + 1);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool joins = i > 0 && !IsBreakScalar(s[i]) && !IsBreakScalar(s[i - 1]) &&
                           (NuvJoinsPrevious(s[i]) || s[i - 1] == 0x200D);
        if (!joins) bounds.push_back(int(i));
    }
    bounds.push_back(int(s.size()));
    return bounds;
}

// The character starts of the text s would become with scalars [Offset, Offset + Count)
// replaced by With, from Offset to the end of With (inclusive): whether a scalar starts a
// character depends on it and the one before, so starts elsewhere only move.
template <class Text>
std::vector<int> SpliceBounds(const Text& s, int Offset, int Count, std::u32string_view With) {
    // Reads the text as it would be after the splice without building it. The scan goes one scalar
    // past With, because the scalar after it may start or stop joining. Example: "ab" with offset
    // 1, count 1 and With = U+0301 has newSize 2; index 1 joins 'a', so the result is {2}.
    const int inserted = int(With.size());
    const int newSize = int(s.size()) - Count + inserted;
    auto at = [&](int i) -> char32_t {
        if (i < Offset) return s[std::size_t(i)];
        if (i < Offset + inserted) return With[std::size_t(i - Offset)];
        return s[std::size_t(i - inserted + Count)];
    };
    std::vector<int> bounds;
    for (int i = Offset; i <= Offset + inserted; ++i) {
        if (i >= newSize) {
            bounds.push_back(newSize);
            break;
        }
        const bool joins = i > 0 && !IsBreakScalar(at(i)) && !IsBreakScalar(at(i - 1)) &&
                           (NuvJoinsPrevious(at(i)) || at(i - 1) == 0x200D);
        if (!joins) bounds.push_back(i);
    }
    return bounds;
}

} // namespace

// Uses fixed offsets per block: 32 for ASCII, for Latin-1 except 0xF7, for the listed Greek range
// except 0x3C2, and for 0x430–0x44F, and 80 for 0x450–0x45F. Example: 0x3B1 gives 0x391. Each
// scalar maps to exactly one scalar, which ChangeCase relies on.
char32_t NuvUpperChar(char32_t C) {
    if (C >= U'a' && C <= U'z') return C - 32;
    if (C >= 0xE0 && C <= 0xFE && C != 0xF7) return C - 32;
    if (C == 0xFF) return 0x178;
    bool pairs = false;
    const bool evenUpper = PairUpperIsEven(C, pairs);
    if (pairs) return ((C & 1) == 0) == evenUpper ? C : C - 1;
    if (C >= 0x3B1 && C <= 0x3C9 && C != 0x3C2) return C - 32;
    if (C >= 0x430 && C <= 0x44F) return C - 32;
    if (C >= 0x450 && C <= 0x45F) return C - 80;
    return C;
}

char32_t NuvLowerChar(char32_t C) {
    if (C >= U'A' && C <= U'Z') return C + 32;
    if (C >= 0xC0 && C <= 0xDE && C != 0xD7) return C + 32;
    if (C == 0x178) return 0xFF;
    bool pairs = false;
    const bool evenUpper = PairUpperIsEven(C, pairs);
    if (pairs) return ((C & 1) == 0) == evenUpper ? C + 1 : C;
    if (C >= 0x391 && C <= 0x3A9 && C != 0x3A2) return C + 32;
    if (C >= 0x410 && C <= 0x42F) return C + 32;
    if (C >= 0x400 && C <= 0x40F) return C + 80;
    return C;
}

int TNuvEditText::CountChars(std::u32string_view S) {
    // Subtracts the end entry that Segment appends; an empty string gives 0.
    return int(Segment(S).size()) - 1;
}

// ---- the text and positions ------------------------------------------------------------------

std::string TNuvEditText::Text() const {
    return EncodeUTF8(FChars.Head()) + EncodeUTF8(FChars.Tail());
}

// An identical text returns false and leaves the caret alone. Over MaxLength, the scalars are cut
// at the start of character MaxLength+1, read from the bounds before they are truncated to
// MaxLength starts plus the end.
bool TNuvEditText::Assign(const std::u32string& Value) {
    if (FChars.Equals(Value)) return false;
    FBounds.Assign(Segment(Value));
    FChars.Assign(Value);
    if (FMaxLength > 0 && Length() > FMaxLength) {
        FChars.Truncate(std::size_t(OffsetOf(FMaxLength + 1)));
        FBounds.Truncate(std::size_t(FMaxLength + 1));
    }
    FBounds.SetEnd(int(FChars.size()));
    FCurrentChar = FPrevCharPos = 1;
    FSelStart = 1;
    FSelLength = 0;
    return true;
}

int TNuvEditText::OffsetOf(int Pos) const {
    // Positions are 1-based characters and are clamped, so Length()+1 or anything past it yields
    // the end offset. Example: bounds {0, 2, 3} give position 2 → 2 and position 9 → 3.
    return FBounds[std::size_t(std::clamp(Pos, 1, Length() + 1) - 1)];
}

int TNuvEditText::PosOfOffset(int Offset) const {
    // An offset inside a character rounds up to the next character. Example: bounds {0, 2, 3} give
    // offset 1 → position 2, and any offset past the last start → Length()+1.
    auto it = std::lower_bound(FBounds.begin(), FBounds.end(), Offset);
    if (it == FBounds.end()) return Length() + 1;
    return int(it - FBounds.begin()) + 1;
}

std::u32string TNuvEditText::Chars(int Start, int Count) const {
    if (Count <= 0) return {};
    const int a = OffsetOf(Start), b = OffsetOf(Start + Count);
    return FChars.Substr(std::size_t(a), std::size_t(b - a));
}

std::string TNuvEditText::Copy(int Start, int Count) const {
    // The part of the range before position 1 is dropped from the count. Example: Start -1 and
    // Count 5 become Start 1 and Count 3.
    if (Start < 1) {
        Count += Start - 1;
        Start = 1;
    }
    return EncodeUTF8(Chars(Start, std::min(Count, Length() + 1 - Start)));
}

std::string TNuvEditText::CharAt(int Pos) const {
    if (Pos < 1 || Pos > Length()) return {};
    return EncodeUTF8(Chars(Pos, 1));
}

std::string TNuvEditText::EncodeSel() const {
    return EncodeUTF8(Chars(FSelStart, FSelLength));
}

bool TNuvEditText::IsPairCR(int Pos) const {
    // Pos < Length() makes sure the next character exists before its scalar is read.
    return Pos >= 1 && Pos < Length() && FChars[std::size_t(OffsetOf(Pos))] == U'\r' &&
           FChars[std::size_t(OffsetOf(Pos + 1))] == U'\n';
}

bool TNuvEditText::IsPairLF(int Pos) const {
    return IsPairCR(Pos - 1);
}

bool TNuvEditText::IsLineBreak(int Pos) const {
    return Pos >= 1 && Pos <= Length() && IsBreakScalar(FChars[std::size_t(OffsetOf(Pos))]);
}

// ---- words -----------------------------------------------------------------------------------

std::string TNuvEditText::DelimiterText() const {
    std::string s;
    for (int c = 0; c < 256; ++c)
        if (FDelimiters.test(std::size_t(c))) s += char(c);
    return s;
}

// Only single bytes can be delimiters: each char of Value sets one of 256 bits. The result tells
// whether the set changed.
bool TNuvEditText::SetDelimiterText(const std::string& Value) {
    const auto before = FDelimiters;
    FDelimiters.reset();
    for (char c : Value)
        FDelimiters.set(std::size_t(static_cast<unsigned char>(c)));
    return FDelimiters != before;
}

bool TNuvEditText::IsDelimiter(int Pos) const {
    if (Pos < 1 || Pos > Length()) return false;
    const int a = OffsetOf(Pos);
    // Only characters made of a single scalar below 256 can be delimiters; a letter carrying marks
    // never is.
    if (OffsetOf(Pos + 1) - a != 1) return false;
    const char32_t c = FChars[std::size_t(a)];
    return c < 256 && FDelimiters.test(std::size_t(c));
}

void TNuvEditText::WordAt(int Pos, int& Start, int& End) const {
    const int n = Length();
    Pos = std::clamp(Pos, 1, n + 1);
    // A caret just after a word, at the text end or on a delimiter, picks the word to its left.
    // Start equals End when there is no word, and End is one past the word's last character.
    if ((Pos > n || IsDelimiter(Pos)) && Pos > 1 && !IsDelimiter(Pos - 1)) --Pos;
    Start = End = Pos;
    if (Pos > n || IsDelimiter(Pos)) return;
    while (Start > 1 && !IsDelimiter(Start - 1))
        --Start;
    while (End <= n && !IsDelimiter(End))
        ++End;
}

int TNuvEditText::CountWords() const {
    int words = 0;
    bool inWord = false;
    for (int p = 1; p <= Length(); ++p) {
        // Line breaks end words as well as delimiters, so words are counted at each change from
        // separator to non-separator.
        const bool d = IsDelimiter(p) || IsLineBreak(p);
        if (!d && !inWord) ++words;
        inWord = !d;
    }
    return words;
}

std::string TNuvEditText::CurrentWord() const {
    int a = 0, b = 0;
    WordAt(FCurrentChar, a, b);
    return Copy(a, b - a);
}

int TNuvEditText::ParaStart() const {
    int p = FCurrentChar;
    // Scans back to just after the previous LF. ParaEnd stops on either CR or LF.
    while (p > 1 && FChars[std::size_t(OffsetOf(p - 1))] != U'\n')
        --p;
    return p;
}

int TNuvEditText::ParaEnd() const {
    int p = FCurrentChar;
    while (p <= Length() && !IsLineBreak(p))
        ++p;
    return p;
}

int TNuvEditText::NextWord() const {
    int p = FCurrentChar;
    const int n = Length();
    // One delimiter under the caret is skipped, then it runs to the next delimiter, so it lands at
    // the end of the following word. Example: with space as a delimiter, "ab cd" with the caret at
    // 3 gives 6.
    if (p <= n && IsDelimiter(p)) ++p;
    while (p <= n && !IsDelimiter(p))
        ++p;
    return p;
}

// 0 on an empty text: the caret stays where it is.
int TNuvEditText::PrevWord() const {
    int p = std::min(FCurrentChar, Length());
    if (p < 1) return 0;
    if (IsDelimiter(p)) --p;
    while (p > 1 && !IsDelimiter(p - 1))
        --p;
    return std::max(p, 1);
}

int TNuvEditText::Find(std::u32string_view S, TNuvSearchStart From, bool CaseSensitive, bool WholeWords,
                       TNuvSearchDirection Direction) const {
    const int n = Length();
    const int m = CountChars(S);
    // Lengths are counted in characters. A needle longer than the text, or empty, never matches.
    if (n == 0 || m == 0 || m > n) return 0;
    auto fold = [&](std::u32string s) {
        if (!CaseSensitive)
            for (char32_t& c : s)
                c = NuvUpperChar(c);
        return s;
    };
    const std::u32string needle = fold(std::u32string(S));
    auto matches = [&](int p) {
        if (fold(Chars(p, m)) != needle) return false;
        if (!WholeWords) return true;
        // A whole word needs a delimiter or a text edge on both sides; p + m > n means the match
        // reaches the text end.
        return (p == 1 || IsDelimiter(p - 1)) && (p + m > n || IsDelimiter(p + m));
    };
    if (Direction == sdDown) {
        const int start = From == stTop ? 1 : From == stBottom ? n : std::min(FCurrentChar, n);
        for (int p = start; p + m - 1 <= n; ++p)
            if (matches(p)) return p;
        return 0;
    }
    // Searching up, the last candidate ends just before the selection start (or the caret).
    // Example: a selection at 10 with m = 3 tries 7 first, covering 7–9.
    const int last = From == stBottom ? n - m + 1
                     : From == stTop  ? 0
                                      : (FSelLength > 0 ? FSelStart : std::min(FCurrentChar, n + 1)) - m;
    for (int p = std::min(last, n - m + 1); p >= 1; --p)
        if (matches(p)) return p;
    return 0;
}

// ---- caret and selection ---------------------------------------------------------------------

void TNuvEditText::SetCaretPos(int Value) {
    // The previous position is kept so that FollowCaret can tell which end of the selection the
    // caret left.
    FPrevCharPos = FCurrentChar;
    FCurrentChar = std::clamp(Value, 1, Length() + 1);
    // A click or a drag can aim between CR and LF; the caret stands before the pair.
    if (IsPairLF(FCurrentChar)) --FCurrentChar;
}

bool TNuvEditText::SetSelStart(int Value) {
    Value = std::clamp(Value, 1, Length() + 1);
    if (FSelStart == Value) return false;
    FSelStart = Value;
    // The length shrinks so the selection never passes the text end.
    FSelLength = std::min(FSelLength, Length() + 1 - FSelStart);
    return true;
}

bool TNuvEditText::SetSelLength(int Value) {
    Value = std::clamp(Value, 0, Length() + 1 - FSelStart);
    if (FSelLength == Value) return false;
    FSelLength = Value;
    // An emptied selection moves onto the caret.
    if (Value == 0) FSelStart = FCurrentChar;
    return true;
}

// With a selection, the end the caret did not leave stays as the anchor. Example: S=5 and L=3; a
// caret moving from 5 to 3 selects 3..7 (length 5), while one moving from 8 to 3 selects 3..4. The
// result is true only if the selection moved and it was, or now is, non-empty.
bool TNuvEditText::FollowCaret(bool Extend) {
    const int S = FSelStart, L = FSelLength, C = FCurrentChar, P = FPrevCharPos;
    if (!Extend) {
        FSelLength = 0;
        FSelStart = C;
    } else if (L != 0) {
        if (C <= S) {
            FSelLength = P == S ? S + L - C : S - C;
            FSelStart = C;
        } else if (C >= S + L) {
            if (S >= P) FSelStart = S + L;
            FSelLength = C - FSelStart;
        } else if (P < C) {
            FSelLength = S + L - C;
            FSelStart = C;
        } else {
            FSelLength = C - S;
        }
    } else {
        FSelLength = std::abs(P - C);
        if (C < P) FSelStart = C;
    }
    if (FSelLength < 0) {
        FSelStart += FSelLength;
        FSelLength = -FSelLength;
    }
    return (FSelStart != S || FSelLength != L) && (L != 0 || FSelLength != 0);
}

void TNuvEditText::SelectCurrentWord() {
    int a = 0, b = 0;
    WordAt(FCurrentChar, a, b);
    // The caret goes to the word's end. SelectLeftWord skips delimiters first and puts the caret
    // at the word start.
    SetCaretPos(b);
    Select(a, b - a);
}

void TNuvEditText::SelectLeftWord() {
    int p = FCurrentChar;
    while (p > 1 && IsDelimiter(p - 1))
        --p;
    int a = 0, b = 0;
    WordAt(p > 1 ? p - 1 : p, a, b);
    SetCaretPos(a);
    Select(a, b - a);
}

void TNuvEditText::SelectRightWord() {
    int p = FCurrentChar;
    while (p <= Length() && IsDelimiter(p))
        ++p;
    int a = 0, b = 0;
    WordAt(p, a, b);
    SetCaretPos(b);
    Select(a, b - a);
}

// ---- edits -----------------------------------------------------------------------------------

// From the starts that change alone.
int TNuvEditText::CountAfterReplace(int Offset, int Count, std::u32string_view With) const {
    // The count is the starts before Offset, plus the recomputed starts of the spliced region,
    // plus the starts after the replaced range, minus the end entry. Example: "ab" (bounds {0, 1,
    // 2}) with offset 1 and count 1 replaced by "xy" gives 1 + 3 + 0 - 1 = 3.
    const auto lo = std::lower_bound(FBounds.begin(), FBounds.end(), Offset) - FBounds.begin();
    const auto hi = std::upper_bound(FBounds.begin(), FBounds.end(), Offset + Count) - FBounds.begin();
    return int(lo) + int(SpliceBounds(FChars, Offset, Count, With).size()) +
           int(FBounds.size() - std::size_t(hi)) - 1;
}

std::u32string TNuvEditText::FitToMaxLength(std::u32string V) const {
    if (FMaxLength <= 0 || V.empty()) return V;
    const int from = OffsetOf(FSelStart), count = OffsetOf(FSelStart + FSelLength) - from;
    // The count grows with the prefix: find the longest that fits by halving.
    const std::vector<int> starts = Segment(V);
    auto fits = [&](int end) {
        return CountAfterReplace(from, count, std::u32string_view(V).substr(0, std::size_t(end))) <=
               FMaxLength;
    };
    // The cut is made only at character starts of V. Example: MaxLength 5, an empty selection in a
    // 3-character text, and V = "wxyz" keep "wx".
    std::size_t lo = 0, hi = starts.size() - 1; // starts[lo] fits (0 always does)
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (fits(starts[mid]))
            lo = mid;
        else
            hi = mid - 1;
    }
    V.resize(std::size_t(starts[lo]));
    return V;
}

void TNuvEditText::ReplaceScalars(int Offset, int Count, std::u32string_view With) {
    // Count is clipped to the text end. The observer receives the scalar counts and the change in
    // character count.
    Count = std::min(Count, int(FChars.size()) - Offset);
    const int length = Length();
    const std::vector<int> middle = SpliceBounds(FChars, Offset, Count, With);
    const auto lo = std::lower_bound(FBounds.begin(), FBounds.end(), Offset) - FBounds.begin();
    const auto hi = std::upper_bound(FBounds.begin(), FBounds.end(), Offset + Count) - FBounds.begin();
    // The starts after the change follow the new end (they are kept relative to it).
    FBounds.Replace(std::size_t(lo), std::size_t(hi - lo), middle);
    FChars.Replace(std::size_t(Offset), std::size_t(Count), With);
    FBounds.SetEnd(int(FChars.size()));
    if (FObserver) FObserver->Replaced(Offset, Count, int(With.size()), Length() - length);
}

TNuvTextChange TNuvEditText::Replace(int Start, int Count, std::u32string With, bool Overwrite) {
    const int n = Length();
    int S = std::clamp(Start, 1, n + 1);
    // Positions are clamped first. A range then grows to take both halves of a CR/LF pair.
    // Example: in "a\r\nb", Start 2 with Count 1 becomes 2..3, and Start 3 with Count 1 also
    // becomes 2..3.
    int L = std::clamp(Count, 0, n + 1 - S);
    const int S0 = S;
    if (L > 0) {
        // A CR/LF pair is never split.
        if (IsPairCR(S + L - 1)) ++L;
        if (IsPairLF(S)) {
            --S;
            ++L;
        }
    } else {
        if (IsPairLF(S)) --S;
        // Overwriting takes the character at the caret, never a line break: typing at the end
        // of a line must not join it to the next.
        if (Overwrite && !With.empty() && S <= n && !IsLineBreak(S)) L = 1;
    }
    TNuvTextChange c;
    c.Offset = OffsetOf(S);
    c.At = std::min(S0, S);
    // Taken before the change, so undo can put the caret back where it was.
    c.CaretOffset = OffsetOf(FCurrentChar);
    c.Removed = FChars.Substr(std::size_t(c.Offset), std::size_t(OffsetOf(S + L) - c.Offset));
    if (FObserver) {
        FObserver->BeforeDelete(c.Removed);
        FObserver->BeforeInsert(With);
    }
    // An insertion that would pass MaxLength is dropped whole, not shortened; the removal still
    // takes place.
    if (FMaxLength > 0 && !With.empty() &&
        CountAfterReplace(c.Offset, int(c.Removed.size()), With) > FMaxLength)
        With.clear();
    if (c.Removed.empty() && With.empty()) return c;
    c.Inserted = std::move(With);
    ReplaceScalars(c.Offset, int(c.Removed.size()), c.Inserted);
    return c;
}

void TNuvEditText::CollapseAfter(const TNuvTextChange& Change, bool KeepLength) {
    // The caret goes after the inserted text. KeepLength keeps the old selection length starting
    // there.
    SetCaretPos(PosOfOffset(Change.Offset + int(Change.Inserted.size())));
    if (!KeepLength) FSelLength = 0;
    FSelStart = FCurrentChar;
}

bool TNuvEditText::ChangeCase(bool Upper) {
    std::u32string s = FChars.Str();
    for (char32_t& c : s)
        c = Upper ? NuvUpperChar(c) : NuvLowerChar(c);
    if (FChars.Equals(s)) return false;
    // Assign resets the caret and the selection to 1, so they are saved here and clamped back
    // afterwards.
    const int caret = FCurrentChar, start = FSelStart, length = FSelLength;
    Assign(s);
    // The characters stay where they were (one scalar maps to one); MaxLength may have cut some.
    FCurrentChar = std::min(caret, Length() + 1);
    FSelStart = std::min(start, Length() + 1);
    FSelLength = std::min(length, Length() + 1 - FSelStart);
    return true;
}

TNuvTextChange TNuvEditText::ReplaceSelection(const std::string& S, bool Overwrite) {
    TNuvTextChange c = Replace(FSelStart, FSelLength, DecodeUTF8(S), Overwrite);
    CollapseAfter(c);
    return c;
}

TNuvTextChange TNuvEditText::Insert(int At, const std::string& S) {
    // Insert and Delete never overwrite; ReplaceSelection follows its caller's Overwrite.
    TNuvTextChange c = Replace(At, 0, DecodeUTF8(S), false);
    CollapseAfter(c);
    return c;
}

TNuvTextChange TNuvEditText::Delete(int Start, int Count) {
    TNuvTextChange c = Replace(Start, Count, {}, false);
    CollapseAfter(c);
    return c;
}
