// The catalog of the ALE items for code outside the library: the table and message items
// and the settings groups as the library's item tables declare them, each with the exported
// functions that append and extract it, as pointers whose types come from the public header,
// with their exported names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "KavrelDLL.h"
#include "ale/ale_buffer.h"
#include "ale/record_format.h"
#include "ale/settings_groups.h"
#include "ale/table_items.h"
#include "catalog/export.h"

namespace kavrel::catalog {

inline constexpr std::size_t kAleCapacity = ale::kMapCapacity;

// Bytes of the map that a record of `dataLength` data bytes takes.
constexpr std::size_t AleRecordSize(std::size_t dataLength) {
  return ale::RecordSize(static_cast<std::uint32_t>(dataLength));
}

struct AleTableItem {
  std::string_view key;  // "address_table"
  const ale::TableItem* item;
  Export<decltype(AppendAddressTableElement)> append;
  Export<decltype(ExtractAddressTableElement)> extract;

  bool IsMessage() const { return item->rule == ale::DataLengthRule::kMessage; }
};

struct AleSetting {
  ale::SettingRow row;
  std::size_t offset;  // of the setting's bytes in its group's block
  Export<decltype(ExtractScanRate)> extract;
};

struct AleSettingsGroup {
  std::string_view key;   // "system"
  std::string_view name;  // as in the Append export: "SystemSettings"
  std::uint16_t group;
  std::size_t blockSize;                  // bytes of the block an append reads
  std::span<const AleSetting> settings;   // in block order
  std::span<const ale::SettingRow> rows;  // the library's rows of the group, in block order
  Export<decltype(AppendSystemSettings)> append;
};

// The five table and message items, in the order of the library's item table.
std::span<const AleTableItem> AleTableItems();
// The system, call and sounding settings.
std::span<const AleSettingsGroup> AleSettingsGroups();

}  // namespace kavrel::catalog
