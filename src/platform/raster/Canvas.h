#pragma once
// platform/raster: pixels. Bitmaps and PNG files (Bitmap.h), regions (Region.h), fonts as
// descriptions (Font.h), the canvas (this header) with its rasteriser (Raster.h) and, in units
// of their own, its blits, shapes and classic edges, and image lists (ImageList.h).
//
// A drawing surface with the classic device-context semantics the library's painting is
// written against. Coordinates are logical: the viewport origin is added, then the clip applies.
//
// Corner conventions (all rectangles half-open):
//  - FillRect, FrameRect, Rectangle with a pen: cover [Left, Right) x [Top, Bottom).
//  - Rectangle, Ellipse, RoundRect with a clear pen: the interior only, which also
//    excludes the last column and row: [Left, Right-1) x [Top, Bottom-1). Corners may come in
//    any order.
//  - Polygon: the pixels whose centres lie inside by the alternate (even-odd) rule, so a
//    polygon through integer vertices leaves out its right and bottom boundary; a pen then
//    outlines it through the vertices.
//  - MoveTo/LineTo and Polyline: one-pixel lines that leave out their end point. Pens wider
//    than one pixel stroke a square of their width along the path, end point included.
//  - Shape interiors combine with the destination in Pen.Mode; fills and blits do not.
// CanvasShapes.cpp, CanvasBlit.cpp and Edges.cpp give the exact rules.

#include "platform/raster/Bitmap.h"
#include "platform/raster/Font.h"
#include "platform/raster/Region.h"
#include "platform/core/Types.h"

#include <cassert>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode { pmCopy, pmNot, pmXor, pmNotXor, pmBlack, pmWhite, pmNop };
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    // An 8x8 pattern brush when set (the top-left 8x8 pixels are used, tiled from the device
    // origin); Style and Color are then ignored for fills.
    std::shared_ptr<const TBitmap> Bitmap;
};

// Raster operations of blits (the classic ternary ROP codes).
enum TCopyMode : std::uint32_t {
    cmSrcCopy = 0x00CC0020,
    cmSrcPaint = 0x00EE0086,  // dest | src
    cmSrcAnd = 0x008800C6,    // dest & src
    cmSrcInvert = 0x00660046, // dest ^ src
    cmSrcErase = 0x00440328,  // src & ~dest
    cmNotSrcCopy = 0x00330008,
    cmNotSrcErase = 0x001100A6, // ~(dest | src)
    cmMergeCopy = 0x00C000CA,   // src & brush
    cmMergePaint = 0x00BB0226,  // ~src | dest
    cmPatCopy = 0x00F00021,     // brush
    cmPatPaint = 0x00FB0A09,
    cmPatInvert = 0x005A0049, // dest ^ brush
    cmDstInvert = 0x00550009, // ~dest
    cmBlackness = 0x00000042,
    cmWhiteness = 0x00FF0062,
};

enum TBkMode { bkTransparent = 1, bkOpaque = 2 };

// DrawEdge
inline constexpr unsigned BDR_RAISEDOUTER = 0x0001;
inline constexpr unsigned BDR_SUNKENOUTER = 0x0002;
inline constexpr unsigned BDR_RAISEDINNER = 0x0004;
inline constexpr unsigned BDR_SUNKENINNER = 0x0008;
inline constexpr unsigned BDR_OUTER = BDR_RAISEDOUTER | BDR_SUNKENOUTER;
inline constexpr unsigned BDR_INNER = BDR_RAISEDINNER | BDR_SUNKENINNER;
inline constexpr unsigned BDR_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr unsigned BDR_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
inline constexpr unsigned EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr unsigned EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
inline constexpr unsigned EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
inline constexpr unsigned EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
inline constexpr unsigned BF_LEFT = 0x0001;
inline constexpr unsigned BF_TOP = 0x0002;
inline constexpr unsigned BF_RIGHT = 0x0004;
inline constexpr unsigned BF_BOTTOM = 0x0008;
inline constexpr unsigned BF_TOPLEFT = BF_TOP | BF_LEFT;
inline constexpr unsigned BF_TOPRIGHT = BF_TOP | BF_RIGHT;
inline constexpr unsigned BF_BOTTOMLEFT = BF_BOTTOM | BF_LEFT;
inline constexpr unsigned BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
inline constexpr unsigned BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
inline constexpr unsigned BF_DIAGONAL = 0x0010;
inline constexpr unsigned BF_MIDDLE = 0x0800;
inline constexpr unsigned BF_SOFT = 0x1000;
inline constexpr unsigned BF_ADJUST = 0x2000;
inline constexpr unsigned BF_FLAT = 0x4000;
inline constexpr unsigned BF_MONO = 0x8000;

