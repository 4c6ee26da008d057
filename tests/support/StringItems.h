#pragma once
// A string list's items as a vector, so a whole list compares in one expectation.

#include "platform/core/Strings.h"

#include <string>
#include <vector>

inline std::vector<std::string> Items(const TStrings& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(list[i]);
    return items;
}
