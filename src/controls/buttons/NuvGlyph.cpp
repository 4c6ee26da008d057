/*
 * Builds an eight-picture strip of built-in glyphs from text art and provides image helpers that
 * guess a strip's image count, make a four-tone grey copy and make an embossed disabled copy.
 * TNuvGlyph keeps a master strip, taken from Glyph or else from OnGetBitmap, and on demand cuts
 * from it the image for a button state, scales it and caches it per state. Changed rebuilds the
 * master and clears the cache; SetNumGlyphs, SetStyle and SetScale also clear it. StateBitmap
 * refills a slot only when that state is asked for. The drawing methods hand the chosen picture
 * and the caption to LayoutGlyphAndText together with FRects.
 */
#include "controls/buttons/NuvGlyph.h"

#include "controls/base/NuvScaledPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// ---- built-in glyphs ---------------------------------------------------------------------

namespace {

// The built-in pictures, one row of text per pixel row: '.' is the transparent colour, the
// other characters the colours of the legend below.
constexpr const char* BuiltInArt[8][NuvBuiltInGlyphHeight] = {
    // ellipsis
    {".............", ".............", ".............", ".............", ".............", ".............",
     ".............", ".............", ".............", ".kk..kk..kk..", ".kk..kk..kk..", ".............",
     ".............", "............."},
    // file
    {".............", "..kkkkkk.....", "..kwwwwkk....", "..kwwwwkwk...", "..kwwwwkkkk..", "..kwwwwwwwk..",
     "..kwsssssswk.", "..kwwwwwwwk..", "..kwsssssswk.", "..kwwwwwwwk..", "..kwsssssswk.", "..kwwwwwwwk..",
     "..kkkkkkkkk..", "............."},
    // folder
    {".............", ".............", ".kkkk........", "kyyyyk.......", "kyyyyykkkkkk.", "kyyyyyyyyyyk.",
     "kyyyyyyyyyyk.", "kyyyyyyyyyyk.", "kyyyyyyyyyyk.", "kyyyyyyyyyyk.", "kyyyyyyyyyyk.", "kkkkkkkkkkkk.",
     ".............", "............."},
    // calculator
    {".............", ".kkkkkkkkkk..", ".kssssssssk..", ".kswwwwwwsk..", ".kswwwwwwsk..", ".kssssssssk..",
     ".kskskskssk..", ".kssssssssk..", ".kskskskssk..", ".kssssssssk..", ".kskskskssk..", ".kssssssssk..",
     ".kkkkkkkkkk..", "............."},
    // calendar
    {".............", "..k..k..k....", ".rrrrrrrrrr..", ".rrrrrrrrrr..", ".kwwwwwwwwk..", ".kwkwkwkwwk..",
     ".kwwwwwwwwk..", ".kwkwkwkwwk..", ".kwwwwwwwwk..", ".kwkwkwkwwk..", ".kwwwwwwwwk..", ".kkkkkkkkkk..",
     ".............", "............."},
    // search
    {".............", "...kkkk......", "..kwwwwk.....", ".kwwsswwk....", ".kwswwwwk....", ".kwwwwwwk....",
     ".kwwwwwwk....", "..kwwwwk.....", "...kkkkkk....", ".......kkk...", "........kkk..", ".........kkk.",
     "..........k..", "............."},
    // colour
    {".............", ".kkkkkkkkkk..", ".krrrrbbbbk..", ".krrrrbbbbk..", ".krrrrbbbbk..", ".krrrrbbbbk..",
     ".kkkkkkkkkk..", ".kggggyyyyk..", ".kggggyyyyk..", ".kggggyyyyk..", ".kggggyyyyk..", ".kkkkkkkkkk..",
     ".............", "............."},
    // font
    {".............", ".....kkk.....", ".....kkk.....", "....kk.kk....", "....kk.kk....", "...kk...kk...",
     "...kk...kk...", "..kkkkkkkkk..", "..kk.....kk..", ".kk.......kk.", ".kk.......kk.", "kkkk.....kkkk",
     ".............", "............."},
};

// The transparent colour of the strip: one no picture uses.
constexpr TColor BuiltInTransparent = RGB(255, 0, 255);

// Each legend letter maps to one fixed colour. '.' and any unlisted character fall through to the
// transparent colour.
TColor ArtColor(char c) {
    switch (c) {
    case 'k':
        return RGB(0, 0, 0);
    case 'w':
        return RGB(255, 255, 255);
    case 's':
        return RGB(128, 128, 128);
    case 'y':
        return RGB(255, 204, 0);
    case 'r':
        return RGB(204, 0, 0);
    case 'b':
        return RGB(0, 0, 204);
    case 'g':
        return RGB(0, 153, 0);
    default:
        return BuiltInTransparent;
    }
}

TBitmap MakeBuiltInStrip() {
    // The pictures sit side by side, so picture k starts at column k × NuvBuiltInGlyphWidth. The
    // strip is built once, on the first call to NuvBuiltInGlyphStrip.
    TBitmap strip(NuvBuiltInGlyphWidth * 8, NuvBuiltInGlyphHeight, pf24bit);
    for (int k = 0; k < 8; ++k)
        for (int y = 0; y < NuvBuiltInGlyphHeight; ++y)
            for (int x = 0; x < NuvBuiltInGlyphWidth; ++x)
                strip.SetPixel(k * NuvBuiltInGlyphWidth + x, y, ArtColor(BuiltInArt[k][y][x]));
    return strip;
}

} // namespace

