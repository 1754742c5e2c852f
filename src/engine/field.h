// One named element of a record, as a layout table declares it: a bit-field of a 32-bit
// little-endian word, a fixed text field, or a single byte.
#pragma once

#include <cstdint>
#include <string_view>

namespace kavrel {

enum class FieldKind : std::uint8_t {
  kUnsigned,  // bit-field delivered zero-extended
  kSigned,    // bit-field delivered sign-extended (two's complement)
  kText,      // fixed text field copied with CopyFixedText
  kByte,      // one byte passed unchanged (the menu locks)
};

struct Field {
  std::string_view name;
  FieldKind kind;
  std::uint16_t offset;   // record byte offset of the word, of the text, or of the byte
  std::uint8_t firstBit;  // bit-fields: lowest bit of the field within its word
  std::uint8_t width;     // bit-fields: bits; texts: bytes; single bytes: 1

  constexpr bool IsNumeric() const { return kind == FieldKind::kUnsigned || kind == FieldKind::kSigned; }
  // Bytes of the record that the field's storage spans (its whole word for a bit-field).
  constexpr std::uint16_t StorageBytes() const { return IsNumeric() ? std::uint16_t{4} : std::uint16_t{width}; }
};

// Constructors that read like the rows of a layout table.
constexpr Field UnsignedBits(std::string_view name, std::uint16_t wordOffset, std::uint8_t firstBit,
                             std::uint8_t width) {
  return Field{name, FieldKind::kUnsigned, wordOffset, firstBit, width};
}
constexpr Field SignedBits(std::string_view name, std::uint16_t wordOffset, std::uint8_t firstBit, std::uint8_t width) {
  return Field{name, FieldKind::kSigned, wordOffset, firstBit, width};
}
constexpr Field Word(std::string_view name, std::uint16_t wordOffset) { return UnsignedBits(name, wordOffset, 0, 32); }
constexpr Field Text(std::string_view name, std::uint16_t offset, std::uint8_t width) {
  return Field{name, FieldKind::kText, offset, 0, width};
}
constexpr Field LockByte(std::string_view name, std::uint16_t offset) {
  return Field{name, FieldKind::kByte, offset, 0, 1};
}

}  // namespace kavrel
