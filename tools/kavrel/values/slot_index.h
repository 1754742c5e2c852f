// Indexes as the user writes them, in paths (channels[7]), document keys ("7") and CSV
// cells: decimal digits with an optional minus sign. A message quotes an index as it was
// written, however many digits it has, and names the range that it missed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "values/families.h"

namespace kavrel::tool {

// The number that `text` writes, or nullopt unless it is decimal digits with an optional
// minus sign. A number beyond the range of long long reads as its nearest end, which no
// slot or position reaches.
std::optional<long long> ParseIndex(std::string_view text);

// The slot of `family` that `written` names; a Failure naming `where` when it is no index
// or out of range.
int SlotNamed(const Family& family, const std::string& written, const std::string& where);

// A Failure unless 0 <= slot < family.slots; `written` is the index as the input wrote it
// (empty: the number itself).
void CheckSlot(const Family& family, long long slot, const std::string& where, const std::string& written = "");

}  // namespace kavrel::tool
