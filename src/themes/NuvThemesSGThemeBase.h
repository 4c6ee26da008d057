#pragma once
// The simple-gradient renderer's data: per-detail colour tables (a two-colour fill and a frame
// colour per detail, indexed by detail ordinal), per-element gradient settings, the two text
// colours, and the built-in colour schemes that fill them.

#include "graphics/NuvGraph.h"
#include "platform/raster/Canvas.h"
#include "platform/core/Types.h"
#include "platform/core/UpdateBracket.h"
#include "themes/NuvClass.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesCommonTypes.h"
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

#define NUV_GRADIENT_COLOR_COUNT_TYPE_VALUES(V) V(gccCalculated) V(gccFixed)
#define NUV_SIMPLE_GRADIENT_THEME_VALUES(V) V(sgtVelisto) V(sgtCustom) V(sgtUnknown)
// How the number of gradient bands is found: from the element's extent, or fixed.
NUV_ENUMERATION(TNuvGradientColorCountType, NUV_GRADIENT_COLOR_COUNT_TYPE_VALUES)
// The kind of the active theme: the built-in one, colours from a file or changed since, or none.
NUV_ENUMERATION(TNuvSimpleGradientTheme, NUV_SIMPLE_GRADIENT_THEME_VALUES)

inline constexpr std::array<std::string_view, 3> NuvSimpleGradientThemeNames{"Velisto", "Custom", "Unknown"};

struct TNuvSimpleGradientSettings {
    TNuvGradientColorCountType CountType = gccCalculated;
    std::int32_t FixedNumber = 0;
    std::int32_t CalcDivizor = 0;
    TNuvGradientStyle GradientStyle = gstHorizontal;

    friend constexpr bool operator==(const TNuvSimpleGradientSettings&,
                                     const TNuvSimpleGradientSettings&) = default;
};

class TNuvBaseSGThemeRenderer;

// The detail-name mask of the mass colour changes, letter case ignored: "*x*" contains, "x*"
// prefix, "*x" suffix (every star removed), otherwise the whole name, a star inside being an
// ordinary character. An empty mask, or one of stars only, matches every name.
[[nodiscard]] bool DetailNameMatchesMask(std::string_view aName, std::string_view aMask);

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

class TNuvBaseSGThemeRenderer : public TNuvThemeRenderer {
public:
    // Enabled, every colour and gradient setting 0 until a scheme or a theme file fills them.
    TNuvBaseSGThemeRenderer();

    bool GetEnabled() override { return FEnabled; }
    // True re-activates the current theme and scheme (edits since are lost); False deactivates.
    void SetEnabled(bool Value) override;
    std::string GetActiveThemeName() override { return FThemeName; }
    std::string GetActiveColorSchemeName() override { return FColorSchemeName; }

    // Rebuilds every table from the base colours of a built-in scheme (any letter case); any
    // other name gives the fallback colours. Always True.
    bool ActivateColorScheme(const std::string& AColorScheme, bool ADoApply) override;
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

    // A colour, text colour or gradient setting changed through an accessor: the theme becomes
    // custom and, outside the update bracket, everything repaints.
    virtual void ColorsChanged();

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

    // The bracket does not nest: one EndUpdate ends it and applies the change once; an
    // EndUpdate without BeginUpdate does nothing.
    void BeginUpdate() { FUpdate.Begin(); }
    void EndUpdate();
    [[nodiscard]] bool IsUpdating() const { return FUpdate.Active(); }

    [[nodiscard]] TNuvSimpleGradientTheme Theme() const { return FTheme; }
    [[nodiscard]] const std::string& ThemeName() const { return FThemeName; }
    [[nodiscard]] TNuvColorScheme ColorScheme() const { return FColorScheme; }
    [[nodiscard]] const std::string& ColorSchemeName() const { return FColorSchemeName; }
    // Stores the name and takes the scheme of exactly that name (letter case counts), else
    // csCustom. Nothing repaints.
    void SetColorSchemeName(const std::string& Value);

    // ---- accessors: writers compare, and store and notify only on a change ----------------
    // Reading a detail outside its enumeration gives clNone; writing one does nothing.
    [[nodiscard]] TColor GetEnabledTextColor() const { return FEnabledTextColor; }
    void SetEnabledTextColor(TColor Value) { SetColor(FEnabledTextColor, Value); }
    [[nodiscard]] TColor GetDisabledTextColor() const { return FDisabledTextColor; }
    void SetDisabledTextColor(TColor Value) { SetColor(FDisabledTextColor, Value); }

