#pragma once
// The SDL2 backend: one SDL window per top-level window (popups for menus, drop-downs and hints
// are borderless windows that take no focus), the window surfaces copied in where they were
// painted, SDL's events turned into the window system's input path, the platform clipboard,
// system cursors and real time. It runs on SDL's X11 and Wayland drivers; what only X11 allows
// (owner hints, window types and the focus handed back) stays on the X11 path.

#include "platform/windows/Backend.h"

#include <memory>

// Nothing when no display can be opened.
[[nodiscard]] std::unique_ptr<TBackend> CreateSdlBackend();
