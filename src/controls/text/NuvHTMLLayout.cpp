// Measuring items and laying the item list out in lines.

#include "controls/text/NuvHTMLRender.h"

#include <algorithm>
#include <cstdlib>

// ---- items ---------------------------------------------------------------------------------

TNuvHTMLItem::~TNuvHTMLItem() = default;

// CalcLayout starts a line at each of these types and casts the item to TNuvHTMLBreakItem, so
// every item of these types must be a break item.
bool TNuvHTMLItem::IsLineStart() const {
    switch (FItemType) {
    case hitSoftBreak:
    case hitBreak:
    case hitPara:
    case hitLI:
    case hitUL:
    case hitOL:
        return true;
    default:
        return false;
    }
}

// Style, link, indent and state are copied; the item type, text and measured sizes are not.
void TNuvHTMLItem::Assign(const TNuvHTMLItem& Source) {
    FontStyle = Source.FontStyle;
    FontHeight = Source.FontHeight;
    FontBgColor = Source.FontBgColor;
    FontColor = Source.FontColor;
    FLinkRef = Source.FLinkRef;
    FFontRef = Source.FFontRef;
    FIndent = Source.FIndent;
    FFntCnt = Source.FFntCnt;
    FBoolState = Source.FBoolState;
    FTag = Source.FTag;
}

int TNuvHTMLItem::DrawnHeight() const {
    const int h = FontHeight;
    // Sub- and superscript use a font two pixels smaller (in size, whatever the sign).
    if (FBoolState & (hfIsSub | hfIsSuper)) return h < 0 ? std::min(-1, h + 2) : std::max(1, h - 2);
    return h;
}

TCanvas& TNuvHTMLItem::SelectFont() {
    TCanvas& c = FOwner->Render()->MeasureCanvas();
    TFont& f = c.Font();
    f.SetName(FFontRef);
    f.SetHeight(DrawnHeight());
    f.SetStyle(FontStyle);
    return c;
}

// The NUL keeps a font name from running into the numbers. The cache lives in the owning data and
// is emptied by ClearArray.
const TTextMetric& TNuvHTMLItem::Metrics() {
    std::string key = FFontRef;
    key += '\0';
    key += std::to_string(DrawnHeight());
    key += '/';
    key += std::to_string(FontStyle);
    auto& cache = FOwner->FMetrics;
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    return cache.emplace(std::move(key), SelectFont().TextMetrics()).first->second;
}

int TNuvHTMLItem::GetWidth() {
    switch (FItemType) {
    case hitChar:
    case hitVar:
        // Tab items keep the fixed width Tab gave them.
        if (FBoolState & hfTab) return FWidth;
        if (!FTWidthKnown) {
            // The text is measured once, plus one pixel, until the parser resets FTWidthKnown.
            FTWidth = FText.empty() ? 0 : SelectFont().TextExtent(FText).cx + 1;
            FTWidthKnown = true;
        }
        return FTWidth;
    default:
        return FWidth;
    }
}

int TNuvHTMLItem::GetHeight(int& BaseLine) {
    BaseLine = 0;
    if (FItemType == hitChar || FItemType == hitVar) {
        const TTextMetric& tm = Metrics();
        BaseLine = tm.Descent;
        // The descent serves as the item's baseline offset, and LineGap is added to every text
        // height.
        return std::abs(tm.Height) + FOwner->LineGap;
    }
    return FHeight + FOwner->LineGap;
}

int TNuvHTMLBreakItem::GetWidth() {
    // List openers take one widest character.
    if (FItemType == hitUL || FItemType == hitOL) return Metrics().MaxCharWidth;
    if (FItemType != hitLI) return 0;
    const int average = Metrics().AveCharWidth;
    // The number and its '.' stand at the line's start and the content follows them.
    if (FListItemN > 0) return SelectFont().TextExtent(std::to_string(FListItemN) + ".").cx + average;
    return average;
}

int TNuvHTMLBreakItem::GetHeight(int& BaseLine) {
    BaseLine = 0;
    int h = 0;
    // Only a line with nothing after its start takes the font height; LineSpacing still sets a
    // minimum for every line.
    if (FEmptyLine) {
        const TTextMetric& tm = Metrics();
        h = std::abs(tm.Height);
        BaseLine = tm.Descent;
    }
    if (FOwner->LineSpacing > 0) h = std::max(h, FOwner->LineSpacing);
    return h + FOwner->LineGap;
}

// ---- data ----------------------------------------------------------------------------------

TNuvHTMLData::TNuvHTMLData(TNuvHTMLRender* ARender) : FRender(ARender) {}

TNuvHTMLData::~TNuvHTMLData() {
    ClearArray();
}

TNuvHTMLItem* TNuvHTMLData::GetItem(int Index) const {
    // Any index out of range yields nullptr.
    return Index >= 0 && Index < ItemCount() ? FArray[std::size_t(Index)].get() : nullptr;
}

int TNuvHTMLData::LineCount() const {
    return int(FLineStarts.size());
}

void TNuvHTMLData::ClearArray() {
    // Pointers into the items are dropped before the items are freed.
    SelectedItem = nullptr;
    ActiveItem = nullptr;
    FControlsArray.clear();
    FRadioList.clear();
    FLineStarts.clear();
    FMetrics.clear();
    // Last made, first freed: embedded controls leave their parent from the top of its children,
    // which costs nothing per control, where freeing the first first reorders all the others.
    while (!FArray.empty())
        FArray.pop_back();
    FTextSize = {};
}

