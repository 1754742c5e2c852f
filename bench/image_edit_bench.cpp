// A whole-image edit through the exports: every slot of every family of the catalog is
// read, every element of it is got, changed and set, and the slot is written back; the
// exclusion zones are edited in place. Beside it, a plain memcpy of the same slots out of an
// image and back.
//   image_edit/library   (counter element_calls: gets and sets per edit)
//   image_edit/memcpy
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "catalog/e2_families.h"

namespace kavrel::bench {
namespace {

using catalog::Family;

// One element of a slot, reached through its family's exported get and set. The calls go
// straight to the export pointers, as a host's would.
struct ElementCall {
  std::int32_t (*get)(const ElementCall&, std::int32_t slot, void*);
  std::int32_t (*set)(const ElementCall&, std::int32_t slot, const void*);
  const catalog::Exports* exports = nullptr;
  const char* name = nullptr;
  std::int32_t entry = 0;
};

// The slots of one family and the elements edited in each. A single record has one slot;
// in-place elements have no read and write.
struct SlotPass {
  decltype(catalog::Exports::readSlot) readSlot;
  decltype(catalog::Exports::writeSlot) writeSlot;
  decltype(catalog::Exports::readRecord) readRecord;
  decltype(catalog::Exports::writeRecord) writeRecord;
  std::int32_t slots;
  std::vector<ElementCall> elements;
};

ElementCall CallOf(const Family& family, std::size_t element) {
  ElementCall call;
  call.exports = &family.exports;
  call.name = family.elements[element].name.c_str();
  call.entry = static_cast<std::int32_t>(element);
  switch (family.shape) {
    case catalog::Shape::kRecord:
      call.get = [](const ElementCall& c, std::int32_t, void* v) { return c.exports->getNamed(c.name, v); };
      call.set = [](const ElementCall& c, std::int32_t, const void* v) { return c.exports->setNamed(c.name, v); };
      break;
    case catalog::Shape::kText:
      call.get = [](const ElementCall& c, std::int32_t, void* v) { return c.exports->getText(v); };
      call.set = [](const ElementCall& c, std::int32_t, const void* v) { return c.exports->setText(v); };
      break;
    case catalog::Shape::kList:
      if (family.InPlace()) {
        call.get = [](const ElementCall& c, std::int32_t s, void* v) { return c.exports->getInPlace(s, c.entry, v); };
        call.set = [](const ElementCall& c, std::int32_t s, const void* v) {
          return c.exports->setInPlace(s, c.entry, v);
        };
      } else {
        call.get = [](const ElementCall& c, std::int32_t, void* v) { return c.exports->getEntry(c.entry, v); };
        call.set = [](const ElementCall& c, std::int32_t, const void* v) { return c.exports->setEntry(c.entry, v); };
      }
      break;
  }
  return call;
}

std::vector<SlotPass> WholeImagePasses() {
  std::vector<SlotPass> passes;
  for (const Family& family : catalog::Families()) {
    SlotPass pass{family.exports.readSlot,
                  family.exports.writeSlot,
                  family.exports.readRecord,
                  family.exports.writeRecord,
                  family.Slotted() ? family.slots : 1,
                  {}};
    for (std::size_t element = 0; element < family.elements.size(); ++element) {
      pass.elements.push_back(CallOf(family, element));
    }
    passes.push_back(pass);
  }
  return passes;
}

// Reads, changes (flips the lowest bit of the first byte) and writes every element of every
// slot; returns the number of calls that did not return 1.
std::int32_t EditWholeImage(const std::vector<SlotPass>& passes, std::array<std::uint8_t, 128>& value) {
  std::int32_t failures = 0;
  for (const SlotPass& pass : passes) {
    for (std::int32_t slot = 0; slot < pass.slots; ++slot) {
      if (pass.readSlot != nullptr) {
        failures += 1 - pass.readSlot(slot);
      } else if (pass.readRecord != nullptr) {
        failures += 1 - pass.readRecord();
      }
      for (const ElementCall& call : pass.elements) {
        failures += 1 - call.get(call, slot, value.data());
        value[0] ^= 1U;
        failures += 1 - call.set(call, slot, value.data());
      }
      if (pass.writeSlot != nullptr) {
        failures += 1 - pass.writeSlot(slot);
      } else if (pass.writeRecord != nullptr) {
        failures += 1 - pass.writeRecord();
      }
    }
  }
  return failures;
}

std::vector<std::uint8_t> PatternedImage() {
  std::vector<std::uint8_t> image(catalog::kImageSize);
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

// The areas of the image that some family's slots fill, each once (the settings and their
// menu locks share one slot).
struct Run {
  std::uint32_t offset;
  std::uint32_t slots;
  std::uint32_t slotSize;
};
std::vector<Run> DistinctRuns() {
  std::vector<Run> runs;
  for (const Family& family : catalog::Families()) {
    for (const catalog::Area& area : family.areas) {
      bool seen = false;
      for (const Run& run : runs) {
        seen = seen || run.offset == area.offset;
      }
      if (!seen) {
        runs.push_back(Run{area.offset, area.slots, family.recordSize});
      }
    }
  }
  return runs;
}

// The same slots copied out of an image into a record and back.
void ImageEditMemcpy(benchmark::State& state) {
  auto image = PatternedImage();
  const std::vector<Run> runs = DistinctRuns();
  std::array<std::uint8_t, 512> record{};
  for (auto _ : state) {
    for (const Run& run : runs) {
      for (std::uint32_t slot = 0; slot < run.slots; ++slot) {
        std::uint8_t* at = image.data() + run.offset + slot * run.slotSize;
        std::memcpy(record.data(), at, run.slotSize);
        benchmark::DoNotOptimize(record.data());
        std::memcpy(at, record.data(), run.slotSize);
      }
    }
    benchmark::ClobberMemory();
  }
}

BENCHMARK(ImageEditLibrary)->Name("image_edit/library")->Unit(benchmark::kMicrosecond);
BENCHMARK(ImageEditMemcpy)->Name("image_edit/memcpy")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kavrel::bench
