// The slot transfer rule that every record family with a working record follows: a read
// copies one slot of the image over the whole working record, a write copies the working
// record over one slot, and an index outside the family's slots copies nothing and fails.
#pragma once

#include <array>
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

  // The image offset of slot `index`, or -1 when the index is negative or beyond the last
  // slot.
  constexpr std::int64_t Offset(std::int32_t index) const {
    if (index < 0) {
      return -1;
    }
    auto slot = static_cast<std::uint32_t>(index);
    for (const Region& area : areas_) {
      if (slot < area.slots) {
        return static_cast<std::int64_t>(area.offset) + static_cast<std::int64_t>(slot) * area.slotSize;
      }
      slot -= area.slots;
    }
    return -1;
  }

  // 1 and slot `index` copied over the record, or 0 and nothing copied.
  std::int32_t Read(std::int32_t index, RecordBytes<RecordSize>& record) const {
    const std::int64_t offset = Offset(index);
    if (offset < 0) {
      return 0;
    }
    std::memcpy(record.data(), Image().data() + offset, RecordSize);
    return 1;
  }

  // 1 and the record copied over slot `index`, or 0 and nothing copied.
  std::int32_t Write(std::int32_t index, const RecordBytes<RecordSize>& record) const {
    const std::int64_t offset = Offset(index);
    if (offset < 0) {
      return 0;
    }
    std::memcpy(Image().data() + offset, record.data(), RecordSize);
    return 1;
  }

 private:
  std::array<Region, AreaCount> areas_;
};

}  // namespace kavrel::e2
