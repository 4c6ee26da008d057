/*
 * Implements the base theme renderer, the base themes controller and the theme services that
 * controls paint and measure through. Most renderer members have no body of their own and throw an
 * error naming the member, so a working renderer must override them; the form-provider members,
 * the renderer name and the theme handle have neutral defaults instead. The services keep a list
 * of renderers filed by name, one current renderer and a process-wide pointer that
 * NuvThemeServices() sets. Each drawing or measuring call goes through Route, with one lambda for
 * the current renderer and one for the platform visual styles. Face calls fall back to the classic
 * painter when Route runs neither lambda, and every theme change ends in the application's
 * DoThemeChange.
 */
#include "themes/NuvThemes.h"

#include "graphics/NuvBmp.h"
#include "themes/NuvClass.h"
#include "themes/NuvClassicPainter.h"
#include "themes/NuvThemesConst.h"
#include "themes/NuvVisualStyles.h"

#include <algorithm>
#include <cctype>
#include <numbers>

namespace {

// System colour index of the window background, which the style answers with its edit colour.
constexpr int ColorWindowIndex = 5;

// Builds the message from SNuvAbstractError and the member's name, for example "
// (TNuvThemeRenderer.GetEnabled)". Being [[noreturn]], it lets the non-void stubs below end
// without a return statement.
[[noreturn]] void AbstractError(std::string_view operation) {
    throw ENuvThemeError(std::string(SNuvAbstractError) + " (TNuvThemeRenderer." + std::string(operation) +
                         ")");
}

// The object that Instance() reports. It stays null until NuvThemeServices() first runs, and the
// services' destructor sets it back to null.
TNuvThemeServices* GServices = nullptr;

} // namespace

// ---- TNuvThemeRenderer ------------------------------------------------------------------------

TNuvThemeRenderer::~TNuvThemeRenderer() {
    // Instance() never creates the services, so destroying a renderer before they exist does not
    // construct them. If this renderer was current, the services are left with no current
    // renderer.
    if (TNuvThemeServices* services = TNuvThemeServices::Instance()) services->UnregisterThemeRenderer(this);
}

// The base keeps no enabled state, so this throws. GetCurrentThemeHandle calls it, so that throws
// too unless a renderer overrides GetEnabled.
bool TNuvThemeRenderer::GetEnabled() {
    AbstractError("GetEnabled");
}
void TNuvThemeRenderer::SetEnabled(bool) {
    AbstractError("SetEnabled");
}
std::string TNuvThemeRenderer::GetActiveThemeName() {
    AbstractError("GetActiveThemeName");
}
std::string TNuvThemeRenderer::GetActiveColorSchemeName() {
    AbstractError("GetActiveColorSchemeName");
}
// The form theme provider members are optional: by default there are no options, providers are
// disabled, and the setters and the register calls do nothing.
TNuvFormThemeProviderOptions TNuvThemeRenderer::GetFormThemeProviderOptions() {
    return {};
}
bool TNuvThemeRenderer::GetFormThemeProvidersEnabled() {
    return false;
}
void TNuvThemeRenderer::SetFormThemeProviderOptions(TNuvFormThemeProviderOptions) {}
void TNuvThemeRenderer::SetFormThemeProvidersEnabled(bool) {}

// Controller and Init throw with their own messages rather than through AbstractError.
TNuvThemesControllerBase* TNuvThemeRenderer::Controller() {
    throw ENuvThemeError(std::string(SNuvRendererControllerNotImplemented));
}
void TNuvThemeRenderer::Init() {
    throw ENuvThemeError(std::string(SNuvRendererInitNotImplemented));
}
// RegisterThemeRenderer files each renderer under the name this gives. Renderers that keep this
// empty default all share one name, so SelectThemeRenderer by name always finds the first of them.
std::string TNuvThemeRenderer::GetThemeRendererName() {
    return {};
}

bool TNuvThemeRenderer::ActivateColorScheme(const std::string&, bool) {
    AbstractError("ActivateColorScheme");
}
bool TNuvThemeRenderer::ActivateTheme(const std::string&, const std::string&) {
    AbstractError("ActivateTheme");
}
// SelectEntry calls this on every selection, so a renderer that does not override it throws as
// soon as it is selected or first registered.
bool TNuvThemeRenderer::ActivateDefaultTheme(const std::string&, bool) {
    AbstractError("ActivateDefaultTheme");
}
void TNuvThemeRenderer::DeactivateTheme() {
    AbstractError("DeactivateTheme");
}

