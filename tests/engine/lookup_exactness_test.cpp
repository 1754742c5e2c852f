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
#include "engine/named_fields.h"

namespace kavrel {
namespace {

// 0x01 stands in no element name, so every variant below names no element.
constexpr char kForeign = '\x01';

template <const auto& kTable>
void ExpectOnlyExactNamesFound() {
  const auto find = [](const std::string& name) { return FindField<kTable>(name.c_str()); };
  for (const Field& field : kTable.Fields()) {
    const std::string name(field.name);
    EXPECT_EQ(find(name), &field) << name;
    for (std::size_t at = 0; at < name.size(); ++at) {
      std::string changed = name;
      changed[at] = kForeign;
      EXPECT_EQ(find(changed), nullptr) << name << " with byte " << at << " changed";
    }
    EXPECT_EQ(find(name + kForeign), nullptr) << name << " one byte longer";
    EXPECT_EQ(find(kForeign + name), nullptr) << name << " with a byte before it";
  }
}

TEST(LookupExactness, EveryFamilyFindsNoNameThatDiffersInAnyByte) {
  ExpectOnlyExactNamesFound<e2::channels::kFields>();
  ExpectOnlyExactNamesFound<e2::selcall_history::kFields>();
  ExpectOnlyExactNamesFound<e2::id_book::kFields>();
  ExpectOnlyExactNamesFound<e2::phone_book::kFields>();
  ExpectOnlyExactNamesFound<e2::pins::kFields>();
  ExpectOnlyExactNamesFound<e2::status::kFields>();
  ExpectOnlyExactNamesFound<e2::settings::kFields>();
  ExpectOnlyExactNamesFound<e2::menu_locks::kFields>();
}

}  // namespace
}  // namespace kavrel