const TBitmap& NuvBuiltInGlyphStrip() {
    static const TBitmap strip = MakeBuiltInStrip();
    return strip;
}

bool NuvBuiltInGlyph(TNuvGlyphKind Kind, TBitmap& Bitmap) {
    // gkCustom and kinds past gkFont have no picture and leave Bitmap untouched. A kind of value k
    // copies columns from (k − 1) widths on, so a value of 3 starts at 2 × NuvBuiltInGlyphWidth.
    if (Kind == gkCustom || Kind > gkFont) return false;
    const int left = (int(Kind) - 1) * NuvBuiltInGlyphWidth;
    TBitmap image(NuvBuiltInGlyphWidth, NuvBuiltInGlyphHeight, pf24bit);
    image.Canvas().CopyRect(image.BoundsRect(), NuvBuiltInGlyphStrip(),
                            TRect::FromSize(left, 0, NuvBuiltInGlyphWidth, NuvBuiltInGlyphHeight));
    Bitmap = std::move(image);
    return true;
}

// ---- image helpers -----------------------------------------------------------------------

int NuvGuessNumGlyphs(int Width, int Height) {
    // Worked example: 64×16 gives 4. 96×16 gives 6, which is outside 1..5, so 1. 50×16 does not
    // divide evenly, so 1. Empty sizes also give 1.
    if (Width <= 0 || Height <= 0 || Width % Height != 0) return 1;
    const int n = Width / Height;
    return n >= 1 && n < 6 ? n : 1;
}

TBitmap NuvFourToneGrey(const TBitmap& Image) {
    TBitmap out = Image;
    if (Image.Empty()) return out;
    // The top-left pixel counts as transparent: such pixels are skipped when averaging and keep
    // their colour in the copy.
    const TColor transparent = Image.GetPixel(0, 0);
    long long sum = 0, count = 0;
    for (int y = 0; y < Image.Height(); ++y)
        for (int x = 0; x < Image.Width(); ++x) {
            const TColor c = Image.GetPixel(x, y);
            if (c == transparent) continue;
            sum += GetRValue(c) + GetGValue(c) + GetBValue(c);
            ++count;
        }
    // Nothing but transparent pixels: there is no average, and nothing to recolour.
    if (count == 0) return out;
    // b is the average channel sum (0..765) less 200, and each pixel's sum is compared with b +
    // 550, b + 250 and b + 50. Worked example: an average of 400 gives b = 200. A pixel sum of 765
    // then turns white, 500 the highlight colour, 300 the shadow colour and 200 black.
    const long long b = std::llround(double(sum) / double(count) - 200.0);
    const TColor white = RGB(255, 255, 255), light = ColorToRGB(clBtnHighlight),
                 shadow = ColorToRGB(clBtnShadow), black = RGB(0, 0, 0);
    for (int y = 0; y < Image.Height(); ++y)
        for (int x = 0; x < Image.Width(); ++x) {
            const TColor c = Image.GetPixel(x, y);
            if (c == transparent) continue;
            const long long s = GetRValue(c) + GetGValue(c) + GetBValue(c);
            out.SetPixel(x, y, s > b + 550 ? white : s > b + 250 ? light : s > b + 50 ? shadow : black);
        }
    return out;
}

TBitmap NuvDisabledGlyph(const TBitmap& Image, TColor Transparent) {
    TBitmap out(Image.Width(), Image.Height(), pf24bit);
    // An empty source gives an unfilled bitmap of its size; otherwise the copy starts as a fill of
    // the transparent key.
    if (Image.Empty()) return out;
    const TColor key = ColorToRGB(Transparent);
    out.Fill(key);
    const TColor light = ColorToRGB(clBtnHighlight), shadow = ColorToRGB(clBtnShadow);
    const int w = Image.Width(), h = Image.Height();
    // The highlight is painted first, one pixel down and right of each non-key pixel. The shadow
    // pass then paints the non-key pixels themselves and overwrites the highlight where they
    // overlap, so the highlight shows only along lower-right edges. Pixels on the last row or
    // column cast no highlight.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (Image.GetPixel(x, y) != key && x + 1 < w && y + 1 < h) out.SetPixel(x + 1, y + 1, light);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (Image.GetPixel(x, y) != key) out.SetPixel(x, y, shadow);
    return out;
}

