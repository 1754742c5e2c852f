// The pins, status and settings records element by element: every set changes exactly the
// element's own bits of the image, and a get returns what the set stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "KavrelDLL.h"
#include "layouts.h"
#include "support/footprint.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

std::uint32_t Get(const RecordApi& record, const char* name) {
  std::array<std::uint8_t, 4> value{};
  EXPECT_EQ(record.get(name, value.data()), 1) << record.family << " " << name;
  return FromLittleEndian(value.data());
}

void Set(const RecordApi& record, const char* name, std::uint32_t value) {
  const auto bytes = LittleEndian(value);
  EXPECT_EQ(record.set(name, bytes.data()), 1) << record.family << " " << name;
}

std::vector<std::uint8_t> GetText(const RecordApi& record, const Element& element) {
  std::vector<std::uint8_t> text(element.width, 0xEE);
  EXPECT_EQ(record.get(element.name, text.data()), 1) << element.name;
  return text;
}

// The value a get delivers after a set of `value`: cut to the width, sign-extended for the
// signed field.
std::uint32_t Delivered(const Element& element, std::uint32_t value) {
  const std::uint32_t cut = value & LowBits(element.width);
  const std::uint32_t sign = 1U << (element.width - 1U);
  return element.kind == Kind::kSigned && (cut & sign) != 0 ? cut | ~LowBits(element.width) : cut;
}

void CheckNumeric(const RecordApi& record, const Element& element, std::uint32_t seed) {
  const Image image = PatternedImage(seed);
  LoadImage(image);
  ASSERT_EQ(record.read(), 1);
  const std::uint32_t word = record.imageOffset + element.offset;
  const BitRun run{word, element.firstBit, element.width};
  const std::uint32_t stored = (FromLittleEndian(&image[word]) >> element.firstBit) & LowBits(element.width);
  EXPECT_EQ(Get(record, element.name), Delivered(element, stored)) << element.name;

  Set(record, element.name, ~stored);
  EXPECT_EQ(Get(record, element.name), Delivered(element, ~stored)) << element.name;
  ASSERT_EQ(record.write(), 1);
  EXPECT_EQ(ChangedExactly(image, TakeImage(), run), "") << record.family << " " << element.name;

  const std::uint32_t wider = element.width == 32 ? 0x80000001U : LowBits(element.width) + 2U;
  for (std::uint32_t value : {0xFFFFFFFFU, 0U, wider, 0x5A5A5A5AU}) {
    Set(record, element.name, value);
    EXPECT_EQ(Get(record, element.name), Delivered(element, value)) << element.name << " " << value;
    ASSERT_EQ(record.write(), 1);
    const Image after = TakeImage();
    EXPECT_EQ(UnexpectedChanges(image, after, {run}, {}), "") << element.name << " " << value;
    const std::uint32_t inImage = (FromLittleEndian(&after[word]) >> element.firstBit) & LowBits(element.width);
    EXPECT_EQ(inImage, value & LowBits(element.width)) << element.name << " " << value;
  }
}

void CheckText(const RecordApi& record, const Element& element, std::uint32_t seed) {
  const Image image = PatternedImage(seed);
  LoadImage(image);
  ASSERT_EQ(record.read(), 1);
  const std::uint32_t start = record.imageOffset + element.offset;
  const BitRun run = ByteRun(start, element.width);

  // Longer than the field, no zero: the first `width` bytes are stored, no terminator.
  std::string longer;
  for (std::uint32_t i = 0; i < element.width + 5; ++i) {
    longer.push_back(static_cast<char>(image[start + (i % element.width)] == 'a' + i % 26 ? 'Z' : 'a' + i % 26));
  }
  const std::string shortText = "Q7";
  for (const std::string& text : {longer, shortText, std::string()}) {
    ASSERT_EQ(record.set(element.name, text.c_str()), 1) << element.name;
    std::vector<std::uint8_t> expected(element.width, 0);
    for (std::size_t i = 0; i < text.size() && i < element.width; ++i) {
      expected[i] = static_cast<std::uint8_t>(text[i]);
    }
    EXPECT_EQ(GetText(record, element), expected) << element.name << " \"" << text << '"';
    ASSERT_EQ(record.write(), 1);
    const Image after = TakeImage();
    EXPECT_EQ(UnexpectedChanges(image, after, {run}, {}), "") << element.name << " \"" << text << '"';
    EXPECT_EQ(std::vector<std::uint8_t>(after.begin() + start, after.begin() + start + element.width), expected)
        << element.name << " \"" << text << '"';
  }
}

