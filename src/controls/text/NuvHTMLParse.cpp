// Scanning the HTML text into items: runs, space collapsing, references, tabs, reading tags,
// and word wrapping while scanning.

#include "controls/text/NuvHTMLParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>

using namespace NuvHTMLDetail;

void TNuvHTMLParser::NewRun() {
    auto run = std::make_unique<TNuvHTMLItem>(&FData, hitChar);
    if (FRun) {
        run->Assign(*FRun);
        run->FBoolState &= ~hfTab;
    } else {
        run->FontStyle = FData.DefaultStyle;
        run->FontHeight = FData.DefaultHeight;
        run->FontColor = FData.DefaultColor;
        run->FontBgColor = FData.DefaultBgColor;
        run->FFontRef = FData.DefaultFont;
    }
    FRun = std::move(run);
    FSegPrefix = 0;
    FSegStart = 0;
    FSegChars = 0;
    FLastStart = std::string::npos;
}

void TNuvHTMLParser::Add(std::unique_ptr<TNuvHTMLItem> item) {
    TNuvHTMLItem* p = item.get();
    FData.FArray.push_back(std::move(item));
    if (p->IsLineStart()) {
        FLastLineStart = static_cast<TNuvHTMLBreakItem*>(p);
        FLineWidth = 0;
        FLineStartWidth = -1;
        return;
    }
    if (p->FItemType == hitIndent && (p->FBoolState & hfAbsolute))
        FLineWidth = p->FWidth;
    else if (FWrap)
        FLineWidth += p->GetWidth();
    if (p->IsLink() && p->FTag != FLastNavLink) {
        FLastNavLink = p->FTag;
        FData.FControlsArray.push_back(p);
    }
}

void TNuvHTMLParser::CloseRun() {
    if (!FRun->FText.empty() || (FRun->FBoolState & hfTab)) {
        auto next = std::make_unique<TNuvHTMLItem>(&FData, hitChar);
        next->Assign(*FRun);
        next->FBoolState &= ~hfTab;
        std::unique_ptr<TNuvHTMLItem> closed = std::move(FRun);
        FRun = std::move(next);
        Add(std::move(closed));
    }
    FHardSpaceEnd = false;
    FSegPrefix = 0;
    FSegStart = 0;
    FSegChars = 0;
    FLastStart = std::string::npos;
}

TNuvHTMLBreakItem& TNuvHTMLParser::AddLineStart(TNuvHTMLItemType type) {
    CloseRun();
    auto item = std::make_unique<TNuvHTMLBreakItem>(&FData, type);
    item->Assign(*FRun);
    item->FBoolState &= ~(hfIsLink | hfTab);
    item->FLinkRef.clear();
    item->FIndent = FListIndent + FParaIndent;
    if (FLastLineStart) item->AssignBreakProps(*FLastLineStart);
    TNuvHTMLBreakItem& ref = *item;
    Add(std::move(item));
    return ref;
}

void TNuvHTMLParser::RecalcLastLineStart() {
    FLastLineStart = nullptr;
    FLineWidth = 0;
    FLineStartWidth = -1;
    for (auto it = FData.FArray.rbegin(); it != FData.FArray.rend(); ++it)
        if ((*it)->IsLineStart()) {
            FLastLineStart = static_cast<TNuvHTMLBreakItem*>(it->get());
            break;
        }
}

int TNuvHTMLParser::RunWidth() {
    const std::string_view seg = std::string_view(FRun->FText).substr(FSegStart);
    return FSegPrefix + (seg.empty() ? 0 : FRun->SelectFont().TextExtent(seg).cx) + 1;
}

// Characters of the alphabetic scripts up to Cyrillic that stand on their own: their advance
// never depends on their neighbours.
static bool Standalone(char32_t c) {
    return c >= 0x20 && c < 0x530 && !(c >= 0x300 && c <= 0x36F);
}

