/*
 * Edits ID book entries through one working record, which keeps its bytes until the next
 * successful Read, whichever index is then written.
 */
#include "e2/id_book.h"

#include "e2/slot_transfer.h"
#include "interface/element_access.h"

namespace kavrel::e2::id_book {
namespace {
constinit RecordBytes<kRecordSize> workingRecord{};
// Bank order fixes the numbering: index 49 is the first bank's last slot, index 50 the second's
// first, at offset 21736.
constexpr SlotRule<kRecordSize, 2> kSlots{{regions::kIDBookFirstBank, regions::kIDBookSecondBank}};
}  // namespace

std::int32_t Read(std::int32_t index) { return kSlots.Read(index, workingRecord); }
std::int32_t Write(std::int32_t index) { return kSlots.Write(index, workingRecord); }
std::int32_t GetElement(const char* name, void* value) {
  return kavrel::GetElement(kFields, workingRecord, name, value);
}
std::int32_t SetElement(const char* name, const void* value) {
  return kavrel::SetElement(kFields, workingRecord, name, value);
}

}  // namespace kavrel::e2::id_book
