// Every buffer of the selcall history, ID book, phone book, scan table and exclusion zone
// exports ends right before an inaccessible page: a read or write past the stated size
// crashes the test.
#include <gtest/gtest.h>

#include <cstring>

#include "KavrelDLL.h"
#include "support/e2_record_layouts.h"
#include "support/guarded_buffer.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

// Gets fill exactly the stated bytes, sets read no more of them even when a text has no
// terminating zero, and names are read no further than their terminating zero.
TEST(GuardPages, NamedElementBuffersAndNames) {
  LoadImage(PatternedImage(400));
  for (const NamedFamily& family : kNamedFamilies) {
    ASSERT_EQ(family.read(family.slots.back().index), 1);
    for (const LayoutElement& element : family.elements) {
      GuardedName name(element.name);
      GuardedBuffer out(element.BufferBytes());
      EXPECT_EQ(family.get(name.c_str(), out.data()), 1) << family.name << ' ' << element.name;
      GuardedBuffer in(element.BufferBytes(), 'T');
      EXPECT_EQ(family.set(name.c_str(), in.data()), 1) << family.name << ' ' << element.name;
      GuardedBuffer back(element.BufferBytes(), 0);
      EXPECT_EQ(family.get(name.c_str(), back.data()), 1);
      if (element.IsText()) {
        EXPECT_EQ(std::memcmp(back.data(), in.data(), element.width), 0) << family.name << ' ' << element.name;
      }
    }
    GuardedName unknown("NoSuchElementInAnyFamilyAtAll");
    GuardedBuffer out(64);
    EXPECT_EQ(family.get(unknown.c_str(), out.data()), 0) << family.name;
    EXPECT_EQ(family.set(unknown.c_str(), out.data()), 0) << family.name;
  }
}

TEST(GuardPages, ScanTableEntries) {
  for (std::int32_t entry : {0, 29}) {
    GuardedBuffer in(4, 0x5C);
    EXPECT_EQ(_SetScanTableElement(entry, in.data()), 1);
    GuardedBuffer out(4, 0);
    EXPECT_EQ(_GetScanTableElement(entry, out.data()), 1);
    EXPECT_EQ(std::memcmp(in.data(), out.data(), 4), 0);
  }
}

TEST(GuardPages, ExclusionZoneElements) {
  for (std::int32_t zone : {0, 31}) {
    for (std::int32_t element : {0, 1}) {
      GuardedBuffer in(4, 0x6D);
      EXPECT_EQ(_SetExclusionZoneElement(zone, element, in.data()), 1);
      GuardedBuffer out(4, 0);
      EXPECT_EQ(_GetExclusionZoneElement(zone, element, out.data()), 1);
      EXPECT_EQ(std::memcmp(in.data(), out.data(), 4), 0);
    }
  }
}

}  // namespace
}  // namespace kavrel::test
