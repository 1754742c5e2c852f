// ElementValue: the 4-byte little-endian buffer through which every numeric element passes.
// The bytes are moved one at a time, so the host's byte order and the buffer's alignment
// never matter.
#pragma once

#include <cstdint>

namespace kavrel {

inline constexpr int kElementValueSize = 4;

// Writes value into the 4 bytes at buffer, least significant byte first.
inline void StoreU32LE(std::uint32_t value, void* buffer) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  bytes[0] = static_cast<unsigned char>(value);
  bytes[1] = static_cast<unsigned char>(value >> 8U);
  bytes[2] = static_cast<unsigned char>(value >> 16U);
  bytes[3] = static_cast<unsigned char>(value >> 24U);
}

// Reads the 4 bytes at buffer as an unsigned little-endian value.
inline std::uint32_t LoadU32LE(const void* buffer) {
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8U) |
         (static_cast<std::uint32_t>(bytes[2]) << 16U) | (static_cast<std::uint32_t>(bytes[3]) << 24U);
}

}  // namespace kavrel
