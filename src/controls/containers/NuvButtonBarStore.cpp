// Keeping the button bar's layout: the text form of its sections (in a stream or a file) and the
// ini form. Both readers are written for stores that were damaged or written by someone else: the
// text form is read whole before anything changes, and the ini form clamps every count and index
// it reads.
//
// The text form:
//   object TNuvButtonBarSections
//     Sections = <
//       item
//         Caption = 'Section one'
//         ...
//         Items = <
//           item
//             Caption = 'It''s'#10'two lines'
//           end>
//       end>
//   end
// Strings are quoted with ' (doubled inside), and bytes below 32 are written as #n between the
// quoted parts. Properties the reader does not know are skipped, so newer files still load.

#include "controls/containers/NuvButtonBarStore.h"

#include "controls/containers/NuvButtonBar.h"

#include "platform/core/IniFiles.h"
#include "platform/io/FileLoad.h"
#include "platform/io/FileSave.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace {

// A layout file bigger than this is not one.
constexpr std::size_t MaxLayoutBytes = 64u << 20;

// Writes a string in the text form. Printable runs go inside single quotes, with each quote
// doubled, and each byte below 32 goes outside them as #n. For example, It's, a line break, then
// two gives 'It''s'#10'two'. A lone line break gives #10.
std::string Quote(const std::string& s) {
    std::string out;
    bool open = false;
    for (unsigned char ch : s) {
        // A control byte first closes any open quoted run, so #n never lands inside quotes, where
        // the reader would take it as plain text.
        if (ch < 32) {
            if (open) out += '\'';
            open = false;
            out += '#' + std::to_string(ch);
            continue;
        }
        if (!open) out += '\'';
        open = true;
        // Doubling the quote lets the reader tell a quote inside the text from the end of the run.
        if (ch == '\'') out += '\'';
        out += char(ch);
    }
    if (open) out += '\'';
    // Only the empty string reaches here with nothing written. Writing '' keeps the value a string
    // token the reader accepts.
    if (out.empty()) out = "''";
    return out;
}

const char* BoolText(bool b) {
    return b ? "True" : "False";
}

// ---- reading ------------------------------------------------------------------------------------

struct TToken {
    // tkEnd is the default, so a token reset by Next stays tkEnd once the text has run out.
    enum TKind { tkEnd, tkIdent, tkNumber, tkString, tkSymbol } Kind = tkEnd;
    std::string Text;
    long long Number = 0;
};

class TLayoutReader {
public:
    // Next is called at once so that FTok always holds the token still to be looked at. Every rule
    // below reads FTok and calls Next when it consumes that token.
    explicit TLayoutReader(std::string_view text) : FText(text) { Next(); }

