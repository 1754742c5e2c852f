/*
 * Writes a slotted family as CSV and applies such a table to the image, with one row per slot and
 * one column per element. The header's first cell names the family, and the first cell of each
 * later row names the slot. Applying resolves the header first, then converts all cells into
 * edits, and changes the image only when the whole table has been converted.
 */
#include "documents/csv_document.h"

#include <cctype>
#include <map>

#include "documents/csv_rows.h"
#include "documents/element_values.h"
#include "documents/image_document.h"
#include "documents/slot_index.h"
#include "output/failure.h"
#include "output/messages.h"

namespace kavrel::tool {

std::string DumpCsv(const Family& family) {
  if (!family.Slotted()) {
    throw Failure("--csv " + family.key + ": CSV holds slotted families only; " + family.key +
                  " is a single record (dump it as JSON)");
  }
  std::string csv = family.key;
  for (const Element& element : family.elements) {
    csv += ',';
    csv += QuotedCell(element.name);
  }
  csv += "\n";
  for (int slot = 0; slot < family.slots; ++slot) {
    csv += std::to_string(slot);
    for (const Element& element : family.elements) {
      csv += ',';
      csv += QuotedCell(ValueToCell(element, GetValue(family, slot, element)));
    }
    csv += "\n";
  }
  return csv;
}

// Decides by the first character that is not white space: '{' or '[' means JSON, anything else
// CSV. A blank document gives false.
bool LooksLikeCsv(const std::string& document) {
  for (char c : document) {
    // The cast is needed because isspace is undefined for negative values, which a plain char
    // outside ASCII can have.
    if (!std::isspace(static_cast<unsigned char>(c))) {
      return c != '{' && c != '[';
    }
  }
  return false;
}

void ApplyCsv(const std::string& document, bool truncate, const std::string& source) {
  const std::vector<CsvRow> rows = ParseCsvRows(document, source);
  if (rows.empty()) {
    throw Failure(source + ": the CSV has no header row");
  }
  const CsvRow& header = rows.front();
  const Family* family = nullptr;
  // The failure is caught only to add the cell's place and the hint that this cell names the
  // family.
  try {
    family = &FamilyNamed(header.front().text);
  } catch (const Failure& failure) {
    throw Failure(CellPlace(source, header.front()) + ": " + failure.what() +
                  "; the header's first cell names the family");
  }
  if (!family->Slotted()) {
    throw Failure(CellPlace(source, header.front()) + ": " + family->key +
                  " is a single record; CSV holds slotted families");
  }
  // Entry c belongs to cell c + 1 of each row, since cell 0 names the slot. The header may list
  // some of the elements, in any order.
  std::vector<const Element*> columns;
  for (std::size_t i = 1; i < header.size(); ++i) {
    const Element& element = ElementNamed(*family, header[i].text, CellPlace(source, header[i]));
    for (const Element* seen : columns) {
      if (seen == &element) {
        throw Failure(CellPlace(source, header[i]) + ": column " + InQuotes(element.name) + " appears twice");
      }
    }
    columns.push_back(&element);
  }
  std::map<int, std::vector<Edit>> slots;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    // Equal length is what lets the loop below read row[c + 1] for each column.
    if (row.size() != header.size()) {
      throw Failure(CellPlace(source, row.front()) + ": the row has " + std::to_string(row.size()) +
                    " cells, the header " + std::to_string(header.size()));
    }
    const int slot = SlotNamed(*family, row.front().text, CellPlace(source, row.front()));
    // Compares slot numbers after conversion, before slots[slot] below would quietly reuse the
    // earlier row's edits.
    if (slots.count(slot) != 0) {
      throw Failure(CellPlace(source, row.front()) + ": slot " + std::to_string(slot) + " appears twice");
    }
    std::vector<Edit>& edits = slots[slot];
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const CsvCell& cell = row[c + 1];
      // Only an unquoted empty cell is skipped. In a row 7,,"" the first element stays as it is,
      // while the second gets the empty text as its value.
      if (cell.text.empty() && !cell.quoted) {
        continue;  // an empty cell leaves the element as it is, like null in JSON
      }
      edits.push_back(Edit{columns[c], ValueFromCell(*columns[c], cell.text, truncate,
                                                     CellPlace(source, cell) + " (" + columns[c]->name + ")")});
    }
  }
  // Applies the slots in ascending number, whatever order the rows had; a slot whose cells were
  // all skipped is passed with no edits.
  for (const auto& [slot, edits] : slots) {
    ApplyEdits(*family, slot, edits);
  }
}

}  // namespace kavrel::tool
