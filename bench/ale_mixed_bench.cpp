// A mixed sequence of ALE calls such as a host makes while it edits a map: appends of every
// item and settings group, extractions of items (most of them appended before, some not),
// and a clear whenever the map nears full. The same sequence runs through the library's
// exports and through the plain implementation (ale_plain.h); before they are timed both
// must give the same results and bytes.
// Benchmark names: ale/mixed_sequence/<library|plain>, counter calls (per sequence).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "KavrelDLL.h"
#include "ale/record_format.h"
#include "ale_plain.h"
#include "ale_workloads.h"

namespace kavrel::bench {
namespace {

struct Call {
  enum class Kind : std::uint8_t { kClear, kAppend, kExtract } kind = Kind::kClear;
  AppendStep append;                  // kAppend
  const TableRoute* table = nullptr;  // kExtract of an element or message
  const GroupRoute* group = nullptr;  // kExtract of a setting
  std::size_t setting = 0;
  std::uint8_t index = 0;
};

using Extraction = std::array<std::uint8_t, 128>;

std::vector<Call> MixedSequence() {
  const std::vector<TableRoute>& tables = TableRoutes();
  const std::vector<GroupRoute>& groups = GroupRoutes();
  std::mt19937 random(16);
  const auto below = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  std::vector<Call> calls(1);  // a clear first
  std::uint32_t bytes = 0;
  while (calls.size() < 4000) {
    Call call;
    if (below(2) == 0) {
      call.kind = Call::Kind::kAppend;
      const bool settings = below(10) == 0;
      call.append.table = settings ? nullptr : &tables[below(tables.size())];
      call.append.group = settings ? &groups[below(groups.size())] : nullptr;
      for (std::uint8_t& b : call.append.data) {
        b = static_cast<std::uint8_t>(random());
      }
      call.append.data[0] = static_cast<std::uint8_t>(below(50));
      if (!settings) {
        call.append.data[1] = static_cast<std::uint8_t>(below(91));  // a message that fits 92 bytes
      }
      ForEachRecord(call.append,
                    [&bytes](std::uint16_t, std::uint16_t, std::uint8_t, const std::uint8_t*, std::int32_t length) {
                      bytes += ale::RecordSize(static_cast<std::uint32_t>(length));
                    });
      if (bytes > 30000) {
        calls.emplace_back();  // a clear
        bytes = 0;
      }
    } else {
      call.kind = Call::Kind::kExtract;
      if (below(5) == 0) {
        call.group = &groups[below(groups.size())];
        call.setting = below(call.group->rows.size());
      } else {
        call.table = &tables[below(tables.size())];
        call.index = static_cast<std::uint8_t>(below(60));
      }
    }
    calls.push_back(call);
  }
  return calls;
}

std::int32_t LibraryCall(const Call& call, Extraction& out) {
  switch (call.kind) {
    case Call::Kind::kClear: _ClearALEMemoryMap(); return 0;
    case Call::Kind::kAppend:
      if (call.append.table != nullptr) {
        return call.append.table->append(call.append.data.data());
      }
      call.append.group->append(call.append.data.data());
      return 0;
    case Call::Kind::kExtract:
      if (call.table != nullptr) {
        return call.table->extract(call.index, out.data());
      }
      return call.group->extract[call.setting](out.data());
  }
  return 0;
}

std::int32_t PlainCall(const Call& call, Extraction& out) {
  switch (call.kind) {
    case Call::Kind::kClear: _ClearALEMemoryMap(); return 0;
    case Call::Kind::kAppend:
      LiteralAppend(call.append);
      return call.append.table != nullptr ? DataLength(call.append) : 0;
    case Call::Kind::kExtract:
      if (call.table != nullptr) {
        const ale::TableItem& item = *call.table->item;
        const std::int32_t length = item.rule == ale::DataLengthRule::kMessage ? -1 : item.dataLength;
        return BytewiseFind(item.group, item.item, call.index, out.data(), length);
      }
      const ale::SettingRow& row = call.group->rows[call.setting];
      return BytewiseFind(row.group, row.item, std::nullopt, out.data(), row.length);
  }
  return 0;
}

// Every call's result and what it left in the caller's buffer.
template <std::int32_t (*kCall)(const Call&, Extraction&)>
std::vector<Extraction> Outcomes(const std::vector<Call>& calls) {
  std::vector<Extraction> outcomes;
  for (const Call& call : calls) {
    Extraction out{};
    out[out.size() - 1] = static_cast<std::uint8_t>(kCall(call, out));
    outcomes.push_back(out);
  }
  return outcomes;
}

template <std::int32_t (*kCall)(const Call&, Extraction&)>
void RunSequence(benchmark::State& state) {
  const std::vector<Call> calls = MixedSequence();
  if (Outcomes<LibraryCall>(calls) != Outcomes<PlainCall>(calls)) {
    state.SkipWithError("the library and the plain implementation disagree");
    return;
  }
  Extraction out{};
  for (auto _ : state) {
    for (const Call& call : calls) {
      benchmark::DoNotOptimize(kCall(call, out));
    }
    benchmark::ClobberMemory();
  }
  state.counters["calls"] = static_cast<double>(calls.size());
}

BENCHMARK(RunSequence<LibraryCall>)->Name("ale/mixed_sequence/library")->Unit(benchmark::kMicrosecond);
BENCHMARK(RunSequence<PlainCall>)->Name("ale/mixed_sequence/plain")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kavrel::bench
