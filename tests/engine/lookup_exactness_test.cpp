// The element lookup of every family's table finds a name only when every byte of it is
// right: the lookup reads only a few bytes of a name to pick its candidate, so a name that
// differs from a table name anywhere else must still find nothing.
#include <gtest/gtest.h>

#include <string>

#include "e2/families/channels.h"
#include "e2/families/id_book.h"
#include "e2/families/menu_locks.h"
#include "e2/families/phone_book.h"
#include "e2/families/pins.h"
#include "e2/families/selcall_history.h"
#include "e2/families/settings.h"
#include "e2/families/status.h"

namespace kavrel {
namespace {

// 0x01 stands in no element name, so every variant below names no element.
constexpr char kForeign = '\x01';

template <std::size_t RecordSize, std::size_t FieldCount>
void ExpectOnlyExactNamesFound(const FieldTable<RecordSize, FieldCount>& table) {
  for (const Field& field : table.Fields()) {
    const std::string name(field.name);
    EXPECT_EQ(table.Find(name.c_str()), &field) << name;
    for (std::size_t at = 0; at < name.size(); ++at) {
      std::string changed = name;
      changed[at] = kForeign;
      EXPECT_EQ(table.Find(changed.c_str()), nullptr) << name << " with byte " << at << " changed";
    }
    EXPECT_EQ(table.Find((name + kForeign).c_str()), nullptr) << name << " one byte longer";
    EXPECT_EQ(table.Find((kForeign + name).c_str()), nullptr) << name << " with a byte before it";
  }
}

TEST(LookupExactness, EveryFamilyFindsNoNameThatDiffersInAnyByte) {
  ExpectOnlyExactNamesFound(e2::channels::kFields);
  ExpectOnlyExactNamesFound(e2::selcall_history::kFields);
  ExpectOnlyExactNamesFound(e2::id_book::kFields);
  ExpectOnlyExactNamesFound(e2::phone_book::kFields);
  ExpectOnlyExactNamesFound(e2::pins::kFields);
  ExpectOnlyExactNamesFound(e2::status::kFields);
  ExpectOnlyExactNamesFound(e2::settings::kFields);
  ExpectOnlyExactNamesFound(e2::menu_locks::kFields);
}

}  // namespace
}  // namespace kavrel
