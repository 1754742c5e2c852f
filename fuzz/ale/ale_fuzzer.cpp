// libFuzzer target for the ALE memory map. The input becomes a cleared or loaded map and a
// sequence of appends, extractions, clears and loads (ale_input.h). Every call runs on the
// library and on an independent model of the documented map (ale_model.h), and after every
// call the target checks what a host can observe:
//  - the bytes in use never exceed the capacity of 32768, and the size reported equals the
//    model's write position;
//  - taking the map delivers exactly the bytes in use, equal to the model's, and writes no
//    byte past them (canaries);
//  - an append returns its data length, reads no byte past it (exact buffers) and changes
//    the map as the model does;
//  - an extraction returns the model's result and leaves the caller's buffer as the model
//    does: untouched when no record has the key, never written past its stated length.
//    As the searches start at the read position, equal results on every search also show
//    that the read position moves as documented (and stays within the bytes in use).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "KavrelDLL.h"
#include "ale/ale_input.h"
#include "ale/ale_items.h"
#include "ale/ale_model.h"
#include "support/byte_reader.h"
#include "support/caller_buffer.h"
#include "support/check.h"
#include "support/trace.h"

namespace kavrel::fuzz::ale {
namespace {

using Bytes = std::vector<std::uint8_t>;

template <typename T>
const T& Choose(ByteReader& input, std::span<const T> items) {
  return items[input.Byte() % items.size()];
}

class Session {
 public:
  explicit Session(ByteReader& input) {
    if ((input.Byte() & 1U) == 0) {
      Clear();
    } else {
      Load(input.Bytes(input.U16()));
    }
  }

  void Step(ByteReader& input) {
    switch (static_cast<AleOp>(input.Byte() % static_cast<std::uint8_t>(AleOp::kCount))) {
      case AleOp::kClear: return Clear();
      case AleOp::kLoad: return Load(input.Bytes(input.U16()));
      case AleOp::kLoadPatched: return LoadPatched(input);
      case AleOp::kLoadOversized: return LoadOversized(input);
      case AleOp::kAppendElement: {
        const ElementItem& item = Choose(input, ElementItems());
        return AppendElement(item, ElementData(input, item));
      }
      case AleOp::kExtractElement: return ExtractElement(input);
      case AleOp::kAppendSettings: return AppendSettings(input);
      case AleOp::kExtractSetting: return ExtractSetting(input);
      case AleOp::kFill: return Fill(input);
      case AleOp::kTakeMap: return TakeMapExact();
      case AleOp::kCount: return;
    }
  }

  // The size in use and the map's bytes equal the model's.
  void CheckMap(const char* after) const {
    const std::int32_t size = ALEMM_rawdatasize_get();
    KAVREL_FUZZ_CHECK(size >= 0 && static_cast<std::uint32_t>(size) <= kMapCapacity,
                      "after %s: %d bytes in use, beyond the capacity", after, size);
    KAVREL_FUZZ_CHECK(static_cast<std::uint32_t>(size) == model_.WritePosition(),
                      "after %s: %d bytes in use, expected %u", after, size, model_.WritePosition());
    static const std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[kMapCapacity + kCanaryBytes]);
    std::memset(out.get(), 0xA5, static_cast<std::size_t>(size) + kCanaryBytes);
    const std::int32_t copied = _GetALEMemoryMap(out.get());
    KAVREL_FUZZ_CHECK(copied == size, "after %s: _GetALEMemoryMap copied %d bytes, %d in use", after, copied, size);
    for (std::size_t i = static_cast<std::size_t>(size); i < static_cast<std::size_t>(size) + kCanaryBytes; ++i) {
      KAVREL_FUZZ_CHECK(out[i] == 0xA5, "after %s: _GetALEMemoryMap wrote byte %zu past the %d in use", after, i, size);
    }
    if (std::memcmp(out.get(), model_.Storage(), static_cast<std::size_t>(size)) != 0) {
      for (std::int32_t i = 0; i < size; ++i) {
        KAVREL_FUZZ_CHECK(out[static_cast<std::size_t>(i)] == model_.Storage()[i],
                          "after %s: map byte %d is 0x%02X, expected 0x%02X", after, i,
                          out[static_cast<std::size_t>(i)], model_.Storage()[i]);
      }
    }
  }

