// The whole E2 memory map, the record size queries and the slot transfer rule, observed
// through every family that moves indexed slots.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>

#include "KavrelDLL.h"
#include "support/footprint.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

TEST(E2Image, LoadAndTakeBackAreByteIdentical) {
  for (std::uint32_t seed : {1U, 2U, 77U}) {
    const Image image = PatternedImage(seed);
    EXPECT_EQ(_SetE2MemoryMap(image.data()), 1);
    Image back(kImageBytes, 0);
    EXPECT_EQ(_GetE2MemoryMap(back.data()), 1);
    EXPECT_EQ(back, image) << "seed " << seed;
  }
}

TEST(E2Image, SizeQueries) {
  EXPECT_EQ(SizeofEntireE2(), 32768);
  EXPECT_EQ(SizeofTxcvrPins(), 56);
  EXPECT_EQ(SizeofTxcvrStatus(), 120);
  EXPECT_EQ(SizeofTxcvrSettings(), 284);
  EXPECT_EQ(SizeofChannel(), 16);
  EXPECT_EQ(SizeofSelcallHistory(), 84);
}

struct SlotFamily {
  const char* name;
  std::int32_t (*read)(std::int32_t);
  std::int32_t (*write)(std::int32_t);
  std::uint32_t offset;
  std::uint32_t slotSize;
  std::int32_t slots;
  // A family stored in two areas: slot secondFrom and the slots after it lie from byte
  // secondOffset on.
  std::int32_t secondFrom = INT32_MAX;
  std::uint32_t secondOffset = 0;

  std::uint32_t Start(std::int32_t slot) const {
    return slot < secondFrom ? offset + static_cast<std::uint32_t>(slot) * slotSize
                             : secondOffset + static_cast<std::uint32_t>(slot - secondFrom) * slotSize;
  }
};

const std::array kFamilies{
    SlotFamily{"channels", _ReadChannel, _WriteChannel, 12200, 16, 512},
    SlotFamily{"channel labels", _ReadChannelLabel, _WriteChannelLabel, 1000, 20, 128},
    SlotFamily{"scan tables", _ReadScanTable, _WriteScanTable, 20392, 120, 8},
    SlotFamily{"selcall in box", _ReadSelcallHistoryInBox, _WriteSelcallHistoryInBox, 3560, 84, 30},
    SlotFamily{"selcall out box", _ReadSelcallHistoryOutBox, _WriteSelcallHistoryOutBox, 6080, 84, 30},
    SlotFamily{"ID book", _ReadIDBookEntry, _WriteIDBookEntry, 8600, 28, 100, 50, 21736},
    SlotFamily{"phone book", _ReadPhoneBookEntry, _WritePhoneBookEntry, 10000, 44, 50},
};

TEST(SlotTransfer, IndexesOutsideTheRegionChangeNothing) {
  for (const SlotFamily& family : kFamilies) {
    const Image image = PatternedImage(3);
    LoadImage(image);
    ASSERT_EQ(family.read(0), 1);  // the working record now holds slot 0
    for (std::int32_t bad : {family.slots, family.slots + 1, -1, -2, INT32_MIN, INT32_MAX}) {
      EXPECT_EQ(family.read(bad), 0) << family.name << " read " << bad;
      EXPECT_EQ(family.write(bad), 0) << family.name << " write " << bad;
    }
    EXPECT_EQ(TakeImage(), image) << family.name;
    // The working record still holds slot 0: writing it to slot 1 copies slot 0.
    ASSERT_EQ(family.write(1), 1);
    const Image after = TakeImage();
    for (std::uint32_t i = 0; i < family.slotSize; ++i) {
      ASSERT_EQ(after[family.offset + family.slotSize + i], image[family.offset + i]) << family.name;
    }
  }
}

TEST(SlotTransfer, EverySlotCopiesExactlyItsBytes) {
  for (const SlotFamily& family : kFamilies) {
    const Image image = PatternedImage(4);
    const Image donor = PatternedImage(5);
    for (std::int32_t slot = 0; slot < family.slots; ++slot) {
      LoadImage(donor);
      ASSERT_EQ(family.read(slot), 1);
      LoadImage(image);
      ASSERT_EQ(family.write(slot), 1);
      const Image after = TakeImage();
      const std::uint32_t start = family.Start(slot);
      for (std::uint32_t i = 0; i < kImageBytes; ++i) {
        const bool inSlot = i >= start && i < start + family.slotSize;
        if (after[i] != (inSlot ? donor[i] : image[i])) {
          FAIL() << family.name << " slot " << slot << " byte " << i;
        }
      }
    }
  }
}

