// The layout of an E2 fuzz input, shared by the target that decodes it and the seed
// generator that writes it.
//
//   byte 0      the image loaded first: 0 for zero bytes, any other value seeds a pattern
//   then        operations until the input ends, each an operation byte and its arguments:
//   kLoadPatchedImage  u16 offset, u8 count, count bytes: the current image with those
//                      bytes replaced is loaded whole
//   kTakeImage         none
//   kReadSlot, kWriteSlot          u8 family, index
//   kGetNamed          u8 family, name, u8 fill of the caller's buffer
//   kSetNamed          u8 family, name, value: 4 bytes for a number or an unknown name,
//                      1 byte for a lock byte, u8 length and that many bytes for a text
//   kGetText           u8 family, u8 fill;  kSetText  u8 family, u8 length, bytes
//   kGetNumbered       u8 family, index, u8 fill;  kSetNumbered  u8 family, index, 4 bytes
//   kGetInPlace        u8 family, index, index, u8 fill;  kSetInPlace  ..., 4 bytes
//   name               u8 source (NameSource) and its bytes (name_choice.cpp)
//   index              u8 kind (IndexKind): kValid u16 taken modulo the count; kEdge u8
//                      choosing an edge (-1, the count, INT32_MIN, ...); kShort a signed
//                      16-bit value; kWide a signed 32-bit value
#pragma once

#include <cstdint>

namespace kavrel::fuzz::e2 {

enum class E2Op : std::uint8_t {
  kLoadPatchedImage,
  kTakeImage,
  kReadSlot,
  kWriteSlot,
  kGetNamed,
  kSetNamed,
  kGetText,
  kSetText,
  kGetNumbered,
  kSetNumbered,
  kGetInPlace,
  kSetInPlace,
  kCount,
};

enum class IndexKind : std::uint8_t { kValid, kEdge, kShort, kWide, kCount };

// The patterned image that a non-zero first byte selects (xorshift, few zero bytes).
inline void FillPattern(std::uint8_t seed, std::uint8_t* image, std::uint32_t size) {
  std::uint32_t state = 0x9E3779B9U ^ (seed * 0x85EBCA6BU);
  for (std::uint32_t i = 0; i < size; ++i) {
    state ^= state << 13U;
    state ^= state >> 17U;
    state ^= state << 5U;
    image[i] = static_cast<std::uint8_t>(state >> 11U);
  }
}

}  // namespace kavrel::fuzz::e2
