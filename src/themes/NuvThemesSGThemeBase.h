#pragma once
// The simple-gradient renderer: paints every part as a gradient of flat bands with a one-pixel
// frame, from the colours of its colour table, and reads and writes them as theme files.

#include "graphics/NuvGraph.h"
#include "platform/raster/Canvas.h"
#include "platform/core/Types.h"
#include "themes/NuvClass.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesCommonTypes.h"
#include "themes/NuvThemesSGColorTable.h"
#include "themes/NuvThemesSGPaintTools.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Text of a theme file as a message quotes it: in double quotes, at most a few dozen bytes
// (cut at a character, "..." marking the cut), with control characters, quotes, backslashes and
// bytes that are not UTF-8 written as escapes, so that a message stays one short, inert line.
[[nodiscard]] std::string NuvQuotedExcerpt(std::string_view text);

// What a check of a theme document found: the names of its colour schemes, in document order,
// and every problem, each "line L, column C: what" where the place is known.
struct TNuvThemeFileCheck {
    bool Parsed = false;
    std::vector<std::string> SchemeNames;
    std::vector<std::string> Problems;
};

#define NUV_SIMPLE_GRADIENT_THEME_VALUES(V) V(sgtVelisto) V(sgtCustom) V(sgtUnknown)
// The kind of the active theme: the built-in one, colours from a file or changed since, or none.
NUV_ENUMERATION(TNuvSimpleGradientTheme, NUV_SIMPLE_GRADIENT_THEME_VALUES)

inline constexpr std::array<std::string_view, 3> NuvSimpleGradientThemeNames{"Velisto", "Custom", "Unknown"};

class TNuvBaseSGThemeRenderer;

// A handler paints what it likes and sets aExitPainter to suppress the renderer's own glyph.
using TNuvThemesOnDrawCheckMarkEvent =
    std::function<void(TNuvBaseSGThemeRenderer* Sender, HDC DC, const TRect& ARect, TThemedButton aCheckBox,
                       bool& aExitPainter)>;
using TNuvThemesOnDrawScrollThumbGripperEvent =
    std::function<void(TNuvBaseSGThemeRenderer* Sender, HDC DC, const TRect& aRect, TThemedScrollBar Detail,
                       bool& aExitPainter)>;
using TNuvThemesOnDrawArrowEvent = std::function<void(
    TNuvBaseSGThemeRenderer* Sender, HDC DC, const TRect& ARect, TNuvDirection ADir, bool& aExitPainter)>;
using TNuvThemesOnDrawGradientArrowEvent =
    std::function<void(TNuvBaseSGThemeRenderer* Sender, HDC DC, const TRect& ARect, TNuvDirection ADir,
                       TNuvThemedButtonState AState, bool& aExitPainter)>;
using TNuvThemesOnDrawGlyphEvent =
    std::function<void(TNuvBaseSGThemeRenderer* Sender, HDC DC, const TRect& ARect, bool& aExitPainter)>;
using TNuvThemesOnDrawMinusEvent = std::function<void(TNuvBaseSGThemeRenderer* Sender, HDC DC,
                                                      const TRect& ARect, TColor AColor, bool& aExitPainter)>;

struct TDesktopAppearance;

class TNuvBaseSGThemeRenderer : public TNuvThemeRenderer {
public:
    // Enabled, every colour and gradient setting 0 until a scheme or a theme file fills them.
    TNuvBaseSGThemeRenderer();
    ~TNuvBaseSGThemeRenderer() override;

    bool GetEnabled() override { return FEnabled; }
    // True re-activates the current theme and scheme (edits since are lost); False deactivates.
    void SetEnabled(bool Value) override;
    std::string GetActiveThemeName() override { return FThemeName; }
    std::string GetActiveColorSchemeName() override { return FColorSchemeName; }

    // Rebuilds every table from the base colours of a built-in scheme (any letter case); any
    // other name gives the fallback colours. Always True. "Desktop" is worked out from the
    // desktop's appearance and follows it (FollowsDesktop).
    bool ActivateColorScheme(const std::string& AColorScheme, bool ADoApply) override;
    // The desktop scheme is active as activated: every appearance change works it out again and,
    // while the renderer is enabled, repaints. An edit of any colour, a load and another scheme
    // end it; the colours then stay as they are, to be edited or saved like any scheme's.
    [[nodiscard]] bool FollowsDesktop() const { return FFollowsDesktop; }
    // What every renderer hears of an appearance change (the desktop tells them all).
    void DesktopAppearanceChanged(const TDesktopAppearance& aAppearance);
    // The built-in theme "Velisto" (any letter case) with a scheme, else a theme file.
    bool ActivateTheme(const std::string& AFileName, const std::string& AColorScheme) override;
    // Theme "Velisto", scheme "Blue", whatever is asked.
    bool ActivateDefaultTheme(const std::string& AColorScheme, bool aDoApply) override;
    void DeactivateTheme() override { FEnabled = false; }