int TNuvHTMLParser::Advance(char32_t c) {
    if (!FAdvances) {
        const TNuvHTMLItem& r = *FRun;
        std::string key = r.FFontRef;
        key += '\0' + std::to_string(r.FontHeight) + '/' + std::to_string(r.FontStyle) + '/' +
               std::to_string(r.FBoolState & (hfIsSub | hfIsSuper));
        FAdvances = &FAdvanceCache[key];
    }
    // Grown as characters come, so a text of many fonts does not hold a full table for each.
    if (FAdvances->size() <= c) FAdvances->resize(std::max<std::size_t>(c + 1, 128), -1);
    int& a = (*FAdvances)[c];
    if (a < 0) {
        std::string one;
        AppendUTF8(one, c);
        a = FRun->SelectFont().TextExtent(one).cx;
    }
    return a;
}

void TNuvHTMLParser::Append(char32_t c, bool collapse) {
    std::string& t = FRun->FText;
    if (c == ' ' && collapse && !t.empty() && t.back() == ' ' && !FHardSpaceEnd) return;
    FHardSpaceEnd = c == ' ' && !collapse;
    if (t.empty()) {
        // An empty run may have been restyled since its last character.
        FAdvances = nullptr;
        FSegPrefix = 0;
        FSegStart = 0;
        FSegChars = 0;
        FLastStart = std::string::npos;
    }
    const std::size_t before = t.size();
    if (FWrap) {
        // The run's width is kept as the measured width of its text up to FSegStart plus the
        // extent of the rest. Shaping keeps every character's own advance, so pieces measured
        // apart add up, provided no cut separates a character from a mark attached to it.
        if (Standalone(c)) {
            if (FSegStart < t.size()) FSegPrefix = RunWidth() - 1;
            FLastStart = t.size();
            FLastAdvance = Advance(c);
            FSegPrefix += FLastAdvance;
            AppendUTF8(t, c);
            FSegStart = t.size();
            FSegChars = 0;
        } else {
            if (Attaches(c) && FLastStart != std::string::npos) {
                // The mark joins the character before it in the measured tail.
                FSegPrefix -= FLastAdvance;
                FSegStart = FLastStart;
            } else if (FSegChars >= 32 && !Attaches(c)) {
                FSegPrefix = RunWidth() - 1;
                FSegStart = t.size();
                FSegChars = 0;
            }
            FLastStart = std::string::npos;
            AppendUTF8(t, c);
            ++FSegChars;
        }
    } else {
        AppendUTF8(t, c);
    }
    FRun->FTWidthKnown = false;
    // A space may hang past the edge, and a mark stays with its character: the characters
    // around them decide the breaks.
    if (!FWrap || c == ' ' || Attaches(c)) return;
    // A list item's number or bullet takes room on its line like any item; it is measured once
    // the item is complete, so on the first character after it.
    if (FLastLineStart && FLineStartWidth < 0) FLineStartWidth = FLastLineStart->GetWidth();
    const int indent = FLastLineStart ? FLastLineStart->FIndent + FLineStartWidth : FListIndent + FParaIndent;
    if (std::int64_t(indent) + FLineWidth + FSegPrefix + 1 +
            (FSegStart < t.size() ? RunWidth() - FSegPrefix - 1 : 0) >
        FMaxWidth)
        Wrap(t.size() - before);
}

// The run overflows the line after its last character (lastLen bytes).
void TNuvHTMLParser::Wrap(std::size_t lastLen) {
    std::string& t = FRun->FText;
    const std::size_t lastStart = t.size() - lastLen;
    const bool hasSpace = t.find(' ') != std::string::npos;
    std::string moved;
    if (!hasSpace && LineEmpty()) {
        // A word longer than the line breaks between characters; a single character wider than
        // the line stays on it.
        if (lastStart == 0) return;
        moved = t.substr(lastStart);
        t.resize(lastStart);
    } else {
        if (lastStart > 0) {
            // The decoded character goes back to the scanner, not its source: a reference is
            // not read a second time from the middle.
            char32_t c = 0;
            (void)NuvHTMLDecodeUTF8(t, lastStart, c);
            FGivenBack = c;
            t.resize(lastStart);
        }
        const std::size_t sp = t.rfind(' ');
        const std::size_t from = sp == std::string::npos ? 0 : sp + 1;
        moved = t.substr(from);
        t.resize(from);
    }
    FRun->FTWidthKnown = false;
    CloseRun();
    TNuvHTMLBreakItem& soft = AddLineStart(hitSoftBreak);
    soft.FBoolState &= ~hfClosePara;
    FRun->FText = std::move(moved);
    FRun->FTWidthKnown = false;
    FSegPrefix = 0;
    FSegStart = 0;
    FSegChars = 0;
    FLastStart = std::string::npos;
}

