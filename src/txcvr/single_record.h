// The working record of a family that owns a region of exactly one slot (pins, status,
// settings): its bytes, the slot transfer of that one slot, and named element access
// through the family's layout table.
#pragma once

#include <cstdint>
#include <type_traits>

#include "e2/region_table.h"
#include "e2/slot_transfer.h"
#include "interface/element_access.h"

namespace kavrel::txcvr {

template <const e2::Region& kRegion, const auto& kTable>
class SingleRecord {
 public:
  static constexpr std::size_t kRecordSize = std::remove_cvref_t<decltype(kTable)>::kRecordSize;
  static_assert(kRegion.slots == 1, "a single record's region holds exactly one slot");

  // Slot 0 of a one-slot region is always in range, so both transfers return 1.
  std::int32_t Read() { return kSlot.Read(0, bytes_); }
  std::int32_t Write() const { return kSlot.Write(0, bytes_); }
  std::int32_t Get(const char* name, void* value) const {
    return GetElement(kTable, bytes_, name, value);
  }
  std::int32_t Set(const char* name, const void* value) {
    return SetElement(kTable, bytes_, name, value);
  }

  // The record's bytes, for a second table that owns another part of the same record.
  RecordBytes<kRecordSize>& bytes() { return bytes_; }

 private:
  static constexpr e2::SlotRule<kRecordSize> kSlot{{kRegion}};
  RecordBytes<kRecordSize> bytes_{};
};

}  // namespace kavrel::txcvr
