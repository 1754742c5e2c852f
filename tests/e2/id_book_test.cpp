// The ID book: 100 entries in two banks that do not adjoin, moved through one working record.
#include <gtest/gtest.h>

#include <cstdint>

#include "KavrelDLL.h"
#include "documented_layout.h"
#include "support/footprint.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

const DocFamily& kIDBook = *DocFamilyByKey("idbook");
const std::uint32_t kEntrySize = kIDBook.area->slotSize;

std::uint32_t EntryStart(std::int32_t entry) { return DocSlotStart(&kIDBook, static_cast<std::uint32_t>(entry)); }

// Writing an entry read from an image whose every byte differs changes exactly the
// entry's 28 bytes, at the documented first and last byte of each bank's ends: entries 0
// to 49 lie from byte 8600 on, entries 50 to 99 from byte 21736 on.
TEST(IDBook, EntriesLieInTwoBanks) {
  struct Case {
    std::int32_t entry;
    std::uint32_t first;
    std::uint32_t last;
  };
  for (const Case& c : {Case{0, 8600, 8627}, Case{49, 9972, 9999}, Case{50, 21736, 21763}, Case{99, 23108, 23135}}) {
    const Image image = PatternedImage(70);
    Image inverted = image;
    for (std::uint8_t& byte : inverted) {
      byte = static_cast<std::uint8_t>(~byte);
    }
    LoadImage(inverted);
    ASSERT_EQ(_ReadIDBookEntry(c.entry), 1);
    LoadImage(image);
    ASSERT_EQ(_WriteIDBookEntry(c.entry), 1);
    EXPECT_EQ(ChangedExactly(image, TakeImage(), ByteRun(c.first, c.last - c.first + 1)), "") << "entry " << c.entry;
  }
}

TEST(IDBook, ReadAndWriteCopyEntriesAcrossTheBanks) {
  struct Copy {
    std::int32_t from;
    std::int32_t to;
  };
  for (const Copy& copy : {Copy{10, 60}, Copy{60, 10}, Copy{49, 50}, Copy{50, 49}, Copy{0, 99}, Copy{99, 0}}) {
    const Image image = PatternedImage(71);
    LoadImage(image);
    ASSERT_EQ(_ReadIDBookEntry(copy.from), 1);
    ASSERT_EQ(_WriteIDBookEntry(copy.to), 1);
    const Image after = TakeImage();
    for (std::uint32_t i = 0; i < kEntrySize; ++i) {
      ASSERT_EQ(after[EntryStart(copy.to) + i], image[EntryStart(copy.from) + i])
          << copy.from << " to " << copy.to << " byte " << i;
    }
    EXPECT_EQ(UnexpectedChanges(image, after, {ByteRun(EntryStart(copy.to), kEntrySize)}, {}), "");
  }
}

}  // namespace
}  // namespace kavrel::test
