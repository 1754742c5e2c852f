// Which record an extraction finds: the circular order that starts where the previous
// search stopped, the first matching record deciding, the length test, and maps that
// this library did not write.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <vector>

#include "KavrelDLL.h"
#include "ale_fixture.h"

namespace kavrel::test {
namespace {

constexpr const char* kPresetHeader = "000400070402";
constexpr std::size_t kPresetLength = 22;

Bytes Preset(std::uint8_t index, std::uint8_t fill) {
  Bytes data(kPresetLength, fill);
  data[0] = index;
  return data;
}

// The data of the preset entry that the next extraction of `index` finds, or empty.
Bytes NextPreset(std::uint8_t index) {
  std::array<std::uint8_t, kPresetLength> out{};
  if (ExtractPresetEntryElement(index, out.data()) != 1) {
    return {};
  }
  return Bytes(out.begin(), out.end());
}

TEST(AleSearch, ASingleRecordIsFoundEveryTime) {
  const Bytes only = Preset(2, 0x21);
  LoadMap(Record(kPresetHeader, only));
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(NextPreset(2), only) << round;
  }
}

TEST(AleSearch, TwoRecordsOfOneKeyAlternate) {
  const Bytes a1 = Preset(8, 0x11);
  const Bytes a2 = Preset(8, 0x22);
  LoadMap(Join({Record(kPresetHeader, a1), Record(kPresetHeader, a2)}));
  for (const Bytes& expected : {a1, a2, a1, a2}) {
    EXPECT_EQ(NextPreset(8), expected);
  }
}

// Records A1, B, C, A2: each search starts just past the marker of the record that the
// previous one found and runs on circularly.
TEST(AleSearch, SearchesRunOnFromTheRecordLastFound) {
  const Bytes a1 = Preset(1, 0x11);
  const Bytes b = Preset(2, 0x22);
  const Bytes c = Preset(3, 0x33);
  const Bytes a2 = Preset(1, 0x44);
  LoadMap(
      Join({Record(kPresetHeader, a1), Record(kPresetHeader, b), Record(kPresetHeader, c), Record(kPresetHeader, a2)}));
  EXPECT_EQ(NextPreset(3), c);
  EXPECT_EQ(NextPreset(1), a2);  // after C comes A2
  EXPECT_EQ(NextPreset(1), a1);  // past the end, on from the start
  EXPECT_EQ(NextPreset(2), b);
  EXPECT_EQ(NextPreset(1), a2);  // C, then A2
}

// A search that finds nothing leaves the read position just past the marker of the first
// record it examined: with K1, M, K2 after a load, that is K1, so K2 comes next.
TEST(AleSearch, AFailedSearchLeavesThePositionPastTheFirstRecordExamined) {
  const Bytes k1 = Preset(7, 0x71);
  const Bytes m = Preset(9, 0x99);
  const Bytes k2 = Preset(7, 0x72);
  const Bytes map = Join({Record(kPresetHeader, k1), Record(kPresetHeader, m), Record(kPresetHeader, k2)});
  LoadMap(map);
  EXPECT_EQ(NextPreset(7), k1);  // without a failed search first
  LoadMap(map);
  EXPECT_EQ(NextPreset(50), Bytes{});
  EXPECT_EQ(NextPreset(7), k2);
  EXPECT_EQ(NextPreset(50), Bytes{});  // examines K1 first (after K2), then M, K2
  EXPECT_EQ(NextPreset(7), k2);
}

// The first record with the key decides: with the wrong data length the result is 0, the
// buffer holds what was decoded from it (never more than 22 bytes), and the fitting record
// further on is left for the next search.
TEST(AleSearch, TheFirstMatchingRecordOfTheWrongLengthEndsTheSearch) {
  for (std::size_t wrongLength : {std::size_t{1}, std::size_t{21}, std::size_t{23}, std::size_t{40}}) {
    SCOPED_TRACE(wrongLength);
    const Bytes wrong = Counting(wrongLength, 5);  // index 5
    const Bytes right = Preset(5, 0xB0);
    LoadMap(Join({Record(kPresetHeader, wrong), Record(kPresetHeader, right)}));
    std::array<std::uint8_t, 30> out{};
    out.fill(0xEE);
    EXPECT_EQ(ExtractPresetEntryElement(5, out.data()), 0);
    for (std::size_t i = 0; i < out.size(); ++i) {
      const std::uint8_t expected = i < wrongLength && i < kPresetLength ? wrong[i] : 0xEE;
      ASSERT_EQ(out[i], expected) << i;
    }
    EXPECT_EQ(NextPreset(5), right);
    EXPECT_EQ(NextPreset(5), Bytes{});
  }
}

// A message extraction takes a record of any data length, whatever its byte 1 says, and
// stores at most 92 bytes of it.
TEST(AleSearch, AMessageOfAnyLengthIsFoundAndCutAt92Bytes) {
  for (std::size_t length : {std::size_t{1}, std::size_t{3}, std::size_t{91}, std::size_t{92}, std::size_t{93},
                             std::size_t{200}, std::size_t{257}}) {
    SCOPED_TRACE(length);
    Bytes data = Counting(length, 0x60);
    data[0] = 0x2A;
    LoadMap(Join({Record("000800190802", Counting(10, 0x2B)), Record("000800190802", data)}));
    std::array<std::uint8_t, 100> out{};
    out.fill(0xEE);
    EXPECT_EQ(ExtractTxOrderwireMessageElement(0x2A, out.data()), 1);
    for (std::size_t i = 0; i < out.size(); ++i) {
      ASSERT_EQ(out[i], i < length && i < 92 ? data[i] : 0xEE) << i;
    }
  }
  _ClearALEMemoryMap();
  Bytes appended = Counting(202, 0);
  appended[0] = 1;
  appended[1] = 200;
  EXPECT_EQ(AppendTxOrderwireMessageElement(appended.data()), 202);
  std::array<std::uint8_t, 100> out{};
  out.fill(0xEE);
  EXPECT_EQ(ExtractTxOrderwireMessageElement(1, out.data()), 1);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 92), Bytes(appended.begin(), appended.begin() + 92));
  EXPECT_EQ(out[92], 0xEE);
}

