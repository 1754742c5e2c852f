/*
 * Moves scan tables between the image and one working record, whose 32-bit entries are read and
 * changed by number. SetEntry touches only that record, so a change reaches the image at the next
 * Write, and a successful Read before then discards it.
 */
#include "e2/families/scan_tables.h"

#include "e2/slot_rule.h"
#include "engine/little_endian.h"

namespace kavrel::e2::scan_tables {
namespace {
constexpr std::size_t kEntryBytes = 4;
static_assert(kRecordSize == kEntries * kEntryBytes, "the entries fill the record exactly");

constinit RecordBytes<kRecordSize> workingRecord{};
constexpr SlotRule<kRecordSize> kSlots{{regions::kScanTables}};

bool IsEntry(std::int32_t slot) { return slot >= 0 && slot < kEntries; }
// Checks nothing, so callers test IsEntry first; slot 29, the last, starts at byte 116 of 120.
std::uint8_t* Entry(std::int32_t slot) {
  return workingRecord.data() + static_cast<std::size_t>(slot) * kEntryBytes;
}
}  // namespace

std::int32_t Read(std::int32_t index) { return kSlots.Read(index, workingRecord); }
std::int32_t Write(std::int32_t index) { return kSlots.Write(index, workingRecord); }

std::int32_t GetEntry(std::int32_t slot, void* value) {
  if (!IsEntry(slot)) {
    return 0;
  }
  StoreU32LE(LoadU32LE(Entry(slot)), value);
  return 1;
}

std::int32_t SetEntry(std::int32_t slot, const void* value) {
  if (!IsEntry(slot)) {
    return 0;
  }
  StoreU32LE(LoadU32LE(value), Entry(slot));
  return 1;
}

}  // namespace kavrel::e2::scan_tables
