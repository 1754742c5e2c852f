// The ALE record as it stands in the map:
//
//   FF | group hi, group lo, item hi, item lo, class code, format code | data ... | 00
//
// The six header bytes and every data byte are written as two hexadecimal characters each,
// high nibble first, digits 0-9 and upper-case A-F. Neither 0xFF nor 0x00 can occur in that
// text, so the marker and the terminator delimit records without a length field. A record
// of n data bytes takes 2n + 14 bytes of the map.
#pragma once

#include <cstdint>

namespace kavrel::ale {

inline constexpr std::uint8_t kRecordMarker = 0xFF;
inline constexpr std::uint8_t kRecordTerminator = 0x00;
// Header characters: six bytes, two characters each.
inline constexpr std::uint32_t kHeaderCharacters = 12;
// The format code of every record the library writes.
inline constexpr std::uint8_t kFormatCode = 2;

// Bytes of the map taken by a record of `dataLength` data bytes.
constexpr std::uint32_t RecordSize(std::uint32_t dataLength) { return 2 * dataLength + kHeaderCharacters + 2; }

}  // namespace kavrel::ale
