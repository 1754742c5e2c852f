// The E2 memory map: the library's one copy of the radio's non-volatile memory.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>

#include "e2/region_table.h"

namespace kavrel::e2 {

namespace detail {
// It starts a cache line, so that where each slot's bytes fall among the lines is the
// same in every build.
alignas(64) inline constinit std::array<std::uint8_t, kImageSize> image{};
}  // namespace detail

// The image, zero at load; changed only by LoadImage, slot writes and the exclusion zones.
// Inline, so that a slot transfer reaches the image without a call of its own.
inline std::span<std::uint8_t, kImageSize> Image() { return detail::image; }

// Copies the whole image into out (kImageSize bytes).
inline void CopyImageOut(void* out) { std::memcpy(out, detail::image.data(), detail::image.size()); }

// Replaces the whole image with the kImageSize bytes at in. Working records are untouched.
inline void LoadImage(const void* in) { std::memcpy(detail::image.data(), in, detail::image.size()); }

}  // namespace kavrel::e2
