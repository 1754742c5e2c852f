// The phone book: a 23-byte label and a 21-byte number that adjoin and fill the 44-byte entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "KavrelDLL.h"
#include "documented_layout.h"
#include "support/footprint.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

constexpr std::uint32_t kEntry49 = 12156;

std::vector<std::uint8_t> Get(const char* name) {
  std::vector<std::uint8_t> buffer(44, 0xEE);
  EXPECT_EQ(_GetPhoneBookEntryElement(name, buffer.data()), 1) << name;
  return buffer;
}

std::vector<std::uint8_t> Bytes(const char* text, std::size_t count, std::size_t size) {
  std::vector<std::uint8_t> bytes(size, 0xEE);
  std::memcpy(bytes.data(), text, count);
  return bytes;
}

TEST(PhoneBook, LabelAndNumberAdjoinWithoutSpillingIntoEachOther) {
  const Image image = PatternedImage(80);
  LoadImage(image);
  ASSERT_EQ(_ReadPhoneBookEntry(49), 1);
  ASSERT_EQ(_SetPhoneBookEntryElement("Label", "ABCDEFGHIJKLMNOPQRSTUVW"), 1);     // 23: no terminator
  ASSERT_EQ(_SetPhoneBookEntryElement("Number", "0123456789012345678901234"), 1);  // 25: cut to 21
  EXPECT_EQ(Get("Label"), Bytes("ABCDEFGHIJKLMNOPQRSTUVW", 23, 44));
  EXPECT_EQ(Get("Number"), Bytes("012345678901234567890", 21, 44));
  ASSERT_EQ(_WritePhoneBookEntry(49), 1);
  Image after = TakeImage();
  EXPECT_EQ(std::memcmp(&after[kEntry49], "ABCDEFGHIJKLMNOPQRSTUVW012345678901234567890", 44), 0);
  EXPECT_EQ(UnexpectedChanges(image, after, {ByteRun(kEntry49, 44)}, {}), "");
  const std::uint32_t channel0 = DocFamilyByKey("channels")->area->offset;
  EXPECT_EQ(after[channel0], image[channel0]) << "channel 0 begins right after phone book entry 49";

  // A short label clears the rest of the label and leaves the number's first digit alone.
  ASSERT_EQ(_SetPhoneBookEntryElement("Label", "AB"), 1);
  ASSERT_EQ(_WritePhoneBookEntry(49), 1);
  after = TakeImage();
  std::vector<std::uint8_t> expected(27, 0);  // "AB", 21 zeros, then the number's first digits
  std::memcpy(expected.data(), "AB", 2);
  std::memcpy(&expected[23], "0123", 4);
  EXPECT_EQ(std::vector<std::uint8_t>(after.begin() + kEntry49, after.begin() + kEntry49 + 27), expected);
  EXPECT_EQ(Get("Number"), Bytes("012345678901234567890", 21, 44));
}

}  // namespace
}  // namespace kavrel::test
