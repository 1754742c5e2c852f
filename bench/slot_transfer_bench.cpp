// Slot read and write of every family with a working record: every slot read and written
// back, in slot order, through the exports as a host calls them, beside two baselines over
// an image and a record of the benchmark's own:
//  - floor: a function that does one memcpy of the slot's bytes (the slot's address
//    computed from the index), called through a function pointer as a host calls an export;
//  - plain: the same with the index tested against the slot count first, as the exports
//    must. A family of one record takes no index, so its plain route is its floor.
// Benchmark names: slot/<family>/<library|floor|plain>, counter calls (per pass).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "KavrelDLL.h"
#include "e2/region_table.h"

namespace kavrel::bench {
namespace {

alignas(64) std::array<std::uint8_t, e2::kImageSize> image{};
alignas(64) std::array<std::uint8_t, 512> record{};

constexpr e2::Region kNoSecondArea{"none", 0, 0, 0};

// The slots of a family: one area, or a second that takes the indexes after the first's.
template <const e2::Region& kFirst, const e2::Region& kSecond = kNoSecondArea>
struct PlainSlots {
  static constexpr std::uint32_t kSize = kFirst.slotSize;
  static constexpr std::int32_t kSlots = static_cast<std::int32_t>(kFirst.slots + kSecond.slots);

  static std::uint8_t* Slot(std::int32_t index) {
    const auto slot = static_cast<std::uint32_t>(index);
    if constexpr (kSecond.slots > 0) {
      if (slot >= kFirst.slots) {
        return image.data() + kSecond.offset + (slot - kFirst.slots) * kSize;
      }
    }
    return image.data() + kFirst.offset + slot * kSize;
  }
  static bool Outside(std::int32_t index) { return index < 0 || index >= kSlots; }

  [[gnu::noinline]] static std::int32_t PlainRead(std::int32_t index) {
    if (Outside(index)) {
      return 0;
    }
    std::memcpy(record.data(), Slot(index), kSize);
    return 1;
  }
  [[gnu::noinline]] static std::int32_t PlainWrite(std::int32_t index) {
    if (Outside(index)) {
      return 0;
    }
    std::memcpy(Slot(index), record.data(), kSize);
    return 1;
  }
  [[gnu::noinline]] static std::int32_t FloorRead(std::int32_t index) {
    std::memcpy(record.data(), Slot(index), kSize);
    return 1;
  }
  [[gnu::noinline]] static std::int32_t FloorWrite(std::int32_t index) {
    std::memcpy(Slot(index), record.data(), kSize);
    return 1;
  }
  [[gnu::noinline]] static std::int32_t SingleRead() { return FloorRead(0); }
  [[gnu::noinline]] static std::int32_t SingleWrite() { return FloorWrite(0); }
};

using Indexed = std::int32_t (*)(std::int32_t);
using Single = std::int32_t (*)();
// Every slot read and written back, in slot order; any call that does not return 1 fails
// the benchmark.
void RunIndexed(benchmark::State& state, Indexed read, Indexed write, std::int32_t slots) {
  std::int32_t failures = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(read);
    benchmark::DoNotOptimize(write);
    for (std::int32_t slot = 0; slot < slots; ++slot) {
      failures += 1 - read(slot);
      failures += 1 - write(slot);
    }
    benchmark::ClobberMemory();
  }
  if (failures != 0) {
    state.SkipWithError("a slot transfer failed");
  }
  state.counters["calls"] = 2.0 * slots;
}

void RunSingle(benchmark::State& state, Single read, Single write) {
  std::int32_t failures = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(read);
    benchmark::DoNotOptimize(write);
    failures += 1 - read();
    failures += 1 - write();
    benchmark::ClobberMemory();
  }
  if (failures != 0) {
    state.SkipWithError("a slot transfer failed");
  }
  state.counters["calls"] = 2.0;
}

// The library must refuse the first index past the last slot, as the plain route does.
bool RefusesPastTheEnd(Indexed read, Indexed write, std::int32_t slots) {
  return read(slots) == 0 && write(slots) == 0 && read(-1) == 0 && write(-1) == 0;
}

template <class Plain>
void RegisterIndexed(const std::string& family, Indexed read, Indexed write) {
  const std::string prefix = "slot/" + family + "/";
  benchmark::RegisterBenchmark((prefix + "library").c_str(), [=](benchmark::State& state) {
    if (!RefusesPastTheEnd(read, write, Plain::kSlots)) {
      state.SkipWithError("the library accepts an index past its slots");
      return;
    }
    RunIndexed(state, read, write, Plain::kSlots);
  });
  benchmark::RegisterBenchmark((prefix + "floor").c_str(), [](benchmark::State& state) {
    RunIndexed(state, Plain::FloorRead, Plain::FloorWrite, Plain::kSlots);
  });
  benchmark::RegisterBenchmark((prefix + "plain").c_str(), [](benchmark::State& state) {
    RunIndexed(state, Plain::PlainRead, Plain::PlainWrite, Plain::kSlots);
  });
}

template <class Plain>
void RegisterSingle(const std::string& family, Single read, Single write) {
  const std::string prefix = "slot/" + family + "/";
  benchmark::RegisterBenchmark((prefix + "library").c_str(),
                               [=](benchmark::State& state) { RunSingle(state, read, write); });
  benchmark::RegisterBenchmark((prefix + "floor").c_str(), [](benchmark::State& state) {
    RunSingle(state, Plain::SingleRead, Plain::SingleWrite);
  });
}

const bool registered = [] {
  namespace r = e2::regions;
  RegisterSingle<PlainSlots<r::kTxcvrPins>>("pins", _ReadTxcvrPins, _WriteTxcvrPins);
  RegisterSingle<PlainSlots<r::kTxcvrStatus>>("status", _ReadTxcvrStatus, _WriteTxcvrStatus);
  RegisterSingle<PlainSlots<r::kTxcvrSettings>>("settings", _ReadTxcvrSettings, _WriteTxcvrSettings);
  RegisterIndexed<PlainSlots<r::kChannelLabels>>("channel_labels", _ReadChannelLabel, _WriteChannelLabel);
  RegisterIndexed<PlainSlots<r::kSelcallInBox>>("selcall_in_box", _ReadSelcallHistoryInBox,
                                                _WriteSelcallHistoryInBox);
  RegisterIndexed<PlainSlots<r::kSelcallOutBox>>("selcall_out_box", _ReadSelcallHistoryOutBox,
                                                 _WriteSelcallHistoryOutBox);
  RegisterIndexed<PlainSlots<r::kIDBookFirstBank, r::kIDBookSecondBank>>("id_book", _ReadIDBookEntry,
                                                                          _WriteIDBookEntry);
  RegisterIndexed<PlainSlots<r::kPhoneBook>>("phone_book", _ReadPhoneBookEntry, _WritePhoneBookEntry);
  RegisterIndexed<PlainSlots<r::kChannels>>("channels", _ReadChannel, _WriteChannel);
  RegisterIndexed<PlainSlots<r::kScanTables>>("scan_tables", _ReadScanTable, _WriteScanTable);
  return true;
}();

}  // namespace
}  // namespace kavrel::bench
