/*
 * Checks that StoreU32LE and LoadU32LE convert between a 32-bit value and four bytes, lowest byte
 * first, at any alignment.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/little_endian.h"

namespace kavrel {
namespace {

TEST(ElementValue, StoresLeastSignificantByteFirst) {
  std::array<std::uint8_t, 4> bytes{};
  StoreU32LE(0x12345678U, bytes.data());
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{0x78, 0x56, 0x34, 0x12}));
}

// A load through signed bytes would extend the sign of 0xFF over the higher bytes.
TEST(ElementValue, LoadsEveryByteUnsigned) {
  const std::array<std::uint8_t, 4> bytes{0xFF, 0x00, 0x00, 0x80};
  EXPECT_EQ(LoadU32LE(bytes.data()), 0x800000FFU);
}

// Seven bytes hold a four-byte value at each start from 0 to 3.
TEST(ElementValue, WorksOnUnalignedBuffers) {
  std::array<std::uint8_t, 7> bytes{};
  for (std::size_t start = 0; start < 4; ++start) {
    StoreU32LE(0xCAFEF00DU, bytes.data() + start);
    EXPECT_EQ(LoadU32LE(bytes.data() + start), 0xCAFEF00DU) << "offset " << start;
  }
}

}  // namespace
}  // namespace kavrel
