// The records that every item append writes, byte for byte, and the extractions that find
// them again, from the documented groups, items, codes, lengths and block layouts.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "KavrelDLL.h"
#include "ale_fixture.h"

namespace kavrel::test {
namespace {

using Append = int32_t (*)(const void*);
using Extract = int32_t (*)(int32_t, void*);

struct TableCase {
  const char* what;
  Append append;
  Extract extract;
  const char* header;  // group hi, group lo, item hi, item lo, class, format
  // Data bytes of one element, counting the index in byte 0. A record takes 14 + 2 * length bytes,
  // so the scan list's 29 give 72.
  std::size_t length;
};

// The four kinds share group 4, class 4 and format 2 and differ in the item: 000400090402 is group
// 4, item 9, class 4, format 2.
const TableCase kTables[] = {
    {"address table", AppendAddressTableElement, ExtractAddressTableElement, "000400050402", 47},
    {"network table", AppendNetworkTableElement, ExtractNetworkTableElement, "0004000B0402", 33},
    {"preset entry", AppendPresetEntryElement, ExtractPresetEntryElement, "000400070402", 22},
    {"scan list", AppendScanListElement, ExtractScanListElement, "000400090402", 29},
};

// The worked example of the README: index 7, then the bytes 01 to 1C.
TEST(AleItemRecords, TheExampleScanListRecord) {
  _ClearALEMemoryMap();
  Bytes data = Counting(29, 0);
  // Counting from 0 leaves 01 to 1C in bytes 1 to 28, and the index replaces the 00 in front.
  data[0] = 7;
  EXPECT_EQ(AppendScanListElement(data.data()), 29);
  EXPECT_EQ(ALEMM_rawdatasize_get(), 72);
  const Bytes map = TakeMap();
  ASSERT_EQ(map.size(), 72U);
  EXPECT_EQ(map.front(), 0xFF);
  EXPECT_EQ(Bytes(map.begin() + 1, map.begin() + 13),
            (Bytes{0x30, 0x30, 0x30, 0x34, 0x30, 0x30, 0x30, 0x39, 0x30, 0x34, 0x30, 0x32}));
  // Data byte i stands at map offset 13 + 2 * i: byte 0 at 13, byte 9 at 31 and byte 26 at 65. The
  // last one, byte 28, ends at offset 70, right before the closing 00.
  EXPECT_EQ(Bytes(map.begin() + 13, map.begin() + 19), Chars("070102"));
  EXPECT_EQ(Bytes(map.begin() + 31, map.begin() + 35), Chars("090A"));
  EXPECT_EQ(Bytes(map.begin() + 65, map.begin() + 71), Chars("1A1B1C"));
  EXPECT_EQ(map.back(), 0x00);

  // Loading the same bytes back shows that the extraction needs nothing but the map itself, no
  // state left by the append.
  LoadMap(map);
  std::array<std::uint8_t, 29> out{};
  EXPECT_EQ(ExtractScanListElement(7, out.data()), 1);
  EXPECT_EQ(Bytes(out.begin(), out.end()), data);
}

TEST(AleItemRecords, EveryTableElementRecordAndItsExtraction) {
  for (const TableCase& c : kTables) {
    SCOPED_TRACE(c.what);
    _ClearALEMemoryMap();
    // The two elements differ in every byte, so a mix of both records cannot pass for either one.
    Bytes first = Counting(c.length, 0x90);
    Bytes second = Counting(c.length, 0x0F);
    first[0] = 3;
    second[0] = 4;
    EXPECT_EQ(c.append(first.data()), static_cast<int32_t>(c.length));
    EXPECT_EQ(c.append(second.data()), static_cast<int32_t>(c.length));
    EXPECT_EQ(TakeMap(), Join({Record(c.header, first), Record(c.header, second)}));

    std::vector<std::uint8_t> out(c.length, 0xEE);
    // The later record is asked for first. The next call then needs the record in front of it,
    // which a search that ran only forward from the last hit would miss.
    EXPECT_EQ(c.extract(4, out.data()), 1);
    EXPECT_EQ(out, second);
    EXPECT_EQ(c.extract(3, out.data()), 1);
    EXPECT_EQ(out, first);
    // A search without a match must leave the caller's buffer as it was, so the filler is put back
    // before asking for the absent index 5.
    const std::vector<std::uint8_t> untouched(c.length, 0xEE);
    out = untouched;
    EXPECT_EQ(c.extract(5, out.data()), 0);
    EXPECT_EQ(out, untouched);
  }
}

TEST(AleItemRecords, MessageRecordsCarryTheirOwnLength) {
  // The lengths stop at 90 because the comparison below reads length + 2 bytes from a buffer of
  // 92.
  for (unsigned length : {0U, 5U, 90U}) {
    SCOPED_TRACE(length);
    _ClearALEMemoryMap();
    Bytes data = Counting(length + 2, 0xA0);
    data[0] = 17;
    data[1] = static_cast<std::uint8_t>(length);
    EXPECT_EQ(AppendTxOrderwireMessageElement(data.data()), static_cast<int32_t>(length + 2));
    EXPECT_EQ(TakeMap(), Record("000800190802", data));
    std::array<std::uint8_t, 92> out{};
    out.fill(0xEE);
    EXPECT_EQ(ExtractTxOrderwireMessageElement(17, out.data()), 1);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + length + 2), data);
    // Bytes behind the stored text keep the caller's content. With length 5, bytes 7 to 91 must
    // still be 0xEE; with length 90 nothing is left to check.
    for (std::size_t i = length + 2; i < out.size(); ++i) {
      ASSERT_EQ(out[i], 0xEE) << i;
    }
  }
}

