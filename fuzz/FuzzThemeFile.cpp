// Theme documents from anywhere: loading, checking, and saving into them must neither crash nor
// take time or memory out of proportion to the input, and what a save writes must load back.

#include "themes/NuvThemesSGThemeRenderer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TNuvSimpleGradientThemeRenderer r;
    r.ActivateTheme("Velisto", "Blue");
    (void)r.LoadThemeFromStream(bytes, "Blue");
    (void)r.CheckThemeStream(bytes);

    std::string merged = bytes;
    if (r.SaveThemeToStream(merged, "Fuzz", "Saved")) {
        TNuvSimpleGradientThemeRenderer back;
        if (!back.LoadThemeFromStream(merged, "Saved")) std::abort();
    } else if (merged != bytes) {
        std::abort(); // a refused save leaves the content alone
    }
    return 0;
}
