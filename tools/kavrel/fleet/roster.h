// A fleet's roster: a CSV file (separated by commas, semicolons or tabs) or a workbook of one
// sheet, with one row per radio. The column headed "name" (in any letter case) names the
// radio (and its files); every other column is headed by the path of one element, such as
// pins.SelcallID1 or idbook[0].Label, and holds that radio's value for it. An empty cell
// leaves the template's value; blank rows are skipped.
#pragma once

#include <string>
#include <vector>

#include "formats/sheet_output.h"
#include "formats/table.h"

namespace kavrel::tool {

struct RosterRow {
  Cell name;
  std::vector<Cell> cells;  // one per column, in the columns' order
};

struct Roster {
  std::string source;         // the file (and sheet), for messages
  std::vector<Cell> columns;  // the headers of the value columns
  std::vector<RosterRow> rows;
};

// Reads and checks the roster's shape: a "name" column, no column twice, every row as long
// as the header, every radio name safe as a file name and different from every other.
Roster ReadRoster(const std::string& path);

// "roster.csv: row 4, column C (radio-03, pins.SelcallID1)" for messages about a cell.
std::string RosterPlace(const Roster& roster, const RosterRow& row, std::size_t column);

// The roster file for `output`: the name column first, then the value columns (numbers as
// numbers, texts as texts); a workbook when the output ends in .xlsx, CSV otherwise.
std::string RosterFile(const std::vector<SheetColumn>& columns,
                       std::vector<std::pair<std::string, std::vector<std::string>>> rows, const std::string& output);

}  // namespace kavrel::tool
