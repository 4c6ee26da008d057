// HTML text from anywhere, shown by a label's renderer on a small form: parsing with and without
// wrapping, laying out, painting, hit-testing and regenerating must neither crash nor take time
// or memory out of proportion to the input, and the regenerated HTML must read back as the same
// text. The first byte picks the wrapping width, so the corpus can aim at narrow and wide lines.

#include "controls/text/NuvHTMLRender.h"
#include "platform/forms/Forms.h"
#include "platform/forms/HeadlessDesktop.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static THeadlessDesktop& headless = UseHeadlessBackend();
    if (size == 0) return 0;
    const int width = int(data[0]) * 2 - 40; // -40 .. 470: none, narrower than a character, wide
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    auto form = std::make_unique<TForm>(nullptr);
    form->SetBoundsRect(TRect::FromSize(10, 10, 200, 120));
    form->Show();
    TNuvHTMLRender render;
    render.Control = form.get(); // embedded controls become the form's windows
    render.Data().DefaultFont = "Courier New";
    render.Data().DefaultHeight = -12;
    render.OnVariableNeeded = [](TObject*, const std::string& name, std::string& value) { value = name; };

    for (const bool wrap : {true, false}) {
        render.PrepareText(text, width, wrap);
        TBitmap b(120, 80);
        render.DrawText(b.Canvas(), {0, 0}, TRect{2, 2, 118, 78}, clNone);
        std::string href;
        (void)render.IsCursorOverLink({20, 10}, {0, 0}, TRect{2, 2, 118, 78}, href);
        render.SelectNextSuitableItem();
        const std::string plain = render.AsText();
        const std::string html = render.Data().GenerateHTML();
        render.PrepareText(html, width, wrap);
        if (render.AsText() != plain) std::abort(); // regenerated HTML reads differently
    }
    render.Data().ClearArray();
    form.reset();
    headless.Pump();
    return 0;
}
