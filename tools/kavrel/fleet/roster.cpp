/*
 * Turns a roster document into checked columns and rows, and columns and rows back into a
 * document. ReadRoster takes a table from RosterTable, whichever format the file has, checks the
 * header first and then each row, and throws a Failure at the first mistake. It splits the name
 * cell from the value cells, so roster.columns and each row's cells share one index, which need
 * not match the column's place in the file. RosterFile goes the other way and puts the name in
 * front.
 */
#include "fleet/roster.h"

#include <iterator>
#include <map>

#include "documents/document_forms.h"
#include "fleet/radio_names.h"
#include "formats/csv_rows.h"
#include "formats/document_text.h"
#include "formats/xlsx_reader.h"
#include "formats/xlsx_writer.h"
#include "input/input_files.h"
#include "messages/failure.h"
#include "messages/shown_input.h"
#include "messages/suggest.h"

namespace kavrel::tool {

namespace {

constexpr const char* kNameColumn = "name";
// A roster names at most this many radios: a fleet's build writes a file for each.
constexpr std::size_t kMaxRosterRadios = 50000;

RowLimit RosterRows(const std::string& /*first*/) {
  return RowLimit{kMaxRosterRadios, "radios (a roster names at most " + std::to_string(kMaxRosterRadios) + ")"};
}

bool IsNameColumn(const std::string& header) { return RadioNameKey(header) == RadioNameKey(kNameColumn); }

// The roster's table: the one sheet of a workbook, or the CSV.
Table RosterTable(const std::string& path) {
  const Bytes bytes = ReadDocumentFile(path);
  if (!IsWorkbook(bytes, path)) {
    return ParseCsvTable(DocumentText(bytes, path), path, RosterRows);
  }
  std::vector<Table> sheets = ReadXlsxSheets(bytes, path, RosterRows);
  if (sheets.size() > 1) {
    throw Failure(path + ": " + std::to_string(sheets.size()) +
                  " sheets hold cells; a roster is one sheet (remove the others or move them to another file)");
  }
  // A workbook without a filled sheet becomes a table without rows, so ReadRoster reports it with
  // the same message as an empty CSV.
  return sheets.empty() ? Table{path, {}, 0, "", false} : std::move(sheets.front());
}

}  // namespace

Roster ReadRoster(const std::string& path) {
  const Table table = RosterTable(path);
  if (table.rows.empty()) {
    throw Failure(path + ": the roster is empty; its first row names the columns, one of them \"name\"");
  }
  const Row& header = table.rows.front();
  Roster roster{table.source, {}, {}};
  // header.size() is no valid index and stands for "no name column yet"; the loop and the check
  // after it both test for it.
  std::size_t nameColumn = header.size();
  std::map<std::string, const Cell*> seen;
  for (std::size_t c = 0; c < header.size(); ++c) {
    const Cell& cell = header[c];
    if (cell.text.empty()) {
      throw Failure(CellPlace(table.source, cell) + ": a column without a header");
    }
    // This compares the exact text, so "Name" beside "name" passes here and is refused below as a
    // second name column.
    if (const auto [it, inserted] = seen.emplace(cell.text, &cell); !inserted) {
      throw Failure(CellPlace(table.source, cell) + ": column " + InQuotes(cell.text) +
                    " appears twice (first in column " + ColumnLetters(it->second->column) + ")");
    }
    if (IsNameColumn(cell.text)) {
      if (nameColumn != header.size()) {
        throw Failure(CellPlace(table.source, cell) + ": a second name column (the first is column " +
                      ColumnLetters(header[nameColumn].column) + ")");
      }
      nameColumn = c;
    } else {
      roster.columns.push_back(cell);
    }
  }
  if (nameColumn == header.size()) {
    std::vector<std::string> headers;
    for (const Cell& cell : header) {
      headers.push_back(cell.text);
    }
    const std::vector<std::string> near = NearestNames(kNameColumn, headers);
    // A CSV's message shows the separator that was found, since a wrongly split header is a likely
    // reason for the missing column; a workbook has separator 0 and shows none.
    const std::string separated = table.separator == 0 ? "" : " (separated by " + SeparatorName(table.separator) + ")";
    throw Failure(table.source + ": the header row" + separated +
                  " has no column \"name\", which names each radio and its files" +
                  (near.empty() ? "" : "; column " + InQuotes(near.front()) + " is near it"));
  }
  std::map<std::string, const Cell*> names;
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    const Row& row = table.rows[r];
    // Indexing by nameColumn relies on every row being as long as the header. With the header a,
    // name, b, a row keeps the cells a and b, and cells[1] belongs to roster.columns[1].
    RosterRow entry{row[nameColumn], {}};
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c != nameColumn) {
        entry.cells.push_back(row[c]);
      }
    }
    if (const auto reason = UnsafeRadioName(entry.name.text)) {
      throw Failure(CellPlace(table.source, entry.name) + ": radio name " + InQuotes(entry.name.text, 40) + " " +
                    *reason);
    }
    // The map points at cells inside table.rows, which stays unchanged until the function returns,
    // so a repeat can name the earlier spelling and its row. entry itself is moved away below and
    // could not serve for this.
    const auto [it, inserted] = names.emplace(RadioNameKey(entry.name.text), &row[nameColumn]);
    if (!inserted) {
      throw Failure(CellPlace(table.source, entry.name) + ": radio name " + InQuotes(entry.name.text) +
                    " repeats the name " + InQuotes(it->second->text) + " in row " + std::to_string(it->second->row) +
                    " (names that differ only in letter case or in how their accents are written are the same "
                    "file)");
    }
    roster.rows.push_back(std::move(entry));
  }
  if (roster.rows.empty()) {
    throw Failure(path + ": the roster has no radio rows");
  }
  return roster;
}

// column counts the value columns only, as roster.columns does, and must be below
// row.cells.size(); the cell itself knows its place in the file.
std::string RosterPlace(const Roster& roster, const RosterRow& row, std::size_t column) {
  return CellPlace(roster.source, row.cells[column], row.name.text);
}

// rows is taken by value so that the texts can be moved into the sheet instead of copied. Each row
// needs one cell per entry of columns, in the same order, since nothing here pads or reorders
// them.
std::string RosterFile(const std::vector<SheetColumn>& columns,
                       std::vector<std::pair<std::string, std::vector<std::string>>> rows, const std::string& output) {
  OutputSheet sheet{"roster", {SheetColumn{kNameColumn, false}}, {}};
  sheet.columns.insert(sheet.columns.end(), columns.begin(), columns.end());
  sheet.rows.reserve(rows.size());
  for (auto& [name, cells] : rows) {
    std::vector<std::string>& row = sheet.rows.emplace_back();
    row.reserve(cells.size() + 1);
    row.push_back(std::move(name));
    std::move(cells.begin(), cells.end(), std::back_inserter(row));
    cells = {};
  }
  return NamesWorkbook(output) ? XlsxWorkbook({sheet}, output) : SheetCsv(sheet);
}

}  // namespace kavrel::tool
