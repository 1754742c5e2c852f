// The element footprints of the selcall history, ID book and phone book: every element of
// every family, in the first and last slot of every area, changes exactly its own bits.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "KavrelDLL.h"
#include "support/e2_record_layouts.h"
#include "support/footprint.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

std::uint32_t Mask(std::uint32_t width) { return width == 32 ? 0xFFFFFFFFU : (1U << width) - 1U; }

// The value a get delivers for a field that holds the low bits of `value`.
std::uint32_t Delivered(const LayoutElement& element, std::uint32_t value) {
  const std::uint32_t cut = value & Mask(element.width);
  const bool negative = element.kind == ElementKind::kSigned && ((cut >> (element.width - 1U)) & 1U) != 0;
  return negative ? (cut | ~Mask(element.width)) : cut;
}

std::uint32_t GetNumber(const NamedFamily& family, const char* name) {
  std::array<std::uint8_t, 4> value{0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(family.get(name, value.data()), 1) << family.name << ' ' << name;
  return FromLittleEndian(value.data());
}

void SetNumber(const NamedFamily& family, const char* name, std::uint32_t value) {
  const auto bytes = LittleEndian(value);
  EXPECT_EQ(family.set(name, bytes.data()), 1) << family.name << ' ' << name;
}

// Gets a text element into a buffer with room to spare: the get must fill exactly the
// field's width and leave the spare bytes alone.
std::vector<std::uint8_t> GetText(const NamedFamily& family, const LayoutElement& element) {
  std::vector<std::uint8_t> buffer(element.width + 8, 0xEE);
  EXPECT_EQ(family.get(element.name, buffer.data()), 1) << family.name << ' ' << element.name;
  for (std::size_t i = element.width; i < buffer.size(); ++i) {
    EXPECT_EQ(buffer[i], 0xEE) << family.name << ' ' << element.name << " wrote byte " << i;
  }
  buffer.resize(element.width);
  return buffer;
}

// A field's text as it must be delivered: its bytes up to the first zero, then zeros.
std::vector<std::uint8_t> TextOf(const std::uint8_t* bytes, std::size_t available, std::uint32_t width) {
  std::vector<std::uint8_t> text(width, 0);
  for (std::size_t i = 0; i < width && i < available && bytes[i] != 0; ++i) {
    text[i] = bytes[i];
  }
  return text;
}

std::vector<std::uint8_t> TextOf(const std::string& text, std::uint32_t width) {
  return TextOf(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), width);
}

// Each numeric element set to every bit flipped, then to values wider than the field:
// the get returns the value cut to the field (sign-extended for "Read"), and the slot
// written back differs from the loaded image only in the element's bits.
TEST(NamedElements, NumericSetsChangeExactlyTheirOwnBits) {
  for (const NamedFamily& family : kNamedFamilies) {
    for (const SlotAt& slot : family.slots) {
      for (const LayoutElement& element : family.elements) {
        if (element.IsText()) {
          continue;
        }
        const Image image = PatternedImage(slot.start + element.offset);
        LoadImage(image);
        ASSERT_EQ(family.read(slot.index), 1);
        const std::uint32_t word = slot.start + element.offset;
        const BitRun run{word, element.firstBit, element.width};
        const std::uint32_t stored = (FromLittleEndian(&image[word]) >> element.firstBit) & Mask(element.width);
        const std::string where = std::string(family.name) + " slot " + std::to_string(slot.index) + ' ' + element.name;
        EXPECT_EQ(GetNumber(family, element.name), Delivered(element, stored)) << where;

        SetNumber(family, element.name, ~stored);
        ASSERT_EQ(family.write(slot.index), 1);
        EXPECT_EQ(ChangedExactly(image, TakeImage(), run), "") << where;

        const std::uint32_t justTooWide = element.width == 32 ? 0x80000000U : 1U << element.width;
        for (std::uint32_t value : {0xFFFFFFFFU, 0U, Mask(element.width) + 2U, justTooWide, 0x5A5A5A5AU}) {
          SetNumber(family, element.name, value);
          EXPECT_EQ(GetNumber(family, element.name), Delivered(element, value)) << where << " set " << value;
          ASSERT_EQ(family.write(slot.index), 1);
          const Image after = TakeImage();
          EXPECT_EQ(UnexpectedChanges(image, after, {run}, {}), "") << where << " set " << value;
          EXPECT_EQ((FromLittleEndian(&after[word]) >> element.firstBit) & Mask(element.width),
                    value & Mask(element.width))
              << where << " set " << value;
        }
      }
    }
  }
}

