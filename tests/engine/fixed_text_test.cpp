/*
 * Checks that CopyFixedText fills a field of a given width from zero-terminated text, cutting or
 * zero-padding as needed. Copy runs it into a larger marked buffer, so that bytes beyond the width
 * can be checked too. The last test puts both buffers against an inaccessible page to catch stray
 * reads as well.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/fixed_text.h"
#include "support/guarded_buffer.h"

namespace kavrel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The width must not exceed destinationSize. Bytes that still hold 0xEE were not written.
Bytes Copy(const std::string& source, std::int32_t width, std::size_t destinationSize = 32) {
  Bytes destination(destinationSize, 0xEE);
  CopyFixedText(source.c_str(), destination.data(), width);
  return destination;
}

TEST(CopyFixedText, ShortTextIsPaddedWithZeros) {
  Bytes expected(32, 0xEE);
  std::fill_n(expected.begin(), 20, 0);
  std::memcpy(expected.data(), "ABC", 3);
  EXPECT_EQ(Copy("ABC", 20), expected);
}

TEST(CopyFixedText, EmptyTextGivesZeros) {
  Bytes expected(32, 0xEE);
  std::fill_n(expected.begin(), 20, 0);
  EXPECT_EQ(Copy("", 20), expected);
}

TEST(CopyFixedText, LongTextIsCutWithoutTerminator) {
  const std::string source = "ABCDEFGHIJKLMNOPQRSTUVWXY";  // 25 bytes
  // Bytes 0 to 19 become A to T, and byte 20 stays 0xEE, which shows that no terminator was added.
  Bytes expected(32, 0xEE);
  std::memcpy(expected.data(), source.data(), 20);
  EXPECT_EQ(Copy(source, 20), expected);
}

TEST(CopyFixedText, ZeroAndNegativeWidthsWriteNothing) {
  EXPECT_EQ(Copy("ABC", 0), Bytes(32, 0xEE));
  // A negative width taken as unsigned would become a huge count.
  EXPECT_EQ(Copy("ABC", -5), Bytes(32, 0xEE));
}

TEST(CopyFixedText, BytesAfterTheFirstZeroAreNotCopied) {
  const std::array<std::uint8_t, 6> source{'A', 'B', 0, 'X', 'Y', 'Z'};
  std::array<std::uint8_t, 6> destination{};
  destination.fill(0xEE);
  CopyFixedText(source.data(), destination.data(), 6);
  EXPECT_EQ(destination, (std::array<std::uint8_t, 6>{'A', 'B', 0, 0, 0, 0}));
}

TEST(CopyFixedText, NeverReadsOrWritesBeyondWidth) {
  // A source of exactly `width` non-zero bytes, and a destination of exactly `width`
  // bytes, both against an inaccessible page: any access past them crashes.
  test::GuardedBuffer source(20, 'Q');
  // The destination starts as zeros, so only a real copy can match the source.
  test::GuardedBuffer destination(20, 0);
  CopyFixedText(source.data(), destination.data(), 20);
  EXPECT_EQ(std::memcmp(destination.data(), source.data(), 20), 0);
}

}  // namespace
}  // namespace kavrel
