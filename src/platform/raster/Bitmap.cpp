/*
 * Implements TBitmap: a buffer of rows Stride bytes apart, each pixel stored blue, green, red,
 * with a fourth byte in pf32bit, plus a canvas made on first use. Resizing and format changes
 * build a complete new buffer and only then swap it in, so a throw leaves the old picture
 * untouched. PNG loading decodes through libpng's simplified API into a temporary bitmap and moves
 * its pixels in only on success. PNG saving encodes into memory and hands the bytes to
 * SaveWholeFile.
 */
#include "platform/raster/Bitmap.h"

#include "platform/raster/Canvas.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

// An empty 0 x 0 pf24bit bitmap with no canvas yet.
TBitmap::TBitmap() = default;

// The format is set before SetSize because the stride comes from BytesPerPixel: 10 pixels in
// pf32bit give a stride of 40.
TBitmap::TBitmap(int width, int height, TPixelFormat format) {
    FImage.Format = format;
    SetSize(width, height);
}

// Copies are member-wise (the canvas slot makes its own canvas), so no field can be missed.
TBitmap::TBitmap(const TBitmap& o) = default;
TBitmap& TBitmap::operator=(const TBitmap& o) = default;

// A moved-from bitmap is left empty in its pixel format.
TBitmap::TBitmap(TBitmap&& o) noexcept
    : Transparent(o.Transparent), TransparentColor(o.TransparentColor), FImage(o.TakeImage()) {
    // Names every field: one added to TBitmap fails to compile here until its move is decided.
    [[maybe_unused]] const auto& [transparent, transparentColor, image, canvas] = *this;
}

// FCanvas is not touched, so any canvas this bitmap already has keeps drawing on it. The
// self-check matters because TakeImage would otherwise empty the bitmap.
TBitmap& TBitmap::operator=(TBitmap&& o) noexcept {
    if (this != &o) {
        Transparent = o.Transparent;
        TransparentColor = o.TransparentColor;
        FImage = o.TakeImage();
    }
    return *this;
}

// A moved-from vector is valid but unspecified, so FImage is reset to zero width, height and
// stride before its format is restored.
TBitmap::TImage TBitmap::TakeImage() {
    TImage taken = std::move(FImage);
    FImage = {};
    FImage.Format = taken.Format;
    return taken;
}

TBitmap::~TBitmap() = default;
TBitmap::TCanvasSlot::TCanvasSlot() = default;
// Deliberately copies nothing: the copy's Canvas stays null, and the copy later makes a canvas
// bound to itself.
TBitmap::TCanvasSlot::TCanvasSlot(const TCanvasSlot&) noexcept {}
TBitmap::TCanvasSlot::~TCanvasSlot() = default;

namespace {

// Rows are addressed with int strides; a width whose row would not fit is refused rather than
// wrapped around into a small buffer.
int CheckedStride(int width, int bytesPerPixel) {
    // Computed in 64 bits: a width of 600,000,000 at 4 bytes gives 2,400,000,000, which exceeds
    // 2,147,483,647 and throws.
    const std::int64_t stride = std::int64_t(width) * bytesPerPixel;
    if (stride > std::numeric_limits<int>::max()) throw std::length_error("bitmap too wide");
    return int(stride);
}

} // namespace

