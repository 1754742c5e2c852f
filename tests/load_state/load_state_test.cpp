// The state right after load: the image and every working record hold zeros. CTest runs
// each case in a process of its own, so each sees the library as loaded. No case reads a
// slot, so the families can follow one another within a case.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KavrelDLL.h"
#include "documented_layout.h"
#include "support/family_calls.h"
#include "support/footprint.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

TEST(LoadState, ImageIsAllZero) { EXPECT_EQ(TakeImage(), Image(kImageBytes, 0)); }

// Every number reads 0, every text as zero bytes, every lock as 0: in the working record,
// or for the exclusion zones in every zone of the zero image.
TEST(LoadState, EveryElementIsZero) {
  for (const FamilyCalls* each : EveryFamily()) {
    const FamilyCalls& calls = *each;
    SCOPED_TRACE(calls.key());
    const auto slots = static_cast<std::int32_t>(calls.InPlace() ? DocSlotCount(calls.layout) : 1);
    for (std::int32_t slot = 0; slot < slots; ++slot) {
      for (std::size_t index = 0; index < calls.layout->elementCount; ++index) {
        const DocElement& element = calls.layout->elements[index];
        const std::uint32_t size = DocBufferBytes(&element);
        std::vector<std::uint8_t> value(size, 0xEE);
        ASSERT_EQ(calls.get(slot, static_cast<std::int32_t>(index), element.name, value.data()), 1)
            << calls.key() << ' ' << index;
        EXPECT_EQ(value, std::vector<std::uint8_t>(size, 0))
            << calls.key() << " slot " << slot << ' ' << (element.name != nullptr ? element.name : "") << ' ' << index;
      }
    }
  }
}

// Writing a slot before any read puts the zero working record into the image, in the
// first and the last slot, and changes nothing else.
TEST(LoadState, WritesBeforeAnyReadStoreZeros) {
  for (const FamilyCalls* each : FamiliesWithWorkingRecords()) {
    const FamilyCalls& calls = *each;
    SCOPED_TRACE(calls.key());
    const DocFamily& family = *calls.layout;
    for (std::uint32_t slot : {0U, DocSlotCount(&family) - 1}) {
      const Image image = PatternedImage(8);
      LoadImage(image);
      ASSERT_EQ(calls.write(static_cast<std::int32_t>(slot)), 1) << calls.key() << ' ' << slot;
      const Image after = TakeImage();
      const std::uint32_t start = DocSlotStart(&family, slot);
      const std::uint32_t size = (slot < family.area->slots ? family.area : family.secondArea)->slotSize;
      for (std::uint32_t i = 0; i < size; ++i) {
        EXPECT_EQ(after[start + i], 0) << calls.key() << " slot " << slot << " byte " << i;
      }
      EXPECT_EQ(UnexpectedChanges(image, after, {ByteRun(start, size)}, {}), "") << calls.key() << " slot " << slot;
    }
  }
}

}  // namespace
}  // namespace kavrel::test
