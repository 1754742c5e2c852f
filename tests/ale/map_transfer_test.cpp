// The ALE memory map as a whole: the detached state at load, sizes in use, loads, clears,
// and a map that fills up.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "KavrelDLL.h"
#include "ale_fixture.h"

namespace kavrel::test {
namespace {

// CTest runs this case in a fresh process: nothing has cleared or loaded the map yet.
TEST(AleMapTransfer, DetachedUntilFirstClearOrLoad) {
  EXPECT_EQ(ALEMM_rawdatasize_get(), 0);
  std::array<std::uint8_t, 64> out{};
  out.fill(0xEE);
  EXPECT_EQ(_GetALEMemoryMap(out.data()), 0);

  const Bytes scanList = Counting(29, 4);
  EXPECT_EQ(AppendScanListElement(scanList.data()), 29);
  const Bytes block = Counting(19, 1);
  AppendSystemSettings(block.data());
  EXPECT_EQ(ALEMM_rawdatasize_get(), 0);
  EXPECT_EQ(_GetALEMemoryMap(out.data()), 0);

  EXPECT_EQ(ExtractScanRate(out.data()), 0);
  EXPECT_EQ(ExtractScanListElement(4, out.data()), 0);
  for (std::uint8_t byte : out) {
    ASSERT_EQ(byte, 0xEE);
  }
}

// A clear and a load of 0 bytes attach the map alike, and both empty a map in use.
TEST(AleMapTransfer, ClearAndEmptyLoadAttachAndEmpty) {
  const Bytes nothing{0x55};
  for (bool byLoad : {false, true}) {
    SCOPED_TRACE(byLoad ? "load of 0 bytes" : "clear");
    const Bytes scanList = Counting(29, 9);
    for (int round = 0; round < 2; ++round) {
      if (byLoad) {
        _SetALEMemoryMap(nothing.data(), 0);
      } else {
        _ClearALEMemoryMap();
      }
      EXPECT_EQ(ALEMM_rawdatasize_get(), 0);
      EXPECT_EQ(TakeMap(), Bytes{});
      std::array<std::uint8_t, 29> out{};
      EXPECT_EQ(ExtractScanListElement(9, out.data()), 0);
      EXPECT_EQ(AppendScanListElement(scanList.data()), 29);
      EXPECT_EQ(ALEMM_rawdatasize_get(), 72);
    }
  }
}

TEST(AleMapTransfer, EveryAppendAddsItsRecordSize) {
  struct Case {
    const char* what;
    int32_t (*append)(const void*);
    Bytes data;
    int32_t returned;  // -1: returns no value
    int32_t recordBytes;
  };
  auto message = [](std::uint8_t length) {
    Bytes data = Counting(static_cast<std::size_t>(length) + 2, 0x30);
    data[1] = length;
    return data;
  };
  auto system = [](const void* d) {
    AppendSystemSettings(d);
    return int32_t{-1};
  };
  auto call = [](const void* d) {
    AppendCallSettings(d);
    return int32_t{-1};
  };
  auto sounding = [](const void* d) {
    AppendSoundingSettings(d);
    return int32_t{-1};
  };
  const Case cases[] = {
      {"address table", AppendAddressTableElement, Counting(47, 1), 47, 108},
      {"network table", AppendNetworkTableElement, Counting(33, 1), 33, 80},
      {"preset entry", AppendPresetEntryElement, Counting(22, 1), 22, 58},
      {"scan list", AppendScanListElement, Counting(29, 1), 29, 72},
      {"message of 5", AppendTxOrderwireMessageElement, message(5), 7, 28},
      {"message of 0", AppendTxOrderwireMessageElement, message(0), 2, 18},
      {"message of 90", AppendTxOrderwireMessageElement, message(90), 92, 198},
      {"message of 255", AppendTxOrderwireMessageElement, message(255), 257, 528},
      {"system settings", system, Counting(19, 1), -1, 290},
      {"call settings", call, Counting(1, 1), -1, 16},
      {"sounding settings", sounding, Counting(11, 1), -1, 92},
  };
  _ClearALEMemoryMap();
  int32_t size = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(c.append(c.data.data()), c.returned) << c.what;
    size += c.recordBytes;
    EXPECT_EQ(ALEMM_rawdatasize_get(), size) << c.what;
  }
  EXPECT_EQ(static_cast<int32_t>(TakeMap().size()), size);
}

TEST(AleMapTransfer, LoadKeepsAnyBytesUpToTheCapacity) {
  Bytes data(40000);
  for (std::size_t i = 0; i < data.size(); ++i) {
    data[i] = static_cast<std::uint8_t>((i * 37U) ^ (i >> 8));  // FF and 00 among them
  }
  for (std::size_t count :
       {std::size_t{1}, std::size_t{131}, kMapBytes - 1, kMapBytes, kMapBytes + 1, std::size_t{40000}}) {
    const std::size_t kept = count < kMapBytes ? count : kMapBytes;
    _SetALEMemoryMap(data.data(), static_cast<std::uint32_t>(count));
    EXPECT_EQ(ALEMM_rawdatasize_get(), static_cast<int32_t>(kept)) << count;
    EXPECT_EQ(TakeMap(), Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(kept))) << count;
  }
}

// With the map nearly full, the call settings record (FF 000600090502 hex(b) 00, 16 bytes)
// keeps only the bytes that fit; from then on nothing is stored.
TEST(AleMapTransfer, FullMapKeepsTheStartOfTheCrossingRecord) {
  const Bytes block{0x4D};
  const Bytes record = Record("000600090502", block);
  const Bytes scanList = Counting(29, 2);
  for (std::size_t used : {kMapBytes - 16, kMapBytes - 15, kMapBytes - 8, kMapBytes - 1, kMapBytes}) {
    SCOPED_TRACE(used);
    const Bytes filler(used, 0x30);
    LoadMap(filler);
    AppendCallSettings(block.data());
    const std::size_t stored = kMapBytes - used;
    EXPECT_EQ(ALEMM_rawdatasize_get(), 32768);
    EXPECT_EQ(TakeMap(), Join({filler, Bytes(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(stored))}));
    EXPECT_EQ(AppendScanListElement(scanList.data()), 29);
    AppendSoundingSettings(Counting(11, 0).data());
    EXPECT_EQ(ALEMM_rawdatasize_get(), 32768);
  }
}

// A clear or load sends the next search back to offset 0: of two records with the same
// key, the first is found again.
TEST(AleMapTransfer, ClearAndLoadRestartTheSearch) {
  Bytes older = Counting(22, 0x40);
  Bytes newer = Counting(22, 0x80);
  older[0] = newer[0] = 6;
  const Bytes map = Join({Record("000400070402", older), Record("000400070402", newer)});
  std::array<std::uint8_t, 22> out{};
  for (int round = 0; round < 3; ++round) {
    if (round == 1) {
      LoadMap(map);
    } else {
      _ClearALEMemoryMap();
      AppendPresetEntryElement(older.data());
      AppendPresetEntryElement(newer.data());
    }
    ASSERT_EQ(TakeMap(), map);
    ASSERT_EQ(ExtractPresetEntryElement(6, out.data()), 1);
    EXPECT_EQ(Bytes(out.begin(), out.end()), older) << round;
  }
}

}  // namespace
}  // namespace kavrel::test
