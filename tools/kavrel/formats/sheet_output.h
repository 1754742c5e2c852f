// What kavrel writes as a spreadsheet, whatever the form: named sheets of typed columns. A
// text column stays a text in both forms (a quoted CSV cell, a text cell of a workbook whose
// column is formatted as text), so that a program that opens the file keeps "007" and
// "0755501234" as they are; a number column holds numbers.
#pragma once

#include <string>
#include <vector>

namespace kavrel::tool {

struct SheetColumn {
  std::string header;
  bool number = false;
};

struct OutputSheet {
  std::string name;  // the sheet's name in a workbook
  std::vector<SheetColumn> columns;
  // One text per column: a number in decimal, a text as a CSV cell holds it (text_codec.h);
  // an empty number is no value.
  std::vector<std::vector<std::string>> rows;
};

// The sheet as CSV: the header row, then the rows, every text in quotes (csv_rows.h).
std::string SheetCsv(const OutputSheet& sheet);

}  // namespace kavrel::tool
