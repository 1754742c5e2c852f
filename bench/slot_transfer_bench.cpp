// Slot read and write of every family with a working record: every slot read and written
// back, in slot order, through the exports as a host calls them, beside two baselines over
// an image and a record of the benchmark's own:
//  - floor: a function that does one memcpy of the slot's bytes (the slot's address
//    computed from the index), called through a function pointer as a host calls an export;
//  - plain: the same with the index tested against the slot count first, as the exports
//    must. A family of one record takes no index, so its plain route is its floor.
// The routes of a family are timed in turn inside one benchmark (see RunRoutes).
// Benchmark names: slot/<family>, counters library_ns, floor_ns, plain_ns (per call).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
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

// One pass: every slot read and written back, in slot order; the calls that did not
// return 1.
std::int32_t Pass(Indexed read, Indexed write, std::int32_t slots) {
  std::int32_t failures = 0;
  for (std::int32_t slot = 0; slot < slots; ++slot) {
    failures += 1 - read(slot);
    failures += 1 - write(slot);
  }
  return failures;
}
std::int32_t Pass(Single read, Single write, std::int32_t) { return (1 - read()) + (1 - write()); }

template <class Transfer>
struct Route {
  const char* name;
  Transfer read;
  Transfer write;
};

// The routes of one family run in turn within every iteration, each a block of passes of
// at least 1,024 calls timed on its own, so that every route meets the machine in the same
// state; the order of the routes turns with every iteration. Counter <route>_ns: the
// route's nanoseconds per call (the clock is read twice a block, the same for every route).
template <class Transfer, std::size_t RouteCount>
void RunRoutes(benchmark::State& state, const std::array<Route<Transfer>, RouteCount>& routes, std::int32_t slots) {
  using Clock = std::chrono::steady_clock;
  const std::int32_t passes = std::max<std::int32_t>(1, 512 / slots);
  std::array<Clock::duration, RouteCount> spent{};
  std::int32_t failures = 0;
  std::size_t turn = 0;
  for (auto _ : state) {
    for (std::size_t k = 0; k < RouteCount; ++k) {
      const std::size_t r = (turn + k) % RouteCount;
      Transfer read = routes[r].read;
      Transfer write = routes[r].write;
      benchmark::DoNotOptimize(read);
      benchmark::DoNotOptimize(write);
      const Clock::time_point start = Clock::now();
      for (std::int32_t pass = 0; pass < passes; ++pass) {
        failures += Pass(read, write, slots);
      }
      spent[r] += Clock::now() - start;
      benchmark::ClobberMemory();
    }
    ++turn;
  }
  if (failures != 0) {
    state.SkipWithError("a slot transfer failed");
    return;
  }
  const double calls = static_cast<double>(state.iterations()) * passes * 2.0 * slots;
  for (std::size_t r = 0; r < RouteCount; ++r) {
    state.counters[std::string(routes[r].name) + "_ns"] =
        std::chrono::duration<double, std::nano>(spent[r]).count() / calls;
  }
}

// The library must refuse the first index past the last slot, as the plain route does.
bool RefusesPastTheEnd(Indexed read, Indexed write, std::int32_t slots) {
  return read(slots) == 0 && write(slots) == 0 && read(-1) == 0 && write(-1) == 0;
}

template <class Plain>
void RegisterIndexed(const std::string& family, Indexed read, Indexed write) {
  benchmark::RegisterBenchmark(("slot/" + family).c_str(), [=](benchmark::State& state) {
    if (!RefusesPastTheEnd(read, write, Plain::kSlots)) {
      state.SkipWithError("the library accepts an index past its slots");
      return;
    }
    const std::array<Route<Indexed>, 3> routes{{{"library", read, write},
                                                {"floor", Plain::FloorRead, Plain::FloorWrite},
                                                {"plain", Plain::PlainRead, Plain::PlainWrite}}};
    RunRoutes(state, routes, Plain::kSlots);
  });
}

template <class Plain>
void RegisterSingle(const std::string& family, Single read, Single write) {
  benchmark::RegisterBenchmark(("slot/" + family).c_str(), [=](benchmark::State& state) {
    const std::array<Route<Single>, 2> routes{
        {{"library", read, write}, {"floor", Plain::SingleRead, Plain::SingleWrite}}};
    RunRoutes(state, routes, 1);
  });
}

const bool registered = [] {
  namespace r = e2::regions;
  RegisterSingle<PlainSlots<r::kTxcvrPins>>("pins", _ReadTxcvrPins, _WriteTxcvrPins);
  RegisterSingle<PlainSlots<r::kTxcvrStatus>>("status", _ReadTxcvrStatus, _WriteTxcvrStatus);
  RegisterSingle<PlainSlots<r::kTxcvrSettings>>("settings", _ReadTxcvrSettings, _WriteTxcvrSettings);
  RegisterIndexed<PlainSlots<r::kChannelLabels>>("channel_labels", _ReadChannelLabel, _WriteChannelLabel);
  RegisterIndexed<PlainSlots<r::kSelcallInBox>>("selcall_in_box", _ReadSelcallHistoryInBox, _WriteSelcallHistoryInBox);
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
