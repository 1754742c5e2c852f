// A table as kavrel reads it from a CSV file or a workbook's sheet: rows of cells, the first
// row the header. Both readers give the same shape, so that an apply and a roster read a
// sheet and a CSV by one code:
//
// - a row whose every cell is empty is skipped (spreadsheets save blank rows as ",,,,");
// - columns after the header's last non-empty cell are dropped when they are empty (a
//   formula that gives "" adds them) and refused by place when they hold a value;
// - every cell knows its row and column as a spreadsheet numbers them (row 8, column N) and
//   the header of its column, so that messages point at the cell as the user sees it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kavrel::tool {

struct Cell {
  std::string text;
  std::uint32_t row = 0;     // 1 is the first row of the file or sheet
  std::uint32_t column = 0;  // 1 is column A
  std::uint32_t line = 0;    // CSV: the line of the file where the cell begins; 0 in a sheet
  bool quoted = false;       // CSV: written in double quotes; sheet: a text cell
  bool number = false;       // sheet: a number cell (CSV cells have no type)
  // The header of the cell's column, shared by the column's cells (none in the header row).
  std::shared_ptr<const std::string> header;
};
using Row = std::vector<Cell>;

// An empty cell at that place (files and sheets are far smaller than 2^32 rows or lines).
Cell EmptyCell(std::size_t row, std::size_t column, std::size_t line);

struct Table {
  std::string source;     // "plan.csv", or "plan.xlsx: sheet channels"
  std::vector<Row> rows;  // rows.front() is the header, every row as wide as it
  char separator = 0;     // a CSV's separator (table.h's SeparatorName), 0 for a sheet
  std::string sheet;      // a workbook's sheet: its name
  bool hidden = false;    // a workbook's sheet: hidden (or very hidden) in the program
};

// Where a table's separator char is named in messages: "commas", "semicolons", "tabs".
std::string SeparatorName(char separator);

// The table of the rows read: blank rows skipped, trailing empty columns dropped, headers
// filled in. A row shorter than the header is padded with empty cells when `padShortRows`
// (a sheet leaves empty cells out) and refused otherwise (a CSV row that lost a separator
// would shift its values); `separator` (0 for a sheet) names the CSV's separator in that
// message.
Table TidyTable(std::string source, std::vector<Row> rows, bool padShortRows, char separator);

// Column letters as spreadsheets show them: 1 is A, 26 Z, 27 AA.
std::string ColumnLetters(std::size_t column);

// Where a cell is, for messages: "plan.csv: row 8, column N (ChannelLabel)", with the line
// when the row begins on another line of the file; "plan.xlsx: sheet channels, cell N8
// (ChannelLabel)" in a sheet. `rowName` (a radio's name) goes before the header.
std::string CellPlace(const std::string& source, const Cell& cell, const std::string& rowName = "");

}  // namespace kavrel::tool