// ---- TNuvGlyph ---------------------------------------------------------------------------

TNuvGlyph::TNuvGlyph(void* AOwner) : TNuvObject(AOwner) {}

void TNuvGlyph::Assign(const TNuvObject& Source) {
    // A source that is not a TNuvGlyph goes to TNuvObject::Assign, and self-assignment does
    // nothing. Changed(false) rebuilds the master but keeps the copied NumGlyphs instead of
    // guessing it.
    const auto* src = dynamic_cast<const TNuvGlyph*>(&Source);
    if (!src) {
        TNuvObject::Assign(Source);
        return;
    }
    if (src == this) return;
    FGlyph = src->FGlyph;
    FStyle = src->FStyle;
    FNumGlyphs = src->FNumGlyphs;
    Changed(false);
}

void TNuvGlyph::SetGlyph(const TBitmap& Value) {
    // Passing true makes Changed guess the image count again from the new bitmap's size.
    FGlyph = Value;
    Changed(true);
}

void TNuvGlyph::SetNumGlyphs(int Value) {
    // The count is clamped to 1..5, the same range NuvGuessNumGlyphs yields. The cached images
    // were cut with the old count, so they are dropped.
    if (!Store(FNumGlyphs, std::clamp(Value, 1, 5))) return;
    ForgetImages();
    TNuvObject::Changed();
}

void TNuvGlyph::SetStyle(TNuvGlyphStyle Value) {
    if (!Store(FStyle, Value)) return;
    // MakeStateImage uses the style to choose grey copies and borrowed images, so the cached
    // images no longer apply.
    ForgetImages();
    TNuvObject::Changed();
}

TColor TNuvGlyph::TransparentColor() const {
    return FMaster.Empty() ? clNone : FMaster.GetPixel(0, 0);
}

void TNuvGlyph::Changed(bool AGuessGlyphNum) {
    // Glyph takes precedence. OnGetBitmap is asked only when Glyph is empty, and a handler that
    // leaves handled false leaves the master empty.
    if (!FGlyph.Empty()) {
        FMaster = FGlyph;
    } else {
        TBitmap supplied;
        bool handled = false;
        if (OnGetBitmap) OnGetBitmap(this, supplied, handled);
        FMaster = handled ? std::move(supplied) : TBitmap();
    }
    if (AGuessGlyphNum) FNumGlyphs = NuvGuessNumGlyphs(FMaster.Width(), FMaster.Height());
    ForgetImages();
    TNuvObject::Changed();
}

void TNuvGlyph::ForgetImages() {
    // The empty flags are cleared as well, so states that had no image are tried again after the
    // change.
    for (auto& slot : FCache)
        slot.reset();
    FCacheEmpty.fill(false);
}

int TNuvGlyph::CachedImages() const {
    return int(std::count_if(FCache.begin(), FCache.end(), [](const auto& slot) { return slot != nullptr; }));
}

TBitmap TNuvGlyph::Slice(int Index) const {
    // NumGlyphs is kept within 1 .. 5, but a strip narrower than its count has no images.
    const int count = std::max(FNumGlyphs, 1);
    // Worked example: a 64×16 master holding four images gives w = 16, and Index 2 copies columns
    // 32 to 47. An index outside 0..count−1, or a width that rounds to zero, gives an empty
    // bitmap.
    const int w = FMaster.Width() / count, h = FMaster.Height();
    if (w <= 0 || h <= 0 || Index < 0 || Index >= count) return {};
    TBitmap image(w, h, pf24bit);
    image.Canvas().CopyRect(image.BoundsRect(), FMaster, TRect::FromSize(Index * w, 0, w, h));
    return image;
}