    // The sections described, or nothing when the text is not a layout.
    std::optional<std::vector<std::unique_ptr<TNuvButtonBarSection>>> Read() {
        // Sections are built with no owning bar and are handed to the store only after the whole
        // text has been read correctly.
        std::vector<std::unique_ptr<TNuvButtonBarSection>> sections;
        if (!Word("object") || !Ident()) return std::nullopt;
        while (FTok.Kind == TToken::tkIdent && !Is("end")) {
            const std::string name = FTok.Text;
            Next();
            if (!Symbol('=')) return std::nullopt;
            if (SameText(name, "Sections")) {
                if (!ReadCollection([&] {
                        // Going past MaxStoredSections fails the whole read, not just the extra
                        // sections.
                        if (int(sections.size()) >= TNuvButtonBarStore::MaxStoredSections) return false;
                        sections.push_back(std::make_unique<TNuvButtonBarSection>(nullptr));
                        return ReadSection(*sections.back());
                    }))
                    return std::nullopt;
            } else if (!SkipValue()) {
                // Reached when SkipValue meets a value it cannot skip. It takes only a single
                // identifier, number or string, so an unknown property holding a < > collection
                // fails the read.
                return std::nullopt;
            }
        }
        // The closing end must be followed by nothing but whitespace; any text after it fails the
        // read.
        if (!Word("end") || FTok.Kind != TToken::tkEnd) return std::nullopt;
        return sections;
    }

private:
    bool ReadSection(TNuvButtonBarSection& s) {
        while (FTok.Kind == TToken::tkIdent && !Is("end")) {
            const std::string name = FTok.Text;
            Next();
            if (!Symbol('=')) return false;
            if (SameText(name, "Items")) {
                if (!ReadCollection([&] {
                        // Items are limited per section and, through FItemsRead, across all
                        // sections together. Reaching either limit fails the whole read.
                        if (s.ItemCount() >= TNuvButtonBarStore::MaxStoredItems ||
                            FItemsRead >= TNuvButtonBarStore::MaxStoredTotalItems)
                            return false;
                        ++FItemsRead;
                        // The item returned by AddItem is filled in place. If reading it fails,
                        // Read returns nothing and the partly read sections are discarded with it.
                        return ReadItem(s.AddItem());
                    }))
                    return false;
                // ReadCollection has already consumed the Items value, so the loop goes straight
                // to the next property and skips the ok check below.
                continue;
            }
            bool ok = true;
            if (SameText(name, "Caption"))
                ok = String([&](std::string v) { s.SetCaption(v); });
            else if (SameText(name, "Hint"))
                ok = String([&](std::string v) { s.SetHint(v); });
            else if (SameText(name, "Enabled"))
                ok = Bool([&](bool v) { s.SetEnabled(v); });
            else if (SameText(name, "Visible"))
                ok = Bool([&](bool v) { s.SetVisible(v); });
            else if (SameText(name, "UseSmallImages"))
                ok = Bool([&](bool v) { s.SetUseSmallImages(v); });
            else if (SameText(name, "ReadOnly"))
                ok = Bool([&](bool v) { s.SetReadOnly(v); });
            else if (SameText(name, "ShowHint"))
                ok = Bool([&](bool v) { s.SetShowHint(v); });
            else if (SameText(name, "ParentFont"))
                ok = Bool([&](bool v) { s.SetParentFont(v); });
            else if (SameText(name, "ItemParentFont"))
                ok = Bool([&](bool v) { s.SetItemParentFont(v); });
            else if (SameText(name, "TransparentGlyphs"))
                ok = Bool([&](bool v) { s.SetTransparentGlyphs(v); });
            else if (SameText(name, "MultiLine"))
                ok = Bool([&](bool v) { s.SetMultiLine(v); });
            else if (SameText(name, "BtnMinHeight"))
                ok = Int(0, 1 << 20, [&](int v) { s.SetBtnMinHeight(v); });
            else if (SameText(name, "ListIndex"))
                ok = Int(0, 1 << 20, [&](int v) { s.SetListIndex(v); });
            else if (SameText(name, "ItemOrientation")) {
                // The name is looked up first and the token kind checked after. So a quoted
                // 'ioAuto', which is a string token, is refused even though its text matches.
                const auto v = NuvItemOrientationInfo().Value(FTok.Text);
                ok = FTok.Kind == TToken::tkIdent && v.has_value();
                if (ok) {
                    s.SetItemOrientation(TNuvItemOrientation(*v));
                    Next();
                }
            } else
                ok = SkipValue();
            // A value of the wrong kind, or out of range, for any property fails the section and
            // with it the whole read.
            if (!ok) return false;
        }
        return Word("end");
    }

    bool ReadItem(TNuvButtonBarItem& item) {
        while (FTok.Kind == TToken::tkIdent && !Is("end")) {
            const std::string name = FTok.Text;
            Next();
            if (!Symbol('=')) return false;
            bool ok = true;
            if (SameText(name, "Caption"))
                ok = String([&](std::string v) { item.SetCaption(v); });
            else if (SameText(name, "Hint"))
                ok = String([&](std::string v) { item.SetHint(v); });
            else if (SameText(name, "Enabled"))
                ok = Bool([&](bool v) { item.SetEnabled(v); });
            else if (SameText(name, "Visible"))
                ok = Bool([&](bool v) { item.SetVisible(v); });
            else if (SameText(name, "ImageIndex"))
                ok = Int(-1, 1 << 30, [&](int v) { item.SetImageIndex(v); });
            else if (SameText(name, "Height"))
                ok = Int(-1, 1 << 16, [&](int v) { item.SetHeight(v); });
            else if (SameText(name, "Cursor"))
                ok = Int(-32768, 32767, [&](int v) { item.SetCursor(TCursor(v)); });
            else if (SameText(name, "Tag")) {
                // Tag takes any number token, with no range limit beyond what fits in a long long.
                ok = FTok.Kind == TToken::tkNumber;
                if (ok) {
                    item.SetTag(FTok.Number);
                    Next();
                }
            } else
                ok = SkipValue();
            if (!ok) return false;
        }
        return Word("end");
    }

