// The transceiver element buffers end right before an inaccessible page: a lock passes
// through exactly one byte, a text through exactly its width, a number through 4 bytes.
#include <gtest/gtest.h>

#include <cstring>

#include "KavrelDLL.h"
#include "layouts.h"
#include "support/guarded_buffer.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

TEST(TxcvrGuardPages, EveryElementBuffer) {
  LoadImage(PatternedImage(50));
  for (const RecordApi& record : kRecords) {
    ASSERT_EQ(record.read(), 1);
    for (const Element& element : record.elements) {
      const std::size_t size = element.kind == Kind::kText ? element.width : 4;
      GuardedName name(element.name);
      GuardedBuffer out(size, 0);
      EXPECT_EQ(record.get(name.c_str(), out.data()), 1) << element.name;
      // A text of the full width with no terminating zero is read up to the width only.
      GuardedBuffer in(size, 'k');
      EXPECT_EQ(record.set(name.c_str(), in.data()), 1) << element.name;
      EXPECT_EQ(record.get(name.c_str(), out.data()), 1) << element.name;
      if (element.kind == Kind::kText) {
        EXPECT_EQ(std::memcmp(out.data(), in.data(), size), 0) << element.name;
      }
    }
  }
}

TEST(TxcvrGuardPages, LockBuffersAreOneByte) {
  LoadImage(PatternedImage(51));
  ASSERT_EQ(_ReadTxcvrSettings(), 1);
  for (const Lock& lock : kLocks) {
    GuardedName name(lock.name);
    GuardedBuffer in(1, 0x9B);
    EXPECT_EQ(_SetTxcvrSettingsMenuLockElement(name.c_str(), in.data()), 1) << lock.name;
    GuardedBuffer out(1, 0);
    EXPECT_EQ(_GetTxcvrSettingsMenuLockElement(name.c_str(), out.data()), 1) << lock.name;
    EXPECT_EQ(out.data()[0], 0x9B) << lock.name;
  }
}

}  // namespace
}  // namespace kavrel::test
