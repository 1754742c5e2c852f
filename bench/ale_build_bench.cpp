// Building ALE maps by appends (the workloads of ale_workloads.h), by the library's objects
// linked into this binary and by the shared library as a host calls it (host: opened with
// dlopen, one call per append through the pointer that dlsym gave, the clear too), each
// beside two baselines that build the same bytes:
//  - literal: the record format followed one character at a time through the buffer's own
//    primitive, ALEBufferPutByte, after the same clear;
//  - floor: the records hex-encoded from a 256-entry table of character pairs straight into
//    a plain array, with one fit test per record (no clear: the floor only encodes).
// Before it is timed each route must build the same bytes as the library.
// Benchmark names: ale/build/<workload>/<library|host|literal|floor>, counters appends, bytes.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "KavrelDLL.h"
#include "ale_plain.h"
#include "ale_workloads.h"
#include "catalog/export.h"
#include "shared_library.h"

namespace kavrel::bench {
namespace {

constexpr std::uint32_t kCapacity = 32768;
constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kTerminator = 0x00;
constexpr std::uint8_t kFormat = 2;
constexpr const char* kDigits = "0123456789ABCDEF";

void BuildWithLibrary(const std::vector<AppendStep>& steps) {
  _ClearALEMemoryMap();
  for (const AppendStep& step : steps) {
    if (step.table != nullptr) {
      benchmark::DoNotOptimize(step.table->append(step.data.data()));
    } else {
      step.group->append(step.data.data());
    }
  }
}

// The host route: the exports of the shared library that build and read a map, and each
// append's pointer and data.
struct HostMap {
  struct Step {
    std::int32_t (*table)(const void*) = nullptr;
    void (*group)(const void*) = nullptr;
    const std::uint8_t* data = nullptr;
  };
  decltype(&_ClearALEMemoryMap) clear = Resolved(KAVREL_EXPORT(_ClearALEMemoryMap));
  decltype(&_GetALEMemoryMap) get = Resolved(KAVREL_EXPORT(_GetALEMemoryMap));
  std::vector<Step> steps;

  explicit HostMap(const std::vector<AppendStep>& appends) {
    for (const AppendStep& append : appends) {
      Step step;
      if (append.table != nullptr) {
        step.table = SharedLibraryFunction<std::int32_t(const void*)>(append.table->appendName);
      } else {
        step.group = SharedLibraryFunction<void(const void*)>(append.group->appendName);
      }
      step.data = append.data.data();
      steps.push_back(step);
    }
  }

