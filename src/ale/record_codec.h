// The ALE record codec: writing a record at the end of the map, and the two circular
// searches that find a record by key and decode its data. Record format: record_format.h.
//
// A search starts at the read position that the previous search left (0 after a clear or
// load; appends do not move it), runs forward to the end of the bytes in use, goes on at
// offset 0, and ends when it meets the first record it examined again. The first record in
// that order whose key matches decides: its data is decoded into `out` and the search ends,
// found or not. The read position then stands just past that record's marker; after a
// search that matched nothing it stands just past the marker of the first record examined.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "ale/hex_text.h"
#include "ale/record_format.h"

namespace kavrel::ale {

// The data length of a search that accepts any length, and the room it fills at most.
inline constexpr std::int32_t kAnyLength = -1;
inline constexpr std::int32_t kAnyLengthRoom = 92;

struct ALERecordHeader {
  std::uint16_t GroupNumber;
  std::uint16_t ItemNumber;
  std::uint8_t ClassCode;   // written and decoded, never compared
  std::uint8_t FormatCode;  // written and decoded, never compared
};

// Where one search stands in the record it examines. Lives for one search only; the bytes
// in use do not change during a search.
struct ParseState {
  std::span<const std::uint8_t> inUse;
  std::uint32_t recordStart = 0;  // offset of the first header character, just past the marker
  std::uint32_t position = 0;     // parse position
};

// The marker and the twelve header characters that open every record of one key and codes.
using RecordHead = std::array<std::uint8_t, 1 + kHeaderCharacters>;

constexpr RecordHead MakeRecordHead(std::uint16_t group, std::uint16_t item, std::uint8_t classCode,
                                    std::uint8_t formatCode) {
  const std::array<std::uint8_t, 6> header{static_cast<std::uint8_t>(group >> 8),
                                           static_cast<std::uint8_t>(group & 0xFFU),
                                           static_cast<std::uint8_t>(item >> 8),
                                           static_cast<std::uint8_t>(item & 0xFFU),
                                           classCode,
                                           formatCode};
  RecordHead head{kRecordMarker};
  for (std::size_t i = 0; i < header.size(); ++i) {
    head[1 + 2 * i] = kCharactersOf[header[i]][0];
    head[2 + 2 * i] = kCharactersOf[header[i]][1];
  }
  return head;
}

// One record to write: its head and its number of data bytes.
struct RecordShape {
  RecordHead head;
  std::uint32_t length;
};

// Appends one record per shape, back to back, the data of each following the previous
// one's directly in `data`: the head, the data's characters, the terminator. The bytes are
// exactly those that ALEBufferPutByte would store one at a time; what does not fit the
// map is dropped in the same way (a record that crosses the end keeps the part that fits).
void ALEWriteRecords(std::span<const RecordShape> shapes, const std::uint8_t* data);

// Puts the two characters of b, high nibble first.
void ALEEncodeHexByte(std::uint8_t b);

// Decodes the two characters at the parse position (any offset past the bytes in use reads
// as 0x00) and advances the parse position by 2.
std::uint8_t ALEDecodeHexByte(ParseState& state);

// Moves the read position just past the next marker, circularly, examining each byte in use
// at most once; sets state.recordStart there and returns true. Returns false when no byte
// in use is a marker (the read position then ends where the byte-by-byte reader would) or
// when the map is empty.
bool ALEScanToMarker(ParseState& state);

// Decodes the data of the record at state.recordStart pair by pair until a 0x00 stands at
// the start of a pair, storing at most `length` bytes (kAnyLengthRoom for kAnyLength) into
// out. True when the characters consumed, all within the bytes in use, are 2 x length.
bool ALEDecodeData(ParseState& state, std::uint8_t* out, std::int32_t length);

// The searches: 1 when the first record with the key (group, item and, for elements, the
// first data byte equal to index) has exactly `length` data bytes, or any with kAnyLength;
// 0 otherwise, out untouched when no record has the key.
std::int32_t ALEFindElementRecord(std::uint16_t group, std::uint16_t item, std::uint8_t index, std::uint8_t* out,
                                  std::int32_t length);
std::int32_t ALEFindSettingRecord(std::uint16_t group, std::uint16_t item, std::uint8_t* out, std::int32_t length);

}  // namespace kavrel::ale
