#pragma once
// The glyph of a button: a strip of up to five equally wide images (up, disabled, hot, checked,
// down), the image each button state shows, the images made for states the strip leaves out (a
// four-tone grey up image for explorer-style glyphs, an embossed disabled image), and the
// placement of that image and the caption in the button face.

#include "controls/base/NuvScale.h"
#include "controls/buttons/NuvButtonFrame.h"
#include "controls/buttons/NuvGlyphTextLayout.h"
#include "graphics/NuvObject.h"
#include "platform/raster/Bitmap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

enum TNuvGlyphKind : std::uint8_t {
    gkCustom,
    gkEllipsis,
    gkFile,
    gkFolder,
    gkCalculator,
    gkCalender,
    gkSearch,
    gkColor,
    gkFont
};

// gsExplorer shows a grey up image and the full colours only when hot or pressed.
enum TNuvGlyphStyle : std::uint8_t { gsStandard, gsExplorer };

template <> struct TNuvEnumNames<TNuvGlyphKind> {
    static constexpr std::string_view TypeName = "TNuvGlyphKind";
    static constexpr std::array<std::string_view, 9> Items{"gkCustom", "gkEllipsis",   "gkFile",
                                                           "gkFolder", "gkCalculator", "gkCalender",
                                                           "gkSearch", "gkColor",      "gkFont"};
};
template <> struct TNuvEnumNames<TNuvGlyphStyle> {
    static constexpr std::string_view TypeName = "TNuvGlyphStyle";
    static constexpr std::array<std::string_view, 2> Items{"gsStandard", "gsExplorer"};
};

// The built-in glyphs: one 13 x 14 image per kind after gkCustom, side by side, each with its
// transparent colour at its top-left pixel.
inline constexpr int NuvBuiltInGlyphWidth = 13;
inline constexpr int NuvBuiltInGlyphHeight = 14;
[[nodiscard]] const TBitmap& NuvBuiltInGlyphStrip();
// The kind's image out of the strip; false (Bitmap unchanged) for gkCustom.
bool NuvBuiltInGlyph(TNuvGlyphKind Kind, TBitmap& Bitmap);

// How many images a strip of that size holds: width / height when the width is a multiple of the
// height and the quotient is below 6, else 1 (also for an empty strip).
[[nodiscard]] int NuvGuessNumGlyphs(int Width, int Height);
// The four-tone grey version of an image whose pixel (0, 0) is its transparent colour: white,
// button highlight, button shadow or black by the brightness of each pixel against the image's
// average. An image of nothing but transparent pixels comes back unchanged.
[[nodiscard]] TBitmap NuvFourToneGrey(const TBitmap& Image);
// The embossed disabled version: the shape (every pixel not of Transparent) in button highlight
// one pixel right and down, and in button shadow at its place, over Transparent.
[[nodiscard]] TBitmap NuvDisabledGlyph(const TBitmap& Image, TColor Transparent);

class TNuvGlyph : public TNuvObject {
public:
    // Asked for the strip when the user's glyph is empty (the button answers with its image list
    // or built-in kind); Handled says whether Bitmap now holds it.
    using TGetBitmapEvent = std::function<void(TNuvGlyph* Sender, TBitmap& Bitmap, bool& Handled)>;

    explicit TNuvGlyph(void* AOwner = nullptr);

    [[nodiscard]] std::string_view ClassName() const override { return "TNuvGlyph"; }
    // Copies the user's glyph, NumGlyphs and Style.
    void Assign(const TNuvObject& Source) override;

    // The user's bitmap. Setting it rebuilds the strip and guesses NumGlyphs.
    [[nodiscard]] const TBitmap& Glyph() const { return FGlyph; }
    void SetGlyph(const TBitmap& Value);
    // Clamped to 1 .. 5.
    [[nodiscard]] int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int Value);
    [[nodiscard]] TNuvGlyphStyle Style() const { return FStyle; }
    void SetStyle(TNuvGlyphStyle Value);

    // The strip actually sliced, and its transparent colour (its top-left pixel).
    [[nodiscard]] const TBitmap& Master() const { return FMaster; }
    [[nodiscard]] TColor TransparentColor() const;

    // Rebuilds the strip from the user's glyph or OnGetBitmap, forgets the made images, guesses
    // NumGlyphs when asked, and notifies.
    void Changed(bool AGuessGlyphNum);

    // The screen scale the images are made for: at another scale than 100 % each state's image
    // is resampled smoothly (NuvSmoothScale, bilinear, the transparent colour kept out of the
    // blend) to the scaled size. A new scale forgets the images made for the old one.
    [[nodiscard]] const TNuvScale& Scale() const { return FScale; }
    void SetScale(const TNuvScale& Value);

    // The image of a state (cached until the glyph or the scale changes); nullptr when there is
    // none.
    [[nodiscard]] const TBitmap* StateBitmap(TNuvButtonState State);
    // The same copied into Bitmap; false when there is none.
    bool GetStateBitmap(TNuvButtonState State, TBitmap& Bitmap);
    // How many made images the cache holds now.
    [[nodiscard]] int CachedImages() const;

    // Lays out the state's image and the caption in Dest and draws them (see LayoutGlyphAndText);
    // the rectangles are kept. Calc... only computes.
    TRect DrawButtonGlyphAndText(TCanvas& Canvas, std::string_view Caption, TNuv3DCaption* Effects,
                                 const TRect& Dest, TNuvButtonState State, const TNuvGlyphTextLayout& Layout,
                                 TNuvDrawTextStyles Styles, bool MultiLine, bool AccelChar);
    TRect CalcGlyphAndTextRect(TCanvas& Canvas, std::string_view Caption, TNuv3DCaption* Effects,
                               const TRect& Dest, TNuvButtonState State, const TNuvGlyphTextLayout& Layout,
                               TNuvDrawTextStyles Styles, bool MultiLine, bool AccelChar);
    // The same with a picture of the caller's instead of the strip (a PNG glyph).
    TRect DrawPictureAndText(TCanvas& Canvas, std::string_view Caption, TNuv3DCaption* Effects,
                             const TRect& Dest, const TNuvLayoutGlyph& Picture,
                             const TNuvGlyphTextLayout& Layout, TNuvDrawTextStyles Styles, bool MultiLine,
                             bool AccelChar);

    [[nodiscard]] const TRect& DrawnRect() const { return FRects.Drawn; }
    [[nodiscard]] const TRect& GlyphRect() const { return FRects.Glyph; }
    [[nodiscard]] const TRect& TextRect() const { return FRects.Text; }

    TGetBitmapEvent OnGetBitmap;

private:
    void ForgetImages();
    [[nodiscard]] TBitmap Slice(int Index) const;
    [[nodiscard]] TBitmap MakeStateImage(TNuvButtonState State) const;

    TBitmap FMaster;
    TBitmap FGlyph;
    int FNumGlyphs = 1;
    TNuvGlyphStyle FStyle = gsStandard;
    std::array<std::unique_ptr<TBitmap>, 9> FCache;
    std::array<bool, 9> FCacheEmpty{};
    TNuvGlyphTextRects FRects;
    TNuvScale FScale;
};
