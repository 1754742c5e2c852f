// The pins, status and settings records: texts that stop at their first zero, the fields
// that straddle a byte, the labels, the two elements named "OEMPrivacyKey" and the slot
// transfers. Every element's footprint is checked in tests/footprint.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "KavrelDLL.h"
#include "documented_layout.h"
#include "support/family_calls.h"
#include "support/footprint.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

// The three single records of the documented layout.
const FamilyCalls& kPins = FamilyCallsFor("pins");
const FamilyCalls& kStatus = FamilyCallsFor("status");
const FamilyCalls& kSettings = FamilyCallsFor("settings");
const std::uint32_t kSettingsImageOffset = kSettings.layout->area->offset;

std::uint32_t Get(const FamilyCalls& record, const char* name) {
  std::array<std::uint8_t, 4> value{};
  EXPECT_EQ(record.get(0, -1, name, value.data()), 1) << record.key() << " " << name;
  return FromLittleEndian(value.data());
}

void Set(const FamilyCalls& record, const char* name, std::uint32_t value) {
  const auto bytes = LittleEndian(value);
  EXPECT_EQ(record.set(0, -1, name, bytes.data()), 1) << record.key() << " " << name;
}

// A text taken from an image with bytes after its first zero reads as the text and zeros;
// the bytes stay in the record until a set of the element replaces them.
TEST(TxcvrRecords, TextReadsStopAtTheFirstZero) {
  Image image = PatternedImage(7);
  const std::uint32_t volume = kStatus.layout->area->offset + DocElementByName(kStatus.layout, "Volume")->offset;
  const std::array<std::uint8_t, 10> stored{'V', '1', 0, 'x', 'y', 'z', 0, 'w', 'w', 'w'};
  std::copy(stored.begin(), stored.end(), image.begin() + volume);
  LoadImage(image);
  ASSERT_EQ(_ReadTxcvrStatus(), 1);
  std::vector<std::uint8_t> text(10, 0xEE);
  ASSERT_EQ(_GetTxcvrStatusElement("Volume", text.data()), 1);
  EXPECT_EQ(text, (std::vector<std::uint8_t>{'V', '1', 0, 0, 0, 0, 0, 0, 0, 0}));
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
    ASSERT_EQ(_SetTxcvrSettingsElement(("ScanTable" + std::to_string(i + 1) + "Label").c_str(), texts[i].c_str()), 1);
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
  const std::uint32_t pinsKey = kPins.layout->area->offset + DocElementByName(kPins.layout, "OEMPrivacyKey")->offset;
  const std::uint32_t settingsWord = kSettingsImageOffset + DocElementByName(kSettings.layout, "OEMPrivacyKey")->offset;
  const std::uint32_t flag = (image[settingsWord + 3] >> 4U) & 1U;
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
  const BitRun flagBit{settingsWord, 28, 1};
  EXPECT_EQ(UnexpectedChanges(image, after, {ByteRun(pinsKey, 8), flagBit}, {flagBit}), "");
  EXPECT_EQ(std::string(after.begin() + pinsKey, after.begin() + pinsKey + 8), key);
}

TEST(TxcvrRecords, SlotTransfersMoveExactlyTheirRegions) {
  const Image first = PatternedImage(10);
  const Image second = PatternedImage(11);
  LoadImage(first);
  for (const FamilyCalls* record : {&kPins, &kStatus, &kSettings}) {
    ASSERT_EQ(record->read(0), 1) << record->key();
  }
  LoadImage(second);
  Image expected = second;
  for (const FamilyCalls* record : {&kPins, &kStatus, &kSettings}) {
    ASSERT_EQ(record->write(0), 1) << record->key();
    const DocRegion& region = *record->layout->area;
    std::copy(first.begin() + region.offset, first.begin() + region.offset + region.slotSize,
              expected.begin() + region.offset);
    EXPECT_EQ(TakeImage(), expected) << record->key();
  }
}

}  // namespace
}  // namespace kavrel::test
