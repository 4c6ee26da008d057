#pragma once
// The themed graphic-control bases: controls without a window of their own (labels, speed
// buttons, progress bars, spin buttons) that draw on their parent's surface. They follow the
// theme-mode rule of the windowed base, batch property changes into one repaint, copy their
// parent's background image when transparent, hot-track through the toolkit's enter and leave
// notifications and, in TNuvGraphicControl, carry a bevel.

#include "controls/base/NuvBackground.h"
#include "controls/base/NuvControlTheme.h"
#include "controls/base/NuvThemed.h"
#include "graphics/NuvBevel.h"
#include "graphics/NuvBitmapEffectObject.h"
#include "platform/forms/Controls.h"
#include "platform/raster/ImageList.h"
#include "platform/core/UpdateBracket.h"
#include "themes/NuvThemesCommonTypes.h"
#include "themes/NuvThemesConst.h"

#include <cstdint>
#include <functional>
#include <memory>

enum TNuvBoundsChangeState : std::uint8_t { bcSize, bcPos };
// A set of TNuvBoundsChangeState bits (bit n for value n).
using TNuvBoundsChangeStates = unsigned;
inline constexpr TNuvBoundsChangeStates BoundsChangeBit(TNuvBoundsChangeState s) {
    return 1u << s;
}
using TNuvBoundsChangeEvent = std::function<void(TObject* Sender, TNuvBoundsChangeStates States)>;

class TNuvBaseControl : public TGraphicControl {
    NUV_CLASS_INFO(TGraphicControl)

public:
    explicit TNuvBaseControl(TComponent* AOwner);
    ~TNuvBaseControl() override;

    // OnMouseEnter is the toolkit's event of the same name.
    TNotifyEvent OnMouseExit;

protected:
    [[nodiscard]] virtual bool IsEmpty() { return true; }
    virtual void DoMouseEnter();
    virtual void DoMouseExit();
    // Only the designer sees anything: a dashed outline around the control.
    void Paint() override;
    void DrawDesignOutline(TCanvas& Canvas);
};

class TNuvBaseGraphicControl : public TNuvBaseControl, public INuvBackground, public TNuvThemedImages {
    NUV_CLASS_INFO(TNuvBaseControl)

public:
    // The theme settings, the image list and the background effect come from TNuvThemedImages;
    // image index -1 selects no image.
    explicit TNuvBaseGraphicControl(TComponent* AOwner);
    ~TNuvBaseGraphicControl() override;

    // Reports bcPos and bcSize to OnBoundsChange (not while loading).
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    // Calls must be paired: EndUpdate(true) repaints when it closes the outermost bracket, and
    // an EndUpdate without BeginUpdate raises EUpdateBracketError.
    void BeginUpdate() { FUpdate.Begin(); }
    void EndUpdate(bool Repaint);
    [[nodiscard]] bool IsUpdating() const { return FUpdate.Active(); }

    // ---- background --------------------------------------------------------------------
    [[nodiscard]] bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);

    void Click() override { inherited::Click(); }

    // ---- INuvBackground ----------------------------------------------------------------
    TBitmap* BackBitmap() const override;
    bool BackBitmapCheck() const override;
    bool BackDrawArea(TCanvas& Canvas, const TRect& dest, TPoint src, unsigned flags) override;
    bool isTransparentSet() const override { return FTransparent; }
    TPoint BackMapPoint(TPoint aValue) const override;
    const TNuvPalette* BackBitmapPalette() const override { return nullptr; }
    void BackUpdate() override;
    TControl* BackControl(int) const override { return nullptr; }
    int BackControlCount() const override { return 0; }

    // ---- keyboard reach through the container -------------------------------------------
    // A windowless control cannot take the focus; a panel holding it can, and then moves a focus
    // mark among its members with the arrow keys (TNuvCustomPanel). A member is reached while it
    // is visible and enabled.
    [[nodiscard]] virtual bool KeyMember() const { return false; }
    [[nodiscard]] bool KeyReachable() const { return KeyMember() && Visible() && Enabled(); }
    // Whether the container's focus mark is on the control; the control paints it.
    [[nodiscard]] bool KeyFocused() const { return FKeyFocused; }
    void SetKeyFocused(bool Value);
    // Space or Enter while the mark is on the control.
    virtual void PressByKey() {}

    // Set by a descendant while it paints.
    bool Painting = false;

    TNuvBoundsChangeEvent OnBoundsChange;

protected:
    void Dispatch(TMessage& Message) override;

    [[nodiscard]] virtual bool BackgroundFromParent();
    void DoThemeChanged() override;
    // Batched with the control's other changes.
    void StyleElementsChanged() override { ObjectChanged(nullptr); }
    virtual void DoBoundsChange(TNuvBoundsChangeStates States);
    // The change callback of the owned settings objects (nullptr: the control itself changed).
    virtual void ObjectChanged(TNuvObject* Sender);
    void ImageListChanged(TNuvObject* Sender) override;
    [[nodiscard]] virtual bool IsImageListStored() const { return ImageList() != nullptr; }
    [[nodiscard]] virtual bool IsImageIndexStored(int) const { return true; }

    // Repaints now when opaque, or lets the parent repaint underneath when transparent; nothing
    // while updating, without a parent or while the parent has no window.
    void RefreshControl();
    void FillClient();

    bool FTransparent = true;

private:
    TUpdateBracket FUpdate{TUpdateBracket::TKind::Counted};
    bool FKeyFocused = false;
};

class TNuvGraphicControl : public TNuvBaseGraphicControl {
    NUV_CLASS_INFO(TNuvBaseGraphicControl)

public:
    // A descendant that wants a bevel of its own class passes it here.
    explicit TNuvGraphicControl(TComponent* AOwner, std::unique_ptr<TNuvBevel> ABevel = nullptr);
    ~TNuvGraphicControl() override;

    [[nodiscard]] TNuvBevel& Bevel() { return *FBevel; }
    [[nodiscard]] const TNuvBevel& Bevel() const { return *FBevel; }
    void SetBevel(const TNuvBevel& Value);

protected:
    void Paint() override;

    std::unique_ptr<TNuvBevel> FBevel;
};
