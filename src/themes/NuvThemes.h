#pragma once
// The theme services: the one object through which every control paints and measures themed
// parts. Per call it routes the request to the platform's visual styles, to the pack's current
// renderer, or nowhere (the caller then paints its classic look). Renderers derive from
// TNuvThemeRenderer and register under their names; the services only refer to them.

#include "platform/core/Classes.h"
#include "platform/core/Types.h"
#include "platform/raster/Canvas.h"
#include "platform/raster/Font.h"
#include "themes/NuvFace.h"
#include "themes/NuvThemesCommonTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class TWinControl;
class TNuvThemesControllerBase;

#define NUV_FORM_THEME_PROVIDER_OPTION_VALUES(V) V(ftpShowSysButton) V(ftpThemedNCArea)
#define NUV_THEMED_BUTTON_STATE_VALUES(V) V(btnsNormal) V(btnsHot) V(btnsPressed) V(btnsDisabled)
NUV_ENUMERATION(TNuvFormThemeProviderOption, NUV_FORM_THEME_PROVIDER_OPTION_VALUES)
// The state handed to a renderer's gradient-arrow painting event.
NUV_ENUMERATION(TNuvThemedButtonState, NUV_THEMED_BUTTON_STATE_VALUES)
using TNuvFormThemeProviderOptions = TNuvSetOf<TNuvFormThemeProviderOption>;

// The renderer interface, in its virtual order. Operations a renderer must provide raise an
// ENuvThemeError ("Abstract Error" and the operation) when the base one is reached. Part, state,
// property, size and colour identifiers, edge and text flags are the visual-styles values.
// Class-level operations are static; the registry reaches the class's name through
// ThemeRendererName().
class TNuvThemeRenderer {
public:
    TNuvThemeRenderer() = default;
    TNuvThemeRenderer(const TNuvThemeRenderer&) = delete;
    TNuvThemeRenderer& operator=(const TNuvThemeRenderer&) = delete;
    // Leaves the process's theme services, so they never refer to a freed renderer.
    virtual ~TNuvThemeRenderer();

    virtual bool GetEnabled();
    virtual void SetEnabled(bool Value);
    virtual std::string GetActiveThemeName();
    virtual std::string GetActiveColorSchemeName();
    virtual TNuvFormThemeProviderOptions GetFormThemeProviderOptions();
    virtual bool GetFormThemeProvidersEnabled();
    virtual void SetFormThemeProviderOptions(TNuvFormThemeProviderOptions Value);
    virtual void SetFormThemeProvidersEnabled(bool Value);

    static TNuvThemesControllerBase* Controller();
    static void Init();
    static std::string GetThemeRendererName();
    // GetThemeRendererName of the object's class.
    [[nodiscard]] virtual std::string ThemeRendererName() const { return GetThemeRendererName(); }

    virtual bool ActivateColorScheme(const std::string& AColorScheme, bool ADoApply);
    virtual bool ActivateTheme(const std::string& AFileName, const std::string& AColorScheme);
    virtual bool ActivateDefaultTheme(const std::string& AColorScheme, bool aDoApply);
    virtual void DeactivateTheme();

    virtual TRect ContentRect(HDC DC, const TThemedElementDetails& Details, const TRect& BoundingRect);
    virtual bool GetThemeBackgroundExtent(HDC DC, TThemedElement Detail, int iPartID, int iStateID,
                                          const TRect& ContentRect, TRect& ExtentRect);
    virtual TColor GetThemeColor(TThemedElement Detail, int iPartId, int iStateId, int iPropId);
    virtual bool GetThemeFont(HDC DC, TThemedElement Detail, int iPartId, int iStateId, int iPropId,
                              TFont& AFont);
    virtual bool GetThemePartSize(HDC DC, TThemedElement Detail, int iPartId, int iStateId, TSize& Size);
    virtual TColor GetThemeSysColor(TThemedElement Detail, int ColorID);
    virtual int GetThemeSysSize(TThemedElement Detail, int iSizeId);
    virtual bool GetThemeTextExtent(HDC DC, TThemedElement Detail, int iPartId, int iStateId,
                                    std::string_view Text, int CharCount, unsigned dwTextFlags,
                                    const TRect* BoundingRect, TRect& ExtentRect);
    // 1 while Enabled, else 0.
    virtual std::uintptr_t GetCurrentThemeHandle();
    virtual void RegisterFormThemeProvider(void* Value);
    virtual void UnregisterFormThemeProvider(void* Value);

