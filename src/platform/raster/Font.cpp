/*
 * Implements TFont's setters. Each one edits the single TDescription and calls OnChange only when
 * that value really changed, so copying, assigning or setting an equal value notifies nobody.
 * Single attributes go through Set. Size changes build a whole new description and pass it to
 * Change, so Height, Points and PixelsPerInch move together under one notification.
 */
#include "platform/raster/Font.h"

#include "platform/core/UpdateBracket.h"

void TFont::CopyFrom(const TFont& o) {
    // Names every field: one added to TFont fails to compile here until its copy is decided.
    [[maybe_unused]] const auto& [onChange, description] = *this;
    FDescription = o.FDescription;
}

void TFont::Assign(const TFont& other) {
    // Skipping equal fonts keeps Assign from notifying when nothing differs; the self check also
    // covers a = a.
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
    // Notifies only when Store reports that the field was changed.
    if (Store(field, value)) Changed();
}

void TFont::SetName(const std::string& name) {
    Set(FDescription.Name, name);
}
void TFont::Change(const TDescription& description) {
    // Whole-description comparison, so a step that changes Height and Points together fires one
    // notification or none.
    if (description == FDescription) return;
    FDescription = description;
    Changed();
}

void TFont::SetHeight(int height) {
    TDescription d = FDescription;
    d.Height = height;
    // Points 0 marks the font as given in pixels, so Size and ChangeScale work from Height from
    // now on.
    d.Points = 0;
    Change(d);
}
int TFont::Size() const {
    if (FDescription.Points > 0) return FDescription.Points;
    // Example: Height -11 at 96 pixels per inch gives -MulDiv(-11, 72, 96), 8.25 rounded, so 8
    // points.
    return -MulDiv(FDescription.Height, 72, FDescription.PixelsPerInch);
}
void TFont::SetSize(int points) {
    // Example: SetSize(0) gives SetHeight(0), the default size in pixels.
    if (points <= 0) return SetHeight(-MulDiv(points, FDescription.PixelsPerInch, 72));
    TDescription d = FDescription;
    d.Points = points;
    // Example: 8 points at 96 pixels per inch gives -MulDiv(8, 96, 72), about -10.67, so -11.
    d.Height = -MulDiv(points, d.PixelsPerInch, 72);
    Change(d);
}
void TFont::ChangeScale(int M, int D) {
    if (M == D || M <= 0 || D <= 0) return;
    TDescription d = FDescription;
    d.PixelsPerInch = MulDiv(d.PixelsPerInch, M, D);
    // Example: scaling from 96 to 144 turns 8 points into height -16, and a pixel height of -12
    // into -18.
    d.Height = d.Points > 0 ? -MulDiv(d.Points, d.PixelsPerInch, 72) : MulDiv(d.Height, M, D);
    Change(d);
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
