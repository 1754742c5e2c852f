// Exports: the transceiver status record.
#include "KavrelDLL.h"
#include "e2/families/status.h"

namespace status = kavrel::txcvr::status;

int32_t _ReadTxcvrStatus() { return status::Read(); }
int32_t _WriteTxcvrStatus() { return status::Write(); }
int32_t _GetTxcvrStatusElement(const char* name, void* value) { return status::GetElement(name, value); }
int32_t _SetTxcvrStatusElement(const char* name, const void* value) { return status::SetElement(name, value); }
