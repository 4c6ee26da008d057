#pragma once
// The post-processing a control applies to the background picture it shows: mirrors, grey
// scale, inversion, brightness and a blended fill, optionally computed once and kept in a buffer
// that later paints copy.

#include "graphics/NuvAlphaObject.h"
#include "graphics/NuvObject.h"
#include "platform/raster/Bitmap.h"

#include <memory>
#include <string>
#include <string_view>

// -255 .. 255.
using TNuvBrightness = int;

class TNuvBitmapEffectObject : public TNuvObject {
public:
    explicit TNuvBitmapEffectObject(void* AOwner = nullptr);
    ~TNuvBitmapEffectObject() override;

    [[nodiscard]] std::string_view ClassName() const override { return "TNuvBitmapEffectObject"; }
    // From another effect object: the flags and brightness without notification, Buffered
    // through its setter, then the alpha object.
    void Assign(const TNuvObject& Source) override;

    // Changes of the alpha object and its fill object notify through this object.
    [[nodiscard]] TNuvAlphaObject& AlphaBlend() { return FAlphaObject; }
    [[nodiscard]] const TNuvAlphaObject& AlphaBlend() const { return FAlphaObject; }
    void SetAlphaBlend(const TNuvAlphaObject& value) { FAlphaObject.Assign(value); }

    [[nodiscard]] bool FlipVertical() const { return FFlipVert; }
    void SetFlipVertical(bool value);
    [[nodiscard]] bool FlipHorizontal() const { return FFlipHoriz; }
    void SetFlipHorizontal(bool value);
    [[nodiscard]] bool GrayScale() const { return FGrayScale; }
    void SetGrayScale(bool value);
    [[nodiscard]] bool Invert() const { return FInvert; }
    void SetInvert(bool value);
    [[nodiscard]] TNuvBrightness Brightness() const { return FBrightness; }
    // Taken in -255 .. 255.
    void SetBrightness(TNuvBrightness value);
    // The buffer exists only while Buffered; switching either way invalidates it.
    [[nodiscard]] bool Buffered() const { return FBuffered; }
    void SetBuffered(bool value);
    [[nodiscard]] bool BufferValid() const { return FBufferValid; }
    [[nodiscard]] const TBitmap* BufferBitmap() const { return FBitmap.get(); }
    // Marks the buffer stale (it stays allocated); owners call it when they move, resize or
    // their background changes.
    void DestroyBuffer() { FBufferValid = false; }

    // Some effect is on (Buffered alone is none).
    [[nodiscard]] bool Enabled() const;

    // While the buffer is valid, each of the operations below only draws the buffer at (0, 0)
    // of the target. Otherwise they compute, and a buffered object keeps the result.

    // Applies the effects to the whole of target, in place.
    void Draw(TBitmap& target);
    // Copies sourceRect of source to target's top-left corner and applies the effects to the
    // copied picture where it lies within targetRect.
    void DrawCutRect2(const TBitmap& source, const TRect& sourceRect, TBitmap& target,
                      const TRect& targetRect);
    // Copies source onto target's top-left area of the same size, then Draw(target).
    void DrawCopy(const TBitmap& source, TBitmap& target);
    // Copies sourceRect of source to target's top-left corner, then Draw(target).
    void DrawCopyFromRect(const TBitmap& source, const TRect& sourceRect, TBitmap& target);
    // Copies sourceRect of source to targetPt of target and applies the effects but the blend
    // to the placed copy.
    void DrawCopyRect(const TBitmap& source, const TRect& sourceRect, TBitmap& target, TPoint targetPt);
    // Paints sourceRect of source over target's clip box (stretched to it) and shows the
    // processed picture only inside targetRect.
    void DrawCutRect(const TBitmap& source, const TRect& sourceRect, TBitmap& target,
                     const TRect& targetRect);

    // The settings that are on, e.g. "(FV, GS)"; "(Disabled)" when none is.
    [[nodiscard]] std::string GetSetStr() const;

protected:
    void Changed() override;

private:
    void SetFlag(bool& field, bool value);
    // The pixel effects before the blend, in place over area.
    void ApplyInPlace(TBitmap& target, const TRect& area) const;
    bool DrawValidBuffer(TBitmap& target) const;
    void KeepResult(const TBitmap& target);

    TNuvAlphaObject FAlphaObject;
    bool FBufferValid = false;
    bool FInvert = false;
    bool FBuffered = false;
    bool FGrayScale = false;
    bool FFlipVert = false;
    bool FFlipHoriz = false;
    std::unique_ptr<TBitmap> FBitmap;
    TNuvBrightness FBrightness = 0;
};
