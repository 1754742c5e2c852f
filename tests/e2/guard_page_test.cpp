// Every buffer that a host passes ends right before an inaccessible page: a read or write
// past the size the interface states crashes the test.
#include <gtest/gtest.h>

#include <cstring>

#include "KavrelDLL.h"
#include "support/guarded_buffer.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

TEST(GuardPages, WholeImageTransfer) {
  GuardedBuffer in(kImageBytes, 0x3C);
  EXPECT_EQ(_SetE2MemoryMap(in.data()), 1);
  // Starts from a different fill, so a get that copies nothing fails the comparison.
  GuardedBuffer out(kImageBytes, 0);
  EXPECT_EQ(_GetE2MemoryMap(out.data()), 1);
  EXPECT_EQ(std::memcmp(in.data(), out.data(), kImageBytes), 0);
}

TEST(GuardPages, ChannelElementValues) {
  LoadImage(PatternedImage(40));
  ASSERT_EQ(_ReadChannel(3), 1);
  for (const char* name : {"ChannelNumber", "RXFrequency", "ChannelLabel", "PreprogrammedChannel"}) {
    // Four bytes are required even for elements narrower than that, such as the one-bit flags.
    GuardedBuffer value(4);
    EXPECT_EQ(_GetChannelElement(name, value.data()), 1) << name;
    EXPECT_EQ(_SetChannelElement(name, value.data()), 1) << name;
    // The name now ends at the inaccessible page too, so a lookup reading beyond its terminator
    // crashes.
    GuardedName guardedName(name);
    EXPECT_EQ(_GetChannelElement(guardedName.c_str(), value.data()), 1) << name;
  }
  GuardedName unknown("NoSuchChannelElementAtAll");
  GuardedBuffer value(4);
  EXPECT_EQ(_GetChannelElement(unknown.c_str(), value.data()), 0);
}

TEST(GuardPages, ChannelLabelTexts) {
  // Without a terminator, only the 20-byte limit can stop the set from reading on into the guard
  // page.
  GuardedBuffer full(20, 'L');  // 20 bytes, no terminator
  EXPECT_EQ(_SetChannelLabel(full.data()), 1);
  GuardedName shortText("ABC");
  EXPECT_EQ(_SetChannelLabel(shortText.c_str()), 1);
  GuardedName emptyText("");
  EXPECT_EQ(_SetChannelLabel(emptyText.c_str()), 1);
  // The short and empty texts replaced the label, so the full one is set again before the
  // comparison.
  EXPECT_EQ(_SetChannelLabel(full.data()), 1);
  GuardedBuffer out(20, 0);
  EXPECT_EQ(_GetChannelLabel(out.data()), 1);
  EXPECT_EQ(std::memcmp(out.data(), full.data(), 20), 0);
}

// Shows that the other tests can fail: writing the first byte past a buffer must end the process.
// EXPECT_DEATH runs the statement in a child process, volatile keeps the compiler from dropping
// the store, and the empty pattern accepts any error output.
TEST(GuardPages, TheGuardIsReal) {
  GuardedBuffer buffer(4);
  EXPECT_DEATH(
      {
        volatile std::uint8_t* past = buffer.data() + 4;
        *past = 1;
      },
      "");
}

}  // namespace
}  // namespace kavrel::test
