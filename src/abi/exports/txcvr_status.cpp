// Exports: the transceiver status record.
#include "KavrelDLL.h"
#include "e2/working_records.h"

namespace e2 = kavrel::e2;

// The status record has one slot and its own working record, so reading it does not disturb the
// pins or settings records. Get and Set share one field table.
int32_t _ReadTxcvrStatus() { return e2::records::status.Read(e2::status::kSlot); }
int32_t _WriteTxcvrStatus() { return e2::records::status.Write(e2::status::kSlot); }
int32_t _GetTxcvrStatusElement(const char* name, void* value) {
  return e2::records::status.Get<e2::status::kFields>(name, value);
}
int32_t _SetTxcvrStatusElement(const char* name, const void* value) {
  return e2::records::status.Set<e2::status::kFields>(name, value);
}
