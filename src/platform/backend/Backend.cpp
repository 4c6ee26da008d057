#include "platform/backend/Backend.h"

#include "platform/backend/Headless.h"
#include "platform/backend/Sdl.h"

std::unique_ptr<TBackend> CreateDefaultBackend() {
    if (auto sdl = CreateSdlBackend()) return sdl;
    return std::make_unique<THeadlessBackend>();
}
