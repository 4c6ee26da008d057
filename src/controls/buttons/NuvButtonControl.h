#pragma once
// The base the check box and the radio button share: the caption and glyph layout, the glyph
// (a themed check or radio detail, or a slice of a glyph strip that is either generated from the
// platform's check and radio pictures or taken from an image list), the focus rectangle,
// auto-size, and the mouse and focus handling common to both. The value models, the keyboard and
// the accelerators live in the descendants.
//
// The glyph index addresses a slice of the strip, or, themed, a row of the descendant's detail
// table. The mouse and focus behaviour both share, written once here; the press itself is the
// shared press state machine (TNuvPressState) without hot tracking, hover being the toolkit's
// MouseAbove:
//
//   event                          when                         then
//   left press or double click     not focused (not designing)  focus first with clicks
//                                                               suppressed; dropped when the
//                                                               focus does not arrive
//   left button down               -                            held (bsDown), pointer inside
//   mouse move                     held                         bsDown inside, bsUp outside
//   left button up                 held                         click when inside (the
//                                                               descendant's Click), then up
//   capture lost                   held, button still down      up, without a click
//   mouse enter or leave           flat, unfocused or a face    glyph invalidated
//   focus, exit, enable, size      -                            invalidated
//   caption or font change         -                            auto-size, invalidated
//
// Going down or up changes the glyph of a face glyph or of one with pressed images; moving
// out or in while held changes a flat one (it shows the pressed look only while the pointer is
// over it): only then is the glyph invalidated. A radio button checks itself as it gains the
// focus, and that check must not raise a click of its own: the press clicks once, at mouse up.

#include "controls/base/NuvBase.h"
#include "controls/base/NuvPressState.h"
#include "controls/base/NuvPublishedProps.h"
#include "controls/base/NuvScale.h"
#include "controls/buttons/NuvGlyphTextLayout.h"
#include "graphics/Nuv3DCaption.h"
#include "platform/core/PublishedProperties.h"
#include "platform/raster/Bitmap.h"
#include "themes/NuvFace.h"
#include "themes/NuvThemesCommonTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Where the last layout put the item, the caption, the glyph and what it reported as drawn.
struct TNuvItemPositions {
    TRect Item;
    TRect Text;
    TRect Glyph;
    TRect Drawn;
};

class TNuvButtonControl : public TNuvCustomPanel {
    NUV_CLASS_INFO(TNuvCustomPanel)

public:
    explicit TNuvButtonControl(TComponent* AOwner);
    ~TNuvButtonControl() override;