    // Reads < item ... end item ... end >, and an empty <> is allowed. At the end of the text
    // neither > nor item matches, so the loop stops with failure instead of running on.
    template <class F> bool ReadCollection(F&& readOne) {
        if (!Symbol('<')) return false;
        while (!IsSymbol('>')) {
            if (!Word("item")) return false;
            if (!readOne()) return false;
        }
        return Symbol('>');
    }

    template <class F> bool String(F&& set) {
        if (FTok.Kind != TToken::tkString) return false;
        set(FTok.Text);
        Next();
        return true;
    }
    template <class F> bool Bool(F&& set) {
        if (FTok.Kind != TToken::tkIdent || !(Is("True") || Is("False"))) return false;
        set(Is("True"));
        Next();
        return true;
    }
    // The range is checked on the long long before it is narrowed to int, so the cast cannot wrap.
    // For ImageIndex, 2000000000 is above 1 << 30 (1073741824) and fails the read.
    template <class F> bool Int(long long lo, long long hi, F&& set) {
        if (FTok.Kind != TToken::tkNumber || FTok.Number < lo || FTok.Number > hi) return false;
        set(int(FTok.Number));
        Next();
        return true;
    }
    // Only a single token is skipped; symbols, including a leading <, are refused.
    bool SkipValue() {
        if (FTok.Kind == TToken::tkIdent || FTok.Kind == TToken::tkNumber || FTok.Kind == TToken::tkString) {
            Next();
            return true;
        }
        return false;
    }

    [[nodiscard]] bool Is(std::string_view word) const {
        return FTok.Kind == TToken::tkIdent && SameText(FTok.Text, word);
    }
    [[nodiscard]] bool IsSymbol(char c) const {
        return FTok.Kind == TToken::tkSymbol && FTok.Text.size() == 1 && FTok.Text[0] == c;
    }
    bool Word(std::string_view word) {
        if (!Is(word)) return false;
        Next();
        return true;
    }
    bool Ident() {
        if (FTok.Kind != TToken::tkIdent) return false;
        Next();
        return true;
    }
    bool Symbol(char c) {
        if (!IsSymbol(c)) return false;
        Next();
        return true;
    }

