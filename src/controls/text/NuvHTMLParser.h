#pragma once
// What the parts of the HTML parser share: the parser itself, the character and reference
// helpers (NuvHTMLText.cpp) and the tag table (NuvHTMLTags.cpp). Not for use outside the
// renderer.

#include "controls/text/NuvHTMLRender.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace NuvHTMLDetail {

// The code a reference stands for when it is the space nbsp makes: a space that never
// collapses. The tab reference stands for the tab character.
inline constexpr char32_t HardSpace = 0x110000;
inline constexpr char32_t TabCode = '\t';
// Entity names are short: a longer run of letters before ';' is no reference.
inline constexpr std::size_t MaxEntityName = 10;

void AppendUTF8(std::string& s, char32_t c);
// Marks that attach to the character before them.
[[nodiscard]] bool Attaches(char32_t c);
// The code of a reference name (HardSpace for nbsp), matched with its exact case.
[[nodiscard]] bool FindReference(std::string_view name, char32_t& code);

enum TTagCode : int {
    tcSub = 0,
    tcSup,
    tcBold,
    tcItalic,
    tcBoldItalic,
    tcStrike,
    tcUnderline,
    tcUL,
    tcULEnd,
    tcOL,
    tcOLEnd,
    tcLI,
    tcPara,
    tcBreak,
    tcIndent,
    tcImage,
    tcLink,
    tcLinkEnd,
    tcHtml,
    tcRule,
    tcFontEnd,
    tcFont,
    tcInput,
    tcControl,
    tcVariable,
};
// The code of a lower-case tag name, nullptr for a name the renderer does not know.
[[nodiscard]] const TTagCode* FindTag(std::string_view name);

// ---- attributes ----------------------------------------------------------------------------
using TParams = std::vector<std::pair<std::string, std::string>>;

[[nodiscard]] std::string Lower(std::string_view s);
[[nodiscard]] std::string_view Trim(std::string_view s);
[[nodiscard]] bool IsSpaceByte(char c);
// A value as read: one leading quote goes, and the last character too when it is the same quote.
[[nodiscard]] std::string Unquote(std::string_view v);
[[nodiscard]] const std::string* Find(const TParams& params, std::string_view name);
[[nodiscard]] std::string Param(const TParams& params, std::string_view name);
[[nodiscard]] std::optional<long long> ToInt(std::string_view s);
[[nodiscard]] int ClampExtent(long long v);
// An extent attribute: Default when absent or not a number, else brought into range.
[[nodiscard]] int ExtentParam(const TParams& params, std::string_view name, int Default);
// '#' and six hexadecimal digits (red, green, blue), an identifier with or without its "cl",
// or any colour text the toolkit reads.
[[nodiscard]] std::optional<TColor> ParseColor(std::string_view text);
[[nodiscard]] bool ParseBool(std::string_view s);

} // namespace NuvHTMLDetail

// One pass over a text into a data object's items.
class TNuvHTMLParser {
public:
    TNuvHTMLParser(TNuvHTMLRender& render, TNuvHTMLData& data, std::string_view text, int maxWidth, bool wrap)
        : FRender(render), FData(data), FText(text), FMaxWidth(maxWidth), FWrap(wrap && maxWidth > 0) {}

    void Run();

private:
    // ---- runs and lines ----
    void NewRun();
    void CloseRun();
    void Add(std::unique_ptr<TNuvHTMLItem> item);
    TNuvHTMLBreakItem& AddLineStart(TNuvHTMLItemType type);
    [[nodiscard]] bool LineEmpty() const {
        return FData.FArray.empty() || FData.FArray.back()->IsLineStart();
    }
    void RecalcLastLineStart();

    // ---- characters ----
    void Append(char32_t c, bool collapse);
    void Tab();
    [[nodiscard]] int RunWidth();
    void Wrap(std::size_t lastLen);

    // ---- tags and references ----
    bool Tag();
    bool Reference();
    void DoTag(NuvHTMLDetail::TTagCode code, const std::string& name, NuvHTMLDetail::TParams& params);
    void Style(unsigned bits, bool flag, bool closing);
    void Font(const NuvHTMLDetail::TParams& params);
    void Image(const NuvHTMLDetail::TParams& params);
    void Input(const NuvHTMLDetail::TParams& params);
    void Control(const NuvHTMLDetail::TParams& params);
    void Variable(const NuvHTMLDetail::TParams& params);
    [[nodiscard]] int FontMaxCharWidth(const TNuvHTMLItem& item) const;

    TNuvHTMLRender& FRender;
    TNuvHTMLData& FData;
    std::string_view FText;
    std::size_t FPos = 0;
    int FMaxWidth;
    bool FWrap;
    std::optional<char32_t> FGivenBack; // a character the wrapping handed back to be scanned again
    bool FHardSpaceEnd = false; // the run ends with the space nbsp makes, which nothing collapses into
    // Where the last '>' is, and whether a comment was found never to close: a '<' with no tag end
    // after it is literal at once, rather than after a scan to the end for every such '<'.
    std::size_t FLastGt = std::string_view::npos;
    bool FCommentUnclosed = false;

    std::unique_ptr<TNuvHTMLItem> FRun;
    std::vector<TFontSettings> FFontStack;
    std::vector<int> FListCounters; // one per nesting level
    std::vector<int> FListWidths;   // the indent each level added
    int FListIndent = 0;
    int FParaIndent = 0;
    TNuvHTMLBreakItem* FLastLineStart = nullptr;
    int FLineWidth = 0;       // items closed since the last line start
    int FLineStartWidth = -1; // the last line start's own width (a list number or bullet); -1 unknown
    int FLinkSerial = 0;
    int FControlCount = 0; // embedded controls made so far, up to NuvHTMLMaxControls
    // Radio groups by name (the index is the group's tag), and the button each group has checked:
    // checking one clears only the one before it, not a walk over the whole list.
    std::unordered_map<std::string, int> FRadioGroups;
    std::vector<TNuvHTMLInputItem*> FCheckedRadios;
    int FLastNavLink = 0;
    // The style and colour in force where the open link began: its end returns to them.
    TFontStyles FPreLinkStyle = 0;
    TColor FPreLinkColor = clNone;

    // The run's width while wrapping: the measured width of its text up to FSegStart plus the
    // extent of the rest, so a long run costs a short measurement per character.
    int FSegPrefix = 0;
    std::size_t FSegStart = 0;
    int FSegChars = 0;
    std::size_t FLastStart = std::string::npos; // the last standalone character, when it ends the run
    int FLastAdvance = 0;
    // Advances of standalone characters per font (face, height, style, sub/sup).
    std::unordered_map<std::string, std::vector<int>> FAdvanceCache;
    std::vector<int>* FAdvances = nullptr;
    [[nodiscard]] int Advance(char32_t c);
};
