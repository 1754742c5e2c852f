// Exports: exclusion zones, read and written in place in the image.
#include "KavrelDLL.h"
#include "e2/families/exclusion_zones.h"

namespace zones = kavrel::e2::exclusion_zones;

int32_t _GetExclusionZoneElement(int32_t zone, int32_t element, void* value) {
  return zones::GetElement(zone, element, value);
}
int32_t _SetExclusionZoneElement(int32_t zone, int32_t element, const void* value) {
  return zones::SetElement(zone, element, value);
}