// DrawFrameControl
inline constexpr unsigned DFC_CAPTION = 1;
inline constexpr unsigned DFC_MENU = 2;
inline constexpr unsigned DFC_SCROLL = 3;
inline constexpr unsigned DFC_BUTTON = 4;
inline constexpr unsigned DFCS_CAPTIONCLOSE = 0x0000;
inline constexpr unsigned DFCS_CAPTIONMIN = 0x0001;
inline constexpr unsigned DFCS_CAPTIONMAX = 0x0002;
inline constexpr unsigned DFCS_CAPTIONRESTORE = 0x0003;
inline constexpr unsigned DFCS_CAPTIONHELP = 0x0004;
inline constexpr unsigned DFCS_MENUARROW = 0x0000;
inline constexpr unsigned DFCS_MENUCHECK = 0x0001;
inline constexpr unsigned DFCS_MENUBULLET = 0x0002;
inline constexpr unsigned DFCS_SCROLLUP = 0x0000;
inline constexpr unsigned DFCS_SCROLLDOWN = 0x0001;
inline constexpr unsigned DFCS_SCROLLLEFT = 0x0002;
inline constexpr unsigned DFCS_SCROLLRIGHT = 0x0003;
inline constexpr unsigned DFCS_SCROLLCOMBOBOX = 0x0005;
inline constexpr unsigned DFCS_SCROLLSIZEGRIP = 0x0008;
inline constexpr unsigned DFCS_BUTTONCHECK = 0x0000;
inline constexpr unsigned DFCS_BUTTONRADIO = 0x0004;
inline constexpr unsigned DFCS_BUTTON3STATE = 0x0008;
inline constexpr unsigned DFCS_BUTTONPUSH = 0x0010;
inline constexpr unsigned DFCS_INACTIVE = 0x0100;
inline constexpr unsigned DFCS_PUSHED = 0x0200;
inline constexpr unsigned DFCS_CHECKED = 0x0400;
inline constexpr unsigned DFCS_TRANSPARENT = 0x0800;
inline constexpr unsigned DFCS_HOT = 0x1000;
inline constexpr unsigned DFCS_ADJUSTRECT = 0x2000;
inline constexpr unsigned DFCS_FLAT = 0x4000;
inline constexpr unsigned DFCS_MONO = 0x8000;

// DrawText
inline constexpr unsigned DT_TOP = 0x00000000;
inline constexpr unsigned DT_LEFT = 0x00000000;
inline constexpr unsigned DT_CENTER = 0x00000001;
inline constexpr unsigned DT_RIGHT = 0x00000002;
inline constexpr unsigned DT_VCENTER = 0x00000004;
inline constexpr unsigned DT_BOTTOM = 0x00000008;
inline constexpr unsigned DT_WORDBREAK = 0x00000010;
inline constexpr unsigned DT_SINGLELINE = 0x00000020;
inline constexpr unsigned DT_EXPANDTABS = 0x00000040;
inline constexpr unsigned DT_TABSTOP = 0x00000080;
inline constexpr unsigned DT_NOCLIP = 0x00000100;
inline constexpr unsigned DT_EXTERNALLEADING = 0x00000200;
inline constexpr unsigned DT_CALCRECT = 0x00000400;
inline constexpr unsigned DT_NOPREFIX = 0x00000800;
inline constexpr unsigned DT_INTERNAL = 0x00001000;
inline constexpr unsigned DT_EDITCONTROL = 0x00002000;
inline constexpr unsigned DT_PATH_ELLIPSIS = 0x00004000;
inline constexpr unsigned DT_END_ELLIPSIS = 0x00008000;
inline constexpr unsigned DT_MODIFYSTRING = 0x00010000;
inline constexpr unsigned DT_RTLREADING = 0x00020000;
inline constexpr unsigned DT_WORD_ELLIPSIS = 0x00040000;
inline constexpr unsigned DT_HIDEPREFIX = 0x00100000;
inline constexpr unsigned DT_PREFIXONLY = 0x00200000;

// Text alignment (where TextOut's point lies on the text)
inline constexpr unsigned TA_LEFT = 0;
inline constexpr unsigned TA_RIGHT = 2;
inline constexpr unsigned TA_CENTER = 6;
inline constexpr unsigned TA_TOP = 0;
inline constexpr unsigned TA_BOTTOM = 8;
inline constexpr unsigned TA_BASELINE = 24;

