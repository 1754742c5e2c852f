// Exports: scan tables, moved as whole slots and accessed entry by entry on the working record.
#include "KavrelDLL.h"
#include "e2/families/scan_tables.h"

namespace scan_tables = kavrel::e2::scan_tables;

int32_t _ReadScanTable(int32_t index) { return scan_tables::Read(index); }
int32_t _WriteScanTable(int32_t index) { return scan_tables::Write(index); }
int32_t _GetScanTableElement(int32_t slot, void* value) { return scan_tables::GetEntry(slot, value); }
int32_t _SetScanTableElement(int32_t slot, const void* value) { return scan_tables::SetEntry(slot, value); }
