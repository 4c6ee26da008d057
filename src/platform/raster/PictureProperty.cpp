/*
 * Converts a bitmap property to and from text. An empty picture is empty text, any other picture
 * shows its size, and a file name loads a PNG. PictureHasText tells whether a text still describes
 * the current picture, either as its summary or as a file whose pixels match exactly.
 */
#include "platform/raster/PictureProperty.h"

#include <stdexcept>

std::string PictureText(const TBitmap& picture) {
    if (picture.Empty()) return {};
    return "(picture " + std::to_string(picture.Width()) + "x" + std::to_string(picture.Height()) + ")";
}

TBitmap PictureFromFile(const std::string& fileName) {
    TBitmap picture;
    // An empty name clears the picture rather than being a read error.
    if (fileName.empty()) return picture;
    std::string error;
    if (!picture.LoadFromPNGFile(fileName, &error))
        throw std::invalid_argument("cannot read the picture '" + fileName + "': " + error);
    return picture;
}

bool PictureHasText(const TBitmap& picture, std::string_view text) {
    // Covers the size summary, and an empty picture against empty text.
    if (text == PictureText(picture)) return true;
    if (text.empty()) return false;
    TBitmap file;
    if (!file.LoadFromPNGFile(std::string(text))) return false;
    // Pixels are compared one by one only when the sizes match, and any difference fails.
    if (file.Width() != picture.Width() || file.Height() != picture.Height()) return false;
    for (int y = 0; y < file.Height(); ++y)
        for (int x = 0; x < file.Width(); ++x)
            if (file.GetPixel(x, y) != picture.GetPixel(x, y)) return false;
    return true;
}
