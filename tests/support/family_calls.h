// Every family of the documented layout beside the catalog's exports that reach it, so that
// one test can walk every family and every element: slot transfer, and element access by
// the element's place in the family's documented element list (a named element by its
// documented name, so that a name the library lacks is refused).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "catalog/e2_families.h"
#include "documented_layout.h"

namespace kavrel::test {

class FamilyCalls {
 public:
  FamilyCalls(const DocFamily* documented, const catalog::Family* exports) : layout(documented), exports_(exports) {}

  const DocFamily* layout;

  const char* key() const { return layout->key; }
  // The exclusion zones: read and written in place, no working record.
  bool InPlace() const { return exports_->InPlace(); }
  std::span<const DocElement> elements() const { return {layout->elements, layout->elementCount}; }

  // Copies a slot into the working record and back; the single records ignore the slot.
  std::int32_t read(std::int32_t slot) const;
  std::int32_t write(std::int32_t slot) const;
  // Gets or sets element `element` of the layout (a named one by `name`) of the working
  // record, or, for the exclusion zones, of zone `slot` in the image.
  std::int32_t get(std::int32_t slot, std::int32_t element, const char* name, void* buffer) const;
  std::int32_t set(std::int32_t slot, std::int32_t element, const char* name, const void* buffer) const;

 private:
  const catalog::Family* exports_;
};

// One entry per family of kDocFamilies, in the same order.
std::span<const FamilyCalls> AllFamilyCalls();
const FamilyCalls& FamilyCallsFor(const char* key);

// Every family, and every family but the exclusion zones, which have no working record.
std::vector<const FamilyCalls*> EveryFamily();
std::vector<const FamilyCalls*> FamiliesWithWorkingRecords();

}  // namespace kavrel::test