// Each text element delivers the loaded slot's text, then takes a text of its full width
// (stored without a terminating zero), a longer one (cut), a short one (padded with zeros)
// and an empty one; nothing outside the field changes.
TEST(NamedElements, TextSetsFillExactlyTheirField) {
  for (const NamedFamily& family : kNamedFamilies) {
    for (const SlotAt& slot : family.slots) {
      for (const LayoutElement& element : family.elements) {
        if (!element.IsText()) {
          continue;
        }
        const Image image = PatternedImage(slot.start + 1000);
        LoadImage(image);
        ASSERT_EQ(family.read(slot.index), 1);
        const std::uint32_t field = slot.start + element.offset;
        const std::string where = std::string(family.name) + " slot " + std::to_string(slot.index) + ' ' + element.name;
        EXPECT_EQ(GetText(family, element), TextOf(&image[field], element.width, element.width)) << where;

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
          ASSERT_EQ(family.set(element.name, text.c_str()), 1) << where;
          EXPECT_EQ(GetText(family, element), expected) << where << " \"" << text << '"';
          ASSERT_EQ(family.write(slot.index), 1);
          const Image after = TakeImage();
          EXPECT_EQ(std::vector<std::uint8_t>(after.begin() + field, after.begin() + field + element.width), expected)
              << where << " \"" << text << '"';
          EXPECT_EQ(UnexpectedChanges(image, after, {ByteRun(field, element.width)}, {}), "")
              << where << " \"" << text << '"';
        }
      }
    }
  }
}

// Names are compared whole and exactly: the dotted time names have no parts of their own,
// and no family takes another family's names.
TEST(NamedElements, UnknownNamesAreRefusedAndWriteNothing) {
  struct Refusals {
    const NamedFamily& family;
    std::vector<const char*> names;
  };
  const std::vector<Refusals> table{
      {kNamedFamilies[0],
       {"read", "READ", "Read ", " Read", "time.hours", "Time.Hours", "TIME.HOURS", "hours", "Time.",
        "Time", "Time.hour", "Time.hoursX", ".hours", "Time_hours", "Timehours", "Time.month.",
        "Time..month", "month", "Data.", "data", "Id", "SelcallID", "Label", "Mode", ""}},
      {kNamedFamilies[2],
       {"label", "LABEL", "Label ", "SelcallId", "Selcall", "SelcallID.", "Number", "ID", "Data", ""}},
      {kNamedFamilies[3], {"label", "number", "Number ", "Numbe", "SelcallID", "ID", "Data", "Read", ""}},
  };
  for (const Refusals& refusals : table) {
    const NamedFamily& family = refusals.family;
    LoadImage(PatternedImage(50));
    ASSERT_EQ(family.read(0), 1);
    ASSERT_EQ(family.write(0), 1);
    const Image before = TakeImage();
    for (const char* name : refusals.names) {
      std::vector<std::uint8_t> buffer(72, 0x11);
      EXPECT_EQ(family.get(name, buffer.data()), 0) << family.name << " \"" << name << '"';
      EXPECT_EQ(buffer, std::vector<std::uint8_t>(72, 0x11)) << family.name << " \"" << name << '"';
      buffer.back() = 0;
      EXPECT_EQ(family.set(name, buffer.data()), 0) << family.name << " \"" << name << '"';
    }
    ASSERT_EQ(family.write(0), 1);
    EXPECT_EQ(TakeImage(), before) << family.name << ": a refused set changed the working record";
  }
}

TEST(NamedElements, ElementCallsNeverTouchTheImage) {
  for (const NamedFamily& family : kNamedFamilies) {
    const Image image = PatternedImage(51);
    LoadImage(image);
    ASSERT_EQ(family.read(family.slots.back().index), 1);
    for (const LayoutElement& element : family.elements) {
      if (element.IsText()) {
        EXPECT_EQ(family.set(element.name, "TEXT"), 1) << element.name;
      } else {
        SetNumber(family, element.name, 0x12345678U);
      }
    }
    EXPECT_EQ(TakeImage(), image) << family.name;
  }
}

}  // namespace
}  // namespace kavrel::test
