// Fixed text fields: a field of exactly N bytes holding a text of 0 to N bytes that ends at
// its first zero byte or at the field's end.
#pragma once

#include <cstdint>

namespace kavrel {

// Copies the text at source into exactly width bytes at destination: the source bytes up to
// its first zero byte or its first width bytes, whichever ends first, then zero bytes up to
// width. Reads the source up to and including its first zero byte, never beyond width
// bytes; writes nothing when width is 0 or negative.
inline void CopyFixedText(const void* source, void* destination, std::int32_t width) {
  const auto* from = static_cast<const unsigned char*>(source);
  auto* to = static_cast<unsigned char*>(destination);
  std::int32_t i = 0;
  for (; i < width && from[i] != 0; ++i) {
    to[i] = from[i];
  }
  for (; i < width; ++i) {
    to[i] = 0;
  }
}

}  // namespace kavrel