struct TTextMetric {
    int Height = 0;          // ascent + descent
    int Ascent = 0;
    int Descent = 0;
    int InternalLeading = 0; // Height - em size
    int ExternalLeading = 0;
    int AveCharWidth = 0;
    int MaxCharWidth = 0;
    int Weight = 400;
    bool Italic = false;
    bool Underlined = false;
    bool StruckOut = false;
    bool TrueType = true; // an outline face as far as the library's rules are concerned
};

// A solid rectangle of a batch of fills (logical coordinates; clNone paints nothing).
struct TColorRect {
    TRect Rect;
    TColor Color = clNone;
};

// A solid run of pixels [Left, Right) of a row (logical x; clNone paints nothing).
struct TColorSpan {
    int Left = 0;
    int Right = 0;
    TColor Color = clNone;
};

class TCanvas;
// The raw device-context form of the classic routines: the same object as the canvas.
using HDC = TCanvas*;

// Everything that save/restore brings back.
struct TCanvasState {
    TPen Pen;
    TBrush Brush;
    TFont Font;
    TPoint Origin;           // device position of logical (0, 0)
    bool Clipped = false;    // false: the whole surface is drawable
    TRegion Clip;            // in device coordinates, meaningful when Clipped
    TBkMode BkMode = bkOpaque;
    // Behind hatch lines and in the gaps of styled pens when BkMode is bkOpaque.
    TColor BkColor = clWhite;
    int TextCharacterExtra = 0; // extra pixels after every character (letter spacing)
    unsigned TextAlign = TA_LEFT | TA_TOP;
    TCopyMode CopyMode = cmSrcCopy;
    TPoint PenPos;           // logical
};

// The parts of the drawing state a save brings back, as a set of bits.
enum TCanvasStatePart : unsigned {
    spPen = 0x01,
    spBrush = 0x02,
    spPenPos = 0x04,
    spFont = 0x08,
    spOrigin = 0x10,
    spClip = 0x20,
    spModes = 0x40, // background mode and colour, letter spacing, text alignment, copy mode
};
using TCanvasStateParts = unsigned;
inline constexpr TCanvasStateParts spAll = 0x7F;
// What a drawing step that selects its own pen and brush gives back.
inline constexpr TCanvasStateParts spPenAndBrush = spPen | spBrush | spPenPos;

class TCanvasStateGuard;

class TCanvas {
public:
    explicit TCanvas(TBitmap& target);
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    ~TCanvas();

    [[nodiscard]] TBitmap& Target() const { return *FTarget; }
    [[nodiscard]] HDC Handle() { return this; }

    TPen& Pen() { return FState.Pen; }
    TBrush& Brush() { return FState.Brush; }
    TFont& Font() { return FState.Font; }
    [[nodiscard]] const TPen& Pen() const { return FState.Pen; }
    [[nodiscard]] const TBrush& Brush() const { return FState.Brush; }
    [[nodiscard]] const TFont& Font() const { return FState.Font; }
    [[nodiscard]] TCopyMode CopyMode() const { return FState.CopyMode; }
    void SetCopyMode(TCopyMode mode) { FState.CopyMode = mode; }
    [[nodiscard]] TBkMode BkMode() const { return FState.BkMode; }
    void SetBkMode(TBkMode mode) { FState.BkMode = mode; }
    [[nodiscard]] TColor BkColor() const { return FState.BkColor; }
    void SetBkColor(TColor color) { FState.BkColor = color; }
    [[nodiscard]] int TextCharacterExtra() const { return FState.TextCharacterExtra; }
    void SetTextCharacterExtra(int extra) { FState.TextCharacterExtra = extra; }

    // ---- state stack -------------------------------------------------------------------
    // Pushes the parts of the state that the matching RestoreState brings back; the others
    // keep whatever they are given in between.
    void SaveState(TCanvasStateParts parts = spAll);
    // Asserts (and does nothing in release builds) when nothing was saved.
    void RestoreState();
    [[nodiscard]] int SaveDepth() const { return int(FSaved.size()); }
    [[nodiscard]] TCanvasStateGuard Save(TCanvasStateParts parts = spAll);

    // ---- viewport origin ---------------------------------------------------------------
    [[nodiscard]] TPoint Origin() const { return FState.Origin; }
    void SetOrigin(TPoint origin) { FState.Origin = origin; }
    void OffsetOrigin(int dx, int dy) { FState.Origin.X += dx, FState.Origin.Y += dy; }

