// ALE maps for tests, written from the documented record format and independent of the
// library's encoder: FF, the header characters, two upper-case hexadecimal characters per
// data byte, 00.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kavrel::test {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::size_t kMapBytes = 32768;

// The characters of text as bytes.
Bytes Chars(std::string_view text);
// Each byte of data as two upper-case hexadecimal characters, high nibble first.
Bytes HexChars(const Bytes& data);
// One record: FF, the 12 header characters as given, the data's characters, 00.
Bytes Record(std::string_view header, const Bytes& data);
// The bytes of the parts, one after another.
Bytes Join(const std::vector<Bytes>& parts);
// count bytes counting up from first (wrapping at 256).
Bytes Counting(std::size_t count, std::uint8_t first);

// Loads the map (_SetALEMemoryMap) and takes it back (_GetALEMemoryMap).
void LoadMap(const Bytes& map);
Bytes TakeMap();

}  // namespace kavrel::test
