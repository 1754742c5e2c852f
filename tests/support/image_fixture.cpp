/*
 * Fills repeatable test images from a seed, passes whole images to and from the library, and
 * converts values to and from four little-endian bytes.
 */
#include "support/image_fixture.h"

#include "KavrelDLL.h"

namespace kavrel::test {

Image PatternedImage(std::uint32_t seed) {
  Image image(kImageBytes);
  // A zero state would stay zero through the shifts and xors; seed 0 starts from the first
  // constant.
  std::uint32_t state = 0x9E3779B9U ^ (seed * 0x85EBCA6BU);
  std::uint8_t* byte = image.data();  // not the iterators: this runs thousands of times under Valgrind
  for (std::size_t i = 0; i < kImageBytes; ++i) {
    state ^= state << 13U;
    state ^= state >> 17U;
    state ^= state << 5U;
    byte[i] = static_cast<std::uint8_t>(state >> 11U);
  }
  return image;
}

void LoadImage(const Image& image) { _SetE2MemoryMap(image.data()); }

Image TakeImage() {
  // Sized beforehand, since the call receives only a pointer.
  Image image(kImageBytes);
  _GetE2MemoryMap(image.data());
  return image;
}

// 0x12345678 gives 0x78, 0x56, 0x34, 0x12.
std::vector<std::uint8_t> LittleEndian(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value & 0xFFU), static_cast<std::uint8_t>((value >> 8U) & 0xFFU),
          static_cast<std::uint8_t>((value >> 16U) & 0xFFU), static_cast<std::uint8_t>(value >> 24U)};
}

std::uint32_t FromLittleEndian(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8U |
         static_cast<std::uint32_t>(bytes[2]) << 16U | static_cast<std::uint32_t>(bytes[3]) << 24U;
}

}  // namespace kavrel::test
