// Themed text, edges and the metric and colour questions of the simple-gradient renderers. They
// answer from the same colour tables as the painting; most measurements are declined, so that
// callers fall back to their classic ones.

#include "themes/NuvThemesSGThemeBase.h"

#include "themes/NuvThemesSGPaintTools.h"

#include "platform/text/Text.h"

#include <string>

namespace {

// The visual-styles state that every element's disabled look uses for its text.
constexpr int DisabledState = 4;

// The scroll-bar gripper details, hover states included.
constexpr std::int32_t FirstGripper = tsGripperHorzNormal;
// The gripper test in ContentRect compares ordinals, so it assumes every gripper detail, hover
// states included, lies between these two in the scroll-bar detail order.
constexpr std::int32_t LastGripper = tsGripperVertDisabled;

// Edge side flags of the visual styles, and the frame side each one draws.
struct TEdgeSide {
    unsigned Flag;
    TNuvFrameSide Side;
};
// DrawThemeEdge adds the side of each flag set in uFlags and ignores every other bit; for example,
// flags 5 give the left and right sides only.
constexpr TEdgeSide EdgeSides[] = {{1, fsLeft}, {2, fsTop}, {4, fsRight}, {8, fsBottom}};

// The first CharCount characters; a negative count means the whole text.
std::string FirstCharacters(std::string_view text, int charCount) {
    if (charCount < 0) return std::string(text);
    // Counts code points, not bytes: decoding to UTF-32 means the cut never splits a multi-byte
    // character. A count at or past the length hands back the text unchanged.
    const std::u32string chars = DecodeUTF8(text);
    if (std::size_t(charCount) >= chars.size()) return std::string(text);
    return EncodeUTF8(std::u32string_view(chars).substr(0, std::size_t(charCount)));
}

} // namespace

// Edits and tabs lose one pixel on every side, so a 100×20 edit gives 98×18. Scroll-bar gripper
// details lose four pixels. Every other case keeps the bounding rectangle.
TRect TNuvBaseSGThemeRenderer::ContentRect(HDC, const TThemedElementDetails& Details,
                                           const TRect& BoundingRect) {
    switch (Details.Element) {
    case teEdit:
    case teTab:
        return BoundingRect.Inflated(-1, -1);
    case teScrollBar: {
        const std::int32_t d = TNuvThemeServices::GetDetailOrd(Details);
        return d >= FirstGripper && d <= LastGripper ? BoundingRect.Inflated(-4, -4) : BoundingRect;
    }
    default:
        return BoundingRect;
    }
}

bool TNuvBaseSGThemeRenderer::GetThemeBackgroundExtent(HDC, TThemedElement, int, int, const TRect&, TRect&) {
    return false;
}

// The text colour depends only on the state: state 4 gives the disabled colour for any element.
// The other properties index the element's tables by the ordinal built from element, part and
// state. An ordinal past the table, or a property not listed, answers clNone. Border and
// edge-light share the frame table, and fill and the first gradient colour share the gradient
// start.
TColor TNuvBaseSGThemeRenderer::GetThemeColor(TThemedElement Detail, int iPartId, int iStateId, int iPropId) {
    if (iPropId == TmtTextColor)
        return iStateId == DisabledState ? FColors.GetDisabledTextColor() : FColors.GetEnabledTextColor();
    const TNuvThemeDetailMetaData meta = FColors.GetMetaData(Detail);
    const auto d = std::size_t(TNuvThemeServices::GetDetailOrd({Detail, iPartId, iStateId}));
    switch (iPropId) {
    case TmtBorderColor:
    case TmtEdgeLightColor:
        return d < meta.FrameData.size() ? meta.FrameData[d] : clNone;
    case TmtFillColor:
    case TmtGradientColor1:
        return d < meta.FillData.size() ? meta.FillData[d][ciStart] : clNone;
    case TmtGradientColor2:
        return d < meta.FillData.size() ? meta.FillData[d][ciEnd] : clNone;
    default:
        return clNone;
    }
}

bool TNuvBaseSGThemeRenderer::GetThemeFont(HDC, TThemedElement, int, int, int, TFont&) {
    return false;
}

bool TNuvBaseSGThemeRenderer::GetThemePartSize(HDC, TThemedElement, int, int, TSize&) {
    return false;
}

TColor TNuvBaseSGThemeRenderer::GetThemeSysColor(TThemedElement, int) {
    return clNone;
}

int TNuvBaseSGThemeRenderer::GetThemeSysSize(TThemedElement, int) {
    return -1;
}

bool TNuvBaseSGThemeRenderer::GetThemeTextExtent(HDC DC, TThemedElement, int, int, std::string_view Text,
                                                 int CharCount, unsigned dwTextFlags,
                                                 const TRect* BoundingRect, TRect& ExtentRect) {
    // ExtentRect is set before the DC test, so a failed call still leaves the bounding rectangle,
    // or an empty one, in it. DT_CALCRECT makes DrawText measure into ExtentRect without painting.
    ExtentRect = BoundingRect ? *BoundingRect : TRect{};
    if (!DC) return false;
    return DC->DrawText(FirstCharacters(Text, CharCount), ExtentRect, dwTextFlags | DT_CALCRECT) != 0;
}

void TNuvBaseSGThemeRenderer::DrawThemeParentBackground(TWinControl* Wnd, HDC DC, const TRect* ARect) {
    NuvSGPaint::ParentBackground(Wnd, DC, ARect);
}

bool TNuvBaseSGThemeRenderer::DrawThemeEdge(HDC DC, TThemedElement Detail, int iPartId, int iStateId,
                                            const TRect& pDestRect, unsigned, unsigned uFlags, TRect*) {
    const TNuvThemeDetailMetaData meta = FColors.GetMetaData(Detail);
    // An element without a frame table refuses the edge. One whose detail lies past its table is
    // still drawn, with clNone as the frame colour.
    if (meta.FrameData.empty()) return false;
    const auto d = std::size_t(TNuvThemeServices::GetDetailOrd({Detail, iPartId, iStateId}));
    TNuvFrameSides sides;
    for (const TEdgeSide& e : EdgeSides)
        if (uFlags & e.Flag) sides.Include(e.Side);
    const TColor frame = d < meta.FrameData.size() ? meta.FrameData[d] : clNone;
    // Both fill colours are clNone, so only the frame on the chosen sides is drawn.
    DrawGradientRect(DC, pDestRect, nullptr, clNone, clNone, frame, gstVertical, 0, sides);
    return true;
}

bool TNuvBaseSGThemeRenderer::DrawThemeText(HDC DC, TThemedElement, int, int iStateId, std::string_view Text,
                                            int CharCount, unsigned dwTextFlags, unsigned,
                                            const TRect& pRect) {
    // Nothing to draw counts as success, even before the DC is checked.
    if (Text.empty() || CharCount == 0) return true;
    if (!DC) return false;
    // The font colour and transparent background mode are left set on the DC after the call.
    DC->Font().SetColor(iStateId == DisabledState ? FColors.GetDisabledTextColor()
                                                  : FColors.GetEnabledTextColor());
    DC->SetBkMode(bkTransparent);
    // DrawText takes its rectangle by non-const reference, so the const pRect is copied.
    TRect r = pRect;
    return DC->DrawText(FirstCharacters(Text, CharCount), r, dwTextFlags) != 0;
}
