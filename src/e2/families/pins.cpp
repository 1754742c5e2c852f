/*
 * Forwards each call to one working record, bound at compile time to its region and field table.
 * There is one record, so no call takes an index.
 */
#include "e2/families/pins.h"

#include "e2/single_record.h"

namespace kavrel::txcvr::pins {
namespace {
constinit SingleRecord<e2::regions::kTxcvrPins, kFields> workingRecord;
}  // namespace

std::int32_t Read() { return workingRecord.Read(); }
std::int32_t Write() { return workingRecord.Write(); }
std::int32_t GetElement(const char* name, void* value) { return workingRecord.Get(name, value); }
std::int32_t SetElement(const char* name, const void* value) { return workingRecord.Set(name, value); }

}  // namespace kavrel::txcvr::pins
