/*
 * Passes the ID book calls to one shared working record. Only Read and Write take an index; the
 * element calls act on whatever the record holds, so Read comes before them and Write after.
 */
#include "e2/families/id_book.h"

#include "e2/indexed_record.h"

namespace kavrel::e2::id_book {
namespace {
// Indexes 0 to 49 address the first bank, 50 to 99 the second.
constinit IndexedRecord<kFields, 2> workingRecord{{regions::kIDBookFirstBank, regions::kIDBookSecondBank}};
}  // namespace

std::int32_t Read(std::int32_t index) { return workingRecord.Read(index); }
std::int32_t Write(std::int32_t index) { return workingRecord.Write(index); }
std::int32_t GetElement(const char* name, void* value) { return workingRecord.Get(name, value); }
std::int32_t SetElement(const char* name, const void* value) { return workingRecord.Set(name, value); }

}  // namespace kavrel::e2::id_book