    // clang-format off
    [[nodiscard]] TColor GetBtnFillColors(TThemedButton D, TNuvColorIndex I) const { return Fill(FBtnFillColors, D, I); }
    void SetBtnFillColors(TThemedButton D, TNuvColorIndex I, TColor V) { SetFill(FBtnFillColors, D, I, V); }
    [[nodiscard]] TColor GetBtnFrameColors(TThemedButton D) const { return Frame(FBtnFrameColors, D); }
    void SetBtnFrameColors(TThemedButton D, TColor V) { SetFrame(FBtnFrameColors, D, V); }
    [[nodiscard]] TColor GetHeaderColors(TThemedHeader D, TNuvColorIndex I) const { return Fill(FHeaderColors, D, I); }
    void SetHeaderColors(TThemedHeader D, TNuvColorIndex I, TColor V) { SetFill(FHeaderColors, D, I, V); }
    [[nodiscard]] TColor GetHeaderFrameColors(TThemedHeader D) const { return Frame(FHeaderFrameColors, D); }
    void SetHeaderFrameColors(TThemedHeader D, TColor V) { SetFrame(FHeaderFrameColors, D, V); }
    [[nodiscard]] TColor GetMenuItemFrameColors(TThemedMenu D) const { return Frame(FMenuItemFrameColors, D); }
    void SetMenuItemFrameColors(TThemedMenu D, TColor V) { SetFrame(FMenuItemFrameColors, D, V); }
    [[nodiscard]] TColor GetToolbarFillColors(TThemedToolBar D, TNuvColorIndex I) const { return Fill(FToolbarFillColors, D, I); }
    void SetToolbarFillColors(TThemedToolBar D, TNuvColorIndex I, TColor V) { SetFill(FToolbarFillColors, D, I, V); }
    [[nodiscard]] TColor GetToolbarFrameColors(TThemedToolBar D) const { return Frame(FToolbarFrameColors, D); }
    void SetToolbarFrameColors(TThemedToolBar D, TColor V) { SetFrame(FToolbarFrameColors, D, V); }
    [[nodiscard]] TColor GetComboboxColors(TThemedComboBox D, TNuvColorIndex I) const { return Fill(FComboboxColors, D, I); }
    void SetComboboxColors(TThemedComboBox D, TNuvColorIndex I, TColor V) { SetFill(FComboboxColors, D, I, V); }
    [[nodiscard]] TColor GetComboboxFrameColors(TThemedComboBox D) const { return Frame(FComboboxFrameColors, D); }
    void SetComboboxFrameColors(TThemedComboBox D, TColor V) { SetFrame(FComboboxFrameColors, D, V); }
    [[nodiscard]] TColor GetEditFillColors(TThemedEdit D, TNuvColorIndex I) const { return Fill(FEditFillColors, D, I); }
    void SetEditFillColors(TThemedEdit D, TNuvColorIndex I, TColor V) { SetFill(FEditFillColors, D, I, V); }
    [[nodiscard]] TColor GetEditFrameColors(TThemedEdit D) const { return Frame(FEditFrameColors, D); }
    void SetEditFrameColors(TThemedEdit D, TColor V) { SetFrame(FEditFrameColors, D, V); }
    [[nodiscard]] TColor GetExplorerBarFillColors(TThemedExplorerBar D, TNuvColorIndex I) const { return Fill(FExplorerBarFillColors, D, I); }
    void SetExplorerBarFillColors(TThemedExplorerBar D, TNuvColorIndex I, TColor V) { SetFill(FExplorerBarFillColors, D, I, V); }
    [[nodiscard]] TColor GetSpinBtnFillColors(TThemedSpin D, TNuvColorIndex I) const { return Fill(FSpinBtnFillColors, D, I); }
    void SetSpinBtnFillColors(TThemedSpin D, TNuvColorIndex I, TColor V) { SetFill(FSpinBtnFillColors, D, I, V); }
    [[nodiscard]] TColor GetSpinBtnFrameColors(TThemedSpin D) const { return Frame(FSpinBtnFrameColors, D); }
    void SetSpinBtnFrameColors(TThemedSpin D, TColor V) { SetFrame(FSpinBtnFrameColors, D, V); }
    [[nodiscard]] TColor GetScrollBarFillColors(TThemedScrollBar D, TNuvColorIndex I) const { return Fill(FScrollBarFillColors, D, I); }
    void SetScrollBarFillColors(TThemedScrollBar D, TNuvColorIndex I, TColor V) { SetFill(FScrollBarFillColors, D, I, V); }
    [[nodiscard]] TColor GetScrollBarFrameColors(TThemedScrollBar D) const { return Frame(FScrollBarFrameColors, D); }
    void SetScrollBarFrameColors(TThemedScrollBar D, TColor V) { SetFrame(FScrollBarFrameColors, D, V); }
    [[nodiscard]] TColor GetStatusBarFillColors(TThemedStatus D, TNuvColorIndex I) const { return Fill(FStatusBarFillColors, D, I); }
    void SetStatusBarFillColors(TThemedStatus D, TNuvColorIndex I, TColor V) { SetFill(FStatusBarFillColors, D, I, V); }
    [[nodiscard]] TColor GetStatusBarFrameColors(TThemedStatus D) const { return Frame(FStatusBarFrameColors, D); }
    void SetStatusBarFrameColors(TThemedStatus D, TColor V) { SetFrame(FStatusBarFrameColors, D, V); }
    [[nodiscard]] TColor GetTabColors(TThemedTab D, TNuvColorIndex I) const { return Fill(FTabColors, D, I); }
    void SetTabColors(TThemedTab D, TNuvColorIndex I, TColor V) { SetFill(FTabColors, D, I, V); }
    [[nodiscard]] TColor GetProgressColors(TThemedProgress D, TNuvColorIndex I) const { return Fill(FProgressColors, D, I); }
    void SetProgressColors(TThemedProgress D, TNuvColorIndex I, TColor V) { SetFill(FProgressColors, D, I, V); }
    [[nodiscard]] TColor GetProgressFrameColors(TThemedProgress D) const { return Frame(FProgressFrameColors, D); }
    void SetProgressFrameColors(TThemedProgress D, TColor V) { SetFrame(FProgressFrameColors, D, V); }
    [[nodiscard]] TColor GetTrackBarFillColors(TThemedTrackBar D, TNuvColorIndex I) const { return Fill(FTrackBarFillColors, D, I); }
    void SetTrackBarFillColors(TThemedTrackBar D, TNuvColorIndex I, TColor V) { SetFill(FTrackBarFillColors, D, I, V); }
    [[nodiscard]] TColor GetTrackBarFrameColors(TThemedTrackBar D) const { return Frame(FTrackBarFrameColors, D); }
    void SetTrackBarFrameColors(TThemedTrackBar D, TColor V) { SetFrame(FTrackBarFrameColors, D, V); }
    // clang-format on

