/*
 * Checks that the image, the channel working record and the channel label are zero before anything
 * writes to them. The cases share the library's state, so a set or an image load added to one
 * could break another.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "KavrelDLL.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

TEST(LoadState, ImageIsAllZero) {
  EXPECT_EQ(TakeImage(), Image(kImageBytes, 0));
}

TEST(LoadState, ChannelWorkingRecordIsZero) {
  for (const char* name : {"ChannelNumber", "RXFrequency", "TXFrequency", "Mode", "SelcallType",
                           "PowerSelect", "AntennaSelect", "EmergencyChannel", "ModeOverride",
                           "ChannelValid", "DuplexChannel", "PreprogrammedChannel", "ChannelLabel"}) {
    std::array<std::uint8_t, 4> value{0xEE, 0xEE, 0xEE, 0xEE};
    ASSERT_EQ(_GetChannelElement(name, value.data()), 1) << name;
    EXPECT_EQ(value, (std::array<std::uint8_t, 4>{})) << name;
  }
}

TEST(LoadState, ChannelLabelIsEmpty) {
  std::array<std::uint8_t, 20> label{};
  // All 20 bytes must turn zero; clearing only the first, enough for an empty text, fails.
  label.fill(0xEE);
  ASSERT_EQ(_GetChannelLabel(label.data()), 1);
  EXPECT_EQ(label, (std::array<std::uint8_t, 20>{}));
}

}  // namespace
}  // namespace kavrel::test
