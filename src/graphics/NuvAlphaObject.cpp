/*
 * Keeps a fill object and a link to an image list, and blends the fill over pictures at a fixed
 * strength. Changes of the fill are passed on through Changed. Changes of the list or its indexes
 * copy the chosen list picture into the fill before notifying. AlphaBlend paints the fill into a
 * 24-bit bitmap of the target's size and blends it over the target; ControlBlend does the same on
 * a cut-out of a background and copies the result to a canvas.
 */
#include "graphics/NuvAlphaObject.h"

#include "graphics/NuvBmp.h"

#include <cmath>
#include <cstdio>

TNuvAlphaObject::TNuvAlphaObject(void* AOwner) : TNuvObject(AOwner), FFillObject(this) {
    // The fill's own changes count as changes of this object, and a change of the linked list
    // reloads its picture.
    FFillObject.OnChange = [this](TNuvObject*) { Changed(); };
    FChangeLink.OnChange = [this] { RefreshListPicture(); };
}

void TNuvAlphaObject::Assign(const TNuvObject& Source) {
    const auto* src = dynamic_cast<const TNuvAlphaObject*>(&Source);
    if (!src) {
        TNuvObject::Assign(Source);
        return;
    }
    if (src == this) return;
    FFillObject.Assign(src->FFillObject);
    FTransparent = src->FTransparent;
    FStrength = src->FStrength;
    FImageIndex = src->FImageIndex;
    FListIndex = src->FListIndex;
    // Registering costs no refresh and keeps the reference from outliving the list.
    FChangeLink.SetSender(src->ImageList());
}

void TNuvAlphaObject::SetImageList(TCustomImageList* value) {
    FChangeLink.SetSender(value);
    RefreshListPicture();
}

void TNuvAlphaObject::SetStrength(float value) {
    // A NaN never equals anything, so it is always stored.
    if (Store(FStrength, value)) Changed();
}

bool TNuvAlphaObject::StrengthStored() const {
    // Compares in millionths after truncation. The float 0.6f is about 0.6000000238 as a double,
    // so 600000.0238 truncates to 600000 and is not stored, while 0.6000011f gives 600001 and is
    // stored.
    const double scaled = std::trunc(double(FStrength) * 1000000.0);
    return !(scaled == 600000.0);
}

void TNuvAlphaObject::SetImageIndex(int value) {
    // No equality check, so every call reloads the picture and notifies.
    FImageIndex = value;
    RefreshListPicture();
}

void TNuvAlphaObject::SetListIndex(int value) {
    FListIndex = value;
    RefreshListPicture();
}

bool TNuvAlphaObject::Enabled() const {
    return FFillObject.Style() != sfNone && FStrength != 1.0f;
}

const TNuvPalette* TNuvAlphaObject::GetPalette() const {
    return FFillObject.Style() != sfNone ? FFillObject.Palette() : nullptr;
}

void TNuvAlphaObject::RefreshListPicture() {
    // A plain list ignores ListIndex: an item is valid when its index is within the list.
    const TCustomImageList* list = ImageList();
    TBitmap picture;
    // No list, or a failed fetch, clears the list bitmap, so the fill never keeps the previous
    // picture after the list or index changes.
    if (list && list->GetBitmap(FImageIndex, picture, list->BkColor()))
        FFillObject.SetListBitmap(picture);
    else
        FFillObject.ClearListBitmap();
    Changed();
}

void TNuvAlphaObject::AlphaBlend(TBitmap& Target) const {
    if (FFillObject.Style() == sfNone || Target.Empty()) return;
    TBitmap work(Target.Width(), Target.Height(), pf24bit);
    FFillObject.FillCanvas(work.Canvas(), work.Canvas().ClipBox(), clWhite);
    BitmapAlphaBlend(Target, work, Target.BoundsRect(), TPoint{0, 0}, Target, FStrength, TPoint{0, 0});
}

void TNuvAlphaObject::ControlBlend(const TBitmap& OriginalBack, const TRect& ControlsRect,
                                   const TRect& DestinationRect, TCanvas& Target, const TRect& Src) const {
    if (ControlsRect.IsEmpty()) return;
    TBitmap part(ControlsRect.Width(), ControlsRect.Height(), pf24bit);
    // The part starts at (0, 0), so Src is read relative to ControlsRect's top-left corner.
    part.Canvas().CopyRect(part.BoundsRect(), OriginalBack, ControlsRect);
    AlphaBlend(part);
    // The saved state is put back when the guard goes out of scope, so the copy mode set here does
    // not stay on Target.
    const TCanvasStateGuard guard = Target.Save();
    Target.SetCopyMode(cmSrcCopy);
    Target.CopyRect(DestinationRect, part, Src);
}

std::string TNuvAlphaObject::GetSetStr() const {
    const TNuvFillStyle style = FFillObject.Style();
    if (style == sfNone) return "(Disabled)";
    const char* word = style == sfBrush                             ? "Brush"
                       : style == sfBitmap || style == sfBitmapList ? "Bmp"
                       : style == sfGradient                        ? "Grad"
                                                                    : "";
    char strength[64];
    // Three decimals, so the default strength shows as 0.600.
    std::snprintf(strength, sizeof strength, "%.3f", double(FStrength));
    return std::string("(") + word + ", Strength: " + strength + ")";
}
