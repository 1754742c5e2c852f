/*
 * Turns the library's layout tables, count functions and exports into one uniform list of
 * families, so that callers can move any value without knowing which export serves it. Helpers
 * translate fields into elements and wrap exports of different signatures as functions of slot and
 * element. BuildCatalog assembles the families first and then fills in where their slots lie in
 * the image. The list is built on the first request and shared from then on; lookups hand out
 * references into it, and an unknown name ends in a Failure that suggests close ones.
 */
#include "catalog.h"

#include <algorithm>
#include <map>

#include "KavrelDLL.h"
#include "e2/families/channels.h"
#include "e2/families/id_book.h"
#include "e2/families/menu_locks.h"
#include "e2/families/phone_book.h"
#include "e2/families/pins.h"
#include "e2/families/selcall_history.h"
#include "e2/families/settings.h"
#include "e2/families/status.h"
#include "e2/region_table.h"
#include "failure.h"
#include "messages.h"
#include "suggest.h"

namespace kavrel::tool {

// A number moves as a full 32-bit value whatever its width in bits, so a 3-bit field still needs a
// 4-byte buffer, while a text of width 16 needs 16 bytes. Buffers handed to get and set must be at
// least this large.
std::size_t Element::ValueSize() const {
  switch (kind) {
    case ElementKind::kUnsigned:
    case ElementKind::kSigned:
      return 4;
    case ElementKind::kText:
      return static_cast<std::size_t>(width);
    case ElementKind::kByte:
      return 1;
  }
  // Reached only by a kind outside the enumeration; every named kind returns inside the switch.
  return 4;
}

std::vector<std::string> Family::ElementNames() const {
  std::vector<std::string> names;
  for (const Element& element : elements) {
    names.push_back(element.name);
  }
  return names;
}

// The comparison is exact, including case. The pointer leads into this family's own elements,
// which is what IndexOf needs, and it stays valid only while that vector is unchanged.
const Element* Family::Find(const std::string& name) const {
  for (const Element& element : elements) {
    if (element.name == name) {
      return &element;
    }
  }
  return nullptr;
}

// The index comes from the element's address, so the argument must be a reference into this
// family's elements, as Find returns it. A copy with equal contents lies outside the vector and
// gives no meaningful index.
std::size_t Family::IndexOf(const Element& element) const {
  return static_cast<std::size_t>(&element - elements.data());
}

// Slots are numbered straight through all areas. With areas of 100 and 50 slots, slot 120 is not
// below 100, becomes 20, and lies 20 records after the start of the second area.
std::size_t Family::SlotOffset(int slot) const {
  for (const Area& area : areas) {
    if (slot < area.slots) {
      return area.offset + static_cast<std::size_t>(slot) * recordSize;
    }
    // From here on the slot counts from the start of the next area.
    slot -= area.slots;
  }
  // Falls back to the start of the last area when no area contains the slot. It needs at least one
  // area, which BuildCatalog gives every family.
  return areas.back().offset;
}

namespace {

// The pins record's codes and PINs, masked in dumps unless secrets are asked for.
const std::vector<std::string> kSecretPins{"PowerOnPin",    "ServiceEntryPin", "KillPassword",
                                           "ScramblerCode", "HoppingCode",     "OEMPrivacyKey"};

// Translates the layout tables' kinds one to one, so that catalog.h need not expose the library's
// own type.
ElementKind KindOf(FieldKind kind) {
  switch (kind) {
    case FieldKind::kUnsigned:
      return ElementKind::kUnsigned;
    case FieldKind::kSigned:
      return ElementKind::kSigned;
    case FieldKind::kText:
      return ElementKind::kText;
    case FieldKind::kByte:
      return ElementKind::kByte;
  }
  return ElementKind::kUnsigned;
}

template <typename Table>
std::vector<Element> ElementsOf(const Table& table, const std::vector<std::string>& secrets = {}) {
  // Elements keep the order of the table's fields. That order fixes the index by which get and set
  // later pick the element's name.
  std::vector<Element> elements;
  for (const Field& field : table.Fields()) {
    const std::string name(field.name);
    // Names must match exactly to be marked; a listed name that the table lacks has no effect.
    const bool secret = std::find(secrets.begin(), secrets.end(), name) != secrets.end();
    elements.push_back(Element{name, KindOf(field.kind), field.width, secret, field.offset, field.firstBit});
  }
  return elements;
}

// Numbered 32-bit entries named by their position ("0", "1", ...), entry i in bytes 4i to 4i + 3.
std::vector<Element> NumberedEntries(int count) {
  // Entry 3, for example, is named "3", starts at byte 12 and fills its whole 32-bit word from bit
  // 0.
  std::vector<Element> elements;
  for (int i = 0; i < count; ++i) {
    elements.push_back(Element{std::to_string(i), ElementKind::kUnsigned, 32, false, 4 * i, 0});
  }
  return elements;
}

using NamedAccess = std::int32_t (*)(const char*, void*);
using NamedStore = std::int32_t (*)(const char*, const void*);

// A family of named elements: its get and set pass the element's name to the exports.
Family NamedFamily(std::string key, std::string description, int slots, std::vector<Element> elements,
                   std::function<std::int32_t(int)> read, std::function<std::int32_t(int)> write,
                   NamedAccess get, NamedStore set) {
  Family family;
  family.key = std::move(key);
  family.description = std::move(description);
  family.slots = slots;
  family.shape = Shape::kRecord;
  family.elements = std::move(elements);
  family.read = std::move(read);
  family.write = std::move(write);
  // Each function captures its own copy of the elements, because the Family is moved into the
  // catalog and may move again as that vector grows; a captured reference would dangle. The slot
  // is dropped here, since the named exports take none: only read and write carry it. The index is
  // not checked against the list.
  family.get = [get, list = family.elements](int, std::size_t element, void* value) {
    return get(list[element].name.c_str(), value);
  };
  family.set = [set, list = family.elements](int, std::size_t element, const void* value) {
    return set(list[element].name.c_str(), value);
  };
  return family;
}

// A family whose slots hold numbered 32-bit entries.
Family ListFamily(std::string key, std::string description, int slots, int entries,
                  std::function<std::int32_t(int)> read, std::function<std::int32_t(int)> write,
                  std::function<std::int32_t(int, std::size_t, void*)> get,
                  std::function<std::int32_t(int, std::size_t, const void*)> set) {
  // The caller supplies get and set ready-made, because some list exports need the slot and others
  // take only the entry number.
  Family family;
  family.key = std::move(key);
  family.description = std::move(description);
  family.slots = slots;
  family.shape = Shape::kList;
  family.elements = NumberedEntries(entries);
  family.read = std::move(read);
  family.write = std::move(write);
  family.get = std::move(get);
  family.set = std::move(set);
  return family;
}

std::vector<Family> BuildCatalog() {
  std::vector<Family> catalog;
  // Gives the transfers of single records, which take no argument, the same signature as the
  // slotted ones; the slot passed in is ignored.
  const auto single = [](std::int32_t (*transfer)()) {
    return [transfer](int) { return transfer(); };
  };

  // The one family built with a list of secrets; the elements of all others keep secret false.
  catalog.push_back(NamedFamily("pins", "transceiver pins record: identity and access codes", 0,
                                ElementsOf(e2::pins::kFields, kSecretPins), single(_ReadTxcvrPins),
                                single(_WriteTxcvrPins), _GetTxcvrPinsElement, _SetTxcvrPinsElement));
  catalog.push_back(NamedFamily("status", "transceiver status record", 0, ElementsOf(e2::status::kFields),
                                single(_ReadTxcvrStatus), single(_WriteTxcvrStatus), _GetTxcvrStatusElement,
                                _SetTxcvrStatusElement));
  catalog.push_back(NamedFamily("settings", "transceiver settings record (without the menu locks)", 0,
                                ElementsOf(e2::settings::kFields), single(_ReadTxcvrSettings),
                                single(_WriteTxcvrSettings), _GetTxcvrSettingsElement,
                                _SetTxcvrSettingsElement));
  // Shares its read and write exports, and its image region, with "settings": both families are
  // views of one record and differ only in their elements and in the exports that get and set
  // them.
  catalog.push_back(NamedFamily("menulocks", "menu lock bytes of the settings record", 0,
                                ElementsOf(e2::menu_locks::kFields), single(_ReadTxcvrSettings),
                                single(_WriteTxcvrSettings), _GetTxcvrSettingsMenuLockElement,
                                _SetTxcvrSettingsMenuLockElement));
  catalog.push_back(NamedFamily("channels", "channel records", ConstCHANNEL_NUMBER(),
                                ElementsOf(e2::channels::kFields), _ReadChannel, _WriteChannel,
                                _GetChannelElement, _SetChannelElement));

  // Filled in by hand because the label exports take only a text buffer, neither a name nor an
  // entry number. The single element exists to carry the kind and the width.
  Family labels;
  labels.key = "labels";
  labels.description = "channel labels, one text each";
  labels.slots = ConstLABEL_NUMBER();
  labels.shape = Shape::kText;
  labels.elements = {Element{"label", ElementKind::kText, ConstLABEL_LENGTH()}};
  labels.read = _ReadChannelLabel;
  labels.write = _WriteChannelLabel;
  labels.get = [](int, std::size_t, void* text) { return _GetChannelLabel(text); };
  labels.set = [](int, std::size_t, const void* text) { return _SetChannelLabel(text); };
  catalog.push_back(std::move(labels));

  // Both history boxes use the same fields and the same get and set exports. Only the transfers,
  // slot counts and regions tell them apart.
  catalog.push_back(NamedFamily("selcallin", "selcall history in box", ConstSELHIST_IN_NUMBER(),
                                ElementsOf(e2::selcall_history::kFields), _ReadSelcallHistoryInBox,
                                _WriteSelcallHistoryInBox, _GetSelcallHistoryElement, _SetSelcallHistoryElement));
  catalog.push_back(NamedFamily("selcallout", "selcall history out box", ConstSELHIST_OUT_NUMBER(),
                                ElementsOf(e2::selcall_history::kFields), _ReadSelcallHistoryOutBox,
                                _WriteSelcallHistoryOutBox, _GetSelcallHistoryElement, _SetSelcallHistoryElement));
  catalog.push_back(NamedFamily("idbook", "ID book entries (two banks of the image)", ConstIDLIST_NUMBER(),
                                ElementsOf(e2::id_book::kFields), _ReadIDBookEntry, _WriteIDBookEntry,
                                _GetIDBookEntryElement, _SetIDBookEntryElement));
  catalog.push_back(NamedFamily("phonebook", "phone book entries", ConstPHONELIST_NUMBER(),
                                ElementsOf(e2::phone_book::kFields), _ReadPhoneBookEntry, _WritePhoneBookEntry,
                                _GetPhoneBookEntryElement, _SetPhoneBookEntryElement));

  // The element index is itself the entry number. As with the named families, the slot reaches
  // only read and write.
  catalog.push_back(ListFamily(
      "scantables", "scan tables of numbered 32-bit entries", ConstSCANTABLE_NUMBER(), ConstSCANTABLESLOTS(),
      _ReadScanTable, _WriteScanTable,
      [](int, std::size_t entry, void* value) { return _GetScanTableElement(static_cast<std::int32_t>(entry), value); },
      [](int, std::size_t entry, const void* value) {
        return _SetScanTableElement(static_cast<std::int32_t>(entry), value);
      }));
  // The zones are read and written in place in the image: no slot transfer.
  catalog.push_back(ListFamily(
      "exclusionzones", "exclusion zones of two 32-bit values, edited in place", ConstEXCLUSION_ZONE_NUMBER(),
      ConstEXCLUSION_ZONE_ELEMENTS(), [](int) { return 1; }, [](int) { return 1; },
      [](int zone, std::size_t element, void* value) {
        return _GetExclusionZoneElement(zone, static_cast<std::int32_t>(element), value);
      },
      [](int zone, std::size_t element, const void* value) {
        return _SetExclusionZoneElement(zone, static_cast<std::int32_t>(element), value);
      }));

  // The image places of the slots, from the library's region table.
  using e2::Region;
  namespace r = e2::regions;
  // Every key pushed above needs an entry here, since the lookup below uses at(), which throws for
  // a missing key. A new family therefore has to be added in both places.
  const std::map<std::string, std::vector<Region>> places{
      {"pins", {r::kTxcvrPins}},          {"status", {r::kTxcvrStatus}},
      {"settings", {r::kTxcvrSettings}},  {"menulocks", {r::kTxcvrSettings}},
      {"channels", {r::kChannels}},       {"labels", {r::kChannelLabels}},
      {"selcallin", {r::kSelcallInBox}},  {"selcallout", {r::kSelcallOutBox}},
      {"idbook", {r::kIDBookFirstBank, r::kIDBookSecondBank}},
      {"phonebook", {r::kPhoneBook}},     {"scantables", {r::kScanTables}},
      {"exclusionzones", {r::kExclusionZones}}};
  // Areas follow the order of the regions, so the lower ID book slots lie in the first bank. Each
  // region overwrites recordSize, which means that all regions of one family must share one slot
  // size.
  for (Family& family : catalog) {
    for (const Region& region : places.at(family.key)) {
      family.areas.push_back(Family::Area{region.offset, static_cast<int>(region.slots)});
      family.recordSize = region.slotSize;
    }
  }
  return catalog;
}

}  // namespace

// The static is initialized once, on the first call, and never changed afterwards. References and
// pointers to its families and elements thus hold for the rest of the run, and pointer differences
// within it give stable indexes.
const std::vector<Family>& Catalog() {
  static const std::vector<Family> catalog = BuildCatalog();
  return catalog;
}

std::vector<std::string> FamilyKeys() {
  std::vector<std::string> keys;
  for (const Family& family : Catalog()) {
    keys.push_back(family.key);
  }
  return keys;
}

// Matches the key exactly, case included. The reference stays valid because it leads into the
// shared catalog.
const Family& FamilyNamed(const std::string& key) {
  for (const Family& family : Catalog()) {
    if (family.key == key) {
      return family;
    }
  }
  throw Failure("unknown family " + InQuotes(key) + DidYouMean(key, FamilyKeys()));
}

// The result refers into the family passed in, so it may be given to that family's IndexOf but
// must not outlive it.
const Element& ElementNamed(const Family& family, const std::string& name, const std::string& where) {
  if (const Element* element = family.Find(name)) {
    return *element;
  }
  throw Failure(where + ": unknown element " + InQuotes(name) + " of " + family.key +
                DidYouMean(name, family.ElementNames()));
}

}  // namespace kavrel::tool
