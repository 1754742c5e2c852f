// Exports: the transceiver settings record and its menu lock map.
#include "KavrelDLL.h"
#include "e2/families/menu_locks.h"
#include "e2/families/settings.h"

namespace settings = kavrel::txcvr::settings;
namespace menu_locks = kavrel::txcvr::menu_locks;

int32_t _ReadTxcvrSettings() { return settings::Read(); }
int32_t _WriteTxcvrSettings() { return settings::Write(); }
int32_t _GetTxcvrSettingsElement(const char* name, void* value) { return settings::GetElement(name, value); }
int32_t _SetTxcvrSettingsElement(const char* name, const void* value) { return settings::SetElement(name, value); }
int32_t _GetTxcvrSettingsMenuLockElement(const char* name, void* lock) { return menu_locks::GetElement(name, lock); }
int32_t _SetTxcvrSettingsMenuLockElement(const char* name, const void* lock) {
  return menu_locks::SetElement(name, lock);
}