    // Sixteen pairs: without and with a clip rectangle. Some details shrink the caller's clip
    // rectangle in place, hence the pointer.
    virtual void DrawElement(HDC DC, TThemedButton Detail, const TRect& R);
    virtual void DrawElement(HDC DC, TThemedButton Detail, const TRect& R, TRect* ClipRect);
    virtual void DrawElement(HDC DC, TThemedComboBox Detail, const TRect& R);
    virtual void DrawElement(HDC DC, TThemedComboBox Detail, const TRect& R, TRect* ClipRect);
    virtual void DrawElement(HDC DC, TThemedEdit Detail, const TRect& R);
    virtual void DrawElement(HDC DC, TThemedEdit Detail, const TRect& R, TRect* ClipRect);
    virtual void DrawElement(HDC DC, TThemedExplorerBar Detail, const TRect& R);
    virtual void DrawElement(HDC DC, TThemedExplorerBar Detail, const TRect& R, TRect* ClipRect);
    virtual void DrawElement(HDC DC, TThemedProgress Detail, const TRect& R);
    virtual void DrawElement(HDC DC, TThemedProgress Detail, const TRect& R, TRect* ClipRect);
    virtual void DrawElement(HDC DC, TThemedScrollBar Detail, const TRect& R);
    virtual void DrawElement(HDC DC, TThemedScrollBar Detail, const TRect& R, TRect* ClipRect);
    virtual void DrawElement(HDC DC, TThemedSpin Detail, const TRect& R);
    virtual void DrawElement(HDC DC, TThemedSpin Detail, const TRect& R, TRect* ClipRect);
    virtual void DrawElement(HDC DC, TThemedStatus Detail, const TRect& R);
    virtual void DrawElement(HDC DC, TThemedStatus Detail, const TRect& R, TRect* ClipRect);
    virtual void DrawElement(HDC DC, TThemedTab Detail, const TRect& R);
    virtual void DrawElement(HDC DC, TThemedTab Detail, const TRect& R, TRect* ClipRect);
    virtual void DrawElement(HDC DC, TThemedToolBar Detail, const TRect& R);
    virtual void DrawElement(HDC DC, TThemedToolBar Detail, const TRect& R, TRect* ClipRect);
    virtual void DrawElement(HDC DC, TThemedToolTip Detail, const TRect& R);
    virtual void DrawElement(HDC DC, TThemedToolTip Detail, const TRect& R, TRect* ClipRect);
    virtual void DrawElement(HDC DC, TThemedTrackBar Detail, const TRect& R);
    virtual void DrawElement(HDC DC, TThemedTrackBar Detail, const TRect& R, TRect* ClipRect);
    virtual void DrawElement(HDC DC, TThemedWindow Detail, const TRect& R);
    virtual void DrawElement(HDC DC, TThemedWindow Detail, const TRect& R, TRect* ClipRect);
    virtual void DrawElement(HDC DC, TThemedListview Detail, const TRect& R);
    virtual void DrawElement(HDC DC, TThemedListview Detail, const TRect& R, TRect* ClipRect);
    virtual void DrawElement(HDC DC, TThemedHeader Detail, const TRect& R);
    virtual void DrawElement(HDC DC, TThemedHeader Detail, const TRect& R, TRect* ClipRect);
    virtual void DrawElement(HDC DC, TThemedTreeview Detail, const TRect& R);
    virtual void DrawElement(HDC DC, TThemedTreeview Detail, const TRect& R, TRect* ClipRect);

