// Exclusion zones: 32 zones of two 4-byte elements, read and written in place in the image.
// There is no working record and no separate write step.
#pragma once

#include <cstddef>
#include <cstdint>

#include "e2/region_table.h"
#include "e2/slot_rule.h"

namespace kavrel::e2::exclusion_zones {

inline constexpr std::int32_t kZones = 32;
inline constexpr std::int32_t kElementsPerZone = 2;
inline constexpr std::size_t kElementBytes = 4;
inline constexpr std::size_t kZoneBytes = kElementsPerZone * kElementBytes;

// Zone z is slot z of the region.
inline constexpr SlotRule<kZoneBytes> kSlots{{regions::kExclusionZones}};
static_assert(kSlots.Count() == kZones, "one slot of the region per zone");

}  // namespace kavrel::e2::exclusion_zones
