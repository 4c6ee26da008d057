#pragma once
// The background protocol: a container that has a picture of its background (its own image, or
// its parent's passed through an effect) hands the part under a transparent child to that child,
// so the child copies pixels instead of asking the parent to repaint. Every control of the pack
// and every background-providing component implements INuvBackground; objects find each other
// with dynamic_cast.

#include "graphics/NuvGraphUtils.h"
#include "platform/raster/Bitmap.h"
#include "platform/raster/Canvas.h"
#include "platform/core/Types.h"

class TComponent;
class TControl;
class TCustomForm;

class INuvBackground {
public:
    virtual ~INuvBackground() = default;

    // The queries answer without changing the object; drawing and BackUpdate act.

    // The image of the background under this object's client area, owned by the provider; none
    // when there is no image.
    [[nodiscard]] virtual TBitmap* BackBitmap() const = 0;
    // A background image is available for this object.
    [[nodiscard]] virtual bool BackBitmapCheck() const = 0;
    // Copies the background for rectangle dest of Canvas, whose top-left corresponds to point src
    // of this object's client area; true when something was painted.
    virtual bool BackDrawArea(TCanvas& Canvas, const TRect& dest, TPoint src, unsigned flags) = 0;
    // The object's Transparent property.
    [[nodiscard]] virtual bool isTransparentSet() const = 0;
    // A client point of this object in the coordinates of the background image.
    [[nodiscard]] virtual TPoint BackMapPoint(TPoint aValue) const = 0;
    // Surfaces here have no palettes: none, or the description of the image's colours.
    [[nodiscard]] virtual const TNuvPalette* BackBitmapPalette() const = 0;
    // The background changed: repaint and pass the news on to the children.
    virtual void BackUpdate() = 0;
    [[nodiscard]] virtual TControl* BackControl(int index) const = 0;
    [[nodiscard]] virtual int BackControlCount() const = 0;
};

// The object's background interface, or none.
[[nodiscard]] INuvBackground* NuvBackgroundOf(TComponent* component);

// A component of the form that is not a control, implements the protocol and offers an image:
// the form's background component. None when the form has none.
[[nodiscard]] INuvBackground* NuvFormBackground(TCustomForm* form);

// Where a control takes its background from: the form's background component when its parent is
// a form (whatever the control's own Transparent says), otherwise the parent when the control is
// transparent and the parent offers an image. None when there is no image to take.
[[nodiscard]] INuvBackground* NuvBackgroundSource(const TControl& control, bool transparentSet);
