// Exports: scan tables, moved as whole slots and accessed entry by entry on the working record.
#include "KavrelDLL.h"
#include "e2/working_records.h"

namespace e2 = kavrel::e2;
using e2::records::scanTable;

int32_t _ReadScanTable(int32_t index) { return scanTable.Read(e2::scan_tables::kSlots, index); }
int32_t _WriteScanTable(int32_t index) { return scanTable.Write(e2::scan_tables::kSlots, index); }
int32_t _GetScanTableElement(int32_t slot, void* value) { return scanTable.GetWord(slot, value); }
int32_t _SetScanTableElement(int32_t slot, const void* value) { return scanTable.SetWord(slot, value); }
