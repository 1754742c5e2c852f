// The record families whose elements are reached by name, as compile-time types: for each,
// the library's layout table and its exported get and set. Benchmarks instantiate code per
// table from these types; the run-time catalog (e2_families.h) takes its named families
// from them too.
#pragma once

#include <cstdint>
#include <string_view>

#include "KavrelDLL.h"
#include "e2/families/channels.h"
#include "e2/families/id_book.h"
#include "e2/families/menu_locks.h"
#include "e2/families/phone_book.h"
#include "e2/families/pins.h"
#include "e2/families/selcall_history.h"
#include "e2/families/settings.h"
#include "e2/families/status.h"

namespace kavrel::catalog {

using GetNamedExport = decltype(&_GetChannelElement);
using SetNamedExport = decltype(&_SetChannelElement);

// A layout table and the two exports that reach its elements. kName is the table's name.
template <const auto& kLayout, GetNamedExport kGetExport, SetNamedExport kSetExport>
struct NamedTable {
  static constexpr const auto& kTable = kLayout;
  static constexpr GetNamedExport kGet = kGetExport;
  static constexpr SetNamedExport kSet = kSetExport;
  static std::int32_t Get(const char* name, void* value) { return kGetExport(name, value); }
  static std::int32_t Set(const char* name, const void* value) { return kSetExport(name, value); }
};

namespace named {
struct Channels : NamedTable<e2::channels::kFields, _GetChannelElement, _SetChannelElement> {
  static constexpr std::string_view kName = "channels";
};
// Both selcall history boxes: one working record, one table, one get and set.
struct SelcallHistory : NamedTable<e2::selcall_history::kFields, _GetSelcallHistoryElement, _SetSelcallHistoryElement> {
  static constexpr std::string_view kName = "selcall_history";
};
struct IdBook : NamedTable<e2::id_book::kFields, _GetIDBookEntryElement, _SetIDBookEntryElement> {
  static constexpr std::string_view kName = "id_book";
};
struct PhoneBook : NamedTable<e2::phone_book::kFields, _GetPhoneBookEntryElement, _SetPhoneBookEntryElement> {
  static constexpr std::string_view kName = "phone_book";
};
struct Pins : NamedTable<e2::pins::kFields, _GetTxcvrPinsElement, _SetTxcvrPinsElement> {
  static constexpr std::string_view kName = "pins";
};
struct Status : NamedTable<e2::status::kFields, _GetTxcvrStatusElement, _SetTxcvrStatusElement> {
  static constexpr std::string_view kName = "status";
};
struct Settings : NamedTable<e2::settings::kFields, _GetTxcvrSettingsElement, _SetTxcvrSettingsElement> {
  static constexpr std::string_view kName = "settings";
};
struct MenuLocks
    : NamedTable<e2::menu_locks::kFields, _GetTxcvrSettingsMenuLockElement, _SetTxcvrSettingsMenuLockElement> {
  static constexpr std::string_view kName = "menu_locks";
};
}  // namespace named

template <class... Tables>
struct TableList {};

// Every named table once.
using NamedTables = TableList<named::Channels, named::SelcallHistory, named::IdBook, named::PhoneBook, named::Pins,
                              named::Status, named::Settings, named::MenuLocks>;

}  // namespace kavrel::catalog
