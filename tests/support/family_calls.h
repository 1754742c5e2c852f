// Every family of the documented layout bound to the exports that reach it, so that one
// test can walk every family and every element: slot transfer, and element access by the
// element's place in the family's documented element list.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "documented_layout.h"

namespace kavrel::test {

struct FamilyCalls {
  const DocFamily* layout;
  // Copies a slot into the working record and back; the single records ignore the slot.
  // Both are null for the exclusion zones, which are read and written in place.
  std::int32_t (*read)(std::int32_t slot);
  std::int32_t (*write)(std::int32_t slot);
  // Gets or sets element `element` of the layout (a named one by its name) of the working
  // record, or, for the exclusion zones, of zone `slot` in the image.
  std::int32_t (*get)(std::int32_t slot, std::int32_t element, const char* name, void* buffer);
  std::int32_t (*set)(std::int32_t slot, std::int32_t element, const char* name, const void* buffer);

  const char* key() const { return layout->key; }
  bool InPlace() const { return read == nullptr; }
  std::span<const DocElement> elements() const { return {layout->elements, layout->elementCount}; }
};

// One entry per family of kDocFamilies, in the same order.
std::span<const FamilyCalls> AllFamilyCalls();
const FamilyCalls& FamilyCallsFor(const char* key);

// Every family, and every family but the exclusion zones, which have no working record.
std::vector<const FamilyCalls*> EveryFamily();
std::vector<const FamilyCalls*> FamiliesWithWorkingRecords();

}  // namespace kavrel::test