    // ---- layout and caption ------------------------------------------------------------
    [[nodiscard]] TNuvGlyphTextLayout& Alignment() { return *FAlignment; }
    [[nodiscard]] const TNuvGlyphTextLayout& Alignment() const { return *FAlignment; }
    void SetAlignment(const TNuvGlyphTextLayout& Value) { FAlignment->Assign(Value); }
    [[nodiscard]] TNuv3DCaption& Font3D() { return *FFont3D; }
    [[nodiscard]] const TNuv3DCaption& Font3D() const { return *FFont3D; }
    void SetFont3D(const TNuv3DCaption& Value) { FFont3D->Assign(Value); }
    [[nodiscard]] bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool Value);
    void SetAutoSize(bool Value) override;

    // ---- value -------------------------------------------------------------------------
    [[nodiscard]] bool Checked() const { return GetChecked(); }
    virtual void SetChecked(bool Value) = 0;
    [[nodiscard]] bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }

    // ---- glyph -------------------------------------------------------------------------
    // The image-list strip holds pressed images too.
    [[nodiscard]] bool DownGlyph() const { return FDownCtrlState; }
    void SetDownGlyph(bool Value);
    [[nodiscard]] bool GlyphFlat() const { return FGlyphFlat; }
    void SetGlyphFlat(bool Value);
    [[nodiscard]] int GlyphSize() const { return FGlyphSize; }
    // Stored as a byte: values outside 0 .. 255 are clamped.
    void SetGlyphSize(int Value);
    [[nodiscard]] TColor GlyphTransparentColor() const { return FTransparentColor; }
    void SetGlyphTransparentColor(TColor Value);
    [[nodiscard]] bool GlyphTransparent() const { return FGlyphTransparent; }
    void SetGlyphTransparent(bool Value);
    [[nodiscard]] bool UseBitmap() const { return FUseBitmap; }
    void SetUseBitmap(bool Value);

    // ---- focus -------------------------------------------------------------------------
    [[nodiscard]] TNuvGlyphTextFocusStyle FocusStyle() const { return FFocusStyle; }
    void SetFocusStyle(TNuvGlyphTextFocusStyle Value);
    [[nodiscard]] TColor FocusColor() const { return FFocusColor; }
    void SetFocusColor(TColor Value);
    [[nodiscard]] bool UseFocusColor() const { return FUseFocusColor; }
    void SetUseFocusColor(bool Value);

    // ---- painting ----------------------------------------------------------------------
    // The whole paint: background, caption, glyph and focus rectangle.
    void PaintToControl(bool Flag);
    // While set, change notifications do not repaint.
    void UpDateNow(bool Enabled) { FUpdating = Enabled; }
    [[nodiscard]] const TNuvItemPositions& ItemPositions() const { return FItemPositions; }
    // The index the glyph is drawn by now (see the descendants' tables).
    [[nodiscard]] virtual int GlyphIndex() const = 0;
    // The themed detail the glyph shows now; nothing for a strip's slice or beyond the table.
    [[nodiscard]] std::optional<TThemedButton> ThemedDetail() const;
    // The glyph strip (empty while the glyph is a face painted afresh).
    [[nodiscard]] const TBitmap& GlyphStrip() const { return FGlyph; }
    // The width of one glyph: a strip slice, or the themed part's width.
    [[nodiscard]] int GlyphWidth() const { return FInternal; }
    // The glyph's height: a strip's, or the themed part's.
    [[nodiscard]] int GlyphHeight() const { return FGlyphHeight; }

    // GlyphSize scales with the bounds; the glyph is made again for the new scale when it is
    // next drawn.
    void ChangeScale(int M, int D) override;

    void ObjectChanged(TNuvObject* Sender) override;

    // The check box raises it when its State changes.
    TNotifyEvent OnChange;

    // The value names of the enumerations the published properties use.
    [[nodiscard]] static const TEnumInfo& FocusStyleInfo();
    [[nodiscard]] static const TEnumInfo& TextArrangeInfo();
    [[nodiscard]] static const TEnumInfo& ThreeDStyleInfo();

