// The menu lock map: one byte per name at its documented record offset, carried by the
// settings read and write, and kept apart from the settings elements.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "KavrelDLL.h"
#include "documented_layout.h"
#include "support/family_calls.h"
#include "support/footprint.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

const FamilyCalls& kLocks = FamilyCallsFor("menulocks");
const FamilyCalls& kSettings = FamilyCallsFor("settings");
const std::uint32_t kSettingsImageOffset = kSettings.layout->area->offset;

std::uint8_t GetLock(const char* name) {
  std::uint8_t lock = 0xEE;
  EXPECT_EQ(_GetTxcvrSettingsMenuLockElement(name, &lock), 1) << name;
  return lock;
}

void SetLock(const char* name, std::uint8_t lock) {
  EXPECT_EQ(_SetTxcvrSettingsMenuLockElement(name, &lock), 1) << name;
}

TEST(MenuLocks, EveryByteValuePassesUnchanged) {
  for (unsigned value = 0; value < 256; ++value) {
    SetLock("ProtectedMenu.IOSettings.LineInLevel", static_cast<std::uint8_t>(value));
    EXPECT_EQ(GetLock("ProtectedMenu.IOSettings.LineInLevel"), value);
  }
}

// Setting every lock leaves the 21 bytes of the map that no name reaches as the image held
// them, and leaves the settings elements before the map alone.
TEST(MenuLocks, UnreachedBytesAreCarriedUnchanged) {
  const Image image = PatternedImage(12);
  LoadImage(image);
  ASSERT_EQ(_ReadTxcvrSettings(), 1);
  for (const DocElement& lock : kLocks.elements()) {
    SetLock(lock.name, static_cast<std::uint8_t>(~image[kSettingsImageOffset + lock.offset]));
  }
  ASSERT_EQ(_WriteTxcvrSettings(), 1);
  const Image after = TakeImage();
  std::vector<BitRun> locks;
  for (const DocElement& lock : kLocks.elements()) {
    locks.push_back(ByteRun(kSettingsImageOffset + lock.offset, 1));
  }
  EXPECT_EQ(UnexpectedChanges(image, after, locks, locks), "");
  for (std::uint32_t offset : std::span(kDocUnreachedLockBytes, kDocUnreachedLockByteCount)) {
    EXPECT_EQ(after[kSettingsImageOffset + offset], image[kSettingsImageOffset + offset]) << offset;
  }
}

TEST(MenuLocks, SelcallFormatLandsInImageByte602) {
  const Image image = PatternedImage(13);
  LoadImage(image);
  ASSERT_EQ(_ReadTxcvrSettings(), 1);
  SetLock("ProgramMenu.SelcallFormat", 1);
  ASSERT_EQ(_WriteTxcvrSettings(), 1);
  Image expected = image;
  expected[602] = 1;
  EXPECT_EQ(TakeImage(), expected);
}

// A lock passes as one byte: a get writes byte 0 of the caller's buffer only, a set reads
// byte 0 only, so the ElementValue 256 stores 0.
TEST(MenuLocks, LockBuffersAreOneByte) {
  Image image(kImageBytes, 0);
  image[kSettingsImageOffset + 196] = 0x01;
  LoadImage(image);
  ASSERT_EQ(_ReadTxcvrSettings(), 1);
  std::array<std::uint8_t, 4> buffer{0x11, 0x22, 0x33, 0x44};
  ASSERT_EQ(_GetTxcvrSettingsMenuLockElement("ProgramMenu.RxFrequency", buffer.data()), 1);
  EXPECT_EQ(buffer, (std::array<std::uint8_t, 4>{0x01, 0x22, 0x33, 0x44}));

  const std::array<std::uint8_t, 4> value256{0x00, 0x01, 0x00, 0x00};
  ASSERT_EQ(_SetTxcvrSettingsMenuLockElement("ProgramMenu.RxFrequency", value256.data()), 1);
  ASSERT_EQ(_SetTxcvrSettingsMenuLockElement("ProgramMenu.TxFrequency", value256.data() + 1), 1);
  EXPECT_EQ(GetLock("ProgramMenu.RxFrequency"), 0);
  ASSERT_EQ(_WriteTxcvrSettings(), 1);
  Image expected(kImageBytes, 0);
  expected[kSettingsImageOffset + 197] = 0x01;
  EXPECT_EQ(TakeImage(), expected);
}