TEST(TxcvrRecords, EverySetChangesExactlyItsElementsBits) {
  std::uint32_t seed = 100;
  for (const RecordApi& record : kRecords) {
    for (const Element& element : record.elements) {
      if (element.kind == Kind::kText) {
        CheckText(record, element, ++seed);
      } else {
        CheckNumeric(record, element, ++seed);
      }
    }
  }
}

// A text taken from an image with bytes after its first zero reads as the text and zeros;
// the bytes stay in the record until a set of the element replaces them.
TEST(TxcvrRecords, TextReadsStopAtTheFirstZero) {
  Image image = PatternedImage(7);
  const std::uint32_t volume = 100 + 24;
  const std::array<std::uint8_t, 10> stored{'V', '1', 0, 'x', 'y', 'z', 0, 'w', 'w', 'w'};
  std::copy(stored.begin(), stored.end(), image.begin() + volume);
  LoadImage(image);
  ASSERT_EQ(_ReadTxcvrStatus(), 1);
  EXPECT_EQ(GetText(kStatus, Element{"Volume", 24, 0, 10, Kind::kText}),
            (std::vector<std::uint8_t>{'V', '1', 0, 0, 0, 0, 0, 0, 0, 0}));
  ASSERT_EQ(_WriteTxcvrStatus(), 1);
  EXPECT_EQ(TakeImage(), image);
}

// Each case sets a field that crosses a byte of its word, on a settings record of zero
// bytes, and names every record byte that must then be non-zero.
TEST(TxcvrSettings, FieldsThatStraddleAByte) {
  struct Case {
    const char* name;
    std::uint32_t value;
    std::vector<std::pair<std::uint32_t, std::uint8_t>> bytes;  // record offset, byte
  };
  const std::vector<Case> cases{
      {"SelAudioInTx", 1, {{0, 0x80}}},
      {"SelAudioInTx", 2, {{1, 0x01}}},
      {"SelAudioInTx", 3, {{0, 0x80}, {1, 0x01}}},
      {"LineInLevel", 1, {{1, 0x80}}},
      {"LineInLevel", 4, {{2, 0x02}}},
      {"LineInLevel", 7, {{1, 0x80}, {2, 0x03}}},
      {"PTT_Timeout", 1, {{5, 0x80}}},
      {"PTT_Timeout", 2, {{6, 0x01}}},
      {"PTT_Timeout", 3, {{5, 0x80}, {6, 0x01}}},
      {"ClarifyLimit", 1, {{6, 0x80}}},
      {"ClarifyLimit", 2, {{7, 0x01}}},
      {"ClarifyLimit", 3, {{6, 0x80}, {7, 0x01}}},
      {"SelHistInPtr", 1, {{8, 0x20}}},
      {"SelHistInPtr", 16, {{9, 0x02}}},
      {"SelHistInPtr", 31, {{8, 0xE0}, {9, 0x03}}},
      {"ScanRate", 1, {{9, 0x80}}},
      {"ScanRate", 4, {{10, 0x02}}},
      {"ScanRate", 7, {{9, 0x80}, {10, 0x03}}},
      {"SelcallPreamble", 1, {{10, 0x40}}},
      {"SelcallPreamble", 8, {{11, 0x02}}},
      {"SelcallPreamble", 15, {{10, 0xC0}, {11, 0x03}}},
  };
  for (const Case& c : cases) {
    // On zero bytes the value's bits appear; on 0xFF bytes, setting the complement clears
    // exactly the same bits.
    for (const std::uint8_t fill : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
      LoadImage(Image(kImageBytes, fill));
      ASSERT_EQ(_ReadTxcvrSettings(), 1);
      const std::uint32_t value = fill == 0 ? c.value : ~c.value;
      Set(kSettings, c.name, value);
      EXPECT_EQ(Get(kSettings, c.name) & c.value, fill == 0 ? c.value : 0U) << c.name;
      ASSERT_EQ(_WriteTxcvrSettings(), 1);
      Image expected(kImageBytes, fill);
      for (const auto& [offset, byte] : c.bytes) {
        expected[kSettingsImageOffset + offset] = static_cast<std::uint8_t>(fill ^ byte);
      }
      EXPECT_EQ(TakeImage(), expected) << c.name << " " << c.value << " on fill " << int{fill};
    }
  }
}