void TNuvHTMLData::CalcLayout() {
    FLineStarts.clear();
    // Items before the first line start belong to no line; Run places a hitPara first.
    for (std::size_t i = 0; i < FArray.size(); ++i)
        if (FArray[i]->IsLineStart()) FLineStarts.push_back(int(i));
    // The sums are kept in 64 bits and capped at INT32_MAX / 2 when stored.
    std::int64_t total = 0;
    int widest = 0;
    for (std::size_t k = 0; k < FLineStarts.size(); ++k) {
        const std::size_t s = std::size_t(FLineStarts[k]);
        const std::size_t e = k + 1 < FLineStarts.size() ? std::size_t(FLineStarts[k + 1]) : FArray.size();
        auto& start = static_cast<TNuvHTMLBreakItem&>(*FArray[s]);
        start.FEmptyLine = e == s + 1;
        std::int64_t width = start.GetWidth();
        int base = 0;
        int height = start.GetHeight(base);
        for (std::size_t j = s + 1; j < e; ++j) {
            TNuvHTMLItem& item = *FArray[j];
            // An absolute indent sets the width to its own offset instead of adding to it.
            if (item.FItemType == hitIndent && (item.FBoolState & hfAbsolute))
                width = item.FWidth;
            else
                width += item.GetWidth();
            int b = 0;
            int h = item.GetHeight(b);
            // For example, h 12 gives 15 for a subscript and 20 for a superscript.
            if (item.IsSub())
                h = h + h / 4;
            else if (item.IsSuper())
                h = h * 5 / 3;
            height = std::max(height, h);
            base = std::max(base, b);
        }
        // Spaces a wrapped line ends with hang past its edge: they count for neither the line's
        // alignment nor the text's width.
        if (e < FArray.size() && FArray[e]->FItemType == hitSoftBreak && e > s + 1) {
            TNuvHTMLItem& last = *FArray[e - 1];
            // For example, "word   " keeps 4 characters, and the extent of the three spaces is
            // subtracted.
            const std::size_t keep = last.FText.find_last_not_of(' ') + 1;
            if (last.FItemType == hitChar && keep < last.FText.size() && !(last.FBoolState & hfTab))
                width -= last.SelectFont().TextExtent(std::string_view(last.FText).substr(keep)).cx;
        }
        start.FWidth = int(std::min<std::int64_t>(width + start.FIndent, INT32_MAX / 2));
        start.FHeight = height;
        start.FLineBaseline = base;
        widest = std::max(widest, start.FWidth);
        // LineGap is added per line here, just as Lines adds it to each top, so the two stay in
        // step.
        total += height + LineGap;
    }
    FTextSize = {widest, int(std::min<std::int64_t>(total, INT32_MAX / 2))};
}

// For example, Width 200 and line width 80 give x 59 when centred and 119 when right-aligned; a
// line wider than Width gives 0 and -1.
int TNuvHTMLData::LineX(const TNuvHTMLBreakItem& Start, int Width) const {
    const int lw = Start.FWidth;
    const int w = std::max(Width, lw);
    switch (Start.FAlignment) {
    case 1:
        return (w - lw - 1) / 2;
    case 2:
        return w - lw - 1;
    default:
        return Start.FIndent;
    }
}

// The lines are rebuilt on every call, so each ItemRect call walks all the lines again.
std::vector<TNuvHTMLLine> TNuvHTMLData::Lines(int Width) const {
    std::vector<TNuvHTMLLine> lines;
    lines.reserve(FLineStarts.size());
    std::int64_t top = 0;
    for (std::size_t k = 0; k < FLineStarts.size(); ++k) {
        const int s = FLineStarts[k];
        const auto& start = static_cast<const TNuvHTMLBreakItem&>(*FArray[std::size_t(s)]);
        TNuvHTMLLine line;
        line.Start = s;
        line.End = k + 1 < FLineStarts.size() ? FLineStarts[k + 1] : ItemCount();
        line.X = LineX(start, Width);
        line.Top = int(std::min<std::int64_t>(top, INT32_MAX / 2));
        line.Height = start.FHeight;
        line.Baseline = start.FLineBaseline;
        top += start.FHeight + LineGap;
        lines.push_back(line);
    }
    return lines;
}

TRect TNuvHTMLData::ItemRect(int Index, int Width) const {
    if (Index < 0 || Index >= ItemCount()) return {};
    for (const TNuvHTMLLine& line : Lines(Width))
        if (Index >= line.Start && Index < line.End) return ItemRectOnLine(line, Index);
    return {};
}

TRect TNuvHTMLData::ItemRectOnLine(const TNuvHTMLLine& line, int Index) const {
    int x = line.X;
    const int bottom = line.Top + line.Height;
    // x runs along the line, jumping to an absolute indent and not advancing after one.
    for (int j = line.Start; j <= Index && j < line.End; ++j) {
        TNuvHTMLItem& item = *FArray[std::size_t(j)];
        const bool absolute = item.FItemType == hitIndent && (item.FBoolState & hfAbsolute);
        if (absolute) x = line.X + item.FWidth;
        const int w = item.GetWidth();
        if (j == Index) {
            int b = 0;
            const int h = item.GetHeight(b);
            const bool text = item.FItemType == hitChar || item.FItemType == hitVar;
            const int lift = item.IsSuper() ? h / 2 : item.IsSub() ? -(h / 4) : 0;
            // Text sits on the line's baseline: with bottom 20, line baseline 4, item descent 3
            // and h 16, b0 is 19 and the top is 3. A superscript rises by h/2 and a subscript
            // drops by h/4.
            const int b0 = (text ? bottom - line.Baseline + b : bottom) - lift;
            return {x, b0 - h, x + w, b0};
        }
        if (!absolute) x += w;
    }
    return {};
}
