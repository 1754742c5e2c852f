#include "e2/families/selcall_history.h"

#include "e2/slot_rule.h"
#include "engine/element_access.h"

namespace kavrel::e2::selcall_history {
namespace {
// One working record serves both boxes: reading one box and writing the other copies an
// entry across.
constinit RecordBytes<kRecordSize> workingRecord{};
constexpr SlotRule<kRecordSize> kInBox{{regions::kSelcallInBox}};
constexpr SlotRule<kRecordSize> kOutBox{{regions::kSelcallOutBox}};
}  // namespace

std::int32_t ReadInBox(std::int32_t index) { return kInBox.Read(index, workingRecord); }
std::int32_t WriteInBox(std::int32_t index) { return kInBox.Write(index, workingRecord); }
std::int32_t ReadOutBox(std::int32_t index) { return kOutBox.Read(index, workingRecord); }
std::int32_t WriteOutBox(std::int32_t index) { return kOutBox.Write(index, workingRecord); }
std::int32_t GetElement(const char* name, void* value) {
  return kavrel::GetElement(kFields, workingRecord, name, value);
}
std::int32_t SetElement(const char* name, const void* value) {
  return kavrel::SetElement(kFields, workingRecord, name, value);
}

}  // namespace kavrel::e2::selcall_history
