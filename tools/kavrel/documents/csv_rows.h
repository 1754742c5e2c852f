// CSV as rows of cells, read strictly with libcsv: every cell keeps the line and column where
// it began, so that messages can point at it. Spaces belong to the cells.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kavrel::tool {

struct CsvCell {
  std::string text;
  std::size_t line;
  std::size_t column;
  bool quoted = false;  // written in double quotes, so that "" tells an empty text from no value
};
using CsvRow = std::vector<CsvCell>;

// Every row of the document; a Failure naming `source`, line and column when it is malformed.
std::vector<CsvRow> ParseCsvRows(const std::string& document, const std::string& source);

// The cell as CSV writes it: quoted when it holds a separator, a quote, a line break or
// blanks at either end.
std::string QuotedCell(const std::string& cell);

// "source: line L, column C" for messages about the cell.
std::string CellPlace(const std::string& source, const CsvCell& cell);

}  // namespace kavrel::tool
