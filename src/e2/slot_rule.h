// The slot transfer rule that every record family with a working record follows: a read
// copies one slot of the image over the whole working record, a write copies the working
// record over one slot, and an index outside the family's slots copies nothing and fails.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "e2/image.h"
#include "e2/region_table.h"
#include "engine/record_bytes.h"

namespace kavrel::e2 {

// The slots of one family, stored in one area of the image, or in two whose indexes follow
// on (the ID book: indexes run through the first area's slots, then on into the second's).
// Tied at compile time to the size of the family's record.
template <std::size_t RecordSize, std::size_t AreaCount = 1>
class SlotRule {
 public:
  static constexpr std::size_t kRecordSize = RecordSize;
  // The image is 32,768 bytes, so every offset is a 32-bit sum.
  static constexpr auto kSlotBytes = static_cast<std::uint32_t>(RecordSize);

  consteval explicit SlotRule(const std::array<Region, AreaCount>& areas) : areas_(areas) {
    for (const Region& area : areas_) {
      if (area.slotSize != RecordSize) {
        throw "a region's slot size differs from its record";
      }
    }
  }

  constexpr std::span<const Region, AreaCount> Areas() const { return areas_; }

  // The number of slots of all areas together.
  constexpr std::int32_t Count() const {
    std::uint32_t slots = 0;
    for (const Region& area : areas_) {
      slots += area.slots;
    }
    return static_cast<std::int32_t>(slots);
  }

  // Whether `index` names a slot. One unsigned comparison refuses a negative index too:
  // taken as unsigned, it is past every count.
  constexpr bool Holds(std::int32_t index) const {
    return static_cast<std::uint32_t>(index) < static_cast<std::uint32_t>(Count());
  }

  // The image offset of slot `index`, or -1 when the index is negative or beyond the last
  // slot.
  constexpr std::int64_t Offset(std::int32_t index) const { return Holds(index) ? std::int64_t{PlaceOf(index)} : -1; }

  // 1 and slot `index` copied over the record, or 0 and nothing copied. The index is tested
  // before its place is worked out, so that the compiled export refuses and copies through
  // one return, as a plain bounds test does (scripts/bench-instructions counts both).
  std::int32_t Read(std::int32_t index, RecordBytes<RecordSize>& record) const {
    if (!Holds(index)) {
      return 0;
    }
    std::memcpy(record.data(), Image().data() + PlaceOf(index), RecordSize);
    return 1;
  }

  // 1 and the record copied over slot `index`, or 0 and nothing copied.
  std::int32_t Write(std::int32_t index, const RecordBytes<RecordSize>& record) const {
    if (!Holds(index)) {
      return 0;
    }
    std::memcpy(Image().data() + PlaceOf(index), record.data(), RecordSize);
    return 1;
  }

 private:
  // The image offset of slot `index`, which the rule holds: the areas before the last take
  // their slots in turn, the last the rest.
  constexpr std::uint32_t PlaceOf(std::int32_t index) const {
    assert(Holds(index));
    auto slot = static_cast<std::uint32_t>(index);
    for (std::size_t area = 0; area + 1 < AreaCount; ++area) {
      if (slot < areas_[area].slots) {
        return areas_[area].offset + slot * kSlotBytes;
      }
      slot -= areas_[area].slots;
    }
    return areas_[AreaCount - 1].offset + slot * kSlotBytes;
  }

  std::array<Region, AreaCount> areas_;
};

}  // namespace kavrel::e2
