// The progress bar's styles: the solid bar, the cells, the application's drawing and the themed
// element, all painted inside the frame the meter has drawn.

#include "controls/lists/NuvProgress.h"

#include "graphics/NuvGraphUtils.h"
#include "themes/NuvClass.h"
#include "themes/NuvFace.h"
#include "themes/NuvThemes.h"

#include <algorithm>

TNuvCustomProgress::TNuvCustomProgress(TComponent* AOwner)
    : TNuvBaseMeter(AOwner), FSmBar(std::make_unique<TNuvSmallBar>(this)) {
    FSmBar->OnChange = [this](TNuvObject* Sender) { ObjectChanged(Sender); };
    SetTransparent(true);
    SetDelta(1);
}

TNuvCustomProgress::~TNuvCustomProgress() {
    Destroying();
    FSmBar->OnChange = nullptr;
}

void TNuvCustomProgress::SetStyle(TNuvProgressStyle Value) {
    if (!Store(FStyle, Value)) return;
    // Half a cell's share of the percentage, so that a cell is drawn about when it lights up.
    if (!IsLoading() && (Value == pgSmallBar || Value == pgSmallBarColor))
        SetDelta((100 / std::max(1, FSmBar->BarCount())) >> 1);
    ObjectChanged(nullptr);
}

void TNuvCustomProgress::SetBarColor(TColor Value) {
    if (Store(FBarColor, Value) && FStyle == pgBar) ObjectChanged(nullptr);
}

void TNuvCustomProgress::SetBar3D(TNuvBorderStyle Value) {
    if (Store(FBar3D, Value) && FStyle == pgBar) ObjectChanged(nullptr);
}

TNuvProgressStyle TNuvCustomProgress::EffectiveStyle() const {
    if (FStyle == pgXPBar && !NuvApplication().UseXPThemes()) return pgSmallBar;
    return FStyle;
}

void TNuvCustomProgress::DrawMeter(TCanvas& aCanvas, const TRect& dest, const TRect& inner,
                                   const TRect& notDest) {
    TNuvFace chunk;
    chunk.SetDetail(IsVerticalMeter(Direction()) ? tpChunkVert : tpChunk);
    chunk.State = Enabled() ? fsNormal : fsDisabled;
    chunk.Rect = dest;
    chunk.Color = Color();
    // A theme shows its chunk whatever the Style setting says; the classic look has no chunk face.
    if (NuvThemeServices().DrawFace(GetEffectiveThemeMode(), &aCanvas, chunk).Themed) return;
    switch (const TNuvProgressStyle style = EffectiveStyle()) {
    case pgBar:
        aCanvas.FillRect(dest, FBarColor);
        if (GetPercentToShow() > 0 && !dest.IsEmpty()) {
            TRect frame = dest;
            DrawBorder(aCanvas, frame, FBar3D);
        }
        DrawMeterText(aCanvas, dest, inner, notDest, FBarColor);
        return;
    case pgSmallBar:
    case pgSmallBarColor:
        DrawCells(aCanvas, dest, inner, style == pgSmallBarColor);
        DrawMeterText(aCanvas, dest, inner, notDest, FSmBar->BarColor());
        return;
    case pgOwnerDraw:
        if (OnPaint) OnPaint(this, aCanvas, dest, notDest, inner);
        return;
    case pgXPBar:
        // An unthemed control that chose this style goes to the platform's visual styles for it,
        // as its frame does; the style falls back to cells where the program does not use them.
        NuvThemeServices().DrawFace(ttmPlatform, &aCanvas, chunk);
        return;
    }
}

// Cells are laid out from the inner rectangle's left or top edge whatever the direction, so the
// reverse directions light them from the last slot back towards the first.
void TNuvCustomProgress::DrawCells(TCanvas& aCanvas, const TRect& dest, const TRect& inner, bool Colored) {
    const int n = FSmBar->BarCount(), hs = FSmBar->HSpace(), vs = FSmBar->VSpace();
    const int e = FSmBar->GetBarExtend(Direction(), inner.Width(), inner.Height());
    // Too little room for the gaps: one continuous bar inset by them instead of cells.
    if (e <= 0) {
        const TRect bar{dest.Left + hs, dest.Top + vs, dest.Right - hs, dest.Bottom - vs};
        if (!bar.IsEmpty()) aCanvas.FillRect(bar, FSmBar->BarColor());
        return;
    }
    const int lit = int(NuvRoundHalfEven(std::int64_t(GetPercentToShow()) * n, 100));
    const int ph = hs + e, pv = vs + e;
    for (int i = 0; i < lit; ++i) {
        TColor color = FSmBar->BarColor();
        if (Colored && OnGetColor) OnGetColor(this, std::uint8_t(i), color);
        const int k = n - i;
        TRect cell;
        switch (Direction()) {
        case mdHorizontal:
            cell = {inner.Left + i * ph + hs, dest.Top + vs, inner.Left + (i + 1) * ph, inner.Bottom - vs};
            break;
        case mdHorizontalReverse:
            cell = {inner.Left + (k - 1) * ph + hs, dest.Top + vs, inner.Left + k * ph, inner.Bottom - vs};
            break;
        case mdVertical:
            cell = {inner.Left + hs, inner.Top + i * pv + vs, inner.Right - hs, inner.Top + (i + 1) * pv};
            break;
        case mdVerticalReverse:
            cell = {inner.Left + hs, inner.Top + (k - 1) * pv + vs, inner.Right - hs, inner.Top + k * pv};
            break;
        }
        aCanvas.FillRect(cell, color);
    }
}