  template <class Function>
  static Function* Resolved(catalog::Export<Function> exported) {
    return SharedLibraryFunction<Function>(exported.name);
  }
};

void BuildAsAHost(const HostMap& host) {
  host.clear();
  for (const HostMap::Step& step : host.steps) {
    if (step.table != nullptr) {
      benchmark::DoNotOptimize(step.table(step.data));
    } else {
      step.group(step.data);
    }
  }
}

void BuildLiterally(const std::vector<AppendStep>& steps) {
  _ClearALEMemoryMap();
  for (const AppendStep& step : steps) {
    LiteralAppend(step);
  }
}

// The floor.
using CharacterPair = std::array<std::uint8_t, 2>;
constexpr std::array<CharacterPair, 256> kPairs = [] {
  std::array<CharacterPair, 256> pairs{};
  for (std::size_t b = 0; b < 256; ++b) {
    pairs[b] = {static_cast<std::uint8_t>(kDigits[b >> 4]), static_cast<std::uint8_t>(kDigits[b & 15])};
  }
  return pairs;
}();

struct PlainMap {
  alignas(64) std::array<std::uint8_t, kCapacity> bytes{};
  std::uint32_t used = 0;
};
PlainMap plainMap;

std::uint8_t* EncodeRecord(std::uint8_t* out, std::uint16_t group, std::uint16_t item, std::uint8_t classCode,
                           const std::uint8_t* data, std::int32_t length) {
  *out++ = kMarker;
  const std::array<std::uint8_t, 6> header{static_cast<std::uint8_t>(group >> 8),
                                           static_cast<std::uint8_t>(group & 0xFF),
                                           static_cast<std::uint8_t>(item >> 8),
                                           static_cast<std::uint8_t>(item & 0xFF),
                                           classCode,
                                           kFormat};
  for (std::uint8_t b : header) {
    std::memcpy(out, kPairs[b].data(), 2);
    out += 2;
  }
  for (std::int32_t i = 0; i < length; ++i) {
    std::memcpy(out, kPairs[data[i]].data(), 2);
    out += 2;
  }
  *out++ = kTerminator;
  return out;
}

void FloorRecord(std::uint16_t group, std::uint16_t item, std::uint8_t classCode, const std::uint8_t* data,
                 std::int32_t length) {
  const auto size = static_cast<std::uint32_t>(2 * length + 14);
  if (plainMap.used + size <= kCapacity) {
    EncodeRecord(plainMap.bytes.data() + plainMap.used, group, item, classCode, data, length);
    plainMap.used += size;
    return;
  }
  // The record that crosses the end: the part that fits.
  std::array<std::uint8_t, 2 * 257 + 14> whole{};
  EncodeRecord(whole.data(), group, item, classCode, data, length);
  const std::uint32_t fits = kCapacity - plainMap.used;
  std::memcpy(plainMap.bytes.data() + plainMap.used, whole.data(), fits);
  plainMap.used = kCapacity;
}

void BuildAtTheFloor(const std::vector<AppendStep>& steps) {
  plainMap.used = 0;
  for (const AppendStep& step : steps) {
    ForEachRecord(step, FloorRecord);
  }
}

std::vector<std::uint8_t> TakeMap() {
  std::vector<std::uint8_t> bytes(kCapacity);
  bytes.resize(static_cast<std::size_t>(_GetALEMemoryMap(bytes.data())));
  return bytes;
}

// The library's appends must return their data lengths, and every route must build the
// library's bytes.
bool RoutesAgree(const std::vector<AppendStep>& steps) {
  _ClearALEMemoryMap();
  for (const AppendStep& step : steps) {
    if (step.table != nullptr) {
      if (step.table->append(step.data.data()) != DataLength(step)) {
        return false;
      }
    } else {
      step.group->append(step.data.data());
    }
  }
  const std::vector<std::uint8_t> library = TakeMap();
  BuildLiterally(steps);
  const std::vector<std::uint8_t> literal = TakeMap();
  BuildAtTheFloor(steps);
  const std::vector<std::uint8_t> floor(plainMap.bytes.begin(), plainMap.bytes.begin() + plainMap.used);
  const HostMap host(steps);
  BuildAsAHost(host);
  std::vector<std::uint8_t> hosted(kCapacity);
  hosted.resize(static_cast<std::size_t>(host.get(hosted.data())));
  return !library.empty() && library == literal && library == floor && library == hosted;
}

template <void (*kBuild)(const std::vector<AppendStep>&)>
void Build(benchmark::State& state, const std::vector<AppendStep>& steps) {
  if (!RoutesAgree(steps)) {
    state.SkipWithError("the routes build different maps");
    return;
  }
  for (auto _ : state) {
    kBuild(steps);
    benchmark::ClobberMemory();
  }
  BuildWithLibrary(steps);
  state.counters["appends"] = static_cast<double>(steps.size());
  state.counters["bytes"] = static_cast<double>(ALEMM_rawdatasize_get());
}

const bool registered = [] {
  for (const BuildWorkload& workload : BuildWorkloads()) {
    const std::string prefix = "ale/build/" + workload.name + "/";
    const std::vector<AppendStep>& steps = workload.steps;
    benchmark::RegisterBenchmark((prefix + "library").c_str(), [steps](benchmark::State& state) {
      Build<BuildWithLibrary>(state, steps);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((prefix + "host").c_str(), [steps](benchmark::State& state) {
      if (!RoutesAgree(steps)) {
        state.SkipWithError("the routes build different maps");
        return;
      }
      const HostMap host(steps);
      for (auto _ : state) {
        BuildAsAHost(host);
        benchmark::ClobberMemory();
      }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((prefix + "literal").c_str(), [steps](benchmark::State& state) {
      Build<BuildLiterally>(state, steps);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((prefix + "floor").c_str(), [steps](benchmark::State& state) {
      Build<BuildAtTheFloor>(state, steps);
    })->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
}  // namespace kavrel::bench
