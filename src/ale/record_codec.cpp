#include "ale/record_codec.h"

#include <array>
#include <cstring>
#include <optional>

#include "ale/ale_buffer.h"
#include "ale/hex_text.h"
#include "ale/record_format.h"
#include "ale/record_index.h"
#include "engine/compiler.h"

namespace kavrel::ale {
namespace {

std::uint16_t Word(std::uint8_t high, std::uint8_t low) { return static_cast<std::uint16_t>((high << 8) | low); }

// The byte decoded from the pair at offset, without moving the parse position.
std::uint8_t PairAt(const ParseState& state, std::uint32_t offset) {
  return DecodePair(ByteAtOrZero(state.inUse, offset), ByteAtOrZero(state.inUse, offset + 1));
}

std::uint8_t DecodeHexByte(ParseState& state) {
  const std::uint8_t byte = PairAt(state, state.position);
  state.position += 2;
  return byte;
}

// Decodes the six header bytes of the record at state.recordStart into the caller's header,
// field by field: returning the 6-byte struct by value made the compiler assemble it
// through the stack, a store-to-load stall on every record a search passes. Kept out of the
// search loop: inlined there (once it had no other caller), it made the searches about a
// quarter slower (the ALE benchmark's random-order extraction, 55 us against 43).
KAVREL_NOINLINE void ParseHeaderInto(ParseState& state, ALERecordHeader& header) {
  const std::uint32_t s = state.recordStart;
  if (s + kHeaderCharacters <= state.inUse.size()) {
    // The whole header lies in the bytes in use: decode it without a bound test per byte.
    const std::uint8_t* text = state.inUse.data() + s;
    header.GroupNumber = Word(DecodePair(text[0], text[1]), DecodePair(text[2], text[3]));
    header.ItemNumber = Word(DecodePair(text[4], text[5]), DecodePair(text[6], text[7]));
    header.ClassCode = DecodePair(text[8], text[9]);
    header.FormatCode = DecodePair(text[10], text[11]);
    state.position = s + kHeaderCharacters;
    return;
  }
  state.position = s;
  const std::uint8_t groupHigh = DecodeHexByte(state);
  header.GroupNumber = Word(groupHigh, DecodeHexByte(state));
  const std::uint8_t itemHigh = DecodeHexByte(state);
  header.ItemNumber = Word(itemHigh, DecodeHexByte(state));
  header.ClassCode = DecodeHexByte(state);
  header.FormatCode = DecodeHexByte(state);
}

// The eight header characters of group and item as the writer puts them, in map order, as
// one word (byte 0 of the word is the first character).
std::uint64_t KeyCharacters(std::uint16_t group, std::uint16_t item) {
  const RecordHead head = MakeRecordHead(group, item, 0, 0);
  std::uint64_t word = 0;
  std::memcpy(&word, head.data() + 1, sizeof word);
  return word;
}

// Whether each of the eight characters in word is one the writer uses: 0-9 or A-F. Each
// test adds a constant to every byte so that the byte's top bit tells whether it lies at
// or above a bound; no byte carries into the next, as every byte is below 0x80 first.
bool AllWriterHexCharacters(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kTops = 0x8080808080808080ULL;
  if ((word & kTops) != 0) {
    return false;
  }
  const auto atOrAbove = [word](std::uint64_t bound) { return (word + (0x80 - bound) * kOnes) & kTops; };
  const std::uint64_t digit = atOrAbove('0') & ~atOrAbove('9' + 1);
  const std::uint64_t letter = atOrAbove('A') & ~atOrAbove('F' + 1);
  return (digit | letter) == kTops;
}

// The one search loop; `index` absent for settings records.
std::int32_t FindRecord(std::uint16_t group, std::uint16_t item, std::optional<std::uint8_t> index, std::uint8_t* out,
                        std::int32_t length) {
  ParseState state{ALEBufferInUse()};
  if (state.inUse.empty()) {
    return 0;  // nothing to examine; the read position stays
  }
  if (const std::optional<IndexedSearch> end = FindInIndex(group, item, index)) {
    ALEBufferMoveReader(end->readPosition);
    if (!end->found) {
      return 0;
    }
    state.recordStart = end->readPosition;
    return ALEDecodeData(state, out, length) || length == kAnyLength ? 1 : 0;
  }
  // A map with more markers than the index holds: scan it.
  std::optional<std::uint32_t> firstExamined;
  ALERecordHeader header{};
  const std::uint64_t wanted = KeyCharacters(group, item);
  while (ALEScanToMarker(state)) {
    if (firstExamined == state.recordStart) {
      return 0;  // back at the first record: every record has been examined
    }
    if (!firstExamined) {
      firstExamined = state.recordStart;
    }
    if (state.recordStart + sizeof wanted <= state.inUse.size()) {
      // Written text of another key: each pair of such characters stands for one byte
      // only, so the record cannot decode to the key sought. Anything else (the key's
      // own text, lower case, other characters) is decoded in full below.
      std::uint64_t text = 0;
      std::memcpy(&text, state.inUse.data() + state.recordStart, sizeof text);
      if (text != wanted && AllWriterHexCharacters(text)) {
        continue;
      }
    }
    ParseHeaderInto(state, header);
    if (header.GroupNumber != group || header.ItemNumber != item) {
      continue;
    }
    if (index && PairAt(state, state.recordStart + kHeaderCharacters) != *index) {
      continue;
    }
    const bool accepted = ALEDecodeData(state, out, length);
    return accepted || length == kAnyLength ? 1 : 0;
  }
  return 0;
}

}  // namespace

void ALEEncodeHexByte(std::uint8_t b) {
  ALEBufferPutByte(HexCharacter(static_cast<std::uint8_t>(b >> 4)));
  ALEBufferPutByte(HexCharacter(static_cast<std::uint8_t>(b & 15U)));
}

std::uint8_t ALEDecodeHexByte(ParseState& state) { return DecodeHexByte(state); }

void ALEWriteRecords(std::span<const RecordShape> shapes, const std::uint8_t* data) {
  std::uint64_t bytes = 0;
  for (const RecordShape& shape : shapes) {
    bytes += 2 * std::uint64_t{shape.length} + kHeaderCharacters + 2;  // RecordSize, without overflow
  }
  if (bytes <= kMapCapacity) {
    if (std::uint8_t* out = ALEBufferReserve(static_cast<std::uint32_t>(bytes))) {
      for (const RecordShape& shape : shapes) {
        std::memcpy(out, shape.head.data(), shape.head.size());
        out = EncodeHexText(data, shape.length, out + shape.head.size());
        *out++ = kRecordTerminator;
        data += shape.length;
      }
      return;
    }
  }
  // The records reach past the end of the map, or the map takes no bytes at all: put them
  // byte by byte and let the buffer keep what fits.
  for (const RecordShape& shape : shapes) {
    if (ALEBufferFreeBytes() == 0) {
      return;
    }
    for (std::uint8_t character : shape.head) {
      ALEBufferPutByte(character);
    }
    for (std::uint32_t i = 0; i < shape.length; ++i) {
      ALEEncodeHexByte(data[i]);
    }
    ALEBufferPutByte(kRecordTerminator);
    data += shape.length;
  }
}

bool ALEScanToMarker(ParseState& state) {
  if (!ALEBufferSkipPast(kRecordMarker)) {
    return false;
  }
  state.recordStart = ALEBufferState().ReadPosition;
  return true;
}

bool ALEDecodeData(ParseState& state, std::uint8_t* out, std::int32_t length) {
  const std::uint32_t dataStart = state.recordStart + kHeaderCharacters;
  const std::int32_t room = length == kAnyLength ? kAnyLengthRoom : length;
  std::int32_t stored = 0;
  state.position = dataStart;
  while (ByteAtOrZero(state.inUse, state.position) != kRecordTerminator) {
    const std::uint8_t byte = ALEDecodeHexByte(state);
    if (stored < room) {
      out[stored++] = byte;
    }
  }
  // A last pair that reached past the bytes in use was cut off, not consumed: such a record
  // fails the length test (only a record that lacks nothing but its terminator passes).
  const bool withinInUse = state.position <= state.inUse.size();
  const std::int64_t consumed = std::int64_t{state.position} - dataStart;
  return withinInUse && consumed == 2 * std::int64_t{length};
}

std::int32_t ALEFindElementRecord(std::uint16_t group, std::uint16_t item, std::uint8_t index, std::uint8_t* out,
                                  std::int32_t length) {
  return FindRecord(group, item, index, out, length);
}

std::int32_t ALEFindSettingRecord(std::uint16_t group, std::uint16_t item, std::uint8_t* out, std::int32_t length) {
  return FindRecord(group, item, std::nullopt, out, length);
}

}  // namespace kavrel::ale