TEST(SlotTransfer, LastChannelStopsBeforeTheFirstScanTable) {
  LoadImage(PatternedImage(6));
  const Image before = TakeImage();
  ASSERT_EQ(_ReadChannel(0), 1);
  ASSERT_EQ(_WriteChannel(511), 1);
  const Image after = TakeImage();
  EXPECT_EQ(after[20392], before[20392]);
  EXPECT_EQ(UnexpectedChanges(before, after, {ByteRun(20376, 16)}, {}), "");
}

TEST(SlotTransfer, ReadThenWriteElsewhereCopiesTheSlot) {
  const Image image = PatternedImage(7);
  LoadImage(image);
  ASSERT_EQ(_ReadChannel(3), 1);
  ASSERT_EQ(_WriteChannel(5), 1);
  const Image after = TakeImage();
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(after[12200 + 5 * 16 + i], image[12200 + 3 * 16 + i]);
  }
  ASSERT_EQ(_ReadChannel(9), 1);
  ASSERT_EQ(_WriteChannel(9), 1);
  EXPECT_EQ(TakeImage(), after) << "a read and write of the same slot changes nothing";
}

// Needs a process of its own: every working record must still hold its load-time zeros.
TEST(SlotTransfer, WriteBeforeAnyReadWritesZeros) {
  for (const SlotFamily& family : kFamilies) {
    for (std::int32_t slot : {0, family.slots - 1}) {
      LoadImage(PatternedImage(8));
      const Image before = TakeImage();
      ASSERT_EQ(family.write(slot), 1);
      const Image after = TakeImage();
      const std::uint32_t start = family.Start(slot);
      for (std::uint32_t i = 0; i < family.slotSize; ++i) {
        EXPECT_EQ(after[start + i], 0) << family.name << " slot " << slot << " byte " << i;
      }
      EXPECT_EQ(UnexpectedChanges(before, after, {ByteRun(start, family.slotSize)}, {}), "") << family.name;
    }
  }
}

TEST(SlotTransfer, LoadingAnImageKeepsTheWorkingRecord) {
  const Image oldImage = PatternedImage(9);
  const Image newImage = PatternedImage(10);
  LoadImage(oldImage);
  ASSERT_EQ(_ReadChannel(7), 1);
  LoadImage(newImage);
  std::array<std::uint8_t, 4> value{};
  ASSERT_EQ(_GetChannelElement("RXFrequency", value.data()), 1);
  EXPECT_EQ(FromLittleEndian(value.data()), FromLittleEndian(&oldImage[12200 + 7 * 16 + 4]));
  ASSERT_EQ(_WriteChannel(7), 1);
  const Image after = TakeImage();
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(after[12200 + 7 * 16 + i], oldImage[12200 + 7 * 16 + i]);
  }
}

// The same for every family: a slot read before a load is written back as it was read.
TEST(SlotTransfer, LoadingAnImageKeepsEveryWorkingRecord) {
  const Image oldImage = PatternedImage(11);
  const Image newImage = PatternedImage(12);
  for (const SlotFamily& family : kFamilies) {
    const std::int32_t slot = family.slots - 1;
    LoadImage(oldImage);
    ASSERT_EQ(family.read(slot), 1);
    LoadImage(newImage);
    ASSERT_EQ(family.write(slot), 1);
    const Image after = TakeImage();
    const std::uint32_t start = family.Start(slot);
    for (std::uint32_t i = 0; i < family.slotSize; ++i) {
      ASSERT_EQ(after[start + i], oldImage[start + i]) << family.name << " byte " << i;
    }
    EXPECT_EQ(UnexpectedChanges(newImage, after, {ByteRun(start, family.slotSize)}, {}), "") << family.name;
  }
}

}  // namespace
}  // namespace kavrel::test
