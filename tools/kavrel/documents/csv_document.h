// A slotted family as CSV: a header row whose first cell is the family's name and whose
// other cells are element names, then one row per slot whose first cell is the slot index.
//
//   channels,ChannelNumber,RXFrequency,TXFrequency,...
//   0,1,14250000,14250000,...
//
// Numbers are decimal; texts keep printable ASCII as it is and write any other byte as
// \xHH and a backslash as \\. An applied CSV may hold any subset of the columns and rows.
#pragma once

#include <string>

#include "documents/catalog.h"

namespace kavrel::tool {

std::string DumpCsv(const Family& family);

// True when the document is CSV rather than JSON (its first visible character is neither
// "{" nor "[").
bool LooksLikeCsv(const std::string& document);

// Applies a CSV document; `source` names it in messages, with line and column.
void ApplyCsv(const std::string& document, bool truncate, const std::string& source);

}  // namespace kavrel::tool