    // ---- clipping (rectangles in logical coordinates) ----------------------------------
    void IntersectClipRect(const TRect& r);
    void ExcludeClipRect(const TRect& r);
    // Replaces the clip with the region given in device coordinates (the classic
    // SelectClipRgn); nullptr removes all clipping.
    void SelectClipRegion(const TRegion* deviceRegion);
    void RemoveClipping() { SelectClipRegion(nullptr); }
    [[nodiscard]] bool HasClipping() const { return FState.Clipped; }
    // The clip (or the surface, when unclipped) in logical coordinates.
    [[nodiscard]] TRect ClipBox() const;
    // What is drawable, in device coordinates (the clip intersected with the surface).
    [[nodiscard]] TRegion DrawableRegion() const;
    [[nodiscard]] bool PtVisible(TPoint p) const;
    [[nodiscard]] bool RectVisible(const TRect& r) const;

    // ---- pixels ------------------------------------------------------------------------
    // clNone outside the surface; the clip does not apply to reading.
    [[nodiscard]] TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    // ---- fills and shapes --------------------------------------------------------------
    void FillRect(const TRect& r);                // the brush
    void FillRect(const TRect& r, TColor color);  // a solid colour; clNone paints nothing
    void FillRegion(const TRegion& logicalRegion); // the brush
    void FrameRect(const TRect& r);               // one-pixel frame in the brush
    // The same pixels as FillRect(r.Rect, r.Color) for each rectangle in turn; the clip and the
    // surface are looked up once for all of them.
    void FillRects(std::span<const TColorRect> rects);
    // Every row of [top, bottom) gets the spans, later over earlier: the same pixels as
    // FillRect({s.Left, top, s.Right, bottom}, s.Color) for each span in turn, but written row
    // after row, so that many narrow columns cost about as much as one wide fill.
    void FillSpans(int top, int bottom, std::span<const TColorSpan> spans);
    void Rectangle(const TRect& r);
    void Rectangle(int l, int t, int r, int b) { Rectangle(TRect{l, t, r, b}); }
    void RoundRect(const TRect& r, int ellipseWidth, int ellipseHeight);
    void Ellipse(const TRect& r);
    void Ellipse(int l, int t, int r, int b) { Ellipse(TRect{l, t, r, b}); }
    void Polygon(std::span<const TPoint> points);
    void Polyline(std::span<const TPoint> points);
    void MoveTo(int x, int y) { FState.PenPos = {x, y}; }
    void LineTo(int x, int y);
    [[nodiscard]] TPoint PenPos() const { return FState.PenPos; }
    // XOR dotted frame, every other pixel, starting at the top-left corner; drawing it twice
    // restores the pixels.
    void DrawFocusRect(const TRect& r);
    void InvertRect(const TRect& r);

    // ---- blits -------------------------------------------------------------------------
    // Copies src's srcRect into dest, stretching (nearest neighbour) when sizes differ; the
    // raster operation is CopyMode.
    void CopyRect(const TRect& dest, const TBitmap& src, const TRect& srcRect);
    void BitBlt(int x, int y, int w, int h, const TBitmap& src, int sx, int sy, TCopyMode rop);
    void BitBlt(int x, int y, int w, int h, const TCanvas& src, int sx, int sy, TCopyMode rop);
    // Copies the bitmap at (x, y), leaving out its transparent colour when it is Transparent.
    void Draw(int x, int y, const TBitmap& src);
    void StretchDraw(const TRect& dest, const TBitmap& src);
    // Copies srcRect of src to dest, leaving out pixels of keyColor (stretching as CopyRect).
    void TransparentBlt(const TRect& dest, const TBitmap& src, const TRect& srcRect, TColor keyColor);
    // Blends srcRect of src over dest: result = src*a + dest*(1-a), a = constantAlpha/255,
    // times the source's own alpha (its fourth byte, premultiplied as the classic
    // AlphaBlend) when perPixelAlpha is set and the source is 32-bit.
    void AlphaBlend(const TRect& dest, const TBitmap& src, const TRect& srcRect, std::uint8_t constantAlpha,
                    bool perPixelAlpha);
    // Mixes srcRect of src into dest (stretching as CopyRect) with a weight in 256ths:
    // each channel becomes (weight * src + (256 - weight) * dest) div 256. Weights outside
    // 0 .. 256 are clamped to it.
    void WeightedBlend(const TRect& dest, const TBitmap& src, const TRect& srcRect, int weight);

    // ---- platform edges and glyphs -----------------------------------------------------
    // The classic 3-D edge; with BF_ADJUST the rectangle shrinks by the edge's width.
    bool DrawEdge(TRect& r, unsigned edge, unsigned flags);
    bool DrawFrameControl(const TRect& r, unsigned type, unsigned state);

