// The catalog of record families whose elements are reached by name: for each, its layout
// table and its exported get and set. The element benchmarks and the whole-image edit run
// over every family listed in NamedFamilies.
#pragma once

#include <cstdint>

#include "KavrelDLL.h"
#include "e2/channels.h"
#include "e2/id_book.h"
#include "e2/phone_book.h"
#include "e2/selcall_history.h"
#include "txcvr/menu_locks.h"
#include "txcvr/pins.h"
#include "txcvr/settings.h"
#include "txcvr/status.h"

namespace kavrel::bench {

struct Channels {
  static constexpr const char* kName = "channels";
  static constexpr const auto& kTable = e2::channels::kFields;
  static std::int32_t Get(const char* name, void* value) { return _GetChannelElement(name, value); }
  static std::int32_t Set(const char* name, const void* value) { return _SetChannelElement(name, value); }
};

struct SelcallHistory {
  static constexpr const char* kName = "selcall_history";
  static constexpr const auto& kTable = e2::selcall_history::kFields;
  static std::int32_t Get(const char* name, void* value) { return _GetSelcallHistoryElement(name, value); }
  static std::int32_t Set(const char* name, const void* value) { return _SetSelcallHistoryElement(name, value); }
};

struct IdBook {
  static constexpr const char* kName = "id_book";
  static constexpr const auto& kTable = e2::id_book::kFields;
  static std::int32_t Get(const char* name, void* value) { return _GetIDBookEntryElement(name, value); }
  static std::int32_t Set(const char* name, const void* value) { return _SetIDBookEntryElement(name, value); }
};

struct PhoneBook {
  static constexpr const char* kName = "phone_book";
  static constexpr const auto& kTable = e2::phone_book::kFields;
  static std::int32_t Get(const char* name, void* value) { return _GetPhoneBookEntryElement(name, value); }
  static std::int32_t Set(const char* name, const void* value) { return _SetPhoneBookEntryElement(name, value); }
};

struct Pins {
  static constexpr const char* kName = "pins";
  static constexpr const auto& kTable = txcvr::pins::kFields;
  static std::int32_t Get(const char* name, void* value) { return _GetTxcvrPinsElement(name, value); }
  static std::int32_t Set(const char* name, const void* value) { return _SetTxcvrPinsElement(name, value); }
};

struct Status {
  static constexpr const char* kName = "status";
  static constexpr const auto& kTable = txcvr::status::kFields;
  static std::int32_t Get(const char* name, void* value) { return _GetTxcvrStatusElement(name, value); }
  static std::int32_t Set(const char* name, const void* value) { return _SetTxcvrStatusElement(name, value); }
};

struct Settings {
  static constexpr const char* kName = "settings";
  static constexpr const auto& kTable = txcvr::settings::kFields;
  static std::int32_t Get(const char* name, void* value) { return _GetTxcvrSettingsElement(name, value); }
  static std::int32_t Set(const char* name, const void* value) { return _SetTxcvrSettingsElement(name, value); }
};

struct MenuLocks {
  static constexpr const char* kName = "menu_locks";
  static constexpr const auto& kTable = txcvr::menu_locks::kFields;
  static std::int32_t Get(const char* name, void* lock) { return _GetTxcvrSettingsMenuLockElement(name, lock); }
  static std::int32_t Set(const char* name, const void* lock) { return _SetTxcvrSettingsMenuLockElement(name, lock); }
};

template <class... Families>
struct FamilyList {};

using NamedFamilies = FamilyList<Channels, SelcallHistory, IdBook, PhoneBook, Pins, Status, Settings, MenuLocks>;

}  // namespace kavrel::bench
