#include "fleet/roster.h"

#include <map>

#include "documents/document_text.h"
#include "fleet/radio_names.h"
#include "output/failure.h"
#include "output/files.h"
#include "output/messages.h"

namespace kavrel::tool {

namespace {

constexpr const char* kNameColumn = "name";

}  // namespace

Roster ReadRoster(const std::string& path) {
  const Bytes bytes = ReadFile(path);
  const std::vector<CsvRow> rows = ParseCsvRows(DocumentText(bytes, path), path);
  if (rows.empty()) {
    throw Failure(path + ": the roster is empty; its first row names the columns, one of them \"name\"");
  }
  const CsvRow& header = rows.front();
  Roster roster{path, {}, {}};
  std::size_t nameColumn = header.size();
  std::map<std::string, const CsvCell*> seen;
  for (std::size_t c = 0; c < header.size(); ++c) {
    const CsvCell& cell = header[c];
    if (cell.text.empty()) {
      throw Failure(CellPlace(path, cell) + ": a column without a header");
    }
    if (const auto [it, inserted] = seen.emplace(cell.text, &cell); !inserted) {
      throw Failure(CellPlace(path, cell) + ": column \"" + cell.text + "\" appears twice (first at column " +
                    std::to_string(it->second->column) + ")");
    }
    if (cell.text == kNameColumn) {
      nameColumn = c;
    } else {
      roster.columns.push_back(cell);
    }
  }
  if (nameColumn == header.size()) {
    throw Failure(path + ": the header has no \"name\" column, which names each radio and its files");
  }
  std::map<std::string, const CsvCell*> names;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    if (row.size() == 1 && row.front().text.empty()) {
      continue;  // a blank line
    }
    if (row.size() != header.size()) {
      throw Failure(CellPlace(path, row.front()) + ": the row has " + std::to_string(row.size()) +
                    " cells, the header " + std::to_string(header.size()));
    }
    RosterRow entry{row[nameColumn], {}};
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c != nameColumn) {
        entry.cells.push_back(row[c]);
      }
    }
    if (const auto reason = UnsafeRadioName(entry.name.text)) {
      throw Failure(CellPlace(path, entry.name) + ": radio name " + InQuotes(entry.name.text, 40) + " " + *reason);
    }
    const auto [it, inserted] = names.emplace(RadioNameKey(entry.name.text), &row[nameColumn]);
    if (!inserted) {
      throw Failure(CellPlace(path, entry.name) + ": radio name " + InQuotes(entry.name.text) +
                    " repeats the name at line " + std::to_string(it->second->line) +
                    " (names that differ only in case count as the same file)");
    }
    roster.rows.push_back(std::move(entry));
  }
  if (roster.rows.empty()) {
    throw Failure(path + ": the roster has no radio rows");
  }
  return roster;
}

std::string RosterPlace(const Roster& roster, const RosterRow& row, std::size_t column) {
  return roster.source + ": line " + std::to_string(row.cells[column].line) + " (" + row.name.text + "), column " +
         roster.columns[column].text;
}

std::string RosterText(const std::vector<std::string>& columns,
                       const std::vector<std::pair<std::string, std::vector<std::string>>>& rows) {
  std::string text = kNameColumn;
  for (const std::string& column : columns) {
    text += ',';
    text += QuotedCell(column);
  }
  text += "\n";
  for (const auto& [name, cells] : rows) {
    text += QuotedCell(name);
    for (const std::string& cell : cells) {
      text += ',';
      text += QuotedCell(cell);
    }
    text += "\n";
  }
  return text;
}

}  // namespace kavrel::tool
