/*
 * Builds the run-time table of record families once and answers lookups and calls against it.
 * Build combines a layout table, a slot rule and export pointers into one Family after another;
 * Families keeps the result for the life of the process and FindFamily searches it. The Family
 * methods then map a slot to an image offset or forward a call to the export that fits. Where a
 * family has a working record, Read must bring a slot in before Get, and Write must follow Set for
 * the change to reach the image.
 */
#include "catalog/e2_families.h"

#include <algorithm>
#include <array>
#include <utility>

#include "catalog/named_tables.h"
#include "e2/families/channel_labels.h"
#include "e2/families/exclusion_zones.h"
#include "e2/families/scan_tables.h"
#include "e2/slot_rule.h"

namespace kavrel::catalog {

// Rebuilds the Field from the element's own members, so the storage rule stays with Field and also
// covers elements that come from no layout table, such as list entries.
std::size_t Element::ValueSize() const { return Field{name, kind, offset, firstBit, width}.StorageBytes(); }

// Keeps the order of elements, so a name's position here is also the element number that Get and
// Set take.
std::vector<std::string> Family::ElementNames() const {
  std::vector<std::string> names;
  for (const Element& element : elements) {
    names.push_back(element.name);
  }
  return names;
}

// The result points into this family's own vector: it dangles once elements is changed or
// destroyed, and it is the kind of reference that IndexOf needs.
const Element* Family::Find(std::string_view name) const {
  for (const Element& element : elements) {
    if (element.name == name) {
      return &element;
    }
  }
  return nullptr;
}

// Works by address, not by name. The element must be one stored in this family's vector; a copy of
// it gives undefined pointer arithmetic.
std::size_t Family::IndexOf(const Element& element) const {
  return static_cast<std::size_t>(&element - elements.data());
}

// Treats the areas as one continuous index range. With areas of 3 and 5 slots, slot 4 skips the
// first area, leaving 1, and lands one record after the second area's start; slot 8 runs out of
// areas and gives -1.
std::int64_t Family::SlotOffset(std::int32_t slot) const {
  if (slot < 0) {
    return -1;
  }
  auto remaining = static_cast<std::uint32_t>(slot);
  for (const Area& area : areas) {
    if (remaining < area.slots) {
      // Both operands are widened first, so neither the product nor the sum can wrap at 32 bits.
      return static_cast<std::int64_t>(area.offset) + static_cast<std::int64_t>(remaining) * recordSize;
    }
    // Cannot wrap below zero, because the test above has shown that remaining is at least
    // area.slots.
    remaining -= area.slots;
  }
  return -1;
}

// The indexed export is preferred and a single record drops the slot number. With neither export
// the result is 1, so callers can run the same read, get, set and write sequence on in-place
// families without a special case.
std::int32_t Family::Read(std::int32_t slot) const {
  if (exports.readSlot != nullptr) {
    return exports.readSlot(slot);
  }
  return exports.readRecord != nullptr ? exports.readRecord() : 1;
}

std::int32_t Family::Write(std::int32_t slot) const {
  if (exports.writeSlot != nullptr) {
    return exports.writeSlot(slot);
  }
  return exports.writeRecord != nullptr ? exports.writeRecord() : 1;
}

// The index must be below elements.size(), as it is not checked here. Both number and name are
// passed on, because the shape decides which of them the export takes.
std::int32_t Family::Get(std::int32_t slot, std::size_t element, void* value) const {
  return Get(slot, static_cast<std::int32_t>(element), elements[element].name.c_str(), value);
}

std::int32_t Family::Set(std::int32_t slot, std::size_t element, const void* value) const {
  return Set(slot, static_cast<std::int32_t>(element), elements[element].name.c_str(), value);
}

// Only the in-place branch uses the slot. The other exports take no slot and act on the working
// record, so their result depends on the last Read.
std::int32_t Family::Get(std::int32_t slot, std::int32_t number, const char* name, void* value) const {
  switch (shape) {
    case Shape::kRecord: return exports.getNamed(name, value);
    case Shape::kText: return exports.getText(value);
    case Shape::kList: break;
  }
  // Only lists get here. The choice rests on getInPlace alone, also in Set, so the in-place get
  // and set must be filled in as a pair.
  return InPlace() ? exports.getInPlace(slot, number, value) : exports.getEntry(number, value);
}

std::int32_t Family::Set(std::int32_t slot, std::int32_t number, const char* name, const void* value) const {
  switch (shape) {
    case Shape::kRecord: return exports.setNamed(name, value);
    case Shape::kText: return exports.setText(value);
    case Shape::kList: break;
  }
  return InPlace() ? exports.setInPlace(slot, number, value) : exports.setEntry(number, value);
}

namespace {

// The name of the one export of those given that the family has; empty when it has none.
template <class... Function>
std::string_view NameOfTheOne(const Export<Function>&... exports) {
  // The fold runs left to right and each export that is set overwrites the name, so the last one
  // would win if a family had two for the same role.
  std::string_view name;
  ((name = exports.function != nullptr ? exports.name : name), ...);
  return name;
}

}  // namespace

// A new kind of export must be added to the matching list here, or its name stays empty.
ExportNames Family::ExportedNames() const {
  return ExportNames{
      .read = NameOfTheOne(exports.readSlot, exports.readRecord),
      .write = NameOfTheOne(exports.writeSlot, exports.writeRecord),
      .get = NameOfTheOne(exports.getNamed, exports.getText, exports.getEntry, exports.getInPlace),
      .set = NameOfTheOne(exports.setNamed, exports.setText, exports.setEntry, exports.setInPlace),
  };
}

namespace {

// The pins record's codes and PINs.
constexpr std::array<std::string_view, 6> kSecretPins{"PowerOnPin",    "ServiceEntryPin", "KillPassword",
                                                      "ScramblerCode", "HoppingCode",     "OEMPrivacyKey"};
// ElementsOf marks secrets by comparing names, so a misspelt one would match nothing and leave its
// element unmasked without any error. This check turns that into a failed build.
consteval bool EverySecretIsAPinsElement() {
  for (const std::string_view secret : kSecretPins) {
    const auto fields = e2::pins::kFields.Fields();
    if (std::none_of(fields.begin(), fields.end(), [secret](const Field& field) { return field.name == secret; })) {
      return false;
    }
  }
  return true;
}
static_assert(EverySecretIsAPinsElement(), "a secret names no element of the pins record");

// A single record gets a slot count of 0, which makes Slotted false, yet its area is still stored
// so that SlotOffset(0) finds it.
template <std::size_t RecordSize, std::size_t AreaCount>
void PlaceSlots(Family& family, const e2::SlotRule<RecordSize, AreaCount>& slots, bool single) {
  family.recordSize = static_cast<std::uint32_t>(RecordSize);
  // The rule's area order becomes the index order that SlotOffset walks.
  for (const e2::Region& area : slots.Areas()) {
    family.areas.push_back(Area{area.offset, area.slots});
  }
  family.slots = single ? 0 : slots.Count();
}

template <class Table>
std::vector<Element> ElementsOf(std::span<const std::string_view> secrets = {}) {
  std::vector<Element> elements;
  for (const Field& field : Table::kTable.Fields()) {
    const bool secret = std::find(secrets.begin(), secrets.end(), field.name) != secrets.end();
    // The name is copied into a std::string because Get and Set hand it on as a C string, and a
    // string_view does not promise a terminator.
    elements.push_back(Element{std::string(field.name), field.kind, field.offset, field.firstBit, field.width, secret});
  }
  return elements;
}

// Leaves slots, recordSize, areas and elements at their defaults; the caller must still run
// PlaceSlots and fill the elements.
Family Described(std::string key, std::string description, std::string record, Shape shape, Exports exports) {
  Family family;
  family.key = std::move(key);
  family.description = std::move(description);
  family.record = std::move(record);
  family.shape = shape;
  family.exports = exports;
  return family;
}

// A family of named elements through the table's get and set.
template <class Table>
Family Named(std::string key, std::string description, std::string record, Exports transfer,
             std::span<const std::string_view> secrets = {}) {
  // transfer is a copy, so adding the access pair leaves the caller's Exports as it was, and one
  // transfer pair can serve two families.
  transfer.getNamed = Table::kGet;
  transfer.setNamed = Table::kSet;
  Family family = Described(std::move(key), std::move(description), std::move(record), Shape::kRecord, transfer);
  // A view, not a copy: the rows belong to the layout table, which has static storage because it
  // is bound as a reference template argument.
  family.fields = Table::kTable.Fields();
  family.elements = ElementsOf<Table>(secrets);
  return family;
}

// Numbered 32-bit little-endian entries at 4-byte steps from the slot's start.
std::vector<Element> NumberedEntries(std::size_t slotBytes) {
  std::vector<Element> elements;
  constexpr Field kEntry = Word("", 0);
  // Slots of 8 bytes give entry "0" at offset 0 and "1" at offset 4. The test looks at where an
  // entry starts, so slotBytes must be a multiple of the entry size.
  for (std::size_t i = 0; i * kEntry.StorageBytes() < slotBytes; ++i) {
    elements.push_back(Element{std::to_string(i), kEntry.kind, static_cast<std::uint16_t>(i * kEntry.StorageBytes()),
                               kEntry.firstBit, kEntry.width});
  }
  return elements;
}

// The order of the push_back calls is the order that Families reports. Each family must be
// complete before its push_back, which moves it away.
std::vector<Family> Build() {
  namespace e2 = kavrel::e2;
  std::vector<Family> families;

  Family pins = Named<named::Pins>(
      "pins", "transceiver pins record: identity and access codes", "TxcvrPins",
      {.readRecord = KAVREL_EXPORT(_ReadTxcvrPins), .writeRecord = KAVREL_EXPORT(_WriteTxcvrPins)}, kSecretPins);
  PlaceSlots(pins, e2::pins::kSlot, true);
  families.push_back(std::move(pins));

  Family status = Named<named::Status>(
      "status", "transceiver status record", "TxcvrStatus",
      {.readRecord = KAVREL_EXPORT(_ReadTxcvrStatus), .writeRecord = KAVREL_EXPORT(_WriteTxcvrStatus)});
  PlaceSlots(status, e2::status::kSlot, true);
  families.push_back(std::move(status));

  const Exports settingsTransfer{.readRecord = KAVREL_EXPORT(_ReadTxcvrSettings),
                                 .writeRecord = KAVREL_EXPORT(_WriteTxcvrSettings)};
  Family settings = Named<named::Settings>("settings", "transceiver settings record (without the menu locks)",
                                           "TxcvrSettings", settingsTransfer);
  PlaceSlots(settings, e2::settings::kSlot, true);
  families.push_back(std::move(settings));

  // Shares the transfer exports and the slot with settings, so a Write through either family
  // stores the same working record, including changes set through the other.
  Family locks =
      Named<named::MenuLocks>("menulocks", "menu lock bytes of the settings record", "TxcvrSettings", settingsTransfer);
  PlaceSlots(locks, e2::settings::kSlot, true);
  families.push_back(std::move(locks));

  Family channels =
      Named<named::Channels>("channels", "channel records", "ChannelRecord",
                             {.readSlot = KAVREL_EXPORT(_ReadChannel), .writeSlot = KAVREL_EXPORT(_WriteChannel)});
  PlaceSlots(channels, e2::channels::kSlots, false);
  families.push_back(std::move(channels));

  Family labels = Described("labels", "channel labels, one text each", "ChannelLabelRecord", Shape::kText,
                            {.readSlot = KAVREL_EXPORT(_ReadChannelLabel),
                             .writeSlot = KAVREL_EXPORT(_WriteChannelLabel),
                             .getText = KAVREL_EXPORT(_GetChannelLabel),
                             .setText = KAVREL_EXPORT(_SetChannelLabel)});
  PlaceSlots(labels, e2::channel_labels::kSlots, false);
  // Needs recordSize, so PlaceSlots has to run first. The width is a single byte, which limits a
  // label slot to 255 bytes.
  labels.elements = {Element{"label", FieldKind::kText, 0, 0, static_cast<std::uint8_t>(labels.recordSize)}};
  families.push_back(std::move(labels));

  Family inBox = Named<named::SelcallHistory>(
      "selcallin", "selcall history in box", "SelcallHistoryRecord",
      {.readSlot = KAVREL_EXPORT(_ReadSelcallHistoryInBox), .writeSlot = KAVREL_EXPORT(_WriteSelcallHistoryInBox)});
  PlaceSlots(inBox, e2::selcall_history::kInBox, false);
  families.push_back(std::move(inBox));

  // Shares the working record and the get and set with the in box, so Get delivers whichever box
  // was read last.
  Family outBox = Named<named::SelcallHistory>(
      "selcallout", "selcall history out box", "SelcallHistoryRecord",
      {.readSlot = KAVREL_EXPORT(_ReadSelcallHistoryOutBox), .writeSlot = KAVREL_EXPORT(_WriteSelcallHistoryOutBox)});
  PlaceSlots(outBox, e2::selcall_history::kOutBox, false);
  families.push_back(std::move(outBox));

  Family idBook = Named<named::IdBook>(
      "idbook", "ID book entries (two banks of the image)", "IDBookRecord",
      {.readSlot = KAVREL_EXPORT(_ReadIDBookEntry), .writeSlot = KAVREL_EXPORT(_WriteIDBookEntry)});
  PlaceSlots(idBook, e2::id_book::kSlots, false);
  families.push_back(std::move(idBook));

  Family phoneBook = Named<named::PhoneBook>(
      "phonebook", "phone book entries", "PhoneBookRecord",
      {.readSlot = KAVREL_EXPORT(_ReadPhoneBookEntry), .writeSlot = KAVREL_EXPORT(_WritePhoneBookEntry)});
  PlaceSlots(phoneBook, e2::phone_book::kSlots, false);
  families.push_back(std::move(phoneBook));

  Family scanTables = Described("scantables", "scan tables of numbered 32-bit entries", "ScanTableRecord", Shape::kList,
                                {.readSlot = KAVREL_EXPORT(_ReadScanTable),
                                 .writeSlot = KAVREL_EXPORT(_WriteScanTable),
                                 .getEntry = KAVREL_EXPORT(_GetScanTableElement),
                                 .setEntry = KAVREL_EXPORT(_SetScanTableElement)});
  PlaceSlots(scanTables, e2::scan_tables::kSlots, false);
  // The entry count comes from recordSize; before PlaceSlots it would be 0 and the list empty.
  scanTables.elements = NumberedEntries(scanTables.recordSize);
  families.push_back(std::move(scanTables));

  // The zones are read and written in place in the image: no working record, no transfer.
  Family zones = Described(
      "exclusionzones", "exclusion zones of two 32-bit values, edited in place", "", Shape::kList,
      {.getInPlace = KAVREL_EXPORT(_GetExclusionZoneElement), .setInPlace = KAVREL_EXPORT(_SetExclusionZoneElement)});
  PlaceSlots(zones, e2::exclusion_zones::kSlots, false);
  zones.elements = NumberedEntries(zones.recordSize);
  families.push_back(std::move(zones));

  return families;
}

}  // namespace

std::span<const Family> Families() {
  // Initialised on the first call, which C++ makes thread-safe, and const afterwards, so spans and
  // Family pointers stay valid until static destruction.
  static const std::vector<Family> families = Build();
  return families;
}

const Family* FindFamily(std::string_view key) {
  for (const Family& family : Families()) {
    if (family.key == key) {
      return &family;
    }
  }
  return nullptr;
}

}  // namespace kavrel::catalog