protected:
    void Dispatch(TMessage& Message) override;
    void CreateWnd() override;
    void Loaded() override;
    void Paint() override;
    bool IsEmpty() override { return false; }
    // The glyph is the control's only frame: the panel borders are not drawn.
    void DrawActiveBorder() override {}
    void DrawInactiveBorder() override {}
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoMouseEnter() override;
    void DoMouseExit() override;
    void DoThemeChanged() override;
    void FlatChanged() override;
    void ImageListChanged(TNuvObject* Sender) override;

    [[nodiscard]] virtual bool IsGroupMember() const { return false; }
    [[nodiscard]] virtual bool IsReadOnlyValue() const { return FReadOnly; }
    [[nodiscard]] virtual bool IsMouseDown() const { return FPress.Held(); }
    [[nodiscard]] virtual bool GetChecked() const = 0;
    virtual void CaptionChanged();
    [[nodiscard]] virtual bool CanChangeValue() const { return !FReadOnly; }
    [[nodiscard]] virtual bool HasDownImages() const { return FDownCtrlState; }
    virtual void AdjustAutoSize();
    // Rebuilds the glyph: the themed part size, or the strip.
    virtual void UpdateGlyph();
    // Lays out and, when Full, draws the item; GlyphRect receives where the glyph went.
    virtual void DrawItem(TCanvas& Canvas, bool Full, TRect& GlyphRect, bool Flag);
    // Redraws only the glyph (after a value change, a press, a hot change), on the control's
    // canvas unless another is given.
    virtual void DrawGlyph(TCanvas* Canvas);
    // Invalidates the glyph alone and runs the paint pass at once, which then draws only the
    // glyph: a value change shows at once without drawing the caption again.
    void RedrawGlyph();

    // ---- what the descendants describe -------------------------------------------------
    // The themed detail of an index of the descendant's table (already raised for a non-flat
    // control); nothing beyond the table.
    [[nodiscard]] virtual std::optional<TThemedButton> DetailOfIndex(int Index) const = 0;
    // What a non-flat themed control adds to its index (6 check box, 4 radio).
    [[nodiscard]] virtual int ThemedOffset() const = 0;
    // The part and state whose size the themed glyph takes, and the detail a custom style is
    // asked for instead.
    virtual void ThemedPart(int& PartId, int& StateId, TThemedButton& StyleDetail) const = 0;
    // The themed glyph is a square of the part's width (radio) or the part's own size.
    [[nodiscard]] virtual bool ThemedGlyphSquare() const = 0;
    // The frame-control states of the generated strip's squares, in order.
    [[nodiscard]] virtual std::vector<TThemedButton> GeneratedStates() const = 0;
    // Into how many slices an image-list strip of the selected image is cut.
    [[nodiscard]] virtual int ImageSlices() const = 0;
    // Where the caption and glyph are laid out inside the client rectangle.
    [[nodiscard]] virtual TRect LayoutDest() const = 0;
    // The focus rectangle fcText draws, from the caption rectangle; empty for none.
    [[nodiscard]] virtual TRect TextFocusRect() const = 0;
    // The detail whose text colour an application-wide custom style gives the caption.
    [[nodiscard]] virtual TThemedButton StyleTextDetail(bool Enabled) const = 0;
    // Whether DrawGlyph fills the glyph's background with Color when unthemed and not taking the
    // parent's background.
    [[nodiscard]] virtual bool GlyphFillsBackground() const = 0;

    // ---- shared pieces -----------------------------------------------------------------
    [[nodiscard]] bool ImageListGlyph() const { return !FImageStrip.Empty(); }
    // The pressed look applies: the button is held, with a pressed picture to show, and, for a
    // flat control, the pointer over it.
    [[nodiscard]] bool ShowsPressed() const;
    // A strip's hot picture stays while a flat control has the focus; a face glyph shows its hot
    // detail only while the pointer is over it.
    [[nodiscard]] bool FocusKeepsHotPicture() const { return !FFaceGlyph; }
    // The pointer is over the control: while the button is held, where the press is now (the
    // mouse may be captured), otherwise the hot-tracking state.
    [[nodiscard]] bool PointerOver() const { return FPress.Held() ? FPress.State() == bsDown : MouseAbove(); }
    // The glyph drawn by index at a point of a canvas (themed detail or strip slice).
    void PaintGlyphAt(TCanvas& Canvas, const TRect& GlyphRect, int Index);
    void DrawFocus(TCanvas& Canvas, const TRect& Rect);
    // Runs the click handler unless clicks are suppressed.
    void ClickUnlessDisabled();
    // The toolkit's "changed" notification, sent to the parent.
    void SendChanged();

    std::unique_ptr<TNuvGlyphTextLayout> FAlignment;
    bool FDownCtrlState = false;
    // The left mouse button's press: held shows bsDown while the pointer is inside the control.
    TNuvPressState FPress;
    bool FUseBitmap = false;
    bool FClicksDisabled = false;
    bool FGlyphFlat = false;
    std::unique_ptr<TNuv3DCaption> FFont3D;
    TNuvGlyphTextFocusStyle FFocusStyle = fcText;
    TColor FFocusColor = TColor(0x808080);
    bool FUseFocusColor = false;
    bool FReadOnly = false;
    bool FMultiLine = true;
    TBitmap FGlyph;      // the generated strip
    TBitmap FImageStrip; // the image-list strip, empty when none is used
    int FInternal = 0;
    int FGlyphSize = 13;
    // The glyph is a face painted afresh each time rather than a strip's slice.
    bool FFaceGlyph = false;
    int FGlyphHeight = 0;
    // The scale the glyph was made for: a themed part's size (given at 96 dpi) and an image
    // list's pictures are scaled to it.
    TNuvScale FGlyphScale;
    TColor FTransparentColor = TColor(0x008080);
    bool FUpdating = false;
    bool FGlyphTransparent = false;
    TNuvItemPositions FItemPositions;

