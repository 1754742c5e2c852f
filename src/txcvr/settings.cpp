#include "txcvr/settings.h"

#include "txcvr/settings_record.h"

namespace kavrel::txcvr::settings {
namespace {
constinit SettingsRecord workingRecord;
}  // namespace

SettingsRecord& WorkingRecord() { return workingRecord; }

// The read and write move the whole record, the menu lock map with it.
std::int32_t Read() { return workingRecord.Read(); }
std::int32_t Write() { return workingRecord.Write(); }
std::int32_t GetElement(const char* name, void* value) { return workingRecord.Get(name, value); }
std::int32_t SetElement(const char* name, const void* value) { return workingRecord.Set(name, value); }

}  // namespace kavrel::txcvr::settings
