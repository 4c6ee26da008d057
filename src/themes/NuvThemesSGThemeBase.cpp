#include "themes/NuvThemesSGThemeBase.h"

#include "platform/desktop/Desktop.h"
#include "themes/NuvThemesConst.h"

#include <algorithm>
#include <vector>

#include <filesystem>
#include <system_error>

namespace {

// The renderers that exist, each told of the desktop's appearance changes by one listener. The
// list and the listener are never freed: a renderer freed at program end, after the desktop
// object, still leaves the list, and the listener refers to nothing that goes.
std::vector<TNuvBaseSGThemeRenderer*>& LiveRenderers() {
    static std::vector<TNuvBaseSGThemeRenderer*>* const live = [] {
        auto* list = new std::vector<TNuvBaseSGThemeRenderer*>;
        Desktop().AddAppearanceListener([list](const TDesktopAppearance& a) {
            // A repaint may free a renderer: only those still alive are told.
            const std::vector<TNuvBaseSGThemeRenderer*> now = *list;
            for (TNuvBaseSGThemeRenderer* r : now)
                if (std::find(list->begin(), list->end(), r) != list->end()) r->DesktopAppearanceChanged(a);
        });
        return list;
    }();
    return *live;
}

} // namespace

TNuvBaseSGThemeRenderer::TNuvBaseSGThemeRenderer() {
    LiveRenderers().push_back(this);
}

TNuvBaseSGThemeRenderer::~TNuvBaseSGThemeRenderer() {
    std::erase(LiveRenderers(), this);
}

void TNuvBaseSGThemeRenderer::DesktopAppearanceChanged(const TDesktopAppearance& aAppearance) {
    if (!FFollowsDesktop) return;
    FColors.ApplyDesktopScheme(aAppearance);
    if (FEnabled && NuvThemeServices().CurrentRenderer() == this) NuvThemeServices().ApplyThemeChange();
}

// ---- activation -------------------------------------------------------------------------------

void TNuvBaseSGThemeRenderer::SetEnabled(bool Value) {
    // A theme from a file carries the theme name stored in the file, which names no file: the
    // file itself is activated again.
    // A file that loaded only partly still applied its colours: the renderer stays on with them.
    if (Value)
        FEnabled = ActivateTheme(FThemeFileName.empty() ? FThemeName : FThemeFileName, FColorSchemeName) ||
                   (FTheme == sgtCustom && !FThemeFileName.empty());
    else
        DeactivateTheme();
}

bool TNuvBaseSGThemeRenderer::ActivateDefaultTheme(const std::string&, bool) {
    return ActivateTheme(std::string(SNuvBuiltInThemeName), std::string(NuvColorSchemeNames[csBlue]));
}

bool TNuvBaseSGThemeRenderer::ActivateTheme(const std::string& AFileName, const std::string& AColorScheme) {
    bool result = false;
    std::error_code ec;
    if (SameText(AFileName, SNuvBuiltInThemeName)) {
        FTheme = sgtVelisto;
        result = ActivateColorScheme(AColorScheme, true);
    } else if (!AFileName.empty() && std::filesystem::is_regular_file(AFileName, ec)) {
        FTheme = sgtCustom;
        result = LoadThemeFromFile(AFileName, AColorScheme);
    } else {
        FTheme = sgtUnknown;
        result = false;
    }
    if (FTheme != sgtCustom) FThemeName = NuvSimpleGradientThemeNames[FTheme];
    return result;
}

void TNuvBaseSGThemeRenderer::SetColorSchemeName(const std::string& Value) {
    FColorSchemeName = Value;
    FColorScheme = csCustom;
    for (int s = csBlue; s <= csCustom; ++s)
        if (NuvColorSchemeNames[std::size_t(s)] == Value) {
            FColorScheme = TNuvColorScheme(s);
            break;
        }
}

// The tables are written directly (no change notification).
bool TNuvBaseSGThemeRenderer::ActivateColorScheme(const std::string& AColorScheme, bool ADoApply) {
    FColorScheme = FColors.ApplyScheme(AColorScheme);
    FFollowsDesktop = FColorScheme == csDesktop;
    FColorSchemeName =
        FColorScheme == csUnknown ? AColorScheme : std::string(NuvColorSchemeNames[FColorScheme]);
    FThemeFileName.clear();
    FEnabled = true;
    if (ADoApply) NuvThemeServices().ApplyThemeChange();
    return true;
}

// ---- change notification ----------------------------------------------------------------------

void TNuvBaseSGThemeRenderer::ColorsChanged() {
    FTheme = sgtCustom;
    FFollowsDesktop = false;
    if (!FColors.IsUpdating()) NuvThemeServices().ApplyThemeChange();
}

void TNuvBaseSGThemeRenderer::TColorsListener::ColorEdited() {
    FRenderer.FTheme = sgtCustom;
    FRenderer.FFollowsDesktop = false;
}

// A mass change tells no single edit, only this: the colours are no longer the derived ones.
void TNuvBaseSGThemeRenderer::TColorsListener::ColorsToApply() {
    FRenderer.FFollowsDesktop = false;
    NuvThemeServices().ApplyThemeChange();
}

// ---- painting entry points --------------------------------------------------------------------

#define NUV_DRAW_WITHOUT_CLIP(Type)                                                                          \
    void TNuvBaseSGThemeRenderer::DrawElement(HDC DC, Type Detail, const TRect& R) {                         \
        DrawElement(DC, Detail, R, nullptr);                                                                 \
    }
NUV_DRAW_WITHOUT_CLIP(TThemedButton)
NUV_DRAW_WITHOUT_CLIP(TThemedComboBox)
NUV_DRAW_WITHOUT_CLIP(TThemedEdit)
NUV_DRAW_WITHOUT_CLIP(TThemedExplorerBar)
NUV_DRAW_WITHOUT_CLIP(TThemedProgress)
NUV_DRAW_WITHOUT_CLIP(TThemedScrollBar)
NUV_DRAW_WITHOUT_CLIP(TThemedSpin)
NUV_DRAW_WITHOUT_CLIP(TThemedStatus)
NUV_DRAW_WITHOUT_CLIP(TThemedTab)
NUV_DRAW_WITHOUT_CLIP(TThemedToolBar)
NUV_DRAW_WITHOUT_CLIP(TThemedToolTip)
NUV_DRAW_WITHOUT_CLIP(TThemedTrackBar)
NUV_DRAW_WITHOUT_CLIP(TThemedWindow)
NUV_DRAW_WITHOUT_CLIP(TThemedListview)
NUV_DRAW_WITHOUT_CLIP(TThemedHeader)
NUV_DRAW_WITHOUT_CLIP(TThemedTreeview)
#undef NUV_DRAW_WITHOUT_CLIP
