/*
 * Turns the image's families into sheets and puts a sheet's cells back into the image. On the way
 * out, a column list is fixed per family and each slot becomes one row of it. On the way in, the
 * header's first cell picks the family, the other header cells pick elements, and each row's first
 * cell picks a slot. Applying runs in two passes that share one collector of failures: first every
 * cell is checked and turned into an edit, then, if nothing was refused, the edits are written
 * slot by slot.
 */
#include "documents/sheet_document.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "documents/image_document.h"
#include "formats/csv_rows.h"
#include "messages/cell_checks.h"
#include "messages/failure.h"
#include "messages/shown_input.h"
#include "values/element_values.h"
#include "values/slot_index.h"

namespace kavrel::tool {
namespace {

bool IsNumber(const Element& element) { return element.kind != FieldKind::kText; }

// The slot a row names: its index in a slotted family, 0 (or nothing) for a single record.
int RowSlot(const Family& family, const Cell& cell, const std::string& where) {
  // In a single record both an empty cell and "0" give slot 0, so two such rows count as the same
  // slot and ApplyTable refuses the second.
  if (family.Slotted()) {
    return SlotNamed(family, cell.text, where);
  }
  if (!cell.text.empty() && cell.text != "0") {
    throw Failure(where + ": " + family.key + " is a single record; its row's first cell is 0, not " +
                  InQuotes(cell.text, 20));
  }
  return 0;
}

}  // namespace

// The header and every row are built from the same `shown` list, so a secret left out of the
// columns is left out of each row too and the cells stay under their headers.
OutputSheet FamilySheet(const Family& family, bool showSecrets) {
  OutputSheet sheet{family.key, {SheetColumn{family.key, true}}, {}};
  std::vector<const Element*> shown;
  for (const Element& element : family.elements) {
    if (!element.secret || showSecrets) {
      shown.push_back(&element);
      sheet.columns.push_back(SheetColumn{element.name, IsNumber(element)});
    }
  }
  // A family with 0 slots still gets one row, with index 0, since the bound is at least 1.
  for (int slot = 0; slot < std::max(family.slots, 1); ++slot) {
    std::vector<std::string>& row = sheet.rows.emplace_back();
    row.push_back(std::to_string(slot));
    for (const Element* element : shown) {
      row.push_back(ValueToCell(*element, GetValue(family, slot, *element)));
    }
  }
  return sheet;
}

// `secretsLeftOut` must point to a counter; it is reset here and stays 0 when secrets are shown.
std::vector<OutputSheet> ImageSheets(bool showSecrets, std::size_t* secretsLeftOut) {
  std::vector<OutputSheet> sheets;
  *secretsLeftOut = 0;
  for (const Family& family : catalog::Families()) {
    sheets.push_back(FamilySheet(family, showSecrets));
    for (const Element& element : family.elements) {
      *secretsLeftOut += element.secret && !showSecrets ? 1 : 0;
    }
  }
  return sheets;
}

std::string DumpCsv(const Family& family) {
  if (!family.Slotted()) {
    throw Failure("--csv " + family.key + ": CSV holds slotted families only; " + family.key +
                  " is a single record (dump it as JSON, or every family as a workbook with -o FILE.xlsx)");
  }
  // Secrets are always left out here, as this function has no parameter to ask for them.
  return SheetCsv(FamilySheet(family, false));
}

// An empty or all-blank document is not taken for CSV. The cast is needed because isspace is
// undefined for negative values, which a char of a non-ASCII byte can have.
bool LooksLikeCsv(const std::string& document) {
  for (char c : document) {
    if (!std::isspace(static_cast<unsigned char>(c))) {
      return c != '{' && c != '[';
    }
  }
  return false;
}

const Family& TableFamily(const Table& table) {
  if (table.rows.empty()) {
    throw Failure(table.source + ": no header row; its first cell names the family (channels, labels, ...)");
  }
  // Relies on the header row having at least one cell.
  const Cell& first = table.rows.front().front();
  try {
    return FamilyNamed(first.text);
  } catch (const Failure& failure) {
    // The failure is thrown again with the cell's place in front, since FamilyNamed knows only the
    // text and not where it stood.
    throw Failure(CellPlace(table.source, first) + ": " + failure.what() +
                  "; the header's first cell names the family");
  }
}

// Each row must have at least as many cells as the header, because cells are looked up by header
// column.
void ApplyTable(const Table& table, const SheetRules& rules) {
  const std::string& source = table.source;
  const Family& family = TableFamily(table);
  const Row& header = table.rows.front();
  CellChecks checks(true);
  // The element of each column after the first; nullptr for a column refused by its header.
  std::vector<const Element*> columns;
  for (std::size_t i = 1; i < header.size(); ++i) {
    const Element* element = nullptr;
    checks.Passes([&] {
      // Names are compared by the element they resolve to, so the duplicate check rests on
      // ElementNamed returning the same object for the same element.
      const Element& named = ElementNamed(family, header[i].text, CellPlace(source, header[i]));
      for (std::size_t seen = 0; seen < columns.size(); ++seen) {
        if (columns[seen] == &named) {
          // `columns` begins at the sheet's second column, so entry 0 is column 2 counted from 1,
          // hence the + 2.
          throw Failure(CellPlace(source, header[i]) + ": column " + InQuotes(named.name) +
                        " appears twice (first in column " + ColumnLetters(seen + 2) + ")");
        }
      }
      element = &named;
    });
    // A refused column is pushed too, as nullptr: without it, every later column would be matched
    // with its neighbour's cells.
    columns.push_back(element);
  }
  std::map<int, std::vector<Edit>> slots;
  std::map<int, const Cell*> rowOfSlot;
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    const Row& row = table.rows[r];
    int slot = 0;
    const bool slotted = checks.Passes([&] {
      slot = RowSlot(family, row.front(), CellPlace(source, row.front()));
      // The cell's address is kept to name the first row in the message; it stays valid because
      // the table is not changed here.
      if (const auto [first, inserted] = rowOfSlot.emplace(slot, &row.front()); !inserted) {
        throw Failure(CellPlace(source, row.front()) + ": " + SlotPlace(family, slot) +
                      " appears twice (first in row " + std::to_string(first->second->row) + ")");
      }
    });
    // Without a slot there is no present value to compare with, so the row's other cells are not
    // checked.
    if (!slotted) {
      continue;
    }
    std::vector<Edit>& edits = slots[slot];
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const Cell& cell = row[c + 1];
      const Element* element = columns[c];
      if (element == nullptr || (cell.text.empty() && IsNumber(*element))) {
        continue;  // an empty number leaves the element as it is, like null in JSON
      }
      checks.Passes([&] {
        const std::string where = CellPlace(source, cell);
        // The present value is read before any edit is written, so each cell is judged against the
        // image as it was before this table.
        edits.push_back(Edit{element, SheetCellValue(*element, cell, GetValue(family, slot, *element), rules, where)});
      });
    }
  }
  // Must stand before the loop below: it is what keeps a table with one bad cell from being
  // applied in part.
  checks.ThrowIfAny();
  // The map is ordered, so slots are written in rising order, whatever the order of the sheet's
  // rows.
  for (const auto& [slot, edits] : slots) {
    ApplyEdits(family, slot, edits);
  }
}

RowLimit FamilyRows(const std::string& first) {
  const auto slots = [](const Family& family) { return static_cast<std::size_t>(std::max(family.slots, 1)); };
  try {
    const Family& family = FamilyNamed(first);
    const std::size_t count = slots(family);
    return RowLimit{
        count, family.key + (count == 1 ? ", a single record"
                                        : ", which has " + std::to_string(count) + " slots; each row is one slot")};
  } catch (const Failure&) {
    // No family's table: it is refused by its header once read, and no family has more rows.
    std::size_t most = 0;
    for (const Family& family : catalog::Families()) {
      most = std::max(most, slots(family));
    }
    // With the largest family's count as the limit, a misspelt header is reported as such by
    // TableFamily, rather than as too many rows of an unknown family.
    return RowLimit{most, "any family"};
  }
}

// FamilyRows is handed over as a function because the limit depends on the header's first cell,
// which is known only once parsing has begun.
void ApplyCsv(const std::string& document, const SheetRules& rules, const std::string& source) {
  ApplyTable(ParseCsvTable(document, source, FamilyRows), rules);
}

}  // namespace kavrel::tool