// The image a state shows, by the strip's order up, disabled, hot, checked, down. States without
// an image of their own borrow one; images beyond the strip are made from the first.
TBitmap TNuvGlyph::MakeStateImage(TNuvButtonState State) const {
    // bsDisabledDown borrows the disabled slot 1. The remaining states take slot 0 in the standard
    // style; in the Explorer style they take 4 for bsDropDownOpen and 2 for the rest.
    int wanted = 0;
    switch (State) {
    case bsUp:
    case bsDisabledUp:
    case bsMouseOver:
    case bsOptionSet:
    case bsDown:
        wanted = int(State);
        break;
    case bsDisabledDown:
        wanted = 1;
        break;
    default:
        wanted = FStyle == gsExplorer ? (State == bsDropDownOpen ? 4 : 2) : 0;
        break;
    }
    const TBitmap first = Slice(0);
    // Slot 0 is the first image, made four-tone grey in the Explorer style, and a slot the strip
    // holds is cut straight from it. A missing disabled slot is made from the first image, and any
    // other missing slot reuses it. Worked example: with NumGlyphs 2, slot 1 is cut from the strip
    // and slot 3 returns the first image.
    if (first.Empty()) return {};
    if (wanted == 0) return FStyle == gsExplorer ? NuvFourToneGrey(first) : first;
    if (wanted < FNumGlyphs) return Slice(wanted);
    if (wanted == 1) return NuvDisabledGlyph(first, TransparentColor());
    return first;
}

void TNuvGlyph::SetScale(const TNuvScale& Value) {
    // An equal scale keeps the cache. A new scale drops it, because the cached images are stored
    // already scaled.
    if (Value == FScale) return;
    FScale = Value;
    ForgetImages();
}

const TBitmap* TNuvGlyph::StateBitmap(TNuvButtonState State) {
    const std::size_t slot = std::size_t(State);
    if (slot >= FCache.size()) return nullptr;
    // The state's value is the slot index, and a state past the cache returns null. Each slot is
    // built at most once between clears: an empty result is remembered in FCacheEmpty, so it is
    // not rebuilt on every call. The returned pointer belongs to the cache and is released by
    // ForgetImages.
    if (!FCache[slot] && !FCacheEmpty[slot]) {
        TBitmap image = MakeStateImage(State);
        if (!image.Empty() && !FScale.IsIdentity())
            image = NuvSmoothScale(image, FScale.Size(image.Width()), FScale.Size(image.Height()),
                                   TransparentColor());
        if (image.Empty())
            FCacheEmpty[slot] = true;
        else
            FCache[slot] = std::make_unique<TBitmap>(std::move(image));
    }
    return FCache[slot].get();
}

bool TNuvGlyph::GetStateBitmap(TNuvButtonState State, TBitmap& Bitmap) {
    const TBitmap* image = StateBitmap(State);
    if (!image) return false;
    Bitmap = *image;
    return true;
}

TRect TNuvGlyph::DrawButtonGlyphAndText(TCanvas& Canvas, std::string_view Caption, TNuv3DCaption* Effects,
                                        const TRect& Dest, TNuvButtonState State,
                                        const TNuvGlyphTextLayout& Layout, TNuvDrawTextStyles Styles,
                                        bool MultiLine, bool AccelChar) {
    TNuvLayoutGlyph glyph;
    // Without an image the layout glyph stays as constructed. The draw lambda captures the cache's
    // pointer rather than the bitmap, so it must run before the cache is cleared.
    if (const TBitmap* image = StateBitmap(State)) {
        const TColor key = TransparentColor();
        glyph.Size = {image->Width(), image->Height()};
        glyph.Draw = [image, key](TCanvas& c, TPoint p) {
            c.TransparentBlt(TRect::FromSize(p.X, p.Y, image->Width(), image->Height()), *image,
                             image->BoundsRect(), key);
        };
    }
    return LayoutGlyphAndText(Canvas, Caption, Effects, Dest, glyph, Layout, Styles, MultiLine, AccelChar,
                              FRects);
}

TRect TNuvGlyph::CalcGlyphAndTextRect(TCanvas& Canvas, std::string_view Caption, TNuv3DCaption* Effects,
                                      const TRect& Dest, TNuvButtonState State,
                                      const TNuvGlyphTextLayout& Layout, TNuvDrawTextStyles Styles,
                                      bool MultiLine, bool AccelChar) {
    // Adding dtCalculate is the only difference from DrawButtonGlyphAndText, so measuring and
    // drawing share one layout path.
    Styles.Include(dtCalculate);
    return DrawButtonGlyphAndText(Canvas, Caption, Effects, Dest, State, Layout, Styles, MultiLine,
                                  AccelChar);
}

TRect TNuvGlyph::DrawPictureAndText(TCanvas& Canvas, std::string_view Caption, TNuv3DCaption* Effects,
                                    const TRect& Dest, const TNuvLayoutGlyph& Picture,
                                    const TNuvGlyphTextLayout& Layout, TNuvDrawTextStyles Styles,
                                    bool MultiLine, bool AccelChar) {
    // A caller-built picture replaces the state image, so neither the strip nor the cache is used.
    // FRects is passed just as in the state-image path.
    return LayoutGlyphAndText(Canvas, Caption, Effects, Dest, Picture, Layout, Styles, MultiLine, AccelChar,
                              FRects);
}
