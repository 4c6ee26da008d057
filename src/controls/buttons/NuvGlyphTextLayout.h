#pragma once
// Placing a glyph and a caption inside a button face: the layout settings object every button,
// check box, group, tab and custom edit button shares, the layout routine itself, and the small
// drop-down arrow drawn beside captions and in split buttons.

#include "graphics/Nuv3DCaption.h"
#include "graphics/NuvObject.h"
#include "graphics/NuvShapeFill.h"
#include "platform/raster/Canvas.h"
#include "platform/core/Types.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

// Where the caption stands relative to the glyph.
enum TNuvTextArrange : std::uint8_t { taLeft, taLeftTop, taRight, taRightTop, taTop, taTopLeft, taBottom, taBottomLeft };

// Where a layout's arrow stands: beside the caption or beside the glyph.
enum TNuvArrowPosition : std::uint8_t { apRightText, apLeftText, apRightGlyph, apLeftGlyph };

// Where a focused check box, radio button or group button draws its focus rectangle.
enum TNuvGlyphTextFocusStyle : std::uint8_t { fcControl, fcText, fcGlyph, fcGlyphText, fcNone };

template <> struct TNuvEnumNames<TNuvTextArrange> {
    static constexpr std::string_view TypeName = "TNuvTextArrange";
    static constexpr std::array<std::string_view, 8> Items{"taLeft",  "taLeftTop", "taRight",  "taRightTop",
                                                           "taTop",   "taTopLeft", "taBottom", "taBottomLeft"};
};
template <> struct TNuvEnumNames<TNuvArrowPosition> {
    static constexpr std::string_view TypeName = "TNuvArrowPosition";
    static constexpr std::array<std::string_view, 4> Items{"apRightText", "apLeftText", "apRightGlyph",
                                                           "apLeftGlyph"};
};
template <> struct TNuvEnumNames<TNuvGlyphTextFocusStyle> {
    static constexpr std::string_view TypeName = "TNuvGlyphTextFocusStyle";
    static constexpr std::array<std::string_view, 5> Items{"fcControl", "fcText", "fcGlyph", "fcGlyphText",
                                                           "fcNone"};
};

// What Assign copies: every setting of the layout, so a new one cannot be forgotten there.
struct TNuvGlyphTextSettings {
    // The descendant's own defaults (a button layout centres its block).
    TNuvAlignment FAlignment = agTopLeft;
    TNuvTextArrange FAlignText2Glyph = taRight;
    int FOffsetX = 0;
    int FOffsetY = 0;
    int FSpacing = 2;
};

// Every setter stores the value and, when it changed, notifies (OnChange), so the owner repaints.
class TNuvGlyphTextLayout : public TNuvObject, protected TNuvGlyphTextSettings {
public:
    explicit TNuvGlyphTextLayout(void* AOwner = nullptr) : TNuvObject(AOwner) {}

    [[nodiscard]] std::string_view ClassName() const override { return "TNuvGlyphTextLayout"; }
    void Assign(const TNuvObject& Source) override;

    [[nodiscard]] TNuvAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TNuvAlignment Value);
    [[nodiscard]] TNuvTextArrange AlignText2Glyph() const { return FAlignText2Glyph; }
    void SetAlignText2Glyph(TNuvTextArrange Value);
    [[nodiscard]] int OffsetX() const { return FOffsetX; }
    void SetOffsetX(int Value);
    [[nodiscard]] int OffsetY() const { return FOffsetY; }
    void SetOffsetY(int Value);
    [[nodiscard]] int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);

    // The alignment stored without a notification (auto-size measures top-left for a moment).
    void SetAlignmentQuiet(TNuvAlignment Value) { FAlignment = Value; }
};

class TNuvButtonLayout : public TNuvGlyphTextLayout {
public:
    explicit TNuvButtonLayout(void* AOwner = nullptr);

    [[nodiscard]] std::string_view ClassName() const override { return "TNuvButtonLayout"; }
    void Assign(const TNuvObject& Source) override;

    [[nodiscard]] bool Arrow() const { return FArrow; }
    void SetArrow(bool Value);
    [[nodiscard]] TColor ArrowColor() const { return FArrowColor; }
    void SetArrowColor(TColor Value);
    [[nodiscard]] int ArrowIndent() const { return FArrowIndent; }
    void SetArrowIndent(int Value);
    [[nodiscard]] TNuvArrowPosition ArrowPosition() const { return FArrowPosition; }
    void SetArrowPosition(TNuvArrowPosition Value);
    [[nodiscard]] int ArrowSize() const { return FArrowSize; }
    void SetArrowSize(int Value);

private:
    bool FArrow = false;
    TColor FArrowColor = clBlack;
    int FArrowIndent = 3;
    TNuvArrowPosition FArrowPosition = apRightText;
    int FArrowSize = 3;
};

// The glyph a layout places: its size, and how to draw it with its top-left corner at a point.
// A glyph without Draw only takes room (a themed check box paints its glyph separately).
struct TNuvLayoutGlyph {
    TSize Size{0, 0};
    std::function<void(TCanvas& Canvas, TPoint TopLeft)> Draw;
};

// Where the last layout put things; Drawn is also the routine's result.
struct TNuvGlyphTextRects {
    TRect Glyph;
    TRect Text;
    TRect Drawn;
};

// Lays out Glyph and Caption inside Dest by Layout and, unless Styles holds dtCalculate, draws
// the caption (DrawText3D with Effects, in the canvas font) and then the glyph. Styles also
// choose the enabled look, clipping of the caption to Dest (dtRectClip), keeping the block at the
// top-left (dtAutoSize), and which rectangle is returned (dtRectText, dtRectGlyph,
// dtRectGlyphText). An empty caption takes the room of one space. AccelChar keeps '&' as the
// accelerator mark. The arrow of a TNuvButtonLayout with Arrow set is drawn beside caption or
// glyph.
TRect LayoutGlyphAndText(TCanvas& Canvas, std::string_view Caption, TNuv3DCaption* Effects, const TRect& Dest,
                         const TNuvLayoutGlyph& Glyph, const TNuvGlyphTextLayout& Layout, TNuvDrawTextStyles Styles,
                         bool MultiLine, bool AccelChar, TNuvGlyphTextRects& Rects);

// The small arrow of drop-down buttons and layouts: Down points down, otherwise up; disabled it
// is drawn embossed. Sizes outside 2 .. 15 draw nothing.
void DrawDropDownArrow(TCanvas& Canvas, int X, int Y, bool Enabled, bool Down, TColor Color, int Size);
