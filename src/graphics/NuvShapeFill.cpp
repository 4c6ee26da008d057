/*
 * Holds how an area is filled and tells its watchers when that changes. Setters call Changed only
 * when a value was actually stored, and Assign wraps a whole copy in BeginUpdate and EndUpdate.
 * The queries read FFillStyle to decide which bitmap or palette applies, and whether a resize
 * matters.
 */
#include "graphics/NuvShapeFill.h"

TNuvShapeFill::TNuvShapeFill(void* AOwner) : TNuvObject(AOwner), FGradient(this) {
    // Gradient edits are forwarded as changes of this fill, so whoever watches the fill hears of
    // them too.
    FGradient.OnChange = [this](TNuvObject*) { Changed(); };
}

void TNuvShapeFill::Assign(const TNuvObject& Source) {
    const auto* src = dynamic_cast<const TNuvShapeFill*>(&Source);
    if (!src) {
        TNuvObject::Assign(Source);
        return;
    }
    // Self-assignment returns before BeginUpdate, so it sends no notification at all.
    if (src == this) return;
    BeginUpdate();
    SetBitmap(src->FBitmap);
    // Copied directly, like SetListBitmap, so it adds no Changed call of its own.
    FListBitmap = src->FListBitmap;
    FGradient.Assign(src->FGradient);
    SetStyle(src->FFillStyle);
    SetTileMode(src->FTileMode);
    EndUpdate(true);
}

void TNuvShapeFill::SetBitmap(const TBitmap& value) {
    FBitmap = value;
    Changed();
}

void TNuvShapeFill::SetStyle(TNuvFillStyle value) {
    // Changed is called only when Store returns true.
    if (Store(FFillStyle, value)) Changed();
}

void TNuvShapeFill::SetTileMode(TNuvTileMode value) {
    if (Store(FTileMode, value)) Changed();
}

bool TNuvShapeFill::Empty() const {
    switch (FFillStyle) {
    case sfNone:
        return true;
    case sfBitmap:
        // Brush, gradient and PNG styles are never empty here, even with an empty FPng.
        return FBitmap.Empty();
    case sfBitmapList:
        return FListBitmap.Empty();
    default:
        return false;
    }
}

bool TNuvShapeFill::SizeDependent() const {
    switch (FFillStyle) {
    case sfBrushBitmap:
    case sfBrush:
        return false;
    case sfBitmap:
    case sfBitmapList:
        // Only tmTile makes a bitmap fill independent of the area's size; every other mode, tmNone
        // included, counts as size dependent.
        return FTileMode != tmTile;
    default:
        // sfNone, sfGradient and sfPng land here.
        return true;
    }
}

const TBitmap* TNuvShapeFill::CurrentBitmap() const {
    if (FFillStyle == sfBitmap) return &FBitmap;
    if (FFillStyle == sfBitmapList) return &FListBitmap;
    return nullptr;
}

const TNuvPalette* TNuvShapeFill::Palette() const {
    return FFillStyle == sfGradient ? FGradient.Palette() : nullptr;
}

std::string TNuvShapeFill::GetSetStr() const {
    // substr(2) drops the two-letter prefix: sfBitmapList gives "(BitmapList)".
    return "(" + std::string(NuvEnumValueName(FFillStyle).substr(2)) + ")";
}