    // Each call replaces FTok with the next token. Only space, tab, CR and LF count as whitespace
    // between tokens.
    void Next() {
        FTok = TToken{};
        while (FPos < FText.size() &&
               (FText[FPos] == ' ' || FText[FPos] == '\t' || FText[FPos] == '\r' || FText[FPos] == '\n'))
            ++FPos;
        if (FPos >= FText.size()) return;
        const char ch = FText[FPos];
        const auto isWord = [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                   c == '.';
        };
        // An identifier starts with a letter or underscore and may go on with digits and dots, so
        // Form1.Items is one token.
        if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_') {
            const std::size_t start = FPos;
            while (FPos < FText.size() && isWord(FText[FPos]))
                ++FPos;
            FTok.Kind = TToken::tkIdent;
            FTok.Text = std::string(FText.substr(start, FPos - start));
            return;
        }
        // A number is an optional minus sign followed by decimal digits. A lone -, or a value
        // outside the long long range, makes from_chars fail, and the text is treated as bad.
        if ((ch >= '0' && ch <= '9') || ch == '-') {
            const std::size_t start = FPos++;
            while (FPos < FText.size() && FText[FPos] >= '0' && FText[FPos] <= '9')
                ++FPos;
            long long v = 0;
            const auto r = std::from_chars(FText.data() + start, FText.data() + FPos, v);
            if (r.ec != std::errc() || r.ptr != FText.data() + FPos) return Bad();
            FTok.Kind = TToken::tkNumber;
            FTok.Number = v;
            return;
        }
        if (ch == '\'' || ch == '#') {
            std::string s;
            // A string token is a run of quoted parts and #n parts with nothing between them:
            // 'a'#10'b' gives a, a line break, then b. A space ends the token, so 'a' 'b' is two
            // tokens and fails where one string is expected.
            while (FPos < FText.size() && (FText[FPos] == '\'' || FText[FPos] == '#')) {
                if (FText[FPos] == '#') {
                    const std::size_t start = ++FPos;
                    while (FPos < FText.size() && FText[FPos] >= '0' && FText[FPos] <= '9')
                        ++FPos;
                    int v = 0;
                    const auto r = std::from_chars(FText.data() + start, FText.data() + FPos, v);
                    // A # must be followed by at least one digit, giving a value from 0 to 255.
                    // Both #256 and a bare # make the text bad.
                    if (r.ec != std::errc() || FPos == start || v < 0 || v > 255) return Bad();
                    s += char(v);
                    continue;
                }
                ++FPos;
                for (;;) {
                    // A quoted part may not run past a line break or the end of the text.
                    if (FPos >= FText.size() || FText[FPos] == '\n') return Bad();
                    if (FText[FPos] == '\'') {
                        // Two quotes in a row stand for one quote in the text; a single quote ends
                        // the part.
                        if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
                            s += '\'';
                            FPos += 2;
                            continue;
                        }
                        ++FPos;
                        break;
                    }
                    s += FText[FPos++];
                }
            }
            FTok.Kind = TToken::tkString;
            FTok.Text = std::move(s);
            return;
        }
        if (ch == '=' || ch == '<' || ch == '>' || ch == ':') {
            FTok.Kind = TToken::tkSymbol;
            FTok.Text = std::string(1, ch);
            ++FPos;
            return;
        }
        Bad();
    }
    // Anything the form does not know ends the reading (a symbol no rule accepts).
    void Bad() {
        // Moving FPos to the end means later calls to Next give only tkEnd. The ? symbol matches
        // no rule, so reading fails at the next check.
        FTok = TToken{TToken::tkSymbol, "?", 0};
        FPos = FText.size();
    }

    // FText only views the caller's text, which must outlive the reader. LoadFromStream uses the
    // reader within a single expression over its own local string.
    std::string_view FText;
    std::size_t FPos = 0;
    TToken FTok;
    int FItemsRead = 0; // in all sections
};

} // namespace

// ---- the sections ---------------------------------------------------------------------------------

TNuvButtonBarSection& TNuvButtonBarStore::At(int Index) const {
    // Throws std::out_of_range naming the index, for example Section index out of bounds (7), for
    // any index outside 0 to Count()-1.
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("Section index out of bounds (" + std::to_string(Index) + ")");
    return *FSections[std::size_t(Index)];
}

TNuvButtonBarSection& TNuvButtonBarStore::Insert(int Index) {
    // An out-of-range index is clamped, not refused. With 3 sections, Insert(99) appends at 3 and
    // Insert(-5) inserts at 0. The new section belongs to this bar.
    Index = std::clamp(Index, 0, Count());
    return **FSections.insert(FSections.begin() + Index, std::make_unique<TNuvButtonBarSection>(&FBar));
}

// At is called only for its bounds check, so a bad index throws before the vector is touched.
void TNuvButtonBarStore::Erase(int Index) {
    (void)At(Index);
    FSections.erase(FSections.begin() + Index);
}

void TNuvButtonBarStore::Move(int CurIndex, int NewIndex) {
    (void)At(CurIndex);
    // NewIndex is clamped against the count before removal, and that bound is also the highest
    // index after reinsertion. With 3 sections, Move(0, 5) takes NewIndex as 2 and puts the first
    // section last.
    NewIndex = std::clamp(NewIndex, 0, Count() - 1);
    auto section = std::move(FSections[std::size_t(CurIndex)]);
    FSections.erase(FSections.begin() + CurIndex);
    FSections.insert(FSections.begin() + NewIndex, std::move(section));
}

void TNuvButtonBarStore::Clear() {
    FSections.clear();
}

