// Hexadecimal characters of the ALE records: encoding a byte into two characters and the
// nibble of any character read back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kavrel::ale {

inline constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// The character of a nibble 0 to 15: 0x30 + n below 10, 0x37 + n from 10.
constexpr std::uint8_t HexCharacter(std::uint8_t nibble) {
  return static_cast<std::uint8_t>(nibble < 10 ? 0x30 + nibble : 0x37 + nibble);
}

// The two characters of a byte, high nibble first.
using CharacterPair = std::array<std::uint8_t, 2>;

namespace detail {
consteval std::array<CharacterPair, 256> BuildPairTable() {
  std::array<CharacterPair, 256> table{};
  for (unsigned b = 0; b < 256; ++b) {
    table[b] = {HexCharacter(static_cast<std::uint8_t>(b >> 4)), HexCharacter(static_cast<std::uint8_t>(b & 15U))};
  }
  return table;
}

// A lower-case letter a to z counts as its upper-case form; then the character's position
// in kHexDigits is its nibble, and a character not there (00, FF, G, blank, ...) gives 0.
consteval std::array<std::uint8_t, 256> BuildNibbleTable() {
  std::array<std::uint8_t, 256> table{};
  for (unsigned c = 0; c < 256; ++c) {
    const unsigned upper = (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;
    const std::size_t position = kHexDigits.find(static_cast<char>(upper));
    table[c] = position == std::string_view::npos ? 0 : static_cast<std::uint8_t>(position);
  }
  return table;
}
}  // namespace detail

// The characters of every byte, indexed by the byte.
inline constexpr std::array<CharacterPair, 256> kCharactersOf = detail::BuildPairTable();

// Writes the characters of the `count` bytes at data to out, two a byte, and returns the
// end of what it wrote.
inline std::uint8_t* EncodeHexText(const std::uint8_t* data, std::size_t count, std::uint8_t* out) {
  for (std::size_t i = 0; i < count; ++i) {
    std::memcpy(out + 2 * i, kCharactersOf[data[i]].data(), 2);
  }
  return out + 2 * count;
}

// The nibble of every character, indexed by the character.
inline constexpr std::array<std::uint8_t, 256> kNibbleOf = detail::BuildNibbleTable();

// The byte of a pair of characters: first nibble x 16 + second nibble.
constexpr std::uint8_t DecodePair(std::uint8_t first, std::uint8_t second) {
  return static_cast<std::uint8_t>((kNibbleOf[first] << 4) | kNibbleOf[second]);
}

}  // namespace kavrel::ale