// The group locks of "ProtectedMenu.MenuLocks." are bytes like any other: they never change
// the locks of the group they name, and names ending like settings elements are separate.
TEST(MenuLocks, LocksAreIndependentOfTheirNamesakes) {
  const Image image = PatternedImage(14);
  LoadImage(image);
  ASSERT_EQ(_ReadTxcvrSettings(), 1);
  SetLock("ProtectedMenu.MenuLocks.ScanTables", static_cast<std::uint8_t>(~image[kSettingsImageOffset + 208]));
  SetLock("ProtectedMenu.ScanTables.Table1", static_cast<std::uint8_t>(~image[kSettingsImageOffset + 228]));
  SetLock("ProtectedMenu.RFSettings.NoiseBlanker", static_cast<std::uint8_t>(~image[kSettingsImageOffset + 271]));
  const std::array<std::uint8_t, 4> blanker{static_cast<std::uint8_t>(~(image[kSettingsImageOffset + 2] >> 4U) & 3U), 0,
                                            0, 0};
  ASSERT_EQ(_SetTxcvrSettingsElement("NoiseBlanker", blanker.data()), 1);
  ASSERT_EQ(_WriteTxcvrSettings(), 1);
  const std::vector<BitRun> changed{ByteRun(kSettingsImageOffset + 208, 1), ByteRun(kSettingsImageOffset + 228, 1),
                                    ByteRun(kSettingsImageOffset + 271, 1), BitRun{kSettingsImageOffset, 20, 2}};
  EXPECT_EQ(UnexpectedChanges(image, TakeImage(), changed, changed), "");
}

// Each operation pair rejects the other's names, and any name off its table, with 0: the
// caller's buffer and the working record stay as they were.
TEST(MenuLocks, SettingsAndLockNamesAreRejectedByEachOther) {
  const Image image = PatternedImage(15);
  LoadImage(image);
  ASSERT_EQ(_ReadTxcvrSettings(), 1);
  const std::vector<std::uint8_t> untouched(32, 0xC3);

  std::vector<std::string> notLocks{"programmenu.rxfrequency",
                                    "ProgramMenu.",
                                    "ProgramMenu",
                                    "ProgramMenu.RxFrequency ",
                                    "ProgramMenu.RxFrequencyX",
                                    "NoiseBlanker",
                                    "ProtectedMenu.MenuLocks",
                                    ""};
  std::vector<std::string> notSettings{
      "securemode", "SecureMode ", " SecureMode", "Secure", "ScanTable9Label", "ProtectedMenu.RFSettings.", ""};
  for (const DocElement& element : kSettings.elements()) {
    notLocks.emplace_back(element.name);
  }
  for (const DocElement& lock : kLocks.elements()) {
    notSettings.emplace_back(lock.name);
  }
  for (const std::string& name : notLocks) {
    std::vector<std::uint8_t> buffer = untouched;
    EXPECT_EQ(_GetTxcvrSettingsMenuLockElement(name.c_str(), buffer.data()), 0) << '"' << name << '"';
    EXPECT_EQ(_SetTxcvrSettingsMenuLockElement(name.c_str(), buffer.data()), 0) << '"' << name << '"';
    EXPECT_EQ(buffer, untouched) << name;
  }
  for (const std::string& name : notSettings) {
    std::vector<std::uint8_t> buffer = untouched;
    EXPECT_EQ(_GetTxcvrSettingsElement(name.c_str(), buffer.data()), 0) << '"' << name << '"';
    EXPECT_EQ(_SetTxcvrSettingsElement(name.c_str(), buffer.data()), 0) << '"' << name << '"';
    EXPECT_EQ(buffer, untouched) << name;
  }
  ASSERT_EQ(_WriteTxcvrSettings(), 1);
  EXPECT_EQ(TakeImage(), image) << "a rejected set changed the settings working record";
}

// The pins and status element operations accept only their own names.
TEST(TxcvrNames, OtherNamesAreRejected) {
  struct Case {
    const FamilyCalls* record;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases{
      {&FamilyCallsFor("pins"),
       {"txcvrmodel", "TxcvrModel ", "MMSI", "Channel", "SecureMode", "ProgramMenu.RxFrequency"}},
      {&FamilyCallsFor("status"), {"channel", "CHANNEL", "Channel ", "OEMPrivacyKey", "TxcvrModel", "Volume."}},
  };
  for (const Case& c : cases) {
    LoadImage(PatternedImage(16));
    ASSERT_EQ(c.record->read(0), 1);
    for (const std::string& name : c.names) {
      std::vector<std::uint8_t> buffer(40, 0x5C);
      EXPECT_EQ(c.record->get(0, -1, name.c_str(), buffer.data()), 0) << c.record->key() << " " << name;
      EXPECT_EQ(c.record->set(0, -1, name.c_str(), buffer.data()), 0) << c.record->key() << " " << name;
      EXPECT_EQ(buffer, std::vector<std::uint8_t>(40, 0x5C)) << name;
    }
    ASSERT_EQ(c.record->write(0), 1);
    EXPECT_EQ(TakeImage(), PatternedImage(16)) << c.record->key();
  }
}

}  // namespace
}  // namespace kavrel::test
