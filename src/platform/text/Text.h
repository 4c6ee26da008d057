#pragma once
// platform/text: the text engine (this header), line layout (TextLayout.h) and the canvas's text
// routines (CanvasText.cpp), which draw through the engine.
//
// The text engine behind the canvas's text routines: a TFont is resolved through fontconfig to
// an installed face, shaped by HarfBuzz and rasterised by FreeType at 96 pixels per inch.
// One file per job: TextUTF8, TextCoverage (frames and coverage masks), TextFonts (resolution
// and the font cache), TextGlyphs (glyph images), TextShaping and TextOutlines; TextFace.h is
// the face they share.
//
// Family names. The requested name stays in the TFont (callers read it back); the engine picks
// a face for it: "Arial", "Helvetica", "MS Sans Serif", "Tahoma", "Segoe UI" and a few other
// classic sans names use Liberation Sans (or DejaVu Sans), "Times New Roman" Liberation Serif,
// "Courier New" and "Courier" Liberation Mono; an installed family is used as it is; anything
// else falls back to the default sans face. Resolution never fails. A style the family lacks
// (bold, italic) is synthesised from the regular face.
//
// Sizes. TFont::Height < 0 is the em size in pixels, > 0 the cell height (ascent + descent),
// 0 the default size (that of a fresh TFont, 8 points). Sizes are kept within 1..2048 pixels.
//
// TrueType-ness. Outline faces answer yes, except that the classic bitmap face names ("MS Sans
// Serif", "System", "Small Fonts", "Courier", "Fixedsys", "Terminal", any letter case) answer no
// even though an outline face draws them: callers that need an outline font for rotation ask
// this question to decide whether to switch fonts, and must get the classic answer.
//
// Geometry of a text (the rules the canvas follows):
//  - A line of text lives in its own frame: u runs along the writing direction and v down
//    across it, with (0, 0) the top-left corner of the text cell (the cell is the advance
//    extent wide and ascent + descent high). Font.Orientation (tenths of a degree, counter-
//    clockwise) rotates the frame about that corner: on the device the u axis points along
//    (cos a, -sin a) and the v axis along (sin a, cos a).
//  - TextExtent, TextWidth, PartialExtents and CharacterFit measure along u, so they are the
//    same for a rotated font as for the upright one (the classic advance extent).
//  - DrawText with DT_CALCRECT answers the device bounding box of the rotated block of lines:
//    a one-line text W wide and H (the line height) high drawn at 90 degrees answers a
//    rectangle H wide and W high. Drawing a rotated block places that bounding box in
//    the rectangle by the alignment flags; the lines are aligned within the block.
//  - DT_RTLREADING shapes right to left and mirrors the horizontal alignment: without DT_CENTER
//    or DT_RIGHT the lines align right, with DT_RIGHT they align left.
//  - Letter spacing (TCanvas::TextCharacterExtra) adds its pixels after every character, the
//    last included, and extents include it.
//
// Characters. Strings are UTF-8; invalid sequences read as U+FFFD, one per maximal invalid
// subpart, and never fail. Character counts and indexes are Unicode scalar values. Control
// characters draw as spaces (tabs too, unless tabs are expanded).
//
// Fallback. Characters the face lacks are drawn from another installed face that has them
// (fontconfig's order of faces for the family), at the same em size; the line keeps the face's
// metrics. Text the face covers costs no lookup and measures as the face alone measures it.
//
// Shaping turns off kerning and the optional ligatures so that every character keeps its own
// advance: the width of a prefix is then the sum of its characters, which is what caret
// positioning and the classic partial extents expect. Scripts that require ligatures still get
// them; the advance of a cluster of several characters belongs to its first character.
//
// Faces and glyphs are cached process-wide and released at exit. Everything runs on the user-
// interface thread; nothing is locked.

#include "platform/raster/Canvas.h"
#include "platform/raster/Font.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// UTF-8 to scalar values; invalid input becomes U+FFFD, one per maximal invalid subpart.
std::u32string DecodeUTF8(std::string_view text);
// Scalar values to UTF-8; surrogates and values beyond U+10FFFF are written as U+FFFD.
std::string EncodeUTF8(std::u32string_view text);

// The classic answer for the font's name and resolved face (see above).
bool IsTrueTypeFont(const TFont& font);

struct TPointF {
    double X = 0;
    double Y = 0;
};

// The frame a line of text is laid out in, placed and rotated on the device.
struct TTextFrame {
    TPointF Origin; // device position of the frame's (0, 0)
    double Cos = 1;
    double Sin = 0;