 private:
  void Clear() {
    Trace("_ClearALEMemoryMap");
    _ClearALEMemoryMap();
    model_.Clear();
  }

  void Load(const Bytes& bytes) {
    InputBuffer in(bytes);
    Trace("_SetALEMemoryMap with %zu bytes", bytes.size());
    _SetALEMemoryMap(in.data(), static_cast<std::uint32_t>(bytes.size()));
    KAVREL_FUZZ_CHECK(in.Unchanged(), "_SetALEMemoryMap changed the caller's buffer");
    model_.Load(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  }

  // The bytes in use, in one buffer that every load of a changed map reuses: a map of up to
  // 98 KiB built afresh for every such load would cost more than the load itself.
  Bytes& InUse() const {
    static Bytes map;
    map.assign(model_.Storage(), model_.Storage() + model_.WritePosition());
    return map;
  }

  void LoadPatched(ByteReader& input) {
    const std::uint32_t offset = input.U16() % kMapCapacity;
    const Bytes patch = input.Bytes(input.Byte());
    Bytes& map = InUse();
    if (map.size() < offset + patch.size()) {
      map.resize(offset + patch.size(), 0);
    }
    std::copy(patch.begin(), patch.end(), map.begin() + offset);
    map.resize(std::min<std::size_t>(map.size(), kMapCapacity));
    Load(map);
  }

  void LoadOversized(ByteReader& input) {
    Bytes& map = InUse();
    const std::size_t used = map.size();
    map.resize(kMapCapacity + input.U16());
    // Byte i is a marker where i is a multiple of 7, else the digit i % 10: a pattern of 70
    // bytes, copied rather than worked out byte by byte.
    static const auto period = [] {
      std::array<std::uint8_t, 70> bytes{};
      for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i % 7 == 0 ? 0xFF : '0' + i % 10);
      }
      return bytes;
    }();
    for (std::size_t i = used; i < map.size();) {
      const std::size_t phase = i % period.size();
      const std::size_t run = std::min(period.size() - phase, map.size() - i);
      std::memcpy(map.data() + i, period.data() + phase, run);
      i += run;
    }
    Load(map);
  }

  // An element's data: its fixed length in bytes, the index byte first; for the message the
  // index byte, the count byte and that many bytes.
  static Bytes ElementData(ByteReader& input, const ElementItem& item) {
    if (item.length >= 0) {
      Bytes data = input.Bytes(static_cast<std::size_t>(item.length));
      data.resize(static_cast<std::size_t>(item.length), 0);
      return data;
    }
    Bytes data = {input.Byte(), input.Byte()};
    const Bytes message = input.Bytes(data[1]);
    data.insert(data.end(), message.begin(), message.end());
    data.resize(data[1] + 2U, 0);
    return data;
  }

  void AppendElement(const ElementItem& item, const Bytes& data) {
    const auto length = static_cast<std::int32_t>(data.size());
    InputBuffer in(data);
    Trace("append %s element %u, %d bytes", item.name.data(), data[0], length);
    const std::int32_t result = item.append(in.data());
    KAVREL_FUZZ_CHECK(result == length, "append of a %s element returned %d, expected %d", item.name.data(), result,
                      length);
    KAVREL_FUZZ_CHECK(in.Unchanged(), "append of a %s element changed the caller's buffer", item.name.data());
    model_.WriteRecord(item.group, item.item, item.classCode, kFormatCode, data.data(), length);
  }

