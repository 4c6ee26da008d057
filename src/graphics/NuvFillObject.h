#pragma once
// How a control paints an area in classic mode: a shape fill with a brush, the placement of a
// single bitmap, options and an alpha level, and the painting itself.

#include "graphics/NuvShapeFill.h"
#include "platform/raster/Canvas.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#define NUV_FILL_OPTION_VALUES(V) V(foFillInner) V(foQuickDraw) V(foGrUseBitmap)
NUV_ENUMERATION(TNuvFillOption, NUV_FILL_OPTION_VALUES)

// A set of fill options; bit n stands for option n.
using TNuvFillOptions = TNuvSetOf<TNuvFillOption>;

class TNuvFillObject : public TNuvShapeFill {
public:
    explicit TNuvFillObject(void* AOwner = nullptr);

    [[nodiscard]] std::string_view ClassName() const override { return "TNuvFillObject"; }
    // Copies Brush, Options, Bitmap, ListBitmap, Gradient, Style and TileMode with one
    // notification; Png, Alignment, the offsets and AlphaLevel stay.
    void Assign(const TNuvObject& Source) override;

    // Alignment and the offsets notify only where they show: a bitmap style in tmNone.
    [[nodiscard]] TNuvAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TNuvAlignment value);
    [[nodiscard]] int OffsetX() const { return FOffsetX; }
    void SetOffsetX(int value);
    [[nodiscard]] int OffsetY() const { return FOffsetY; }
    void SetOffsetY(int value);
    // Setting the brush copies it and notifies.
    [[nodiscard]] const TBrush& Brush() const { return FBrush; }
    void SetBrush(const TBrush& value);
    [[nodiscard]] TNuvFillOptions Options() const { return FOptions; }
    void SetOptions(TNuvFillOptions value);
    [[nodiscard]] std::uint8_t AlphaLevel() const { return FAlphaLevel; }
    void SetAlphaLevel(std::uint8_t value);

    // Whether the parent's background shows through the painted area.
    [[nodiscard]] bool Transparent() const;

    // Paints aRect; orgC is the control's own colour, shown behind bitmaps and hatch lines. With
    // an alpha level below 255 the fill is blended over what aRect held: each channel becomes
    // (a * fill + (256 - a) * underneath) div 256, and pixels the fill leaves alone stay as they
    // were. False when nothing was painted (sfNone, or a bitmap style without a bitmap). The
    // canvas's clip applies; the pen colour is left at orgC by sfBrush.
    bool FillCanvas(TCanvas& aCanvas, const TRect& aRect, TColor orgC) const;
    // FillCanvas limited to aRect moved by pos (signed x in its low 16 bits, y in its high 16
    // bits), within the canvas's own clip; the canvas's clipping is as before afterwards.
    bool ClipFill(TCanvas& aCanvas, const TRect& aRect, TColor orgC, std::int32_t pos) const;

private:
    bool Paint(TCanvas& c, const TRect& r, TColor orgC) const;
    void PaintBitmap(TCanvas& c, const TRect& r, const TBitmap& b, TColor orgC) const;
    void PaintPng(TCanvas& c, const TRect& r) const;
    [[nodiscard]] bool PlacementShows() const;

    TNuvAlignment FAlignment = agTopLeft;
    int FOffsetX = 0;
    int FOffsetY = 0;
    TBrush FBrush;
    TNuvFillOptions FOptions{foFillInner, foGrUseBitmap};
    std::uint8_t FAlphaLevel = 255;
};
