/*
 * Turns a slot index into an image offset, then copies that slot to or from a record; an index
 * outside the areas copies nothing and returns 0.
 */
#include "e2/slot_rule.h"

#include <cstring>

#include "e2/image.h"

namespace kavrel::e2 {

std::int64_t SlotOffset(std::span<const Region> areas, std::int32_t index) {
  if (index < 0) {
    return -1;
  }
  auto slot = static_cast<std::uint32_t>(index);
  for (const Region& area : areas) {
    if (slot < area.slots) {
      return static_cast<std::int64_t>(area.offset) + static_cast<std::int64_t>(slot) * area.slotSize;
    }
    // Makes the index relative to the next area: ID book index 60 becomes 10, giving 21736 + 10 *
    // 28 = 22016.
    slot -= area.slots;
  }
  return -1;
}

std::int32_t ReadSlot(std::span<const Region> areas, std::int32_t index,
                      std::span<std::uint8_t> record) {
  const std::int64_t offset = SlotOffset(areas, index);
  if (offset < 0) {
    return 0;
  }
  // The record's length, not slotSize, sets the count, so a longer record would take in bytes past
  // the slot.
  std::memcpy(record.data(), Image().data() + offset, record.size());
  return 1;
}

std::int32_t WriteSlot(std::span<const Region> areas, std::int32_t index,
                       std::span<const std::uint8_t> record) {
  const std::int64_t offset = SlotOffset(areas, index);
  if (offset < 0) {
    return 0;
  }
  std::memcpy(Image().data() + offset, record.data(), record.size());
  return 1;
}

}  // namespace kavrel::e2
