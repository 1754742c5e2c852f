#include "ale_workloads.h"

#include "KavrelDLL.h"
#include "ale/ale_buffer.h"
#include "ale/record_format.h"
#include "catalog/ale_items.h"

namespace kavrel::bench {
namespace {

// The odd factor 131 gives any 256 consecutive steps different bytes at the same offset. Step 2,
// offset 5 gives 300, kept as 44.
std::uint8_t DataByte(std::size_t step, std::size_t offset) {
  return static_cast<std::uint8_t>((step * 131U + offset * 7U + 3U) & 0xFFU);
}

AppendStep Step(const TableRoute* table, const GroupRoute* group, std::size_t number, std::uint8_t index) {
  AppendStep step;
  step.table = table;
  step.group = group;
  for (std::size_t i = 0; i < step.data.size(); ++i) {
    step.data[i] = DataByte(number, i);
  }
  if (table != nullptr) {
    // Searches compare the first data byte with the index sought, so the index replaces the
    // pattern here.
    step.data[0] = index;
    if (table->item->rule == ale::DataLengthRule::kMessage) {
      step.data[1] = 90;  // the longest message the host's 92-byte buffers carry
    }
  }
  return step;
}

// Bytes of the map that one append takes.
std::uint32_t AppendBytes(const AppendStep& step) {
  std::uint32_t bytes = 0;
  ForEachRecord(step, [&bytes](std::uint16_t, std::uint16_t, std::uint8_t, const std::uint8_t*, std::int32_t length) {
    bytes += ale::RecordSize(static_cast<std::uint32_t>(length));
  });
  return bytes;
}

std::vector<AppendStep> UntilFull(const TableRoute* table, const GroupRoute* group) {
  std::vector<AppendStep> steps;
  const auto add = [&] { steps.push_back(Step(table, group, steps.size(), static_cast<std::uint8_t>(steps.size()))); };
  // The sum counts whole records, even the one that crosses the end. Messages take 198 bytes: 165
  // of them make 32,670, so a 166th is added to pass 32,768, and the extra append makes 167 steps.
  // The index byte returns to 0 after 255.
  for (std::uint32_t bytes = 0; bytes < ale::kMapCapacity; bytes += AppendBytes(steps.back())) {
    add();
  }
  add();  // into the full map
  return steps;
}

}  // namespace

// Needs a step with a table, since a settings block has no single length. In a message, data byte
// 1 counts what follows the first two bytes: 90 gives 92.
std::int32_t DataLength(const AppendStep& step) {
  const ale::TableItem& item = *step.table->item;
  return item.rule == ale::DataLengthRule::kMessage ? std::int32_t{step.data[1]} + 2 : item.dataLength;
}

const std::vector<TableRoute>& TableRoutes() {
  static const std::vector<TableRoute> routes = [] {
    std::vector<TableRoute> all;
    for (const catalog::AleTableItem& item : catalog::AleTableItems()) {
      all.push_back(TableRoute{std::string(item.key), item.item, item.append, item.extract, item.append.name});
    }
    return all;
  }();
  return routes;
}

const std::vector<GroupRoute>& GroupRoutes() {
  static const std::vector<GroupRoute> routes = [] {
    std::vector<GroupRoute> all;
    for (const catalog::AleSettingsGroup& group : catalog::AleSettingsGroups()) {
      GroupRoute route{std::string(group.key) + "_settings", group.rows, group.append, {}, group.append.name};
      for (const catalog::AleSetting& setting : group.settings) {
        route.extract.push_back(setting.extract);
      }
      all.push_back(std::move(route));
    }
    return all;
  }();
  return routes;
}

std::vector<AppendStep> MixedMap() {
  namespace items = ale::table_items;
  const std::vector<TableRoute>& tables = TableRoutes();
  // Matched to the tables by position: keep one count per table, in the order of TableRoutes.
  const std::array<std::int32_t, 5> counts{items::kStandardListEntries, items::kNetworkListEntries, items::kPresets,
                                           items::kStandardListEntries, items::kMessagePresets};
  std::vector<AppendStep> steps;
  for (std::size_t t = 0; t < tables.size(); ++t) {
    for (std::int32_t index = 0; index < counts[t]; ++index) {
      // The step number runs on across tables and groups, so equal indexes in different tables
      // still get different data.
      steps.push_back(Step(&tables[t], nullptr, steps.size(), static_cast<std::uint8_t>(index)));
    }
  }
  for (const GroupRoute& group : GroupRoutes()) {
    steps.push_back(Step(nullptr, &group, steps.size(), 0));
  }
  return steps;
}

std::vector<BuildWorkload> BuildWorkloads() {
  std::vector<BuildWorkload> workloads;
  for (const TableRoute& table : TableRoutes()) {
    workloads.push_back({table.name, UntilFull(&table, nullptr)});
  }
  for (const GroupRoute& group : GroupRoutes()) {
    workloads.push_back({group.name, UntilFull(nullptr, &group)});
  }
  workloads.push_back({"mixed", MixedMap()});
  return workloads;
}

}  // namespace kavrel::bench
