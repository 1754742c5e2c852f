// The generic element engine on a small table of every kind of field.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "engine/little_endian.h"
#include "engine/named_fields.h"
#include "support/guarded_buffer.h"

namespace kavrel {
namespace {

// The first word holds "Low" in bits 0 to 2, "Signed" in bits 3 to 10 and "High" in bits 24 to 31;
// no field owns bits 11 to 23. "Name" takes bytes 8 to 12 and "Lock" adjoins it at 13.
constexpr FieldTable<16, 6> kTable{{{
    UnsignedBits("Low", 0, 0, 3),
    SignedBits("Signed", 0, 3, 8),
    UnsignedBits("High", 0, 24, 8),
    Word("Whole", 4),
    Text("Name", 8, 5),
    LockByte("Lock", 13),
}}};

struct Engine : ::testing::Test {
  RecordBytes<16> record{};
  std::array<std::uint8_t, 4> value{};

  std::uint32_t Get(const char* name) {
    EXPECT_EQ(GetElement<kTable>(record, name, value.data()), 1) << name;
    return LoadU32LE(value.data());
  }
  void Set(const char* name, std::uint32_t v) {
    StoreU32LE(v, value.data());
    EXPECT_EQ(SetElement<kTable>(record, name, value.data()), 1) << name;
  }
};

// 9 is binary 1001, and its low three bits give 1. Bit 3 must be dropped, as it would otherwise
// land in "Signed".
TEST_F(Engine, SetKeepsOnlyTheLowBitsOfTheValue) {
  Set("Low", 9);
  EXPECT_EQ(Get("Low"), 1U);
  EXPECT_EQ(record[0], 0x01);
}

TEST_F(Engine, SignedFieldsAreSignExtended) {
  // 200 is 0xC8 in eight bits; its top bit is set, so it reads back as 200 - 256 = -56. 127 is the
  // largest value that stays positive.
  Set("Signed", 200);
  EXPECT_EQ(Get("Signed"), static_cast<std::uint32_t>(-56));
  Set("Signed", 127);
  EXPECT_EQ(Get("Signed"), 127U);
  Set("Signed", 0xFFFFFFFFU);
  EXPECT_EQ(Get("Signed"), 0xFFFFFFFFU);
}

TEST_F(Engine, SetChangesOnlyTheFieldsBits) {
  record.fill(0xFF);
  Set("Signed", 0);
  EXPECT_EQ(record[0], 0x07);  // bits 3 to 7 cleared
  EXPECT_EQ(record[1], 0xF8);  // bits 8 to 10 cleared
  for (std::size_t i = 2; i < record.size(); ++i) {
    EXPECT_EQ(record[i], 0xFF) << "byte " << i;
  }
}

TEST_F(Engine, WholeWordAndTopBitsPassUnchanged) {
  Set("Whole", 0x80000001U);
  EXPECT_EQ(Get("Whole"), 0x80000001U);
  // 0x1AB needs nine bits, so the field keeps 0xAB. Bits 24 to 31 are the last byte of the
  // little-endian word.
  Set("High", 0x1AB);
  EXPECT_EQ(Get("High"), 0xABU);
  EXPECT_EQ(record[3], 0xAB);
}

TEST_F(Engine, TextAndByteFields) {
  ASSERT_EQ(SetElement<kTable>(record, "Name", "HELLOWORLD"), 1);
  EXPECT_EQ(std::memcmp(record.data() + 8, "HELLO", 5), 0);
  EXPECT_EQ(record[13], 0);  // the lock byte beside the text is untouched
  std::array<std::uint8_t, 8> text{};
  text.fill(0xEE);
  ASSERT_EQ(GetElement<kTable>(record, "Name", text.data()), 1);
  EXPECT_EQ(text, (std::array<std::uint8_t, 8>{'H', 'E', 'L', 'L', 'O', 0xEE, 0xEE, 0xEE}));

  std::array<std::uint8_t, 4> lock{0x11, 0x22, 0x33, 0x44};
  ASSERT_EQ(SetElement<kTable>(record, "Lock", lock.data()), 1);
  lock = {0, 0x22, 0x33, 0x44};
  ASSERT_EQ(GetElement<kTable>(record, "Lock", lock.data()), 1);
  EXPECT_EQ(lock, (std::array<std::uint8_t, 4>{0x11, 0x22, 0x33, 0x44}));
}

TEST_F(Engine, LookupIsExact) {
  for (const char* name : {"low", "Low ", " Low", "Lo", "LowX", "", "Whole.", "Lock\n", "NameX"}) {
    value = {1, 2, 3, 4};
    const auto before = record;
    EXPECT_EQ(GetElement<kTable>(record, name, value.data()), 0) << '"' << name << '"';
    EXPECT_EQ(SetElement<kTable>(record, name, value.data()), 0) << '"' << name << '"';
    EXPECT_EQ(value, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(record, before);
  }
}

TEST_F(Engine, EveryFieldIsFoundByItsOwnName) {
  for (const Field& field : kTable.Fields()) {
    const std::string name(field.name);
    EXPECT_EQ(FindField<kTable>(name.c_str()), &field) << name;
  }
}

TEST_F(Engine, LookupReadsNoFurtherThanTheName) {
  // Names whose terminating zero is the last accessible byte: short, equal and longer
  // than every name of the table.
  for (const char* name : {"", "L", "Lock", "Whole", "Signed", "SignedAndLonger"}) {
    test::GuardedName guarded(name);
    FindField<kTable>(guarded.c_str());
  }
  // A name longer than any in the table is rejected before its end is reached.
  test::GuardedBuffer unterminated(7, 'x');
  EXPECT_EQ(FindField<kTable>(unterminated.c_str()), nullptr);
}

// A table with a name longer than the index measures in its own code: the name is measured
// by memchr instead, with the same bounds and the same exactness.
constexpr FieldTable<8, 3> kLongTable{{{
    Word("Group.Section.ElementWithALongName", 0),
    Text("Group.Section.Element", 4, 3),
    LockByte("Short", 7),
}}};

TEST(LongNames, LookupIsExactAndReadsNoFurtherThanTheName) {
  for (const Field& field : kLongTable.Fields()) {
    test::GuardedName guarded(field.name);
    EXPECT_EQ(FindField<kLongTable>(guarded.c_str()), &field) << field.name;
  }
  for (const char* name : {"", "Shor", "Shortx", "Group.Section.ElementWithALongNamx", "Group.Section.Elemen",
                           "Group.Section.ElementWithALongName.", "group.Section.Element"}) {
    test::GuardedName guarded(name);
    EXPECT_EQ(FindField<kLongTable>(guarded.c_str()), nullptr) << '"' << name << '"';
  }
  test::GuardedBuffer unterminated(35, 'x');
  EXPECT_EQ(FindField<kLongTable>(unterminated.c_str()), nullptr);
}

}  // namespace
}  // namespace kavrel
