// Element names as a fuzz input chooses them: a name of the family, a name of another
// family, a mutation of a real name (case, cut, insertion, a blank, a dotted prefix, two
// names run together), or raw bytes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "e2/e2_catalog.h"
#include "support/byte_reader.h"

namespace kavrel::fuzz::e2 {

enum class NameSource : std::uint8_t { kOwn, kOther, kMutated, kRaw, kCount };

// The bytes of a chosen name, its terminating zero included. Zero bytes inside end the
// name early, as they would for the library.
struct ChosenName {
  std::vector<std::uint8_t> bytes;

  std::string_view Text() const;
};

ChosenName ChooseName(ByteReader& input, const NamedElements& family);

// The field of the family whose name is exactly `name`, or nullptr.
const Field* FindField(const NamedElements& family, std::string_view name);

}  // namespace kavrel::fuzz::e2