    virtual void DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R, TRect* ClipRect);
    virtual void DrawThemeParentBackground(TWinControl* Wnd, HDC DC, const TRect* ARect);
    virtual bool DrawThemeEdge(HDC DC, TThemedElement Detail, int iPartId, int iStateId,
                               const TRect& pDestRect, unsigned uEdge, unsigned uFlags, TRect* pContentRect);
    virtual bool DrawThemeText(HDC DC, TThemedElement Detail, int iPartId, int iStateId,
                               std::string_view Text, int CharCount, unsigned dwTextFlags,
                               unsigned dwTextFlags2, const TRect& pRect);
};

// The detail types the renderer interface paints.
template <typename E>
concept RendererDetail = ThemedDetail<E> &&
    requires(TNuvThemeRenderer& r, HDC dc, E e, const TRect& rc, TRect* c) {
    r.DrawElement(dc, e, rc, c);
};

// The component notifications of the platform (opInsert, opRemove).
using TNuvOperation = TOperation;

// A non-visual component a form can carry to switch one renderer on and off. The base has no
// renderer of its own: concrete controllers provide GetThemeRenderer and the registration.
class TNuvThemesControllerBase {
public:
    TNuvThemesControllerBase() = default;
    TNuvThemesControllerBase(const TNuvThemesControllerBase&) = delete;
    TNuvThemesControllerBase& operator=(const TNuvThemesControllerBase&) = delete;
    virtual ~TNuvThemesControllerBase() = default;

    [[nodiscard]] virtual std::string ClassName() const { return "TNuvThemesControllerBase"; }

    [[nodiscard]] bool Enabled() const { return FEnabled; }
    // Also switches the renderer, and selects it in the theme services when switched on.
    void SetEnabled(bool Value);
    TNuvThemeRenderer* ThemeRenderer() { return GetThemeRenderer(); }

    // The component-notification hook: removal of the controller itself unregisters it, every
    // insertion registers it.
    virtual void Notification(const void* AComponent, TNuvOperation Operation);

protected:
    virtual void RegisterController();
    virtual void UnregisterController();
    virtual TNuvThemeRenderer* GetThemeRenderer();
    virtual TNuvFormThemeProviderOptions GetFormThemeProviderOptions() { return FFormThemeProviderOptions; }
    virtual bool GetFormThemeProvidersEnabled() { return FFormThemeProvidersEnabled; }
    virtual void SetFormThemeProviderOptions(TNuvFormThemeProviderOptions Value) {
        FFormThemeProviderOptions = Value;
    }
    virtual void SetFormThemeProvidersEnabled(bool Value) { FFormThemeProvidersEnabled = Value; }

private:
    bool FEnabled = true;
    bool FFormThemeProvidersEnabled = false;
    TNuvFormThemeProviderOptions FFormThemeProviderOptions;
};

struct TNuvRendererEntry {
    std::string Name;
    TNuvThemeRenderer* Renderer = nullptr; // not owned
};

class TNuvThemeServices {
public:
    // The program uses the one object of NuvThemeServices(); further objects serve tests.
    TNuvThemeServices();
    TNuvThemeServices(const TNuvThemeServices&) = delete;
    TNuvThemeServices& operator=(const TNuvThemeServices&) = delete;
    ~TNuvThemeServices();

    // The process-wide object when it exists, without creating it.
    static TNuvThemeServices* Instance();

    [[nodiscard]] bool SystemThemeIsChanging() const { return FSystemThemeIsChanging; }
    [[nodiscard]] TNuvThemeRenderer* CurrentRenderer() const { return FCurrentRenderer; }
    [[nodiscard]] const std::vector<TNuvRendererEntry>& AvailableRenderers() const {
        return FAvailableRenderers;
    }
    [[nodiscard]] bool SubstToolBarToButton() const { return FSubstToolBarToButton; }
    void SetSubstToolBarToButton(bool Value);

