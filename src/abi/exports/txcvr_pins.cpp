// Exports: the transceiver pins record.
#include "KavrelDLL.h"
#include "e2/families/pins.h"

namespace pins = kavrel::txcvr::pins;

int32_t _ReadTxcvrPins() { return pins::Read(); }
int32_t _WriteTxcvrPins() { return pins::Write(); }
int32_t _GetTxcvrPinsElement(const char* name, void* value) { return pins::GetElement(name, value); }
int32_t _SetTxcvrPinsElement(const char* name, const void* value) { return pins::SetElement(name, value); }
