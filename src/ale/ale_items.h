// The ALE item operations: appends and extractions of table elements and messages
// (table_items.h) and of settings (settings_groups.h), over the record codec.
#pragma once

#include <cstdint>
#include <span>

#include "ale/settings_groups.h"
#include "ale/table_items.h"

namespace kavrel::ale {

// Writes one record of the item from data and returns the data length written: dataLength
// bytes, or data byte 1 + 2 for a message. The length is returned even when the map is
// full and the record was cut or dropped.
std::int32_t AppendTableItem(const TableItem& item, const void* data);

// Finds the element whose index is the low 8 bits of `index`. 1 when found with an
// accepted length, else 0 (see ALEFindElementRecord for what a failure leaves in buffer).
std::int32_t ExtractTableItem(const TableItem& item, std::int32_t index, void* buffer);

// Writes one record per row, in row order, from the block's settings back to back.
void AppendSettingsBlock(std::span<const SettingRow> rows, const void* block);

template <std::size_t RowCount>
void AppendSettingsGroup(const SettingsGroup<RowCount>& group, const void* block) {
  AppendSettingsBlock(group.rows(), block);
}

// Finds the setting's record and decodes its `length` bytes into buffer: 1, or 0.
std::int32_t ExtractSetting(const SettingRow& row, void* buffer);

}  // namespace kavrel::ale
