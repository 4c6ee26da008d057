#pragma once
// Installs a visual-styles engine for the scope of a test and gives the previous one back
// afterwards, also when the test fails.

#include "themes/NuvVisualStyles.h"

#include <memory>

class TVisualStylesScope {
public:
    explicit TVisualStylesScope(std::unique_ptr<INuvVisualStyles> engine)
        : FPrevious(NuvSetVisualStyles(std::move(engine))) {}
    ~TVisualStylesScope() { NuvSetVisualStyles(std::move(FPrevious)); }
    TVisualStylesScope(const TVisualStylesScope&) = delete;
    TVisualStylesScope& operator=(const TVisualStylesScope&) = delete;

private:
    std::unique_ptr<INuvVisualStyles> FPrevious;
};
