#pragma once
// The label: a caption drawn with a rotatable effect caption (FontFX) inside an optional bevel.
// A turned caption needs an outline font: turning one with a bitmap font switches the font to
// "Arial", and choosing a bitmap font for a turned caption straightens it.

#include "controls/text/NuvBaseLabel.h"
#include "graphics/NuvBevel.h"
#include "graphics/NuvFXCaption.h"

#include <memory>

class TNuvCustomLabel : public TNuvBaseLabel {
    NUV_CLASS_INFO(TNuvBaseLabel)

public:
    explicit TNuvCustomLabel(TComponent* AOwner);
    ~TNuvCustomLabel() override;

    [[nodiscard]] TNuvBevel& Bevel() { return *FBevel; }
    [[nodiscard]] const TNuvBevel& Bevel() const { return *FBevel; }
    void SetBevel(const TNuvBevel& Value) { FBevel->Assign(Value); }
    [[nodiscard]] TNuvFxCaption& FontFX() { return *FFontFx; }
    [[nodiscard]] const TNuvFxCaption& FontFX() const { return *FFontFx; }
    void SetFontFX(const TNuvFxCaption& Value) { FFontFx->Assign(Value); }

protected:
    void Dispatch(TMessage& Message) override;
    void Paint() override;
    bool IsEmpty() override { return inherited::IsEmpty() && FBevel->BevelExtend() == 0; }
    TNuv3DCaption* CaptionEffect() override { return FFontFx.get(); }
    int AutoSizeMargin() override { return FBevel->BevelExtend(); }

private:
    void FontFXChanged();

    std::unique_ptr<TNuvBevel> FBevel;
    std::unique_ptr<TNuvFxCaption> FFontFx;
};
