// Exports: the transceiver settings record and its menu lock map, two tables over one
// working record; the read and write move the whole record, the menu lock map with it.
#include "KavrelDLL.h"
#include "e2/families/menu_locks.h"
#include "e2/working_records.h"

namespace e2 = kavrel::e2;

int32_t _ReadTxcvrSettings() { return e2::records::settings.Read(e2::settings::kSlot); }
int32_t _WriteTxcvrSettings() { return e2::records::settings.Write(e2::settings::kSlot); }
int32_t _GetTxcvrSettingsElement(const char* name, void* value) {
  return e2::records::settings.Get<e2::settings::kFields>(name, value);
}
int32_t _SetTxcvrSettingsElement(const char* name, const void* value) {
  return e2::records::settings.Set<e2::settings::kFields>(name, value);
}
int32_t _GetTxcvrSettingsMenuLockElement(const char* name, void* lock) {
  return e2::records::settings.Get<e2::menu_locks::kFields>(name, lock);
}
int32_t _SetTxcvrSettingsMenuLockElement(const char* name, const void* lock) {
  return e2::records::settings.Set<e2::menu_locks::kFields>(name, lock);
}
