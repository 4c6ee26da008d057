#pragma once
// The font a canvas or a control draws with: a description, resolved to a real face by the
// text engine (Text.h) when it is used. Its height is in device pixels; a font given in points
// keeps its points and takes its height from the pixels per inch it is shown at (96 until a
// form is laid out at another scale), so the text engine always draws at the device size.

#include "platform/core/Types.h"

#include <functional>
#include <string>

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned; // a set of TFontStyle bits

enum TFontQuality { fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType };
enum TFontPitch { fpDefault, fpVariable, fpFixed };

inline constexpr int ScreenPixelsPerInch = 96;

class TFont {
public:
    TFont() = default;
    TFont(const TFont& other) { CopyFrom(other); }
    TFont& operator=(const TFont& other) {
        Assign(other);
        return *this;
    }

    // Copies every attribute and notifies once when anything differed; OnChange is not copied.
    void Assign(const TFont& other);

    [[nodiscard]] const std::string& Name() const { return FDescription.Name; }
    void SetName(const std::string& name);
    // Negative: character height in device pixels (the em size); positive: cell height
    // including internal leading; 0: the default size. Setting it gives the font in pixels.
    [[nodiscard]] int Height() const { return FDescription.Height; }
    void SetHeight(int height);
    // Points at PixelsPerInch: the points the font was given in, else its height in points.
    // Setting a positive size gives the font in points (the height follows the pixels per inch);
    // anything else is a height in pixels.
    [[nodiscard]] int Size() const;
    void SetSize(int points);
    // Whether the font was given in points (Size) rather than in pixels (Height).
    [[nodiscard]] bool InPoints() const { return FDescription.Points > 0; }
    [[nodiscard]] int PixelsPerInch() const { return FDescription.PixelsPerInch; }
    // The font shown at M/D times its pixels per inch (M and D being the new and the old pixels
    // per inch): a font in points keeps its points and takes the height they make at the new
    // resolution; a font in pixels scales its height by M/D, rounded to the nearest pixel.
    void ChangeScale(int M, int D);
    [[nodiscard]] TColor Color() const { return FDescription.Color; }
    void SetColor(TColor color);
    [[nodiscard]] TFontStyles Style() const { return FDescription.Style; }
    void SetStyle(TFontStyles style);
    // Escapement in tenths of a degree, counter-clockwise.
    [[nodiscard]] int Orientation() const { return FDescription.Orientation; }
    void SetOrientation(int tenths);
    [[nodiscard]] TFontQuality Quality() const { return FDescription.Quality; }
    void SetQuality(TFontQuality quality);
    [[nodiscard]] TFontPitch Pitch() const { return FDescription.Pitch; }
    void SetPitch(TFontPitch pitch);
    [[nodiscard]] int Charset() const { return FDescription.Charset; }
    void SetCharset(int charset);

    // Same description (colour included); OnChange is not compared.
    [[nodiscard]] bool SameAs(const TFont& other) const;

    std::function<void()> OnChange;

private:
    // Everything that describes the font, copied and compared as one.
    struct TDescription {
        std::string Name = "Tahoma";
        int Height = -11; // 8 points at 96 pixels per inch
        int Points = 8;   // 0: given in pixels
        int PixelsPerInch = ScreenPixelsPerInch;
        TColor Color = clWindowText;
        TFontStyles Style = 0;
        int Orientation = 0;
        TFontQuality Quality = fqDefault;
        TFontPitch Pitch = fpDefault;
        int Charset = 1; // DEFAULT_CHARSET
        friend bool operator==(const TDescription&, const TDescription&) = default;
    };

    void CopyFrom(const TFont& other);
    void Changed();
    void Change(const TDescription& description);
    template <class T> void Set(T& field, const T& value);

    TDescription FDescription;
};
