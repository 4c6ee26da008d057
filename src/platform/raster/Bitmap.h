#pragma once
// Off-screen pixel surfaces: 24 or 32 bits per pixel, blue-green-red byte order, rows reachable
// by scan line. Drawing never touches the fourth byte of a 32-bit pixel.

#include "platform/io/FileSave.h"
#include "platform/core/Types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TCanvas;

enum TPixelFormat { pf24bit, pf32bit };

class TBitmap {
public:
    TBitmap();
    TBitmap(int width, int height, TPixelFormat format = pf24bit);
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    TBitmap(TBitmap&& other) noexcept;
    TBitmap& operator=(TBitmap&& other) noexcept;
    ~TBitmap();

    [[nodiscard]] int Width() const { return FImage.Width; }
    [[nodiscard]] int Height() const { return FImage.Height; }
    [[nodiscard]] bool Empty() const { return FImage.Width <= 0 || FImage.Height <= 0; }
    [[nodiscard]] TPixelFormat PixelFormat() const { return FImage.Format; }
    [[nodiscard]] int BytesPerPixel() const { return FImage.Format == pf32bit ? 4 : 3; }
    [[nodiscard]] int Stride() const { return FImage.Stride; }
    [[nodiscard]] TRect BoundsRect() const { return {0, 0, FImage.Width, FImage.Height}; }

    // Resizing keeps the pixels of the overlapping top-left area; new pixels are white.
    // Negative sizes count as 0. A row longer than the int range throws std::length_error and
    // leaves the bitmap as it was (as does SetPixelFormat).
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, FImage.Height); }
    void SetHeight(int height) { SetSize(FImage.Width, height); }
    // Converts the pixels; a 32-bit pixel made from a 24-bit one has 0 in its fourth byte.
    void SetPixelFormat(TPixelFormat format);

    // Row y, or nullptr outside 0..Height-1.
    [[nodiscard]] std::uint8_t* ScanLine(int y) {
        return y < 0 || y >= FImage.Height || FImage.Width <= 0
                   ? nullptr
                   : Bits() + std::size_t(y) * std::size_t(FImage.Stride);
    }
    [[nodiscard]] const std::uint8_t* ScanLine(int y) const {
        return y < 0 || y >= FImage.Height || FImage.Width <= 0
                   ? nullptr
                   : Bits() + std::size_t(y) * std::size_t(FImage.Stride);
    }
    // The top row, the others following every Stride() bytes; unchecked, for loops that walk
    // many rows of a range they have already checked. Meaningless for an empty bitmap.
    [[nodiscard]] std::uint8_t* Bits() { return FImage.Pixels.data(); }
    [[nodiscard]] const std::uint8_t* Bits() const { return FImage.Pixels.data(); }

    // Raw pixel access without canvas state; outside the bitmap reads clNone and writes nothing.
    [[nodiscard]] TColor GetPixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);
    // Fills every pixel with the colour, leaving 32-bit pixels' fourth byte alone.
    void Fill(TColor color);

    // Used by TCanvas::Draw: when Transparent, pixels of TransparentColor are not copied.
    // clDefault means the bottom-left pixel's colour, as the classic toolkit does.
    bool Transparent = false;
    TColor TransparentColor = clDefault;
    [[nodiscard]] TColor EffectiveTransparentColor() const;

    // The canvas drawing onto this bitmap, created on first use and kept across resizes.
    TCanvas& Canvas();

    // PNG files: 24-bit bitmaps save as RGB, 32-bit ones as RGBA with the fourth byte as alpha.
    // Loading picks pf32bit when the file has alpha, else pf24bit. On failure the bitmap is
    // unchanged and error (when given) says why; pictures above 2^20 pixels a side or 1 GiB,
    // or larger than the file's data could hold, are refused as too large before allocating.
    bool LoadFromPNGFile(const std::string& fileName, std::string* error = nullptr);
    // Saving replaces the file only with the complete picture, as SaveWholeFile does.
    bool SaveToPNGFile(const std::string& fileName, std::string* error = nullptr,
                       TFileSaveOptions options = {}) const;
    // The PNG file's bytes, for a destination that is not a file.
    bool SaveToPNGBytes(std::string& bytes, std::string* error = nullptr) const;

private:
    // The pixels and their shape, copied and moved as one.
    struct TImage {
        int Width = 0;
        int Height = 0;
        int Stride = 0;
        TPixelFormat Format = pf24bit;
        std::vector<std::uint8_t> Pixels;
    };
    // A canvas points at its own bitmap: a copy or a moved-to bitmap makes a new one on demand,
    // and an assigned bitmap keeps the one it has.
    struct TCanvasSlot {
        // Defined where TCanvas is complete.
        TCanvasSlot();
        TCanvasSlot(const TCanvasSlot&) noexcept;
        TCanvasSlot& operator=(const TCanvasSlot&) noexcept { return *this; }
        ~TCanvasSlot();
        std::unique_ptr<TCanvas> Canvas;
    };

    // Leaves this bitmap empty in its pixel format and answers what it held.
    TImage TakeImage();

    TImage FImage;
    TCanvasSlot FCanvas;
};