private:
    void MouseButtonMessage(TMessage& Message);
    // A face glyph has its pressed details; a strip has pressed pictures only when an image
    // list gives them.
    [[nodiscard]] bool HasPressedPictures() const {
        return FFaceGlyph || (ImageListGlyph() && HasDownImages());
    }
    // Invalidates the glyph when its picture may have changed with the press.
    void PressChanged(const TNuvPressState::TChange& Change);
    // The glyph's place (and the focus frame that fcGlyph draws around it) for the paint pass.
    void InvalidateGlyph();
    // The face of one glyph detail in Rect, flat when the glyph is.
    [[nodiscard]] TNuvFace GlyphFace(TThemedButton Detail, const TRect& Rect) const;
    [[nodiscard]] TNuvThemeMode GlyphThemeMode() const { return GetEffectiveThemeMode(); }
};

// The published properties the check box and the radio button share.
template <class C> TClassInfoBuilder<C>& NuvPublishButtonControl(TClassInfoBuilder<C>& b) {
    NuvPublishTheme(b);
    return b
        .Enum(
            "Alignment.Alignment", NuvAlignmentInfo(), [](const C& c) { return c.Alignment().Alignment(); },
            [](C& c, TNuvAlignment v) { c.Alignment().SetAlignment(v); })
        .Enum(
            "Alignment.AlignText2Glyph", C::TextArrangeInfo(),
            [](const C& c) { return c.Alignment().AlignText2Glyph(); },
            [](C& c, TNuvTextArrange v) { c.Alignment().SetAlignText2Glyph(v); })
        .Int(
            "Alignment.OffsetX", [](const C& c) { return c.Alignment().OffsetX(); },
            [](C& c, int v) { c.Alignment().SetOffsetX(v); })
        .Int(
            "Alignment.OffsetY", [](const C& c) { return c.Alignment().OffsetY(); },
            [](C& c, int v) { c.Alignment().SetOffsetY(v); })
        .Int(
            "Alignment.Spacing", [](const C& c) { return c.Alignment().Spacing(); },
            [](C& c, int v) { c.Alignment().SetSpacing(v); })
        .Bool("Checked", &C::Checked, &C::SetChecked)
        .Bool("Ctl3D", &C::Ctl3D, &C::SetCtl3D)
        .Bool("Flat", &C::Flat, &C::SetFlat)
        .Color("FocusColor", &C::FocusColor, &C::SetFocusColor)
        .Enum("FocusStyle", C::FocusStyleInfo(), &C::FocusStyle, &C::SetFocusStyle)
        .Enum(
            "Font3D.Style", C::ThreeDStyleInfo(), [](const C& c) { return c.Font3D().Style(); },
            [](C& c, TNuvThreeDStyle v) { c.Font3D().SetStyle(v); })
        .Int(
            "Font3D.LightDepth", [](const C& c) { return int(c.Font3D().LightDepth()); },
            [](C& c, int v) { c.Font3D().SetLightDepth(std::uint8_t(v)); }, 0, 255)
        .Int(
            "Font3D.ShadowDepth", [](const C& c) { return int(c.Font3D().ShadowDepth()); },
            [](C& c, int v) { c.Font3D().SetShadowDepth(std::uint8_t(v)); }, 0, 255)
        .Bool("GlyphTransparent", &C::GlyphTransparent, &C::SetGlyphTransparent)
        .Color("GlyphTransparentColor", &C::GlyphTransparentColor, &C::SetGlyphTransparentColor)
        .Bool("GlyphFlat", &C::GlyphFlat, &C::SetGlyphFlat)
        .Int("GlyphSize", &C::GlyphSize, &C::SetGlyphSize, 0, 255)
        .With(NuvPublishImages<C>)
        .Bool("MultiLine", &C::MultiLine, &C::SetMultiLine)
        .Bool("ReadOnly", &C::ReadOnly, &C::SetReadOnly)
        .Bool("Transparent", &C::Transparent, &C::SetTransparent)
        .Bool("UseBitmap", &C::UseBitmap, &C::SetUseBitmap)
        .Bool("UseFocusColor", &C::UseFocusColor, &C::SetUseFocusColor)
        .Bool("DownGlyph", &C::DownGlyph, &C::SetDownGlyph)
        .Bool("ParentThemeMode", &C::ParentThemeMode, &C::SetParentThemeMode)
        .Bool("ParentBackground", &C::ParentBackground, &C::SetParentBackground);
}