TEST(AleSearch, OnlyTheLow8BitsOfTheIndexCount) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  _ClearALEMemoryMap();
  for (std::uint8_t index : {0, 4, 255}) {
    Bytes data = Counting(29, index);
    AppendScanListElement(data.data());
  }
  const struct {
    std::int32_t argument;
    std::uint8_t found;
  } cases[] = {{4, 4},    {260, 4},   {4 + 256 * 1000, 4}, {-252, 4}, {kMin + 4, 4}, {255, 255},
               {-1, 255}, {511, 255}, {kMax, 255},         {0, 0},    {256, 0},      {kMin, 0}};
  for (const auto& c : cases) {
    std::array<std::uint8_t, 29> out{};
    ASSERT_EQ(ExtractScanListElement(c.argument, out.data()), 1) << c.argument;
    EXPECT_EQ(out[0], c.found) << c.argument;
    EXPECT_EQ(out[1], static_cast<std::uint8_t>(c.found + 1)) << c.argument;
  }
}

Bytes LowerCase(Bytes text) {
  for (std::uint8_t& c : text) {
    c = static_cast<std::uint8_t>(std::tolower(c));
  }
  return text;
}

int32_t ExtractNetwork0C(void* buffer) { return ExtractNetworkTableElement(0x0C, buffer); }
int32_t ExtractScanList40(void* buffer) { return ExtractScanListElement(0x40, buffer); }
int32_t ExtractMessage40(void* buffer) { return ExtractTxOrderwireMessageElement(0x40, buffer); }

struct MapCase {
  const char* what;
  Bytes map;
  int32_t (*extract)(void*);
  int32_t result;
  Bytes written;  // the buffer's first bytes afterwards; every later byte stays 0xEE
};

void ExpectExtraction(const MapCase& c) {
  SCOPED_TRACE(c.what);
  LoadMap(c.map);
  std::array<std::uint8_t, 100> out{};
  out.fill(0xEE);
  EXPECT_EQ(c.extract(out.data()), c.result);
  for (std::size_t i = 0; i < out.size(); ++i) {
    ASSERT_EQ(out[i], i < c.written.size() ? c.written[i] : 0xEE) << i;
  }
}

