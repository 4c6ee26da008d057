#include "platform/raster/Font.h"

#include "platform/core/UpdateBracket.h"

void TFont::CopyFrom(const TFont& o) {
    // Names every field: one added to TFont fails to compile here until its copy is decided.
    [[maybe_unused]] const auto& [onChange, description] = *this;
    FDescription = o.FDescription;
}

void TFont::Assign(const TFont& other) {
    if (this == &other || SameAs(other)) return;
    CopyFrom(other);
    Changed();
}

bool TFont::SameAs(const TFont& o) const {
    return FDescription == o.FDescription;
}

void TFont::Changed() {
    if (OnChange) OnChange();
}

template <class T> void TFont::Set(T& field, const T& value) {
    if (Store(field, value)) Changed();
}

void TFont::SetName(const std::string& name) {
    Set(FDescription.Name, name);
}
void TFont::SetHeight(int height) {
    Set(FDescription.Height, height);
}
int TFont::Size() const {
    return -MulDiv(FDescription.Height, 72, ScreenPixelsPerInch);
}
void TFont::SetSize(int points) {
    SetHeight(-MulDiv(points, ScreenPixelsPerInch, 72));
}
void TFont::SetColor(TColor color) {
    Set(FDescription.Color, color);
}
void TFont::SetStyle(TFontStyles style) {
    Set(FDescription.Style, style);
}
void TFont::SetOrientation(int tenths) {
    Set(FDescription.Orientation, tenths);
}
void TFont::SetQuality(TFontQuality quality) {
    Set(FDescription.Quality, quality);
}
void TFont::SetPitch(TFontPitch pitch) {
    Set(FDescription.Pitch, pitch);
}
void TFont::SetCharset(int charset) {
    Set(FDescription.Charset, charset);
}
