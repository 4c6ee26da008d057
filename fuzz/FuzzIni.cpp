// Ini files from anywhere: reading must neither crash nor lose bytes. What a save writes reads
// back to the same text, a value written back unchanged changes nothing, and a value written
// reads back as written.

#include "platform/core/IniFiles.h"
#include "platform/core/Strings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TMemIniFile ini("");
    ini.SetText(bytes);
    const std::string saved = ini.Text();
    TMemIniFile again("");
    again.SetText(saved);
    if (again.Text() != saved) std::abort();

    TStringList sections;
    ini.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i) {
        TStringList keys;
        ini.ReadSection(sections[i], keys);
        for (int k = 0; k < keys.Count(); ++k) {
            const std::string value = ini.ReadString(sections[i], keys[k], "");
            try {
                ini.WriteString(sections[i], keys[k], value);
            } catch (const EIniFileException&) {
                continue; // a name that cannot be written as it was read
            }
            if (ini.ReadString(sections[i], keys[k], "\x01") != value) std::abort();
        }
    }
    if (ini.Text() != saved) std::abort(); // nothing changed, nothing written differently

    try {
        ini.WriteString("Fuzz", "Key", "a value");
    } catch (const EIniFileException&) {
        std::abort();
    }
    if (ini.ReadString("fuzz", "KEY", "") != "a value") std::abort();
    return 0;
}
