/*
 * Owns the 32,768-byte image, zero at load; both copies move all of it, so the caller's buffer
 * must be that large.
 */
#include "e2/image.h"

#include <array>
#include <cstring>

namespace kavrel::e2 {
namespace {
constinit std::array<std::uint8_t, kImageSize> image{};
}  // namespace

std::span<std::uint8_t, kImageSize> Image() { return image; }

void CopyImageOut(void* out) { std::memcpy(out, image.data(), image.size()); }

void LoadImage(const void* in) { std::memcpy(image.data(), in, image.size()); }

}  // namespace kavrel::e2
