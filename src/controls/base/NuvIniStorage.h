#pragma once
// The ini storage controls keep their settings in: the button bar its layout, the multi-column
// list its column widths. Each control chooses with its IniUse: none, the storage linked to it,
// or the one the application shares among all controls.

#include <cstdint>
#include <functional>
#include <string>

class TCustomIniFile;
class TObject;
struct TEnumInfo;

enum TNuvIniUse : std::uint8_t { ioNone, ioUseLink, ioUseGlobal };
[[nodiscard]] const TEnumInfo& NuvIniUseInfo();

// Raised after a control read its settings from the storage, or wrote them, in Section.
using TNuvIniCtrlEvent =
    std::function<void(TObject* Sender, TCustomIniFile& aIniCtrl, const std::string& Section)>;

// The storage ioUseGlobal stands for (not owned: the application keeps it alive while it is set),
// shared by every control; none by default.
void NuvSetGlobalIniFile(TCustomIniFile* Value);
[[nodiscard]] TCustomIniFile* NuvGlobalIniFile();
// The storage Use selects: Link for ioUseLink, the shared one for ioUseGlobal; nullptr for ioNone
// and when the one selected is not there.
[[nodiscard]] TCustomIniFile* NuvIniStorage(TNuvIniUse Use, TCustomIniFile* Link);