// The item number separates the tables and the group separates messages from tables:
// an element with index 3 of one kind is found by its own extraction only.
TEST(AleItemRecords, EachKindIsFoundOnlyByItsOwnExtraction) {
  std::vector<TableCase> kinds(std::begin(kTables), std::end(kTables));
  kinds.push_back({"message", AppendTxOrderwireMessageElement, ExtractTxOrderwireMessageElement, "000800190802", 92});
  for (const TableCase& stored : kinds) {
    _ClearALEMemoryMap();
    Bytes data = Counting(stored.length, 3);  // index 3; a message's byte 1 = 4
    stored.append(data.data());
    for (const TableCase& searched : kinds) {
      // 92 bytes hold the longest element of the five kinds, so one buffer size serves each
      // extraction.
      std::vector<std::uint8_t> out(92, 0xEE);
      // Both loops refer to elements of the same vector, so equal addresses mean the same kind.
      // Iterating by value would make this comparison fail.
      EXPECT_EQ(searched.extract(3, out.data()), &searched == &stored ? 1 : 0)
          << stored.what << " searched as " << searched.what;
    }
  }
}

struct SettingCase {
  const char* name;
  int32_t (*extract)(void*);
  // Also the index into kBlocks, and 5 + block is the group number in the record header.
  int block;  // 0 system, 1 call, 2 sounding
  // Decimal here but hexadecimal in the header: item 53 is written as 0035.
  int item;
  std::size_t offset;
  std::size_t length;
};

// The rows of a block must stand in the order in which its append writes the records, since the
// expected map is built in table order. Within a block the offsets follow on without gaps: 18 rows
// cover the 19 system bytes, one row the call byte and 5 rows the 11 sounding bytes.
const SettingCase kSettings[] = {
    {"ScanRate", ExtractScanRate, 0, 3, 0, 1},
    {"ActivityTimeout", ExtractActivityTimeout, 0, 5, 1, 2},
    {"RetriesPerScanField", ExtractRetriesPerScanField, 0, 9, 3, 1},
    {"CallRetryLimit", ExtractCallRetryLimit, 0, 11, 4, 1},
    {"TxEnable", ExtractTxEnable, 0, 13, 5, 1},
    {"ListenBeforeTransmitTime", ExtractListenBeforeTransmitTime, 0, 15, 6, 1},
    {"AcceptAnycall", ExtractAcceptAnycall, 0, 17, 7, 1},
    {"AcceptAllcall", ExtractAcceptAllcall, 0, 19, 8, 1},
    {"AcceptWildcardcall", ExtractAcceptWildcardcall, 0, 21, 9, 1},
    {"AdditionalScanningCallLength", ExtractAdditionalScanningCallLength, 0, 35, 10, 1},
    {"LQAExchange", ExtractLQAExchange, 0, 47, 11, 1},
    {"LQAExchangeMode", ExtractLQAExchangeMode, 0, 53, 12, 1},
    {"LQADecayInterval", ExtractLQADecayInterval, 0, 49, 13, 1},
    {"LQAAveragingAlgorithm", ExtractLQAAveragingAlgorithm, 0, 51, 14, 1},
    {"BERThreshold", ExtractBERThreshold, 0, 55, 15, 1},
    {"SinadThreshold", ExtractSinadThreshold, 0, 61, 16, 1},
    {"SinadBERThresholdSelection", ExtractSinadBERThresholdSelection, 0, 63, 17, 1},
    {"AutomaticResponseMode", ExtractAutomaticResponseMode, 0, 67, 18, 1},
    {"ScanListSelection", ExtractScanListSelection, 1, 9, 0, 1},
    {"SoundingMode", ExtractSoundingMode, 2, 1, 0, 1},
    {"TxSoundLength", ExtractTxSoundLength, 2, 3, 1, 1},
    {"GlobalSoundingAddress", ExtractGlobalSoundingAddress, 2, 9, 2, 1},
    {"GlobalSoundingInterval", ExtractGlobalSoundingInterval, 2, 11, 3, 4},
    {"GlobalNextSound", ExtractGlobalNextSound, 2, 13, 7, 4},
};

