// The footprint of every element of every family, from the documented layout: on a
// patterned image, a set of one element and the write of its slot change exactly the
// element's own bits of that slot, and a get delivers what the documented field holds.
// Each case walks every family; a failure names the family, the slot and the element.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "documented_layout.h"
#include "support/element_bits.h"
#include "support/family_calls.h"
#include "support/footprint.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

// One slot of one family with its working record loaded from an image.
class SlotUnderTest {
 public:
  SlotUnderTest(const FamilyCalls& calls, std::int32_t slot) : calls_(calls), slot_(slot) {}

  std::uint32_t Start() const { return DocSlotStart(calls_.layout, static_cast<std::uint32_t>(slot_)); }

  std::string Where(const DocElement& element, std::size_t index) const {
    return std::string(calls_.key()) + " slot " + std::to_string(slot_) + " element " +
           (element.name != nullptr ? std::string(element.name) : std::to_string(index));
  }

  // Loads the image and reads the slot into the working record.
  void Load(const Image& image) const {
    LoadImage(image);
    if (!calls_.InPlace()) {
      ASSERT_EQ(calls_.read(slot_), 1) << calls_.key() << " read " << slot_;
    }
  }

  // Writes the working record back and takes the image.
  Image Commit() const {
    if (!calls_.InPlace()) {
      EXPECT_EQ(calls_.write(slot_), 1) << calls_.key() << " write " << slot_;
    }
    return TakeImage();
  }

