// The whole E2 memory map, the record size queries and the slot transfer rule, observed
// through every family that moves indexed slots.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "KavrelDLL.h"
#include "documented_layout.h"
#include "support/family_calls.h"
#include "support/footprint.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

TEST(E2Image, LoadAndTakeBackAreByteIdentical) {
  for (std::uint32_t seed : {1U, 2U, 77U}) {
    const Image image = PatternedImage(seed);
    EXPECT_EQ(_SetE2MemoryMap(image.data()), 1);
    // Zeroed first, so a get that reports success without copying does not pass.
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

// The families that move indexed slots between the image and a working record.
std::vector<const FamilyCalls*> IndexedFamilies() {
  // Keeps the families with more than one slot, because the transfer tests need an index to vary
  // and a second slot to copy into.
  std::vector<const FamilyCalls*> families;
  for (const FamilyCalls* calls : FamiliesWithWorkingRecords()) {
    if (DocSlotCount(calls->layout) > 1) {
      families.push_back(calls);
    }
  }
  return families;
}

std::uint32_t SlotSize(const FamilyCalls& family) { return family.layout->area->slotSize; }
std::int32_t Slots(const FamilyCalls& family) { return static_cast<std::int32_t>(DocSlotCount(family.layout)); }
std::uint32_t Start(const FamilyCalls& family, std::int32_t slot) {
  return DocSlotStart(family.layout, static_cast<std::uint32_t>(slot));
}

// Here this is the byte offset of the channel area, to which the tests add slot * 16.
const std::uint32_t kChannels = DocFamilyByKey("channels")->area->offset;

TEST(SlotTransfer, IndexesOutsideTheRegionChangeNothing) {
  for (const FamilyCalls* family : IndexedFamilies()) {
    const Image image = PatternedImage(3);
    LoadImage(image);
    ASSERT_EQ(family->read(0), 1);  // the working record now holds slot 0
    // Covers the first index past the end, negative values and both integer limits. A refused read
    // must also leave the working record alone, which the write to slot 1 below reveals.
    for (std::int32_t bad : {Slots(*family), Slots(*family) + 1, -1, -2, INT32_MIN, INT32_MAX}) {
      EXPECT_EQ(family->read(bad), 0) << family->key() << " read " << bad;
      EXPECT_EQ(family->write(bad), 0) << family->key() << " write " << bad;
    }
    EXPECT_EQ(TakeImage(), image) << family->key();
    // The working record still holds slot 0: writing it to slot 1 copies slot 0.
    ASSERT_EQ(family->write(1), 1);
    const Image after = TakeImage();
    for (std::uint32_t i = 0; i < SlotSize(*family); ++i) {
      ASSERT_EQ(after[Start(*family, 1) + i], image[Start(*family, 0) + i]) << family->key();
    }
  }
}

TEST(SlotTransfer, EverySlotCopiesExactlyItsBytes) {
  for (const FamilyCalls* family : IndexedFamilies()) {
    const Image image = PatternedImage(4);
    const Image donor = PatternedImage(5);
    for (std::int32_t slot = 0; slot < Slots(*family); ++slot) {
      // The slot is read from the donor and written into another image, so the working record has
      // to carry the bytes across a load.
      LoadImage(donor);
      ASSERT_EQ(family->read(slot), 1);
      LoadImage(image);
      ASSERT_EQ(family->write(slot), 1);
      const Image after = TakeImage();
      const std::uint32_t start = Start(*family, slot);
      for (std::uint32_t i = 0; i < kImageBytes; ++i) {
        const bool inSlot = i >= start && i < start + SlotSize(*family);
        // Every byte of the image is checked: inside the slot it must come from the donor,
        // elsewhere from the loaded image. This catches a wrong start, a short copy and an overrun
        // alike.
        if (after[i] != (inSlot ? donor[i] : image[i])) {
          // FAIL returns from the test, so only the first wrong byte is reported.
          FAIL() << family->key() << " slot " << slot << " byte " << i;
        }
      }
    }
  }
}

TEST(SlotTransfer, LastChannelStopsBeforeTheFirstScanTable) {
  LoadImage(PatternedImage(6));
  const Image before = TakeImage();
  ASSERT_EQ(_ReadChannel(0), 1);
  // Slot 511 starts at 12200 + 511 * 16 = 20376 and ends at 20391, so byte 20392 is the first one
  // beyond the channels.
  ASSERT_EQ(_WriteChannel(511), 1);
  const Image after = TakeImage();
  EXPECT_EQ(after[20392], before[20392]);
  EXPECT_EQ(UnexpectedChanges(before, after, {ByteRun(20376, 16)}, {}), "");
}

TEST(SlotTransfer, ReadThenWriteElsewhereCopiesTheSlot) {
  const Image image = PatternedImage(7);
  LoadImage(image);
  ASSERT_EQ(_ReadChannel(3), 1);
  // The index is used only for the transfer: the record remembers no slot of origin, so reading 3
  // and writing 5 makes a copy.
  ASSERT_EQ(_WriteChannel(5), 1);
  const Image after = TakeImage();
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(after[kChannels + 5 * 16 + i], image[kChannels + 3 * 16 + i]);
  }
  ASSERT_EQ(_ReadChannel(9), 1);
  ASSERT_EQ(_WriteChannel(9), 1);
  EXPECT_EQ(TakeImage(), after) << "a read and write of the same slot changes nothing";
}

TEST(SlotTransfer, LoadingAnImageKeepsTheWorkingRecord) {
  const Image oldImage = PatternedImage(9);
  const Image newImage = PatternedImage(10);
  LoadImage(oldImage);
  ASSERT_EQ(_ReadChannel(7), 1);
  LoadImage(newImage);
  std::array<std::uint8_t, 4> value{};
  ASSERT_EQ(_GetChannelElement("RXFrequency", value.data()), 1);
  // The receive frequency is the word 4 bytes into the record, at 12200 + 7 * 16 + 4 = 12316 for
  // channel 7. It must still have the old image's value.
  EXPECT_EQ(FromLittleEndian(value.data()), FromLittleEndian(&oldImage[kChannels + 7 * 16 + 4]));
  // Writing puts all 16 old bytes into the new image, including elements that no get has looked
  // at.
  ASSERT_EQ(_WriteChannel(7), 1);
  const Image after = TakeImage();
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(after[kChannels + 7 * 16 + i], oldImage[kChannels + 7 * 16 + i]);
  }
}

// The same for every family: a slot read before a load is written back as it was read.
TEST(SlotTransfer, LoadingAnImageKeepsEveryWorkingRecord) {
  const Image oldImage = PatternedImage(11);
  const Image newImage = PatternedImage(12);
  for (const FamilyCalls* family : IndexedFamilies()) {
    // The last slot is used, so a wrong slot size or count shows up as a misplaced copy.
    const std::int32_t slot = Slots(*family) - 1;
    LoadImage(oldImage);
    ASSERT_EQ(family->read(slot), 1);
    LoadImage(newImage);
    ASSERT_EQ(family->write(slot), 1);
    const Image after = TakeImage();
    const std::uint32_t start = Start(*family, slot);
    for (std::uint32_t i = 0; i < SlotSize(*family); ++i) {
      ASSERT_EQ(after[start + i], oldImage[start + i]) << family->key() << " byte " << i;
    }
    // Outside the written slot, the image must be the new one, with nothing left over from the
    // old.
    EXPECT_EQ(UnexpectedChanges(newImage, after, {ByteRun(start, SlotSize(*family))}, {}), "") << family->key();
  }
}

}  // namespace
}  // namespace kavrel::test