    // The forms without a clip rectangle paint with none.
    using TNuvThemeRenderer::DrawElement;
    void DrawElement(HDC DC, TThemedButton Detail, const TRect& R) override;
    void DrawElement(HDC DC, TThemedComboBox Detail, const TRect& R) override;
    void DrawElement(HDC DC, TThemedEdit Detail, const TRect& R) override;
    void DrawElement(HDC DC, TThemedExplorerBar Detail, const TRect& R) override;
    void DrawElement(HDC DC, TThemedProgress Detail, const TRect& R) override;
    void DrawElement(HDC DC, TThemedScrollBar Detail, const TRect& R) override;
    void DrawElement(HDC DC, TThemedSpin Detail, const TRect& R) override;
    void DrawElement(HDC DC, TThemedStatus Detail, const TRect& R) override;
    void DrawElement(HDC DC, TThemedTab Detail, const TRect& R) override;
    void DrawElement(HDC DC, TThemedToolBar Detail, const TRect& R) override;
    void DrawElement(HDC DC, TThemedToolTip Detail, const TRect& R) override;
    void DrawElement(HDC DC, TThemedTrackBar Detail, const TRect& R) override;
    void DrawElement(HDC DC, TThemedWindow Detail, const TRect& R) override;
    void DrawElement(HDC DC, TThemedListview Detail, const TRect& R) override;
    void DrawElement(HDC DC, TThemedHeader Detail, const TRect& R) override;
    void DrawElement(HDC DC, TThemedTreeview Detail, const TRect& R) override;

