// The map's debug assertions stop a fault in the library's own code where it happens, in
// the builds without NDEBUG (Debug, the sanitizers, Valgrind); Release leaves them out.
#include <gtest/gtest.h>

#include <cstdint>

#include "KavrelDLL.h"
#include "ale/ale_buffer.h"

namespace kavrel::ale {
namespace {

#if GTEST_HAS_DEATH_TEST && !defined(NDEBUG)
TEST(AleBufferDeathTest, AReaderPlacedPastTheBytesInUseStopsTheProcess) {
  _ClearALEMemoryMap();
  ALEBufferPutByte(0xFF);
  ALEBufferMoveReader(1);  // just past the last byte in use: allowed
  EXPECT_DEATH(ALEBufferMoveReader(2), "ReadPosition <= buffer.WritePosition");
}

TEST(AleBufferDeathTest, AFillPastItsReservedBytesIsCaughtAtTheNextAppend) {
  _ClearALEMemoryMap();
  std::uint8_t* const reserved = ALEBufferReserve(2);
  ASSERT_NE(reserved, nullptr);
  reserved[2] = 'X';  // one byte more than reserved, into the zero tail
  EXPECT_DEATH(ALEBufferReserve(1), "AllZero");
  EXPECT_DEATH(ALEBufferPutByte(0), "Storage\\[buffer.WritePosition\\] == 0");
}
#endif

}  // namespace
}  // namespace kavrel::ale
