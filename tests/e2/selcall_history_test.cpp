// The selcall history boxes: one working record shared by the in box and the out box, and
// the one signed element, "Read".
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "KavrelDLL.h"
#include "documented_layout.h"
#include "support/footprint.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

struct Box {
  const char* name;
  std::int32_t (*read)(std::int32_t);
  std::int32_t (*write)(std::int32_t);
  const DocFamily* layout;

  std::uint32_t Start(std::int32_t index) const { return DocSlotStart(layout, static_cast<std::uint32_t>(index)); }
};

const Box kIn{"in box", _ReadSelcallHistoryInBox, _WriteSelcallHistoryInBox, DocFamilyByKey("selcallin")};
const Box kOut{"out box", _ReadSelcallHistoryOutBox, _WriteSelcallHistoryOutBox, DocFamilyByKey("selcallout")};
const std::uint32_t kEntrySize = kIn.layout->area->slotSize;
const std::uint32_t kInBox = kIn.Start(0);
const std::uint32_t kOutBox = kOut.Start(0);

// A read from one box and a write to the other copies all 84 bytes, the bytes that no
// element reaches included, and touches nothing else; out-box slot 29 is the last 84
// bytes before the ID book at 8600.
TEST(SelcallHistory, ReadFromOneBoxWriteToAnotherCopiesTheEntry) {
  struct Copy {
    const Box& from;
    std::int32_t fromIndex;
    const Box& to;
    std::int32_t toIndex;
  };
  for (const Copy& copy : {Copy{kIn, 3, kOut, 5}, Copy{kIn, 0, kOut, 29}, Copy{kOut, 29, kIn, 0},
                           Copy{kOut, 7, kIn, 29}, Copy{kIn, 29, kIn, 1}, Copy{kOut, 2, kOut, 28}}) {
    const Image image = PatternedImage(60);
    LoadImage(image);
    ASSERT_EQ(copy.from.read(copy.fromIndex), 1);
    ASSERT_EQ(copy.to.write(copy.toIndex), 1);
    const Image after = TakeImage();
    const std::uint32_t source = copy.from.Start(copy.fromIndex);
    const std::uint32_t target = copy.to.Start(copy.toIndex);
    for (std::uint32_t i = 0; i < kEntrySize; ++i) {
      ASSERT_EQ(after[target + i], image[source + i])
          << copy.from.name << ' ' << copy.fromIndex << " to " << copy.to.name << ' ' << copy.toIndex << " byte " << i;
    }
    EXPECT_EQ(UnexpectedChanges(image, after, {ByteRun(target, kEntrySize)}, {}), "");
  }
}

TEST(SelcallHistory, TheLastOutBoxEntryEndsBeforeTheIDBook) {
  const Image image = PatternedImage(61);
  Image inverted = image;
  for (std::uint32_t i = 8516; i < 8600; ++i) {
    inverted[i] = static_cast<std::uint8_t>(~image[i]);
  }
  LoadImage(inverted);
  ASSERT_EQ(_ReadSelcallHistoryOutBox(29), 1);
  LoadImage(image);
  ASSERT_EQ(_WriteSelcallHistoryOutBox(29), 1);
  EXPECT_EQ(ChangedExactly(image, TakeImage(), ByteRun(8516, 84)), "");
}

TEST(SelcallHistory, OneWorkingRecordServesBothBoxes) {
  const Image image = PatternedImage(62);
  LoadImage(image);
  std::array<std::uint8_t, 4> id{};
  ASSERT_EQ(_ReadSelcallHistoryInBox(3), 1);
  ASSERT_EQ(_GetSelcallHistoryElement("ID", id.data()), 1);
  EXPECT_EQ(FromLittleEndian(id.data()), FromLittleEndian(&image[kInBox + 3 * kEntrySize + 12]));
  ASSERT_EQ(_ReadSelcallHistoryOutBox(3), 1);
  ASSERT_EQ(_GetSelcallHistoryElement("ID", id.data()), 1);
  EXPECT_EQ(FromLittleEndian(id.data()), FromLittleEndian(&image[kOutBox + 3 * kEntrySize + 12]));

  // One record written to several slots of both boxes fills each with the same 84 bytes.
  const auto channel = LittleEndian(0xCAFEF00DU);
  ASSERT_EQ(_SetSelcallHistoryElement("Channel", channel.data()), 1);
  for (std::int32_t index : {8, 9, 10}) {
    ASSERT_EQ(_WriteSelcallHistoryInBox(index), 1);
    ASSERT_EQ(_WriteSelcallHistoryOutBox(index), 1);
  }
  const Image after = TakeImage();
  std::vector<BitRun> written;
  for (const Box& box : {kIn, kOut}) {
    for (std::int32_t index : {8, 9, 10}) {
      written.push_back(ByteRun(box.Start(index), kEntrySize));
    }
  }
  EXPECT_EQ(UnexpectedChanges(image, after, written, {}), "");
  for (const BitRun& run : written) {
    for (std::uint32_t i = 0; i < kEntrySize; ++i) {
      const std::uint8_t expected = i >= 16 && i < 20 ? channel[i - 16] : image[kOutBox + 3 * kEntrySize + i];
      ASSERT_EQ(after[run.byte + i], expected) << "slot at " << run.byte << " byte " << i;
    }
  }
}

// "Read" holds two bits of two's complement: a get sign-extends them to 32 bits, a set
// keeps the low two bits of the value.
TEST(SelcallHistory, ReadIsSigned) {
  struct Case {
    std::uint32_t set;
    std::uint8_t storedBits;
    std::array<std::uint8_t, 4> got;
  };
  for (const Case& c : {Case{0, 0, {0x00, 0x00, 0x00, 0x00}}, Case{1, 1, {0x01, 0x00, 0x00, 0x00}},
                        Case{2, 2, {0xFE, 0xFF, 0xFF, 0xFF}}, Case{3, 3, {0xFF, 0xFF, 0xFF, 0xFF}},
                        Case{0xFFFFFFFFU, 3, {0xFF, 0xFF, 0xFF, 0xFF}}, Case{0xFFFFFFFEU, 2, {0xFE, 0xFF, 0xFF, 0xFF}},
                        Case{4, 0, {0x00, 0x00, 0x00, 0x00}}, Case{5, 1, {0x01, 0x00, 0x00, 0x00}}}) {
    const Image image = PatternedImage(63);
    LoadImage(image);
    ASSERT_EQ(_ReadSelcallHistoryInBox(0), 1);
    const auto value = LittleEndian(c.set);
    ASSERT_EQ(_SetSelcallHistoryElement("Read", value.data()), 1);
    std::array<std::uint8_t, 4> got{};
    ASSERT_EQ(_GetSelcallHistoryElement("Read", got.data()), 1);
    EXPECT_EQ(got, c.got) << "set " << c.set;
    ASSERT_EQ(_WriteSelcallHistoryInBox(0), 1);
    const Image after = TakeImage();
    EXPECT_EQ(after[kInBox] & 0x03, c.storedBits) << "set " << c.set;
    EXPECT_EQ(after[kInBox] & 0xFC, image[kInBox] & 0xFC) << "\"Type\" changed with \"Read\"";
  }
}

}  // namespace
}  // namespace kavrel::test
