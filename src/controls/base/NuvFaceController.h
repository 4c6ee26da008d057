#pragma once
// A non-visual component that supplies the appearance of many controls at once (colours, fonts,
// bevels, caption and background effects) and hears of their state changes. This base supplies
// nothing: every getter answers "none", and the control then uses its own setting. Concrete
// controllers override the answers they want to give.

#include "platform/core/Classes.h"
#include "platform/raster/Font.h"
#include "platform/core/Types.h"

#include <optional>
#include <vector>

class TControl;
class TNuv3DCaption;
class TNuvBevel;
class TNuvBitmapEffectObject;
class TNuvFillObject;

class TNuvFaceController : public TComponent {
    NUV_CLASS_INFO(TComponent)

public:
    explicit TNuvFaceController(TComponent* AOwner);
    ~TNuvFaceController() override;

    // Controls that take their appearance from this controller; a control registers when it is
    // given the controller and unregisters when it lets it go or is destroyed.
    void RegisterControl(TControl* Control);
    void UnregisterControl(TControl* Control);
    [[nodiscard]] const std::vector<TControl*>& Controls() const { return FControls; }

    // The control's focus, mouse or enabled state changed.
    virtual void StateChanged(TControl* Control);

    [[nodiscard]] virtual const TFont* GetFont(const TControl& Control);
    [[nodiscard]] virtual TNuv3DCaption* GetFont3D(const TControl& Control);
    [[nodiscard]] virtual std::optional<bool> GetTransparent(const TControl& Control);
    [[nodiscard]] virtual std::optional<bool> GetBorderCtlXP(const TControl& Control);
    [[nodiscard]] virtual std::optional<TColor> GetBackColor(const TControl& Control);
    [[nodiscard]] virtual TNuvFillObject* GetFillObject(const TControl& Control);
    [[nodiscard]] virtual TNuvBitmapEffectObject* GetBackFX(const TControl& Control);
    [[nodiscard]] virtual std::optional<bool> GetBorderCtl3D(const TControl& Control);
    [[nodiscard]] virtual TNuvBevel* GetBevel(const TControl& Control);

    // How many state changes were reported (for a controller that only counts).
    [[nodiscard]] int StateChangeCount() const { return FStateChanges; }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    std::vector<TControl*> FControls; // not owned
    int FStateChanges = 0;
};