TRect TNuvThemeRenderer::ContentRect(HDC, const TThemedElementDetails&, const TRect&) {
    AbstractError("ContentRect");
}
bool TNuvThemeRenderer::GetThemeBackgroundExtent(HDC, TThemedElement, int, int, const TRect&, TRect&) {
    AbstractError("GetThemeBackgroundExtent");
}
TColor TNuvThemeRenderer::GetThemeColor(TThemedElement, int, int, int) {
    AbstractError("GetThemeColor");
}
bool TNuvThemeRenderer::GetThemeFont(HDC, TThemedElement, int, int, int, TFont&) {
    AbstractError("GetThemeFont");
}
bool TNuvThemeRenderer::GetThemePartSize(HDC, TThemedElement, int, int, TSize&) {
    AbstractError("GetThemePartSize");
}
TColor TNuvThemeRenderer::GetThemeSysColor(TThemedElement, int) {
    AbstractError("GetThemeSysColor");
}
int TNuvThemeRenderer::GetThemeSysSize(TThemedElement, int) {
    AbstractError("GetThemeSysSize");
}
bool TNuvThemeRenderer::GetThemeTextExtent(HDC, TThemedElement, int, int, std::string_view, int, unsigned,
                                           const TRect*, TRect&) {
    AbstractError("GetThemeTextExtent");
}
// This is a flag, not a real handle: 1 while the renderer reports itself enabled, 0 otherwise.
std::uintptr_t TNuvThemeRenderer::GetCurrentThemeHandle() {
    return GetEnabled() ? 1 : 0;
}
void TNuvThemeRenderer::RegisterFormThemeProvider(void*) {}
void TNuvThemeRenderer::UnregisterFormThemeProvider(void*) {}

