/*
 * Keeps the process's visual-styles engine in a function-local static that starts as
 * TNuvNoVisualStyles on first use; installing one swaps it in and hands the old one back.
 */
#include "themes/NuvVisualStyles.h"

#include <utility>

namespace {

std::unique_ptr<INuvVisualStyles>& EngineSlot() {
    static std::unique_ptr<INuvVisualStyles> engine = std::make_unique<TNuvNoVisualStyles>();
    return engine;
}

} // namespace

INuvVisualStyles& NuvVisualStyles() {
    return *EngineSlot();
}

std::unique_ptr<INuvVisualStyles> NuvSetVisualStyles(std::unique_ptr<INuvVisualStyles> Engine) {
    if (!Engine) Engine = std::make_unique<TNuvNoVisualStyles>();
    return std::exchange(EngineSlot(), std::move(Engine));
}
