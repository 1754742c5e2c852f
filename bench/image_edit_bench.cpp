// A whole-image edit through the exports: every slot of every family is read, every element
// of it is got, changed and set, and the slot is written back; the exclusion zones are
// edited in place. Beside it, a plain memcpy of the same slots out of an image and back.
//   image_edit/library   (counter element_calls: gets and sets per edit)
//   image_edit/memcpy
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "e2/families/channel_labels.h"
#include "e2/families/exclusion_zones.h"
#include "e2/region_table.h"
#include "e2/families/scan_tables.h"
#include "named_families.h"

namespace kavrel::bench {
namespace {

// One element of a slot, reached through its exported get and set.
struct ElementCall {
  std::int32_t (*get)(const ElementCall&, void*);
  std::int32_t (*set)(const ElementCall&, const void*);
  const char* name = nullptr;
  std::int32_t first = 0;
  std::int32_t second = 0;
};

// The slots of one region and the elements edited in each.
struct SlotPass {
  std::int32_t (*read)(std::int32_t);
  std::int32_t (*write)(std::int32_t);
  std::int32_t slots;
  std::vector<ElementCall> elements;
};

template <class Family>
void AddNamedElements(std::vector<ElementCall>& calls) {
  static std::deque<std::string> names;  // stable storage for the zero-terminated names
  for (const Field& field : Family::kTable.Fields()) {
    names.emplace_back(field.name);
    ElementCall call;
    call.get = [](const ElementCall& c, void* v) { return Family::Get(c.name, v); };
    call.set = [](const ElementCall& c, const void* v) { return Family::Set(c.name, v); };
    call.name = names.back().c_str();
    calls.push_back(call);
  }
}

template <class... Families>
std::vector<ElementCall> NamedElements() {
  std::vector<ElementCall> calls;
  (AddNamedElements<Families>(calls), ...);
  return calls;
}

std::vector<SlotPass> WholeImagePasses() {
  std::vector<SlotPass> passes;
  passes.push_back({[](std::int32_t) { return _ReadTxcvrPins(); }, [](std::int32_t) { return _WriteTxcvrPins(); }, 1,
                    NamedElements<Pins>()});
  passes.push_back({[](std::int32_t) { return _ReadTxcvrStatus(); }, [](std::int32_t) { return _WriteTxcvrStatus(); },
                    1, NamedElements<Status>()});
  passes.push_back({[](std::int32_t) { return _ReadTxcvrSettings(); },
                    [](std::int32_t) { return _WriteTxcvrSettings(); }, 1, NamedElements<Settings, MenuLocks>()});

  ElementCall label;
  label.get = [](const ElementCall&, void* v) { return _GetChannelLabel(v); };
  label.set = [](const ElementCall&, const void* v) { return _SetChannelLabel(v); };
  passes.push_back({_ReadChannelLabel, _WriteChannelLabel, static_cast<std::int32_t>(e2::regions::kChannelLabels.slots), {label}});

  passes.push_back({_ReadSelcallHistoryInBox, _WriteSelcallHistoryInBox,
                    static_cast<std::int32_t>(e2::regions::kSelcallInBox.slots), NamedElements<SelcallHistory>()});
  passes.push_back({_ReadSelcallHistoryOutBox, _WriteSelcallHistoryOutBox,
                    static_cast<std::int32_t>(e2::regions::kSelcallOutBox.slots), NamedElements<SelcallHistory>()});
  passes.push_back({_ReadIDBookEntry, _WriteIDBookEntry,
                    static_cast<std::int32_t>(e2::regions::kIDBookFirstBank.slots) + static_cast<std::int32_t>(e2::regions::kIDBookSecondBank.slots),
                    NamedElements<IdBook>()});
  passes.push_back({_ReadPhoneBookEntry, _WritePhoneBookEntry, static_cast<std::int32_t>(e2::regions::kPhoneBook.slots),
                    NamedElements<PhoneBook>()});
  passes.push_back({_ReadChannel, _WriteChannel, static_cast<std::int32_t>(e2::regions::kChannels.slots), NamedElements<Channels>()});

  std::vector<ElementCall> entries;
  for (std::int32_t entry = 0; entry < e2::scan_tables::kEntries; ++entry) {
    ElementCall call;
    call.get = [](const ElementCall& c, void* v) { return _GetScanTableElement(c.first, v); };
    call.set = [](const ElementCall& c, const void* v) { return _SetScanTableElement(c.first, v); };
    call.first = entry;
    entries.push_back(call);
  }
  passes.push_back({_ReadScanTable, _WriteScanTable, static_cast<std::int32_t>(e2::regions::kScanTables.slots), entries});

  // The zones have no working record: one pass without read or write edits all of them.
  std::vector<ElementCall> zones;
  for (std::int32_t zone = 0; zone < e2::exclusion_zones::kZones; ++zone) {
    for (std::int32_t element = 0; element < e2::exclusion_zones::kElementsPerZone; ++element) {
      ElementCall call;
      call.get = [](const ElementCall& c, void* v) { return _GetExclusionZoneElement(c.first, c.second, v); };
      call.set = [](const ElementCall& c, const void* v) { return _SetExclusionZoneElement(c.first, c.second, v); };
      call.first = zone;
      call.second = element;
      zones.push_back(call);
    }
  }
  passes.push_back({nullptr, nullptr, 1, zones});
  return passes;
}

// Reads, changes (flips the lowest bit of the first byte) and writes every element of every
// slot; returns the number of calls that did not return 1.
std::int32_t EditWholeImage(const std::vector<SlotPass>& passes, std::array<std::uint8_t, 128>& value) {
  std::int32_t failures = 0;
  for (const SlotPass& pass : passes) {
    for (std::int32_t slot = 0; slot < pass.slots; ++slot) {
      if (pass.read != nullptr) {
        failures += 1 - pass.read(slot);
      }
      for (const ElementCall& call : pass.elements) {
        failures += 1 - call.get(call, value.data());
        value[0] ^= 1U;
        failures += 1 - call.set(call, value.data());
      }
      if (pass.write != nullptr) {
        failures += 1 - pass.write(slot);
      }
    }
  }
  return failures;
}

std::array<std::uint8_t, e2::kImageSize> PatternedImage() {
  std::array<std::uint8_t, e2::kImageSize> image{};
  std::mt19937 random(20261222);
  for (std::uint8_t& byte : image) {
    byte = static_cast<std::uint8_t>(random());
  }
  return image;
}

void ImageEditLibrary(benchmark::State& state) {
  const std::vector<SlotPass> passes = WholeImagePasses();
  std::int64_t calls = 0;
  for (const SlotPass& pass : passes) {
    calls += 2 * std::int64_t{pass.slots} * static_cast<std::int64_t>(pass.elements.size());
  }
  const auto image = PatternedImage();
  _SetE2MemoryMap(image.data());
  std::array<std::uint8_t, 128> value{};
  if (EditWholeImage(passes, value) != 0) {
    state.SkipWithError("an element call failed");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(EditWholeImage(passes, value));
    benchmark::ClobberMemory();
  }
  state.counters["element_calls"] = static_cast<double>(calls);
}

// The same slots of every region copied out of an image into a record and back.
void ImageEditMemcpy(benchmark::State& state) {
  auto image = PatternedImage();
  std::array<std::uint8_t, 512> record{};
  for (auto _ : state) {
    for (const e2::Region& region : e2::kRegionTable) {
      for (std::uint32_t slot = 0; slot < region.slots; ++slot) {
        std::uint8_t* at = image.data() + region.offset + slot * region.slotSize;
        std::memcpy(record.data(), at, region.slotSize);
        benchmark::DoNotOptimize(record.data());
        std::memcpy(at, record.data(), region.slotSize);
      }
    }
    benchmark::ClobberMemory();
  }
}

BENCHMARK(ImageEditLibrary)->Name("image_edit/library")->Unit(benchmark::kMicrosecond);
BENCHMARK(ImageEditMemcpy)->Name("image_edit/memcpy")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kavrel::bench
