#include "support/family_calls.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

#include "KavrelDLL.h"

namespace kavrel::test {
namespace {

// Adapters from the exports' own shapes to the shape of FamilyCalls.
template <std::int32_t (*Get)(const char*, void*)>
std::int32_t ByName(std::int32_t, std::int32_t, const char* name, void* buffer) {
  return Get(name, buffer);
}
template <std::int32_t (*Set)(const char*, const void*)>
std::int32_t ByNameSet(std::int32_t, std::int32_t, const char* name, const void* buffer) {
  return Set(name, buffer);
}

std::int32_t PinsRead(std::int32_t) { return _ReadTxcvrPins(); }
std::int32_t PinsWrite(std::int32_t) { return _WriteTxcvrPins(); }
std::int32_t StatusRead(std::int32_t) { return _ReadTxcvrStatus(); }
std::int32_t StatusWrite(std::int32_t) { return _WriteTxcvrStatus(); }
std::int32_t SettingsRead(std::int32_t) { return _ReadTxcvrSettings(); }
std::int32_t SettingsWrite(std::int32_t) { return _WriteTxcvrSettings(); }

std::int32_t LabelGet(std::int32_t, std::int32_t, const char*, void* buffer) { return _GetChannelLabel(buffer); }
std::int32_t LabelSet(std::int32_t, std::int32_t, const char*, const void* buffer) {
  return _SetChannelLabel(buffer);
}
std::int32_t EntryGet(std::int32_t, std::int32_t entry, const char*, void* buffer) {
  return _GetScanTableElement(entry, buffer);
}
std::int32_t EntrySet(std::int32_t, std::int32_t entry, const char*, const void* buffer) {
  return _SetScanTableElement(entry, buffer);
}
std::int32_t ZoneGet(std::int32_t zone, std::int32_t element, const char*, void* buffer) {
  return _GetExclusionZoneElement(zone, element, buffer);
}
std::int32_t ZoneSet(std::int32_t zone, std::int32_t element, const char*, const void* buffer) {
  return _SetExclusionZoneElement(zone, element, buffer);
}

FamilyCalls Calls(const char* key, std::int32_t (*read)(std::int32_t), std::int32_t (*write)(std::int32_t),
                  decltype(FamilyCalls::get) get, decltype(FamilyCalls::set) set) {
  const DocFamily* layout = DocFamilyByKey(key);
  if (layout == nullptr) {
    throw std::logic_error(std::string("no documented family ") + key);
  }
  return {layout, read, write, get, set};
}

const std::array<FamilyCalls, 12>& Table() {
  static const std::array<FamilyCalls, 12> table{
      Calls("pins", PinsRead, PinsWrite, ByName<_GetTxcvrPinsElement>, ByNameSet<_SetTxcvrPinsElement>),
      Calls("status", StatusRead, StatusWrite, ByName<_GetTxcvrStatusElement>, ByNameSet<_SetTxcvrStatusElement>),
      Calls("settings", SettingsRead, SettingsWrite, ByName<_GetTxcvrSettingsElement>,
            ByNameSet<_SetTxcvrSettingsElement>),
      Calls("menulocks", SettingsRead, SettingsWrite, ByName<_GetTxcvrSettingsMenuLockElement>,
            ByNameSet<_SetTxcvrSettingsMenuLockElement>),
      Calls("channels", _ReadChannel, _WriteChannel, ByName<_GetChannelElement>, ByNameSet<_SetChannelElement>),
      Calls("labels", _ReadChannelLabel, _WriteChannelLabel, LabelGet, LabelSet),
      Calls("selcallin", _ReadSelcallHistoryInBox, _WriteSelcallHistoryInBox, ByName<_GetSelcallHistoryElement>,
            ByNameSet<_SetSelcallHistoryElement>),
      Calls("selcallout", _ReadSelcallHistoryOutBox, _WriteSelcallHistoryOutBox,
            ByName<_GetSelcallHistoryElement>, ByNameSet<_SetSelcallHistoryElement>),
      Calls("idbook", _ReadIDBookEntry, _WriteIDBookEntry, ByName<_GetIDBookEntryElement>,
            ByNameSet<_SetIDBookEntryElement>),
      Calls("phonebook", _ReadPhoneBookEntry, _WritePhoneBookEntry, ByName<_GetPhoneBookEntryElement>,
            ByNameSet<_SetPhoneBookEntryElement>),
      Calls("scantables", _ReadScanTable, _WriteScanTable, EntryGet, EntrySet),
      Calls("exclusionzones", nullptr, nullptr, ZoneGet, ZoneSet),
  };
  return table;
}

}  // namespace

std::span<const FamilyCalls> AllFamilyCalls() { return Table(); }

std::vector<const FamilyCalls*> EveryFamily() {
  std::vector<const FamilyCalls*> families;
  for (const FamilyCalls& calls : Table()) {
    families.push_back(&calls);
  }
  return families;
}

std::vector<const FamilyCalls*> FamiliesWithWorkingRecords() {
  std::vector<const FamilyCalls*> families = EveryFamily();
  std::erase_if(families, [](const FamilyCalls* calls) { return calls->InPlace(); });
  return families;
}

const FamilyCalls& FamilyCallsFor(const char* key) {
  for (const FamilyCalls& calls : Table()) {
    if (std::strcmp(calls.key(), key) == 0) {
      return calls;
    }
  }
  throw std::logic_error(std::string("no family calls for ") + key);
}

}  // namespace kavrel::test
