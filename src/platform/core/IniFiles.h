#pragma once
// Ini-style settings storage: sections of key=value lines in a UTF-8 text file.
//
// The file format, as read:
//  - LF and CR LF both end a line; a UTF-8 byte order mark at the start is skipped.
//  - "[name]" starts a section (blanks around the name do not count, text after the ']' is
//    ignored); a line starting with '[' without a ']' is malformed.
//  - A line starting with ';' or '#' is a comment; an empty line is blank.
//  - Any other line with an '=' is an entry: the key is what comes before the first '=' (blanks
//    around it do not count), the value everything after it, exactly, '=' and blanks included.
//  - Anything else (a line without '=', an entry before the first section) is malformed: never
//    read, never fatal.
// Section and key names match without regard to the letter case of ASCII letters. A section
// that appears twice is one section; of a key that appears twice in a section the first counts.
//
// Saving writes the whole file atomically (SaveWholeFile): sections and keys in their order,
// comments, blank and malformed lines where they were, in the file's own line breaks. A missing
// file is an empty one; a file that exists but cannot be read raises EIniFileException when the
// object is made, so that a later save never replaces settings that were never seen.

#include "platform/core/Classes.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TStrings;

// Raised for a file that cannot be read or written (the message names it) and for a name or
// value the format cannot hold (a line break anywhere, an '=' in a key, a ']' in a section name,
// a key starting with '[', ';' or '#').
class EIniFileException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TCustomIniFile : public TObject {
    NUV_CLASS_INFO(TObject)

public:
    explicit TCustomIniFile(std::string fileName) : FFileName(std::move(fileName)) {}

    [[nodiscard]] const std::string& FileName() const { return FFileName; }

    [[nodiscard]] virtual std::string ReadString(std::string_view section, std::string_view ident,
                                                 std::string_view defaultValue) const = 0;
    virtual void WriteString(std::string_view section, std::string_view ident, std::string_view value) = 0;
    // Decimal, or hexadecimal after "$" or "0x", blanks around ignored; anything else (also a
    // number outside the int range) reads as defaultValue.
    [[nodiscard]] virtual int ReadInteger(std::string_view section, std::string_view ident,
                                          int defaultValue) const;
    virtual void WriteInteger(std::string_view section, std::string_view ident, int value);
    // A number is true when not 0; "True" and "False" (any letter case) are read too; anything
    // else reads as defaultValue. Written as "1" and "0".
    [[nodiscard]] virtual bool ReadBool(std::string_view section, std::string_view ident,
                                        bool defaultValue) const;
    virtual void WriteBool(std::string_view section, std::string_view ident, bool value);

    // The section is in the file (even when it holds no entries).
    [[nodiscard]] virtual bool SectionExists(std::string_view section) const = 0;
    [[nodiscard]] virtual bool ValueExists(std::string_view section, std::string_view ident) const = 0;
    // Each fills strings (cleared first) in file order: the section's keys; the section names;
    // the section's entries as key, the list's NameValueSeparator, value (so Values reads them).
    virtual void ReadSection(std::string_view section, TStrings& strings) const = 0;
    virtual void ReadSections(TStrings& strings) const = 0;
    virtual void ReadSectionValues(std::string_view section, TStrings& strings) const = 0;
    virtual void EraseSection(std::string_view section) = 0;
    virtual void DeleteKey(std::string_view section, std::string_view ident) = 0;
    // Writes what is held to FileName; a failure raises EIniFileException naming the file.
    virtual void UpdateFile() = 0;

private:
    std::string FFileName;
};

// The whole file in memory: reads and writes change only memory until UpdateFile.
class TMemIniFile : public TCustomIniFile {
    NUV_CLASS_INFO(TCustomIniFile)

public:
    // Reads the file (see the top of this file for a missing or unreadable one). An empty name
    // makes storage that is never read from or written to a file.
    explicit TMemIniFile(std::string fileName);

    [[nodiscard]] std::string ReadString(std::string_view section, std::string_view ident,
                                         std::string_view defaultValue) const override;
    void WriteString(std::string_view section, std::string_view ident, std::string_view value) override;
    [[nodiscard]] bool SectionExists(std::string_view section) const override;
    [[nodiscard]] bool ValueExists(std::string_view section, std::string_view ident) const override;
    void ReadSection(std::string_view section, TStrings& strings) const override;
    void ReadSections(TStrings& strings) const override;
    void ReadSectionValues(std::string_view section, TStrings& strings) const override;
    void EraseSection(std::string_view section) override;
    void DeleteKey(std::string_view section, std::string_view ident) override;
    void UpdateFile() override;

    // The file's text as it would be saved. SetText replaces everything held by such text and
    // Clear empties it; neither writes the file (a TIniFile too writes at its next change).
    [[nodiscard]] std::string Text() const;
    void SetText(std::string_view text);
    void Clear();

protected:
    // Runs after every change (TIniFile writes it through).
    virtual void Changed() {}

private:
    // A line as read or written, kept byte for byte so that saving changes only what was changed.
    struct TLine {
        std::string Text;
        std::string Key;                         // an entry's key, blanks around it removed
        std::size_t ValueAt = std::string::npos; // an entry's value starts here in Text
        // The line's own break as read, with every carriage return before it ("\r\r\n" too);
        // empty for a new line or a last line without one, which end with the file's break.
        std::string Break;
        [[nodiscard]] bool Entry() const { return ValueAt != std::string::npos; }
    };
    struct TSection {
        std::string Name;
        std::string Header; // the header line as read, or "[Name]"
        std::vector<TLine> Lines;
        // Folded key -> index of its first entry line.
        std::unordered_map<std::string, std::size_t> Index;
        std::string HeaderBreak; // as TLine::Break
        void Reindex();
        [[nodiscard]] const TLine* Find(std::string_view key) const;
    };

    [[nodiscard]] const TSection* FindSection(std::string_view name) const;
    [[nodiscard]] TSection* FindSection(std::string_view name);
    void Parse(std::string_view text);

    // Lines before the first section header.
    std::vector<TLine> FPreamble;
    std::vector<TSection> FSections;
    // Folded section name -> index in FSections, so that a file of many sections reads and
    // looks up in linear time.
    std::unordered_map<std::string, std::size_t> FSectionIndex;
    std::string FLineBreak = "\n";
};

// The same model, writing the file after every change (each Write*, EraseSection, DeleteKey).
// When that save fails the change stays in memory and EIniFileException names the file.
class TIniFile : public TMemIniFile {
    NUV_CLASS_INFO(TMemIniFile)

public:
    explicit TIniFile(std::string fileName) : TMemIniFile(std::move(fileName)) {}

protected:
    void Changed() override { UpdateFile(); }
};
