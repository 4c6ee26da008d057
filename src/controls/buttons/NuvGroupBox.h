#pragma once
// The group box: a frame with a caption on one of its four sides, hosting child controls below
// (or beside) the caption. The caption has its own font (following the parent's until one is
// assigned) and 3-D look, and is turned by 90 or 270 degrees on the left and right sides. The
// frame is the theme's group-box detail, the classic etched edge, or the bevel itself.

#include "controls/base/NuvPanels.h"
#include "controls/base/NuvPublishedProps.h"
#include "graphics/NuvFXCaption.h"
#include "platform/raster/Font.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Where the caption sits: 0-2 on the top side, 3-5 left, 6-8 bottom, 9-11 right.
enum TNuvGroupCaptionAlign : std::uint8_t {
    gcaTopLeft,
    gcaTopCenter,
    gcaTopRight,
    gcaLeftBottom,
    gcaLeftCenter,
    gcaLeftTop,
    gcaBottomLeft,
    gcaBottomCenter,
    gcaBottomRight,
    gcaRightTop,
    gcaRightCenter,
    gcaRightBottom
};

template <> struct TNuvEnumNames<TNuvGroupCaptionAlign> {
    static constexpr std::string_view TypeName = "TNuvGroupCaptionAlign";
    static constexpr std::array<std::string_view, 12> Items{
        "gcaTopLeft",     "gcaTopCenter", "gcaTopRight",    "gcaLeftBottom",
        "gcaLeftCenter",  "gcaLeftTop",   "gcaBottomLeft",  "gcaBottomCenter",
        "gcaBottomRight", "gcaRightTop",  "gcaRightCenter", "gcaRightBottom"};
};

[[nodiscard]] const TEnumInfo& NuvGroupCaptionAlignInfo();

enum class TNuvCaptionSide : std::uint8_t { Top, Left, Bottom, Right };
[[nodiscard]] constexpr TNuvCaptionSide NuvCaptionSide(TNuvGroupCaptionAlign a) {
    return TNuvCaptionSide(int(a) / 3);
}

// The group box's frame is painted by the control, so its bevel starts in bmWindows.
class TGroupBoxBevel : public TNuvBevel {
public:
    explicit TGroupBoxBevel(void* AOwner = nullptr);
    [[nodiscard]] std::string_view ClassName() const override { return "TGroupBoxBevel"; }
};

// Where the parts of a captioned group box go for a given size and caption height.
struct TNuvGroupBoxGeometry {
    TRect Band;  // the strip the caption is placed in
    TRect Frame; // the rectangle the frame is drawn into
};

class TNuvCustomGroupBox : public TNuvCustomParentPanel {
    NUV_CLASS_INFO(TNuvCustomParentPanel)

public:
    explicit TNuvCustomGroupBox(TComponent* AOwner);
    ~TNuvCustomGroupBox() override;

    // '&' marks an accelerator in the caption.
    [[nodiscard]] bool ShowAccelChar() const { return FAccelChar; }
    void SetShowAccelChar(bool Value);
    [[nodiscard]] TNuvGroupCaptionAlign Alignment() const { return FAlignCaption; }
    void SetAlignment(TNuvGroupCaptionAlign Value);
    // Distance of the caption from its corner (centred captions ignore it).
    [[nodiscard]] int CaptionOffset() const { return FCaptionOffSet; }
    void SetCaptionOffset(int Value);
    [[nodiscard]] TFont& CaptionFont() { return FCaptionFont; }
    [[nodiscard]] const TFont& CaptionFont() const { return FCaptionFont; }
    // Assigning a caption font ends following the parent's font.
    void SetCaptionFont(const TFont& Value);
    [[nodiscard]] bool CaptionParentFont() const { return FCaptionParentFont; }
    // Turning it on takes the parent's font at once.
    void SetCaptionParentFont(bool Value);
    [[nodiscard]] TNuv3DCaption& CaptionFont3D() { return *FFont3D; }
    [[nodiscard]] const TNuv3DCaption& CaptionFont3D() const { return *FFont3D; }
    void SetCaptionFont3D(const TNuv3DCaption& Value) { FFont3D->Assign(Value); }
    // Themed captions take the theme's text colour.
    [[nodiscard]] bool CtlXPCaptionColor() const { return FCtlXPCaption; }
    void SetCtlXPCaptionColor(bool Value);

    // The height of the caption band (whether or not there is a caption).
    [[nodiscard]] int CaptionHeight() const { return FCaptionHeight; }
    // The caption effect actually drawn: CaptionFont3D turned for the side.
    [[nodiscard]] const TNuvFxCaption& CaptionFX() const { return *FFontFX; }
    // Caption band and frame rectangle for the current size, alignment and offset.
    [[nodiscard]] TNuvGroupBoxGeometry Geometry() const;
    // The caption rectangle the last paint placed in the band (empty without a caption).
    [[nodiscard]] const TRect& CaptionRect() const { return FCaptionRect; }
    // The caption without its accelerator marks (as shown).
    [[nodiscard]] std::string ShownCaption() const;

protected:
    void Dispatch(TMessage& Message) override;
    void CreateParams(TCreateParams& Params) override;
    void AdjustClientRect(TRect& Rect) override;
    void Paint() override;
    bool Ctl3DNeedsRecreate() override;