void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An unchanged size returns early and keeps the buffer as it is.
    if (width == FImage.Width && height == FImage.Height) return;
    const int bpp = BytesPerPixel();
    const int stride = CheckedStride(width, bpp);
    // Prefilled with 0xFF, so new pixels are white and a 32-bit pixel's fourth byte is 0xFF too.
    std::vector<std::uint8_t> pixels(std::size_t(stride) * std::size_t(height), 0xFF);
    const int keepW = std::min(width, FImage.Width);
    // When nothing of the width is kept, no rows are copied, so the old, possibly empty buffer is
    // never indexed. For example, going from 4 x 3 to 2 x 5 copies the first 2 pixels of each of
    // the 3 old rows.
    const int keepH = keepW > 0 ? std::min(height, FImage.Height) : 0;
    for (int y = 0; y < keepH; ++y)
        std::memcpy(&pixels[std::size_t(y) * std::size_t(stride)],
                    &FImage.Pixels[std::size_t(y) * std::size_t(FImage.Stride)],
                    std::size_t(keepW) * std::size_t(bpp));
    // FImage changes only here, after every step that could throw.
    FImage.Pixels = std::move(pixels);
    FImage.Width = width;
    FImage.Height = height;
    FImage.Stride = stride;
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    if (format == FImage.Format) return;
    const int newBpp = format == pf32bit ? 4 : 3;
    const int stride = CheckedStride(FImage.Width, newBpp);
    std::vector<std::uint8_t> pixels(std::size_t(stride) * std::size_t(FImage.Height), 0);
    for (int y = 0; y < FImage.Height; ++y) {
        const std::uint8_t* s = ScanLine(y);
        std::uint8_t* d = &pixels[std::size_t(y) * std::size_t(stride)];
        for (int x = 0; x < FImage.Width; ++x) {
            // Only blue, green and red are copied, with the source stepped at the old pixel size;
            // converting to 24 bits drops the fourth byte.
            std::memcpy(d + x * newBpp, s + x * BytesPerPixel(), 3);
            if (newBpp == 4) d[x * 4 + 3] = 0;
        }
    }
    FImage.Pixels = std::move(pixels);
    FImage.Format = format;
    FImage.Stride = stride;
}

// x is checked here, while y is checked by ScanLine returning nullptr.
TColor TBitmap::GetPixel(int x, int y) const {
    if (x < 0 || x >= FImage.Width) return clNone;
    const std::uint8_t* row = ScanLine(y);
    if (!row) return clNone;
    const std::uint8_t* p = row + x * BytesPerPixel();
    return RGB(p[2], p[1], p[0]);
}

void TBitmap::SetPixel(int x, int y, TColor color) {
    // clNone writes nothing; ColorToRGB gives the plain value whose bytes are stored in reverse
    // order.
    if (x < 0 || x >= FImage.Width || color == clNone) return;
    std::uint8_t* row = ScanLine(y);
    if (!row) return;
    const TColor c = ColorToRGB(color);
    std::uint8_t* p = row + x * BytesPerPixel();
    p[0] = GetBValue(c);
    p[1] = GetGValue(c);
    p[2] = GetRValue(c);
}