TEST(AleSearch, MapsThisLibraryDidNotWrite) {
  const Bytes network = Counting(33, 0x0C);
  const Bytes activity = Record("000500050502", {0x01, 0x02});
  const MapCase cases[] = {
      {"lower-case hexadecimal", Join({{0xFF}, Chars("0004000b0402"), LowerCase(HexChars(network)), {0}}),
       ExtractNetwork0C, 1, network},
      {"G is nibble 0", Join({{0xFF}, Chars("000500030502G5"), {0}}), ExtractScanRate, 1, {0x05}},
      {"blank and z are nibble 0",
       Join({{0xFF}, Chars("0005000505021 zZ"), {0}}),
       ExtractActivityTimeout,
       1,
       {0x10, 0x00}},
      {"class and format codes are not compared", Record("000500030907", {0x3C}), ExtractScanRate, 1, {0x3C}},
      {"header characters outside 0-9 and A-F are nibble 0 in the key too",
       Record("0G05 0030502", {0x3D}),
       ExtractScanRate,
       1,
       {0x3D}},
      {"data longer than the setting", Record("000500030502", {0x71, 0x72}), ExtractScanRate, 0, {0x71}},
      {"no terminator: decoded on into the next record",
       Join({{0xFF}, Chars("0005000305020A"), activity}),
       ExtractScanRate,
       0,
       {0x0A}},
      {"no terminator: the next record is found itself",
       Join({{0xFF}, Chars("0005000305020A"), activity}),
       ExtractActivityTimeout,
       1,
       {0x01, 0x02}},
      {"odd data characters: 00 inside a pair does not end the data",
       Join({{0xFF}, Chars("0005000305020A1"), {0}, activity}),
       ExtractScanRate,
       0,
       {0x0A}},
      {"odd data characters whose count happens to agree",
       Join({{0xFF}, Chars("000500050502010"), {0}}),
       ExtractActivityTimeout,
       1,
       {0x01, 0x00}},
      {"a marker byte inside data decodes as nibble 0",
       Join({{0xFF}, Chars("00050005050201"), {0xFF}, Chars("2"), {0}}),
       ExtractActivityTimeout,
       1,
       {0x01, 0x02}},
      {"header cut short in the item", Join({{0xFF}, Chars("0005000")}), ExtractScanRate, 0, {}},
      {"header cut short after the item", Join({{0xFF}, Chars("00050003")}), ExtractScanRate, 0, {}},
  };
  for (const MapCase& c : cases) {
    ExpectExtraction(c);
  }
}

// A record cut off at the end of a full map: the scan list element FF 000400090402
// hex(40 41 ... 5C) 00 (72 bytes) appended to `used` bytes of filler.
TEST(AleSearch, ARecordCutOffAtTheEndOfAFullMap) {
  const Bytes element = Counting(29, 0x40);
  auto firstBytes = [&](std::size_t count) {
    return Bytes(element.begin(), element.begin() + static_cast<std::ptrdiff_t>(count));
  };
  auto withHalf = [&](std::size_t count) {  // count whole bytes, then the high nibble of the next
    Bytes bytes = firstBytes(count);
    bytes.push_back(static_cast<std::uint8_t>(element[count] & 0xF0));
    return bytes;
  };
  const struct {
    std::size_t stored;  // bytes of the record that fit
    int32_t result;
    Bytes written;
  } cases[] = {
      {72, 1, element},         // whole record
      {71, 1, element},         // only the terminator missing
      {70, 0, withHalf(28)},    // the last data character missing too
      {69, 0, firstBytes(28)},  // the last data byte missing
      {41, 0, firstBytes(14)},
      {40, 0, withHalf(13)},
      {14, 0, {0x40}},  // one data character: the index still reads 40
      {13, 0, {}},      // header only: the index reads 00
      {7, 0, {}},       // header cut short
      {1, 0, {}},       // marker only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    LoadMap(Bytes(kMapBytes - c.stored, 0x30));
    EXPECT_EQ(AppendScanListElement(element.data()), 29);
    ASSERT_EQ(ALEMM_rawdatasize_get(), 32768);
    ExpectExtraction({"scan list", TakeMap(), ExtractScanList40, c.result, c.written});
  }
  // A message search accepts a cut-off record of any length.
  Bytes message = Counting(12, 0x40);
  message[1] = 10;
  LoadMap(Bytes(kMapBytes - 30, 0x30));
  EXPECT_EQ(AppendTxOrderwireMessageElement(message.data()), 12);
  Bytes written(message.begin(), message.begin() + 8);
  written.push_back(static_cast<std::uint8_t>(message[8] & 0xF0));
  ExpectExtraction({"message", TakeMap(), ExtractMessage40, 1, written});
}

// A loaded map that ends inside a record's header: its missing characters read as 00 until
// an append supplies them. The preset header cut after "000400070" reads index 00 first;
// once an address table element (FF 000400050402 ...) follows, the characters after the
// cut are FF 0 0 0 4, so the record's index reads 04 and its data runs on through the
// appended record: 52 bytes, not the 22 of a preset entry.
TEST(AleSearch, AnAppendCompletesTheKeyOfARecordCutOffInItsHeader) {
  LoadMap(Join({{0xFF}, Chars("000400070")}));
  std::array<std::uint8_t, 30> out{};
  out.fill(0xEE);
  EXPECT_EQ(ExtractPresetEntryElement(4, out.data()), 0);
  EXPECT_EQ(out[0], 0xEE);  // no record with index 04 yet
  Bytes element = Counting(47, 0xA0);
  element[0] = 9;
  EXPECT_EQ(AppendAddressTableElement(element.data()), 47);
  EXPECT_EQ(ExtractPresetEntryElement(4, out.data()), 0);
  const Bytes decoded = Join({{0x04, 0x00, 0x05, 0x04, 0x02}, Bytes(element.begin(), element.begin() + 17)});
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 22), decoded);
  EXPECT_EQ(Bytes(out.begin() + 22, out.end()), Bytes(8, 0xEE));
}

}  // namespace
}  // namespace kavrel::test