// For one themed element type, defines both DrawElement overloads (with and without a clip
// pointer) to throw. The type's name goes into the message, for example "DrawElement(TThemedTab,
// ClipRect)".
#define NUV_ABSTRACT_DRAW_ELEMENT(Type)                                                                      \
    void TNuvThemeRenderer::DrawElement(HDC, Type, const TRect&) {                                           \
        AbstractError("DrawElement(" #Type ")");                                                             \
    }                                                                                                        \
    void TNuvThemeRenderer::DrawElement(HDC, Type, const TRect&, TRect*) {                                   \
        AbstractError("DrawElement(" #Type ", ClipRect)");                                                   \
    }
// These are the same sixteen element types that RendererDrawFace switches on.
NUV_ABSTRACT_DRAW_ELEMENT(TThemedButton)
NUV_ABSTRACT_DRAW_ELEMENT(TThemedComboBox)
NUV_ABSTRACT_DRAW_ELEMENT(TThemedEdit)
NUV_ABSTRACT_DRAW_ELEMENT(TThemedExplorerBar)
NUV_ABSTRACT_DRAW_ELEMENT(TThemedProgress)
NUV_ABSTRACT_DRAW_ELEMENT(TThemedScrollBar)
NUV_ABSTRACT_DRAW_ELEMENT(TThemedSpin)
NUV_ABSTRACT_DRAW_ELEMENT(TThemedStatus)
NUV_ABSTRACT_DRAW_ELEMENT(TThemedTab)
NUV_ABSTRACT_DRAW_ELEMENT(TThemedToolBar)
NUV_ABSTRACT_DRAW_ELEMENT(TThemedToolTip)
NUV_ABSTRACT_DRAW_ELEMENT(TThemedTrackBar)
NUV_ABSTRACT_DRAW_ELEMENT(TThemedWindow)
NUV_ABSTRACT_DRAW_ELEMENT(TThemedListview)
NUV_ABSTRACT_DRAW_ELEMENT(TThemedHeader)
NUV_ABSTRACT_DRAW_ELEMENT(TThemedTreeview)
#undef NUV_ABSTRACT_DRAW_ELEMENT

void TNuvThemeRenderer::DrawElement(HDC, const TThemedElementDetails&, const TRect&, TRect*) {
    // The generic overload. The services' DrawElement always uses it, and RendererDrawFace falls
    // back to it for elements outside its switch.
    AbstractError("DrawElement(TThemedElementDetails)");
}
void TNuvThemeRenderer::DrawThemeParentBackground(TWinControl*, HDC, const TRect*) {
    AbstractError("DrawThemeParentBackground");
}
bool TNuvThemeRenderer::DrawThemeEdge(HDC, TThemedElement, int, int, const TRect&, unsigned, unsigned,
                                      TRect*) {
    AbstractError("DrawThemeEdge");
}
bool TNuvThemeRenderer::DrawThemeText(HDC, TThemedElement, int, int, std::string_view, int, unsigned,
                                      unsigned, const TRect&) {
    AbstractError("DrawThemeText");
}

// ---- TNuvThemesControllerBase -----------------------------------------------------------------

void TNuvThemesControllerBase::SetEnabled(bool Value) {
    // The flag is stored first, so it holds even when there is no renderer. Enabling also makes
    // the renderer current by its name, which activates its default theme and applies a theme
    // change. Disabling leaves the current renderer as it is.
    FEnabled = Value;
    TNuvThemeRenderer* renderer = ThemeRenderer();
    if (!renderer) return;
    renderer->SetEnabled(Value);
    if (Value) NuvThemeServices().SelectThemeRenderer(renderer->ThemeRendererName());
}

// Removing this controller unregisters it, while inserting any component, not only this one,
// registers it. Both calls throw in the base class.
void TNuvThemesControllerBase::Notification(const void* AComponent, TNuvOperation Operation) {
    if (Operation == opRemove && AComponent == this)
        UnregisterController();
    else if (Operation == opInsert)
        RegisterController();
}

// Both base registration members throw, with the class name put in front of the message.
void TNuvThemesControllerBase::RegisterController() {
    throw ENuvThemeError(ClassName() + std::string(SNuvRegisterControllerUndefined));
}
void TNuvThemesControllerBase::UnregisterController() {
    throw ENuvThemeError(ClassName() + std::string(SNuvUnregisterControllerUndefined));
}
TNuvThemeRenderer* TNuvThemesControllerBase::GetThemeRenderer() {
    throw ENuvThemeError(std::string(SNuvControllerGetThemeRendererNotImplemented));
}

// ---- TNuvThemeServices: lifetime and registry -------------------------------------------------

TNuvThemeServices::TNuvThemeServices() : FUseThemes(NuvVisualStyles().Enabled()) {}

// The global is cleared only when it points here. Renderers destroyed after the function-local
// static then see Instance() return null.
TNuvThemeServices::~TNuvThemeServices() {
    if (GServices == this) GServices = nullptr;
}

// Reports the services without creating them; the result is null before the first
// NuvThemeServices() call.
TNuvThemeServices* TNuvThemeServices::Instance() {
    return GServices;
}

TNuvThemeServices& NuvThemeServices() {
    // GServices is trivially destructible, so renderers destroyed after the services still find
    // it cleared rather than dangling.
    static TNuvThemeServices services;
    // Set on every call, not only the first, so Instance() works once any caller has gone through
    // here.
    GServices = &services;
    return services;
}

// A theme change is applied only when the value really changes. DrawThemeText reads the flag.
void TNuvThemeServices::SetSubstToolBarToButton(bool Value) {
    if (Value == FSubstToolBarToButton) return;
    FSubstToolBarToButton = Value;
    ApplyThemeChange();
}

// A null renderer is ignored. Registering the same renderer twice adds two entries. A renderer
// registered while none is current becomes current at once, which activates its default theme.
void TNuvThemeServices::RegisterThemeRenderer(TNuvThemeRenderer* aThemeRenderer) {
    if (!aThemeRenderer) return;
    std::string name = aThemeRenderer->ThemeRendererName();
    FAvailableRenderers.push_back({name, aThemeRenderer});
    if (!FCurrentRenderer) SelectThemeRenderer(name);
}

void TNuvThemeServices::UnregisterThemeRenderer(TNuvThemeRenderer* aThemeRenderer) {
    // Removes every entry for the pointer, duplicates included. Losing the current renderer
    // applies no theme change here.
    std::erase_if(FAvailableRenderers,
                  [&](const TNuvRendererEntry& e) { return e.Renderer == aThemeRenderer; });
    if (FCurrentRenderer == aThemeRenderer) FCurrentRenderer = nullptr;
}

// Null entries are skipped. The renderer is made current before it is activated, so calls made
// during activation already reach it. ActivateDefaultTheme's result is ignored, and the theme
// change is applied either way.
void TNuvThemeServices::SelectEntry(const TNuvRendererEntry& Entry) {
    if (!Entry.Renderer) return;
    FCurrentRenderer = Entry.Renderer;
    FCurrentRenderer->ActivateDefaultTheme("", true);
    ApplyThemeChange();
}

// The name is matched without regard to case, and the first match wins. An unknown name changes
// nothing.
void TNuvThemeServices::SelectThemeRenderer(std::string_view aRendererName) {
    for (const TNuvRendererEntry& e : FAvailableRenderers)
        if (SameText(e.Name, aRendererName)) {
            // A copy: activation may register or unregister renderers and move the list.
            SelectEntry(TNuvRendererEntry(e));
            return;
        }
}

void TNuvThemeServices::SelectThemeRenderer(int aRendererIndex) {
    // An index outside the list does nothing; with two entries, for example, -1 and 2 are both
    // ignored.
    if (aRendererIndex < 0 || aRendererIndex >= int(FAvailableRenderers.size())) return;
    SelectEntry(TNuvRendererEntry(FAvailableRenderers[std::size_t(aRendererIndex)]));
}

// ---- activation and change propagation --------------------------------------------------------

bool TNuvThemeServices::ActivateColorScheme(const std::string& AColorScheme) {
    // Returns false when there is no current renderer. Unlike DeactivateTheme, these two
    // activation calls apply no theme change themselves.
    return FCurrentRenderer && FCurrentRenderer->ActivateColorScheme(AColorScheme, true);
}

bool TNuvThemeServices::ActivateTheme(const std::string& AFileName, const std::string& AColorScheme) {
    return FCurrentRenderer && FCurrentRenderer->ActivateTheme(AFileName, AColorScheme);
}

void TNuvThemeServices::DeactivateTheme() {
    if (!FCurrentRenderer) return;
    FCurrentRenderer->DeactivateTheme();
    ApplyThemeChange();
}

// Every change made through the services reaches controls through this one call.
void TNuvThemeServices::ApplyThemeChange() {
    NuvApplication().DoThemeChange();
}

void TNuvThemeServices::SystemThemeChanged() {
    // Does nothing when the application does not use XP themes. The guard keeps
    // FSystemThemeIsChanging set while the styles reload and the application reacts, and clears it
    // on the way out even if either call throws.
    if (!NuvApplication().UseXPThemes()) return;
    struct TChanging {
        bool& Flag;
        explicit TChanging(bool& f) : Flag(f) { Flag = true; }
        ~TChanging() { Flag = false; }
    } changing(FSystemThemeIsChanging);
    NuvVisualStyles().Reload();
    NuvApplication().DoThemeChange();
}

// ---- mode resolution --------------------------------------------------------------------------

TNuvThemeMode TNuvThemeServices::UseTheme(TNuvThemeMode Value) const {
    // Native holds only when it was asked for and the current renderer is enabled. Otherwise
    // native is treated like platform: for example, ttmNative with no renderer gives ttmPlatform
    // when the application uses XP themes or a custom style is active, and ttmNone otherwise.
    if (Value == ttmNative && FCurrentRenderer && FCurrentRenderer->GetEnabled()) return ttmNative;
    if (Value == ttmNone) return ttmNone;
    return NuvApplication().UseXPThemes() || NuvVisualStyles().CustomStyleActive() ? ttmPlatform : ttmNone;
}

// Classic always counts as enabled. Platform reads FUseThemes, which the constructor takes from
// the visual styles, and native asks the current renderer.
bool TNuvThemeServices::ThemesEnabled(TNuvThemeMode Value) const {
    switch (Value) {
    case ttmNone:
        return true;
    case ttmPlatform:
        return FUseThemes;
    case ttmNative:
        return FCurrentRenderer && FCurrentRenderer->GetEnabled();
    }
    return false;
}

// ---- forwarding -------------------------------------------------------------------------------

void TNuvThemeServices::PlatformDrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                                            TRect* ClipRect) {
    // Goes straight to the visual styles whatever mode is in force.
    NuvVisualStyles().DrawElement(DC, Details, R, ClipRect);
}

void TNuvThemeServices::DrawElement(TNuvThemeMode Theme, HDC DC, const TThemedElementDetails& Details,
                                    const TRect& R, TRect* ClipRect) {
    Route(
        Theme, [&](TNuvThemeRenderer& renderer) { renderer.DrawElement(DC, Details, R, ClipRect); },
        [&] { PlatformDrawElement(DC, Details, R, ClipRect); });
}

namespace {

// The renderer's own overload for the face's element, with the detail ordinal as the face gave it.
void RendererDrawFace(TNuvThemeRenderer& Renderer, HDC DC, const TNuvFace& Face, TRect* Clip) {
    // Casts the stored ordinal to the element's own detail type, so the renderer gets the typed
    // overload. Elements outside the switch go through the details overload built by GetDetails.
    const std::int32_t d = Face.Detail;
    const TRect& r = Face.Rect;
    switch (Face.Element) {
    case teButton:
        return Renderer.DrawElement(DC, TThemedButton(d), r, Clip);
    case teComboBox:
        return Renderer.DrawElement(DC, TThemedComboBox(d), r, Clip);
    case teEdit:
        return Renderer.DrawElement(DC, TThemedEdit(d), r, Clip);
    case teExplorerBar:
        return Renderer.DrawElement(DC, TThemedExplorerBar(d), r, Clip);
    case teProgress:
        return Renderer.DrawElement(DC, TThemedProgress(d), r, Clip);
    case teScrollBar:
        return Renderer.DrawElement(DC, TThemedScrollBar(d), r, Clip);
    case teSpin:
        return Renderer.DrawElement(DC, TThemedSpin(d), r, Clip);
    case teStatus:
        return Renderer.DrawElement(DC, TThemedStatus(d), r, Clip);
    case teTab:
        return Renderer.DrawElement(DC, TThemedTab(d), r, Clip);
    case teToolBar:
        return Renderer.DrawElement(DC, TThemedToolBar(d), r, Clip);
    case teToolTip:
        return Renderer.DrawElement(DC, TThemedToolTip(d), r, Clip);
    case teTrackBar:
        return Renderer.DrawElement(DC, TThemedTrackBar(d), r, Clip);
    case teWindow:
        return Renderer.DrawElement(DC, TThemedWindow(d), r, Clip);
    case teListView:
        return Renderer.DrawElement(DC, TThemedListview(d), r, Clip);
    case teHeader:
        return Renderer.DrawElement(DC, TThemedHeader(d), r, Clip);
    case teTreeview:
        return Renderer.DrawElement(DC, TThemedTreeview(d), r, Clip);
    default:
        return Renderer.DrawElement(DC, Face.Details(), r, Clip);
    }
}

} // namespace

TNuvFacePainted TNuvThemeServices::DrawFace(TNuvThemeMode Theme, HDC DC, const TNuvFace& Face,
                                            const TRect* Clip) {
    // With no device context nothing is painted, and the whole rectangle is reported as content.
    // The clip is copied into a local because the drawing calls take a non-const pointer, so the
    // caller's const rectangle is never handed on for writing.
    if (!DC) return {false, Face.Rect};
    std::optional<TRect> clip;
    if (Clip) clip = *Clip;
    TRect* clipArg = clip ? &*clip : nullptr;
    // Both lambdas report true, so a false result can only be the default passed last. The classic
    // painter therefore runs only when Route ran neither lambda.
    const bool themed = Route(
        Theme,
        [&](TNuvThemeRenderer& renderer) {
            RendererDrawFace(renderer, DC, Face, clipArg);
            return true;
        },
        [&] {
            PlatformDrawElement(DC, Face.Details(), Face.Rect, clipArg);
            return true;
        },
        false);
    // A themed face reports its whole rectangle; a classic face reports what PaintClassicFace
    // leaves inside its frame.
    if (themed) return {true, Face.Rect};
    return {false, PaintClassicFace(*DC, Face)};
}

bool TNuvThemeServices::DrawFaceText(TNuvThemeMode Theme, HDC DC, const TNuvFace& Face, std::string_view Text,
                                     unsigned Flags, const TRect& R) {
    if (!DC) return false;
    // Decides by UseTheme rather than by what Route does, and passes -1 as the character count.
    // Returns true when themed text was drawn, and false for classic text or no device context.
    if (UseTheme(Theme) != ttmNone) {
        DrawThemeText(Theme, DC, Face.Details(), Text, -1, Flags, 0, R);
        return true;
    }
    PaintClassicFaceText(*DC, Face, Text, Flags, R);
    return false;
}

// Details is taken by value, so switching a tool-bar detail to a button stays local to this call.
// It happens only while FSubstToolBarToButton is set.
void TNuvThemeServices::DrawThemeText(TNuvThemeMode Theme, HDC DC, TThemedElementDetails Details,
                                      std::string_view Text, int CharCount, unsigned Flags, unsigned Flags2,
                                      const TRect& R) {
    // A disabled tool-bar button's text is drawn as a disabled push button's text.
    if (FSubstToolBarToButton && Details.Element == teToolBar && Details.Part == 1 && Details.State == 4)
        Details.Element = teButton;
    Route(
        Theme,
        [&](TNuvThemeRenderer& renderer) {
            renderer.DrawThemeText(DC, Details.Element, Details.Part, Details.State, Text, CharCount, Flags,
                                   Flags2, R);
        },
        [&] { NuvVisualStyles().DrawText(DC, Details, Text, CharCount, Flags, Flags2, R); });
}

// Returns false when Route runs neither lambda; otherwise the renderer's or the styles' own
// result.
bool TNuvThemeServices::DrawThemeEdge(TNuvThemeMode Theme, HDC DC, TThemedElement Detail, int iPartId,
                                      int iStateId, const TRect& pDestRect, unsigned uEdge, unsigned uFlags,
                                      TRect* pContentRect) {
    return Route(
        Theme,
        [&](TNuvThemeRenderer& renderer) {
            return renderer.DrawThemeEdge(DC, Detail, iPartId, iStateId, pDestRect, uEdge, uFlags,
                                          pContentRect);
        },
        [&] {
            return NuvVisualStyles().DrawEdge(DC, {Detail, iPartId, iStateId}, pDestRect, uEdge, uFlags,
                                              pContentRect);
        },
        false);
}

void TNuvThemeServices::DrawThemeParentBackground(TNuvThemeMode Theme, TWinControl* Wnd, HDC DC,
                                                  const TRect* ARect) {
    Route(
        Theme, [&](TNuvThemeRenderer& renderer) { renderer.DrawThemeParentBackground(Wnd, DC, ARect); },
        [&] { NuvVisualStyles().DrawParentBackground(Wnd, DC, ARect); });
}

TRect TNuvThemeServices::ContentRect(TNuvThemeMode Theme, HDC DC, const TThemedElementDetails& Details,
                                     const TRect& BoundingRect) {
    // When the styles cannot give a content rectangle the bounding one is returned, and that is
    // also the default. The caller therefore always gets a usable rectangle.
    return Route(
        Theme, [&](TNuvThemeRenderer& renderer) { return renderer.ContentRect(DC, Details, BoundingRect); },
        [&] {
            TRect content;
            return NuvVisualStyles().ContentRect(DC, Details, BoundingRect, content) ? content : BoundingRect;
        },
        BoundingRect);
}

bool TNuvThemeServices::PartSize(TNuvThemeMode Theme, HDC DC, const TThemedElementDetails& Details,
                                 bool Actual, TSize& Size) {
    // Actual selects thsDraw instead of thsTrue, but only for the platform styles; the renderer is
    // never told. The New variants pass true and the others false.
    return Route(
        Theme,
        [&](TNuvThemeRenderer& renderer) {
            return renderer.GetThemePartSize(DC, Details.Element, Details.Part, Details.State, Size);
        },
        [&] { return NuvVisualStyles().PartSize(DC, Details, Actual ? thsDraw : thsTrue, Size); }, false);
}

bool TNuvThemeServices::GetThemePartSize(TNuvThemeMode Theme, HDC DC, TThemedElement Detail, int iPartId,
                                         int iStateId, TSize& Size) {
    return PartSize(Theme, DC, {Detail, iPartId, iStateId}, false, Size);
}

bool TNuvThemeServices::GetThemePartSize(TNuvThemeMode Theme, HDC DC, const TThemedElementDetails& Details,
                                         TSize& Size) {
    return PartSize(Theme, DC, Details, false, Size);
}

bool TNuvThemeServices::GetThemePartSizeNew(TNuvThemeMode Theme, HDC DC, TThemedElement Detail, int iPartId,
                                            int iStateId, TSize& Size) {
    return PartSize(Theme, DC, {Detail, iPartId, iStateId}, true, Size);
}

bool TNuvThemeServices::GetThemePartSizeNew(TNuvThemeMode Theme, HDC DC, const TThemedElementDetails& Details,
                                            TSize& Size) {
    return PartSize(Theme, DC, Details, true, Size);
}

int TNuvThemeServices::GetThemeSysSize(TNuvThemeMode Theme, TThemedElement Detail, int iSizeId) {
    // Gives 0 when Route runs neither lambda.
    return Route(
        Theme, [&](TNuvThemeRenderer& renderer) { return renderer.GetThemeSysSize(Detail, iSizeId); },
        [&] { return NuvVisualStyles().SysSize(Detail, iSizeId); }, 0);
}

bool TNuvThemeServices::GetThemeFont(TNuvThemeMode Theme, HDC DC, TThemedElement Detail, int iPartId,
                                     int iStateId, int iPropId, TFont& AFont) {
    return Route(
        Theme,
        [&](TNuvThemeRenderer& renderer) {
            return renderer.GetThemeFont(DC, Detail, iPartId, iStateId, iPropId, AFont);
        },
        [&] {
            return NuvVisualStyles().Font(DC, {Detail, iPartId, iStateId}, iPropId, AFont);
        },
        false);
}

namespace {

// What a custom platform style that cannot measure text answers: the plain extent in the current
// font, at the bounding rectangle's corner and cut at its far edges.
bool PlainTextExtent(HDC DC, std::string_view Text, int CharCount, const TRect* BoundingRect,
                     TRect& ExtentRect) {
    // A negative count, or one at least as long as the text, measures the whole text. "Hello" with
    // a count of 3 measures "Hel". The extent starts at the bounding rectangle's corner, or at 0,0
    // without one. Its right and bottom are then cut to the bounding rectangle's: text 60 wide at
    // left 10 in a rectangle whose right is 50 ends at 50. With a device context present the
    // result is always true.
    if (!DC) return false;
    const std::string_view text = CharCount >= 0 && std::size_t(CharCount) < Text.size()
                                      ? Text.substr(0, std::size_t(CharCount))
                                      : Text;
    const TSize size = DC->TextExtent(text);
    const TRect origin = BoundingRect ? *BoundingRect : TRect{};
    ExtentRect = TRect::FromSize(origin.Left, origin.Top, size.cx, size.cy);
    if (BoundingRect) {
        ExtentRect.Right = std::min(ExtentRect.Right, BoundingRect->Right);
        ExtentRect.Bottom = std::min(ExtentRect.Bottom, BoundingRect->Bottom);
    }
    return true;
}

} // namespace

bool TNuvThemeServices::GetThemeTextExtent(TNuvThemeMode Theme, HDC DC, TThemedElement Detail, int iPartId,
                                           int iStateId, std::string_view Text, int CharCount,
                                           unsigned dwTextFlags, const TRect* BoundingRect,
                                           TRect& ExtentRect) {
    return Route(
        Theme,
        [&](TNuvThemeRenderer& renderer) {
            return renderer.GetThemeTextExtent(DC, Detail, iPartId, iStateId, Text, CharCount, dwTextFlags,
                                               BoundingRect, ExtentRect);
        },
        [&] {
            INuvVisualStyles& engine = NuvVisualStyles();
            // The styles' own measurement comes first; the plain extent is used only when a custom
            // style is active.
            if (engine.TextExtent(DC, {Detail, iPartId, iStateId}, Text, CharCount, dwTextFlags, BoundingRect,
                                  ExtentRect))
                return true;
            return engine.CustomStyleActive() &&
                   PlainTextExtent(DC, Text, CharCount, BoundingRect, ExtentRect);
        },
        false);
}

bool TNuvThemeServices::GetThemeTextExtent(TNuvThemeMode Theme, HDC DC, const TThemedElementDetails& Details,
                                           std::string_view Text, int CharCount, unsigned dwTextFlags,
                                           const TRect* BoundingRect, TRect& ExtentRect) {
    return GetThemeTextExtent(Theme, DC, Details.Element, Details.Part, Details.State, Text, CharCount,
                              dwTextFlags, BoundingRect, ExtentRect);
}

bool TNuvThemeServices::GetThemeBackgroundExtent(TNuvThemeMode Theme, HDC DC, TThemedElement Detail,
                                                 int iPartID, int iStateID, const TRect& ContentRect,
                                                 TRect& ExtentRect) {
    return Route(
        Theme,
        [&](TNuvThemeRenderer& renderer) {
            return renderer.GetThemeBackgroundExtent(DC, Detail, iPartID, iStateID, ContentRect, ExtentRect);
        },
        [&] {
            return NuvVisualStyles().BackgroundExtent(DC, {Detail, iPartID, iStateID}, ContentRect,
                                                      ExtentRect);
        },
        false);
}

bool TNuvThemeServices::GetThemeBackgroundExtent(TNuvThemeMode Theme, HDC DC,
                                                 const TThemedElementDetails& Details,
                                                 const TRect& ContentRect, TRect& ExtentRect) {
    return GetThemeBackgroundExtent(Theme, DC, Details.Element, Details.Part, Details.State, ContentRect,
                                    ExtentRect);
}

TColor TNuvThemeServices::GetThemeColor(TNuvThemeMode Theme, TThemedElement Detail, int iPartId, int iStateId,
                                        int iPropId) {
    // Gives clNone when Route runs neither lambda, or when the platform supplies no colour.
    return Route(
        Theme,
        [&](TNuvThemeRenderer& renderer) {
            return renderer.GetThemeColor(Detail, iPartId, iStateId, iPropId);
        },
        [&] {
            // The colour stays clNone unless the platform supplies one.
            TColor supplied = clNone;
            // The property becomes the styles' colour index by subtracting TmtBorderColor and
            // keeping the low byte. TmtBorderColor itself gives 0 and the next property gives 1,
            // while an id one below it wraps to 255.
            return NuvVisualStyles().ElementColor({Detail, iPartId, iStateId},
                                                  (iPropId - TmtBorderColor) & 0xFF, supplied)
                       ? supplied
                       : clNone;
        },
        clNone);
}

TColor TNuvThemeServices::GetThemeColor(TNuvThemeMode Theme, const TThemedElementDetails& ADetails,
                                        int iPropId) {
    return GetThemeColor(Theme, ADetails.Element, ADetails.Part, ADetails.State, iPropId);
}

TColor TNuvThemeServices::GetThemeSysColor(TNuvThemeMode Theme, TThemedElement Detail, int ColorID) {
    return Route(
        Theme, [&](TNuvThemeRenderer& renderer) { return renderer.GetThemeSysColor(Detail, ColorID); },
        [&] { return ColorID == ColorWindowIndex ? NuvVisualStyles().EditColor() : GetSysColor(ColorID); },
        clNone);
}

bool TNuvThemeServices::FaceShowsHot(TNuvThemeMode Theme, const TNuvFace& Face) const {
    // Under any theme a face shows hot; in the classic look the classic painter decides for each
    // face.
    return Theme != ttmNone || ClassicButtonFaceShowsHot(Face);
}

bool TNuvThemeServices::FaceCovers(TNuvThemeMode Theme, const TNuvFace& Face) const {
    // Only a classic face can cover, and only as the classic painter judges.
    return Theme == ttmNone && ClassicButtonFaceCovers(Face);
}

TColor TNuvThemeServices::FaceColor(TNuvThemeMode Theme, const TNuvFace& Face, int iPropId, TColor Classic) {
    // In the classic look the caller's colour is used as given. A theme looks up the property of
    // the face's detail, which may come back as clNone.
    return Theme == ttmNone ? Classic : GetThemeColor(Theme, Face.Details(), iPropId);
}

// ---- tabs and button bars ---------------------------------------------------------------------

void TNuvThemeServices::DrawFaceFill(TNuvThemeMode Theme, HDC DC, const TNuvFace& Face, TColor Themed) {
    // The classic look paints its whole face, frame included, and any content rectangle is
    // discarded. A theme fills the rectangle flat in the given colour.
    if (!DC) return;
    if (Theme == ttmNone)
        PaintClassicFace(*DC, Face);
    else
        DC->FillRect(Face.Rect, Themed);
}

TColor TNuvThemeServices::TabStripColor(TNuvThemeMode Theme, const TNuvFace& Face, bool Designing) {
    // The classic look asks the classic painter. A native theme, outside design time, uses its
    // fill colour for the face's detail. Design time and every other theme use the probed pane
    // colour.
    if (Theme == ttmNone) return ClassicTabStripColor(Face);
    if (!Designing && UseTheme(Theme) == ttmNative)
        return GetThemeColor(ttmNative, Face.Details(), TmtFillColor);
    return PlatformPaneColor();
}

TColor TNuvThemeServices::PlatformPaneColor() {
    // Without platform themes this is clInfoBk. Otherwise a 16 by 16 pane is painted into a bitmap
    // on each call, and only its centre pixel at 8,8 is read.
    if (!ThemesEnabled(ttmPlatform)) return clInfoBk;
    // The platform has no colour for the pane: the middle of a painted one stands for it.
    TBitmap probe(16, 16, pf32bit);
    DrawElement(ttmPlatform, probe.Canvas().Handle(), ttPane, TRect{0, 0, 16, 16}, nullptr);
    return probe.GetPixel(8, 8);
}

bool TNuvThemeServices::TabFaceGrows(TNuvThemeMode Theme, const TNuvFace& Face) const {
    // Under any theme a tab grows; in the classic look the classic painter decides.
    return Theme != ttmNone || ClassicTabGrows(Face);
}

TRect TNuvThemeServices::DrawTabFace(TNuvThemeMode Theme, HDC DC, const TNuvFace& Face, const TRect& Clip) {
    if (!DC) return Face.Rect;
    // Classic tabs and top tabs are drawn in place with the clip. Tabs on other sides are drawn as
    // a top tab in a bitmap and then turned. An empty rectangle paints nothing.
    if (Theme == ttmNone || Face.Side == fsdTop) return DrawFace(Theme, DC, Face, &Clip).Content;
    const TRect& R = Face.Rect;
    const int w = R.Width(), h = R.Height();
    if (w <= 0 || h <= 0) return R;
    const bool vertical = Face.Side == fsdLeft || Face.Side == fsdRight;
    // Side tabs swap the bitmap's sides: a 20 by 80 left tab is drawn as an 80 by 20 top tab and
    // then turned into the 20 by 80 second bitmap.
    TBitmap b(vertical ? h : w, vertical ? w : h, pf32bit);
    TBitmap b2(w, h, pf32bit);
    const TRect bRect{0, 0, b.Width(), b.Height()};
    // The body is painted first and reaches 4 pixels past every edge of the bitmap, so its own
    // edges fall outside and whatever the tab does not cover shows the body.
    if (NuvVisualStyles().CustomStyleActive())
        DrawElement(Theme, b.Canvas().Handle(), ttBody,
                    TRect{bRect.Left - 4, bRect.Top - 4, bRect.Right + 4, bRect.Bottom + 4}, nullptr);
    TNuvFace top = Face;
    top.Rect = bRect;
    top.Side = fsdTop;
    // Drawn without a clip so the whole tab is in the bitmap; clipping happens when it is copied
    // out.
    DrawFace(Theme, b.Canvas().Handle(), top);
    switch (Face.Side) {
    case fsdBottom:
        FlipBitmapVertical(b, b2);
        break;
    case fsdLeft:
        RotateBitmap(b, b2, std::numbers::pi / 2);
        break;
    case fsdRight:
        RotateBitmap(b, b2, 3 * std::numbers::pi / 2);
        break;
    case fsdTop:
        break;
    }
    // Copies only the clip's part, moved into bitmap coordinates. With R at left 100, top 40, a
    // clip of 110,40,130,60 copies the bitmap's 10,0,30,20. The whole rectangle is returned, not a
    // content rectangle.
    DC->CopyRect(Clip, b2,
                 TRect{Clip.Left - R.Left, Clip.Top - R.Top, Clip.Right - R.Left, Clip.Bottom - R.Top});
    return R;
}

// ---- edits ------------------------------------------------------------------------------------

bool TNuvThemeServices::FaceWearsBevel(TNuvThemeMode Theme, const TNuvFace& Face) const {
    // Under any theme a field wears a bevel; in the classic look the classic painter decides.
    return Theme != ttmNone || ClassicFieldWearsBevel(Face);
}

bool TNuvThemeServices::FaceUnderlies(TNuvThemeMode Theme, const TNuvFace& Face) const {
    // Under any theme a face underlies; in the classic look the classic painter decides.
    return Theme != ttmNone || ClassicFaceUnderlies(Face);
}

bool TNuvThemeServices::DrawCueBanner(TNuvThemeMode Theme, HDC DC, std::string_view Text, const TRect& R) {
    if (!DC) return false;
    // The cue-banner state of the edit's text part, which no edit detail names.
    constexpr int EditPartText = 1, CueBannerState = 8, DisabledTextState = 4;
    constexpr unsigned Flags = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
    // The renderer is given the edit's disabled text state and the platform the cue-banner state.
    // The text is a single line at the top left with no prefix processing. The classic painter
    // runs only when Route runs neither lambda, and the result tells whether a theme drew it.
    const bool themed = Route(
        Theme,
        [&](TNuvThemeRenderer& renderer) {
            renderer.DrawThemeText(DC, teEdit, EditPartText, DisabledTextState, Text, -1, Flags, 0, R);
            return true;
        },
        [&] {
            NuvVisualStyles().DrawText(DC, {teEdit, EditPartText, CueBannerState}, Text, -1, Flags, 0, R);
            return true;
        },
        false);
    if (!themed) PaintClassicCueBanner(*DC, Text, R);
    return themed;
}

// ---- lists and ranges -------------------------------------------------------------------------

TNuvHeaderSectionLayout TNuvThemeServices::HeaderSectionLayout(TNuvThemeMode Theme,
                                                               const TNuvFace& Face) const {
    // Under a theme the image clip is the whole section. The caption is inset 2 pixels on each
    // side and raised 1 pixel, so 0,0,100,20 gives 2,-1,98,19. The image does not move while the
    // section is held and sits 1 pixel from the caption, with no extra text flags, and owner-drawn
    // sections go on the bare canvas.
    if (Theme == ttmNone) return ClassicHeaderSectionLayout(Face);
    const TRect& r = Face.Rect;
    return {r, TRect(r.Left + 2, r.Top - 1, r.Right - 2, r.Bottom - 1), 0, 1, 0, false};
}
