#pragma once
// What the control benchmarks share: the processor time of the calling thread (the machine is
// shared, so wall time says little), and the headless backend painting with the simple-gradient
// renderer in its Blue scheme, set up once per program.

#include "platform/forms/HeadlessDesktop.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesSGThemeRenderer.h"

#include <time.h>

inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline THeadlessDesktop& BlueHeadless() {
    static THeadlessDesktop& headless = []() -> THeadlessDesktop& {
        THeadlessDesktop& h = UseHeadlessBackend();
        TNuvSimpleGradientThemeRenderer::Init();
        NuvThemeServices().SelectThemeRenderer(TNuvSimpleGradientThemeRenderer::GetThemeRendererName());
        NuvThemeServices().ActivateColorScheme("Blue");
        return h;
    }();
    return headless;
}