TEST(TxcvrSettings, LabelsKeepToTheirOwnBytes) {
  const Image image = PatternedImage(8);
  LoadImage(image);
  ASSERT_EQ(_ReadTxcvrSettings(), 1);
  std::array<std::string, 8> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = std::string(30, static_cast<char>('A' + i));
    ASSERT_EQ(_SetTxcvrSettingsElement(("ScanTable" + std::to_string(i + 1) + "Label").c_str(),
                                       texts[i].c_str()), 1);
  }
  // Each label holds its own 21 letters: no neighbour's set reached into it.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string name = "ScanTable" + std::to_string(i + 1) + "Label";
    std::array<char, 21> got{};
    ASSERT_EQ(_GetTxcvrSettingsElement(name.c_str(), got.data()), 1);
    EXPECT_EQ(std::string(got.begin(), got.end()), texts[i].substr(0, 21)) << name;
  }
  ASSERT_EQ(_WriteTxcvrSettings(), 1);
  const Image after = TakeImage();
  // The labels fill record bytes 28 to 195; the menu lock map from 196 on is untouched.
  EXPECT_EQ(UnexpectedChanges(image, after, {ByteRun(kSettingsImageOffset + 28, 168)}, {}), "");
  for (std::uint32_t offset = 28; offset < 196; ++offset) {
    EXPECT_EQ(after[kSettingsImageOffset + offset], 'A' + (offset - 28) / 21) << offset;
  }
}

// "OEMPrivacyKey" names an 8-byte text of the pins record and a 1-bit flag of the settings
// record; each pair of operations reaches only its own.
TEST(TxcvrRecords, TheTwoOemPrivacyKeysAreSeparate) {
  const Image image = PatternedImage(9);
  LoadImage(image);
  ASSERT_EQ(_ReadTxcvrPins(), 1);
  ASSERT_EQ(_ReadTxcvrSettings(), 1);
  const std::uint32_t flag = (image[400 + 7] >> 4U) & 1U;
  const std::string key = "87654321";
  ASSERT_EQ(_SetTxcvrPinsElement("OEMPrivacyKey", key.c_str()), 1);
  Set(kSettings, "OEMPrivacyKey", flag ^ 1U);

  std::array<char, 8> gotKey{};
  ASSERT_EQ(_GetTxcvrPinsElement("OEMPrivacyKey", gotKey.data()), 1);
  EXPECT_EQ(std::string(gotKey.begin(), gotKey.end()), key);
  EXPECT_EQ(Get(kSettings, "OEMPrivacyKey"), flag ^ 1U);

  ASSERT_EQ(_WriteTxcvrPins(), 1);
  ASSERT_EQ(_WriteTxcvrSettings(), 1);
  const Image after = TakeImage();
  EXPECT_EQ(UnexpectedChanges(image, after, {ByteRun(4 + 45, 8), BitRun{404, 28, 1}}, {BitRun{404, 28, 1}}), "");
  EXPECT_EQ(std::string(after.begin() + 49, after.begin() + 57), key);
}

TEST(TxcvrRecords, SlotTransfersMoveExactlyTheirRegions) {
  const Image first = PatternedImage(10);
  const Image second = PatternedImage(11);
  LoadImage(first);
  for (const RecordApi& record : kRecords) {
    ASSERT_EQ(record.read(), 1) << record.family;
  }
  LoadImage(second);
  Image expected = second;
  for (const RecordApi& record : kRecords) {
    ASSERT_EQ(record.write(), 1) << record.family;
    std::copy(first.begin() + record.imageOffset, first.begin() + record.imageOffset + record.size,
              expected.begin() + record.imageOffset);
    EXPECT_EQ(TakeImage(), expected) << record.family;
  }
}

// Element sets change only the working record: the image keeps its bytes until the write,
// and a read before the write loses the change.
TEST(TxcvrRecords, SetsReachTheImageOnlyThroughTheWrite) {
  const Image image = PatternedImage(12);
  LoadImage(image);
  for (const RecordApi& record : kRecords) {
    ASSERT_EQ(record.read(), 1);
    const Element& first = record.elements[0];
    const std::uint32_t before = Get(record, first.name);
    Set(record, first.name, ~before);
    EXPECT_EQ(TakeImage(), image) << record.family;
    ASSERT_EQ(record.read(), 1);
    EXPECT_EQ(Get(record, first.name), before) << record.family;
  }
}

}  // namespace
}  // namespace kavrel::test