  void ExtractElement(ByteReader& input) {
    const ElementItem& item = Choose(input, ElementItems());
    const std::int32_t index = (input.Byte() & 1U) == 0 ? input.Byte() : static_cast<std::int32_t>(input.U32());
    const std::int32_t room = item.length >= 0 ? item.length : kAnyLengthRoom;
    OutputBuffer out(static_cast<std::size_t>(room), input.Byte());
    Bytes expected(out.data(), out.data() + room + kCanaryBytes);
    const std::int32_t want = model_.FindElement(item.group, item.item, static_cast<std::uint8_t>(index & 0xFF),
                                                 expected.data(), item.length);
    Trace("extract %s element %d: expected %d", item.name.data(), index, want);
    const std::int32_t result = item.extract(index, out.data());
    KAVREL_FUZZ_CHECK(result == want, "extraction of %s element %d returned %d, expected %d", item.name.data(), index,
                      result, want);
    KAVREL_FUZZ_CHECK(out.HoldsExactly(expected),
                      "extraction of %s element %d left other bytes in the buffer (or wrote past %d bytes)",
                      item.name.data(), index, room);
  }

  void AppendSettings(ByteReader& input) {
    const SettingsBlock& block = Choose(input, SettingsBlocks());
    Bytes data = input.Bytes(static_cast<std::size_t>(block.BlockBytes()));
    data.resize(static_cast<std::size_t>(block.BlockBytes()), 0);
    InputBuffer in(data);
    Trace("append the %s", block.name.data());
    block.append(in.data());
    KAVREL_FUZZ_CHECK(in.Unchanged(), "append of the %s changed the caller's buffer", block.name.data());
    const std::uint8_t* next = data.data();
    for (const Setting& setting : block.settings) {
      next += model_.WriteRecord(setting.group, setting.item, kSettingsClassCode, kFormatCode, next, setting.length);
    }
  }

  void ExtractSetting(ByteReader& input) {
    const Setting& setting = Choose(input, AllSettings());
    OutputBuffer out(static_cast<std::size_t>(setting.length), input.Byte());
    Bytes expected(out.data(), out.data() + setting.length + kCanaryBytes);
    const std::int32_t want = model_.FindSetting(setting.group, setting.item, expected.data(), setting.length);
    Trace("extract the %s: expected %d", setting.name.data(), want);
    const std::int32_t result = setting.extract(out.data());
    KAVREL_FUZZ_CHECK(result == want, "extraction of the %s returned %d, expected %d", setting.name.data(), result,
                      want);
    KAVREL_FUZZ_CHECK(out.HoldsExactly(expected),
                      "extraction of the %s left other bytes in the buffer (or wrote past %d bytes)",
                      setting.name.data(), setting.length);
  }

  void Fill(ByteReader& input) {
    const ElementItem& item = Choose(input, ElementItems());
    const int repeats = 4 * input.Byte();
    const Bytes data = ElementData(input, item);
    for (int i = 0; i < repeats; ++i) {
      AppendElement(item, data);
    }
  }

  void TakeMapExact() const {
    // Exactly the bytes in use (one byte for an empty map, so that the pointer is valid).
    const std::uint32_t used = model_.WritePosition();
    Trace("_GetALEMemoryMap into exactly %u bytes", used);
    std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[used == 0 ? 1 : used]);
    KAVREL_FUZZ_CHECK(_GetALEMemoryMap(out.get()) == static_cast<std::int32_t>(used),
                      "_GetALEMemoryMap returned another count");
    KAVREL_FUZZ_CHECK(std::memcmp(out.get(), model_.Storage(), used) == 0, "_GetALEMemoryMap delivered other bytes");
  }

  AleModel model_;
};

}  // namespace
}  // namespace kavrel::fuzz::ale

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kavrel::fuzz::ByteReader input(data, size);
  kavrel::fuzz::ale::Session session(input);
  session.CheckMap("the first clear or load");
  while (!input.Done()) {
    session.Step(input);
    session.CheckMap("an operation");
  }
  return 0;
}