// Searches forward from Index and wraps around. With 4 sections and only section 1 visible,
// FirstVisibleFrom(2) checks 2, 3, 0, 1 and returns 1. An out-of-range Index starts at 0, and no
// sections or none visible gives -1.
int TNuvButtonBarStore::FirstVisibleFrom(int Index) const {
    const int n = Count();
    if (n == 0) return -1;
    if (Index < 0 || Index >= n) Index = 0;
    for (int k = 0; k < n; ++k) {
        const int i = (Index + k) % n;
        if (FSections[std::size_t(i)]->Visible()) return i;
    }
    return -1;
}

// ---- the text form --------------------------------------------------------------------------------

bool TNuvButtonBarStore::LoadFromStream(std::istream& stream) {
    std::string text;
    char buffer[65536];
    // read fails on the last partial chunk, but gcount still holds its size, so that chunk is
    // appended. The next pass reads nothing and ends the loop.
    while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0) {
        text.append(buffer, std::size_t(stream.gcount()));
        // The size is checked after each chunk, so reading stops at most one 64 KiB chunk past
        // MaxLayoutBytes (64 MiB). The load then fails with the sections unchanged.
        if (text.size() > MaxLayoutBytes) return false;
    }
    // The whole text is parsed before any section changes, so a bad layout returns false and
    // leaves the bar as it was.
    auto sections = TLayoutReader(text).Read();
    if (!sections) return false;
    FBar.ClearSections();
    for (auto& s : *sections) {
        // The sections were read with no bar, so each is tied to this one as it moves into the
        // store.
        s->FBar = &FBar;
        FSections.push_back(std::move(s));
    }
    // EndSectionsReplace gets no open index here, whereas LoadFromIni passes one.
    FBar.EndSectionsReplace(std::nullopt);
    return true;
}

void TNuvButtonBarStore::StoreToStream(std::ostream& stream) const {
    // The text is built in full and then written to the stream in one step. Every section and item
    // property is written, so a file holds the whole layout whatever the ini options say.
    std::ostringstream out;
    out << "object TNuvButtonBarSections\n  Sections = <";
    for (const auto& sp : FSections) {
        TNuvButtonBarSection& s = *sp;
        out << "\n    item\n";
        out << "      Caption = " << Quote(s.Caption()) << '\n';
        out << "      Hint = " << Quote(s.Hint()) << '\n';
        out << "      Enabled = " << BoolText(s.Enabled()) << '\n';
        out << "      Visible = " << BoolText(s.Visible()) << '\n';
        out << "      UseSmallImages = " << BoolText(s.UseSmallImages()) << '\n';
        out << "      ReadOnly = " << BoolText(s.ReadOnly()) << '\n';
        out << "      ShowHint = " << BoolText(s.ShowHint()) << '\n';
        out << "      ParentFont = " << BoolText(s.ParentFont()) << '\n';
        out << "      ItemParentFont = " << BoolText(s.ItemParentFont()) << '\n';
        out << "      TransparentGlyphs = " << BoolText(s.TransparentGlyphs()) << '\n';
        out << "      MultiLine = " << BoolText(s.MultiLine()) << '\n';
        out << "      ItemOrientation = " << NuvItemOrientationInfo().Name(s.ItemOrientation()) << '\n';
        out << "      BtnMinHeight = " << s.BtnMinHeight() << '\n';
        out << "      ListIndex = " << s.ListIndex() << '\n';
        out << "      Items = <";
        for (int j = 0; j < s.ItemCount(); ++j) {
            const TNuvButtonBarItem& item = s.Items(j);
            out << "\n        item\n";
            out << "          Caption = " << Quote(item.Caption()) << '\n';
            out << "          Hint = " << Quote(item.Hint()) << '\n';
            out << "          Enabled = " << BoolText(item.Enabled()) << '\n';
            out << "          Visible = " << BoolText(item.Visible()) << '\n';
            out << "          ImageIndex = " << item.ImageIndex() << '\n';
            out << "          Height = " << item.Height() << '\n';
            out << "          Cursor = " << item.Cursor() << '\n';
            out << "          Tag = " << item.Tag() << '\n';
            out << "        end";
        }
        out << ">\n    end";
    }
    out << ">\nend\n";
    stream << out.str();
}

