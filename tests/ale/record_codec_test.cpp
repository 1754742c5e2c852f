// The codec's internal steps, and the read position that the exports cannot show.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>

#include "KavrelDLL.h"
#include "ale/ale_buffer.h"
#include "ale/record_codec.h"
#include "ale_fixture.h"
#include "support/ale_bytewise_reader.h"

namespace kavrel::ale {
namespace {

using test::Bytes;
using test::Chars;
using test::LoadMap;
using test::Record;

std::uint32_t ReadPosition() { return ALEBufferState().ReadPosition; }

// The nibble each character decodes to: 0-9, A-F and a-f, anything else 0.
std::uint8_t ExpectedNibble(unsigned c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  return 0;
}

TEST(AleCodec, EveryCharacterDecodesToItsNibbleInBothPlaces) {
  for (unsigned c = 0; c < 256; ++c) {
    const auto character = static_cast<std::uint8_t>(c);
    LoadMap({character, '7', '9', character});
    ParseState state{ALEBufferInUse()};
    EXPECT_EQ(ALEDecodeHexByte(state), ExpectedNibble(c) * 16 + 7) << c;
    EXPECT_EQ(ALEDecodeHexByte(state), 0x90 + ExpectedNibble(c)) << c;
    EXPECT_EQ(state.position, 4U);
  }
}

TEST(AleCodec, OffsetsPastTheBytesInUseReadAsZero) {
  LoadMap(Chars("4C"));
  _SetALEMemoryMap("4", 1);  // the storage behind the byte in use is zero again
  ParseState state{ALEBufferInUse()};
  EXPECT_EQ(ALEDecodeHexByte(state), 0x40);
  EXPECT_EQ(ByteAtOrZero(ALEBufferInUse(), 0), '4');
  for (std::uint32_t offset : {1U, 2U, 32767U, 32768U, 100000U}) {
    EXPECT_EQ(ByteAtOrZero(ALEBufferInUse(), offset), 0) << offset;
  }
}

TEST(AleCodec, EveryByteEncodesAsTwoUpperCaseCharacters) {
  _ClearALEMemoryMap();
  for (unsigned b = 0; b < 256; ++b) {
    ALEEncodeHexByte(static_cast<std::uint8_t>(b));
  }
  const std::span<const std::uint8_t> text = ALEBufferInUse();
  ASSERT_EQ(text.size(), 512U);
  for (unsigned b = 0; b < 256; ++b) {
    char expected[3];
    std::snprintf(expected, sizeof expected, "%02X", b);
    EXPECT_EQ(text[2 * b], expected[0]) << b;
    EXPECT_EQ(text[2 * b + 1], expected[1]) << b;
  }
}

// Group and item are written high byte first and compared as 16-bit numbers.
TEST(AleCodec, WideGroupAndItemNumbers) {
  _ClearALEMemoryMap();
  const std::uint8_t data[] = {0x7E, 0x01};
  const RecordShape wide{MakeRecordHead(300, 0x1234, 0xAB, 0xCD), 2};
  const RecordShape narrow{MakeRecordHead(44, 0x34, 0xAB, 0xCD), 2};  // the same low bytes
  ALEWriteRecords({&wide, 1}, data);
  ALEWriteRecords({&narrow, 1}, data);
  const std::span<const std::uint8_t> map = ALEBufferInUse();
  EXPECT_EQ(Bytes(map.begin(), map.begin() + 18), Record("012C1234ABCD", {0x7E, 0x01}));
  std::array<std::uint8_t, 2> out{};
  EXPECT_EQ(ALEFindElementRecord(300, 0x1234, 0x7E, out.data(), 2), 1);
  EXPECT_EQ(ReadPosition(), 1U);
  EXPECT_EQ(ALEFindSettingRecord(44, 0x34, out.data(), 2), 1);
  EXPECT_EQ(ReadPosition(), 19U);
  EXPECT_EQ(ALEFindSettingRecord(300, 0x34, out.data(), 2), 0);
}

// Preset entries (58-byte records) A, B, C at offsets 0, 58 and 116.
TEST(AleCodec, ReadPositionThroughTheStatedSearchOrder) {
  auto preset = [](std::uint8_t index) {
    Bytes data(22, 0x5A);
    data[0] = index;
    return Record("000400070402", data);
  };
  LoadMap(test::Join({preset(1), preset(2), preset(3)}));
  std::array<std::uint8_t, 22> out{};
  EXPECT_EQ(ReadPosition(), 0U);
  EXPECT_EQ(ExtractPresetEntryElement(2, out.data()), 1);  // A, then B
  EXPECT_EQ(ReadPosition(), 59U);
  EXPECT_EQ(ExtractPresetEntryElement(1, out.data()), 1);  // C, then A
  EXPECT_EQ(ReadPosition(), 1U);
  EXPECT_EQ(ExtractPresetEntryElement(4, out.data()), 0);  // B, C, A
  EXPECT_EQ(ReadPosition(), 59U);
  AppendPresetEntryElement(Bytes(22, 4).data());  // appends do not move it
  EXPECT_EQ(ReadPosition(), 59U);

  _ClearALEMemoryMap();
  EXPECT_EQ(ExtractPresetEntryElement(1, out.data()), 0);
  EXPECT_EQ(ReadPosition(), 0U);
}

// The scan over the bytes in use ends exactly where the byte-by-byte reader, called at most
// once per byte in use, would leave the read position, from every starting position.
TEST(AleCodec, MarkerScanMatchesTheByteByByteReader) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 400; ++trial) {
    const std::size_t used = 1 + random() % 200;
    const unsigned markerChance = random() % 4 == 0 ? 0 : 1 + random() % 40;  // some maps have none
    Bytes map(used);
    for (std::uint8_t& byte : map) {
      byte = markerChance != 0 && random() % markerChance == 0 ? 0xFF : static_cast<std::uint8_t>(random() % 255);
    }
    const std::size_t advance = random() % (2 * used + 1);
    auto prepare = [&] {
      LoadMap(map);
      for (std::size_t i = 0; i < advance; ++i) {
        bytewise::NextByte();
      }
    };
    prepare();
    const std::uint32_t start = ReadPosition();
    bool expectedFound = false;
    for (std::size_t i = 0; i < used && !expectedFound; ++i) {
      expectedFound = bytewise::NextByte() == 0xFF;
    }
    const std::uint32_t expectedPosition = ReadPosition();
    prepare();
    ParseState state{ALEBufferInUse()};
    ASSERT_EQ(ALEScanToMarker(state), expectedFound) << "trial " << trial << " from " << start;
    ASSERT_EQ(ReadPosition(), expectedPosition) << "trial " << trial << " from " << start;
    if (expectedFound) {
      EXPECT_EQ(state.recordStart, expectedPosition);
    }
  }
}