    // Settings of an element outside the enumeration read as all zero.
    [[nodiscard]] TNuvSimpleGradientSettings GetGradientSettings(TThemedElement Element) const;
    void SetGradientSettings(TThemedElement Element, const TNuvSimpleGradientSettings& Value);

    // The element's detail enumeration and tables, for code that walks them generically; empty
    // for elements the tables do not cover. Writes through it are not notified.
    [[nodiscard]] TNuvThemeDetailMetaData GetMetaData(TThemedElement Element);

    // ---- mass colour changes ----------------------------------------------------------------
    // Walk the elements with tables (all when aElements is empty) and the details whose value
    // names match aDetailNameMask, writing the tables directly inside one update bracket (the
    // caller's, when one is open: it is not closed early); the theme kind is not changed.
    // Lightens (aPercent > 0) or darkens by the percentage taken modulo 256; clNone is kept.
    void ChangeBrightness(std::int32_t aPercent, TThemedElementSet aElements, const std::string& aDetailNameMask,
                          TNuvColorIndexSet aIndices, bool aChangeFrameColors);
    void ReplaceColor(TColor aOldColor, TColor aNewColor, TThemedElementSet aElements,
                      const std::string& aDetailNameMask, TNuvColorIndexSet aIndices,
                      TNuvDetailPropKindSet aDetailProps);
    void SetNewColor(TColor aNewColor, TThemedElementSet aElements, const std::string& aDetailNameMask,
                     TNuvColorIndexSet aIndices, TNuvDetailPropKindSet aDetailProps);

