/*
 * Checks that TBitmap refuses sizes whose rows cannot be addressed, refuses PNG headers claiming
 * huge pictures, round-trips PNG files in both pixel formats, and carries every attribute through
 * copies and moves. The local helpers build PNG bytes by hand, each chunk being a big-endian
 * length, type, data and CRC-32, so a test can write a header without any pixel data.
 */
#include "platform/raster/Bitmap.h"
#include "platform/raster/Canvas.h"

#include "support/PixelPicture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace {

// Bitwise reflected CRC-32 with polynomial 0xEDB88320, as PNG uses. 0u - (crc & 1u) is all ones
// when the low bit is set and zero otherwise, so the polynomial is XORed in only then. Starting
// from all ones and inverting at the end are part of the standard.
std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string BigEndian(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string Chunk(const std::string& type, const std::string& data) {
    // The CRC covers the type and data but not the length field.
    return BigEndian(std::uint32_t(data.size())) + type + data + BigEndian(Crc32(type + data));
}

// A well-formed PNG header claiming a width x height RGB picture (its pixel data is not there).
std::string PNGHeader(std::uint32_t width, std::uint32_t height) {
    // After width and height come bit depth 8, colour type 2 and zero compression, filter and
    // interlace methods; the IDAT chunk is empty.
    const std::string ihdr = BigEndian(width) + BigEndian(height) + std::string{8, 2, 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + Chunk("IDAT", "") + Chunk("IEND", "");
}

std::string TempName(const char* name) {
    return std::string(NUV_BINARY_DIR) + "/raster-" + name;
}

} // namespace

TEST(Bitmap, RowsThatCannotBeAddressedAreRefusedAndTheBitmapIsKept) {
    TBitmap b(3, 2);
    b.SetPixel(2, 1, clRed);
    // INT_MAX pixels per row overflow the row's byte count, so SetSize throws and the old 3 x 2
    // picture with its red pixel must remain.
    EXPECT_THROW(b.SetSize(INT_MAX, 1), std::length_error);
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.GetPixel(2, 1), clRed);
    // INT_MAX / 3 - 1 = 715827881 pixels take 2147483643 bytes at 3 per pixel but 2863311524 at 4;
    // height 0 means nothing is allocated.
    TBitmap wide(INT_MAX / 3 - 1, 0); // fits as 24-bit rows, not as 32-bit ones
    EXPECT_THROW(wide.SetPixelFormat(pf32bit), std::length_error);
    EXPECT_EQ(wide.PixelFormat(), pf24bit);
}

TEST(Bitmap, PNGClaimingAHugePictureIsRefusedWithoutAllocating) {
    // Beyond the limits, and within them but far more than the file's few bytes can hold.
    for (std::uint32_t side : {1000000u, 18918u}) {
        const std::string file = TempName("huge.png");
        {
            std::ofstream out(file, std::ios::binary);
            out << PNGHeader(side, side);
        }
        TBitmap b(2, 2);
        std::string error;
        // An 18918 x 18918 RGB picture would need about 1.07e9 bytes of pixel data against the few
        // dozen bytes written here.
        EXPECT_FALSE(b.LoadFromPNGFile(file, &error));
        EXPECT_NE(error.find("too large"), std::string::npos) << error;
        EXPECT_NE(error.find(std::to_string(side) + " x " + std::to_string(side)), std::string::npos) << error;
        EXPECT_EQ(b.Width(), 2);
        std::remove(file.c_str());
    }
}

TEST(Bitmap, PNGRoundTripKeepsPixelsAndTheFourthByte) {
    for (TPixelFormat format : {pf24bit, pf32bit}) {
        TBitmap b = MakeBitmap(3, 2, clBlue, format);
        b.SetPixel(1, 0, RGB(10, 20, 30));
        if (format == pf32bit) {
            SetAlphaBytes(b, 255);
            // Offset 2 * 4 + 3 is the fourth byte of pixel 2 in row 1; the others are 255, so only
            // this one stands out after loading.
            b.ScanLine(1)[2 * 4 + 3] = 77;
        }
        const std::string file = TempName("roundtrip.png");
        std::string error;
        ASSERT_TRUE(b.SaveToPNGFile(file, &error)) << error;
        TBitmap loaded;
        ASSERT_TRUE(loaded.LoadFromPNGFile(file, &error)) << error;
        EXPECT_EQ(loaded.PixelFormat(), format);
        EXPECT_EQ(loaded.GetPixel(1, 0), RGB(10, 20, 30));
        EXPECT_EQ(loaded.GetPixel(0, 1), clBlue);
        if (format == pf32bit) {
            EXPECT_EQ(loaded.ScanLine(1)[2 * 4 + 3], 77);
        }
        std::remove(file.c_str());
    }
}

TEST(Bitmap, CopiesAndMovesCarryEveryAttributeAndEachBitmapDrawsOnItsOwnCanvas) {
    TBitmap a(3, 2, pf32bit);
    a.Fill(clRed);
    a.Transparent = true;
    a.TransparentColor = clLime;
    TCanvas& canvasOfA = a.Canvas();
    auto sameAs = [&](const TBitmap& b) {
        EXPECT_EQ(b.Width(), 3);
        EXPECT_EQ(b.Height(), 2);
        EXPECT_EQ(b.PixelFormat(), pf32bit);
        EXPECT_EQ(b.Stride(), 12);
        EXPECT_TRUE(b.Transparent);
        EXPECT_EQ(b.TransparentColor, clLime);
        EXPECT_EQ(b.GetPixel(2, 1), clRed);
    };

    TBitmap copy = a;
    sameAs(copy);
    copy.Canvas().SetPixel(0, 0, clBlue); // the copy's canvas draws on the copy only
    EXPECT_EQ(copy.GetPixel(0, 0), clBlue);
    EXPECT_EQ(a.GetPixel(0, 0), clRed);

    TBitmap assigned(1, 1);
    TCanvas& canvasOfAssigned = assigned.Canvas();
    assigned = a;
    sameAs(assigned);
    // Assignment keeps the target's own canvas object, which still draws on the target rather than
    // on a.
    EXPECT_EQ(&assigned.Canvas(), &canvasOfAssigned);
    EXPECT_EQ(&assigned.Canvas().Target(), &assigned);

    TBitmap moved = std::move(a);
    sameAs(moved);
    EXPECT_EQ(&moved.Canvas().Target(), &moved);
    EXPECT_TRUE(a.Empty()); // moving leaves the source empty, in its pixel format
    EXPECT_EQ(a.PixelFormat(), pf32bit);
    EXPECT_EQ(&a.Canvas(), &canvasOfA);
}