  std::uint32_t GetNumber(std::size_t index) const {
    std::array<std::uint8_t, 4> value{0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(Get(index, value.data()), 1);
    return FromLittleEndian(value.data());
  }

  void SetNumber(std::size_t index, std::uint32_t value) const {
    const auto bytes = LittleEndian(value);
    EXPECT_EQ(Set(index, bytes.data()), 1);
  }

  // A get into a buffer with room to spare: it must fill exactly the element's bytes.
  std::vector<std::uint8_t> GetBytes(std::size_t index) const {
    const std::uint32_t size = DocBufferBytes(&Element(index));
    std::vector<std::uint8_t> buffer(size + 8, 0xEE);
    EXPECT_EQ(Get(index, buffer.data()), 1);
    for (std::size_t i = size; i < buffer.size(); ++i) {
      EXPECT_EQ(buffer[i], 0xEE) << "the get wrote byte " << i << " of its buffer";
    }
    buffer.resize(size);
    return buffer;
  }

  void SetBytes(std::size_t index, const void* bytes) const { EXPECT_EQ(Set(index, bytes), 1); }

  const DocElement& Element(std::size_t index) const { return calls_.layout->elements[index]; }

 private:
  std::int32_t Get(std::size_t index, void* buffer) const {
    return calls_.get(slot_, static_cast<std::int32_t>(index), Element(index).name, buffer);
  }
  std::int32_t Set(std::size_t index, const void* buffer) const {
    return calls_.set(slot_, static_cast<std::int32_t>(index), Element(index).name, buffer);
  }

  const FamilyCalls& calls_;
  std::int32_t slot_;
};

// The first, the second and the last slot of every area of the family.
std::vector<std::int32_t> SampleSlots(const DocFamily& family) {
  std::vector<std::int32_t> slots;
  std::uint32_t first = 0;
  for (const DocRegion* area : {family.area, family.secondArea}) {
    if (area == nullptr) {
      continue;
    }
    for (std::uint32_t slot : {0U, 1U, area->slots - 1}) {
      if (slot < area->slots && (slots.empty() || static_cast<std::int32_t>(first + slot) > slots.back())) {
        slots.push_back(static_cast<std::int32_t>(first + slot));
      }
    }
    first += area->slots;
  }
  return slots;
}

// Sets the element to the complement of what the loaded image holds in it, and returns
// the bits that must therefore change: every bit of the element, but for a text the bytes
// whose complement is zero, which a text cannot hold inside it (they are set to 'Z').
BitRun SetComplement(const SlotUnderTest& slot, const Image& image, std::size_t index, std::vector<BitRun>& required) {
  const DocElement& element = slot.Element(index);
  const std::uint32_t start = slot.Start();
  if (IsNumeric(element)) {
    slot.SetNumber(index, ~StoredBits(image, start, element));
    required.push_back(RunOf(start, element));
    return RunOf(start, element);
  }
  const std::uint32_t size = DocBufferBytes(&element);
  std::vector<std::uint8_t> text(size + 1, 0);
  for (std::uint32_t i = 0; i < size; ++i) {
    const auto flipped = static_cast<std::uint8_t>(~image[start + element.offset + i]);
    const bool fits = flipped != 0 || element.kind == DOC_LOCK;
    text[i] = fits ? flipped : std::uint8_t{'Z'};
    if (fits) {
      required.push_back(ByteRun(start + element.offset + i, 1));
    }
  }
  slot.SetBytes(index, text.data());
  return RunOf(start, element);
}

// The get of the element delivers what the loaded image holds in its field.
void ExpectDelivers(const SlotUnderTest& slot, std::size_t index, const Image& image) {
  const DocElement& element = slot.Element(index);
  const std::uint32_t at = slot.Start() + element.offset;
  if (IsNumeric(element)) {
    EXPECT_EQ(slot.GetNumber(index), Delivered(element, StoredBits(image, slot.Start(), element)))
        << slot.Where(element, index);
  } else if (element.kind == DOC_TEXT) {
    EXPECT_EQ(slot.GetBytes(index), TextOf(&image[at], element.width, element.width)) << slot.Where(element, index);
  } else {
    EXPECT_EQ(slot.GetBytes(index), std::vector<std::uint8_t>{image[at]}) << slot.Where(element, index);
  }
}

void CheckNumeric(const SlotUnderTest& slot, std::size_t index, const Image& image) {
  const DocElement& element = slot.Element(index);
  const std::string where = slot.Where(element, index);
  const std::uint32_t start = slot.Start();
  const BitRun run = RunOf(start, element);
  const std::uint32_t stored = StoredBits(image, start, element);
  ExpectDelivers(slot, index, image);

  slot.SetNumber(index, ~stored);
  EXPECT_EQ(slot.GetNumber(index), Delivered(element, ~stored)) << where;
  EXPECT_EQ(ChangedExactly(image, slot.Commit(), run), "") << where;

  const std::uint32_t justTooWide = element.width == 32 ? 0x80000000U : 1U << element.width;
  for (std::uint32_t value : {0xFFFFFFFFU, 0U, LowBits(element.width) + 2U, justTooWide, 0x5A5A5A5AU, 0x80000001U}) {
    slot.SetNumber(index, value);
    EXPECT_EQ(slot.GetNumber(index), Delivered(element, value)) << where << " set " << value;
    const Image after = slot.Commit();
    EXPECT_EQ(UnexpectedChanges(image, after, {run}, {}), "") << where << " set " << value;
    EXPECT_EQ(StoredBits(after, start, element), value & LowBits(element.width)) << where << " set " << value;
  }
}

void CheckLock(const SlotUnderTest& slot, std::size_t index, const Image& image) {
  const DocElement& element = slot.Element(index);
  const std::string where = slot.Where(element, index);
  const std::uint32_t byte = slot.Start() + element.offset;
  ExpectDelivers(slot, index, image);
  for (std::uint8_t value : {static_cast<std::uint8_t>(~image[byte]), std::uint8_t{0}, std::uint8_t{0xFF}}) {
    slot.SetBytes(index, &value);
    EXPECT_EQ(slot.GetBytes(index), std::vector<std::uint8_t>{value}) << where;
    const Image after = slot.Commit();
    EXPECT_EQ(UnexpectedChanges(image, after, {ByteRun(byte, 1)}, {}), "") << where;
    EXPECT_EQ(after[byte], value) << where;
  }
}

void CheckText(const SlotUnderTest& slot, std::size_t index, const Image& image) {
  const DocElement& element = slot.Element(index);
  const std::string where = slot.Where(element, index);
  const std::uint32_t field = slot.Start() + element.offset;
  const BitRun run = ByteRun(field, element.width);
  ExpectDelivers(slot, index, image);

  // Every byte changed, no terminating zero inside the field.
  std::vector<BitRun> required;
  SetComplement(slot, image, index, required);
  EXPECT_EQ(UnexpectedChanges(image, slot.Commit(), {run}, required), "") << where;

  std::string full;
  std::string longer;
  for (std::uint32_t i = 0; i < element.width; ++i) {
    full += static_cast<char>('a' + i % 26);
  }
  for (std::uint32_t i = 0; i < element.width + 9; ++i) {
    longer += static_cast<char>('0' + i % 10);
  }
  for (const std::string& text : {full, longer, std::string("AB"), std::string()}) {
    const std::vector<std::uint8_t> expected = TextOf(text, element.width);
    slot.SetBytes(index, text.c_str());
    EXPECT_EQ(slot.GetBytes(index), expected) << where << " \"" << text << '"';
    const Image after = slot.Commit();
    EXPECT_EQ(std::vector<std::uint8_t>(after.begin() + field, after.begin() + field + element.width), expected)
        << where << " \"" << text << '"';
    EXPECT_EQ(UnexpectedChanges(image, after, {run}, {}), "") << where << " \"" << text << '"';
  }
}

// Every element in the first, second and last slot of every area: the get delivers the
// field of the loaded slot; a set of the complement changes every bit of the element and
// no other; sets of values wider than the field keep the field's low bits (sign-extended on
// get for a signed field); texts of the full width (no terminating zero), longer (cut),
// short and empty (padded with zeros); lock bytes pass unchanged.
TEST(Footprint, EachElementChangesExactlyItsOwnBits) {
  for (const FamilyCalls* each : EveryFamily()) {
    const FamilyCalls& calls = *each;
    SCOPED_TRACE(calls.key());
    for (std::int32_t slotIndex : SampleSlots(*calls.layout)) {
      const SlotUnderTest slot(calls, slotIndex);
      for (std::size_t index = 0; index < calls.layout->elementCount; ++index) {
        const Image image = PatternedImage(slot.Start() + static_cast<std::uint32_t>(index) * 7U + 1U);
        slot.Load(image);
        switch (slot.Element(index).kind) {
          case DOC_UNSIGNED:
          case DOC_SIGNED: CheckNumeric(slot, index, image); break;
          case DOC_TEXT: CheckText(slot, index, image); break;
          case DOC_LOCK: CheckLock(slot, index, image); break;
        }
      }
    }
  }
}

// Every slot of the family: the first and the last element deliver their fields of the
// slot, and set to their complement, the slot written back, change exactly their bits.
TEST(Footprint, EverySlotHoldsItsElementsAtTheirPlaces) {
  for (const FamilyCalls* each : EveryFamily()) {
    const FamilyCalls& calls = *each;
    SCOPED_TRACE(calls.key());
    const Image image = PatternedImage(99);
    const std::size_t last = calls.layout->elementCount - 1;
    for (std::uint32_t slotIndex = 0; slotIndex < DocSlotCount(calls.layout); ++slotIndex) {
      const SlotUnderTest slot(calls, static_cast<std::int32_t>(slotIndex));
      slot.Load(image);
      ExpectDelivers(slot, 0, image);
      ExpectDelivers(slot, last, image);
      std::vector<BitRun> required;
      const std::vector<BitRun> allowed{SetComplement(slot, image, 0, required),
                                        SetComplement(slot, image, last, required)};
      EXPECT_EQ(UnexpectedChanges(image, slot.Commit(), allowed, required), "") << calls.key() << " slot " << slotIndex;
    }
  }
}

// Element sets change only the working record: the image keeps its bytes until the write,
// and a read before the write loses every change. (The exclusion zones, which have no
// working record, change the image at once: see the cases above.)
TEST(WorkingRecords, SetsReachTheImageOnlyThroughTheWrite) {
  for (const FamilyCalls* each : FamiliesWithWorkingRecords()) {
    const FamilyCalls& calls = *each;
    SCOPED_TRACE(calls.key());
    const Image image = PatternedImage(98);
    const std::vector<std::int32_t> slots = SampleSlots(*calls.layout);
    const SlotUnderTest slot(calls, slots.back());
    slot.Load(image);
    std::vector<BitRun> required;
    for (std::size_t index = 0; index < calls.layout->elementCount; ++index) {
      SetComplement(slot, image, index, required);
    }
    EXPECT_EQ(TakeImage(), image) << calls.key() << ": a set reached the image without a write";
    slot.Load(image);
    for (std::size_t index = 0; index < calls.layout->elementCount; ++index) {
      ExpectDelivers(slot, index, image);
    }
    EXPECT_EQ(slot.Commit(), image) << calls.key() << ": a read kept a set";
  }
}

}  // namespace
}  // namespace kavrel::test