    // ---- text (CanvasText.cpp) -----------------------------------------------------------
    // Text colour is Font.Color; the background is painted in Brush.Color when BkMode is
    // bkOpaque and the brush is solid.
    void TextOut(int x, int y, std::string_view text);
    // Like TextOut but clipped to r; with an opaque background r is filled first.
    void TextRect(const TRect& r, int x, int y, std::string_view text);
    [[nodiscard]] TSize TextExtent(std::string_view text) const;
    [[nodiscard]] int TextWidth(std::string_view text) const { return TextExtent(text).cx; }
    [[nodiscard]] int TextHeight(std::string_view text) const { return TextExtent(text).cy; }
    // The extent of every prefix: result[i] = width of the first i+1 characters.
    [[nodiscard]] std::vector<int> PartialExtents(std::string_view text) const;
    // How many characters fit into maxExtent pixels.
    [[nodiscard]] int CharacterFit(std::string_view text, int maxExtent) const;
    [[nodiscard]] TTextMetric TextMetrics() const;
    // The classic DrawText: returns the height of the text (with DT_SINGLELINE and DT_VCENTER or
    // DT_BOTTOM, the distance from r.Top to the bottom of the text; 0 for an empty text); with
    // DT_CALCRECT r receives the extent and nothing is drawn. Lines are ascent + descent high.
    // Measuring answers the text's natural extent: ellipses and the edit control's partial-line
    // rule apply to drawing only. DT_MODIFYSTRING is accepted but changes nothing, as the text
    // is a read-only view; callers that need the shortened text measure it themselves. A rotated
    // font measures and places the turned block's bounding box (Text.h says how).
    int DrawText(std::string_view text, TRect& r, unsigned format);
    // Strokes the glyph outlines of the text with a pen Pen.Width pixels wide in Pen.Color,
    // without filling them or painting a background.
    void TextOutline(int x, int y, std::string_view text);
    // Where (x, y) of TextOut and TextOutline lies on the text: TA_LEFT, TA_CENTER or TA_RIGHT
    // along it, TA_TOP, TA_BASELINE or TA_BOTTOM across it (both follow a rotated font).
    [[nodiscard]] unsigned TextAlign() const { return FState.TextAlign; }
    void SetTextAlign(unsigned align) { FState.TextAlign = align; }

    // Logical rectangle to device rectangle.
    [[nodiscard]] TRect ToDevice(const TRect& r) const { return r.Offsetted(FState.Origin.X, FState.Origin.Y); }
    [[nodiscard]] TPoint ToDevice(TPoint p) const { return {p.X + FState.Origin.X, p.Y + FState.Origin.Y}; }

private:
    struct TSavedState {
        TCanvasStateParts Parts = spAll;
        TCanvasState State; // meaningful in Parts only
    };

    TBitmap* FTarget;
    TCanvasState FState;
    std::vector<TSavedState> FSaved;
};

// The one guard of the drawing state: saves the chosen parts at construction and brings them
// back on every path. Saves made inside its scope must be restored inside it: one left over,
// or one restored too many, asserts when the guard ends.
class [[nodiscard]] TCanvasStateGuard {
public:
    explicit TCanvasStateGuard(TCanvas& canvas, TCanvasStateParts parts = spAll) : FCanvas(canvas) {
        canvas.SaveState(parts);
        FDepth = canvas.SaveDepth();
    }
    TCanvasStateGuard(const TCanvasStateGuard&) = delete;
    TCanvasStateGuard& operator=(const TCanvasStateGuard&) = delete;
    ~TCanvasStateGuard() {
        assert(FCanvas.SaveDepth() == FDepth && "canvas state saved or restored unpaired inside a guard");
        FCanvas.RestoreState();
    }

private:
    TCanvas& FCanvas;
    int FDepth = 0;
};

// Clips the canvas to a rectangle, where one is given, and brings the saved parts back when it
// ends; without a rectangle it saves and clips nothing.
class [[nodiscard]] TCanvasClipGuard {
public:
    TCanvasClipGuard(TCanvas& canvas, const TRect* clip, TCanvasStateParts parts = spAll) {
        if (!clip) return;
        FGuard.emplace(canvas, parts);
        canvas.IntersectClipRect(*clip);
    }

private:
    std::optional<TCanvasStateGuard> FGuard;
};

inline TCanvasStateGuard TCanvas::Save(TCanvasStateParts parts) {
    return TCanvasStateGuard(*this, parts);
}
