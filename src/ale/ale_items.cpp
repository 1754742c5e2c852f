/*
 * Turns a table item or a setting row into a codec search and passes on its 1 or 0.
 */
#include "ale/ale_items.h"

#include "ale/record_codec.h"
#include "ale/record_format.h"

namespace kavrel::ale {

static_assert(table_items::kTxOrderwireMessage.dataLength == kAnyLengthRoom,
              "a message extraction fills at most the host's message buffer");

std::int32_t ExtractTableItem(const TableItem& item, std::int32_t index, void* buffer) {
  // A message varies in length, so kAnyLength accepts any and stores at most 92 bytes.
  const std::int32_t length = item.rule == DataLengthRule::kMessage ? kAnyLength : item.dataLength;
  // Only the low 8 bits count: index 257 finds element 1.
  return ALEFindElementRecord(item.group, item.item, static_cast<std::uint8_t>(index & 0xFF),
                              static_cast<std::uint8_t*>(buffer), length);
}

std::int32_t ExtractSetting(const SettingRow& row, void* buffer) {
  return ALEFindSettingRecord(row.group, row.item, static_cast<std::uint8_t*>(buffer), row.length);
}

}  // namespace kavrel::ale
