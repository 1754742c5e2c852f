// The ALE items as the benchmarks reach them (their exports beside their table rows), and
// the sequences of appends that the ALE benchmarks build maps from.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ale/settings_groups.h"
#include "ale/table_items.h"

namespace kavrel::bench {

// A table element or message item: its row and its two exports.
struct TableRoute {
  std::string name;
  const ale::TableItem* item;
  std::int32_t (*append)(const void*);
  std::int32_t (*extract)(std::int32_t, void*);
  std::string_view appendName;  // the append's exported name
};

// A settings group: its rows in block order, its append and one extraction per row.
struct GroupRoute {
  std::string name;
  std::span<const ale::SettingRow> rows;
  void (*append)(const void*);
  std::vector<std::int32_t (*)(void*)> extract;
  std::string_view appendName;  // the append's exported name
};

const std::vector<TableRoute>& TableRoutes();  // address, network, preset, scan list, message
const std::vector<GroupRoute>& GroupRoutes();  // system, call, sounding

// One append: an element or message of `table`, or a block of `group`, from `data`.
struct AppendStep {
  const TableRoute* table = nullptr;
  const GroupRoute* group = nullptr;
  std::array<std::uint8_t, 92> data{};
};

// The data length of an element or message append: the item's, or data byte 1 + 2.
std::int32_t DataLength(const AppendStep& step);

// Calls record(group, item, class code, data, length) for every record that the step
// appends, in map order.
template <class Record>
void ForEachRecord(const AppendStep& step, Record record) {
  if (step.table != nullptr) {
    const ale::TableItem& item = *step.table->item;
    record(item.group, item.item, item.classCode, step.data.data(), DataLength(step));
    return;
  }
  const std::uint8_t* setting = step.data.data();
  for (const ale::SettingRow& row : step.group->rows) {
    record(row.group, row.item, ale::kSettingsClassCode, setting, std::int32_t{row.length});
    setting += row.length;
  }
}

// A sequence of appends that a map is built from, after a clear.
struct BuildWorkload {
  std::string name;
  std::vector<AppendStep> steps;
};

// Every table at its standard count, every message slot with a 90-byte message, and the
// three settings blocks: 362 records, 29,362 bytes.
std::vector<AppendStep> MixedMap();

// For each item and each settings group, appends of it alone from empty until the map is
// full (the last record cut off where the map ends, unless a record ends exactly there)
// and one more append that stores nothing; then the mixed map.
std::vector<BuildWorkload> BuildWorkloads();

}  // namespace kavrel::bench
