#pragma once
// The button bar's sections and their items, and the two places they are kept: a text file of
// their own and ini-style sections. Both readers take what they can use from a damaged or hostile
// store: counts are clamped, an unreadable file changes nothing, and a missing item count never
// empties a section.

#include "controls/base/NuvIniStorage.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class TCustomIniFile;
class TNuvButtonBar;
class TNuvButtonBarSection;

enum TNuvBBIniSaveOption : std::uint8_t {
    ssSectionName,
    ssSectionListIndex,
    ssIconState,
    ssItemNames,
    ssItemImageIndex,
    ssSectionScrollPos,
    ssSectionHint,
    ssSectionOpen,
    ssItemHint,
    ssItemEnabled
};
// Bit n for option n.
using TNuvBBIniSaveOptions = unsigned;
inline constexpr TNuvBBIniSaveOptions NuvBBOption(TNuvBBIniSaveOption o) {
    return 1u << o;
}

class TNuvButtonBarStore {
public:
    // More sections or items than this in a stored layout are not read.
    static constexpr int MaxStoredSections = 1000;
    static constexpr int MaxStoredItems = 10000;
    // Nor more items than this in all its sections together.
    static constexpr int MaxStoredTotalItems = 100000;

    // The sections belong to aBar, which hears when a reader replaces them.
    explicit TNuvButtonBarStore(TNuvButtonBar& aBar) : FBar(aBar) {}
    TNuvButtonBarStore(const TNuvButtonBarStore&) = delete;
    TNuvButtonBarStore& operator=(const TNuvButtonBarStore&) = delete;

    [[nodiscard]] int Count() const { return int(FSections.size()); }
    // Raises std::out_of_range outside the sections.
    [[nodiscard]] TNuvButtonBarSection& At(int Index) const;
    // Index clamped to the sections.
    TNuvButtonBarSection& Insert(int Index);
    void Erase(int Index);
    void Move(int CurIndex, int NewIndex);
    void Clear();
    // The visible section at or after Index, wrapping; -1 without one.
    [[nodiscard]] int FirstVisibleFrom(int Index) const;

    // ---- the text form
    // Loading reads the whole text first and changes nothing when it is not a layout (the
    // result is then false); otherwise the bar's sections are replaced and the first visible
    // one opens.
    bool LoadFromStream(std::istream& stream);
    void StoreToStream(std::ostream& stream) const;
    // A missing file loads nothing (false). Storing raises std::runtime_error naming the file
    // when it cannot be written.
    bool LoadFromFile(const std::string& filename);
    void StoreToFile(const std::string& filename) const;

    // ---- the ini form: in IniSection under IniKey, with the options of IniSaveOptions
    // A stored count of 0 (or none at all) leaves the sections there are; a count keeps the
    // sections there are up to it. The open section is read when the options say so.
    void LoadFromIni(TCustomIniFile& Ini);
    void StoreToIni(TCustomIniFile& Ini) const;
    // Through the storage IniUse selects; nothing with ioNone.
    void ReadIniSettings();
    void WriteIniSettings() const;

    [[nodiscard]] const std::string& IniKey() const { return FIniKey; }
    void SetIniKey(const std::string& Value) { FIniKey = Value; }
    [[nodiscard]] const std::string& IniSection() const { return FIniSection; }
    void SetIniSection(const std::string& Value) { FIniSection = Value; }
    // Not owned: the caller keeps it alive while the bar refers to it.
    [[nodiscard]] TCustomIniFile* IniLink() const { return FIniLink; }
    void SetIniLink(TCustomIniFile* Value) { FIniLink = Value; }
    [[nodiscard]] TNuvBBIniSaveOptions IniSaveOptions() const { return FIniSaveOptions; }
    void SetIniSaveOptions(TNuvBBIniSaveOptions Value) { FIniSaveOptions = Value; }
    [[nodiscard]] TNuvIniUse IniUse() const { return FIniUse; }
    void SetIniUse(TNuvIniUse Value) { FIniUse = Value; }

private:
    [[nodiscard]] bool Has(TNuvBBIniSaveOption o) const { return (FIniSaveOptions & NuvBBOption(o)) != 0; }

    TNuvButtonBar& FBar;
    std::vector<std::unique_ptr<TNuvButtonBarSection>> FSections;
    std::string FIniSection = "Common";
    std::string FIniKey = "ButtonBar";
    TCustomIniFile* FIniLink = nullptr;
    TNuvBBIniSaveOptions FIniSaveOptions = 31;
    TNuvIniUse FIniUse = ioNone;
};
