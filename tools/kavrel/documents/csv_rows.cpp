#include "documents/csv_rows.h"

#include <csv.h>

#include <memory>

#include "output/failure.h"

namespace kavrel::tool {
namespace {

// Collects the rows that libcsv reports, with the line and column where each cell began.
// The parser is fed one byte at a time so that each callback knows which byte it came at.
struct RowCollector {
  std::vector<CsvRow> rows;
  CsvRow current;
  std::size_t line = 1;  // position of the byte being fed
  std::size_t column = 1;
  std::size_t cellLine = 1;  // where the cell being read began
  std::size_t cellColumn = 1;
  bool awaitingCell = true;  // no byte of the next cell has been fed yet
  bool cellQuoted = false;

  void Feed(char c) {
    if (awaitingCell && c != '\r' && c != '\n') {
      awaitingCell = false;
      cellLine = line;
      cellColumn = column;
      cellQuoted = c == '"';
    }
  }
  void Advance(char c) {
    if (c == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }

  static void OnCell(void* data, std::size_t size, void* self) {
    auto* collector = static_cast<RowCollector*>(self);
    if (collector->awaitingCell) {  // an empty cell, ended by the byte just fed
      collector->cellLine = collector->line;
      collector->cellColumn = collector->column;
      collector->cellQuoted = false;
    }
    collector->current.push_back(CsvCell{std::string(static_cast<const char*>(data), size), collector->cellLine,
                                         collector->cellColumn, collector->cellQuoted});
    collector->awaitingCell = true;
  }
  static void OnRowEnd(int, void* self) {
    auto* collector = static_cast<RowCollector*>(self);
    collector->rows.push_back(std::move(collector->current));
    collector->current.clear();
  }
};

int NoSpaces(unsigned char) { return 0; }

}  // namespace

std::vector<CsvRow> ParseCsvRows(const std::string& document, const std::string& source) {
  csv_parser parser{};
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
    throw Failure(source + ": cannot start the CSV reader");
  }
  const std::unique_ptr<csv_parser, void (*)(csv_parser*)> guard(&parser, csv_free);
  csv_set_space_func(&parser, NoSpaces);  // spaces belong to the cells
  RowCollector collector;
  const auto fail = [&]() {
    throw Failure(source + ": malformed CSV at line " + std::to_string(collector.line) + ", column " +
                  std::to_string(collector.column) + ": " + csv_strerror(csv_error(&parser)));
  };
  for (char c : document) {
    collector.Feed(c);
    if (csv_parse(&parser, &c, 1, RowCollector::OnCell, RowCollector::OnRowEnd, &collector) != 1) {
      fail();
    }
    collector.Advance(c);
  }
  if (csv_fini(&parser, RowCollector::OnCell, RowCollector::OnRowEnd, &collector) != 0) {
    fail();
  }
  return collector.rows;
}

std::string QuotedCell(const std::string& cell) {
  const bool plain = cell.find_first_of(",\"\r\n") == std::string::npos &&
                     (cell.empty() || (cell.front() != ' ' && cell.back() != ' '));
  if (plain) {
    return cell;
  }
  std::string quoted = "\"";
  for (char c : cell) {
    quoted += c == '"' ? "\"\"" : std::string(1, c);
  }
  return quoted + "\"";
}

std::string CellPlace(const std::string& source, const CsvCell& cell) {
  return source + ": line " + std::to_string(cell.line) + ", column " + std::to_string(cell.column);
}

}  // namespace kavrel::tool
