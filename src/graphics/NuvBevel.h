#pragma once
// The classic (unthemed) border of a control as one settings object: custom bevels with border
// rings and a drop shadow, the standard border styles, platform edges on chosen sides, or the
// window border. Controls lay out their content inside BevelExtend and let the bevel paint first.

#include "graphics/NuvGraph.h"
#include "graphics/NuvObject.h"
#include "platform/raster/Canvas.h"
#include "platform/core/Types.h"

#include <string>

class TNuvBevel : public TNuvObject {
public:
    // The subranges of the widths.
    static constexpr int MaxBevelWidth = 50;
    static constexpr int MaxBorderWidth = 255;

    explicit TNuvBevel(void* AOwner = nullptr);

    [[nodiscard]] std::string_view ClassName() const override { return "TNuvBevel"; }
    void Assign(const TNuvObject& Source) override;

    // bvShadow couples the two styles: setting either to it sets both, and leaving it on one
    // side resets the other to bvNone.
    [[nodiscard]] TNuvBevelStyle StyleInner() const { return FBevelStyleInner; }
    void SetStyleInner(TNuvBevelStyle value);
    [[nodiscard]] TNuvBevelStyle StyleOuter() const { return FBevelStyleOuter; }
    void SetStyleOuter(TNuvBevelStyle value);
    // Widths are brought into 0 .. MaxBevelWidth, border widths into 0 .. MaxBorderWidth.
    [[nodiscard]] int WidthInner() const { return FBevelWidthInner; }
    void SetWidthInner(int value);
    [[nodiscard]] int WidthOuter() const { return FBevelWidthOuter; }
    void SetWidthOuter(int value);
    [[nodiscard]] TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value);
    [[nodiscard]] int BorderInnerWidth() const { return FBorderSpace; }
    void SetBorderInnerWidth(int value);
    [[nodiscard]] int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);
    [[nodiscard]] TNuvFrameSides BorderSides() const { return FBorderSides; }
    void SetBorderSides(TNuvFrameSides value);
    [[nodiscard]] TNuvEdgeStyle EdgeStyle() const { return FEdgeStyle; }
    void SetEdgeStyle(TNuvEdgeStyle value);
    [[nodiscard]] TColor LightColor() const { return FLightColor; }
    void SetLightColor(TColor value);
    [[nodiscard]] TNuvBevelMode Mode() const { return FMode; }
    // ModeChanging is true while the resulting change notification runs.
    void SetMode(TNuvBevelMode value);
    [[nodiscard]] TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor value);
    [[nodiscard]] TNuvBorderStyle StandardStyle() const { return FStyle; }
    // Notifies only in bmStandard, where the style shows.
    void SetStandardStyle(TNuvBorderStyle value);
    [[nodiscard]] bool SupportWindowsMode() const { return FSupport; }
    void SetSupportWindowsMode(bool value);
    [[nodiscard]] bool ModeChanging() const { return FModeChanging.Active(); }

    // Width of the bevel on each side; BevelExtendRight is the right and bottom width, which
    // differs only for the drop shadow.
    [[nodiscard]] int BevelExtend() const { return FExt; }
    [[nodiscard]] int BevelExtendRight() const { return FExtr; }

    // The area inside the bevel.
    [[nodiscard]] TRect ClientRect(const TRect& ControlRect) const;
    // Paints the bevel into aRect and returns the rectangle left inside what was painted. With
    // Transparent, rings and fills of the background colour are left out. The canvas's pen,
    // brush and clipping are as before afterwards.
    virtual TRect PaintBevel(TCanvas& aCanvas, const TRect& aRect, bool Transparent);

    // The summary shown by property editors, e.g. "(Custom)".
    [[nodiscard]] std::string GetSetStr() const;

protected:
    void Changed() override;

private:
    void CalcExtents();
    void PaintStyle(TCanvas& c, TRect& r, TNuvBevelStyle style, int w) const;
    void PaintShadow(TCanvas& c, TRect& r, bool Transparent) const;
    void PaintRings(TCanvas& c, TRect& r, int k, bool Transparent) const;
    void PaintEdge(TCanvas& c, TRect& r, bool Transparent) const;

    TNuvBevelStyle FBevelStyleInner = bvNone;
    TNuvBevelStyle FBevelStyleOuter = bvNone;
    int FBevelWidthInner = 1;
    int FBevelWidthOuter = 1;
    TColor FBorderColor = clBtnFace;
    int FBorderSpace = 0;
    int FBorderWidth = 0;
    TNuvFrameSides FBorderSides = TNuvFrameSides::All();
    TNuvEdgeStyle FEdgeStyle = etEtched;
    int FExt = 0;
    int FExtr = 0;
    TColor FLightColor = clBtnHighlight;
    TNuvBevelMode FMode = bmCustom;
    TColor FShadowColor = clBtnShadow;
    TNuvBorderStyle FStyle = lsSingleLowered;
    bool FSupport = false;
    TUpdateBracket FModeChanging;
};
