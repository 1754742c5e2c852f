/*
 * Checks how channel elements are packed into, and unpacked from, the 16-byte channel record.
 * Values cross the interface as four little-endian bytes, which Get and Set convert to and from
 * integers while expecting success. Both act on the working record, so a test that inspects stored
 * bits must write the channel and take the image back. Oversized values are cut to their field,
 * and neighbouring fields must survive.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "KavrelDLL.h"
#include "documented_layout.h"
#include "support/footprint.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

const DocFamily& kChannels = *DocFamilyByKey("channels");

std::uint32_t ChannelStart(std::int32_t index) { return DocSlotStart(&kChannels, static_cast<std::uint32_t>(index)); }

std::uint32_t Get(const char* name) {
  std::array<std::uint8_t, 4> value{};
  EXPECT_EQ(_GetChannelElement(name, value.data()), 1) << name;
  return FromLittleEndian(value.data());
}

void Set(const char* name, std::uint32_t value) {
  const auto bytes = LittleEndian(value);
  EXPECT_EQ(_SetChannelElement(name, bytes.data()), 1) << name;
}

TEST(ChannelElements, ModeIsCutToThreeBits) {
  LoadImage(PatternedImage(20));
  ASSERT_EQ(_ReadChannel(2), 1);
  const std::uint32_t selcallType = Get("SelcallType");
  // 9 is binary 1001; keeping the low three bits gives 1, and the dropped bit must not spill into
  // SelcallType.
  Set("Mode", 9);
  EXPECT_EQ(Get("Mode"), 1U);
  EXPECT_EQ(Get("SelcallType"), selcallType);
}

TEST(ChannelElements, ChannelNumberKeepsTheHighHalfOfItsWord) {
  Image image = PatternedImage(21);
  // Little-endian bytes CD AB put 0xABCD in the high half, so storing 0x2345 in the low half gives
  // 0xABCD2345.
  image[ChannelStart(4) + 2] = 0xCD;
  image[ChannelStart(4) + 3] = 0xAB;
  LoadImage(image);
  ASSERT_EQ(_ReadChannel(4), 1);
  Set("ChannelNumber", 0x12345);
  EXPECT_EQ(Get("ChannelNumber"), 0x2345U);
  ASSERT_EQ(_WriteChannel(4), 1);
  const Image after = TakeImage();
  EXPECT_EQ(FromLittleEndian(&after[ChannelStart(4)]), 0xABCD2345U);
}

TEST(ChannelElements, ChannelLabelIsSigned) {
  struct Case {
    std::uint32_t set;
    std::uint32_t stored;
    std::uint32_t got;
  };
  // The field keeps eight bits and sign-extends them on a get: 200 is stored as 0xC8 and returns
  // as 0xFFFFFFC8, which is -56. 0x17F loses its ninth bit and returns as 127.
  for (const Case& c : {Case{200, 0xC8, 0xFFFFFFC8U}, Case{0xFFFFFFFFU, 0xFF, 0xFFFFFFFFU}, Case{127, 0x7F, 127},
                        Case{128, 0x80, 0xFFFFFF80U}, Case{0x17F, 0x7F, 127}}) {
    LoadImage(Image(kImageBytes, 0));
    ASSERT_EQ(_ReadChannel(0), 1);
    Set("ChannelLabel", c.set);
    EXPECT_EQ(Get("ChannelLabel"), c.got) << c.set;
    ASSERT_EQ(_WriteChannel(0), 1);
    const Image after = TakeImage();
    // The label occupies bits 14 to 21 of the word at byte 12 of the record.
    EXPECT_EQ((FromLittleEndian(&after[ChannelStart(0) + 12]) >> 14U) & 0xFFU, c.stored) << c.set;
  }
}

TEST(ChannelElements, FlagsTakeOnlyBitZeroOfTheValue) {
  LoadImage(PatternedImage(22));
  ASSERT_EQ(_ReadChannel(1), 1);
  Set("DuplexChannel", 1);
  const std::uint32_t preprogrammed = Get("PreprogrammedChannel");
  const std::uint32_t valid = Get("ChannelValid");
  // Bit 0 of 2 is clear, so the flag set just before must drop to 0, while bit 1 must not reach
  // the other flags.
  Set("DuplexChannel", 2);
  EXPECT_EQ(Get("DuplexChannel"), 0U);
  EXPECT_EQ(Get("PreprogrammedChannel"), preprogrammed);
  EXPECT_EQ(Get("ChannelValid"), valid);
}

TEST(ChannelElements, FrequenciesPassAllThirtyTwoBits) {
  for (std::uint32_t value : {0x80000000U, 0xFFFFFFFFU, 0x01020304U, 0U}) {
    Set("RXFrequency", value);
    EXPECT_EQ(Get("RXFrequency"), value);
    Set("TXFrequency", value);
    EXPECT_EQ(Get("TXFrequency"), value);
  }
}

TEST(ChannelElements, UnknownNamesAreRefusedAndWriteNothing) {
  LoadImage(PatternedImage(23));
  ASSERT_EQ(_ReadChannel(0), 1);
  // Writing before taking the baseline means the later comparison can differ only through the
  // refused sets.
  ASSERT_EQ(_WriteChannel(0), 1);
  const Image before = TakeImage();
  // Names must match exactly: case, surrounding blanks, prefixes, suffixes and the empty name all
  // count as different.
  for (const char* name : {"mode", "MODE", "Mode ", " Mode", "Mod", "ModeX", "Channel", "", "RXFrequency\t",
                           "Time.hours", "ChannelLabel.", "channelnumber"}) {
    std::array<std::uint8_t, 4> value{0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(_GetChannelElement(name, value.data()), 0) << '"' << name << '"';
    EXPECT_EQ(value, (std::array<std::uint8_t, 4>{0x11, 0x22, 0x33, 0x44})) << name;
    EXPECT_EQ(_SetChannelElement(name, value.data()), 0) << '"' << name << '"';
  }
  ASSERT_EQ(_WriteChannel(0), 1);
  EXPECT_EQ(TakeImage(), before) << "a refused set changed the working record";
}

TEST(ChannelElements, OverviewChannelEdit) {
  const Image image = PatternedImage(25);
  LoadImage(image);
  ASSERT_EQ(_ReadChannel(7), 1);
  Set("TXFrequency", 0x12345678U);
  ASSERT_EQ(_WriteChannel(7), 1);
  const Image after = TakeImage();
  // Channel 7 starts at 12200 + 7 * 16 = 12312, and the transmit frequency is 8 bytes in, at
  // 12320.
  EXPECT_EQ(UnexpectedChanges(image, after, {ByteRun(12320, 4)}, {}), "");
  EXPECT_EQ(FromLittleEndian(&after[12320]), 0x12345678U);
}

}  // namespace
}  // namespace kavrel::test
