/*
 * Reaches the locks by name inside the settings working record, so a lock set here shares that
 * record with the other settings elements.
 */
#include "e2/families/menu_locks.h"

#include "engine/element_access.h"
#include "e2/settings_record.h"

namespace kavrel::txcvr::menu_locks {

std::int32_t GetElement(const char* name, void* value) {
  return kavrel::GetElement(kFields, settings::WorkingRecord().bytes(), name, value);
}
std::int32_t SetElement(const char* name, const void* value) {
  return kavrel::SetElement(kFields, settings::WorkingRecord().bytes(), name, value);
}

}  // namespace kavrel::txcvr::menu_locks
