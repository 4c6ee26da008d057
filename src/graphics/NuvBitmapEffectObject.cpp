/*
 * Runs a fixed chain of pixel effects on bitmaps through the NuvBmp routines and can keep the
 * finished picture for reuse. Every setter notifies through Changed, which also marks the buffer
 * stale, and changes of the alpha object are forwarded into the same Changed. Each drawing method
 * follows one order: DrawValidBuffer replays the kept picture and ends the call, otherwise the
 * picture is copied and processed. KeepResult then stores it when buffering is on and the buffer
 * was stale. Flips, grey scale, inversion and brightness run first, and the alpha blend runs last.
 */
#include "graphics/NuvBitmapEffectObject.h"

#include "graphics/NuvBmp.h"

#include <algorithm>

namespace {

// Copies srcRect of src to dest of target with a plain copy, whatever the target canvas's
// copy mode was.
void CopyPicture(TBitmap& target, const TRect& dest, const TBitmap& src, const TRect& srcRect) {
    TCanvas& c = target.Canvas();
    // The guard puts back whatever copy mode the target canvas had before.
    const TCanvasStateGuard guard = c.Save();
    c.SetCopyMode(cmSrcCopy);
    c.CopyRect(dest, src, srcRect);
}

} // namespace

TNuvBitmapEffectObject::TNuvBitmapEffectObject(void* AOwner) : TNuvObject(AOwner), FAlphaObject(this) {
    // Lets edits made through AlphaBlend() notify and invalidate the buffer just like this
    // object's own setters.
    FAlphaObject.OnChange = [this](TNuvObject*) { Changed(); };
}

TNuvBitmapEffectObject::~TNuvBitmapEffectObject() {
    // The callback is detached before FAlphaObject is destroyed, so nothing reaches this object's
    // Changed from that point on.
    FAlphaObject.OnChange = nullptr;
}

void TNuvBitmapEffectObject::Assign(const TNuvObject& Source) {
    const auto* src = dynamic_cast<const TNuvBitmapEffectObject*>(&Source);
    if (!src) {
        TNuvObject::Assign(Source);
        return;
    }
    if (src == this) return;
    FFlipVert = src->FFlipVert;
    FFlipHoriz = src->FFlipHoriz;
    FGrayScale = src->FGrayScale;
    FInvert = src->FInvert;
    FBrightness = src->FBrightness;
    // Goes through the setter so that the buffer bitmap is allocated or released to match.
    SetBuffered(src->FBuffered);
    FAlphaObject.Assign(src->FAlphaObject);
}

void TNuvBitmapEffectObject::SetFlag(bool& field, bool value) {
    if (Store(field, value)) Changed();
}

void TNuvBitmapEffectObject::SetFlipVertical(bool value) {
    SetFlag(FFlipVert, value);
}
void TNuvBitmapEffectObject::SetFlipHorizontal(bool value) {
    SetFlag(FFlipHoriz, value);
}
void TNuvBitmapEffectObject::SetGrayScale(bool value) {
    SetFlag(FGrayScale, value);
}
void TNuvBitmapEffectObject::SetInvert(bool value) {
    SetFlag(FInvert, value);
}

void TNuvBitmapEffectObject::SetBrightness(TNuvBrightness value) {
    // Example: 300 is stored as 255 and -400 as -255.
    value = std::clamp(value, -255, 255);
    if (Store(FBrightness, value)) Changed();
}

void TNuvBitmapEffectObject::SetBuffered(bool value) {
    if (!Store(FBuffered, value)) return;
    // A newly allocated or released buffer never holds a valid picture.
    FBufferValid = false;
    // The buffer is allocated empty; KeepResult fills it on the next draw.
    if (value)
        FBitmap = std::make_unique<TBitmap>();
    else
        FBitmap.reset();
    Changed();
}

bool TNuvBitmapEffectObject::Enabled() const {
    // Buffered on its own counts as no effect.
    return FFlipVert || FFlipHoriz || FGrayScale || FInvert || FAlphaObject.Enabled() || FBrightness != 0;
}

void TNuvBitmapEffectObject::Changed() {
    TNuvObject::Changed();
    // Every change marks the buffer stale, including the ones forwarded from the alpha object.
    DestroyBuffer();
}

void TNuvBitmapEffectObject::ApplyInPlace(TBitmap& target, const TRect& area) const {
    // Passing the area's own corner as the destination makes each routine work in place on target.
    const TPoint p = area.TopLeft();
    if (FFlipVert) BitmapFlipVertical(target, area, target, p);
    if (FFlipHoriz) BitmapMirrorHorizontal(target, area, target, p);
    if (FGrayScale) BitmapGrayScale(target, area, target, p);
    if (FInvert) BitmapInvert(target, area, target, p);
    if (FBrightness != 0) BitmapBrightness(target, area, target, FBrightness, p);
}

