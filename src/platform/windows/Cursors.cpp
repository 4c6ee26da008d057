/*
 * Converts cursor values to and from text through a table of named cursor constants; a value
 * without a name is written and read as decimal, so any int survives the round trip.
 */
#include "platform/windows/Cursors.h"

#include "platform/core/Classes.h"

#include <charconv>

namespace {
struct TCursorName {
    TCursor Value;
    std::string_view Name;
};
// Both lookups walk this table in order, so the first matching entry decides.
constexpr TCursorName CursorNames[] = {
    {crDefault, "crDefault"},     {crNone, "crNone"},           {crArrow, "crArrow"},
    {crCross, "crCross"},         {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
    {crAppStart, "crAppStart"},   {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
};
} // namespace

std::string CursorToString(TCursor cursor) {
    for (const auto& c : CursorNames)
        if (c.Value == cursor) return std::string(c.Name);
    // For example 5, which has no name, becomes "5".
    return std::to_string(cursor);
}

bool StringToCursor(std::string_view text, TCursor& cursor) {
    for (const auto& c : CursorNames)
        if (SameText(c.Name, text)) {
            cursor = c.Value;
            return true;
        }
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Decimal counts only when from_chars consumed every character: "12x", " 3" and "" fail and
    // leave cursor unchanged, while "-4" gives -4, the value of crIBeam.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    cursor = v;
    return true;
}
