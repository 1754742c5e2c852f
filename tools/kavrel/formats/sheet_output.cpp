#include "formats/sheet_output.h"

#include "formats/csv_rows.h"

namespace kavrel::tool {

std::string SheetCsv(const OutputSheet& sheet) {
  std::string csv;
  for (std::size_t c = 0; c < sheet.columns.size(); ++c) {
    if (c != 0) {
      csv += ',';
    }
    csv += CsvHeaderCell(sheet.columns[c].header);
  }
  csv += "\n";
  for (const std::vector<std::string>& row : sheet.rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c != 0) {
        csv += ',';
      }
      csv += sheet.columns[c].number ? row[c] : CsvTextCell(row[c]);
    }
    csv += "\n";
  }
  return csv;
}

}  // namespace kavrel::tool
