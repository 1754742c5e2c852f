// The catalog of record families whose elements are reached by name: for each, its layout
// table and its exported get and set. The element benchmarks and the whole-image edit run
// over every family listed in NamedFamilies.
#pragma once

#include <cstdint>

#include "KavrelDLL.h"
#include "e2/channels.h"

namespace kavrel::bench {

struct Channels {
  static constexpr const char* kName = "channels";
  static constexpr const auto& kTable = e2::channels::kFields;
  static std::int32_t Get(const char* name, void* value) { return _GetChannelElement(name, value); }
  static std::int32_t Set(const char* name, const void* value) { return _SetChannelElement(name, value); }
};

template <class... Families>
struct FamilyList {};

using NamedFamilies = FamilyList<Channels>;

}  // namespace kavrel::bench
