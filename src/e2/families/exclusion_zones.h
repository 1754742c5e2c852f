// Exclusion zones: 32 zones of two 4-byte elements, read and written in place in the image.
// There is no working record and no separate write step.
#pragma once

#include <cstdint>

namespace kavrel::e2::exclusion_zones {

inline constexpr std::int32_t kZones = 32;
inline constexpr std::int32_t kElementsPerZone = 2;

// Copies the 4 bytes of element `element` (0 or 1) of zone `zone` (0 to 31) out of the
// image or into it, unchanged and in ascending order; 0 and nothing copied for any other
// zone or element.
std::int32_t GetElement(std::int32_t zone, std::int32_t element, void* value);
std::int32_t SetElement(std::int32_t zone, std::int32_t element, const void* value);

}  // namespace kavrel::e2::exclusion_zones
