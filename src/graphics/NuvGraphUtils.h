#pragma once
// Painting utilities shared by the renderers and the controls: gradients made of flat bands,
// colour helpers and classic border styles.

#include "graphics/NuvGraph.h"
#include "platform/raster/Canvas.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

// An ordered list of plain RGB colours; entry 0 is the start colour, the last the end colour.
using TNuvColorList = std::vector<TColor>;

// The most bands a gradient has: counts are 16-bit values in stored settings.
inline constexpr int NuvMaxGradientColors = 65535;

// ---- palettes ---------------------------------------------------------------------------
// Surfaces on this platform are 24 or 32 bits per pixel, so no device has a palette: a palette
// is only the description of the band colours. Selecting it into a target changes no pixel, and
// gfPalette paints exactly what painting without it paints.
struct TPaletteEntry {
    std::uint8_t peRed = 0;
    std::uint8_t peGreen = 0;
    std::uint8_t peBlue = 0;
    std::uint8_t peFlags = 0;
    friend constexpr bool operator==(const TPaletteEntry&, const TPaletteEntry&) = default;
};
inline constexpr std::uint8_t PC_NOCOLLAPSE = 0x04;

struct TNuvPalette {
    std::uint16_t Version = 0x300;
    std::vector<TPaletteEntry> Entries;
};
using TNuvPaletteHandle = std::unique_ptr<TNuvPalette>;

// ---- gradients --------------------------------------------------------------------------
// Appends count colours from start to end (interpolated per channel with MulDiv); restart clears
// the list first, otherwise the first colour is left out because it would repeat the colour
// already at the end of the list. Counts are taken in 0 .. NuvMaxGradientColors: a larger count,
// and a negative one (a 32-bit count read as unsigned), is that maximum.
void BuildGradientColors(TColor startColor, TColor endColor, int count, bool restart, TNuvColorList& list);

// One entry per list colour, no-collapse flags; nothing for an empty list.
[[nodiscard]] TNuvPaletteHandle CreateGradientPalette(const TNuvColorList& list);

// Paints the list as flat bands of the given shape. regionOffset packs a signed x offset in its
// low 16 bits and a signed y offset in its high 16 bits; it moves the gfClip rectangle. The
// target's pen, brush and clipping are as before afterwards. The two forms differ only in how
// gstElliptic sizes its ellipses (the canvas form measures W+1 and H+1).
void PaintGradientBands(HDC dc, const TRect& r, TNuvGradientStyle style, std::int32_t regionOffset,
                        TNuvGradientFlags flags, const TNuvPalette* palette, const TNuvColorList& list);
void PaintGradientBands(TCanvas& canvas, const TRect& r, TNuvGradientStyle style, std::int32_t regionOffset,
                        TNuvGradientFlags flags, const TNuvPalette* palette, const TNuvColorList& list);

// Builds count colours from startColor to endColor and paints them.
void FillGradient(HDC dc, const TRect& r, TColor startColor, std::int32_t regionOffset,
                  TNuvGradientFlags flags, TNuvGradientStyle style, int count, TColor endColor);
void FillGradient(TCanvas& canvas, const TRect& r, TColor startColor, std::int32_t regionOffset,
                  TNuvGradientFlags flags, TNuvGradientStyle style, int count, TColor endColor);

// The band count the simple-gradient renderers paint an element rectangle with: fixedNumber
// when fixedCount, else the extent along the gradient divided by calcDivizor. The result lies
// in 0 .. NuvMaxGradientColors: larger counts saturate instead of wrapping, a negative fixedNumber
// saturates the same way (see BuildGradientColors), and a divisor of 0 or less counts as 1 (one
// band per pixel of extent, the finest gradient there is).
[[nodiscard]] int CalcGradientBandCount(const TRect& r, TNuvGradientStyle style, bool fixedCount,
                                        int fixedNumber, int calcDivizor);

// ---- colour helpers ---------------------------------------------------------------------
// Each resolves a system colour first and returns a plain RGB colour.

// Moves each channel towards 255 by percent of its distance; 0 keeps the colour, 100 and more
// give white.
[[nodiscard]] TColor LightenColor(TColor color, std::uint8_t percent);
// Takes from each channel percent of its distance to 255 (so white stays white and the darker
// channels lose the most), never going below 0.
[[nodiscard]] TColor DarkenColor(TColor color, std::uint8_t percent);
// Adds to each channel, clamping to 0 .. 255.
[[nodiscard]] TColor OffsetColorChannels(TColor color, int dr, int dg, int db);

// ---- borders ----------------------------------------------------------------------------
// Paints a classic border style with the platform's 3-D edges and shrinks r to the area inside
// it. extraFlags are edge options added to every edge (callers pass 0 or BF_RECT). Returns true.
bool DrawBorder(TCanvas& canvas, TRect& r, TNuvBorderStyle style, unsigned extraFlags = 0);
bool DrawBorder(HDC dc, TRect& r, TNuvBorderStyle style, unsigned extraFlags = 0);

// ---- hue, luminance, saturation ---------------------------------------------------------
// The pack's own conversion, each component on 0 .. 252. A grey has saturation 0 and the
// undefined hue NuvHLSUndefinedHue.
inline constexpr int NuvHLSMax = 252;
inline constexpr int NuvHLSUndefinedHue = NuvHLSMax * 2 / 3;

struct TNuvHLS {
    int H = NuvHLSUndefinedHue;
    int L = 0;
    int S = 0;
    friend constexpr bool operator==(const TNuvHLS&, const TNuvHLS&) = default;
};

// Raised by ColorHLSToRGB for a grey that carries a hue.
class ENuvColorConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Resolves a system colour first (clNone counts as white).
[[nodiscard]] TNuvHLS ColorRGBToHLS(TColor color);
// Components outside 0 .. 252 are taken as they come; the channels are clamped to 0 .. 255.
[[nodiscard]] TColor ColorHLSToRGB(const TNuvHLS& hls);

// ---- three-dimensional frames -----------------------------------------------------------
// The four colours of a frame drawn in one base colour: for clBtnFace the system's 3-D colours,
// otherwise shades of the base colour by luminance (a black base falls back to the system's
// colours, with the base as face).
struct TNuv3DFrameColors {
    TColor Light = clBtnHighlight;
    TColor Darkest = cl3DDkShadow;
    TColor Face = clBtnFace;
    TColor Dark = clBtnShadow;
};
[[nodiscard]] TNuv3DFrameColors Get3DFrameColors(TColor color);

// Two one-pixel rings on the given sides of r: the outer along r's edges, the inner one pixel
// further in on each drawn side. Top and left lines take the ring's top-left colour, right and
// bottom lines (the last column and row, over the ring's full length) its bottom-right colour;
// the top line stops short of a drawn right side and the left line of a drawn bottom side.
// Pressed wins over raised; neither gives the soft frame (light and dark outside, face inside).
// Pen, brush and clipping of the target are left alone.
void Draw3DFrame(HDC DC, const TRect& r, bool Raised, TNuvFrameSides Sides, TColor Color, bool Pressed);
