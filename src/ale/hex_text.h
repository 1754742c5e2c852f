// Hexadecimal characters of the ALE records: encoding a byte into two characters and the
// nibble of any character read back.
#pragma once

#include <array>
#include <bit>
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
// end of what it wrote. On a little-endian machine four bytes at a time: their four pairs
// put together in one word (the first pair in its lowest bytes) and stored at once.
inline std::uint8_t* EncodeHexText(const std::uint8_t* data, std::size_t count, std::uint8_t* out) {
  const auto pair = [](std::uint8_t b) {
    std::uint16_t characters = 0;
    std::memcpy(&characters, kCharactersOf[b].data(), 2);
    return std::uint64_t{characters};
  };
  const std::uint8_t* const end = data + count;
  for (; std::endian::native == std::endian::little && end - data >= 4; data += 4, out += 8) {
    const std::uint64_t word = pair(data[0]) | pair(data[1]) << 16U | pair(data[2]) << 32U | pair(data[3]) << 48U;
    std::memcpy(out, &word, sizeof word);
  }
  for (; data != end; ++data, out += 2) {
    std::memcpy(out, kCharactersOf[*data].data(), 2);
  }
  return out;
}

// The nibble of every character, indexed by the character.
inline constexpr std::array<std::uint8_t, 256> kNibbleOf = detail::BuildNibbleTable();

// The byte of a pair of characters: first nibble x 16 + second nibble.
constexpr std::uint8_t DecodePair(std::uint8_t first, std::uint8_t second) {
  return static_cast<std::uint8_t>((kNibbleOf[first] << 4) | kNibbleOf[second]);
}

}  // namespace kavrel::ale
