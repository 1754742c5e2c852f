// The slot transfer rule that every record family with a working record follows: a read
// copies one slot of the image over the whole working record, a write copies the working
// record over one slot, and an index outside the family's slots copies nothing and fails.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "e2/region_table.h"
#include "engine/field_table.h"

namespace kavrel::e2 {

// The image offset of slot `index` of a family stored in `areas` (one area, or two for the
// ID book: indexes run through the first area's slots, then on into the second's), or -1
// when the index is negative or beyond the last slot.
std::int64_t SlotOffset(std::span<const Region> areas, std::int32_t index);

// 1 and slot `index` copied over the record, or 0 and nothing copied.
std::int32_t ReadSlot(std::span<const Region> areas, std::int32_t index,
                      std::span<std::uint8_t> record);
// 1 and the record copied over slot `index`, or 0 and nothing copied.
std::int32_t WriteSlot(std::span<const Region> areas, std::int32_t index,
                       std::span<const std::uint8_t> record);

// The slots of one family, tied at compile time to the size of its working record.
template <std::size_t RecordSize, std::size_t AreaCount = 1>
class SlotRule {
 public:
  consteval explicit SlotRule(const std::array<Region, AreaCount>& areas) : areas_(areas) {
    for (const Region& area : areas_) {
      if (area.slotSize != RecordSize) {
        throw "a region's slot size differs from its working record";
      }
    }
  }

  std::int32_t Read(std::int32_t index, RecordBytes<RecordSize>& record) const {
    return ReadSlot(areas_, index, record);
  }
  std::int32_t Write(std::int32_t index, const RecordBytes<RecordSize>& record) const {
    return WriteSlot(areas_, index, record);
  }

 private:
  std::array<Region, AreaCount> areas_;
};

}  // namespace kavrel::e2
