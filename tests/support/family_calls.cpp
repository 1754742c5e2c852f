/*
 * Pairs each documented family with the catalog exports found under the same key, in one table
 * that the lookups here share. The table is built on first use and not changed afterwards, so the
 * pointers, references and span handed out stay valid while it lives. A family unknown to the
 * catalog makes that first use throw.
 */
#include "support/family_calls.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace kavrel::test {
namespace {

std::vector<FamilyCalls> Build() {
  std::vector<FamilyCalls> table;
  for (std::size_t i = 0; i < kDocFamilyCount; ++i) {
    const catalog::Family* exports = catalog::FindFamily(kDocFamilies[i].key);
    if (exports == nullptr) {
      // Stops here because the forwarding methods dereference exports_ without a null check.
      throw std::logic_error(std::string("the catalog has no family ") + kDocFamilies[i].key);
    }
    table.emplace_back(&kDocFamilies[i], exports);
  }
  return table;
}

// The local static is built on the first call, so namespace-scope references in test files can be
// initialized through FamilyCallsFor before main.
const std::vector<FamilyCalls>& Table() {
  static const std::vector<FamilyCalls> table = Build();
  return table;
}

}  // namespace

std::int32_t FamilyCalls::read(std::int32_t slot) const { return exports_->Read(slot); }
std::int32_t FamilyCalls::write(std::int32_t slot) const { return exports_->Write(slot); }

std::int32_t FamilyCalls::get(std::int32_t slot, std::int32_t element, const char* name, void* buffer) const {
  return exports_->Get(slot, element, name, buffer);
}

std::int32_t FamilyCalls::set(std::int32_t slot, std::int32_t element, const char* name, const void* buffer) const {
  return exports_->Set(slot, element, name, buffer);
}

std::span<const FamilyCalls> AllFamilyCalls() { return Table(); }

const FamilyCalls& FamilyCallsFor(const char* key) {
  for (const FamilyCalls& calls : Table()) {
    if (std::strcmp(calls.key(), key) == 0) {
      return calls;
    }
  }
  throw std::logic_error(std::string("no documented family ") + key);
}

std::vector<const FamilyCalls*> EveryFamily() {
  std::vector<const FamilyCalls*> families;
  for (const FamilyCalls& calls : Table()) {
    families.push_back(&calls);
  }
  return families;
}

std::vector<const FamilyCalls*> FamiliesWithWorkingRecords() {
  std::vector<const FamilyCalls*> families = EveryFamily();
  // Drops pointers from the local list only; the shared table keeps its in-place families.
  std::erase_if(families, [](const FamilyCalls* calls) { return calls->InPlace(); });
  return families;
}

}  // namespace kavrel::test
