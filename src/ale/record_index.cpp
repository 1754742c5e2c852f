#include "ale/record_index.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "ale/ale_buffer.h"
#include "ale/hex_text.h"
#include "ale/record_format.h"

namespace kavrel::ale {
namespace {

// A record's key lies in the 14 characters after its marker: group and item in the first
// eight, the first data byte in the two after the class and format codes.
constexpr std::uint32_t kKeyReach = 1 + kHeaderCharacters + 2;

struct RecordIndex {
  std::uint64_t generation;  // the buffer's Generation when the index was last brought up to date
  std::uint32_t indexedEnd;  // the buffer's WritePosition then
  std::uint32_t count;
  bool overflowed;  // more markers than kIndexedMarkers in this generation
  std::array<std::uint16_t, kIndexedMarkers> markers;
  std::array<std::uint32_t, kIndexedMarkers> groupItem;  // group << 16 | item
  std::array<std::uint8_t, kIndexedMarkers> firstData;
};
static_assert(kMapCapacity - 1 <= 0xFFFF, "a marker's offset fits 16 bits");

// At load the index describes the empty, detached map: Generation 0, no bytes in use.
constinit RecordIndex places{};

std::uint8_t PairAt(std::span<const std::uint8_t> inUse, std::uint32_t offset) {
  return DecodePair(ByteAtOrZero(inUse, offset), ByteAtOrZero(inUse, offset + 1));
}

void DecodeKey(std::span<const std::uint8_t> inUse, std::uint32_t entry) {
  const std::uint32_t s = places.markers[entry] + 1U;
  const auto word = [&](std::uint32_t at) { return (std::uint32_t{PairAt(inUse, at)} << 8) | PairAt(inUse, at + 2); };
  places.groupItem[entry] = (word(s) << 16) | word(s + 4);
  places.firstData[entry] = PairAt(inUse, s + kHeaderCharacters);
}

// Brings the index up to date with the buffer; false when the map has too many markers.
bool Synchronise() {
  const ALEBuffer& buffer = ALEBufferState();
  if (buffer.Generation != places.generation) {
    places.generation = buffer.Generation;
    places.indexedEnd = 0;
    places.count = 0;
    places.overflowed = false;
  }
  if (places.overflowed) {
    return false;
  }
  const std::uint32_t oldEnd = places.indexedEnd;
  const std::uint32_t end = buffer.WritePosition;
  if (end == oldEnd) {
    return true;
  }
  const std::span<const std::uint8_t> inUse = ALEBufferInUse();
  // Records whose key characters reached past the old end now read the appended bytes.
  for (std::uint32_t entry = places.count; entry > 0 && places.markers[entry - 1] + kKeyReach > oldEnd; --entry) {
    DecodeKey(inUse, entry - 1);
  }
  for (std::uint32_t at = oldEnd; at < end;) {
    const void* found = std::memchr(inUse.data() + at, kRecordMarker, end - at);
    if (found == nullptr) {
      break;
    }
    const auto marker = static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(found) - inUse.data());
    if (places.count == kIndexedMarkers) {
      places.overflowed = true;
      return false;
    }
    places.markers[places.count] = static_cast<std::uint16_t>(marker);
    DecodeKey(inUse, places.count);
    ++places.count;
    at = marker + 1;
  }
  places.indexedEnd = end;
  return true;
}

// The first entry in [from, to) whose key matches, or to.
std::uint32_t FirstMatch(std::uint32_t from, std::uint32_t to, std::uint32_t groupItem,
                         std::optional<std::uint8_t> index) {
  for (std::uint32_t entry = from; entry < to; ++entry) {
    if (places.groupItem[entry] == groupItem && (!index || places.firstData[entry] == *index)) {
      return entry;
    }
  }
  return to;
}

}  // namespace

std::optional<IndexedSearch> FindInIndex(std::uint16_t group, std::uint16_t item, std::optional<std::uint8_t> index) {
  if (!Synchronise()) {
    return std::nullopt;
  }
  const ALEBuffer& buffer = ALEBufferState();
  const std::uint32_t end = buffer.WritePosition;
  // The byte reader starts at the read position, or wraps to 0 first when it stands at
  // the end.
  const std::uint32_t start = buffer.ReadPosition >= end ? 0 : buffer.ReadPosition;
  const std::uint32_t count = places.count;
  if (count == 0) {
    return IndexedSearch{false, start > 0 ? start : end};
  }
  const auto* markers = places.markers.data();
  const auto first = static_cast<std::uint32_t>(std::lower_bound(markers, markers + count, start) - markers);
  const std::uint32_t wanted = (std::uint32_t{group} << 16) | item;
  // Search order: the markers from the start on, then those before it.
  std::uint32_t entry = FirstMatch(first, count, wanted, index);
  bool found = entry < count;
  if (!found) {
    entry = FirstMatch(0, first, wanted, index);
    found = entry < first;
  }
  if (found) {
    return IndexedSearch{true, markers[entry] + 1U};
  }
  const std::uint32_t firstExamined = first < count ? first : 0;
  return IndexedSearch{false, markers[firstExamined] + 1U};
}

}  // namespace kavrel::ale