bool TNuvBitmapEffectObject::DrawValidBuffer(TBitmap& target) const {
    // FBitmap is non-null whenever FBuffered is true, because SetBuffered keeps the two in step.
    if (!FBuffered || !FBufferValid) return false;
    // The whole buffer goes to its own bounds, which is the target's top-left corner.
    CopyPicture(target, FBitmap->BoundsRect(), *FBitmap, FBitmap->BoundsRect());
    return true;
}

void TNuvBitmapEffectObject::KeepResult(const TBitmap& target) {
    // Stores only on the first draw after the buffer went stale; later draws replay it through
    // DrawValidBuffer.
    if (!FBuffered || FBufferValid) return;
    *FBitmap = target;
    FBitmap->Transparent = false;
    FBufferValid = true;
}

void TNuvBitmapEffectObject::Draw(TBitmap& target) {
    if (DrawValidBuffer(target)) return;
    ApplyInPlace(target, target.BoundsRect());
    FAlphaObject.AlphaBlend(target);
    KeepResult(target);
}

void TNuvBitmapEffectObject::DrawCutRect2(const TBitmap& source, const TRect& sourceRect, TBitmap& target,
                                          const TRect& targetRect) {
    if (DrawValidBuffer(target)) return;
    // A reversed sourceRect counts as empty, so nothing is copied. Example: sourceRect
    // {10,10,60,40} lands on {0,0,50,30}, and with targetRect {20,0,200,100} the effects cover
    // {20,0,50,30}.
    const int sw = std::max(0, sourceRect.Width()), sh = std::max(0, sourceRect.Height());
    CopyPicture(target, TRect{0, 0, sw, sh}, source, sourceRect);
    // The effects belong to the copied picture: mirroring a larger target rectangle would move
    // the picture into the margin that holds none of it.
    const TRect area = targetRect.Intersected(TRect{0, 0, sw, sh});
    if (!area.IsEmpty()) {
        ApplyInPlace(target, area);
        // Blends only when there is a fill style: a work bitmap of the copied size is filled, then
        // blended into target over area at the alpha object's strength.
        if (FAlphaObject.FillObject().Style() != sfNone) {
            TBitmap work(sw, sh, pf24bit);
            FAlphaObject.FillObject().FillCanvas(work.Canvas(), work.Canvas().ClipBox(), clWhite);
            BitmapAlphaBlend(target, work, area, area.TopLeft(), target, FAlphaObject.Strength(),
                             area.TopLeft());
        }
    }
    KeepResult(target);
}

void TNuvBitmapEffectObject::DrawCopy(const TBitmap& source, TBitmap& target) {
    if (DrawValidBuffer(target)) return;
    CopyPicture(target, source.BoundsRect(), source, source.BoundsRect());
    // Draw works on the whole target, so pixels outside the copied area are processed as well.
    Draw(target);
}

void TNuvBitmapEffectObject::DrawCopyFromRect(const TBitmap& source, const TRect& sourceRect,
                                              TBitmap& target) {
    if (DrawValidBuffer(target)) return;
    CopyPicture(target, TRect{0, 0, sourceRect.Width(), sourceRect.Height()}, source, sourceRect);
    Draw(target);
}

void TNuvBitmapEffectObject::DrawCopyRect(const TBitmap& source, const TRect& sourceRect, TBitmap& target,
                                          TPoint targetPt) {
    if (DrawValidBuffer(target)) return;
    const TRect placed = TRect::FromSize(targetPt.X, targetPt.Y, sourceRect.Width(), sourceRect.Height());
    CopyPicture(target, placed, source, sourceRect);
    // Unlike Draw, this applies no alpha blend.
    ApplyInPlace(target, placed);
    KeepResult(target);
}

void TNuvBitmapEffectObject::DrawCutRect(const TBitmap& source, const TRect& sourceRect, TBitmap& target,
                                         const TRect& targetRect) {
    // An empty source rectangle leaves target untouched.
    if (sourceRect.IsEmpty()) return;
    TBitmap work(sourceRect.Width(), sourceRect.Height(), pf24bit);
    CopyPicture(work, work.BoundsRect(), source, sourceRect);
    // A buffered object keeps this processed work picture, not the final target.
    Draw(work);
    // The unprocessed picture first covers the clip box, then the processed one replaces it inside
    // targetRect; targetRect is read in work's coordinates as well.
    CopyPicture(target, target.Canvas().ClipBox(), source, sourceRect);
    CopyPicture(target, targetRect, work, targetRect);
}

std::string TNuvBitmapEffectObject::GetSetStr() const {
    std::string s;
    // Words are joined with ", " in a fixed order; flip vertical together with grey scale gives
    // "(FV, GS)".
    auto add = [&s](bool on, const char* word) {
        if (!on) return;
        if (!s.empty()) s += ", ";
        s += word;
    };
    // Alpha is listed according to the fill style, not according to the alpha object's Enabled().
    add(FAlphaObject.FillObject().Style() != sfNone, "Alpha");
    add(FFlipVert, "FV");
    add(FFlipHoriz, "FH");
    add(FGrayScale, "GS");
    add(FInvert, "INV");
    add(FBrightness != 0, "B");
    return "(" + (s.empty() ? std::string("Disabled") : s) + ")";
}
