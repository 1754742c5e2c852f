// Scan tables: 30 plain 32-bit entries per table, addressed by number on the working
// record; only a write of the table takes them into the image.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>

#include "KavrelDLL.h"
#include "documented_layout.h"
#include "support/footprint.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

// These constants are initialised at start-up in the order written, and kTableSize reads through
// kScanTables, so it must stay below it.
const DocFamily& kScanTables = *DocFamilyByKey("scantables");
const std::uint32_t kTableSize = kScanTables.area->slotSize;

std::uint32_t TableStart(std::int32_t table) { return DocSlotStart(&kScanTables, static_cast<std::uint32_t>(table)); }

// The entry indexes the documented element list without a bounds check, so callers must pass a
// number that is in the table.
std::uint32_t EntryByte(std::int32_t table, std::int32_t entry) {
  return TableStart(table) + kScanTables.elements[entry].offset;
}

// The 0xEE fill shows up in the returned value if a get reports success without writing all four
// bytes.
std::uint32_t GetEntry(std::int32_t entry) {
  std::array<std::uint8_t, 4> value{0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(_GetScanTableElement(entry, value.data()), 1) << entry;
  return FromLittleEndian(value.data());
}

void SetEntry(std::int32_t entry, std::uint32_t value) {
  const auto bytes = LittleEndian(value);
  EXPECT_EQ(_SetScanTableElement(entry, bytes.data()), 1) << entry;
}

TEST(ScanTables, EntriesAreStoredLittleEndian) {
  LoadImage(PatternedImage(101));
  ASSERT_EQ(_ReadScanTable(2), 1);
  SetEntry(0, 0x01020304U);
  ASSERT_EQ(_WriteScanTable(2), 1);
  const Image after = TakeImage();
  // The four bytes of 0x01020304 all differ, so any wrong byte order shows. The offsets are typed
  // as literals and so check the layout independently of EntryByte.
  EXPECT_EQ(after[20632], 0x04);
  EXPECT_EQ(after[20633], 0x03);
  EXPECT_EQ(after[20634], 0x02);
  EXPECT_EQ(after[20635], 0x01);
}

TEST(ScanTables, EntriesOutsideTheTableAreRefused) {
  LoadImage(PatternedImage(102));
  ASSERT_EQ(_ReadScanTable(1), 1);
  // 30 is the first number past the last entry, 29. The negative and extreme values catch a bounds
  // check that tests one side only or overflows when it scales the number.
  for (std::int32_t entry : {30, 31, -1, INT32_MIN, INT32_MAX}) {
    std::array<std::uint8_t, 4> value{0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(_GetScanTableElement(entry, value.data()), 0) << entry;
    EXPECT_EQ(value, (std::array<std::uint8_t, 4>{0x11, 0x22, 0x33, 0x44})) << entry;
    EXPECT_EQ(_SetScanTableElement(entry, value.data()), 0) << entry;
  }
  // Writing back a table that was just read changes nothing, so a difference after this write can
  // only come from a set that returned 0 but still stored its bytes.
  const Image before = TakeImage();
  ASSERT_EQ(_WriteScanTable(1), 1);
  EXPECT_EQ(TakeImage(), before) << "a refused set changed the working record";
}

TEST(ScanTables, AnEntrySetReachesTheImageOnlyThroughAWrite) {
  const Image image = PatternedImage(103);
  LoadImage(image);
  ASSERT_EQ(_ReadScanTable(4), 1);
  SetEntry(5, 0xDEADBEEFU);
  EXPECT_EQ(TakeImage(), image) << "a set reached the image without a write";

  // A read before the write discards the set.
  ASSERT_EQ(_ReadScanTable(4), 1);
  EXPECT_EQ(GetEntry(5), FromLittleEndian(&image[EntryByte(4, 5)]));
  ASSERT_EQ(_WriteScanTable(4), 1);
  EXPECT_EQ(TakeImage(), image);

  // Reading table 3 and writing table 5 copies table 3 over table 5.
  ASSERT_EQ(_ReadScanTable(3), 1);
  ASSERT_EQ(_WriteScanTable(5), 1);
  const Image after = TakeImage();
  // This loop proves that the target holds the source table. The call after it proves that no byte
  // outside the target moved.
  for (std::uint32_t i = 0; i < kTableSize; ++i) {
    ASSERT_EQ(after[TableStart(5) + i], image[TableStart(3) + i]) << i;
  }
  EXPECT_EQ(UnexpectedChanges(image, after, {ByteRun(TableStart(5), kTableSize)}, {}), "");
}

}  // namespace
}  // namespace kavrel::test
