#pragma once
// What an area is filled from: a brush, a pattern bitmap, a placed or tiled bitmap, an image-list
// picture, a gradient or a PNG picture, and how a bitmap covers the area. TNuvFillObject adds the
// painting.

#include "graphics/NuvGradient.h"
#include "graphics/NuvGraph.h"
#include "graphics/NuvGraphUtils.h"
#include "graphics/NuvObject.h"
#include "platform/raster/Bitmap.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// clang-format off
#define NUV_FILL_STYLE_VALUES(V) \
    V(sfNone) V(sfBrushBitmap) V(sfBrush) V(sfBitmap) V(sfBitmapList) V(sfGradient) V(sfPng)
#define NUV_TILE_MODE_VALUES(V) \
    V(tmNone) V(tmCenter) V(tmStretch) V(tmTile) V(tmVerticalTile) V(tmHorizontalTile)
#define NUV_ALIGNMENT_VALUES(V) \
    V(agTopLeft) V(agTopCenter) V(agTopRight) V(agCenterLeft) V(agCenter) V(agCenterRight) \
    V(agBottomLeft) V(agBottomCenter) V(agBottomRight)
// clang-format on

NUV_ENUMERATION(TNuvFillStyle, NUV_FILL_STYLE_VALUES)
NUV_ENUMERATION(TNuvTileMode, NUV_TILE_MODE_VALUES)
NUV_ENUMERATION(TNuvAlignment, NUV_ALIGNMENT_VALUES)

class TNuvShapeFill : public TNuvObject {
public:
    explicit TNuvShapeFill(void* AOwner = nullptr);

    [[nodiscard]] std::string_view ClassName() const override { return "TNuvShapeFill"; }
    // Copies Bitmap, ListBitmap, Gradient, Style and TileMode with one notification at the end.
    void Assign(const TNuvObject& Source) override;

    // Setting the bitmap copies it and notifies; the list bitmap and the PNG picture are copied
    // without notification (their owners repaint when they set them).
    [[nodiscard]] const TBitmap& Bitmap() const { return FBitmap; }
    void SetBitmap(const TBitmap& value);
    // A PNG picture as loaded (TBitmap::LoadFromPNGFile): 32 bits per pixel with the fourth byte
    // its straight alpha, or 24 bits when the picture is opaque.
    [[nodiscard]] const TBitmap& Png() const { return FPng; }
    void SetPng(const TBitmap& value) { FPng = value; }
    // The gradient notifies this object of its own changes.
    [[nodiscard]] TNuvGradient& Gradient() { return FGradient; }
    [[nodiscard]] const TNuvGradient& Gradient() const { return FGradient; }
    void SetGradient(const TNuvGradient& value) { FGradient.Assign(value); }
    [[nodiscard]] TNuvFillStyle Style() const { return FFillStyle; }
    void SetStyle(TNuvFillStyle value);
    [[nodiscard]] TNuvTileMode TileMode() const { return FTileMode; }
    void SetTileMode(TNuvTileMode value);
    [[nodiscard]] const TBitmap& ListBitmap() const { return FListBitmap; }
    void SetListBitmap(const TBitmap& value) { FListBitmap = value; }
    void ClearListBitmap() { FListBitmap = TBitmap(); }

    // Nothing to paint: sfNone, or a bitmap style whose bitmap is empty.
    [[nodiscard]] bool Empty() const;
    // Whether a change of the painted area's size changes the picture (so a resize repaints).
    [[nodiscard]] bool SizeDependent() const;
    // The bitmap a bitmap style paints; none for the other styles.
    [[nodiscard]] const TBitmap* CurrentBitmap() const;
    // The gradient's palette for sfGradient; bitmaps here carry no palette.
    [[nodiscard]] const TNuvPalette* Palette() const;

    // "(" + the style's name without its prefix + ")", e.g. "(Brush)".
    [[nodiscard]] std::string GetSetStr() const;

protected:
    TNuvFillStyle FFillStyle = sfBrush;
    TNuvTileMode FTileMode = tmTile;

private:
    TBitmap FBitmap;
    TBitmap FPng;
    TNuvGradient FGradient;
    TBitmap FListBitmap;
};
