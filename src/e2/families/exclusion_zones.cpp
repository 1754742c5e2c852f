/*
 * Turns a zone and an element number into one image offset, at which the accessors copy four raw
 * bytes. A negative offset makes them return 0 with nothing copied.
 */
#include "e2/families/exclusion_zones.h"

#include <array>
#include <cstring>

#include "e2/image.h"
#include "e2/slot_rule.h"

namespace kavrel::e2::exclusion_zones {
namespace {
constexpr std::size_t kElementBytes = 4;
constexpr std::array kArea{regions::kExclusionZones};
static_assert(regions::kExclusionZones.slots == kZones, "one slot of the region per zone");
static_assert(regions::kExclusionZones.slotSize == kElementsPerZone * kElementBytes,
              "a zone is its two elements and nothing more");

// The image offset of the element, or -1 when the zone or the element is out of range.
std::int64_t ElementOffset(std::int32_t zone, std::int32_t element) {
  const std::int64_t zoneOffset = SlotOffset(kArea, zone);
  // SlotOffset is given only the zone, so the element needs its own test: element 2 would start at
  // byte 8, just past its zone.
  if (zoneOffset < 0 || element < 0 || element >= kElementsPerZone) {
    return -1;
  }
  return zoneOffset + static_cast<std::int64_t>(element) * static_cast<std::int64_t>(kElementBytes);
}
}  // namespace

std::int32_t GetElement(std::int32_t zone, std::int32_t element, void* value) {
  const std::int64_t offset = ElementOffset(zone, element);
  if (offset < 0) {
    return 0;
  }
  // memcpy puts no alignment demand on the caller's pointer or the image offset.
  std::memcpy(value, Image().data() + offset, kElementBytes);
  return 1;
}

std::int32_t SetElement(std::int32_t zone, std::int32_t element, const void* value) {
  const std::int64_t offset = ElementOffset(zone, element);
  if (offset < 0) {
    return 0;
  }
  std::memcpy(Image().data() + offset, value, kElementBytes);
  return 1;
}

}  // namespace kavrel::e2::exclusion_zones