bool TNuvButtonBarStore::LoadFromFile(const std::string& filename) {
    std::string bytes;
    // Any result other than Loaded gives false, and the bar stays as it was.
    if (LoadWholeFile(filename, bytes) != TFileLoadResult::Loaded) return false;
    std::istringstream in(bytes);
    return LoadFromStream(in);
}

void TNuvButtonBarStore::StoreToFile(const std::string& filename) const {
    std::ostringstream out;
    StoreToStream(out);
    std::string error;
    // A failed save throws std::runtime_error carrying the message SaveWholeFile reported.
    if (!SaveWholeFile(filename, out.str(), &error)) throw std::runtime_error(error);
}

// ---- the ini form ---------------------------------------------------------------------------------

void TNuvButtonBarStore::ReadIniSettings() {
    // When NuvIniStorage gives no ini object for FIniUse and FIniLink, nothing is read.
    // WriteIniSettings below behaves the same way.
    if (TCustomIniFile* ini = NuvIniStorage(FIniUse, FIniLink)) LoadFromIni(*ini);
}

void TNuvButtonBarStore::WriteIniSettings() const {
    if (TCustomIniFile* ini = NuvIniStorage(FIniUse, FIniLink)) StoreToIni(*ini);
}

void TNuvButtonBarStore::LoadFromIni(TCustomIniFile& Ini) {
    const std::string& S = FIniSection;
    const std::string& K = FIniKey;
    const auto has = [this](TNuvBBIniSaveOption o) { return Has(o); };
    // This BeginSectionsReplace is paired with the EndSectionsReplace near the end. Every path
    // through this method reaches that call.
    FBar.BeginSectionsReplace();
    // A stored count of 0 (or none at all) leaves the designed sections; a count keeps the
    // sections there are up to it, so nothing of theirs that the store does not hold is lost.
    const int secCount = std::clamp(Ini.ReadInteger(S, K + "SecCount", 0), 0, MaxStoredSections);
    // With 3 designed sections, a stored SecCount of 5 appends 2 default sections, and a stored
    // count of 2 removes the last one. A negative count clamps to 0 and leaves the sections alone.
    if (secCount > 0) {
        while (Count() > secCount)
            FSections.pop_back();
        while (Count() < secCount)
            FSections.push_back(std::make_unique<TNuvButtonBarSection>(&FBar));
    }
    int itemBudget = MaxStoredTotalItems;
    // The per-section keys are read for each section even when SecCount was 0. Keys are built from
    // K and the index: with K set to BB, section 2's caption is under BBSecName2 and its item 3's
    // caption under BBSection2ItemName3.
    for (int i = 0; i < Count(); ++i) {
        TNuvButtonBarSection& s = At(i);
        const std::string n = std::to_string(i);
        // A missing key falls back to the current value for captions, hints, list index and image
        // index. IconSmall instead falls back to false, SecScrollPos to 0 and ItemEnabled to true.
        if (has(ssSectionName)) s.SetCaption(Ini.ReadString(S, K + "SecName" + n, s.Caption()));
        if (has(ssSectionListIndex))
            s.SetListIndex(std::max(0, Ini.ReadInteger(S, K + "SecListIndex" + n, s.ListIndex())));
        if (has(ssIconState)) s.SetUseSmallImages(Ini.ReadBool(S, K + "IconSmall" + n, false));
        if (has(ssSectionHint)) s.SetHint(Ini.ReadString(S, K + "SecHint" + n, s.Hint()));
        if (has(ssSectionScrollPos))
            s.SetScrollPos(std::max(0, Ini.ReadInteger(S, K + "SecScrollPos" + n, 0)));
        // The items of all sections together stay within the limit too.
        const int itemCount = std::clamp(Ini.ReadInteger(S, K + "ItemCount" + n, 0), 0,
                                         std::clamp(itemBudget, 0, MaxStoredItems));
        // A section with no stored item count keeps its items, and those items still use up
        // budget. For example, with 10 left, section 0 storing 4 leaves 6. Section 1 storing 0 but
        // holding 7 items leaves -1, so section 2 then clamps its count to 0 and keeps its items
        // unread.
        itemBudget -= itemCount > 0 ? itemCount : s.ItemCount();
        if (itemCount == 0) continue;
        while (s.ItemCount() > itemCount)
            s.FItems.pop_back();
        while (s.ItemCount() < itemCount)
            s.FItems.push_back(std::make_unique<TNuvButtonBarItem>(&s));
        const std::string P = K + "Section" + n;
        for (int j = 0; j < itemCount; ++j) {
            TNuvButtonBarItem& item = s.Items(j);
            const std::string m = std::to_string(j);
            if (has(ssItemNames)) item.SetCaption(Ini.ReadString(S, P + "ItemName" + m, item.Caption()));
            if (has(ssItemImageIndex))
                item.SetImageIndex(
                    std::max(-1, Ini.ReadInteger(S, P + "ItemImageIndex" + m, item.ImageIndex())));
            if (has(ssItemHint)) item.SetHint(Ini.ReadString(S, P + "ItemHint" + m, item.Hint()));
            if (has(ssItemEnabled)) item.SetEnabled(Ini.ReadBool(S, P + "ItemEnabled" + m, true));
        }
    }
    // Without ssSectionOpen, or with no sections, the bar's current open index is passed back
    // unchanged. Otherwise the stored value is clamped into 0 to Count()-1.
    int open = FBar.Open();
    if (has(ssSectionOpen) && Count() > 0)
        open = std::clamp(Ini.ReadInteger(S, K + "SectionOpen", open), 0, Count() - 1);
    FBar.EndSectionsReplace(open);
    // The handler runs after EndSectionsReplace, so it sees the sections already rebuilt, and it
    // gets the same ini and section name.
    if (FBar.OnIniReadData) FBar.OnIniReadData(&FBar, Ini, S);
}

