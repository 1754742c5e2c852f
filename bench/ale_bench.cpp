// The ALE memory map: extracting every item of the mixed map (ale_workloads.h) in append
// order and in a fixed random order, each extraction beside two baselines:
//  - bytewise: the same search rules followed through the buffer primitives one byte at a
//    time (the bytewise reader of tests/support to find each marker and read every character);
//  - memchr: std::memchr hopping from marker to marker over the same bytes that each
//    search passes, the floor for finding the records.
// Benchmark names: ale/extract_<append|random>_order/<route>.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include "KavrelDLL.h"
#include "ale/ale_buffer.h"
#include "ale/hex_text.h"
#include "ale/record_codec.h"
#include "ale/record_format.h"
#include "ale/settings_groups.h"
#include "ale/table_items.h"
#include "ale_plain.h"
#include "ale_workloads.h"

namespace kavrel::bench {
namespace {

using ale::SettingRow;
using ale::TableItem;

// One item of the full map: how the host extracts it, its key, and where its record lies.
struct AleItem {
  std::int32_t (*extractElement)(std::int32_t, void*) = nullptr;
  std::int32_t (*extractSetting)(void*) = nullptr;
  std::uint16_t group = 0;
  std::uint16_t item = 0;
  std::optional<std::uint8_t> index;
  std::int32_t length = 0;   // ale::kAnyLength for a message
  std::uint32_t marker = 0;  // offset of the record's marker byte in the map
};

using Extraction = std::array<std::uint8_t, 128>;

struct FullMap {
  std::vector<std::uint8_t> bytes;
  std::vector<AleItem> items;  // in append order
};

FullMap BuildFullMap() {
  FullMap map;
  _ClearALEMemoryMap();
  for (const AppendStep& step : MixedMap()) {
    auto marker = static_cast<std::uint32_t>(ALEMM_rawdatasize_get());
    if (step.table != nullptr) {
      const TableItem& table = *step.table->item;
      AleItem item;
      item.extractElement = step.table->extract;
      item.group = table.group;
      item.item = table.item;
      item.index = step.data[0];
      item.length = table.rule == ale::DataLengthRule::kMessage ? ale::kAnyLength : table.dataLength;
      item.marker = marker;
      step.table->append(step.data.data());
      map.items.push_back(item);
      continue;
    }
    step.group->append(step.data.data());
    for (std::size_t i = 0; i < step.group->rows.size(); ++i) {
      const SettingRow& row = step.group->rows[i];
      AleItem item;
      item.extractSetting = step.group->extract[i];
      item.group = row.group;
      item.item = row.item;
      item.length = row.length;
      item.marker = marker;
      marker += ale::RecordSize(row.length);
      map.items.push_back(item);
    }
  }
  map.bytes.resize(static_cast<std::size_t>(ALEMM_rawdatasize_get()));
  _GetALEMemoryMap(map.bytes.data());
  return map;
}

const FullMap& TheFullMap() {
  static const FullMap map = BuildFullMap();
  return map;
}

std::vector<const AleItem*> InAppendOrder() {
  std::vector<const AleItem*> order;
  for (const AleItem& item : TheFullMap().items) {
    order.push_back(&item);
  }
  return order;
}

std::vector<const AleItem*> InRandomOrder() {
  std::vector<const AleItem*> order = InAppendOrder();
  std::mt19937 random(362);
  std::shuffle(order.begin(), order.end(), random);
  return order;
}

std::int32_t LibraryExtract(const AleItem& item, Extraction& out) {
  return item.index ? item.extractElement(*item.index, out.data()) : item.extractSetting(out.data());
}

// The plain search.
std::int32_t BytewiseExtract(const AleItem& item, Extraction& out) {
  return BytewiseFind(item.group, item.item, item.index, out.data(), item.length);
}

// The markers the search passes, found with memchr: from the position after the previous
// record found, circularly, up to the marker of the record sought. Returns the markers
// passed.
std::uint32_t MemchrHops(const std::vector<std::uint8_t>& bytes, std::uint32_t& position, std::uint32_t marker) {
  std::uint32_t hops = 0;
  for (;;) {
    const void* found = std::memchr(bytes.data() + position, ale::kRecordMarker, bytes.size() - position);
    if (found == nullptr) {
      position = 0;
      continue;
    }
    const auto at = static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(found) - bytes.data());
    position = at + 1;
    ++hops;
    if (at == marker) {
      return hops;
    }
  }
}

void LoadFullMap() {
  const FullMap& map = TheFullMap();
  _SetALEMemoryMap(map.bytes.data(), static_cast<std::uint32_t>(map.bytes.size()));
}

// Each route must find every item with the same data in the same order, from a fresh load.
bool RoutesAgree(const std::vector<const AleItem*>& order) {
  Extraction fromLibrary{};
  Extraction fromBytewise{};
  std::vector<Extraction> library;
  LoadFullMap();
  for (const AleItem* item : order) {
    fromLibrary.fill(0);
    if (LibraryExtract(*item, fromLibrary) != 1) {
      return false;
    }
    library.push_back(fromLibrary);
  }
  LoadFullMap();
  for (std::size_t i = 0; i < order.size(); ++i) {
    fromBytewise.fill(0);
    if (BytewiseExtract(*order[i], fromBytewise) != 1 || fromBytewise != library[i]) {
      return false;
    }
  }
  return true;
}

template <std::int32_t (*kExtract)(const AleItem&, Extraction&)>
void ExtractAll(benchmark::State& state, const std::vector<const AleItem*>& order) {
  if (!RoutesAgree(order)) {
    state.SkipWithError("the library and the bytewise search disagree");
    return;
  }
  LoadFullMap();
  Extraction out{};
  for (auto _ : state) {
    for (const AleItem* item : order) {
      benchmark::DoNotOptimize(kExtract(*item, out));
    }
    benchmark::ClobberMemory();
  }
  state.counters["extractions"] = static_cast<double>(order.size());
}

void MemchrAll(benchmark::State& state, const std::vector<const AleItem*>& order) {
  const std::vector<std::uint8_t>& bytes = TheFullMap().bytes;
  std::uint32_t position = 0;
  for (auto _ : state) {
    for (const AleItem* item : order) {
      benchmark::DoNotOptimize(MemchrHops(bytes, position, item->marker));
    }
  }
  state.counters["extractions"] = static_cast<double>(order.size());
}

const bool registered = [] {
  for (const bool random : {false, true}) {
    const std::string prefix = random ? "ale/extract_random_order/" : "ale/extract_append_order/";
    const auto order = [random] { return random ? InRandomOrder() : InAppendOrder(); };
    benchmark::RegisterBenchmark((prefix + "library").c_str(), [order](benchmark::State& state) {
      ExtractAll<LibraryExtract>(state, order());
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((prefix + "bytewise").c_str(), [order](benchmark::State& state) {
      ExtractAll<BytewiseExtract>(state, order());
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((prefix + "memchr").c_str(), [order](benchmark::State& state) {
      MemchrAll(state, order());
    })->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
}  // namespace kavrel::bench
