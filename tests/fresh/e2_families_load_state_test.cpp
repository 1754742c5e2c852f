// The selcall history, ID book, phone book and scan table working records and the
// exclusion zones right after load. Every case only reads.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "KavrelDLL.h"
#include "support/e2_record_layouts.h"

namespace kavrel::test {
namespace {

TEST(LoadState, NamedWorkingRecordsAreZero) {
  for (const NamedFamily& family : kNamedFamilies) {
    for (const LayoutElement& element : family.elements) {
      // Filled with 0xEE so that a get which returns 1 but leaves a byte unwritten fails: a 4-byte
      // element written only in its first byte would compare as 00 EE EE EE.
      std::vector<std::uint8_t> buffer(element.BufferBytes(), 0xEE);
      ASSERT_EQ(family.get(element.name, buffer.data()), 1) << family.name << ' ' << element.name;
      EXPECT_EQ(buffer, std::vector<std::uint8_t>(element.BufferBytes(), 0)) << family.name << ' ' << element.name;
    }
  }
}

TEST(LoadState, ScanTableEntriesAreZero) {
  // The get takes an entry but no table number, and no read comes first, so it delivers the
  // working record as load left it.
  for (std::int32_t entry = 0; entry < 30; ++entry) {
    std::array<std::uint8_t, 4> value{0xEE, 0xEE, 0xEE, 0xEE};
    ASSERT_EQ(_GetScanTableElement(entry, value.data()), 1) << entry;
    EXPECT_EQ(value, (std::array<std::uint8_t, 4>{})) << entry;
  }
}

// The zones have no working record, so these gets deliver bytes of the image itself: 32 zones of 2
// elements, 64 gets.
TEST(LoadState, ExclusionZonesAreZero) {
  for (std::int32_t zone = 0; zone < 32; ++zone) {
    for (std::int32_t element = 0; element < 2; ++element) {
      std::array<std::uint8_t, 4> value{0xEE, 0xEE, 0xEE, 0xEE};
      ASSERT_EQ(_GetExclusionZoneElement(zone, element, value.data()), 1);
      EXPECT_EQ(value, (std::array<std::uint8_t, 4>{})) << "zone " << zone << " element " << element;
    }
  }
}

}  // namespace
}  // namespace kavrel::test
