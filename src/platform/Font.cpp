/*
 * Holds a font's description (name, height, colour, style, orientation, quality, pitch and
 * charset) and reports each real change through OnChange. Every setter goes through Store, so
 * setting a value equal to the current one raises nothing. Assign compares all fields first, so
 * copying from itself or from an identical font is silent as well.
 */
#include "platform/Font.h"

void TFont::CopyFrom(const TFont& o) {
    FName = o.FName;
    FHeight = o.FHeight;
    FColor = o.FColor;
    FStyle = o.FStyle;
    FOrientation = o.FOrientation;
    FQuality = o.FQuality;
    FPitch = o.FPitch;
    FCharset = o.FCharset;
}

// Unlike the setters, CopyFrom changes all the fields at once, so Assign raises OnChange a single
// time however many fields differ.
void TFont::Assign(const TFont& other) {
    if (this == &other || SameAs(other)) return;
    CopyFrom(other);
    Changed();
}

bool TFont::SameAs(const TFont& o) const {
    return FName == o.FName && FHeight == o.FHeight && FColor == o.FColor && FStyle == o.FStyle &&
           FOrientation == o.FOrientation && FQuality == o.FQuality && FPitch == o.FPitch && FCharset == o.FCharset;
}

void TFont::Changed() {
    if (OnChange) OnChange();
}

// Reports whether the field really changed; this is what keeps repeated sets of the same value
// from firing OnChange.
template <typename T> static bool Store(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

void TFont::SetName(const std::string& name) {
    if (Store(FName, name)) Changed();
}
void TFont::SetHeight(int height) {
    if (Store(FHeight, height)) Changed();
}
// The height is kept in pixels and is negative for a character height. With 96 pixels per inch, a
// height of -16 gives MulDiv(-16, 72, 96) = -12, negated to 12 points; SetSize(12) reverses this
// to -16.
int TFont::Size() const { return -MulDiv(FHeight, 72, ScreenPixelsPerInch); }
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, ScreenPixelsPerInch, 72)); }
void TFont::SetColor(TColor color) {
    if (Store(FColor, color)) Changed();
}
void TFont::SetStyle(TFontStyles style) {
    if (Store(FStyle, style)) Changed();
}
void TFont::SetOrientation(int tenths) {
    if (Store(FOrientation, tenths)) Changed();
}
void TFont::SetQuality(TFontQuality quality) {
    if (Store(FQuality, quality)) Changed();
}
void TFont::SetPitch(TFontPitch pitch) {
    if (Store(FPitch, pitch)) Changed();
}
void TFont::SetCharset(int charset) {
    if (Store(FCharset, charset)) Changed();
}
