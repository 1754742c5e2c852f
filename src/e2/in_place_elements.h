// Elements read and written in place in the image, without a working record (the exclusion
// zones): each slot holds SlotSize / ElementBytes elements, copied byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "e2/image.h"
#include "e2/slot_rule.h"

namespace kavrel::e2 {

// The image offset of element `element` of slot `slot`, or -1 when either is out of range.
template <std::size_t ElementBytes, std::size_t SlotSize>
constexpr std::int64_t InPlaceOffset(const SlotRule<SlotSize>& slots, std::int32_t slot, std::int32_t element) {
  static_assert(ElementBytes > 0 && SlotSize % ElementBytes == 0, "a slot is a whole number of elements");
  constexpr auto kElements = static_cast<std::int32_t>(SlotSize / ElementBytes);
  const std::int64_t slotOffset = slots.Offset(slot);
  if (slotOffset < 0 || element < 0 || element >= kElements) {
    return -1;
  }
  return slotOffset + static_cast<std::int64_t>(element) * static_cast<std::int64_t>(ElementBytes);
}

// Copies the element out of the image into value, unchanged and in ascending order: 1, or 0
// and nothing copied.
template <std::size_t ElementBytes, std::size_t SlotSize>
std::int32_t GetInPlace(const SlotRule<SlotSize>& slots, std::int32_t slot, std::int32_t element, void* value) {
  const std::int64_t offset = InPlaceOffset<ElementBytes>(slots, slot, element);
  if (offset < 0) {
    return 0;
  }
  std::memcpy(value, Image().data() + offset, ElementBytes);
  return 1;
}

// Copies value into the element in the image: 1, or 0 and nothing copied.
template <std::size_t ElementBytes, std::size_t SlotSize>
std::int32_t SetInPlace(const SlotRule<SlotSize>& slots, std::int32_t slot, std::int32_t element, const void* value) {
  const std::int64_t offset = InPlaceOffset<ElementBytes>(slots, slot, element);
  if (offset < 0) {
    return 0;
  }
  std::memcpy(Image().data() + offset, value, ElementBytes);
  return 1;
}

}  // namespace kavrel::e2
