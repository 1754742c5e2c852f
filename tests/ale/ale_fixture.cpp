/*
 * Builds expected ALE records as plain byte vectors, each part made on its own and then joined,
 * and passes whole maps to and from the library so that tests can compare its output byte for
 * byte.
 */
#include "ale_fixture.h"

#include "KavrelDLL.h"

namespace kavrel::test {

Bytes Chars(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes HexChars(const Bytes& data) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  Bytes text;
  for (std::uint8_t byte : data) {
    text.push_back(static_cast<std::uint8_t>(kDigits[byte / 16]));
    text.push_back(static_cast<std::uint8_t>(kDigits[byte % 16]));
  }
  return text;
}

Bytes Record(std::string_view header, const Bytes& data) {
  return Join({{0xFF}, Chars(header), HexChars(data), {0x00}});
}

Bytes Join(const std::vector<Bytes>& parts) {
  Bytes joined;
  for (const Bytes& part : parts) {
    joined.insert(joined.end(), part.begin(), part.end());
  }
  return joined;
}

Bytes Counting(std::size_t count, std::uint8_t first) {
  Bytes bytes(count);
  for (std::size_t i = 0; i < count; ++i) {
    bytes[i] = static_cast<std::uint8_t>(first + i);
  }
  return bytes;
}

void LoadMap(const Bytes& map) { _SetALEMemoryMap(map.data(), static_cast<std::uint32_t>(map.size())); }

Bytes TakeMap() {
  // The buffer has room for a map of full capacity, and the count that the call returns then cuts
  // off the unused 0xEE filler.
  Bytes map(kMapBytes, 0xEE);
  map.resize(static_cast<std::size_t>(_GetALEMemoryMap(map.data())));
  return map;
}

}  // namespace kavrel::test
