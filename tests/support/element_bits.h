// What an element of the documented layout holds and delivers, worked out from its row
// alone: its bits in an image, the value a get delivers for them, the bytes a text get
// delivers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "documented_layout.h"
#include "support/footprint.h"
#include "support/image_fixture.h"

namespace kavrel::test {

// The low `width` bits (1 to 32).
constexpr std::uint32_t LowBits(std::uint32_t width) { return width >= 32 ? 0xFFFFFFFFU : (1U << width) - 1U; }

inline bool IsNumeric(const DocElement& element) { return element.kind == DOC_UNSIGNED || element.kind == DOC_SIGNED; }

// The element's bits in an image whose slot begins at image byte `slotStart`.
inline std::uint32_t StoredBits(const Image& image, std::uint32_t slotStart, const DocElement& element) {
  return (FromLittleEndian(&image[slotStart + element.offset]) >> element.firstBit) & LowBits(element.width);
}

// The value a get delivers for a field that holds the low bits of `value`: cut to the
// width, sign-extended for a signed field.
inline std::uint32_t Delivered(const DocElement& element, std::uint32_t value) {
  const std::uint32_t cut = value & LowBits(element.width);
  const bool negative = element.kind == DOC_SIGNED && ((cut >> (element.width - 1U)) & 1U) != 0;
  return negative ? (cut | ~LowBits(element.width)) : cut;
}

// The image bits the element owns in the slot that begins at `slotStart`.
inline BitRun RunOf(std::uint32_t slotStart, const DocElement& element) {
  return IsNumeric(element) ? BitRun{slotStart + element.offset, element.firstBit, element.width}
                            : ByteRun(slotStart + element.offset, DocBufferBytes(&element));
}

// A text as a text get delivers it from a field of `width` bytes: the bytes up to the
// first zero (of at most `available`), then zeros.
inline std::vector<std::uint8_t> TextOf(const std::uint8_t* bytes, std::size_t available, std::uint32_t width) {
  std::vector<std::uint8_t> text(width, 0);
  for (std::size_t i = 0; i < width && i < available && bytes[i] != 0; ++i) {
    text[i] = bytes[i];
  }
  return text;
}

inline std::vector<std::uint8_t> TextOf(const std::string& text, std::uint32_t width) {
  return TextOf(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), width);
}

}  // namespace kavrel::test
