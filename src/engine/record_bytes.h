// The bytes of one working record (or one slot of the image).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kavrel {

// Never a struct with bit-fields: the image format, not the compiler, fixes where every bit
// lies.
template <std::size_t Size>
using RecordBytes = std::array<std::uint8_t, Size>;

}  // namespace kavrel