    // Exact for multiples of 90 degrees, so upright and quarter-turned text stay on the grid.
    static TTextFrame Rotated(TPointF origin, int tenthsOfDegree);
    [[nodiscard]] bool Upright() const { return Cos == 1 && Sin == 0; }
    [[nodiscard]] TPointF Map(double u, double v) const {
        return {Origin.X + u * Cos + v * Sin, Origin.Y - u * Sin + v * Cos};
    }
    // The device bounding box of the frame rectangle [u0, u1) x [v0, v1), rounded outwards.
    [[nodiscard]] TRect BoundsOf(double u0, double v0, double u1, double v1) const;
};

// An 8-bit coverage image of a glyph, placed relative to its pen position (device axes).
struct TGlyphImage {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Coverage; // row-major, Width * Height
};

// Coverage of one drawing in device pixels over a bounded area: whatever falls outside the
// bounds is dropped, so a huge or far-away text costs no more than the visible part.
// Overlapping shapes keep the larger coverage, so overlaps do not darken.
class TCoverageMask {
public:
    explicit TCoverageMask(const TRect& bounds);

    [[nodiscard]] const TRect& Bounds() const { return FBounds; }
    [[nodiscard]] std::uint8_t At(int x, int y) const;
    // The coverage of row y (inside the bounds), from the bounds' left edge.
    [[nodiscard]] const std::uint8_t* Row(int y) const {
        return FCoverage.data() + std::size_t(y - FBounds.Top) * std::size_t(FBounds.Width());
    }
    void Plot(int x, int y, std::uint8_t coverage);
    void Composite(const TGlyphImage& glyph, int penX, int penY);
    void FillRect(const TRect& r);
    // Pixels whose centres lie inside the polygon (even-odd rule).
    void FillPolygon(std::span<const TPointF> points);
    // One-pixel (or width x width) line through both end points.
    void StrokeLine(TPointF a, TPointF b, int width);
    void StrokePolyline(std::span<const TPointF> points, int width);
    // The frame rectangle [u0, u1) x [v0, v1), on the pixel grid when the frame is upright.
    void FillFrameRect(const TTextFrame& frame, double u0, double v0, double u1, double v1);

private:
    TRect FBounds;
    std::vector<std::uint8_t> FCoverage;
};

// The four corners of a frame rectangle as a closed polyline (for outlined text).
std::vector<TPointF> FrameRectOutline(const TTextFrame& frame, double u0, double v0, double u1, double v1);

struct TShapeOptions {
    int CharacterExtra = 0;   // pixels after every character
    bool RightToLeft = false; // force right-to-left; otherwise the script decides
    int TabWidth = 0;         // > 0: tabs advance to the next multiple of it; 0: tabs are spaces
};

struct TShapedGlyph {
    unsigned Glyph = 0;
    double X = 0; // pen position along the line (u), from the line's visual start
    double Y = 0; // offset across the line (v, down), 0 on the baseline
    unsigned Face = 0; // 0: the font's own face; otherwise the fallback face that draws it
};

struct TShapedLine {
    std::vector<TShapedGlyph> Glyphs; // visual order
    std::vector<int> CharEnds;        // logical order: extent of the first i + 1 characters
    int Width = 0;
    bool RightToLeft = false;
    // The u range a character occupies (logical index), for underlining an accelerator.
    [[nodiscard]] std::pair<int, int> CharSpan(int index) const;
};

// A resolved font: a face at a pixel size with its synthesised styles and cached glyphs.
// Obtained from ResolveFont; hold it only for the duration of a drawing call.
class TTextFont {
public:
    struct TFace;
    explicit TTextFont(std::unique_ptr<TFace> face);
    TTextFont(const TTextFont&) = delete;
    TTextFont& operator=(const TTextFont&) = delete;
    ~TTextFont();

    [[nodiscard]] const TTextMetric& Metrics() const;
    [[nodiscard]] int EmSize() const;
    [[nodiscard]] bool Monochrome() const;
    // Decoration bands across the line, v offsets from the baseline (down positive).
    [[nodiscard]] int UnderlineOffset() const;
    [[nodiscard]] int UnderlineThickness() const;
    [[nodiscard]] int StrikeOutOffset() const;
    [[nodiscard]] int StrikeOutThickness() const;

