#pragma once
// Published picture properties: set from the name of a PNG file, read as their size, so a script
// can give a button its glyph (`set Button1 Glyph open.png`) and check it again.

#include "platform/core/PublishedProperties.h"
#include "platform/raster/Bitmap.h"

#include <string>
#include <string_view>

// "" for an empty picture, else "(picture WIDTHxHEIGHT)".
[[nodiscard]] std::string PictureText(const TBitmap& picture);
// The picture in the named PNG file; the empty name gives an empty picture. A file that cannot be
// read raises std::invalid_argument saying which and why.
[[nodiscard]] TBitmap PictureFromFile(const std::string& fileName);
// The picture is what the text stands for: its own text form, or the picture of the named file,
// pixel for pixel.
[[nodiscard]] bool PictureHasText(const TBitmap& picture, std::string_view text);

// Publishes a picture property: get answers a const TBitmap& and set takes one.
template <class C, class G, class S>
TClassInfoBuilder<C>& PublishPicture(TClassInfoBuilder<C>& b, std::string_view name, G get, S set) {
    TPropInfo p;
    p.Name = std::string(name);
    p.Kind = tkPicture;
    p.GetStr = [get](const TObject& o) { return PictureText(std::invoke(get, static_cast<const C&>(o))); };
    p.SetStr = [set](TObject& o, const std::string& v) {
        std::invoke(set, static_cast<C&>(o), PictureFromFile(v));
    };
    p.HasText = [get](const TObject& o, std::string_view text) {
        return PictureHasText(std::invoke(get, static_cast<const C&>(o)), text);
    };
    return b.Add(std::move(p));
}
