// The record families whose elements are reached by name, as compile-time types: for each,
// the library's layout table and its exported get and set with their names. Benchmarks instantiate code per
// table from these types; the run-time catalog (e2_families.h) takes its named families
// from them too.
#pragma once

#include <cstdint>
#include <string_view>

#include "KavrelDLL.h"
#include "catalog/export.h"
#include "e2/families/channels.h"
#include "e2/families/id_book.h"
#include "e2/families/menu_locks.h"
#include "e2/families/phone_book.h"
#include "e2/families/pins.h"
#include "e2/families/selcall_history.h"
#include "e2/families/settings.h"
#include "e2/families/status.h"

namespace kavrel::catalog {

using GetNamedExport = Export<decltype(_GetChannelElement)>;
using SetNamedExport = Export<decltype(_SetChannelElement)>;

// A layout table; each named family below adds its name (kName) and the two exports that
// reach its elements (kGet, kSet).
template <const auto& kLayout>
struct NamedTable {
  static constexpr const auto& kTable = kLayout;
};

namespace named {
struct Channels : NamedTable<e2::channels::kFields> {
  static constexpr std::string_view kName = "channels";
  static constexpr GetNamedExport kGet = KAVREL_EXPORT(_GetChannelElement);
  static constexpr SetNamedExport kSet = KAVREL_EXPORT(_SetChannelElement);
};
// Both selcall history boxes: one working record, one table, one get and set.
struct SelcallHistory : NamedTable<e2::selcall_history::kFields> {
  static constexpr std::string_view kName = "selcall_history";
  static constexpr GetNamedExport kGet = KAVREL_EXPORT(_GetSelcallHistoryElement);
  static constexpr SetNamedExport kSet = KAVREL_EXPORT(_SetSelcallHistoryElement);
};
struct IdBook : NamedTable<e2::id_book::kFields> {
  static constexpr std::string_view kName = "id_book";
  static constexpr GetNamedExport kGet = KAVREL_EXPORT(_GetIDBookEntryElement);
  static constexpr SetNamedExport kSet = KAVREL_EXPORT(_SetIDBookEntryElement);
};
struct PhoneBook : NamedTable<e2::phone_book::kFields> {
  static constexpr std::string_view kName = "phone_book";
  static constexpr GetNamedExport kGet = KAVREL_EXPORT(_GetPhoneBookEntryElement);
  static constexpr SetNamedExport kSet = KAVREL_EXPORT(_SetPhoneBookEntryElement);
};
struct Pins : NamedTable<e2::pins::kFields> {
  static constexpr std::string_view kName = "pins";
  static constexpr GetNamedExport kGet = KAVREL_EXPORT(_GetTxcvrPinsElement);
  static constexpr SetNamedExport kSet = KAVREL_EXPORT(_SetTxcvrPinsElement);
};
struct Status : NamedTable<e2::status::kFields> {
  static constexpr std::string_view kName = "status";
  static constexpr GetNamedExport kGet = KAVREL_EXPORT(_GetTxcvrStatusElement);
  static constexpr SetNamedExport kSet = KAVREL_EXPORT(_SetTxcvrStatusElement);
};
struct Settings : NamedTable<e2::settings::kFields> {
  static constexpr std::string_view kName = "settings";
  static constexpr GetNamedExport kGet = KAVREL_EXPORT(_GetTxcvrSettingsElement);
  static constexpr SetNamedExport kSet = KAVREL_EXPORT(_SetTxcvrSettingsElement);
};
struct MenuLocks : NamedTable<e2::menu_locks::kFields> {
  static constexpr std::string_view kName = "menu_locks";
  static constexpr GetNamedExport kGet = KAVREL_EXPORT(_GetTxcvrSettingsMenuLockElement);
  static constexpr SetNamedExport kSet = KAVREL_EXPORT(_SetTxcvrSettingsMenuLockElement);
};
}  // namespace named

template <class... Tables>
struct TableList {};

// Every named table once.
using NamedTables = TableList<named::Channels, named::SelcallHistory, named::IdBook, named::PhoneBook, named::Pins,
                              named::Status, named::Settings, named::MenuLocks>;

}  // namespace kavrel::catalog
