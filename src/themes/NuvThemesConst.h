#pragma once
// Fixed numbers and texts of the theme layer: the private notifications, the platform's
// theme-change message, the built-in names and the error texts the renderers raise.

#include <string_view>

// Private control notifications; the numbers are public, controls rely on them.
inline constexpr unsigned CM_NUVTRANSPARENTCHANGED = 1504;
inline constexpr unsigned CM_NUVBACKCHANGED = 1505;
inline constexpr unsigned CM_NUVAFTERENTER = 1506;
inline constexpr unsigned CM_NUVAFTEREXIT = 1507;
inline constexpr unsigned CM_NUVBEVELCHANGED = 1508;
inline constexpr unsigned CM_NUVPARENTSCROLLED = 1511;
inline constexpr unsigned CM_NUVTHEMECHANGED = 1513;

// The platform's theme-change message belongs to the window layer's message numbers; a build
// without that layer gets the same number from here.
#if __has_include("platform/windows/Messages.h")
#include "platform/windows/Messages.h"
#else
inline constexpr unsigned WM_THEMECHANGED = 0x031A;
#endif

inline constexpr std::string_view SNuvBuiltInThemeName = "Velisto";
inline constexpr std::string_view SNuvSimpleGradientRendererName = "Nuv Simple Gradient Themes Renderer";
inline constexpr std::string_view SNuvExtSimpleGradientRendererName =
    "Nuv Extended Simple Gradient Themes Renderer";

inline constexpr std::string_view SNuvRendererControllerNotImplemented =
    "TNuvThemesRenderer.Controller method is not implemented!";
inline constexpr std::string_view SNuvRendererInitNotImplemented =
    "TNuvThemesRenderer.Init method is not implemented!";
inline constexpr std::string_view SNuvControllerGetThemeRendererNotImplemented =
    "TNuvThemesControllerBase.GetThemeRenderer method is not implemented!";
// Preceded by the class name of the controller.
inline constexpr std::string_view SNuvRegisterControllerUndefined = ".RegisterController method undefined!";
inline constexpr std::string_view SNuvUnregisterControllerUndefined =
    ".UnregisterController method undefined!";
// Raised by the renderer base for an operation its class does not provide; followed by the
// operation's name.
inline constexpr std::string_view SNuvAbstractError = "Abstract Error";
// Two %s: the detail type name and the renderer name.
inline constexpr std::string_view SNuvElementNotSupported =
    "The element %s is not supported by current renderer (%s)";