    [[nodiscard]] TShapedLine Shape(std::u32string_view text, const TShapeOptions& options) const;
    // Adds the line's glyph coverage, the pen starting at frame position (u, baseline v).
    void Rasterise(const TShapedLine& line, const TTextFrame& frame, double u, double v,
                   TCoverageMask& mask) const;
    // Appends the glyph outlines, flattened to closed polylines in device coordinates.
    void AppendOutlines(const TShapedLine& line, const TTextFrame& frame, double u, double v,
                        std::vector<std::vector<TPointF>>& out) const;

private:
    friend class TTextLineExtents;
    std::unique_ptr<TFace> FFace;
};

// The extents of one long line, kept up to date as the line is edited: the line is held in
// pieces cut where HarfBuzz reports that shaping either side alone gives what shaping the whole
// gives, so a change re-shapes the pieces around it alone, whatever the length of the line.
// Extents are those PartialExtents answers for the whole line (no tabs expanded). A line that
// cannot be cut exactly (right to left, characters from fallback faces, long runs of marks) is
// kept as one piece and shaped whole on every change.
class TTextLineExtents {
public:
    // The scalars [Start, Start + Count) of the line as it is now.
    using TSource = std::function<std::u32string(int Start, int Count)>;
    // A part of the line that shapes alone as it does within the line: Count scalars from
    // Start, the first of them at X.
    struct TSpan {
        int Start = 0;
        int Count = 0;
        int X = 0;
    };

    // Measures a line of Length scalars anew.
    void Assign(const TFont& font, int characterExtra, int length, const TSource& text);
    // Scalars [Offset, Offset + Removed) became Inserted scalars; text reads the changed line.
    void Replace(int offset, int removed, int inserted, const TSource& text);
    [[nodiscard]] int Length() const { return FStarts.empty() ? 0 : FStarts.back(); }
    [[nodiscard]] int Width() const { return FXs.empty() ? 0 : FXs.back(); }
    // The extent of the first Scalars scalars (0 for none).
    [[nodiscard]] int ExtentOf(int scalars) const;
    // Every extent: entry i is that of the first i + 1 scalars (as PartialExtents answers).
    [[nodiscard]] std::vector<int> Extents() const;
    // The largest of the extents, 0 at least.
    [[nodiscard]] int MaxExtent() const;
    // The first scalar from From on whose extent (that of the scalars up to it and itself)
    // passes X; Length() when none does.
    [[nodiscard]] int FirstBeyond(int from, int x) const;
    // The shortest part of the line, cut where it shapes alone, that holds everything drawn
    // between U0 and U1 along the line (glyphs may overhang their cells by Margin pixels).
    [[nodiscard]] TSpan SpanFor(int u0, int u1, int margin) const;
    // Pieces the line is held in, and scalars shaped by the last Assign or Replace.
    [[nodiscard]] int Pieces() const { return int(FPieces.size()); }
    [[nodiscard]] int ShapedScalars() const { return FShaped; }
    // Where those scalars start. Past their end, every extent is what it was before the last
    // Replace, moved by the change in width and length.
    [[nodiscard]] int ShapedFrom() const { return FShapedFrom; }

private:
    struct TPiece {
        std::vector<int> Ends; // extent of the first i + 1 scalars of the piece
        int Max = 0;           // the largest of Ends, 0 at least
        bool Falls = false;    // some advance is negative
        int Script = 0;        // the first strong script of the piece (0: none)
    };
    void Rebuild(std::size_t from);
    bool Cut(std::u32string_view text, std::vector<TPiece>& out);

    TFont FFont;
    int FExtra = 0;
    int FScript = 0;    // the line's script, as guessed from its first strong character
    int FStrongAt = -1; // where that character is (-1: none)
    bool FWhole = true; // one piece, shaped whole
    std::vector<TPiece> FPieces;
    std::vector<int> FStarts; // scalar where each piece starts, then the length
    std::vector<int> FXs;     // extent where each piece starts, then the width
    int FShaped = 0;
    int FShapedFrom = 0;
    int FFalling = 0; // pieces with a negative advance: without any, the largest extent is the width
};

// The resolved font for a TFont description (never null; cached).
std::shared_ptr<const TTextFont> ResolveFont(const TFont& font);

// The desktop's font-smoothing setting, on unless switched off: fonts of the default, draft and
// proof qualities follow it; fqNonAntialiased is never smoothed and fqAntialiased and fqClearType
// always are.
[[nodiscard]] bool SystemFontSmoothing();
void SetSystemFontSmoothing(bool on);
[[nodiscard]] bool DrawsSmoothed(TFontQuality quality);
