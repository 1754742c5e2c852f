#include "csv_document.h"

#include <csv.h>

#include <cctype>
#include <charconv>
#include <map>
#include <memory>

#include "element_values.h"
#include "failure.h"
#include "image_document.h"

namespace kavrel::tool {
namespace {

std::string Quoted(const std::string& cell) {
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

struct Cell {
  std::string text;
  std::size_t line;
  std::size_t column;
};
using Row = std::vector<Cell>;

// Collects the rows that libcsv reports, with the line and column where each cell began.
// The parser is fed one byte at a time so that each callback knows which byte it came at.
struct RowCollector {
  std::vector<Row> rows;
  Row current;
  std::size_t line = 1;  // position of the byte being fed
  std::size_t column = 1;
  std::size_t cellLine = 1;  // where the cell being read began
  std::size_t cellColumn = 1;
  bool awaitingCell = true;  // no byte of the next cell has been fed yet

  void Feed(char c) {
    if (awaitingCell && c != '\r' && c != '\n') {
      awaitingCell = false;
      cellLine = line;
      cellColumn = column;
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
    }
    collector->current.push_back(
        Cell{std::string(static_cast<const char*>(data), size), collector->cellLine, collector->cellColumn});
    collector->awaitingCell = true;
  }
  static void OnRowEnd(int, void* self) {
    auto* collector = static_cast<RowCollector*>(self);
    collector->rows.push_back(std::move(collector->current));
    collector->current.clear();
  }
};

int NoSpaces(unsigned char) { return 0; }

std::vector<Row> ParseCsv(const std::string& document, const std::string& source) {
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

// A slot index cell: decimal digits, with an optional minus sign (refused as out of range).
long long SlotIndex(const Cell& cell, const std::string& where) {
  long long index = 0;
  const std::string& text = cell.text;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw Failure(where + ": \"" + text + "\" is not a slot index");
  }
  return index;
}

std::string At(const std::string& source, const Cell& cell) {
  return source + ": line " + std::to_string(cell.line) + ", column " + std::to_string(cell.column);
}

}  // namespace

std::string DumpCsv(const Family& family) {
  if (!family.Slotted()) {
    throw Failure("--csv " + family.key + ": CSV holds slotted families only; " + family.key +
                  " is a single record (dump it as JSON)");
  }
  std::string csv = family.key;
  for (const Element& element : family.elements) {
    csv += "," + Quoted(element.name);
  }
  csv += "\n";
  for (int slot = 0; slot < family.slots; ++slot) {
    csv += std::to_string(slot);
    for (const Element& element : family.elements) {
      csv += "," + Quoted(ValueToCell(element, GetValue(family, slot, element)));
    }
    csv += "\n";
  }
  return csv;
}

bool LooksLikeCsv(const std::string& document) {
  for (char c : document) {
    // The cast matters: isspace is undefined for a negative char, which a byte above 7F can be.
    if (!std::isspace(static_cast<unsigned char>(c))) {
      return c != '{' && c != '[';
    }
  }
  // An empty or all-blank document is not taken for CSV.
  return false;
}

void ApplyCsv(const std::string& document, bool truncate, const std::string& source) {
  const std::vector<Row> rows = ParseCsv(document, source);
  if (rows.empty()) {
    throw Failure(source + ": the CSV has no header row");
  }
  const Row& header = rows.front();
  const Family* family = nullptr;
  try {
    family = &FamilyNamed(header.front().text);
  } catch (const Failure& failure) {
    throw Failure(At(source, header.front()) + ": " + failure.what() +
                  "; the header's first cell names the family");
  }
  if (!family->Slotted()) {
    throw Failure(At(source, header.front()) + ": " + family->key + " is a single record; CSV holds slotted families");
  }
  std::vector<const Element*> columns;
  for (std::size_t i = 1; i < header.size(); ++i) {
    const Element& element = ElementNamed(*family, header[i].text, At(source, header[i]));
    for (const Element* seen : columns) {
      if (seen == &element) {
        throw Failure(At(source, header[i]) + ": column \"" + element.name + "\" appears twice");
      }
    }
    columns.push_back(&element);
  }
  std::map<int, std::vector<Edit>> slots;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const Row& row = rows[r];
    if (row.size() != header.size()) {
      throw Failure(At(source, row.front()) + ": the row has " + std::to_string(row.size()) +
                    " cells, the header " + std::to_string(header.size()));
    }
    const long long index = SlotIndex(row.front(), At(source, row.front()));
    CheckSlot(*family, index, At(source, row.front()));
    const int slot = static_cast<int>(index);
    if (slots.count(slot) != 0) {
      throw Failure(At(source, row.front()) + ": slot " + std::to_string(slot) + " appears twice");
    }
    std::vector<Edit>& edits = slots[slot];
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const Cell& cell = row[c + 1];
      edits.push_back(Edit{columns[c], ValueFromCell(*columns[c], cell.text, truncate,
                                                     At(source, cell) + " (" + columns[c]->name + ")")});
    }
  }
  for (const auto& [slot, edits] : slots) {
    ApplyEdits(*family, slot, edits);
  }
}

}  // namespace kavrel::tool
