/*
 * Holds the one status record in memory: Read fills it from the image, named elements are got and
 * set there, and Write stores it back.
 */
#include "e2/families/status.h"

#include "e2/single_record.h"

namespace kavrel::txcvr::status {
namespace {
constinit SingleRecord<e2::regions::kTxcvrStatus, kFields> workingRecord;
}  // namespace

std::int32_t Read() { return workingRecord.Read(); }
std::int32_t Write() { return workingRecord.Write(); }
std::int32_t GetElement(const char* name, void* value) { return workingRecord.Get(name, value); }
std::int32_t SetElement(const char* name, const void* value) { return workingRecord.Set(name, value); }

}  // namespace kavrel::txcvr::status
