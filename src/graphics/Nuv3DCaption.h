#pragma once
// The three-dimensional look of a caption (sunken, raised, shadowed, outlined, extruded) as a
// settings object, and the text routine every classic caption goes through: DrawText3D draws the
// text with its light, shadow and extrusion copies; CalcText3DRect measures the room it needs.

#include "graphics/NuvGraph.h"
#include "graphics/NuvObject.h"
#include "platform/core/Types.h"
#include "platform/raster/Canvas.h"
#include "platform/raster/Font.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// clang-format off
#define NUV_THREE_D_STYLE_VALUES(V) \
    V(tdNone) V(tdSunken) V(tdRaised) V(tdSunkenShadow) V(tdRaisedShadow) V(tdPColorSunken) \
    V(tdPColorRaised) V(tdShadow) V(tdOutline) V(tdExtrude) V(tdExtrudeEnh)
#define NUV_THREE_D_ORIENTATION_VALUES(V) V(toBottomLeft) V(toBottomRight) V(toTopLeft) V(toTopRight)
#define NUV_DISABLED_STYLE_VALUES(V) V(dsAuto) V(dsStandard) V(ds3d) V(dsNone)
#define NUV_DRAW_TEXT_STYLE_VALUES(V) \
    V(dtDisabled) V(dtEnabled) V(dt3DDisabled) V(dtClip) V(dtAccelChar) V(dtAutoSize) V(dtRectText) \
    V(dtRectGlyph) V(dtRectGlyphText) V(dtCalculate) V(dtGhostGlyph) V(dtRectClip)
// clang-format on

NUV_ENUMERATION(TNuvThreeDStyle, NUV_THREE_D_STYLE_VALUES)
NUV_ENUMERATION(TNuvThreeDOrientation, NUV_THREE_D_ORIENTATION_VALUES)
NUV_ENUMERATION(TNuvDisabledStyle, NUV_DISABLED_STYLE_VALUES)
NUV_ENUMERATION(TNuvDrawTextStyle, NUV_DRAW_TEXT_STYLE_VALUES)

// A set of text drawing styles; bit n stands for style n.
using TNuvDrawTextStyles = TNuvSetOf<TNuvDrawTextStyle>;

// The settings of a 3-D caption in one aggregate, so that copying them is one assignment that
// a new setting joins by being declared here.
struct TNuv3DCaptionSettings {
    TNuvDisabledStyle FDisabledStyle = dsAuto;
    std::uint8_t FLightDepth = 1;
    std::uint8_t FShadowDepth = 1;
    TColor FLightColor = clBtnHighlight;
    TColor FShadowColor = clBtnShadow;
    TNuvThreeDStyle FStyle = tdNone;
    TNuvThreeDOrientation FOrientation = toTopLeft;
    int FTracing = 0;
};

class TNuv3DCaption : public TNuvObject, private TNuv3DCaptionSettings {
public:
    explicit TNuv3DCaption(void* AOwner = nullptr) : TNuvObject(AOwner) {}

    [[nodiscard]] std::string_view ClassName() const override { return "TNuv3DCaption"; }
    // Copies every setting except Orientation, then notifies once.
    void Assign(const TNuvObject& Source) override;

    [[nodiscard]] TNuvDisabledStyle DisabledStyle() const { return FDisabledStyle; }
    void SetDisabledStyle(TNuvDisabledStyle value);
    [[nodiscard]] std::uint8_t LightDepth() const { return FLightDepth; }
    void SetLightDepth(std::uint8_t value);
    [[nodiscard]] std::uint8_t ShadowDepth() const { return FShadowDepth; }
    void SetShadowDepth(std::uint8_t value);
    [[nodiscard]] TColor LightColor() const { return FLightColor; }
    void SetLightColor(TColor value);
    [[nodiscard]] TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor value);
    [[nodiscard]] TNuvThreeDStyle Style() const { return FStyle; }
    void SetStyle(TNuvThreeDStyle value);
    [[nodiscard]] TNuvThreeDOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TNuvThreeDOrientation value);
    // Extra pixels between characters.
    [[nodiscard]] int Tracing() const { return FTracing; }
    void SetTracing(int value);

    // "(" + the style's name without its prefix + ")", e.g. "(Sunken)".
    [[nodiscard]] std::string GetSetStr() const;

protected:
    // Every setting but Orientation; no notification.
    void CopySettings(const TNuv3DCaption& src);
};

// With this bit set in a DrawText3D format, the text is written as one unformatted run at the
// rectangle's top-left corner, and the other bits are text-output options instead of DrawText
// flags.
inline constexpr std::uint32_t NuvTextOutRun = 0x80000000u;
// The text-output option of such a run that clips it to the rectangle.
inline constexpr std::uint32_t NuvTextOutClipped = 0x0004u;

// Draws text into rect with the caption's look (a TNuv3DCaption or a TNuvFxCaption; none draws
// it plainly in the font colour). styles chooses the enabled or disabled look and whether the
// text is clipped: with dtClip drawing is limited to clipRect (rect when none is given) within
// the canvas's clip, which is as before afterwards. The brush is left clear and the font in the
// last colour drawn (and rotated, for a turned caption); letter spacing, text alignment and pen
// are as before.
void DrawText3D(TCanvas& canvas, std::string_view text, const TNuv3DCaption* caption, const TRect* clipRect,
                TNuvDrawTextStyles styles, std::uint32_t format, const TRect& rect);

// The room the caption's effect takes right of and below the text: the light depth for the sunken
// and raised styles, light and shadow depth for the shadowed and coloured ones, the shadow depth
// for the shadow, outline and extruded ones.
[[nodiscard]] int Text3DEffectExtent(const TNuv3DCaption& caption);

// Measures the room the text needs in font: rect keeps its top-left corner and receives the
// extent of the text plus the room the caption's effect takes plus 2 * margin + 2. A turned
// TNuvFxCaption gets the bounding box of the turned text and its PosX/PosY set to where the text
// starts inside that box; an upright one gets its offsets reset to (0, 0). format takes DrawText
// flags; accel keeps '&' prefixes, multiLine wraps at rect's width.
void CalcText3DRect(std::string_view text, TNuv3DCaption* caption, std::uint32_t format, int margin,
                    bool accel, bool multiLine, const TFont& font, TRect& rect);