void TNuvHTMLParser::Tab() {
    int before = 0;
    if (!FRun->FText.empty()) {
        before = FRun->GetWidth();
        CloseRun();
    } else if (!FData.FArray.empty() && FData.FArray.back()->FItemType == hitChar) {
        before = FData.FArray.back()->GetWidth();
    }
    const int tab = std::max(FData.HTMLTabWidth, 1);
    FRun->FBoolState |= hfTab;
    FRun->FWidth = tab - before % tab;
    CloseRun();
}

// '&' at FPos: true when a reference was read (and consumed).
bool TNuvHTMLParser::Reference() {
    const std::string_view rest = FText.substr(FPos + 1);
    if (rest.empty() || rest.front() == ' ') return false;
    if (rest.front() == '#') {
        std::size_t i = 1;
        int base = 10;
        if (i < rest.size() && (rest[i] == 'x' || rest[i] == 'X')) base = 16, ++i;
        const std::size_t digits = i;
        while (i < rest.size() && i - digits < 8 && std::isxdigit(static_cast<unsigned char>(rest[i])) &&
               (base == 16 || std::isdigit(static_cast<unsigned char>(rest[i]))))
            ++i;
        if (i == digits || i >= rest.size() || rest[i] != ';') return false;
        unsigned long v = 0;
        std::from_chars(rest.data() + digits, rest.data() + i, v, base);
        if (v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
        FPos += i + 2;
        if (v == '\t')
            Tab();
        else
            Append(char32_t(v), v == ' ');
        return true;
    }
    std::size_t i = 0;
    while (i < rest.size() && i <= MaxEntityName && std::isalnum(static_cast<unsigned char>(rest[i])))
        ++i;
    if (i == 0 || i > MaxEntityName || i >= rest.size() || rest[i] != ';') return false;
    char32_t code = 0;
    const bool known = FindReference(rest.substr(0, i), code);
    FPos += i + 2;
    // A well-formed name the table lacks is a reference to nothing.
    if (!known) return true;
    if (code == TabCode)
        Tab();
    else if (code == HardSpace)
        Append(' ', false);
    else
        Append(code, false);
    return true;
}

// '<' at FPos: true when a tag or comment was read (and consumed).
bool TNuvHTMLParser::Tag() {
    const std::string_view rest = FText.substr(FPos + 1);
    if (rest.substr(0, 3) == "!--") {
        if (FCommentUnclosed) return false;
        const std::size_t end = rest.find("-->", 3);
        if (end == std::string_view::npos) {
            FCommentUnclosed = true;
            return false;
        }
        FPos += 1 + end + 3;
        return true;
    }
    if (rest.empty() || FLastGt == std::string_view::npos || FLastGt < FPos) return false;
    const unsigned char first = static_cast<unsigned char>(rest.front());
    if (!std::isalpha(first) && first != '/' && first != '~') return false;
    std::size_t i = 0;
    while (i < rest.size() && rest[i] != '>' && !IsSpaceByte(rest[i]))
        ++i;
    if (i >= rest.size()) return false;
    std::string name = Lower(rest.substr(0, i));
    TParams params;
    if (rest[i] != '>') {
        // Attributes up to the closing '>', quotes protecting spaces and '>'.
        std::vector<std::string_view> tokens;
        std::size_t start = std::string_view::npos;
        char quote = 0;
        for (;; ++i) {
            if (i >= rest.size()) return false;
            const char c = rest[i];
            if (quote) {
                if (c == quote) quote = 0;
                continue;
            }
            if (c == '>' || IsSpaceByte(c)) {
                if (start != std::string_view::npos) tokens.push_back(rest.substr(start, i - start));
                start = std::string_view::npos;
                if (c == '>') break;
                continue;
            }
            if (start == std::string_view::npos) start = i;
            if (c == '"' || c == '\'') quote = c;
        }
        int unnamed = 0;
        for (std::string_view tok : tokens) {
            const std::size_t eq = tok.find('=');
            if (eq == std::string_view::npos)
                params.emplace_back("p" + std::to_string(++unnamed), std::string(Trim(tok)));
            else
                params.emplace_back(Lower(Trim(tok.substr(0, eq))), std::string(Trim(tok.substr(eq + 1))));
        }
    }
    FPos += 1 + i + 1;
    if (name.size() > 2 && name.compare(0, 2, "~~") == 0) {
        params.insert(params.begin(), {"p1", std::string(rest.substr(2, name.size() - 2))});
        name = "~~";
    }
    const TTagCode* code = FindTag(name);
    if (FRender.OnTagFound) {
        TStringList list;
        for (const auto& [n, v] : params)
            list.Add(n + "=" + v);
        std::string tag = name;
        TNuvHTMLItem* item = FRun.get();
        FRender.OnTagFound(&FRender, tag, item, list, name.find('/') != std::string::npos, code != nullptr);
        params.clear();
        for (int k = 0; k < list.Count(); ++k) {
            const std::string& line = list[k];
            const std::size_t eq = line.find('=');
            if (eq == std::string::npos)
                params.emplace_back("p" + std::to_string(k + 1), line);
            else
                params.emplace_back(Lower(line.substr(0, eq)), line.substr(eq + 1));
        }
        if (tag != name) {
            name = Lower(tag);
            code = FindTag(name);
        }
    }
    if (code) DoTag(*code, name, params);
    return true;
}

void TNuvHTMLParser::Run() {
    FLastGt = FText.rfind('>');
    NewRun();
    while (FGivenBack || FPos < FText.size()) {
        if (FGivenBack) {
            const char32_t c = *FGivenBack;
            FGivenBack.reset();
            Append(c, false);
            continue;
        }
        const char ch = FText[FPos];
        switch (ch) {
        case '<':
            if (Tag()) continue;
            ++FPos;
            Append('<', false);
            continue;
        case '\r':
            ++FPos;
            if (FPos < FText.size() && FText[FPos] == '\n') ++FPos;
            continue;
        case ' ':
            ++FPos;
            Append(' ', true);
            continue;
        case '&':
            if (Reference()) continue;
            ++FPos;
            Append('&', false);
            continue;
        case '\t':
            ++FPos;
            Tab();
            continue;
        default: {
            char32_t c = 0;
            FPos += std::size_t(NuvHTMLDecodeUTF8(FText, FPos, c));
            Append(c, false);
        }
        }
    }
    CloseRun();
    auto& items = FData.FArray;
    if (items.empty() || items.front()->FItemType != hitPara)
        items.insert(items.begin(), [&] {
            auto para = std::make_unique<TNuvHTMLBreakItem>(&FData, hitPara);
            para->FontStyle = FData.DefaultStyle;
            para->FontHeight = FData.DefaultHeight;
            para->FontColor = FData.DefaultColor;
            para->FFontRef = FData.DefaultFont;
            return para;
        }());
}

void TNuvHTMLRender::PrepareToData(std::string_view Text, int MaxWidth, bool AutoWrap,
                                   TNuvHTMLData& CurData) {
    CurData.ClearArray();
    CurData.MaxWidth = MaxWidth;
    try {
        TNuvHTMLParser parser(*this, CurData, Text, MaxWidth, AutoWrap);
        parser.Run();
        CurData.CalcLayout();
    } catch (const std::exception&) {
        // A text the parser could not take leaves nothing half-made behind.
        CurData.ClearArray();
        CurData.CalcLayout();
    }
}

void TNuvHTMLRender::PrepareText(std::string_view Text, int MaxWidth, bool AutoWrap) {
    PrepareToData(Text, MaxWidth, AutoWrap, *FData);
}
