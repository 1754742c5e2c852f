#include "e2/families/settings.h"

#include "e2/settings_record.h"

namespace kavrel::txcvr::settings {

// The read and write move the whole record, the menu lock map with it.
std::int32_t Read() { return WorkingRecord().Read(); }
std::int32_t Write() { return WorkingRecord().Write(); }
std::int32_t GetElement(const char* name, void* value) { return WorkingRecord().Get(name, value); }
std::int32_t SetElement(const char* name, const void* value) { return WorkingRecord().Set(name, value); }

}  // namespace kavrel::txcvr::settings
