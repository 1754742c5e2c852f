// The element names of the selcall history, ID book and phone book are compared whole and
// exactly: the dotted time names have no parts of their own, and no family takes another
// family's names.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/family_calls.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

TEST(NamedElements, UnknownNamesAreRefusedAndWriteNothing) {
  struct Refusals {
    const char* family;
    std::vector<const char*> names;
  };
  const std::vector<Refusals> table{
      {"selcallin", {"read",      "READ",        "Read ",       " Read",     "time.hours",  "Time.Hours", "TIME.HOURS",
                     "hours",     "Time.",       "Time",        "Time.hour", "Time.hoursX", ".hours",     "Time_hours",
                     "Timehours", "Time.month.", "Time..month", "month",     "Data.",       "data",       "Id",
                     "SelcallID", "Label",       "Mode",        ""}},
      {"idbook", {"label", "LABEL", "Label ", "SelcallId", "Selcall", "SelcallID.", "Number", "ID", "Data", ""}},
      {"phonebook", {"label", "number", "Number ", "Numbe", "SelcallID", "ID", "Data", "Read", ""}},
  };
  for (const Refusals& refusals : table) {
    const FamilyCalls& family = FamilyCallsFor(refusals.family);
    LoadImage(PatternedImage(50));
    ASSERT_EQ(family.read(0), 1);
    ASSERT_EQ(family.write(0), 1);
    const Image before = TakeImage();
    for (const char* name : refusals.names) {
      std::vector<std::uint8_t> buffer(72, 0x11);
      EXPECT_EQ(family.get(0, -1, name, buffer.data()), 0) << family.key() << " \"" << name << '"';
      EXPECT_EQ(buffer, std::vector<std::uint8_t>(72, 0x11)) << family.key() << " \"" << name << '"';
      buffer.back() = 0;
      EXPECT_EQ(family.set(0, -1, name, buffer.data()), 0) << family.key() << " \"" << name << '"';
    }
    ASSERT_EQ(family.write(0), 1);
    EXPECT_EQ(TakeImage(), before) << family.key() << ": a refused set changed the working record";
  }
}

}  // namespace
}  // namespace kavrel::test
