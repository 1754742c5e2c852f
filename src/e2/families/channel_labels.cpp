/*
 * Carries one label at a time through a shared working record. Read and Write move it by slot
 * index; GetLabel and SetLabel touch only the record.
 */
#include "e2/families/channel_labels.h"

#include "e2/slot_rule.h"
#include "engine/fixed_text.h"

namespace kavrel::e2::channel_labels {
namespace {
constinit RecordBytes<kRecordSize> workingRecord{};
constexpr SlotRule<kRecordSize> kSlots{{regions::kChannelLabels}};
// Both label copies span kLabelWidth bytes of the record, so a wider label would overrun it.
static_assert(kLabelWidth == kRecordSize, "the label fills its whole record");
}  // namespace

std::int32_t Read(std::int32_t index) { return kSlots.Read(index, workingRecord); }
std::int32_t Write(std::int32_t index) { return kSlots.Write(index, workingRecord); }
std::int32_t GetLabel(void* text) {
  CopyFixedText(workingRecord.data(), text, kLabelWidth);
  return 1;
}
std::int32_t SetLabel(const void* text) {
  CopyFixedText(text, workingRecord.data(), kLabelWidth);
  return 1;
}

}  // namespace kavrel::e2::channel_labels
