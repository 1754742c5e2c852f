// Scan tables: 8 slots of ScanTableRecord, 30 plain 32-bit little-endian entries each.
// Entries are addressed by number on the working record, not by name: entry s is bytes
// 4s to 4s + 3 of the record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "e2/region_table.h"
#include "e2/slot_rule.h"

namespace kavrel::e2::scan_tables {

inline constexpr std::size_t kRecordSize = 120;
inline constexpr std::int32_t kEntries = 30;
static_assert(kRecordSize == std::size_t{kEntries} * 4, "the entries fill the record exactly");

inline constexpr SlotRule<kRecordSize> kSlots{{regions::kScanTables}};

}  // namespace kavrel::e2::scan_tables
