// The library's layout tables and the documented layout name the same elements, regions
// and ALE items, with the same places: an element, a region or an item that one side gains
// and the other lacks fails here by name, before any behaviour test has to find it.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "ale/settings_groups.h"
#include "ale/table_items.h"
#include "catalog/e2_families.h"
#include "documented_layout.h"
#include "e2/families/channel_labels.h"
#include "e2/families/channels.h"
#include "e2/families/exclusion_zones.h"
#include "e2/families/id_book.h"
#include "e2/families/menu_locks.h"
#include "e2/families/phone_book.h"
#include "e2/families/pins.h"
#include "e2/families/scan_tables.h"
#include "e2/families/selcall_history.h"
#include "e2/families/settings.h"
#include "e2/families/status.h"
#include "e2/region_table.h"

namespace kavrel::test {
namespace {

// Reduces the library's tables and the documented layout to comparable values and checks one
// against the other. Named elements become maps from name to Row, so a name is found wherever it
// stands in its table; regions and settings rows are compared index by index, so their order
// counts too. Counts are asserted before the loops that index both sides, because a failed ASSERT
// returns from its function and keeps the loop from running past the shorter table. Inside a
// helper it ends only that helper, and the calling test goes on with its next family or group. The
// tests change no shared state and can run in any order.
struct Row {
  DocKind kind;
  std::uint32_t offset;
  std::uint32_t firstBit;
  std::uint32_t width;
  bool operator==(const Row&) const = default;
};

// GoogleTest picks this up to print a Row when an EXPECT_EQ on two rows fails; without it the
// message would show only the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << "{kind " << row.kind << ", byte " << row.offset << ", bit " << row.firstBit << ", width " << row.width
             << '}';
}

// The library's tables and the catalog both pass through here, so their kinds compare with the
// documented ones. kByte leaves the switch and becomes DOC_LOCK; a FieldKind with no case of its
// own would end there too, so a new kind needs its own line.
DocKind KindOf(FieldKind kind) {
  switch (kind) {
    case FieldKind::kUnsigned: return DOC_UNSIGNED;
    case FieldKind::kSigned: return DOC_SIGNED;
    case FieldKind::kText: return DOC_TEXT;
    case FieldKind::kByte: break;
  }
  return DOC_LOCK;
}

// The map drops the table's order. A name that occurs twice keeps only its later row.
std::map<std::string, Row> LibraryRows(std::span<const Field> fields) {
  std::map<std::string, Row> rows;
  for (const Field& field : fields) {
    rows[std::string(field.name)] = {KindOf(field.kind), field.offset, field.firstBit, field.width};
  }
  return rows;
}

// The elements must have names, because building a std::string key from a null pointer is
// undefined. Families with unnamed elements are compared by place or by shape instead.
std::map<std::string, Row> DocumentedRows(const DocFamily& family) {
  std::map<std::string, Row> rows;
  for (std::size_t i = 0; i < family.elementCount; ++i) {
    const DocElement& element = family.elements[i];
    rows[element.name] = {element.kind, element.offset, element.firstBit, element.width};
  }
  return rows;
}

// Every name of either side, with its row on the other side or the lack of one.
void ExpectSameRows(const char* key, const std::map<std::string, Row>& library,
                    const std::map<std::string, Row>& documented) {
  // The first pass compares the rows of shared names and reports names only the library has.
  // ADD_FAILURE and EXPECT_EQ do not return, so one run lists every difference in the family.
  for (const auto& [name, row] : library) {
    const auto other = documented.find(name);
    if (other == documented.end()) {
      ADD_FAILURE() << key << ": the library's table has \"" << name << "\", the documented layout has not";
    } else {
      EXPECT_EQ(row, other->second) << key << " \"" << name << "\": library against documented";
    }
  }
  // Shared names were already compared above, so this pass looks only for names the library lacks.
  for (const auto& [name, row] : documented) {
    if (!library.contains(name)) {
      ADD_FAILURE() << key << ": the documented layout has \"" << name << "\", the library's table has not";
    }
  }
}

struct NamedTable {
  const char* key;
  std::span<const Field> fields;
  std::size_t recordSize;
};

TEST(TablesAgree, EveryNamedFamilyHasTheDocumentedElements) {
  // The menu locks take the settings record size because they are stored inside the settings
  // record. The two selcall histories share one field table, which is checked against each of
  // their documented families.
  const std::vector<NamedTable> tables{
      {"pins", e2::pins::kFields.Fields(), e2::pins::kRecordSize},
      {"status", e2::status::kFields.Fields(), e2::status::kRecordSize},
      {"settings", e2::settings::kFields.Fields(), e2::settings::kRecordSize},
      {"menulocks", e2::menu_locks::kFields.Fields(), e2::settings::kRecordSize},
      {"channels", e2::channels::kFields.Fields(), e2::channels::kRecordSize},
      {"selcallin", e2::selcall_history::kFields.Fields(), e2::selcall_history::kRecordSize},
      {"selcallout", e2::selcall_history::kFields.Fields(), e2::selcall_history::kRecordSize},
      {"idbook", e2::id_book::kFields.Fields(), e2::id_book::kRecordSize},
      {"phonebook", e2::phone_book::kFields.Fields(), e2::phone_book::kRecordSize},
  };
  for (const NamedTable& table : tables) {
    const DocFamily* family = DocFamilyByKey(table.key);
    // An unknown key stops the whole test here, before the null pointer is dereferenced.
    ASSERT_NE(family, nullptr) << table.key;
    ExpectSameRows(table.key, LibraryRows(table.fields), DocumentedRows(*family));
    EXPECT_EQ(table.recordSize, family->area->slotSize) << table.key;
  }
}

// Without names to match, these families are checked by sizes and counts instead of row by row.
TEST(TablesAgree, TheFamiliesWithoutNamesHaveTheDocumentedShape) {
  const DocFamily& labels = *DocFamilyByKey("labels");
  EXPECT_EQ(e2::channel_labels::kRecordSize, labels.area->slotSize);
  EXPECT_EQ(static_cast<std::uint32_t>(e2::channel_labels::kLabelWidth), labels.elements[0].width);
  const DocFamily& tables = *DocFamilyByKey("scantables");
  EXPECT_EQ(e2::scan_tables::kRecordSize, tables.area->slotSize);
  EXPECT_EQ(static_cast<std::size_t>(e2::scan_tables::kEntries), tables.elementCount);
  const DocFamily& zones = *DocFamilyByKey("exclusionzones");
  EXPECT_EQ(static_cast<std::uint32_t>(e2::exclusion_zones::kZones), zones.area->slots);
  EXPECT_EQ(static_cast<std::size_t>(e2::exclusion_zones::kElementsPerZone), zones.elementCount);
  // The second element's buffer size and its offset must both equal the length of one element,
  // which means that it starts right where the first one ends.
  EXPECT_EQ(e2::exclusion_zones::kElementBytes, DocBufferBytes(&zones.elements[1]));
  EXPECT_EQ(e2::exclusion_zones::kElementBytes, zones.elements[1].offset);
}

// The areas of a family's slots, as the library's slot rule and as the documented layout
// give them.
template <std::size_t Size, std::size_t Areas>
void ExpectSameAreas(const char* key, const e2::SlotRule<Size, Areas>& rule) {
  const DocFamily& family = *DocFamilyByKey(key);
  // A second area exists where one offset and slot size cannot reach every slot. ID book entries
  // of 28 bytes show this: entry 49 starts at 8600 + 49 * 28 = 9972 and ends before byte 10000,
  // but entry 50 starts at 21736.
  std::vector<const DocRegion*> documented{family.area};
  if (family.secondArea != nullptr) {
    documented.push_back(family.secondArea);
  }
  ASSERT_EQ(rule.Areas().size(), documented.size()) << key;
  for (std::size_t i = 0; i < documented.size(); ++i) {
    EXPECT_EQ(rule.Areas()[i].offset, documented[i]->offset) << key << " area " << i;
    EXPECT_EQ(rule.Areas()[i].slotSize, documented[i]->slotSize) << key << " area " << i;
    EXPECT_EQ(rule.Areas()[i].slots, documented[i]->slots) << key << " area " << i;
  }
}

TEST(TablesAgree, EveryFamilyHasItsDocumentedSlots) {
  ExpectSameAreas("pins", e2::pins::kSlot);
  ExpectSameAreas("status", e2::status::kSlot);
  ExpectSameAreas("settings", e2::settings::kSlot);
  ExpectSameAreas("menulocks", e2::settings::kSlot);
  ExpectSameAreas("channels", e2::channels::kSlots);
  ExpectSameAreas("labels", e2::channel_labels::kSlots);
  ExpectSameAreas("selcallin", e2::selcall_history::kInBox);
  ExpectSameAreas("selcallout", e2::selcall_history::kOutBox);
  ExpectSameAreas("idbook", e2::id_book::kSlots);
  ExpectSameAreas("phonebook", e2::phone_book::kSlots);
  ExpectSameAreas("scantables", e2::scan_tables::kSlots);
  ExpectSameAreas("exclusionzones", e2::exclusion_zones::kSlots);
  // Lock offsets count from the start of the settings record, not from the start of the map, so
  // the first documented lock has to lie exactly where the map begins.
  EXPECT_EQ(e2::settings::kMenuLockMapOffset, DocFamilyByKey("menulocks")->elements[0].offset);
}

// The catalog that the tool, the fuzz targets, the benchmarks and the tests walk has the
// documented families, slots and elements.
TEST(TablesAgree, TheCatalogHasTheDocumentedFamilies) {
  // Equal counts are needed as well as the lookups below, which alone would not notice a
  // documented family that the catalog lacks.
  ASSERT_EQ(catalog::Families().size(), kDocFamilyCount);
  for (const catalog::Family& family : catalog::Families()) {
    const DocFamily* documented = DocFamilyByKey(family.key.c_str());
    ASSERT_NE(documented, nullptr) << "the catalog's family " << family.key << " is not documented";
    EXPECT_EQ(family.recordSize, documented->area->slotSize) << family.key;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> areas;
    for (const catalog::Area& area : family.areas) {
      areas.emplace_back(area.offset, area.slots);
    }
    // Whole vectors of offset and slot count are compared, so a missing area or a different order
    // of areas fails as well.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> documentedAreas{
        {documented->area->offset, documented->area->slots}};
    if (documented->secondArea != nullptr) {
      documentedAreas.emplace_back(documented->secondArea->offset, documented->secondArea->slots);
    }
    EXPECT_EQ(areas, documentedAreas) << family.key;
    // Both loops below use one index for the two sides, so the counts must agree first.
    ASSERT_EQ(family.elements.size(), documented->elementCount) << family.key;
    std::map<std::string, Row> rows;
    for (std::size_t i = 0; i < family.elements.size(); ++i) {
      const catalog::Element& element = family.elements[i];
      const DocElement& row = documented->elements[i];
      // Both loops form the key in the same way, from the documented name at index i or else the
      // catalog's name there, so the row at place i on one side meets the row at place i on the
      // other.
      const std::string name = row.name != nullptr ? row.name : element.name;  // unnamed: by place
      rows[name] = {KindOf(element.kind), element.offset, element.firstBit, element.width};
    }
    std::map<std::string, Row> documentedRows;
    for (std::size_t i = 0; i < documented->elementCount; ++i) {
      const DocElement& row = documented->elements[i];
      const std::string name = row.name != nullptr ? row.name : family.elements[i].name;
      documentedRows[name] = {row.kind, row.offset, row.firstBit, row.width};
    }
    ExpectSameRows(family.key.c_str(), rows, documentedRows);
  }
}

