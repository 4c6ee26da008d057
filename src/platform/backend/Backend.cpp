#include "platform/backend/Backend.h"

#include "platform/backend/Headless.h"

std::unique_ptr<TBackend> CreateDefaultBackend() {
    return std::make_unique<THeadlessBackend>();
}
