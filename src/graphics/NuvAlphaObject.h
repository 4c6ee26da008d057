#pragma once
// A fill blended over a picture with a fixed strength: the last step of a control's background
// effect. The fill is a TNuvFillObject; with sfBitmapList it blends a picture of an image list.

#include "graphics/NuvFillObject.h"
#include "graphics/NuvObject.h"
#include "platform/raster/Bitmap.h"
#include "platform/raster/Canvas.h"
#include "platform/raster/ImageList.h"

#include <string>
#include <string_view>

class TNuvAlphaObject : public TNuvObject {
public:
    static constexpr float DefaultStrength = 0.6f;

    explicit TNuvAlphaObject(void* AOwner = nullptr);

    [[nodiscard]] std::string_view ClassName() const override { return "TNuvAlphaObject"; }
    // From another alpha object: the fill object (which notifies), Strength, the indexes and the
    // image list, without a refresh of the list picture.
    void Assign(const TNuvObject& Source) override;

    // The list is not owned; when it is destroyed the object sees none.
    [[nodiscard]] TCustomImageList* ImageList() const { return FChangeLink.Sender(); }
    void SetImageList(TCustomImageList* value);
    // The weight of the picture underneath: 1 keeps it, 0 shows the fill alone.
    [[nodiscard]] float Strength() const { return FStrength; }
    void SetStrength(float value);
    // Written to a form only when it differs from the default in its first six decimals.
    [[nodiscard]] bool StrengthStored() const;
    [[nodiscard]] int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    [[nodiscard]] int ListIndex() const { return FListIndex; }
    void SetListIndex(int value);
    [[nodiscard]] TNuvFillObject& FillObject() { return FFillObject; }
    [[nodiscard]] const TNuvFillObject& FillObject() const { return FFillObject; }
    void SetFillObject(const TNuvFillObject& value) { FFillObject.Assign(value); }

    // A fill to blend, at a strength that changes something.
    [[nodiscard]] bool Enabled() const;
    [[nodiscard]] const TNuvPalette* GetPalette() const;

    // Blends the fill over the whole of Target: each channel becomes
    // fill + Round((picture - fill) * Strength). Nothing happens for sfNone.
    void AlphaBlend(TBitmap& Target) const;
    // Blends over the ControlsRect part of OriginalBack and copies the Src part of the result to
    // DestinationRect of Target.
    void ControlBlend(const TBitmap& OriginalBack, const TRect& ControlsRect, const TRect& DestinationRect,
                      TCanvas& Target, const TRect& Src) const;

    // "(Disabled)" for sfNone, otherwise e.g. "(Brush, Strength: 0.600)".
    [[nodiscard]] std::string GetSetStr() const;

private:
    // Copies the chosen image-list picture into the fill object's ListBitmap (or clears it),
    // then notifies.
    void RefreshListPicture();

    float FStrength = DefaultStrength;
    int FImageIndex = 0;
    int FListIndex = 0;
    bool FTransparent = false;
    TNuvFillObject FFillObject;
    TChangeLink FChangeLink;
};