    // ---- registry --------------------------------------------------------------------------
    // Lists the renderer under its class's name (duplicates accepted); the first renderer
    // registered becomes current.
    void RegisterThemeRenderer(TNuvThemeRenderer* aThemeRenderer);
    // Removes every entry of the renderer; when it was current there is no current renderer.
    void UnregisterThemeRenderer(TNuvThemeRenderer* aThemeRenderer);
    // Makes the first entry of that name (any letter case) current, activates its default theme
    // and applies the change; an unknown name changes nothing.
    void SelectThemeRenderer(std::string_view aRendererName);
    void SelectThemeRenderer(int aRendererIndex);

    // ---- activation, passed to the current renderer ---------------------------------------
    bool ActivateColorScheme(const std::string& AColorScheme);
    bool ActivateTheme(const std::string& AFileName, const std::string& AColorScheme);
    void DeactivateTheme();

    // Has every form and control follow a change of theme, scheme or renderer.
    void ApplyThemeChange();
    // What the hidden message window does on the platform's theme-change message: the window
    // layer calls it when the system theme changes.
    void SystemThemeChanged();

    // ---- mode resolution -------------------------------------------------------------------
    [[nodiscard]] TNuvThemeMode UseTheme(TNuvThemeMode Value) const;
    [[nodiscard]] bool ThemesEnabled(TNuvThemeMode Value) const;

    static TThemedElementDetails GetDetails(TThemedElement aElement, std::int32_t aDetail) {
        return ::GetDetails(aElement, aDetail);
    }
    static std::int32_t GetDetailOrd(const TThemedElementDetails& Details) { return ::GetDetailOrd(Details); }

    // ---- drawing (the requested mode first) ------------------------------------------------
    // A null ClipRect does not clip; the renderer may shrink a given one in place.
    template <RendererDetail E>
    void DrawElement(TNuvThemeMode Theme, HDC DC, E Detail, const TRect& R, TRect* ClipRect) {
        Route(
            Theme, [&](TNuvThemeRenderer& renderer) { renderer.DrawElement(DC, Detail, R, ClipRect); },
            [&] { PlatformDrawElement(DC, ::GetDetails(Detail), R, ClipRect); });
    }
    void DrawElement(TNuvThemeMode Theme, HDC DC, const TThemedElementDetails& Details, const TRect& R,
                     TRect* ClipRect);
    // Paints a face in the look the mode resolves to: its detail through the current renderer or
    // the platform styles, or, where no theme applies, the classic look. Unlike DrawElement this
    // paints without a theme too, so a control needs no painter of its own for that case. A clip
    // goes to the renderer as DrawElement's does (a renderer may treat a clipped edge as open);
    // the classic face is painted whole, since a classic picture may reach past its rectangle (a
    // tab's divider does).
    TNuvFacePainted DrawFace(TNuvThemeMode Theme, HDC DC, const TNuvFace& Face, const TRect* Clip = nullptr);
    // Text on a face, routed the same way: the theme's text of the face's detail, or the classic
    // text (embossed when the face is disabled). Answers whether a theme painted it.
    bool DrawFaceText(TNuvThemeMode Theme, HDC DC, const TNuvFace& Face, std::string_view Text,
                      unsigned Flags, const TRect& R);
    void DrawThemeText(TNuvThemeMode Theme, HDC DC, TThemedElementDetails Details, std::string_view Text,
                       int CharCount, unsigned Flags, unsigned Flags2, const TRect& R);
    bool DrawThemeEdge(TNuvThemeMode Theme, HDC DC, TThemedElement Detail, int iPartId, int iStateId,
                       const TRect& pDestRect, unsigned uEdge, unsigned uFlags, TRect* pContentRect);
    void DrawThemeParentBackground(TNuvThemeMode Theme, TWinControl* Wnd, HDC DC, const TRect* ARect);