    // ---- element painting (NuvThemesSGThemePaint.cpp) ---------------------------------------
    // ClipRect, when given, limits the gradient rectangles only; buttons (up to the defaulted
    // push button), spin buttons and status panes shrink it in place as they shrink their
    // rectangle. Tool tips, explorer bars and list views raise the "not supported" error.
    void DrawElement(HDC DC, TThemedButton Detail, const TRect& R, TRect* ClipRect) override;
    void DrawElement(HDC DC, TThemedComboBox Detail, const TRect& R, TRect* ClipRect) override;
    void DrawElement(HDC DC, TThemedEdit Detail, const TRect& R, TRect* ClipRect) override;
    void DrawElement(HDC DC, TThemedExplorerBar Detail, const TRect& R, TRect* ClipRect) override;
    void DrawElement(HDC DC, TThemedProgress Detail, const TRect& R, TRect* ClipRect) override;
    void DrawElement(HDC DC, TThemedScrollBar Detail, const TRect& R, TRect* ClipRect) override;
    void DrawElement(HDC DC, TThemedSpin Detail, const TRect& R, TRect* ClipRect) override;
    void DrawElement(HDC DC, TThemedStatus Detail, const TRect& R, TRect* ClipRect) override;
    void DrawElement(HDC DC, TThemedTab Detail, const TRect& R, TRect* ClipRect) override;
    void DrawElement(HDC DC, TThemedToolBar Detail, const TRect& R, TRect* ClipRect) override;
    void DrawElement(HDC DC, TThemedToolTip Detail, const TRect& R, TRect* ClipRect) override;
    void DrawElement(HDC DC, TThemedTrackBar Detail, const TRect& R, TRect* ClipRect) override;
    void DrawElement(HDC DC, TThemedWindow Detail, const TRect& R, TRect* ClipRect) override;
    void DrawElement(HDC DC, TThemedListview Detail, const TRect& R, TRect* ClipRect) override;
    void DrawElement(HDC DC, TThemedHeader Detail, const TRect& R, TRect* ClipRect) override;
    void DrawElement(HDC DC, TThemedTreeview Detail, const TRect& R, TRect* ClipRect) override;
    // The typed detail of the record's element; elements this renderer does not paint (and
    // window parts other than the small close button) paint nothing and raise nothing.
    void DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R, TRect* ClipRect) override;

    // ---- text, edges and metrics (NuvThemesSGThemeText.cpp) ---------------------------------
    // Most measurements are declined so that callers use their classic ones.
    TRect ContentRect(HDC DC, const TThemedElementDetails& Details, const TRect& BoundingRect) override;
    bool GetThemeBackgroundExtent(HDC DC, TThemedElement Detail, int iPartID, int iStateID,
                                  const TRect& ContentRect, TRect& ExtentRect) override;
    // Stored table and text colours, system colours unresolved; clNone where there is none.
    TColor GetThemeColor(TThemedElement Detail, int iPartId, int iStateId, int iPropId) override;
    bool GetThemeFont(HDC DC, TThemedElement Detail, int iPartId, int iStateId, int iPropId,
                      TFont& AFont) override;
    bool GetThemePartSize(HDC DC, TThemedElement Detail, int iPartId, int iStateId, TSize& Size) override;
    TColor GetThemeSysColor(TThemedElement Detail, int ColorID) override;
    int GetThemeSysSize(TThemedElement Detail, int iSizeId) override;
    bool GetThemeTextExtent(HDC DC, TThemedElement Detail, int iPartId, int iStateId, std::string_view Text,
                            int CharCount, unsigned dwTextFlags, const TRect* BoundingRect,
                            TRect& ExtentRect) override;
    // The parent's background and client painting, lined up behind Wnd and limited to ARect
    // (Wnd's client coordinates) when given; the target's clipping and origin come back.
    void DrawThemeParentBackground(TWinControl* Wnd, HDC DC, const TRect* ARect) override;
    // A flat one-pixel frame in the detail's frame colour on the sides uFlags names, whatever
    // the edge kind; False for elements without a frame table.
    bool DrawThemeEdge(HDC DC, TThemedElement Detail, int iPartId, int iStateId, const TRect& pDestRect,
                       unsigned uEdge, unsigned uFlags, TRect* pContentRect) override;
    // Leaves the target's text colour and background mode as the text was drawn with.
    bool DrawThemeText(HDC DC, TThemedElement Detail, int iPartId, int iStateId, std::string_view Text,
                       int CharCount, unsigned dwTextFlags, unsigned dwTextFlags2,
                       const TRect& pRect) override;

    // ---- glyphs and the gradient rectangle (NuvThemesSGThemePaint.cpp) ----------------------
    // Glyphs are centred in R and drawn in BtnFrameColors[tbPushButtonHot] unless they say
    // otherwise; the target's pen and brush are as before afterwards.
    virtual void DrawArrow(HDC DC, const TRect& R, TNuvDirection ADir);
    virtual void DrawCross(HDC DC, const TRect& R);
    virtual void DrawMinus(HDC DC, const TRect& R, TColor Color);
    virtual void DrawPlus(HDC DC, const TRect& R);
    // A tick for checked boxes, a filled square for mixed ones; OnDrawCheckMark may replace it.
    virtual void DrawCheckMark(HDC DC, const TRect& R, TThemedButton Detail);
    // The octagon of a radio button, with a dot when checked; OnDrawRadioBtn may replace it.
    virtual void DrawRadioBtn(HDC DC, const TRect& R, TThemedButton Detail);
    // Gripper lines of a scroll thumb, never outside R; OnDrawScrollThumbGripper may replace them.
    virtual void DrawScrollThumbGripper(HDC DC, const TRect& R, TThemedScrollBar Detail);
    // A gradient from StartColor to EndColor (a solid fill inside a one-pixel margin when both
    // are the same colour; nothing when both are clNone) with one-pixel frame lines on Sides.
    // The target's clipping is the same afterwards, whether ClipRect is given or not.
    virtual void DrawGradientRect(HDC DC, const TRect& R, const TRect* ClipRect, TColor StartColor,
                                  TColor EndColor, TColor FrameColor, TNuvGradientStyle Style,
                                  TNuvGradientFlags GradientFlags, TNuvFrameSides Sides);

    // ---- theme files ------------------------------------------------------------------------
    // A stream is the whole byte content of an XML theme document held in a std::string.
    // Merges the current colours as scheme aColorScheme of theme aThemeName into the document
    // aStream holds (a new document when it is empty) and replaces aStream with the result. The
    // rest of the document keeps its own layout; only the scheme written is laid out here.
    // Content that does not parse, or nests elements more than 256 deep, is left as it was and
    // the save fails (LastThemeFileError).
    virtual bool SaveThemeToStream(std::string& aStream, const std::string& aThemeName,
                                   const std::string& aColorScheme);
    // Reads scheme aColorScheme (exact name, else the root's first child) into the tables inside
    // one update bracket (the caller's, when one is open). False on any failure, keeping the entries read before it; a Detail
    // missing from the document keeps its colours and makes the result False while the rest loads.
    // A document nesting elements more than 256 deep is refused before anything is read.
    virtual bool LoadThemeFromStream(const std::string& aStream, const std::string& aColorScheme);
    // The file is replaced only by a complete new document, as SaveWholeFile replaces it: a
    // link's target is written, and a file without write permission only when aForce is set.
    bool SaveThemeToFile(const std::string& aFileName, const std::string& aThemeName,
                         const std::string& aColorScheme, bool aForce = false);
    bool LoadThemeFromFile(const std::string& aFileName, const std::string& aColorScheme);
    // Every problem of every scheme of a theme document, without loading anything: names the
    // loader does not know (with the nearest known one), missing or unreadable values, values out
    // of range, entries given twice, entries the loader passes over, and the wrong Type.
    [[nodiscard]] TNuvThemeFileCheck CheckThemeStream(const std::string& aStream);
    // Why the last save or load failed, with the file, line and column where known; empty after
    // one that succeeded.
    [[nodiscard]] const std::string& LastThemeFileError() const { return FThemeFileError; }
    // Whether the last load reached a colour scheme and applied what it read: a failed load that
    // did leaves the colours read before its problem in use; one that did not changed nothing.
    [[nodiscard]] bool ThemeColorsApplied() const { return FThemeColorsApplied; }
    // The file the tables were last loaded from, so that re-enabling reloads it, also when the
    // load applied its colours but reported a problem; empty when they came from a built-in
    // scheme or a stream.
    [[nodiscard]] const std::string& ThemeFileName() const { return FThemeFileName; }

    [[nodiscard]] TNuvSimpleGradientTheme Theme() const { return FTheme; }
    [[nodiscard]] const std::string& ThemeName() const { return FThemeName; }
    [[nodiscard]] TNuvColorScheme ColorScheme() const { return FColorScheme; }
    [[nodiscard]] const std::string& ColorSchemeName() const { return FColorSchemeName; }
    // Stores the name and takes the scheme of exactly that name (letter case counts), else
    // csCustom. Nothing repaints.
    void SetColorSchemeName(const std::string& Value);

    // The colours painted with. Writes through the accessors make the theme custom and, outside
    // the table's update bracket, repaint everything.
    [[nodiscard]] TNuvSGColorTable& Colors() { return FColors; }
    [[nodiscard]] const TNuvSGColorTable& Colors() const { return FColors; }

    TNuvThemesOnDrawCheckMarkEvent OnDrawCheckMark;
    TNuvThemesOnDrawCheckMarkEvent OnDrawRadioBtn;
    TNuvThemesOnDrawScrollThumbGripperEvent OnDrawScrollThumbGripper;
    TNuvThemesOnDrawArrowEvent OnDrawArrow;
    TNuvThemesOnDrawGradientArrowEvent OnDrawGradientArrow;
    TNuvThemesOnDrawGlyphEvent OnDrawPlus;
    TNuvThemesOnDrawMinusEvent OnDrawMinus;
    TNuvThemesOnDrawGlyphEvent OnDrawCross;

