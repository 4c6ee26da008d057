// The background protocol of the windowed bases: TNuvCustomControl finds the image it may copy,
// TNuvCustomPanel copies it (through its background effect) for itself and its children.

#include "controls/base/NuvBase.h"

#include "platform/forms/Forms.h"

// ---- TNuvCustomControl -----------------------------------------------------------------------

bool TNuvCustomControl::BackgroundFromParent() {
    // The background is copied only when the effective transparency (the face controller's or the
    // control's own) is on and a source exists. Otherwise WMEraseBkgnd fills the client with
    // Color.
    return GetEffectiveTransparent() && BackBitmapCheck();
}

bool TNuvCustomControl::BackBitmapCheck() const {
    // The theme settings choose the source control from the Transparent flag; no source means
    // there is nothing to copy.
    return FTheme.BackgroundSource(isTransparentSet()) != nullptr;
}

TBitmap* TNuvCustomControl::BackBitmap() const {
    const INuvBackground* source = FTheme.BackgroundSource(isTransparentSet());
    // Without a source, nullptr makes TNuvCustomPanel::BackDrawArea report that nothing was drawn.
    return source ? source->BackBitmap() : nullptr;
}

bool TNuvCustomControl::BackDrawArea(TCanvas&, const TRect&, TPoint, unsigned) {
    // A plain control copies no background for others; false reports that nothing was drawn.
    return false;
}

TPoint TNuvCustomControl::BackMapPoint(TPoint aValue) const {
    // The base maps points unchanged; TNuvCustomPanel adds its place in the parent's image.
    return aValue;
}

// Surfaces on this platform have no palettes.
const TNuvPalette* TNuvCustomControl::BackBitmapPalette() const {
    return nullptr;
}

void TNuvCustomControl::BackUpdate() {
    if (IsLoading() || IsDestroying()) return;
    // The effect's buffer was made from the old background, so it is dropped before the repaint.
    GetEffectiveBackFX().DestroyBuffer();
    Repaint();
    // Walks a copy of the child list, because a child's update may change FControls; the find
    // skips children removed meanwhile.
    for (TControl* child : std::vector<TControl*>(FControls)) {
        if (std::find(FControls.begin(), FControls.end(), child) == FControls.end()) continue;
        INuvBackground* b = NuvBackgroundOf(child);
        // A child reporting this control as its background is skipped, so the update never
        // recurses into itself.
        if (b && b != static_cast<INuvBackground*>(this)) b->BackUpdate();
    }
}

TControl* TNuvCustomControl::BackControl(int index) const {
    return index >= 0 && index < ControlCount() ? Controls(index) : nullptr;
}

int TNuvCustomControl::BackControlCount() const {
    return ControlCount();
}

// ---- TNuvCustomPanel -------------------------------------------------------------------------

TBitmap* TNuvCustomPanel::BackBitmap() const {
    TBitmap* bitmap = inherited::BackBitmap();
    // The effect routines work on 24-bit pictures.
    if (bitmap && GetEffectiveBackFX().Enabled()) bitmap->SetPixelFormat(pf24bit);
    return bitmap;
}

TPoint TNuvCustomPanel::BackMapPoint(TPoint aValue) const {
    if (!BackBitmapCheck()) return aValue;
    TPoint p = aValue;
    TWinControl* parent = Parent();
    // Offsets add up along the chain. A panel at (10,20) inside a panel at (5,5) on a form maps
    // (0,0) to (15,25), plus both borders.
    if (dynamic_cast<TCustomForm*>(parent)) {
        p = {p.X + Left(), p.Y + Top()};
    } else if (INuvBackground* b = NuvBackgroundOf(parent)) {
        const TPoint o = b->BackMapPoint({Left(), Top()});
        p = {p.X + o.X, p.Y + o.Y};
    }
    // The client area starts inside the control's own border.
    p.X += (Width() - ClientWidth()) / 2;
    p.Y += (Height() - ClientHeight()) / 2;
    return p;
}

bool TNuvCustomPanel::BackDrawArea(TCanvas& Canvas, const TRect& dest, TPoint src, unsigned) {
    if (IsLoading() || IsDestroying()) return false;
    TBitmap* back = BackBitmap();
    if (!back) return false;
    const TPoint o = BackMapPoint({0, 0});
    // o is the client origin in the image and src is the caller's extra offset, so the source is
    // dest moved by both.
    TRect source = dest.Offsetted(src.X + o.X, src.Y + o.Y);
    const TCanvasStateGuard guard = Canvas.Save();
    Canvas.SetCopyMode(cmSrcCopy);
    TNuvBitmapEffectObject& fx = GetEffectiveBackFX();
    if (!fx.Enabled() || FFwdBackFX) {
        Canvas.CopyRect(dest, *back, source);
        return true;
    }
    // The effect picture covers only this client area, so the source returns to client
    // coordinates.
    source.Offset(-o.X, -o.Y);
    if (fx.Buffered() && fx.BufferValid() && fx.BufferBitmap()) {
        Canvas.CopyRect(dest, *fx.BufferBitmap(), source);
        return true;
    }
    // With no valid buffer, the effect is rendered afresh from the client-sized cut at o into a
    // work bitmap two pixels larger each way.
    const int cw = ClientWidth(), ch = ClientHeight();
    TBitmap work(cw + 2, ch + 2, pf24bit);
    back->SetPixelFormat(pf24bit);
    fx.DrawCutRect2(*back, TRect::FromSize(o.X, o.Y, cw, ch), work, work.BoundsRect());
    Canvas.CopyRect(dest, work, source);
    return true;
}
