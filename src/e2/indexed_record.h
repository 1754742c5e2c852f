// The working record of a family held in indexed slots (channels, ID book, phone book): its
// bytes, the slot transfer over the family's areas, and named element access through the
// family's layout table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "e2/region_table.h"
#include "e2/slot_rule.h"
#include "engine/element_access.h"

namespace kavrel::e2 {

template <const auto& kTable, std::size_t AreaCount = 1>
class IndexedRecord {
 public:
  static constexpr std::size_t kRecordSize = std::remove_cvref_t<decltype(kTable)>::kRecordSize;

  consteval explicit IndexedRecord(const std::array<Region, AreaCount>& areas) : slots_(areas) {}

  std::int32_t Read(std::int32_t index) { return slots_.Read(index, bytes_); }
  std::int32_t Write(std::int32_t index) const { return slots_.Write(index, bytes_); }
  std::int32_t Get(const char* name, void* value) const {
    return GetElement(kTable, bytes_, name, value);
  }
  std::int32_t Set(const char* name, const void* value) {
    return SetElement(kTable, bytes_, name, value);
  }

  // The record's bytes, for a second table that owns another part of the same record.
  RecordBytes<kRecordSize>& bytes() { return bytes_; }

 private:
  SlotRule<kRecordSize, AreaCount> slots_;
  RecordBytes<kRecordSize> bytes_{};
};

}  // namespace kavrel::e2