    TNuvThemesOnDrawCheckMarkEvent OnDrawCheckMark;
    TNuvThemesOnDrawCheckMarkEvent OnDrawRadioBtn;
    TNuvThemesOnDrawScrollThumbGripperEvent OnDrawScrollThumbGripper;
    TNuvThemesOnDrawArrowEvent OnDrawArrow;
    TNuvThemesOnDrawGradientArrowEvent OnDrawGradientArrow;
    TNuvThemesOnDrawGlyphEvent OnDrawPlus;
    TNuvThemesOnDrawMinusEvent OnDrawMinus;
    TNuvThemesOnDrawGlyphEvent OnDrawCross;

protected:
    template <typename E> using TFillTable = std::array<TNuvFillPair, std::size_t(NuvEnumCount<E>)>;
    template <typename E> using TFrameTable = std::array<TColor, std::size_t(NuvEnumCount<E>)>;

    bool FEnabled = true;
    TNuvSimpleGradientTheme FTheme = sgtVelisto;
    std::string FThemeName;
    TNuvColorScheme FColorScheme = csBlue;
    std::string FColorSchemeName;
    TUpdateBracket FUpdate{TUpdateBracket::TKind::Flag};
    TFillTable<TThemedButton> FBtnFillColors{};
    TFrameTable<TThemedButton> FBtnFrameColors{};
    TFrameTable<TThemedMenu> FMenuItemFrameColors{};
    TFillTable<TThemedToolBar> FToolbarFillColors{};
    TFrameTable<TThemedToolBar> FToolbarFrameColors{};
    TColor FEnabledTextColor = 0;
    TColor FDisabledTextColor = 0;
    TFillTable<TThemedComboBox> FComboboxColors{};
    TFrameTable<TThemedComboBox> FComboboxFrameColors{};
    TFillTable<TThemedEdit> FEditFillColors{};
    TFrameTable<TThemedEdit> FEditFrameColors{};
    TFillTable<TThemedSpin> FSpinBtnFillColors{};
    TFrameTable<TThemedSpin> FSpinBtnFrameColors{};
    TFillTable<TThemedScrollBar> FScrollBarFillColors{};
    TFrameTable<TThemedScrollBar> FScrollBarFrameColors{};
    TFillTable<TThemedTab> FTabColors{};
    TFillTable<TThemedProgress> FProgressColors{};
    TFrameTable<TThemedProgress> FProgressFrameColors{};
    TFillTable<TThemedHeader> FHeaderColors{};
    TFrameTable<TThemedHeader> FHeaderFrameColors{};
    TFillTable<TThemedTrackBar> FTrackBarFillColors{};
    TFrameTable<TThemedTrackBar> FTrackBarFrameColors{};
    TFillTable<TThemedStatus> FStatusBarFillColors{};
    TFrameTable<TThemedStatus> FStatusBarFrameColors{};
    TFillTable<TThemedExplorerBar> FExplorerBarFillColors{};
    std::array<TNuvSimpleGradientSettings, std::size_t(NuvEnumCount<TThemedElement>)> FGradientSettings{};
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
    template <typename E, std::size_t N>
    static TColor Fill(const std::array<TNuvFillPair, N>& table, E d, TNuvColorIndex i) {
        return std::size_t(d) < N && std::size_t(i) < 2 ? table[std::size_t(d)][std::size_t(i)] : clNone;
    }
    template <typename E, std::size_t N> static TColor Frame(const std::array<TColor, N>& table, E d) {
        return std::size_t(d) < N ? table[std::size_t(d)] : clNone;
    }
    template <typename E, std::size_t N>
    void SetFill(std::array<TNuvFillPair, N>& table, E d, TNuvColorIndex i, TColor v) {
        if (std::size_t(d) < N && std::size_t(i) < 2) SetColor(table[std::size_t(d)][std::size_t(i)], v);
    }
    template <typename E, std::size_t N> void SetFrame(std::array<TColor, N>& table, E d, TColor v) {
        if (std::size_t(d) < N) SetColor(table[std::size_t(d)], v);
    }
    void SetColor(TColor& stored, TColor v) {
        if (stored == v) return;
        stored = v;
        ColorsChanged();
    }
};