TEST(TablesAgree, TheRegionTableIsTheDocumentedOne) {
  ASSERT_EQ(e2::kRegionTable.size(), kDocRegionCount);
  for (std::size_t i = 0; i < kDocRegionCount; ++i) {
    const e2::Region& library = e2::kRegionTable[i];
    const DocRegion& documented = kDocRegions[i];
    // This message gives the index because the name itself is in question; the later ones can use
    // the documented name.
    EXPECT_EQ(library.name, documented.name) << "region " << i;
    EXPECT_EQ(library.offset, documented.offset) << documented.name;
    EXPECT_EQ(library.slotSize, documented.slotSize) << documented.name;
    EXPECT_EQ(library.slots, documented.slots) << documented.name;
  }
  EXPECT_EQ(e2::kImageSize, DOC_E2_IMAGE_BYTES);
}

TEST(TablesAgree, TheAleItemsAreTheDocumentedOnes) {
  // The loop walks only the documented items, so an extra item in the library shows up through
  // this count.
  ASSERT_EQ(ale::table_items::kAll.size(), kDocAleItemCount);
  for (std::size_t i = 0; i < kDocAleItemCount; ++i) {
    const DocAleItem& documented = kDocAleItems[i];
    // The search goes by name, so the two tables may be ordered differently. It takes the address
    // of the table's own element through a reference, which stays valid after the loop; null means
    // that no name matched.
    const ale::TableItem* library = nullptr;
    for (const ale::TableItem& item : ale::table_items::kAll) {
      if (item.name == documented.name) {
        library = &item;
      }
    }
    ASSERT_NE(library, nullptr) << "the library has no item " << documented.name;
    EXPECT_EQ(library->group, documented.group) << documented.name;
    EXPECT_EQ(library->item, documented.item) << documented.name;
    EXPECT_EQ(library->classCode, documented.classCode) << documented.name;
    EXPECT_EQ(static_cast<std::uint32_t>(library->dataLength), documented.dataLength) << documented.name;
    // Both sides are reduced to a bool: the library's rule must be kMessage exactly when isMessage
    // is not zero.
    EXPECT_EQ(library->rule == ale::DataLengthRule::kMessage, documented.isMessage != 0) << documented.name;
  }
}