void TBitmap::Fill(TColor color) {
    if (color == clNone || Empty()) return;
    const TColor c = ColorToRGB(color);
    const int bpp = BytesPerPixel();
    for (int y = 0; y < FImage.Height; ++y) {
        std::uint8_t* p = ScanLine(y);
        // Stepping by the pixel size skips over the fourth byte of a 32-bit pixel.
        for (int x = 0; x < FImage.Width; ++x, p += bpp) {
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    }
}

TColor TBitmap::EffectiveTransparentColor() const {
    if (TransparentColor != clDefault) return ColorToRGB(TransparentColor);
    // The bottom-left pixel is x 0 on row Height-1; an empty bitmap has no such pixel, so it
    // answers clNone.
    return Empty() ? clNone : GetPixel(0, FImage.Height - 1);
}

TCanvas& TBitmap::Canvas() {
    // The canvas keeps a reference to *this. It survives SetSize, because only FImage is replaced
    // there.
    if (!FCanvas.Canvas) FCanvas.Canvas = std::make_unique<TCanvas>(*this);
    return *FCanvas.Canvas;
}

namespace {

struct FileCloser {
    // Closes the file whenever a FilePtr goes out of scope, on every return path.
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

constexpr std::uint32_t MaxPNGSide = 1u << 20;
constexpr std::uint64_t MaxPNGBytes = std::uint64_t(1) << 30;
constexpr std::uint64_t MaxDeflateRatio = 1032;

} // namespace

bool TBitmap::LoadFromPNGFile(const std::string& fileName, std::string* error) {
    FilePtr f(std::fopen(fileName.c_str(), "rb"));
    if (!f) {
        SetError(error, "cannot open \"" + fileName + "\": " + std::strerror(errno));
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&image, f.get())) {
        SetError(error, "\"" + fileName + "\" is not a readable PNG file: " + image.message);
        return false;
    }
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Asks the decoder for the bitmap's own byte order, with four bytes per pixel only when the
    // file has alpha.
    image.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
    // The header's size is the file's claim: refuse what cannot be a surface here before
    // allocating, and release the decoder on that path too.
    const std::uint64_t bytes = std::uint64_t(image.width) * image.height * (alpha ? 4u : 3u);
    // The byte limit can reject a picture whose sides both pass: 20,000 x 20,000 with alpha is
    // 1,600,000,000 bytes, above 1,073,741,824.
    if (image.width > MaxPNGSide || image.height > MaxPNGSide || bytes > MaxPNGBytes) {
        SetError(error, "\"" + fileName + "\" is too large (" + std::to_string(image.width) + " x " +
                            std::to_string(image.height) + " pixels)");
        png_image_free(&image);
        return false;
    }
    // Deflate shrinks data at most about 1032 to 1, and a PNG row holds at least one bit a pixel
    // and a filter byte: a header claiming more rows than the file's bytes can hold is refused
    // before anything is allocated for them.
    struct stat st {};
    // With width 1000, a row needs at least 1 + 125 = 126 bytes; 100,000 rows need 12,600,000, so
    // a file under 12,209 bytes is refused. If fstat fails, the check is skipped.
    const std::uint64_t minimumData = std::uint64_t(image.height) * (1 + (std::uint64_t(image.width) + 7) / 8);
    if (::fstat(::fileno(f.get()), &st) == 0 &&
        minimumData > std::uint64_t(st.st_size) * MaxDeflateRatio + MaxDeflateRatio) {
        SetError(error, "\"" + fileName + "\" is too large for its data (" + std::to_string(image.width) +
                            " x " + std::to_string(image.height) + " pixels declared in " +
                            std::to_string(st.st_size) + " bytes)");
        png_image_free(&image);
        return false;
    }
    // Decoding goes into a temporary bitmap, so a failure leaves this one unchanged. The casts to
    // int fit because each side is at most 2^20.
    TBitmap loaded;
    try {
        loaded = TBitmap(int(image.width), int(image.height), alpha ? pf32bit : pf24bit);
    } catch (const std::bad_alloc&) {
        SetError(error, "not enough memory to load \"" + fileName + "\"");
        png_image_free(&image);
        return false;
    }
    // The bitmap's own stride is passed, so libpng writes each row straight into place.
    if (!png_image_finish_read(&image, nullptr, loaded.FImage.Pixels.data(), loaded.FImage.Stride, nullptr)) {
        SetError(error, "\"" + fileName + "\" could not be decoded: " + image.message);
        png_image_free(&image);
        return false;
    }
    // Only the pixels move in; Transparent, TransparentColor and the canvas of this bitmap stay as
    // they were.
    FImage = std::move(loaded.FImage);
    return true;
}

bool TBitmap::SaveToPNGBytes(std::string& bytes, std::string* error) const {
    if (Empty()) {
        SetError(error, "an empty bitmap cannot be saved as PNG");
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(FImage.Width);
    image.height = png_uint_32(FImage.Height);
    image.format = FImage.Format == pf32bit ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
    // One encoding into a buffer of the format's worst-case size: asking for the size first
    // would compress the whole picture twice.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string out(size, '\0');
    // On success, size is overwritten with the bytes actually produced, and the buffer is trimmed
    // to it.
    if (png_image_write_to_memory(&image, out.data(), &size, 0, FImage.Pixels.data(), FImage.Stride, nullptr)) {
        out.resize(size);
        bytes = std::move(out);
        return true;
    }
    SetError(error, std::string("cannot encode the picture as PNG: ") + image.message);
    png_image_free(&image);
    return false;
}

bool TBitmap::SaveToPNGFile(const std::string& fileName, std::string* error, TFileSaveOptions options) const {
    std::string bytes;
    if (!SaveToPNGBytes(bytes, error)) {
        // Prefixes the encoder's reason with the file name, and only when the caller asked for a
        // message.
        if (error) *error = "cannot write \"" + fileName + "\": " + *error;
        return false;
    }
    // SaveWholeFile sets error itself on failure.
    return SaveWholeFile(fileName, bytes, error, options);
}
