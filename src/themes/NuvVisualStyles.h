#pragma once
// The platform's visual-styles engine as the theme layer sees it. The theme services route every
// ttmPlatform request through this one interface and the application object reads its
// availability, so a real engine plugs in without touching either. Until there is one, the
// process runs with TNuvNoVisualStyles, which reports the engine unavailable.

#include "platform/raster/Canvas.h"
#include "platform/raster/Font.h"
#include "platform/core/Types.h"
#include "themes/NuvThemesCommonTypes.h"

#include <memory>
#include <string_view>

class TWinControl;

// Which part size the engine is asked for.
enum TNuvThemeSize : std::uint8_t { thsMin, thsTrue, thsDraw };

// What the platform is told to theme.
enum TNuvVisualStylesScope : std::uint8_t {
    vssNothing,
    vssNonClientAndControls,
};

class INuvVisualStyles {
public:
    virtual ~INuvVisualStyles() = default;

    // The engine exists on this platform.
    [[nodiscard]] virtual bool Available() const = 0;
    // Visual styles are switched on and in use.
    [[nodiscard]] virtual bool Enabled() const = 0;
    // An application-wide custom style replaces the platform's own look.
    [[nodiscard]] virtual bool CustomStyleActive() const = 0;
    virtual void SetScope(TNuvVisualStylesScope Scope) = 0;
    // Re-reads the theme data after the system theme changed.
    virtual void Reload() = 0;

    // Every operation answers False (or leaves its output alone) when it cannot serve the request.
    virtual bool DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                             const TRect* ClipRect) = 0;
    virtual bool DrawText(HDC DC, const TThemedElementDetails& Details, std::string_view Text, int CharCount,
                          unsigned Flags, unsigned Flags2, const TRect& R) = 0;
    virtual bool DrawEdge(HDC DC, const TThemedElementDetails& Details, const TRect& DestRect, unsigned Edge,
                          unsigned Flags, TRect* ContentRect) = 0;
    virtual bool DrawParentBackground(TWinControl* Wnd, HDC DC, const TRect* ARect) = 0;
    virtual bool ContentRect(HDC DC, const TThemedElementDetails& Details, const TRect& BoundingRect,
                             TRect& Content) = 0;
    virtual bool PartSize(HDC DC, const TThemedElementDetails& Details, TNuvThemeSize Kind, TSize& Size) = 0;
    virtual bool BackgroundExtent(HDC DC, const TThemedElementDetails& Details, const TRect& ContentRect,
                                  TRect& ExtentRect) = 0;
    virtual bool TextExtent(HDC DC, const TThemedElementDetails& Details, std::string_view Text,
                            int CharCount, unsigned Flags, const TRect* BoundingRect, TRect& ExtentRect) = 0;
    // ColorKind counts the element colours from the border colour (0).
    virtual bool ElementColor(const TThemedElementDetails& Details, int ColorKind, TColor& Color) = 0;
    virtual bool Font(HDC DC, const TThemedElementDetails& Details, int PropId, TFont& AFont) = 0;
    [[nodiscard]] virtual int SysSize(TThemedElement Element, int SizeId) = 0;
    // The background colour the style gives edits.
    [[nodiscard]] virtual TColor EditColor() = 0;
    // The text colour the style gives labels; clNone when it gives none.
    [[nodiscard]] virtual TColor LabelTextColor() { return clNone; }
};

// The engine of a platform without visual styles.
class TNuvNoVisualStyles : public INuvVisualStyles {
public:
    [[nodiscard]] bool Available() const override { return false; }
    [[nodiscard]] bool Enabled() const override { return false; }
    [[nodiscard]] bool CustomStyleActive() const override { return false; }
    void SetScope(TNuvVisualStylesScope) override {}
    void Reload() override {}

    bool DrawElement(HDC, const TThemedElementDetails&, const TRect&, const TRect*) override { return false; }
    bool DrawText(HDC, const TThemedElementDetails&, std::string_view, int, unsigned, unsigned,
                  const TRect&) override {
        return false;
    }
    bool DrawEdge(HDC, const TThemedElementDetails&, const TRect&, unsigned, unsigned, TRect*) override {
        return false;
    }
    bool DrawParentBackground(TWinControl*, HDC, const TRect*) override { return false; }
    bool ContentRect(HDC, const TThemedElementDetails&, const TRect&, TRect&) override { return false; }
    bool PartSize(HDC, const TThemedElementDetails&, TNuvThemeSize, TSize&) override { return false; }
    bool BackgroundExtent(HDC, const TThemedElementDetails&, const TRect&, TRect&) override { return false; }
    bool TextExtent(HDC, const TThemedElementDetails&, std::string_view, int, unsigned, const TRect*,
                    TRect&) override {
        return false;
    }
    bool ElementColor(const TThemedElementDetails&, int, TColor&) override { return false; }
    bool Font(HDC, const TThemedElementDetails&, int, TFont&) override { return false; }
    [[nodiscard]] int SysSize(TThemedElement, int) override { return 0; }
    [[nodiscard]] TColor EditColor() override { return clWindow; }
};

// The process's engine; TNuvNoVisualStyles until another is installed.
INuvVisualStyles& NuvVisualStyles();
// Installs an engine (none restores TNuvNoVisualStyles) and hands back the previous one. The
// theme services take the engine's availability when they are created.
std::unique_ptr<INuvVisualStyles> NuvSetVisualStyles(std::unique_ptr<INuvVisualStyles> Engine);
