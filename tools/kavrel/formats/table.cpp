/*
 * Shapes raw rows into a table and words the places of cells for messages. TidyTable works in a
 * fixed order: it skips blank rows, takes the first row left as the header, trims the header's
 * empty end, has DropUnreadColumns take out notes and gaps, then links cells to their headers and
 * checks each row against the header's width. A value under no header is refused with a Failure
 * placed by CellPlace, not dropped. Cells that are moved keep the row and column they were read
 * with, so places still match the file after rows and columns have gone.
 */
#include "formats/table.h"

#include <algorithm>

#include "messages/failure.h"
#include "messages/shown_input.h"

namespace kavrel::tool {
namespace {

// A row with no cells counts as blank too, since all_of is true for an empty range.
bool Blank(const Row& row) {
  return std::all_of(row.begin(), row.end(), [](const Cell& cell) { return cell.text.empty(); });
}

// Drops the columns that hold no elements' values: a column headed by # is the user's own
// (notes), and one without a header and without values is a gap. A column without a header
// that holds a value is refused, since its values could belong to no element.
void DropUnreadColumns(Table& table) {
  // The caller passes a table with at least one row.
  Row& header = table.rows.front();
  std::vector<bool> dropped(header.size(), false);
  for (std::size_t c = 0; c < header.size(); ++c) {
    if (header[c].text.starts_with('#')) {
      dropped[c] = true;
    } else if (header[c].text.empty()) {
      for (std::size_t r = 1; r < table.rows.size(); ++r) {
        const Row& row = table.rows[r];
        // Rows are not of one width yet, so a short row may have no cell at c.
        if (c < row.size() && !row[c].text.empty()) {
          throw Failure(CellPlace(table.source, header[c]) + ": column " + ColumnLetters(header[c].column) +
                        " has no header, and " + ColumnLetters(row[c].column) + std::to_string(row[c].row) + " holds " +
                        InQuotes(row[c].text, 40) +
                        "; give the column its element's name, or # and a "
                        "note to keep it as yours");
        }
      }
      dropped[c] = true;
    }
  }
  if (std::find(dropped.begin(), dropped.end(), true) == dropped.end()) {
    return;
  }
  std::vector<Row> rows;
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    Row kept;
    for (std::size_t c = 0; c < table.rows[r].size(); ++c) {
      // Cells past the header's end have no entry in `dropped`; they are kept so that TidyTable
      // can refuse a value among them.
      if (c >= dropped.size() || !dropped[c]) {
        kept.push_back(std::move(table.rows[r][c]));
      }
    }
    // The header stays even when every column was dropped, so that TidyTable still finds it at
    // rows.front() and can empty the table.
    if (r == 0 || !Blank(kept)) {  // a row of notes alone is blank
      rows.push_back(std::move(kept));
    }
  }
  table.rows = std::move(rows);
}

}  // namespace

Cell EmptyCell(std::size_t row, std::size_t column, std::size_t line) {
  return Cell{"",
              static_cast<std::uint32_t>(row),
              static_cast<std::uint32_t>(column),
              static_cast<std::uint32_t>(line),
              false,
              false,
              nullptr};
}

// Any other char is called commas, 0 included, so TidyTable tests for 0 before it asks for a name.
std::string SeparatorName(char separator) {
  switch (separator) {
    case ';': return "semicolons";
    case '\t': return "tabs";
    default: return "commas";
  }
}

Table TidyTable(std::string source, std::vector<Row> rows, bool padShortRows, char separator) {
  Table table{std::move(source), {}, separator, "", false};
  for (Row& row : rows) {
    if (!Blank(row)) {
      table.rows.push_back(std::move(row));
    }
  }
  if (table.rows.empty()) {
    return table;
  }
  // A header of two names and two empty cells becomes 2 wide, and what stands below the cut cells
  // is judged by the loop over cells beyond `width`. The row is not blank, so trimming stops at a
  // value.
  while (!table.rows.front().empty() && table.rows.front().back().text.empty()) {
    table.rows.front().pop_back();
  }
  DropUnreadColumns(table);
  const Row& header = table.rows.front();
  if (header.empty()) {
    table.rows.clear();  // notes alone: no values of any element
    return table;
  }
  const std::size_t width = header.size();
  // One string per column, shared by the cells below it instead of copied into each.
  std::vector<std::shared_ptr<const std::string>> headers;
  for (const Cell& cell : header) {
    headers.push_back(std::make_shared<const std::string>(cell.text));
  }
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    Row& row = table.rows[r];
    for (std::size_t c = 0; c < width && c < row.size(); ++c) {
      row[c].header = headers[c];
    }
    // Runs before the resize below, which would otherwise discard such a value without a word.
    for (std::size_t c = width; c < row.size(); ++c) {
      if (!row[c].text.empty()) {
        throw Failure(CellPlace(table.source, row[c]) + ": " + InQuotes(row[c].text, 40) +
                      " stands in a column without a header (the header ends at column " + ColumnLetters(width) + ")");
      }
    }
    if (row.size() > width) {
      row.resize(width);
    }
    if (row.size() < width) {
      if (!padShortRows) {
        const std::string separated = separator == 0 ? "" : " separated by " + SeparatorName(separator);
        throw Failure(CellPlace(table.source, row.front()) + ": the row has " + std::to_string(row.size()) + " cells" +
                      separated + ", the header " + std::to_string(width));
      }
      const Cell& last = row.back();
      while (row.size() < width) {
        Cell& padding = row.emplace_back(EmptyCell(last.row, row.size() + 1, last.line));
        padding.header = headers[row.size() - 1];
      }
    }
  }
  return table;
}

// There is no letter for zero, so 1 is taken off before each division, and letters are found from
// the last to the first: 28 gives 27 % 26 = 1, B, then 27 / 26 = 1, A, so AB. Column 0 gives an
// empty text.
std::string ColumnLetters(std::size_t column) {
  std::string letters;
  for (; column > 0; column = (column - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
  }
  return letters;
}

std::string CellPlace(const std::string& source, const Cell& cell, const std::string& rowName) {
  std::string about = rowName;
  // A cell of the header row has no header of its own, so at most the row's name goes in the
  // brackets.
  if (cell.header && !cell.header->empty()) {
    about += (about.empty() ? "" : ", ") + Shown(*cell.header, 60);
  }
  about = about.empty() ? "" : " (" + about + ")";
  if (cell.line == 0) {
    return source + ", cell " + ColumnLetters(cell.column) + std::to_string(cell.row) + about;
  }
  const std::string line = cell.line == cell.row ? "" : " (line " + std::to_string(cell.line) + ")";
  return source + ": row " + std::to_string(cell.row) + line + ", column " + ColumnLetters(cell.column) + about;
}

}  // namespace kavrel::tool
