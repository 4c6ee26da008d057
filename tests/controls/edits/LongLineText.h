#pragma once
// One long line of words for the long-line tests of the edit and the memo: letters that form
// ligatures, kerned pairs, numbers and spaces, so that rows and shaping pieces fall at varied
// places.

#include "platform/text/Text.h"

#include <string>

// Marks: the accent is a combining mark of its own (else the letter holds it).
inline std::string LongLine(int scalars, bool marks = true) {
    std::string text;
    for (int i = 0; int(DecodeUTF8(text).size()) < scalars; ++i)
        text += std::string("Waffle office, ") + (marks ? "cafe\xCC\x81" : "caf\xC3\xA9") + " AVATAR " +
                std::to_string(1000 + i) + " / fjord ";
    return text;
}
