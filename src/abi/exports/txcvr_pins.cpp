// Exports: the transceiver pins record.
#include "KavrelDLL.h"
#include "e2/working_records.h"

namespace e2 = kavrel::e2;

// There is a single slot, so no index is taken. Elements are reached by name in the working
// record, and a set needs _WriteTxcvrPins to reach the slot.
int32_t _ReadTxcvrPins() { return e2::records::pins.Read(e2::pins::kSlot); }
int32_t _WriteTxcvrPins() { return e2::records::pins.Write(e2::pins::kSlot); }
int32_t _GetTxcvrPinsElement(const char* name, void* value) {
  return e2::records::pins.Get<e2::pins::kFields>(name, value);
}
int32_t _SetTxcvrPinsElement(const char* name, const void* value) {
  return e2::records::pins.Set<e2::pins::kFields>(name, value);
}
