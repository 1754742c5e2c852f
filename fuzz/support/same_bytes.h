// The comparison of a whole image with its model, which a target makes after every call.
// Through memcmp it cost three passes over the bytes rather than one: the sanitizer's
// interceptor checks the shadow of both ranges before comparing, and libFuzzer's
// comparison hook looks at the operands after. This loop over 64-bit words compares the
// bytes alone, in blocks that the compiler vectorises, and is compiled without the
// sanitizers' checks (those of the address range, and of the pointer arithmetic, which
// would stop the vectorising): call it only on arrays that are valid for all `size` bytes
// (the model's image, the library's image, a buffer allocated for the image), where the
// checks could find nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__GNUC__) || defined(__clang__)
#define KAVREL_FUZZ_NO_SANITIZER_CHECKS __attribute__((no_sanitize("address", "undefined")))
#else
#define KAVREL_FUZZ_NO_SANITIZER_CHECKS
#endif

namespace kavrel::fuzz {

KAVREL_FUZZ_NO_SANITIZER_CHECKS inline bool SameBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t size) {
  constexpr std::size_t kBlock = 256;
  std::size_t i = 0;
  for (; i + kBlock <= size; i += kBlock) {
    std::uint64_t differ = 0;
    for (std::size_t word = 0; word < kBlock; word += 8) {
      std::uint64_t x = 0;
      std::uint64_t y = 0;
      std::memcpy(&x, a + i + word, 8);
      std::memcpy(&y, b + i + word, 8);
      differ |= x ^ y;
    }
    if (differ != 0) {
      return false;
    }
  }
  for (; i < size; ++i) {
    if (a[i] != b[i]) {
      return false;
    }
  }
  return true;
}

// How many bytes at the start of two such arrays are equal (`size` when all are), by the
// same blocks.
KAVREL_FUZZ_NO_SANITIZER_CHECKS inline std::size_t SamePrefix(const std::uint8_t* a, const std::uint8_t* b,
                                                              std::size_t size) {
  constexpr std::size_t kBlock = 256;
  std::size_t i = 0;
  while (i + kBlock <= size && SameBytes(a + i, b + i, kBlock)) {
    i += kBlock;
  }
  while (i < size && a[i] == b[i]) {
    ++i;
  }
  return i;
}

// Byte `i` of such an array, read without the checks: the report of a difference reads the
// library's image, which the sanitizer may be guarding (image_guard.h).
KAVREL_FUZZ_NO_SANITIZER_CHECKS inline std::uint8_t ByteAt(const std::uint8_t* bytes, std::size_t i) {
  return bytes[i];
}

}  // namespace kavrel::fuzz