protected:
    // A setting that changes the picture outside the colour table changed: the theme becomes
    // custom and, outside the table's update bracket, everything repaints.
    void ColorsChanged();

    bool FEnabled = true;
    bool FFollowsDesktop = false;
    TNuvSimpleGradientTheme FTheme = sgtVelisto;
    std::string FThemeName;
    TNuvColorScheme FColorScheme = csBlue;
    std::string FColorSchemeName;
    std::string FThemeFileName;
    std::string FThemeFileError;
    // The last load from a stream wrote colours into the tables, whatever its result.
    bool FThemeColorsApplied = false;

    // FillGradient's picture, with the band colours of recent gradients reused instead of
    // rebuilt: for a small element, building them costs more than painting them.
    void FillGradientBands(HDC DC, const TRect& R, TColor StartColor, TColor EndColor,
                           TNuvGradientStyle Style, TNuvGradientFlags GradientFlags, int Count);
    NuvSGPaint::TBandColorCache FBandColors;

private:
    // A single edit makes the theme custom; the table says when to show it.
    class TColorsListener final : public TNuvSGColorTable::TListener {
    public:
        explicit TColorsListener(TNuvBaseSGThemeRenderer& aRenderer) : FRenderer(aRenderer) {}
        void ColorEdited() override;
        void ColorsToApply() override;

    private:
        TNuvBaseSGThemeRenderer& FRenderer;
    };

    TColorsListener FColorsListener{*this};
    TNuvSGColorTable FColors{&FColorsListener};
};
