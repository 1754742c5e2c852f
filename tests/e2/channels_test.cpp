#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "KavrelDLL.h"
#include "support/footprint.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

constexpr std::uint32_t kChannelsOffset = 12200;
constexpr std::uint32_t kChannelSize = 16;

std::uint32_t ChannelStart(std::int32_t index) {
  return kChannelsOffset + static_cast<std::uint32_t>(index) * kChannelSize;
}

std::uint32_t Get(const char* name) {
  std::array<std::uint8_t, 4> value{};
  EXPECT_EQ(_GetChannelElement(name, value.data()), 1) << name;
  return FromLittleEndian(value.data());
}

void Set(const char* name, std::uint32_t value) {
  const auto bytes = LittleEndian(value);
  EXPECT_EQ(_SetChannelElement(name, bytes.data()), 1) << name;
}

// The channel record's layout: the word's byte offset in the record, first bit, width.
struct Element {
  const char* name;
  std::uint32_t word;
  std::uint32_t firstBit;
  std::uint32_t width;
};

const std::array<Element, 13> kElements{{
    {"ChannelNumber", 0, 0, 16},
    {"RXFrequency", 4, 0, 32},
    {"TXFrequency", 8, 0, 32},
    {"Mode", 12, 0, 3},
    {"SelcallType", 12, 3, 3},
    {"PowerSelect", 12, 6, 2},
    {"AntennaSelect", 12, 8, 1},
    {"EmergencyChannel", 12, 9, 1},
    {"ModeOverride", 12, 10, 1},
    {"ChannelValid", 12, 11, 1},
    {"DuplexChannel", 12, 12, 1},
    {"PreprogrammedChannel", 12, 13, 1},
    {"ChannelLabel", 12, 14, 8},
}};

std::uint32_t Mask(std::uint32_t width) { return width == 32 ? 0xFFFFFFFFU : (1U << width) - 1U; }

// Sets the element to every bit flipped, to all ones, to zero, and to a value wider than
// the field, each time writing the slot back: only the element's bits of that slot change,
// and the get returns the value cut to the field's width.
TEST(ChannelElements, EachSetChangesExactlyItsOwnBits) {
  for (const Element& element : kElements) {
    for (std::int32_t slot : {0, 7, 511}) {
      const Image image = PatternedImage(static_cast<std::uint32_t>(slot) + 11);
      LoadImage(image);
      ASSERT_EQ(_ReadChannel(slot), 1);
      const std::uint32_t start = ChannelStart(slot);
      const BitRun run{start + element.word, element.firstBit, element.width};
      const std::uint32_t stored =
          (FromLittleEndian(&image[start + element.word]) >> element.firstBit) & Mask(element.width);

      Set(element.name, ~stored);
      ASSERT_EQ(_WriteChannel(slot), 1);
      EXPECT_EQ(ChangedExactly(image, TakeImage(), run), "") << element.name << " slot " << slot;

      for (std::uint32_t value : {0xFFFFFFFFU, 0U, Mask(element.width) + 2U, 0x5A5A5A5AU}) {
        Set(element.name, value);
        const std::uint32_t cut = value & Mask(element.width);
        std::uint32_t expected = cut;
        if (std::string(element.name) == "ChannelLabel" && (cut & 0x80U) != 0) {
          expected |= 0xFFFFFF00U;
        }
        EXPECT_EQ(Get(element.name), expected) << element.name << " set " << value;
        ASSERT_EQ(_WriteChannel(slot), 1);
        EXPECT_EQ(UnexpectedChanges(image, TakeImage(), {run}, {}), "") << element.name;
      }
    }
  }
}

TEST(ChannelElements, ModeIsCutToThreeBits) {
  LoadImage(PatternedImage(20));
  ASSERT_EQ(_ReadChannel(2), 1);
  const std::uint32_t selcallType = Get("SelcallType");
  Set("Mode", 9);
  EXPECT_EQ(Get("Mode"), 1U);
  EXPECT_EQ(Get("SelcallType"), selcallType);
}

TEST(ChannelElements, ChannelNumberKeepsTheHighHalfOfItsWord) {
  Image image = PatternedImage(21);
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
  for (const Case& c : {Case{200, 0xC8, 0xFFFFFFC8U}, Case{0xFFFFFFFFU, 0xFF, 0xFFFFFFFFU},
                        Case{127, 0x7F, 127}, Case{128, 0x80, 0xFFFFFF80U}, Case{0x17F, 0x7F, 127}}) {
    LoadImage(Image(kImageBytes, 0));
    ASSERT_EQ(_ReadChannel(0), 1);
    Set("ChannelLabel", c.set);
    EXPECT_EQ(Get("ChannelLabel"), c.got) << c.set;
    ASSERT_EQ(_WriteChannel(0), 1);
    const Image after = TakeImage();
    EXPECT_EQ((FromLittleEndian(&after[kChannelsOffset + 12]) >> 14U) & 0xFFU, c.stored) << c.set;
  }
}

TEST(ChannelElements, FlagsTakeOnlyBitZeroOfTheValue) {
  LoadImage(PatternedImage(22));
  ASSERT_EQ(_ReadChannel(1), 1);
  Set("DuplexChannel", 1);
  const std::uint32_t preprogrammed = Get("PreprogrammedChannel");
  const std::uint32_t valid = Get("ChannelValid");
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
  ASSERT_EQ(_WriteChannel(0), 1);
  const Image before = TakeImage();
  for (const char* name : {"mode", "MODE", "Mode ", " Mode", "Mod", "ModeX", "Channel", "",
                           "RXFrequency\t", "Time.hours", "ChannelLabel.", "channelnumber"}) {
    std::array<std::uint8_t, 4> value{0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(_GetChannelElement(name, value.data()), 0) << '"' << name << '"';
    EXPECT_EQ(value, (std::array<std::uint8_t, 4>{0x11, 0x22, 0x33, 0x44})) << name;
    EXPECT_EQ(_SetChannelElement(name, value.data()), 0) << '"' << name << '"';
  }
  ASSERT_EQ(_WriteChannel(0), 1);
  EXPECT_EQ(TakeImage(), before) << "a refused set changed the working record";
}

TEST(ChannelElements, ElementCallsNeverTouchTheImage) {
  const Image image = PatternedImage(24);
  LoadImage(image);
  ASSERT_EQ(_ReadChannel(7), 1);
  for (const Element& element : kElements) {
    Set(element.name, 0x12345678U);
  }
  EXPECT_EQ(TakeImage(), image);
}

TEST(ChannelElements, OverviewChannelEdit) {
  const Image image = PatternedImage(25);
  LoadImage(image);
  ASSERT_EQ(_ReadChannel(7), 1);
  Set("TXFrequency", 0x12345678U);
  ASSERT_EQ(_WriteChannel(7), 1);
  const Image after = TakeImage();
  EXPECT_EQ(UnexpectedChanges(image, after, {ByteRun(12320, 4)}, {}), "");
  EXPECT_EQ(FromLittleEndian(&after[12320]), 0x12345678U);
}

}  // namespace
}  // namespace kavrel::test