// Distinct bytes for the three blocks, so that every setting's bytes are its own.
const Bytes kBlocks[] = {Counting(19, 0x0A), Counting(1, 0x5C), Counting(11, 0xC0)};
void AppendBlock(int block) {
  switch (block) {
    case 0: AppendSystemSettings(kBlocks[0].data()); break;
    case 1: AppendCallSettings(kBlocks[1].data()); break;
    default: AppendSoundingSettings(kBlocks[2].data()); break;
  }
}

// Cuts a setting's expected bytes out of its block. ActivityTimeout, offset 1 and length 2, gives
// 0B 0C from the system block; GlobalNextSound, offset 7 and length 4, gives C7 C8 C9 CA.
Bytes SettingBytes(const SettingCase& s) {
  const Bytes& block = kBlocks[s.block];
  return Bytes(block.begin() + static_cast<std::ptrdiff_t>(s.offset),
               block.begin() + static_cast<std::ptrdiff_t>(s.offset + s.length));
}

// Each block becomes one record per setting, in block order (item 53 before 49 and 51),
// class code 5 in every group.
TEST(AleItemRecords, EverySettingsBlockRecordByRecord) {
  for (int block = 0; block < 3; ++block) {
    SCOPED_TRACE(block);
    _ClearALEMemoryMap();
    AppendBlock(block);
    std::vector<Bytes> records;
    for (const SettingCase& s : kSettings) {
      if (s.block == block) {
        // Twelve header characters and the terminating zero that snprintf adds.
        char header[13];
        // Block 1 with item 9 gives 000600090502, which is group 6, item 9, class 5, format 2.
        std::snprintf(header, sizeof header, "%04X%04X0502", 5 + block, s.item);
        records.push_back(Record(header, SettingBytes(s)));
      }
    }
    // Comparing the whole map also catches extra, missing or reordered records. For the system
    // block it is 18 * 14 + 2 * 19 = 290 bytes.
    EXPECT_EQ(TakeMap(), Join(records));
  }
  // The first record of the system block, with block byte 0 = 0A, as typed in the layout.
  _ClearALEMemoryMap();
  AppendSystemSettings(kBlocks[0].data());
  const Bytes map = TakeMap();
  EXPECT_EQ(Bytes(map.begin(), map.begin() + 16),
            (Bytes{0xFF, 0x30, 0x30, 0x30, 0x35, 0x30, 0x30, 0x30, 0x33, 0x30, 0x35, 0x30, 0x32, 0x30, 0x41, 0x00}));
}

TEST(AleItemRecords, AllSettingsFoundInAnyOrder) {
  _ClearALEMemoryMap();
  for (int block : {0, 1, 2}) {
    AppendBlock(block);
  }
  const std::size_t count = std::size(kSettings);
  // A step reaches every row only if it shares no factor with the row count. With 24 rows, 7 does,
  // and 23 goes 0, 23, 22 and so on; a table of 28 rows would need another stride.
  for (std::size_t step : {std::size_t{1}, std::size_t{7}, count - 1}) {  // forward, strided, backward
    for (std::size_t n = 0, i = 0; n < count; ++n, i = (i + step) % count) {
      const SettingCase& s = kSettings[i];
      // Four bytes fit the longest settings, the sounding interval and the next sound.
      std::array<std::uint8_t, 4> out{};
      out.fill(0xEE);
      ASSERT_EQ(s.extract(out.data()), 1) << s.name;
      EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(s.length)), SettingBytes(s)) << s.name;
    }
  }
}

// Items 3, 9, 11 and 13 occur in more than one group: only group and item together name a
// setting.
TEST(AleItemRecords, GroupAndItemTogetherNameASetting) {
  for (int present = 0; present < 3; ++present) {
    _ClearALEMemoryMap();
    AppendBlock(present);
    for (const SettingCase& s : kSettings) {
      std::array<std::uint8_t, 4> out{};
      out.fill(0xEE);
      // With the system block present, RetriesPerScanField (group 5, item 9) is found, while
      // ScanListSelection (group 6) and GlobalSoundingAddress (group 7) must return 0 although
      // their item is also 9.
      EXPECT_EQ(s.extract(out.data()), s.block == present ? 1 : 0) << s.name << " with block " << present;
      if (s.block != present) {
        EXPECT_EQ(out, (std::array<std::uint8_t, 4>{0xEE, 0xEE, 0xEE, 0xEE})) << s.name;
      }
    }
  }
}

}  // namespace
}  // namespace kavrel::test
