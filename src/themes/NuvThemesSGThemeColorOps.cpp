// Mass colour changes of the simple-gradient renderers: brightness, replacement and overwrite of
// many table entries at once, selected by element, detail-name mask, fill index and colour kind.

#include "themes/NuvThemesSGColorTable.h"

#include "graphics/NuvGraphUtils.h"

#include <cctype>
#include <string>

namespace {

// Applies bulk colour edits to a TNuvSGColorTable: brightening or darkening, replacing one colour
// by another, and overwriting with a new colour. Each public method first returns early on
// requests that select nothing. It then opens a TBatchScope so that one update bracket covers
// every change, and lets ForEachSelectedDetail walk elements and details, with TNameMask deciding
// which detail names take part. Fill colours are touched only at the start and end indexes asked
// for, and frame colours only where the detail has one. Lowered gives the case-folded copy that
// both masks and names are compared in.
std::string Lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A mask prepared once for a whole walk.
class TNameMask {
public:
    // A '*' at either end turns the mask into a prefix, suffix or contains test, and then every
    // '*' in it is dropped. Without one at an end, the whole mask must equal the name, any inner
    // '*' included. Examples: "Btn*" keeps "btn" as a prefix, "*Hot*" matches any name containing
    // "hot", and "a*b" matches only the name "a*b".
    explicit TNameMask(std::string_view mask) {
        const bool leading = !mask.empty() && mask.front() == '*';
        const bool trailing = !mask.empty() && mask.back() == '*';
        if (leading || trailing) {
            for (char c : mask)
                if (c != '*') FText += char(std::tolower(static_cast<unsigned char>(c)));
            FKind = leading && trailing ? mkContains : leading ? mkSuffix : mkPrefix;
        } else {
            FText = Lowered(mask);
            FKind = mkWhole;
        }
        // An empty mask, or one made of nothing but stars, leaves no text and selects every name.
        if (FText.empty()) FKind = mkAny;
    }

    [[nodiscard]] bool Matches(std::string_view name) const {
        if (FKind == mkAny) return true;
        // Both sides are lowered before comparing, so "BtnHot" passes the prefix "btn".
        const std::string n = Lowered(name);
        switch (FKind) {
        case mkWhole:
            return n == FText;
        case mkPrefix:
            return n.starts_with(FText);
        case mkSuffix:
            return n.ends_with(FText);
        case mkContains:
            return n.find(FText) != std::string::npos;
        case mkAny:
            break;
        }
        return true;
    }

private:
    enum TKind { mkAny, mkWhole, mkPrefix, mkSuffix, mkContains };
    TKind FKind = mkAny;
    std::string FText;
};

// Opens the update bracket unless the caller already holds it, and closes only a bracket it
// opened: the bracket does not nest, so closing the caller's would repaint in the middle of its
// batch.
class TBatchScope {
public:
    // The bracket is tested once, when the scope is built, so a scope made inside a caller's
    // BeginUpdate stays passive. The destructor also closes an opened bracket when a step throws.
    explicit TBatchScope(TNuvSGColorTable& t) : FTable(t), FOpened(!t.IsUpdating()) {
        if (FOpened) FTable.BeginUpdate();
    }
    ~TBatchScope() {
        if (FOpened) FTable.EndUpdate();
    }
    TBatchScope(const TBatchScope&) = delete;
    TBatchScope& operator=(const TBatchScope&) = delete;

private:
    TNuvSGColorTable& FTable;
    bool FOpened;
};

// Calls step(meta, detail ordinal) for every selected detail, elements and details in ordinal order.
template <typename Step>
void ForEachSelectedDetail(TNuvSGColorTable& table, TThemedElementSet elements, const std::string& mask,
                           Step step) {
    // The mask is prepared once and applied to every detail name of every selected element.
    const TNameMask names(mask);
    for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e) {
        // An empty element set selects every element, not none.
        if (!elements.Empty() && !elements.Contains(TThemedElement(e))) continue;
        const TNuvThemeDetailMetaData meta = table.GetMetaData(TThemedElement(e));
        // Elements whose metadata has no tables hold no detail colours and are passed over.
        if (!meta.HasTables()) continue;
        for (int d = 0; d < meta.DetailTypeInfo->Count(); ++d)
            if (names.Matches(meta.DetailTypeInfo->ValueName(d))) step(meta, std::size_t(d));
    }
}

// The two ends of a fill gradient, in the order the fill loops visit them.
constexpr TNuvColorIndex ColorIndexes[] = {ciStart, ciEnd};

} // namespace