    // The caption's height, side and angle changed.
    virtual void CaptionMetricsChanged();
    // The accelerator of the caption: focuses the first child that can take the focus.
    virtual bool DialogChar(char32_t Ch);
    // The child controls moved (caption changes, alignment, size): the button groups arrange.
    virtual void CaptionLayoutChanged();

    void CalcCaptionMetrics();
    void DrawFrame(TNuvThemeMode Mode, const TRect& Frame);
    [[nodiscard]] TColor CaptionColor(TNuvThemeMode Mode) const;
    [[nodiscard]] TWinControl* FirstFocusableChild() const;

    bool FAccelChar = true;
    TNuvGroupCaptionAlign FAlignCaption = gcaTopLeft;
    int FCaptionOffSet = 8;
    TFont FCaptionFont;
    bool FCaptionParentFont = true;
    std::unique_ptr<TNuv3DCaption> FFont3D;
    bool FCtlXPCaption = true;
    int FCaptionHeight = 0;
    std::unique_ptr<TNuvFxCaption> FFontFX;

private:
    void ApplyParentFont();

    TRect FCaptionRect;
    // The caption font is being set from the parent (so CaptionParentFont stays on).
    bool FApplyingParentFont = false;
};

class TNuvGroupBox : public TNuvCustomGroupBox {
    NUV_CLASS_INFO(TNuvCustomGroupBox)

public:
    explicit TNuvGroupBox(TComponent* AOwner) : TNuvCustomGroupBox(AOwner) {}
};

[[nodiscard]] const TEnumInfo& NuvThreeDStyleInfo();

// The settings of a caption font and of a 3-D caption, as "<Prefix>.<name>".
template <class C, class F> void NuvPublishFont(TClassInfoBuilder<C>& b, std::string_view Prefix, F Font) {
    const std::string p(Prefix);
    b.Str(
         p + ".Name", [Font](const C& c) { return Font(const_cast<C&>(c)).Name(); },
         [Font](C& c, const std::string& v) { Font(c).SetName(v); })
        .Int(
            p + ".Size", [Font](const C& c) { return Font(const_cast<C&>(c)).Size(); },
            [Font](C& c, int v) { Font(c).SetSize(v); }, 1, 1638)
        .Int(
            p + ".Height", [Font](const C& c) { return Font(const_cast<C&>(c)).Height(); },
            [Font](C& c, int v) { Font(c).SetHeight(v); }, -2048, 2048)
        .Color(
            p + ".Color", [Font](const C& c) { return Font(const_cast<C&>(c)).Color(); },
            [Font](C& c, TColor v) { Font(c).SetColor(v); });
}

template <class C, class F>
void NuvPublish3DCaption(TClassInfoBuilder<C>& b, std::string_view Prefix, F Caption) {
    const std::string p(Prefix);
    b.Enum(
         p + ".Style", NuvThreeDStyleInfo(),
         [Caption](const C& c) { return Caption(const_cast<C&>(c)).Style(); },
         [Caption](C& c, TNuvThreeDStyle v) { Caption(c).SetStyle(v); })
        .Int(
            p + ".LightDepth", [Caption](const C& c) { return int(Caption(const_cast<C&>(c)).LightDepth()); },
            [Caption](C& c, int v) { Caption(c).SetLightDepth(std::uint8_t(v)); }, 0, 255)
        .Int(
            p + ".ShadowDepth",
            [Caption](const C& c) { return int(Caption(const_cast<C&>(c)).ShadowDepth()); },
            [Caption](C& c, int v) { Caption(c).SetShadowDepth(std::uint8_t(v)); }, 0, 255)
        .Color(
            p + ".LightColor", [Caption](const C& c) { return Caption(const_cast<C&>(c)).LightColor(); },
            [Caption](C& c, TColor v) { Caption(c).SetLightColor(v); })
        .Color(
            p + ".ShadowColor", [Caption](const C& c) { return Caption(const_cast<C&>(c)).ShadowColor(); },
            [Caption](C& c, TColor v) { Caption(c).SetShadowColor(v); });
}

// What every published group box lists (Caption, Color, ParentColor, Font, AutoSize, TabStop
// and Enabled come with the toolkit's tables).
template <class C> TClassInfoBuilder<C>& NuvPublishGroupBox(TClassInfoBuilder<C>& b) {
    NuvPublishTheme(b);
    NuvPublishBevel(b);
    b.Enum("Alignment", NuvGroupCaptionAlignInfo(), &C::Alignment, &C::SetAlignment)
        .Int("CaptionOffset", &C::CaptionOffset, &C::SetCaptionOffset)
        .Bool("CaptionParentFont", &C::CaptionParentFont, &C::SetCaptionParentFont)
        .Bool("ShowAccelChar", &C::ShowAccelChar, &C::SetShowAccelChar)
        .Bool("CtlXPCaptionColor", &C::CtlXPCaptionColor, &C::SetCtlXPCaptionColor)
        .Bool("ParentBackground", &C::ParentBackground, &C::SetParentBackground)
        .Bool("Transparent", &C::Transparent, &C::SetTransparent);
    NuvPublishImages(b);
    NuvPublishFont(b, "CaptionFont", [](C& c) -> TFont& { return c.CaptionFont(); });
    NuvPublish3DCaption(b, "CaptionFont3D", [](C& c) -> TNuv3DCaption& { return c.CaptionFont3D(); });
    return b;
}
