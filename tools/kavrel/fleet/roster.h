// A fleet's roster: a CSV file with one row per radio. The column headed "name" names the
// radio (and its files); every other column is headed by the path of one element, such as
// pins.SelcallID1 or idbook[0].Label, and holds that radio's value for it. An empty cell
// leaves the template's value.
#pragma once

#include <string>
#include <vector>

#include "documents/csv_rows.h"

namespace kavrel::tool {

struct RosterRow {
  CsvCell name;
  std::vector<CsvCell> cells;  // one per column, in the columns' order
};

struct Roster {
  std::string source;            // the file, for messages
  std::vector<CsvCell> columns;  // the headers of the value columns
  std::vector<RosterRow> rows;
};

// Reads and checks the roster's shape: a "name" column, no column twice, every row as long
// as the header, every radio name safe as a file name and different from every other.
Roster ReadRoster(const std::string& path);

// "roster.csv: line 4 (radio-03), column pins.SelcallID1" for messages about a cell.
std::string RosterPlace(const Roster& roster, const RosterRow& row, std::size_t column);

// The roster as CSV: the name column first, then the value columns.
std::string RosterText(const std::vector<std::string>& columns,
                       const std::vector<std::pair<std::string, std::vector<std::string>>>& rows);

}  // namespace kavrel::tool