// Builds a fresh mask on each call; the walks over many names in this file prepare one TNameMask
// instead.
bool DetailNameMatchesMask(std::string_view aName, std::string_view aMask) {
    return TNameMask(aMask).Matches(aName);
}

void TNuvSGColorTable::ChangeBrightness(std::int32_t aPercent, TThemedElementSet aElements,
                                        const std::string& aDetailNameMask, TNuvColorIndexSet aIndices,
                                        bool aChangeFrameColors) {
    // With no colour index nothing is changed, frame colours included, even when
    // aChangeFrameColors is set.
    if (aIndices.Empty()) return;
    const bool lighten = aPercent > 0;
    // Negated in unsigned arithmetic, so the most negative percentage is no overflow.
    const std::uint32_t magnitude = lighten ? std::uint32_t(aPercent) : 0u - std::uint32_t(aPercent);
    const std::uint8_t percent = std::uint8_t(magnitude);
    auto change = [&](TColor& c) {
        // Entries equal to clNone are left as they are, so brightening never gives them a value.
        if (c != clNone) c = lighten ? LightenColor(c, percent) : DarkenColor(c, percent);
    };
    TBatchScope update(*this);
    ForEachSelectedDetail(*this, aElements, aDetailNameMask,
                          [&](const TNuvThemeDetailMetaData& m, std::size_t d) {
                              // Only details whose ordinal is below the fill table's size have a
                              // fill pair, and only those below the frame table's size have a
                              // frame colour; the others are skipped.
                              if (d < m.FillData.size())
                                  for (TNuvColorIndex i : ColorIndexes)
                                      if (aIndices.Contains(i)) change(m.FillData[d][i]);
                              if (aChangeFrameColors && d < m.FrameData.size()) change(m.FrameData[d]);
                          });
}

void TNuvSGColorTable::ReplaceColor(TColor aOldColor, TColor aNewColor, TThemedElementSet aElements,
                                    const std::string& aDetailNameMask, TNuvColorIndexSet aIndices,
                                    TNuvDetailPropKindSet aDetailProps) {
    // An empty index set or property set returns before anything is touched, so even the text
    // colours stay.
    if (aIndices.Empty() || aDetailProps.Empty()) return;
    auto replace = [&](TColor& c) {
        if (c == aOldColor) c = aNewColor;
    };
    TBatchScope update(*this);
    ForEachSelectedDetail(*this, aElements, aDetailNameMask,
                          [&](const TNuvThemeDetailMetaData& m, std::size_t d) {
                              if (aDetailProps.Contains(dpkFill) && d < m.FillData.size())
                                  for (TNuvColorIndex i : ColorIndexes)
                                      if (aIndices.Contains(i)) replace(m.FillData[d][i]);
                              if (aDetailProps.Contains(dpkFrame) && d < m.FrameData.size())
                                  replace(m.FrameData[d]);
                          });
    // The two text colours do not belong to any detail, so they are compared whatever elements and
    // mask were given.
    if (aDetailProps.Contains(dpkDisabledText)) replace(FDisabledTextColor);
    if (aDetailProps.Contains(dpkEnabledText)) replace(FEnabledTextColor);
}

void TNuvSGColorTable::SetNewColor(TColor aNewColor, TThemedElementSet aElements,
                                   const std::string& aDetailNameMask, TNuvColorIndexSet aIndices,
                                   TNuvDetailPropKindSet aDetailProps) {
    // As in ReplaceColor, an empty index or property set changes nothing at all.
    if (aIndices.Empty() || aDetailProps.Empty()) return;
    TBatchScope update(*this);
    ForEachSelectedDetail(*this, aElements, aDetailNameMask,
                          [&](const TNuvThemeDetailMetaData& m, std::size_t d) {
                              // Unlike the brightness change, overwriting also replaces entries
                              // that hold clNone.
                              if (aDetailProps.Contains(dpkFill) && d < m.FillData.size())
                                  for (TNuvColorIndex i : ColorIndexes)
                                      if (aIndices.Contains(i)) m.FillData[d][i] = aNewColor;
                              if (aDetailProps.Contains(dpkFrame) && d < m.FrameData.size())
                                  m.FrameData[d] = aNewColor;
                          });
    // The text colours are set regardless of the element and mask selection.
    if (aDetailProps.Contains(dpkDisabledText)) FDisabledTextColor = aNewColor;
    if (aDetailProps.Contains(dpkEnabledText)) FEnabledTextColor = aNewColor;
}
