// The transceiver working records right after load: every number reads 0, every text as
// zero bytes, every lock as 0. No case changes a working record, so they hold in any order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "KavrelDLL.h"
#include "layouts.h"

namespace kavrel::test {
namespace {

TEST(TxcvrLoadState, EveryElementIsZero) {
  for (const RecordApi& record : kRecords) {
    for (const Element& element : record.elements) {
      const std::size_t size = element.kind == Kind::kText ? element.width : 4;
      std::vector<std::uint8_t> value(size, 0xEE);
      ASSERT_EQ(record.get(element.name, value.data()), 1) << element.name;
      EXPECT_EQ(value, std::vector<std::uint8_t>(size, 0)) << record.family << " " << element.name;
    }
  }
}

TEST(TxcvrLoadState, EveryLockIsZero) {
  for (const Lock& lock : kLocks) {
    std::uint8_t value = 0xEE;
    ASSERT_EQ(_GetTxcvrSettingsMenuLockElement(lock.name, &value), 1) << lock.name;
    EXPECT_EQ(value, 0) << lock.name;
  }
}

// Writing a record before any read puts its zero working record into the image.
TEST(TxcvrLoadState, WritesBeforeAnyReadStoreZeros) {
  std::vector<std::uint8_t> image(32768, 0x6D);
  ASSERT_EQ(_SetE2MemoryMap(image.data()), 1);
  for (const RecordApi& record : kRecords) {
    ASSERT_EQ(record.write(), 1) << record.family;
    std::fill(image.begin() + record.imageOffset, image.begin() + record.imageOffset + record.size, 0);
  }
  std::vector<std::uint8_t> after(32768);
  ASSERT_EQ(_GetE2MemoryMap(after.data()), 1);
  EXPECT_EQ(after, image);
}

}  // namespace
}  // namespace kavrel::test