    // ---- measuring -------------------------------------------------------------------------
    TRect ContentRect(TNuvThemeMode Theme, HDC DC, const TThemedElementDetails& Details,
                      const TRect& BoundingRect);
    // The true size of the part.
    bool GetThemePartSize(TNuvThemeMode Theme, HDC DC, TThemedElement Detail, int iPartId, int iStateId,
                          TSize& Size);
    bool GetThemePartSize(TNuvThemeMode Theme, HDC DC, const TThemedElementDetails& Details, TSize& Size);
    // The size the part is actually drawn at.
    bool GetThemePartSizeNew(TNuvThemeMode Theme, HDC DC, TThemedElement Detail, int iPartId, int iStateId,
                             TSize& Size);
    bool GetThemePartSizeNew(TNuvThemeMode Theme, HDC DC, const TThemedElementDetails& Details, TSize& Size);
    int GetThemeSysSize(TNuvThemeMode Theme, TThemedElement Detail, int iSizeId);
    bool GetThemeFont(TNuvThemeMode Theme, HDC DC, TThemedElement Detail, int iPartId, int iStateId,
                      int iPropId, TFont& AFont);
    bool GetThemeTextExtent(TNuvThemeMode Theme, HDC DC, TThemedElement Detail, int iPartId, int iStateId,
                            std::string_view Text, int CharCount, unsigned dwTextFlags,
                            const TRect* BoundingRect, TRect& ExtentRect);
    bool GetThemeTextExtent(TNuvThemeMode Theme, HDC DC, const TThemedElementDetails& Details,
                            std::string_view Text, int CharCount, unsigned dwTextFlags,
                            const TRect* BoundingRect, TRect& ExtentRect);
    bool GetThemeBackgroundExtent(TNuvThemeMode Theme, HDC DC, TThemedElement Detail, int iPartID,
                                  int iStateID, const TRect& ContentRect, TRect& ExtentRect);
    bool GetThemeBackgroundExtent(TNuvThemeMode Theme, HDC DC, const TThemedElementDetails& Details,
                                  const TRect& ContentRect, TRect& ExtentRect);
    TColor GetThemeColor(TNuvThemeMode Theme, TThemedElement Detail, int iPartId, int iStateId, int iPropId);
    TColor GetThemeColor(TNuvThemeMode Theme, const TThemedElementDetails& ADetails, int iPropId);
    TColor GetThemeSysColor(TNuvThemeMode Theme, TThemedElement Detail, int ColorID);

    // ---- what a face answers, by the look a control is laid out for ------------------------
    // Like the face metrics, a control laid out for a theme keeps the theme's answers even where
    // the platform then paints it classic.
    // Whether a push-like face looks different while hot (in its checked look when its state is
    // fsChecked): a theme's always does, a classic one by its style.
    [[nodiscard]] bool FaceShowsHot(TNuvThemeMode Theme, const TNuvFace& Face) const;
    // Whether a push-like face at rest covers its whole rectangle: a theme's may leave its
    // corners to the parent, a classic one covers it unless its style leaves it bare.
    [[nodiscard]] bool FaceCovers(TNuvThemeMode Theme, const TNuvFace& Face) const;
    // A colour of the face's detail: the theme's (clNone when it gives none), or Classic.
    TColor FaceColor(TNuvThemeMode Theme, const TNuvFace& Face, int iPropId, TColor Classic);

    // ---- tabs and button bars ---------------------------------------------------------------
    // Fills a face flat with Themed, a colour the control took from its theme, in the look the
    // control is laid out for; without a theme the classic face is painted instead (a button
    // bar's background: what lies beneath it, or its colour).
    void DrawFaceFill(TNuvThemeMode Theme, HDC DC, const TNuvFace& Face, TColor Themed);
    // The colour of the strip behind a tab face's row: a renderer's fill of the face's detail
    // (the platform's answer at design time); the platform has none, so the middle of its painted
    // pane stands for it; without a theme the classic strip's.
    TColor TabStripColor(TNuvThemeMode Theme, const TNuvFace& Face, bool Designing);
    // The middle of the platform's painted pane; clInfoBk while its styles are off.
    TColor PlatformPaneColor();
    // Whether a selected tab face grows beyond its rectangle: a theme shows every tab style as
    // tabs, which do; a classic face by its style.
    [[nodiscard]] bool TabFaceGrows(TNuvThemeMode Theme, const TNuvFace& Face) const;
    // Paints a tab face within Clip and answers its content rectangle. A theme has a top tab
    // alone: a face on another side is painted as a top tab off screen and turned so that its
    // open side faces the pages. The classic look paints every side itself.
    TRect DrawTabFace(TNuvThemeMode Theme, HDC DC, const TNuvFace& Face, const TRect& Clip);

