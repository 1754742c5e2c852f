#include "ale_plain.h"

#include "ale/ale_buffer.h"
#include "ale/hex_text.h"
#include "ale/record_codec.h"
#include "ale/record_format.h"
#include "support/ale_bytewise_reader.h"

namespace kavrel::bench {
namespace {

constexpr const char* kDigits = "0123456789ABCDEF";

void PutHex(std::uint8_t byte) {
  ale::ALEBufferPutByte(static_cast<std::uint8_t>(kDigits[byte >> 4]));
  ale::ALEBufferPutByte(static_cast<std::uint8_t>(kDigits[byte & 15]));
}

}  // namespace

void LiteralRecord(std::uint16_t group, std::uint16_t item, std::uint8_t classCode, const std::uint8_t* data,
                   std::int32_t length) {
  // A record takes 2 * length + 14 characters: marker, six header bytes and the data as hex pairs,
  // terminator. 92 data bytes make 198.
  ale::ALEBufferPutByte(ale::kRecordMarker);
  PutHex(static_cast<std::uint8_t>(group >> 8));
  PutHex(static_cast<std::uint8_t>(group & 0xFF));
  PutHex(static_cast<std::uint8_t>(item >> 8));
  PutHex(static_cast<std::uint8_t>(item & 0xFF));
  PutHex(classCode);
  PutHex(ale::kFormatCode);
  for (std::int32_t i = 0; i < length; ++i) {
    PutHex(data[i]);
  }
  ale::ALEBufferPutByte(ale::kRecordTerminator);
}

void LiteralAppend(const AppendStep& step) { ForEachRecord(step, LiteralRecord); }

std::int32_t BytewiseFind(std::uint16_t group, std::uint16_t item, std::optional<std::uint8_t> index, std::uint8_t* out,
                          std::int32_t length) {
  const std::uint32_t inUse = ale::ALEBufferSizeInUse();
  if (inUse == 0) {
    return 0;
  }
  const auto pairAt = [](std::uint32_t at) {
    return ale::DecodePair(ale::bytewise::ByteAt(at), ale::bytewise::ByteAt(at + 1));
  };
  std::optional<std::uint32_t> first;
  for (;;) {
    bool marked = false;
    for (std::uint32_t n = 0; n < inUse && !marked; ++n) {
      marked = ale::bytewise::NextByte() == ale::kRecordMarker;
    }
    if (!marked) {
      return 0;
    }
    const std::uint32_t start = ale::ALEBufferState().ReadPosition;
    if (first == start) {
      return 0;
    }
    if (!first) {
      first = start;
    }
    const auto foundGroup = static_cast<std::uint16_t>((pairAt(start) << 8) | pairAt(start + 2));
    const auto number = static_cast<std::uint16_t>((pairAt(start + 4) << 8) | pairAt(start + 6));
    const std::uint32_t data = start + ale::kHeaderCharacters;
    if (foundGroup != group || number != item || (index && pairAt(data) != *index)) {
      continue;
    }
    const std::int32_t room = length == ale::kAnyLength ? ale::kAnyLengthRoom : length;
    std::int32_t stored = 0;
    std::uint32_t at = data;
    while (ale::bytewise::ByteAt(at) != ale::kRecordTerminator) {
      const std::uint8_t byte = pairAt(at);
      if (stored < room) {
        out[stored++] = byte;
      }
      at += 2;
    }
    const bool accepted = at <= inUse && at - data == 2 * static_cast<std::uint32_t>(length);
    return accepted || length == ale::kAnyLength ? 1 : 0;
  }
}

}  // namespace kavrel::bench
