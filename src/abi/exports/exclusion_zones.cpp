// Exports: exclusion zones, read and written in place in the image.
#include "e2/families/exclusion_zones.h"
#include "KavrelDLL.h"
#include "e2/in_place_elements.h"

namespace e2 = kavrel::e2;
namespace zones = kavrel::e2::exclusion_zones;

int32_t _GetExclusionZoneElement(int32_t zone, int32_t element, void* value) {
  return e2::GetInPlace<zones::kElementBytes>(zones::kSlots, zone, element, value);
}
int32_t _SetExclusionZoneElement(int32_t zone, int32_t element, const void* value) {
  return e2::SetInPlace<zones::kElementBytes>(zones::kSlots, zone, element, value);
}
