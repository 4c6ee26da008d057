#pragma once
// The font a canvas or a control draws with: a description, resolved to a real face by the
// text engine (Text.h) when it is used. 96 pixels per inch.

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
    // Negative: character height in pixels (the em size); positive: cell height including
    // internal leading; 0: the default size.
    [[nodiscard]] int Height() const { return FDescription.Height; }
    void SetHeight(int height);
    // Points at 96 DPI; stored as a negative Height.
    [[nodiscard]] int Size() const;
    void SetSize(int points);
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
        int Height = -11; // 8 points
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
    template <class T> void Set(T& field, const T& value);

    TDescription FDescription;
};
