// The dimension queries of the E2 memory map and the value width: each returns the value
// of its table, the same on every call whatever else the host has done.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "KavrelDLL.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

// Pairs an exported query with its expected value; the name serves only to identify the row in a
// failure message.
struct Query {
  const char* name;
  std::int32_t (*query)();
  std::int32_t value;
};

// The array length is deduced from the rows, so a new query needs only a new row. Expected values
// are literals, which makes a changed dimension in the library fail here.
const std::array kQueries{
    Query{"_SizeOfLong", _SizeOfLong, 4},
    Query{"ConstCHANNEL_NUMBER", ConstCHANNEL_NUMBER, 512},
    Query{"ConstLABEL_NUMBER", ConstLABEL_NUMBER, 128},
    Query{"ConstLABEL_LENGTH", ConstLABEL_LENGTH, 20},
    Query{"ConstSCANTABLE_NUMBER", ConstSCANTABLE_NUMBER, 8},
    Query{"ConstSCANTABLESLOTS", ConstSCANTABLESLOTS, 30},
    Query{"ConstSCANLABEL_LENGTH", ConstSCANLABEL_LENGTH, 20},
    Query{"ConstEXCLUSION_ZONE_NUMBER", ConstEXCLUSION_ZONE_NUMBER, 32},
    Query{"ConstEXCLUSION_ZONE_ELEMENTS", ConstEXCLUSION_ZONE_ELEMENTS, 2},
    Query{"ConstSELHIST_IN_NUMBER", ConstSELHIST_IN_NUMBER, 30},
    Query{"ConstSELHIST_OUT_NUMBER", ConstSELHIST_OUT_NUMBER, 30},
    Query{"ConstSELHISTORY_LABELSIZE", ConstSELHISTORY_LABELSIZE, 22},
    Query{"ConstIDLIST_NUMBER", ConstIDLIST_NUMBER, 100},
    Query{"ConstPHONELIST_NUMBER", ConstPHONELIST_NUMBER, 50},
    Query{"ConstADDRESS_LABELSIZE", ConstADDRESS_LABELSIZE, 22},
    Query{"ConstPHONENUMBER_DIGITS", ConstPHONENUMBER_DIGITS, 20},
    Query{"ConstTELCALLDIGITS", ConstTELCALLDIGITS, 20},
    Query{"ConstPAGECALLDIGITS", ConstPAGECALLDIGITS, 64},
    Query{"ConstOEMPRIVACYKEYDIGITS", ConstOEMPRIVACYKEYDIGITS, 8},
};

TEST(DimensionQueries, EachReturnsItsValueBeforeAndAfterOtherCalls) {
  for (const Query& q : kQueries) {
    // This first pass runs before the test loads an image, so the queries must not depend on one.
    EXPECT_EQ(q.query(), q.value) << q.name;
  }
  LoadImage(PatternedImage(300));
  ASSERT_EQ(_ReadIDBookEntry(99), 1);
  // The text is one character longer than the 22 that ConstADDRESS_LABELSIZE reports; the set
  // still succeeds and must not alter any dimension.
  ASSERT_EQ(_SetPhoneBookEntryElement("Label", "A LABEL OF 23 CHARACTER"), 1);
  // Table 7 is the last of 8, just as entry 99 above is the last of 100.
  ASSERT_EQ(_WriteScanTable(7), 1);
  const std::array<std::uint8_t, 4> value{1, 2, 3, 4};
  ASSERT_EQ(_SetExclusionZoneElement(0, 0, value.data()), 1);
  for (const Query& q : kQueries) {
    EXPECT_EQ(q.query(), q.value) << q.name << " after other calls";
  }
}

}  // namespace
}  // namespace kavrel::test