void TNuvButtonBarStore::StoreToIni(TCustomIniFile& Ini) const {
    const std::string& S = FIniSection;
    const std::string& K = FIniKey;
    const auto has = [this](TNuvBBIniSaveOption o) { return Has(o); };
    // SecCount and each ItemCount are written whatever the options, because the reader sizes the
    // sections and items from them.
    Ini.WriteInteger(S, K + "SecCount", Count());
    for (int i = 0; i < Count(); ++i) {
        TNuvButtonBarSection& s = At(i);
        const std::string n = std::to_string(i);
        if (has(ssSectionName)) Ini.WriteString(S, K + "SecName" + n, s.Caption());
        if (has(ssSectionListIndex)) Ini.WriteInteger(S, K + "SecListIndex" + n, s.ListIndex());
        if (has(ssIconState)) Ini.WriteBool(S, K + "IconSmall" + n, s.UseSmallImages());
        if (has(ssSectionHint)) Ini.WriteString(S, K + "SecHint" + n, s.Hint());
        if (has(ssSectionScrollPos)) Ini.WriteInteger(S, K + "SecScrollPos" + n, s.ScrollPos());
        Ini.WriteInteger(S, K + "ItemCount" + n, s.ItemCount());
        const std::string P = K + "Section" + n;
        for (int j = 0; j < s.ItemCount(); ++j) {
            const TNuvButtonBarItem& item = s.Items(j);
            const std::string m = std::to_string(j);
            if (has(ssItemNames)) Ini.WriteString(S, P + "ItemName" + m, item.Caption());
            if (has(ssItemImageIndex)) Ini.WriteInteger(S, P + "ItemImageIndex" + m, item.ImageIndex());
            if (has(ssItemHint)) Ini.WriteString(S, P + "ItemHint" + m, item.Hint());
            if (has(ssItemEnabled)) Ini.WriteBool(S, P + "ItemEnabled" + m, item.Enabled());
        }
    }
    // The open index is written as the bar reports it, and the reader clamps it back into range.
    if (has(ssSectionOpen)) Ini.WriteInteger(S, K + "SectionOpen", FBar.Open());
    // OnIniWriteData runs last, after all of the store's own keys are written.
    if (FBar.OnIniWriteData) FBar.OnIniWriteData(&FBar, Ini, S);
}
