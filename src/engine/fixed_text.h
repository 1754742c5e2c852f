// Fixed text fields: a field of exactly N bytes holding a text of 0 to N bytes that ends at
// its first zero byte or at the field's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kavrel {

// Copies the text at source into exactly width bytes at destination: the source bytes up to
// its first zero byte or its first width bytes, whichever ends first, then zero bytes up to
// width. Reads the source up to and including its first zero byte, never beyond width
// bytes; writes nothing when width is 0 or negative.
inline void CopyFixedText(const void* source, void* destination, std::int32_t width) {
  if (width <= 0) {
    return;
  }
  const auto size = static_cast<std::size_t>(width);
  // memchr reads as if byte by byte and stops at the first zero: never past the text.
  const void* zero = std::memchr(source, 0, size);
  const std::size_t text = zero == nullptr ? size
                                           : static_cast<std::size_t>(static_cast<const unsigned char*>(zero) -
                                                                      static_cast<const unsigned char*>(source));
  auto* to = static_cast<unsigned char*>(destination);
  std::memcpy(to, source, text);
  std::memset(to + text, 0, size - text);
}

}  // namespace kavrel
