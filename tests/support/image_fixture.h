// Images for tests: patterned images whose every byte is known, and loading and taking
// back the library's E2 memory map.
#pragma once

#include <cstdint>
#include <vector>

#include "documented_layout.h"

namespace kavrel::test {

inline constexpr std::size_t kImageBytes = DOC_E2_IMAGE_BYTES;
using Image = std::vector<std::uint8_t>;

// 32,768 bytes from a small xorshift generator: no two seeds alike, few zero bytes, every
// bit value present in every field.
Image PatternedImage(std::uint32_t seed = 1);

// Loads image into the library (_SetE2MemoryMap).
void LoadImage(const Image& image);
// Takes the library's image back (_GetE2MemoryMap).
Image TakeImage();

// The 4 little-endian bytes of a value, and back, written independently of the library.
std::vector<std::uint8_t> LittleEndian(std::uint32_t value);
std::uint32_t FromLittleEndian(const std::uint8_t* bytes);

}  // namespace kavrel::test
