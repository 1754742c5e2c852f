/*
 * Checks that channel label text moves correctly between a host buffer, the single working label
 * and the 20-byte slots in the image. A set or get touches only the working label; a read or write
 * with a slot index copies it from or to the image. Tests therefore load an image, read a slot,
 * change the text, write it back and compare the whole image, allowing only the expected bytes to
 * differ.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "KavrelDLL.h"
#include "documented_layout.h"
#include "support/footprint.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

const DocFamily& kLabels = *DocFamilyByKey("labels");
constexpr std::uint32_t kLabelSize = 20;

std::uint32_t LabelStart(std::int32_t slot) { return DocSlotStart(&kLabels, static_cast<std::uint32_t>(slot)); }
using Label = std::array<std::uint8_t, kLabelSize>;

Label GetLabel() {
  Label label{};
  // Nonzero filler exposes bytes the get leaves unwritten, since expected labels are padded with
  // zeros.
  label.fill(0xEE);
  EXPECT_EQ(_GetChannelLabel(label.data()), 1);
  return label;
}

Label LabelOf(const char* text) {
  Label label{};
  std::memcpy(label.data(), text, std::min<std::size_t>(std::strlen(text), kLabelSize));
  return label;
}

TEST(ChannelLabels, BytesAfterTheFirstZeroAreNeverDelivered) {
  Image image = PatternedImage(30);
  const std::uint32_t slot = LabelStart(5);
  image[slot] = 'A';
  image[slot + 1] = 'B';
  image[slot + 2] = 0;
  for (std::uint32_t i = 3; i < kLabelSize; ++i) {
    image[slot + i] = static_cast<std::uint8_t>(0x41 + i);
  }
  LoadImage(image);
  ASSERT_EQ(_ReadChannelLabel(5), 1);
  EXPECT_EQ(GetLabel(), LabelOf("AB"));

  // A read and write without a set carry the stray bytes unchanged.
  ASSERT_EQ(_WriteChannelLabel(5), 1);
  EXPECT_EQ(TakeImage(), image);

  // Setting the text back clears them.
  const Label text = GetLabel();
  ASSERT_EQ(_SetChannelLabel(text.data()), 1);
  ASSERT_EQ(_WriteChannelLabel(5), 1);
  const Image after = TakeImage();
  // Byte slot + 2 was already zero, so only the 17 stray bytes after it may change.
  EXPECT_EQ(UnexpectedChanges(image, after, {ByteRun(slot + 3, kLabelSize - 3)}, {}), "");
  for (std::uint32_t i = 2; i < kLabelSize; ++i) {
    EXPECT_EQ(after[slot + i], 0) << i;
  }
}

TEST(ChannelLabels, TextsAreCutToTwentyBytes) {
  ASSERT_EQ(_SetChannelLabel("ABCDEFGHIJKLMNOPQRSTUVWXY"), 1);  // 25 bytes
  EXPECT_EQ(GetLabel(), LabelOf("ABCDEFGHIJKLMNOPQRST"));
  ASSERT_EQ(_SetChannelLabel("ABCDEFGHIJKLMNOPQRST"), 1);  // exactly 20: no terminator
  EXPECT_EQ(GetLabel(), LabelOf("ABCDEFGHIJKLMNOPQRST"));
  // An empty text still replaces the whole label, leaving none of the previous letters.
  ASSERT_EQ(_SetChannelLabel(""), 1);
  EXPECT_EQ(GetLabel(), Label{});
}

TEST(ChannelLabels, FirstAndLastSlotsAndTheBounds) {
  const Image image = PatternedImage(31);
  LoadImage(image);
  // No read is needed first, because a set replaces all 20 bytes of the working label.
  ASSERT_EQ(_SetChannelLabel("EDGE"), 1);
  ASSERT_EQ(_WriteChannelLabel(127), 1);
  ASSERT_EQ(_WriteChannelLabel(0), 1);
  EXPECT_EQ(_WriteChannelLabel(128), 0);
  EXPECT_EQ(_ReadChannelLabel(128), 0);
  const Image after = TakeImage();
  // Also shows that the refused write to slot 128 left the image alone.
  EXPECT_EQ(UnexpectedChanges(image, after, {ByteRun(LabelStart(0), 20), ByteRun(LabelStart(127), 20)}, {}), "");
  EXPECT_EQ(std::memcmp(&after[LabelStart(127)], "EDGE\0\0\0\0", 8), 0);
  const std::uint32_t inBox = DocFamilyByKey("selcallin")->area->offset;
  EXPECT_EQ(after[inBox], image[inBox]) << "the selcall in box begins right after label 127";
  ASSERT_EQ(_ReadChannelLabel(127), 1);
  EXPECT_EQ(GetLabel(), LabelOf("EDGE"));
}

TEST(ChannelLabels, LabelAndChannelRecordsAreSeparate) {
  ASSERT_EQ(_SetChannelLabel("LABEL"), 1);
  std::array<std::uint8_t, 4> value{};
  // Needs a channel working record whose ChannelLabel is still zero, as nothing here reads a
  // channel.
  ASSERT_EQ(_GetChannelElement("ChannelLabel", value.data()), 1);
  EXPECT_EQ(value, (std::array<std::uint8_t, 4>{}));
}

}  // namespace
}  // namespace kavrel::test