// RowCount is deduced from the library's group, so groups of different lengths share this one
// check.
template <std::size_t RowCount>
void ExpectSameGroup(const ale::SettingsGroup<RowCount>& library, const DocSettingsGroup& documented) {
  EXPECT_EQ(library.Name(), documented.name);
  EXPECT_EQ(library.Group(), documented.group) << documented.name;
  EXPECT_EQ(library.BlockSize(), documented.blockBytes) << documented.name;
  ASSERT_EQ(RowCount, documented.rowCount) << documented.name;
  for (std::size_t i = 0; i < RowCount; ++i) {
    const ale::SettingRow& row = library.Rows()[i];
    EXPECT_EQ(row.name, documented.rows[i].name) << documented.name << " row " << i;
    // Each library row carries its own group number, while the documented layout states it once
    // for the whole group.
    EXPECT_EQ(row.group, documented.group) << documented.rows[i].name;
    EXPECT_EQ(row.item, documented.rows[i].item) << documented.rows[i].name;
    EXPECT_EQ(row.length, documented.rows[i].length) << documented.rows[i].name;
  }
}

TEST(TablesAgree, TheSettingsGroupsAreTheDocumentedOnes) {
  // The groups are paired by hand with indexes 0 to 2, so a fourth documented group would go
  // unchecked and a missing one would be read past the end.
  ASSERT_EQ(kDocSettingsGroupCount, 3U);
  ExpectSameGroup(ale::settings_groups::kSystem, kDocSettingsGroups[0]);
  ExpectSameGroup(ale::settings_groups::kCall, kDocSettingsGroups[1]);
  ExpectSameGroup(ale::settings_groups::kSounding, kDocSettingsGroups[2]);
  EXPECT_EQ(ale::kSettingsClassCode, DOC_ALE_SETTINGS_CLASS_CODE);
}

}  // namespace
}  // namespace kavrel::test
