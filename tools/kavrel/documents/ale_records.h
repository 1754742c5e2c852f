// An ALE map read as the list of what it holds, in map order, without losing a byte: every
// record that an append of the library would write byte for byte, and everything else kept
// as raw bytes with the reason it cannot be named.
//
// A record is the marker byte FF, twelve header characters (group, item, class code and
// format code as hexadecimal byte pairs), the data as hexadecimal pairs and the byte 00. A
// record is named only when an append writes exactly its bytes again: upper-case digits,
// a known item, the item's class code and format code 2, the item's data length (for a
// message: its length byte plus two, at most the 92 bytes an extraction returns), the
// first with its key in the map, and, for a setting, inside a whole block of its group in
// block order (the groups are appended whole). Anything else is raw: a damaged or foreign
// record, a duplicate key, bytes between records, a record cut off at the end of the map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalog/ale_items.h"
#include "input/input_files.h"

namespace kavrel::tool {

struct AleEntry {
  enum class Kind { kElement, kGroup, kRaw };
  Kind kind;
  std::size_t offset;  // the bytes of the map that the entry stands for
  std::size_t size;
  const catalog::AleTableItem* item = nullptr;       // kElement: the table or message item
  std::uint8_t index = 0;                            // kElement: the element index, data byte 0
  const catalog::AleSettingsGroup* group = nullptr;  // kGroup: the block's group
  std::string reason;                                // kRaw: why it is not named
  bool known = false;                                // a record whose header names a known item, named or not
};

// The map's entries, in map order; together they cover every byte of the map once.
std::vector<AleEntry> ReadAleEntries(const Bytes& map);

}  // namespace kavrel::tool
