// Scan tables: 8 slots of ScanTableRecord, 30 plain 32-bit little-endian entries each.
// Entries are addressed by number on the working record, not by name.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kavrel::e2::scan_tables {

inline constexpr std::size_t kRecordSize = 120;
inline constexpr std::int32_t kEntries = 30;  // entry s is bytes 4s to 4s + 3 of the record

std::int32_t Read(std::int32_t index);
std::int32_t Write(std::int32_t index);
// Entry `slot` (0 to 29) of the working record into or out of a 4-byte ElementValue;
// 0 and nothing touched for any other slot.
std::int32_t GetEntry(std::int32_t slot, void* value);
std::int32_t SetEntry(std::int32_t slot, const void* value);

}  // namespace kavrel::e2::scan_tables
