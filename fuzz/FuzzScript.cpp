// UI scripts from anywhere, run against a small form: a script that cannot run must stop with a
// message, never crash. Snapshots are left out, since a script names the file they write.

#include "platform/forms/Forms.h"
#include "platform/script/ScriptRunner.h"
#include "platform/forms/HeadlessDesktop.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

std::string WithoutSnapshots(std::string_view script) {
    std::string kept;
    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        const std::string_view line = script.substr(0, end);
        if (line.find("snapshot") == std::string_view::npos) (kept += line) += '\n';
        if (end == std::string_view::npos) break;
        script.remove_prefix(end + 1);
    }
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static THeadlessDesktop& headless = UseHeadlessBackend();
    auto form = std::make_unique<TForm>(nullptr);
    form->SetName("Main");
    form->SetBoundsRect(TRect::FromSize(20, 20, 160, 100));
    form->Show();
    headless.Pump();

    TScriptRunner runner(headless);
    const TScriptResult result =
        runner.Run(WithoutSnapshots(std::string_view(reinterpret_cast<const char*>(data), size)));
    if (!result.Ok && result.Message.empty()) std::abort();
    form.reset();
    headless.Pump();
    return 0;
}
