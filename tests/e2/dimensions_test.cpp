// The dimension queries of the E2 memory map and the value width: each returns its
// documented value, the same on every call whatever else the host has done.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>

#include "KavrelDLL.h"
#include "support/dimension_queries.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

// Pairs the name of each listed query with its exported function and checks the whole set against
// the documented dimensions twice, with other library calls in between. Those calls load an image,
// read and write records and set elements, so a query whose result followed any of that state
// would differ in the second pass. A new query is covered only once it is added to this table.
const std::array kQueries{
    DimensionQuery{"_SizeOfLong", _SizeOfLong},
    DimensionQuery{"ConstCHANNEL_NUMBER", ConstCHANNEL_NUMBER},
    DimensionQuery{"ConstLABEL_NUMBER", ConstLABEL_NUMBER},
    DimensionQuery{"ConstLABEL_LENGTH", ConstLABEL_LENGTH},
    DimensionQuery{"ConstSCANTABLE_NUMBER", ConstSCANTABLE_NUMBER},
    DimensionQuery{"ConstSCANTABLESLOTS", ConstSCANTABLESLOTS},
    DimensionQuery{"ConstSCANLABEL_LENGTH", ConstSCANLABEL_LENGTH},
    DimensionQuery{"ConstEXCLUSION_ZONE_NUMBER", ConstEXCLUSION_ZONE_NUMBER},
    DimensionQuery{"ConstEXCLUSION_ZONE_ELEMENTS", ConstEXCLUSION_ZONE_ELEMENTS},
    DimensionQuery{"ConstSELHIST_IN_NUMBER", ConstSELHIST_IN_NUMBER},
    DimensionQuery{"ConstSELHIST_OUT_NUMBER", ConstSELHIST_OUT_NUMBER},
    DimensionQuery{"ConstSELHISTORY_LABELSIZE", ConstSELHISTORY_LABELSIZE},
    DimensionQuery{"ConstIDLIST_NUMBER", ConstIDLIST_NUMBER},
    DimensionQuery{"ConstPHONELIST_NUMBER", ConstPHONELIST_NUMBER},
    DimensionQuery{"ConstADDRESS_LABELSIZE", ConstADDRESS_LABELSIZE},
    DimensionQuery{"ConstPHONENUMBER_DIGITS", ConstPHONENUMBER_DIGITS},
    DimensionQuery{"ConstTELCALLDIGITS", ConstTELCALLDIGITS},
    DimensionQuery{"ConstPAGECALLDIGITS", ConstPAGECALLDIGITS},
    DimensionQuery{"ConstOEMPRIVACYKEYDIGITS", ConstOEMPRIVACYKEYDIGITS},
};

TEST(DimensionQueries, EachReturnsItsValueBeforeAndAfterOtherCalls) {
  const std::span<const DocDimension> documented(kDocE2Dimensions, kDocE2DimensionCount);
  ExpectDocumentedDimensions(kQueries, documented, "before other calls");
  // The calls from here on must succeed, hence the ASSERTs: a refused call might change nothing,
  // and the second check would then prove little.
  LoadImage(PatternedImage(300));
  ASSERT_EQ(_ReadIDBookEntry(99), 1);
  // The text has 23 characters and so fills the 23-byte label exactly.
  ASSERT_EQ(_SetPhoneBookEntryElement("Label", "A LABEL OF 23 CHARACTER"), 1);
  ASSERT_EQ(_WriteScanTable(7), 1);
  // An exclusion zone element is passed as a buffer of four bytes.
  const std::array<std::uint8_t, 4> value{1, 2, 3, 4};
  ASSERT_EQ(_SetExclusionZoneElement(0, 0, value.data()), 1);
  ExpectDocumentedDimensions(kQueries, documented, "after other calls");
}

}  // namespace
}  // namespace kavrel::test
