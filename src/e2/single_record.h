// The working record of a family that owns a region of exactly one slot (pins, status,
// settings): an indexed record whose only slot is 0, so its transfers take no index and
// always succeed.
#pragma once

#include <cstdint>

#include "e2/indexed_record.h"
#include "e2/region_table.h"

namespace kavrel::txcvr {

template <const e2::Region& kRegion, const auto& kTable>
class SingleRecord {
 public:
  static_assert(kRegion.slots == 1, "a single record's region holds exactly one slot");
  static constexpr std::size_t kRecordSize = e2::IndexedRecord<kTable>::kRecordSize;

  std::int32_t Read() { return record_.Read(0); }
  std::int32_t Write() const { return record_.Write(0); }
  std::int32_t Get(const char* name, void* value) const { return record_.Get(name, value); }
  std::int32_t Set(const char* name, const void* value) { return record_.Set(name, value); }

  // The record's bytes, for a second table that owns another part of the same record.
  RecordBytes<kRecordSize>& bytes() { return record_.bytes(); }

 private:
  e2::IndexedRecord<kTable> record_{{kRegion}};
};

}  // namespace kavrel::txcvr
