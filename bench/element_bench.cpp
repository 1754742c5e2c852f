// Named element get and set of every family in the catalog, with its first and its last
// element name, each beside the linear and the floor baseline; and every name of the
// family in turn, as a host that reads or writes a whole record calls them, beside the
// linear baseline. Benchmark names:
//   element/<family>/<first|last>:<element name>/<get|set>/<library|linear|floor>
//   element/<family>/every_name/<get|set>/<library|linear>   (counter calls, per pass)
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "catalog/named_tables.h"
#include "lookup_baselines.h"

namespace kavrel::bench {
namespace {

// Every call reads and writes this buffer: a text long enough for the widest field, which
// numeric sets read as a 4-byte value and lock sets as one byte.
struct ValueBuffer {
  std::array<char, 128> bytes{"Benchmark"};
};

// Runs one kind of call on one element. The element is first set from the value buffer
// through the same route, so that every route's record holds the same bytes and a text get
// copies the same text. The name is copied out of the table into storage the compiler
// cannot see through, so no call can be tailored to a constant name.
template <class Call, class Prepare>
void RunCalls(benchmark::State& state, const std::string& name, Prepare prepare, Call call) {
  ValueBuffer value;
  const char* text = name.c_str();
  if (prepare(text, value.bytes.data()) != 1 || call(text, value.bytes.data()) != 1) {
    state.SkipWithError("the element was not found");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(text);
    std::int32_t result = call(text, value.bytes.data());
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
}

template <class Family, std::size_t kIndex>
void RegisterElement(const char* position) {
  using Table = std::remove_cvref_t<decltype(Family::kTable)>;
  static RecordBytes<Table::kRecordSize> record{};
  const std::string name(Family::kTable.Fields()[kIndex].name);
  const std::string prefix = "element/" + std::string(Family::kName) + "/" + position + ":" + name;

  const auto librarySet = [](const char* n, char* v) { return Family::kSet(n, v); };
  const auto linearSet = [](const char* n, char* v) { return LinearLookup<Family>::Set(record, n, v); };
  const auto floorSet = [](const char* n, char* v) { return FloorLookup<Family, kIndex>::Set(record, n, v); };

  benchmark::RegisterBenchmark((prefix + "/get/library").c_str(), [=](benchmark::State& state) {
    RunCalls(state, name, librarySet, [](const char* n, char* v) { return Family::kGet(n, v); });
  });
  benchmark::RegisterBenchmark((prefix + "/get/linear").c_str(), [=](benchmark::State& state) {
    RunCalls(state, name, linearSet, [](const char* n, char* v) { return LinearLookup<Family>::Get(record, n, v); });
  });
  benchmark::RegisterBenchmark((prefix + "/get/floor").c_str(), [=](benchmark::State& state) {
    RunCalls(state, name, floorSet,
             [](const char* n, char* v) { return FloorLookup<Family, kIndex>::Get(record, n, v); });
  });
  benchmark::RegisterBenchmark((prefix + "/set/library").c_str(),
                               [=](benchmark::State& state) { RunCalls(state, name, librarySet, librarySet); });
  benchmark::RegisterBenchmark((prefix + "/set/linear").c_str(),
                               [=](benchmark::State& state) { RunCalls(state, name, linearSet, linearSet); });
  benchmark::RegisterBenchmark((prefix + "/set/floor").c_str(),
                               [=](benchmark::State& state) { RunCalls(state, name, floorSet, floorSet); });
}

// Calls every name of the family once per pass, in table order. Each name is first set
// through the same route, as in RunCalls.
template <class Call>
void RunEveryName(benchmark::State& state, const std::vector<std::string>& names, Call set, Call call) {
  ValueBuffer value;
  for (const std::string& name : names) {
    if (set(name.c_str(), value.bytes.data()) != 1 || call(name.c_str(), value.bytes.data()) != 1) {
      state.SkipWithError("an element was not found");
      return;
    }
  }
  for (auto _ : state) {
    std::int32_t found = 0;
    for (const std::string& name : names) {
      const char* text = name.c_str();
      benchmark::DoNotOptimize(text);
      found += call(text, value.bytes.data());
    }
    benchmark::DoNotOptimize(found);
    benchmark::ClobberMemory();
  }
  state.counters["calls"] = static_cast<double>(names.size());
}

template <class Family>
void RegisterEveryName() {
  using Table = std::remove_cvref_t<decltype(Family::kTable)>;
  using Call = std::int32_t (*)(const char*, char*);
  static RecordBytes<Table::kRecordSize> record{};
  std::vector<std::string> names;
  for (const Field& field : Family::kTable.Fields()) {
    names.emplace_back(field.name);
  }
  const std::string prefix = "element/" + std::string(Family::kName) + "/every_name";
  const Call librarySet = [](const char* n, char* v) { return Family::kSet(n, v); };
  const Call libraryGet = [](const char* n, char* v) { return Family::kGet(n, v); };
  const Call linearSet = [](const char* n, char* v) { return LinearLookup<Family>::Set(record, n, v); };
  const Call linearGet = [](const char* n, char* v) { return LinearLookup<Family>::Get(record, n, v); };
  benchmark::RegisterBenchmark((prefix + "/get/library").c_str(),
                               [=](benchmark::State& state) { RunEveryName(state, names, librarySet, libraryGet); });
  benchmark::RegisterBenchmark((prefix + "/get/linear").c_str(),
                               [=](benchmark::State& state) { RunEveryName(state, names, linearSet, linearGet); });
  benchmark::RegisterBenchmark((prefix + "/set/library").c_str(),
                               [=](benchmark::State& state) { RunEveryName(state, names, librarySet, librarySet); });
  benchmark::RegisterBenchmark((prefix + "/set/linear").c_str(),
                               [=](benchmark::State& state) { RunEveryName(state, names, linearSet, linearSet); });
}

template <class... Families>
bool RegisterAll(catalog::TableList<Families...>) {
  (RegisterEveryName<Families>(), ...);
  (RegisterElement<Families, 0>("first"), ...);
  (RegisterElement<Families, std::remove_cvref_t<decltype(Families::kTable)>::kFieldCount - 1>("last"), ...);
  return true;
}

const bool registered = RegisterAll(catalog::NamedTables{});

}  // namespace
}  // namespace kavrel::bench
