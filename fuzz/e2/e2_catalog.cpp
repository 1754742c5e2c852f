#include "e2/e2_catalog.h"

#include "KavrelDLL.h"
#include "e2/families/channels.h"
#include "e2/families/id_book.h"
#include "e2/families/phone_book.h"
#include "e2/families/selcall_history.h"
#include "e2/families/menu_locks.h"
#include "e2/families/pins.h"
#include "e2/families/settings.h"
#include "e2/families/status.h"

namespace kavrel::fuzz::e2 {

std::int32_t SlotFamily::SlotCount() const {
  std::int32_t count = 0;
  for (const Area& area : areas) {
    count += static_cast<std::int32_t>(area.slots);
  }
  return count;
}

std::int64_t SlotFamily::SlotOffset(std::int32_t index) const {
  if (index < 0) {
    return -1;
  }
  const std::uint32_t slotSize = Records()[static_cast<std::size_t>(record)].size;
  std::int64_t remaining = index;
  for (const Area& area : areas) {
    if (remaining < area.slots) {
      return area.offset + remaining * slotSize;
    }
    remaining -= area.slots;
  }
  return -1;
}

namespace {

enum RecordId : int {
  kPins,
  kStatus,
  kSettings,
  kChannelLabel,
  kSelcallHistory,
  kIDBook,
  kPhoneBook,
  kChannel,
  kScanTable,
};

const Record kRecords[] = {
    {"TxcvrPins", 56},          {"TxcvrStatus", 120},    {"TxcvrSettings", 284},
    {"ChannelLabelRecord", 20}, {"SelcallHistoryRecord", 84}, {"IDBookRecord", 28},
    {"PhoneBookRecord", 44},    {"ChannelRecord", 16},   {"ScanTableRecord", 120},
};

// The single records take no index; these adapters give them the indexed shape.
std::int32_t ReadPins(std::int32_t) { return _ReadTxcvrPins(); }
std::int32_t WritePins(std::int32_t) { return _WriteTxcvrPins(); }
std::int32_t ReadStatus(std::int32_t) { return _ReadTxcvrStatus(); }
std::int32_t WriteStatus(std::int32_t) { return _WriteTxcvrStatus(); }
std::int32_t ReadSettings(std::int32_t) { return _ReadTxcvrSettings(); }
std::int32_t WriteSettings(std::int32_t) { return _WriteTxcvrSettings(); }

// Region offsets and slot counts as the documented region table gives them.
const std::vector<SlotFamily>& SlotFamilyList() {
  static const std::vector<SlotFamily> families{
      {"transceiver pins", kPins, {{4, 1}}, false, ReadPins, WritePins},
      {"transceiver status", kStatus, {{100, 1}}, false, ReadStatus, WriteStatus},
      {"transceiver settings", kSettings, {{400, 1}}, false, ReadSettings, WriteSettings},
      {"channel labels", kChannelLabel, {{1000, 128}}, true, _ReadChannelLabel, _WriteChannelLabel},
      {"selcall history in box", kSelcallHistory, {{3560, 30}}, true, _ReadSelcallHistoryInBox,
       _WriteSelcallHistoryInBox},
      {"selcall history out box", kSelcallHistory, {{6080, 30}}, true, _ReadSelcallHistoryOutBox,
       _WriteSelcallHistoryOutBox},
      {"ID book", kIDBook, {{8600, 50}, {21736, 50}}, true, _ReadIDBookEntry, _WriteIDBookEntry},
      {"phone book", kPhoneBook, {{10000, 50}}, true, _ReadPhoneBookEntry, _WritePhoneBookEntry},
      {"channels", kChannel, {{12200, 512}}, true, _ReadChannel, _WriteChannel},
      {"scan tables", kScanTable, {{20392, 8}}, true, _ReadScanTable, _WriteScanTable},
  };
  return families;
}

const NamedElements kNamed[] = {
    {"transceiver pins", kPins, kavrel::e2::pins::kFields.Fields(), _GetTxcvrPinsElement,
     _SetTxcvrPinsElement},
    {"transceiver status", kStatus, kavrel::e2::status::kFields.Fields(), _GetTxcvrStatusElement,
     _SetTxcvrStatusElement},
    {"transceiver settings", kSettings, kavrel::e2::settings::kFields.Fields(), _GetTxcvrSettingsElement,
     _SetTxcvrSettingsElement},
    {"menu locks", kSettings, kavrel::e2::menu_locks::kFields.Fields(), _GetTxcvrSettingsMenuLockElement,
     _SetTxcvrSettingsMenuLockElement},
    {"selcall history", kSelcallHistory, kavrel::e2::selcall_history::kFields.Fields(),
     _GetSelcallHistoryElement, _SetSelcallHistoryElement},
    {"ID book", kIDBook, kavrel::e2::id_book::kFields.Fields(), _GetIDBookEntryElement, _SetIDBookEntryElement},
    {"phone book", kPhoneBook, kavrel::e2::phone_book::kFields.Fields(), _GetPhoneBookEntryElement,
     _SetPhoneBookEntryElement},
    {"channels", kChannel, kavrel::e2::channels::kFields.Fields(), _GetChannelElement, _SetChannelElement},
};

const WholeText kWholeTexts[] = {
    {"channel labels", kChannelLabel, 20, _GetChannelLabel, _SetChannelLabel},
};

const NumberedWords kNumbered[] = {
    {"scan tables", kScanTable, 30, _GetScanTableElement, _SetScanTableElement},
};

const InPlaceWords kInPlace[] = {
    {21480, 32, 2, _GetExclusionZoneElement, _SetExclusionZoneElement},
};

}  // namespace

std::span<const Record> Records() { return kRecords; }
std::span<const SlotFamily> SlotFamilies() { return SlotFamilyList(); }
std::span<const NamedElements> NamedFamilies() { return kNamed; }
std::span<const WholeText> WholeTexts() { return kWholeTexts; }
std::span<const NumberedWords> NumberedFamilies() { return kNumbered; }
std::span<const InPlaceWords> InPlaceFamilies() { return kInPlace; }

std::span<const std::string_view> AllNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const NamedElements& family : NamedFamilies()) {
      for (const Field& field : family.fields) {
        all.push_back(field.name);
      }
    }
    return all;
  }();
  return names;
}

}  // namespace kavrel::fuzz::e2
