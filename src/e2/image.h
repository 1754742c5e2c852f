// The E2 memory map: the library's one copy of the radio's non-volatile memory.
#pragma once

#include <cstdint>
#include <span>

#include "e2/region_table.h"

namespace kavrel::e2 {

// The image, zero at load; changed only by LoadImage, slot writes and the exclusion zones.
std::span<std::uint8_t, kImageSize> Image();

// Copies the whole image into out (kImageSize bytes).
void CopyImageOut(void* out);

// Replaces the whole image with the kImageSize bytes at in. Working records are untouched.
void LoadImage(const void* in);

}  // namespace kavrel::e2