TEST(AleCodec, HeaderFieldsAndDataDecodingLimits) {
  const Bytes map = Record("BEEF12345607", {0x01, 0x02, 0x03});
  LoadMap(map);
  // Group and item decode high byte first; the class and format codes are not compared.
  std::array<std::uint8_t, 3> found{};
  EXPECT_EQ(ALEFindSettingRecord(0xBEEF, 0x1234, found.data(), 3), 1);
  EXPECT_EQ(found, (std::array<std::uint8_t, 3>{0x01, 0x02, 0x03}));

  LoadMap(map);
  ParseState state{ALEBufferInUse()};
  ASSERT_TRUE(ALEScanToMarker(state));
  EXPECT_EQ(ReadPosition(), 1U);

  const struct {
    std::int32_t length;
    bool accepted;
    std::size_t stored;
  } cases[] = {{3, true, 3}, {2, false, 2}, {4, false, 3}, {1, false, 1}, {kAnyLength, false, 3}};
  for (const auto& c : cases) {
    std::array<std::uint8_t, 6> out{};
    out.fill(0xEE);
    EXPECT_EQ(ALEDecodeData(state, out.data(), c.length), c.accepted) << c.length;
    for (std::size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i], i < c.stored ? i + 1 : 0xEE) << c.length << " byte " << i;
    }
    EXPECT_EQ(ReadPosition(), 1U);
  }
}

}  // namespace
}  // namespace kavrel::ale