    // ---- edits -----------------------------------------------------------------------------
    // Whether a field's face wears its bevel whenever the field is painted, the field's focus
    // aside (the bevel's own rules still decide): a theme's does, a classic one unless it is flat
    // (ffFlat), which wears it only while the field has the focus.
    [[nodiscard]] bool FaceWearsBevel(TNuvThemeMode Theme, const TNuvFace& Face) const;
    // The hint an empty edit shows (its cue banner), on one line from the top left of R: the
    // theme's text of the edit's cue-banner state (a renderer, which knows two text colours only
    // and would show the hint as real text, its dimmed text), or the classic grey hint. Answers
    // whether a theme painted it.
    bool DrawCueBanner(TNuvThemeMode Theme, HDC DC, std::string_view Text, const TRect& R);
    // Whether a field's border face is the field's background, painted first with the platform's
    // own paint of the field kept inside it and off the platform's own button (a theme's), rather
    // than an edge laid over that whole paint, the platform's sunken edge and button included (the
    // classic combo border).
    [[nodiscard]] bool FaceUnderlies(TNuvThemeMode Theme, const TNuvFace& Face) const;

    // ---- lists and ranges ----------------------------------------------------------------------
    // Where a header control's section, the header item Face, shows its image and caption: the
    // classic header's content (see PaintClassicHeaderPart), or a theme's, where the caption lies
    // two pixels in at the sides and a pixel higher than the section, an image sits a pixel before
    // it clipped only by the section, nothing moves while held, and an owner-drawn section gets
    // the bare canvas.
    [[nodiscard]] TNuvHeaderSectionLayout HeaderSectionLayout(TNuvThemeMode Theme,
                                                              const TNuvFace& Face) const;

private:
    // Serves one drawing or measuring request by its resolved mode: the current renderer, the
    // platform's visual styles, or nobody (the caller paints its classic look). A request with a
    // result gives NoTheme, what it answers when nobody serves it.
    template <typename FNative, typename FPlatform, typename... TAnswer,
              typename TResult = std::invoke_result_t<FNative&, TNuvThemeRenderer&>>
    TResult Route(TNuvThemeMode Theme, FNative&& Native, FPlatform&& Platform, TAnswer... NoTheme) {
        static_assert(sizeof...(NoTheme) == (std::is_void_v<TResult> ? 0 : 1),
                      "a request with an answer says what it answers without theming");
        switch (UseTheme(Theme)) {
        case ttmNative:
            return Native(*FCurrentRenderer);
        case ttmPlatform:
            return Platform();
        case ttmNone:
            break;
        }
        return TResult(NoTheme...);
    }

    void PlatformDrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R, TRect* ClipRect);
    bool PartSize(TNuvThemeMode Theme, HDC DC, const TThemedElementDetails& Details, bool Actual,
                  TSize& Size);
    void SelectEntry(const TNuvRendererEntry& Entry);

    bool FSystemThemeIsChanging = false;
    bool FUseThemes = false;
    TNuvThemeRenderer* FCurrentRenderer = nullptr;
    std::vector<TNuvRendererEntry> FAvailableRenderers;
    bool FSubstToolBarToButton = true;
};

// The process-wide theme services, created on first use and destroyed after the renderers.
TNuvThemeServices& NuvThemeServices();
