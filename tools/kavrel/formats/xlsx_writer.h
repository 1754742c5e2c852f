// Workbooks (.xlsx) written with libxlsxwriter: one sheet per OutputSheet, the header row
// frozen, numbers as number cells, and every text column formatted as text ("@"), so that
// what a technician types into it later stays a text too.
#pragma once

#include <string>
#include <vector>

#include "formats/sheet_output.h"

namespace kavrel::tool {

// The workbook's bytes; a Failure naming `target` when libxlsxwriter refuses a sheet or a
// cell (a name it does not take, a text longer than a cell holds).
std::string XlsxWorkbook(const std::vector<OutputSheet>& sheets, const std::string& target);

}  // namespace kavrel::tool
