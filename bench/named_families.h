// The catalog of record families whose elements are reached by name: for each, its layout
// table and its exported get and set. The element benchmarks and the whole-image edit run
// over every family listed in NamedFamilies.
#pragma once

#include <cstdint>

#include "KavrelDLL.h"
#include "e2/families/channels.h"
#include "e2/families/id_book.h"
#include "e2/families/phone_book.h"
#include "e2/families/selcall_history.h"
#include "e2/families/menu_locks.h"
#include "e2/families/pins.h"
#include "e2/families/settings.h"
#include "e2/families/status.h"

namespace kavrel::bench {

// A family: its layout table and its two exports.
template <const auto& kFamilyTable, std::int32_t (*kGet)(const char*, void*),
          std::int32_t (*kSet)(const char*, const void*)>
struct NamedFamily {
  static constexpr const auto& kTable = kFamilyTable;
  static std::int32_t Get(const char* name, void* value) { return kGet(name, value); }
  static std::int32_t Set(const char* name, const void* value) { return kSet(name, value); }
};

struct Channels : NamedFamily<e2::channels::kFields, _GetChannelElement, _SetChannelElement> {
  static constexpr const char* kName = "channels";
};
struct SelcallHistory
    : NamedFamily<e2::selcall_history::kFields, _GetSelcallHistoryElement, _SetSelcallHistoryElement> {
  static constexpr const char* kName = "selcall_history";
};
struct IdBook : NamedFamily<e2::id_book::kFields, _GetIDBookEntryElement, _SetIDBookEntryElement> {
  static constexpr const char* kName = "id_book";
};
struct PhoneBook : NamedFamily<e2::phone_book::kFields, _GetPhoneBookEntryElement, _SetPhoneBookEntryElement> {
  static constexpr const char* kName = "phone_book";
};
struct Pins : NamedFamily<e2::pins::kFields, _GetTxcvrPinsElement, _SetTxcvrPinsElement> {
  static constexpr const char* kName = "pins";
};
struct Status : NamedFamily<e2::status::kFields, _GetTxcvrStatusElement, _SetTxcvrStatusElement> {
  static constexpr const char* kName = "status";
};
struct Settings : NamedFamily<e2::settings::kFields, _GetTxcvrSettingsElement, _SetTxcvrSettingsElement> {
  static constexpr const char* kName = "settings";
};
struct MenuLocks
    : NamedFamily<e2::menu_locks::kFields, _GetTxcvrSettingsMenuLockElement, _SetTxcvrSettingsMenuLockElement> {
  static constexpr const char* kName = "menu_locks";
};

template <class... Families>
struct FamilyList {};

using NamedFamilies = FamilyList<Channels, SelcallHistory, IdBook, PhoneBook, Pins, Status, Settings, MenuLocks>;

}  // namespace kavrel::bench
