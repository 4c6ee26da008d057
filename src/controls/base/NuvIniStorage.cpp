// Choosing the ini storage a control keeps its settings in.

#include "controls/base/NuvIniStorage.h"

#include "platform/core/PublishedProperties.h"

#include <array>
#include <string_view>

namespace {
// A single process-wide pointer, not owned, null until set. The setter and getter do no locking.
TCustomIniFile* GGlobalIni = nullptr;
} // namespace

const TEnumInfo& NuvIniUseInfo() {
    // The order of the names must match the enum values, ioNone being 0.
    static constexpr std::array<std::string_view, 3> Names{"ioNone", "ioUseLink", "ioUseGlobal"};
    static const TEnumInfo info{"TNuvIniUse", Names};
    return info;
}

void NuvSetGlobalIniFile(TCustomIniFile* Value) {
    GGlobalIni = Value;
}

TCustomIniFile* NuvGlobalIniFile() {
    return GGlobalIni;
}

TCustomIniFile* NuvIniStorage(TNuvIniUse Use, TCustomIniFile* Link) {
    // ioUseLink returns Link even when it is null. ioNone, and any value outside the three, gives
    // nullptr.
    switch (Use) {
    case ioUseLink:
        return Link;
    case ioUseGlobal:
        return NuvGlobalIniFile();
    case ioNone:
        break;
    }
    return nullptr;
}
