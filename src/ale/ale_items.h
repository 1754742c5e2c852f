// The ALE item operations: appends and extractions of table elements and messages
// (table_items.h) and of settings (settings_groups.h), over the record codec. The appends
// are templates over the item, so that the marker and header characters of every record
// they write are worked out at compile time.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "ale/record_codec.h"
#include "ale/record_format.h"
#include "ale/settings_groups.h"
#include "ale/table_items.h"

namespace kavrel::ale {

// Writes one record of the item from data and returns the data length written: dataLength
// bytes, or data byte 1 + 2 for a message. The length is returned even when the map is
// full and the record was cut or dropped.
template <const TableItem& kItem>
std::int32_t AppendTableItem(const void* data) {
  static constexpr RecordHead kHead = MakeRecordHead(kItem.group, kItem.item, kItem.classCode, kFormatCode);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  const std::int32_t length = kItem.rule == DataLengthRule::kMessage ? std::int32_t{bytes[1]} + 2 : kItem.dataLength;
  const RecordShape shape{kHead, static_cast<std::uint32_t>(length)};
  ALEWriteRecords({&shape, 1}, bytes);
  return length;
}

// Finds the element whose index is the low 8 bits of `index`. 1 when found with an
// accepted length, else 0 (see ALEFindElementRecord for what a failure leaves in buffer).
std::int32_t ExtractTableItem(const TableItem& item, std::int32_t index, void* buffer);

// The records of a settings block, one per row in row order.
template <std::size_t RowCount>
constexpr std::array<RecordShape, RowCount> SettingsRecords(const SettingsGroup<RowCount>& group) {
  std::array<RecordShape, RowCount> shapes{};
  for (std::size_t i = 0; i < RowCount; ++i) {
    const SettingRow& row = group.Rows()[i];
    shapes[i] = {MakeRecordHead(row.group, row.item, kSettingsClassCode, kFormatCode), row.length};
  }
  return shapes;
}

// Writes one record per row, in row order, from the block's settings back to back.
template <const auto& kGroup>
void AppendSettingsGroup(const void* block) {
  static constexpr auto kRecords = SettingsRecords(kGroup);
  ALEWriteRecords(kRecords, static_cast<const std::uint8_t*>(block));
}

// Finds the setting's record and decodes its `length` bytes into buffer: 1, or 0.
std::int32_t ExtractSetting(const SettingRow& row, void* buffer);

}  // namespace kavrel::ale
