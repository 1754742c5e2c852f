// libFuzzer target for the ALE memory map. The input becomes a cleared or loaded map and a
// sequence of appends, extractions, clears and loads (ale_input.h). Every call runs on the
// library and on an independent model of the documented map (ale_model.h), and after every
// call the target checks what a host can observe:
//  - the bytes in use never exceed the capacity of 32768, and the size reported equals the
//    model's write position;
//  - the map, where the library keeps it, equals the model's bytes in use and is zero past
//    them; under AddressSanitizer a call reached no byte of it but those it may (an append
//    the bytes of its records, a search or a take the bytes in use, a clear or a load the
//    whole map), and those are the bytes compared after it; the whole map is compared at
//    the end of the input too;
//  - taking the map delivers exactly the bytes in use, equal to the model's, and writes no
//    byte past them (canaries): at the first clear or load, at the end of every input, and
//    into a buffer of exactly that size whenever the input takes it;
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
#include "ale/ale_buffer.h"
#include "ale/ale_input.h"
#include "ale/ale_items.h"
#include "ale/ale_model.h"
#include "support/byte_reader.h"
#include "support/caller_buffer.h"
#include "support/check.h"
#include "support/image_guard.h"
#include "support/same_bytes.h"
#include "support/trace.h"

namespace kavrel::fuzz::ale {
namespace {

using Bytes = std::vector<std::uint8_t>;

template <typename T>
const T& Choose(ByteReader& input, std::span<const T> items) {
  return items[input.Byte() % items.size()];
}

// The library's map, which the sanitizer guards between the calls that may reach it.
ImageGuard& LibraryMap() {
  static ImageGuard guard(kavrel::ale::ALEBufferState().Storage.data(), kMapCapacity);
  return guard;
}

// The library's map past the bytes in use, which stays zero.
constexpr std::array<std::uint8_t, kMapCapacity> kZeroMap{};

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
        const Bytes data = ElementData(input, item);
        return AppendElement(item, data, InputBuffer(data));
      }
      case AleOp::kExtractElement: return ExtractElement(input);
      case AleOp::kAppendSettings: return AppendSettings(input);
      case AleOp::kExtractSetting: return ExtractSetting(input);
      case AleOp::kFill: return Fill(input);
      case AleOp::kTakeMap: return TakeMapExact();
      case AleOp::kCount: return;
    }
  }

  // The size in use equals the model's, and the library's map, where it lies, equals the
  // model's wherever a call since the last comparison could have changed it; the sanitizer
  // saw to it that no call reached the rest (LibraryMap). Comparing in place takes one pass
  // over the bytes; taking the map first (a fill, the copy, then the comparison) took three.
  void CheckMap(const char* after) {
    CheckSize(after);
    const auto [from, to] = LibraryMap().ToCompare();
    LibraryMap().Compared();
    CheckMapBytes(after, from, to);
  }

  // After the last call of an input: the whole map, which also sees a write that the
  // sanitizer could not (by code that it does not instrument), and what the export delivers.
  void CheckWholeMap(const char* after) {
    CheckSize(after);
    LibraryMap().Compared();
    CheckMapBytes(after, 0, kMapCapacity);
    CheckDeliveredMap(after);
  }

 private:
  void CheckSize(const char* after) const {
    const std::int32_t size = ALEMM_rawdatasize_get();
    KAVREL_FUZZ_CHECK(size >= 0 && static_cast<std::uint32_t>(size) <= kMapCapacity,
                      "after %s: %d bytes in use, beyond the capacity", after, size);
    KAVREL_FUZZ_CHECK(static_cast<std::uint32_t>(size) == model_.WritePosition(),
                      "after %s: %d bytes in use, expected %u", after, size, model_.WritePosition());
  }

  // The library's map bytes [from, to) equal the model's bytes in use, and zero past them.
  void CheckMapBytes(const char* after, std::size_t from, std::size_t to) const {
    const std::uint8_t* library = kavrel::ale::ALEBufferState().Storage.data();
    const std::size_t used = model_.WritePosition();
    const auto expected = [&](std::size_t i) { return i < used ? model_.Storage()[i] : std::uint8_t{0}; };
    const std::size_t split = std::clamp(used, from, to);
    if (SameBytes(library + from, model_.Storage() + from, split - from) &&
        SameBytes(library + split, kZeroMap.data() + split, to - split)) {
      return;
    }
    for (std::size_t i = from; i < to; ++i) {
      const std::uint8_t byte = ByteAt(library, i);
      KAVREL_FUZZ_CHECK(byte == expected(i), "after %s: map byte %zu is 0x%02X, expected 0x%02X (%zu in use)", after, i,
                        byte, expected(i), used);
    }
  }

  // _GetALEMemoryMap delivers exactly the bytes in use into a buffer with canaries after
  // them, and writes none of them.
  void CheckDeliveredMap(const char* after) const {
    const std::uint32_t used = model_.WritePosition();
    static const std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[kMapCapacity + kCanaryBytes]);
    std::memset(out.get(), 0xA5, used + kCanaryBytes);
    const std::int32_t copied = LibraryMap().Open(0, used, [&] { return _GetALEMemoryMap(out.get()); });
    KAVREL_FUZZ_CHECK(copied == static_cast<std::int32_t>(used),
                      "after %s: _GetALEMemoryMap copied %d bytes, %u in use", after, copied, used);
    for (std::size_t i = used; i < used + kCanaryBytes; ++i) {
      KAVREL_FUZZ_CHECK(out[i] == 0xA5, "after %s: _GetALEMemoryMap wrote byte %zu past the %u in use", after, i, used);
    }
    if (!SameBytes(out.get(), model_.Storage(), used)) {
      for (std::uint32_t i = 0; i < used; ++i) {
        KAVREL_FUZZ_CHECK(out[i] == model_.Storage()[i],
                          "after %s: _GetALEMemoryMap delivered byte %u as 0x%02X, expected 0x%02X", after, i, out[i],
                          model_.Storage()[i]);
      }
    }
  }

  void Clear() {
    Trace("_ClearALEMemoryMap");
    LibraryMap().Open(0, kMapCapacity, [] {
      _ClearALEMemoryMap();
      return 0;
    });
    model_.Clear();
  }

  void Load(const Bytes& bytes) {
    InputBuffer in(bytes);
    Trace("_SetALEMemoryMap with %zu bytes", bytes.size());
    LibraryMap().Open(0, kMapCapacity, [&] {
      _SetALEMemoryMap(in.data(), static_cast<std::uint32_t>(bytes.size()));
      return 0;
    });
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

  // Appends the element `data`, passed in `in`, a buffer of exactly those bytes.
  void AppendElement(const ElementItem& item, const Bytes& data, const InputBuffer& in) {
    const auto length = static_cast<std::int32_t>(data.size());
    Trace("append %s element %u, %d bytes", item.name.data(), data[0], length);
    const std::uint32_t from = model_.WritePosition();
    model_.WriteRecord(item.group, item.item, item.classCode, kFormatCode, data.data(), length);
    const std::int32_t result = OpenAppended(from, [&] { return item.append(in.data()); });
    KAVREL_FUZZ_CHECK(result == length, "append of a %s element returned %d, expected %d", item.name.data(), result,
                      length);
    KAVREL_FUZZ_CHECK(in.Unchanged(), "append of a %s element changed the caller's buffer", item.name.data());
  }

  // The bytes of `out`, canaries included, as the call receives it, for the model's search
  // to fill: in one vector that every extraction reuses.
  static Bytes& ExpectedOf(const OutputBuffer& out) {
    static Bytes expected;
    expected.assign(out.data(), out.data() + out.stated() + kCanaryBytes);
    return expected;
  }

  void ExtractElement(ByteReader& input) {
    const ElementItem& item = Choose(input, ElementItems());
    const std::int32_t index = (input.Byte() & 1U) == 0 ? input.Byte() : static_cast<std::int32_t>(input.U32());
    const std::int32_t room = item.length >= 0 ? item.length : kAnyLengthRoom;
    OutputBuffer out(static_cast<std::size_t>(room), input.Byte());
    Bytes& expected = ExpectedOf(out);
    const std::int32_t want = model_.FindElement(item.group, item.item, static_cast<std::uint8_t>(index & 0xFF),
                                                 expected.data(), item.length);
    Trace("extract %s element %d: expected %d", item.name.data(), index, want);
    const std::int32_t result = OpenInUse([&] { return item.extract(index, out.data()); });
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
    const std::uint32_t from = model_.WritePosition();
    const std::uint8_t* next = data.data();
    for (const Setting& setting : block.settings) {
      next += model_.WriteRecord(setting.group, setting.item, kSettingsClassCode, kFormatCode, next, setting.length);
    }
    OpenAppended(from, [&] {
      block.append(in.data());
      return 0;
    });
    KAVREL_FUZZ_CHECK(in.Unchanged(), "append of the %s changed the caller's buffer", block.name.data());
  }

  void ExtractSetting(ByteReader& input) {
    const Setting& setting = Choose(input, AllSettings());
    OutputBuffer out(static_cast<std::size_t>(setting.length), input.Byte());
    Bytes& expected = ExpectedOf(out);
    const std::int32_t want = model_.FindSetting(setting.group, setting.item, expected.data(), setting.length);
    Trace("extract the %s: expected %d", setting.name.data(), want);
    const std::int32_t result = OpenInUse([&] { return setting.extract(out.data()); });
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
    // One buffer for every repeat: each append must leave it unchanged anyway.
    const InputBuffer in(data);
    for (int i = 0; i < repeats; ++i) {
      AppendElement(item, data, in);
    }
  }

  void TakeMapExact() const {
    // Exactly the bytes in use (one byte for an empty map, so that the pointer is valid).
    const std::uint32_t used = model_.WritePosition();
    Trace("_GetALEMemoryMap into exactly %u bytes", used);
    std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[used == 0 ? 1 : used]);
    KAVREL_FUZZ_CHECK(OpenInUse([&] { return _GetALEMemoryMap(out.get()); }) == static_cast<std::int32_t>(used),
                      "_GetALEMemoryMap returned another count");
    KAVREL_FUZZ_CHECK(SameBytes(out.get(), model_.Storage(), used), "_GetALEMemoryMap delivered other bytes");
  }

  // Runs an append with the bytes that the model appended, from `from` to its write
  // position now, open to it: no append reads or writes the bytes before them.
  template <typename Call>
  std::int32_t OpenAppended(std::uint32_t from, Call call) const {
    return LibraryMap().Open(from, model_.WritePosition() - from, call);
  }

  // Runs a search or a take with the bytes in use open to it.
  template <typename Call>
  std::int32_t OpenInUse(Call call) const {
    return LibraryMap().Open(0, model_.WritePosition(), call);
  }

  AleModel model_;
};

}  // namespace
}  // namespace kavrel::fuzz::ale

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kavrel::fuzz::ByteReader input(data, size);
  kavrel::fuzz::ale::Session session(input);
  session.CheckWholeMap("the first clear or load");
  while (!input.Done()) {
    session.Step(input);
    session.CheckMap("an operation");
  }
  session.CheckWholeMap("the last operation");
  return 0;
}
