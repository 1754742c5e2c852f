// Exclusion zones: two 4-byte elements per zone, read and written in place in the image.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "KavrelDLL.h"
#include "documented_layout.h"
#include "support/footprint.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

// Gives the image offset of an element: the start of its zone plus the element's offset within the
// zone.
std::uint32_t ElementByte(std::int32_t zone, std::int32_t element) {
  const DocFamily& zones = *DocFamilyByKey("exclusionzones");
  return DocSlotStart(&zones, static_cast<std::uint32_t>(zone)) + zones.elements[element].offset;
}

TEST(ExclusionZones, TheLastElementEndsWhereTheSecondIDBankBegins) {
  const Image image = PatternedImage(201);
  LoadImage(image);
  const std::array<std::uint8_t, 4> value{0x10, 0x20, 0x30, 0x40};
  ASSERT_EQ(_SetExclusionZoneElement(31, 1, value.data()), 1);
  const Image after = TakeImage();
  // The element covers bytes 21732 to 21735; the second ID bank starts at 21736 and must stay
  // untouched.
  EXPECT_EQ(UnexpectedChanges(image, after, {ByteRun(21732, 4)}, {}), "");
  EXPECT_EQ(std::vector<std::uint8_t>(after.begin() + 21732, after.begin() + 21736),
            (std::vector<std::uint8_t>{0x10, 0x20, 0x30, 0x40}));
}

TEST(ExclusionZones, IndexesOutOfRangeAreRefused) {
  const Image image = PatternedImage(202);
  LoadImage(image);
  struct Case {
    std::int32_t zone;
    std::int32_t element;
  };
  // Each index has to be checked by itself. With a combined index of zone * 2 + element, the pair
  // 0, 2 would pass as zone 1, element 0. The INT32 limits catch arithmetic that overflows before
  // the check.
  for (const Case& c : {Case{32, 0}, Case{0, 2}, Case{-1, 0}, Case{0, -1}, Case{31, 2}, Case{32, 1}, Case{INT32_MIN, 0},
                        Case{0, INT32_MIN}, Case{INT32_MAX, 1}, Case{1, INT32_MAX}}) {
    // A refused get must leave the caller's buffer as it was, so it starts with recognisable
    // bytes.
    std::array<std::uint8_t, 4> value{0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(_GetExclusionZoneElement(c.zone, c.element, value.data()), 0) << c.zone << ", " << c.element;
    EXPECT_EQ(value, (std::array<std::uint8_t, 4>{0x11, 0x22, 0x33, 0x44})) << c.zone << ", " << c.element;
    EXPECT_EQ(_SetExclusionZoneElement(c.zone, c.element, value.data()), 0) << c.zone << ", " << c.element;
  }
  EXPECT_EQ(TakeImage(), image);
}

TEST(ExclusionZones, LoadingAnImageReplacesASetElement) {
  const std::array<std::uint8_t, 4> value{0xA1, 0xB2, 0xC3, 0xD4};
  // The set goes straight into the image with no working record in between, so the load that
  // follows must overwrite it. Indexed families differ: their working records survive a load.
  ASSERT_EQ(_SetExclusionZoneElement(5, 0, value.data()), 1);
  const Image image = PatternedImage(203);
  LoadImage(image);
  EXPECT_EQ(TakeImage(), image);
  std::array<std::uint8_t, 4> got{};
  ASSERT_EQ(_GetExclusionZoneElement(5, 0, got.data()), 1);
  const std::uint32_t at = ElementByte(5, 0);
  EXPECT_EQ(got, (std::array<std::uint8_t, 4>{image[at], image[at + 1], image[at + 2], image[at + 3]}));
}

}  // namespace
}  // namespace kavrel::test
