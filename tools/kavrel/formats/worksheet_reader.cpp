/*
 * Turns the XML events of one worksheet into a Table. Start, End and Text compare the path of open
 * elements with fixed places: a cell's parts gather in cell_, EndCell makes a Cell of them in
 * row_, EndRow passes the row to bound_ and stores it in sparse_, and the end of <sheetData> has
 * BuildTable lay out the rows for TidyTable. Merged ranges can only be checked against the
 * finished table, so those met before it wait in earlyMerges_. Take comes last and once, as it
 * moves the table out.
 */
#include "formats/worksheet_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>

#include "messages/failure.h"
#include "messages/shown_input.h"

namespace kavrel::tool {
namespace {

// The largest sheet a spreadsheet program makes: XFD1048576.
constexpr std::size_t kMaxColumn = 16384;
constexpr std::size_t kMaxRow = 1048576;
// Integers a double holds exactly.
constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
// Merged ranges kept until the cells are read, in a sheet that lists them first.
constexpr std::size_t kMaxEarlyMerges = 65536;

// "B12" as column 2, row 12; nullopt when it is no cell reference within a sheet's bounds.
std::optional<std::pair<std::size_t, std::size_t>> ParseReference(std::string_view reference) {
  // Letters count in base 26 with A as 1: B gives 2, AA gives 1 * 26 + 1 = 27, XFD gives 16384.
  // The loop ends once column passes kMaxColumn, so a long run of letters cannot overflow it and
  // is refused below.
  std::size_t column = 0;
  std::size_t i = 0;
  for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z' && column <= kMaxColumn; ++i) {
    column = column * 26 + static_cast<std::size_t>(reference[i] - 'A' + 1);
  }
  std::size_t row = 0;
  const auto [end, error] = std::from_chars(reference.data() + i, reference.data() + reference.size(), row);
  // The digits must reach the end of the text, and letters must come first: B12x, $B$12, 12 and B
  // all give nullopt.
  if (i == 0 || error != std::errc() || end != reference.data() + reference.size() || column > kMaxColumn || row == 0 ||
      row > kMaxRow) {
    return std::nullopt;
  }
  return std::make_pair(column, row);
}

// The leading digits of an attribute as a number, `fallback` when there are none.
std::size_t Unsigned(const char* text, std::size_t fallback) {
  // Text after the digits is ignored, so 12x gives 12; a number too large for size_t gives
  // `fallback` as well.
  std::size_t value = 0;
  const std::string_view digits = text == nullptr ? "" : text;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() ? value : fallback;
}

// A number cell's value as kavrel reads numbers: an integer in decimal, anything else in
// the shortest form that gives the same double (12.1, 1.5e+20).
std::optional<std::string> NumberText(std::string_view written) {
  double value = 0;
  const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), value);
  // from_chars also accepts inf and nan, hence the isfinite test; the test of `end` refuses a
  // number with text after it.
  if (error != std::errc() || end != written.data() + written.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  // 1E3 becomes 1000 and 12.0 becomes 12. The bound also keeps the cast within long long, since a
  // double such as 1e300 is a whole number too.
  if (value == std::floor(value) && std::fabs(value) <= kExactIntegers) {
    return std::to_string(static_cast<long long>(value));
  }
  char text[64];
  const auto [last, failed] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, last);
}

}  // namespace

// Compares only the outermost names, so a caller that means one element, and not what is inside
// it, tests the depth as well.
bool WorksheetReader::Within(std::initializer_list<std::string_view> names) const {
  return path_.size() >= names.size() && std::equal(names.begin(), names.end(), path_.begin());
}

void WorksheetReader::Start(std::string_view name, const char** attributes) {
  // Pushed before the depth is taken, so an element counts itself: a row is at depth 3, a cell at
  // 4, its <v> or <is> at 5.
  path_.emplace_back(name);
  const std::size_t depth = path_.size();
  if (depth >= 6 && Within({"worksheet", "sheetData", "row", "c", "is"})) {
    inline_.Start(name);
  } else if (depth == 3 && Within({"worksheet", "sheetData", "row"})) {
    StartRow(attributes);
  } else if (depth == 4 && Within({"worksheet", "sheetData", "row", "c"})) {
    StartCell(attributes);
  } else if (depth == 5 && Within({"worksheet", "sheetData", "row", "c"})) {
    cell_.formula = cell_.formula || name == "f";
    if (name == "v" && !cell_.value) {
      cell_.value = true;
    } else if (name == "is" && !cell_.inlineItem) {
      cell_.inlineItem = true;
    } else if (name == "is") {
      // Under this name the element's children and its end match no branch, so inlineText keeps
      // the text of the first item.
      path_.back() = "is (again)";  // only the first is read
    }
  } else if (depth == 3 && Within({"worksheet", "mergeCells", "mergeCell"})) {
    const char* range = XmlAttribute(attributes, "ref");
    const std::string ref = range == nullptr ? "" : range;
    if (built_) {
      CheckMerge(ref);
    } else if (earlyMerges_.size() < kMaxEarlyMerges) {
      earlyMerges_.push_back(ref);
    } else {
      throw Failure(source_ + ": more than " + std::to_string(kMaxEarlyMerges) +
                    " merged ranges before the cells, more than kavrel reads");
    }
  }
}

void WorksheetReader::End(std::string_view /*name*/) {
  // The closing element is still on the path here and is popped last; popped sooner, it would be
  // taken for its parent.
  const std::size_t depth = path_.size();
  if (depth >= 6 && Within({"worksheet", "sheetData", "row", "c", "is"})) {
    inline_.End();
  } else if (depth == 5 && Within({"worksheet", "sheetData", "row", "c", "is"})) {
    cell_.inlineText = inline_.Take();
  } else if (depth == 5 && Within({"worksheet", "sheetData", "row", "c", "v"})) {
    // Once this is above 0, Text adds nothing more, so a second <v> cannot run on into the first
    // one's value.
    ++cell_.valueEnds;
  } else if (depth == 4 && Within({"worksheet", "sheetData", "row", "c"})) {
    EndCell();
  } else if (depth == 3 && Within({"worksheet", "sheetData", "row"})) {
    EndRow();
  } else if (depth == 2 && Within({"worksheet", "sheetData"})) {
    BuildTable();
  }
  path_.pop_back();
}

void WorksheetReader::Text(std::string_view text) {
  const std::size_t depth = path_.size();
  const auto place = [&] { return source_ + ", cell " + ColumnLetters(cell_.column) + std::to_string(rowNumber_); };
  if (depth >= 6 && Within({"worksheet", "sheetData", "row", "c", "is"})) {
    inline_.Text(text, place());
  } else if (depth == 5 && Within({"worksheet", "sheetData", "row", "c", "v"}) && cell_.valueEnds == 0) {
    // A value is gathered piece by piece, so the limit is tested on what is already there plus the
    // new piece, before it is added.
    if (cell_.written.size() + text.size() > kMaxCellTextBytes) {
      throw Failure(place() + ": a value longer than " + std::to_string(kMaxCellTextBytes >> 20) +
                    " MB, more than a spreadsheet cell holds");
    }
    cell_.written += text;
  }
}

void WorksheetReader::StartRow(const char** attributes) {
  const char* reference = XmlAttribute(attributes, "r");
  // A row without a number follows the one before it, so after row 8 comes 9. An attribute without
  // leading digits gives 0, which the next test refuses.
  rowNumber_ = reference != nullptr ? Unsigned(reference, 0) : rowNumber_ + 1;
  if (rowNumber_ == 0 || rowNumber_ > kMaxRow) {
    throw Failure(source_ + ": row " + InQuotes(reference == nullptr ? "" : reference) + " is outside a sheet");
  }
  row_.clear();
  // A first cell without a reference then gets 0 + 1, column A.
  cell_.column = 0;
}

void WorksheetReader::StartCell(const char** attributes) {
  // Read before cell_ is replaced, since a cell without a reference stands one column to the right
  // of the last: after N, column 14, comes 15.
  const std::size_t previous = cell_.column;
  cell_ = CellXml();
  cell_.column = previous + 1;
  if (const char* reference = XmlAttribute(attributes, "r"); reference != nullptr && *reference != '\0') {
    const auto place = ParseReference(reference);
    // The reference must agree with the row around it: B12 inside row 11 is refused, because the
    // cell is stored and named by rowNumber_.
    if (!place || place->second != rowNumber_) {
      throw Failure(source_ + ": " + InQuotes(reference) + " is no cell of row " + std::to_string(rowNumber_));
    }
    cell_.column = place->first;
  }
  if (cell_.column > kMaxColumn) {
    throw Failure(source_ + ": row " + std::to_string(rowNumber_) + " has more cells than a sheet");
  }
  const char* type = XmlAttribute(attributes, "t");
  cell_.type = type == nullptr ? "" : type;
  // A cell without a style has style 0. The min keeps a huge number from wrapping in the cast to a
  // small index that belongs to another style.
  cell_.style = static_cast<unsigned>(std::min<std::size_t>(Unsigned(XmlAttribute(attributes, "s"), 0), UINT32_MAX));
}

void WorksheetReader::EndCell() {
  Cell cell = EmptyCell(rowNumber_, cell_.column, 0);
  // A value refused here (a date, an error) is named with every other bad cell.
  valueChecks_.Passes([&] { ReadValue(cell); });
  // Empty cells are not stored, as BuildTable fills their places again. ReadValue sets the text
  // only after its checks, so a cell that it refuses is left out here too.
  if (!cell.text.empty()) {
    row_.push_back(std::move(cell));
  }
}

void WorksheetReader::EndRow() {
  // A row without values gets no entry in sparse_, so each entry has at least one cell and
  // BuildTable can call cells.back().
  if (row_.empty()) {
    return;
  }
  // Comes before the row is stored, so a row too many is refused without being kept.
  bound_.Add(row_);
  // Two <row> elements with the same number add their cells to one entry.
  std::vector<Cell>& cells = sparse_[rowNumber_];
  std::move(row_.begin(), row_.end(), std::back_inserter(cells));
  row_.clear();
}

void WorksheetReader::BuildTable() {
  // Take calls this again for a sheet whose <sheetData> never ended in an event; after a first
  // build the table stays as it is.
  if (built_) {
    return;
  }
  built_ = true;
  // Dense rows, each as wide as the header (the first row with a cell); a cell beyond it
  // is kept so that the table refuses it by place.
  std::vector<Row> rows;
  std::size_t width = 0;
  for (auto& [number, cells] : sparse_) {
    // The file may list a row's cells in any order. Once sorted, the last is the rightmost, which
    // gives the width for the header and the space to reserve for each row.
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.column < b.column; });
    if (rows.empty()) {
      width = cells.back().column;
    }
    Row& row = rows.emplace_back();
    row.reserve(std::max<std::size_t>(width, cells.back().column));
    // Each column up to the width first gets an empty cell, which a value then replaces at index
    // column - 1: under a header that ends at D, values in A and C give A, empty, C, empty.
    for (std::size_t column = 1; column <= width; ++column) {
      row.push_back(EmptyCell(number, column, 0));
    }
    for (Cell& cell : cells) {
      if (cell.column <= width) {
        row[cell.column - 1] = std::move(cell);
      } else {
        // Lands at index `width` or later without filling the gap before it; the cell's own column
        // number still names its place.
        row.push_back(std::move(cell));
      }
    }
    cells = {};
  }
  sparse_.clear();
  table_ = TidyTable(source_, std::move(rows), true, 0);
  for (const std::string& range : earlyMerges_) {
    CheckMerge(range);
  }
  earlyMerges_.clear();
}

Table WorksheetReader::Take() {
  BuildTable();
  return std::move(table_);
}

// Merged cells show one value over a range whose other cells are empty in the file: a
// label merged over B11:B12 would set the second slot to the empty text, or leave a
// roster's cell to the template. A merge that covers a cell of the table is refused.
void WorksheetReader::CheckMerge(const std::string& range) const {
  if (table_.rows.empty()) {
    return;
  }
  // A table with rows has a header of at least one cell, since TidyTable clears the rows
  // otherwise. Cells carry their sheet's row numbers, so skipped blank rows do not shift these two
  // bounds.
  const std::size_t top = table_.rows.front().front().row;
  const std::size_t bottom = table_.rows.back().front().row;
  const std::size_t colon = range.find(':');
  const auto first = ParseReference(range.substr(0, colon));
  // Without a colon the range is a single cell, both first and last. A range that does not parse
  // is passed over.
  const auto last = colon == std::string::npos ? first : ParseReference(range.substr(colon + 1));
  if (!first || !last) {
    return;
  }
  // For a table in rows 3 to 20, B1:B2 ends above the header and does not touch it, while B2:B3
  // reaches row 3 and does.
  const bool rows = first->second <= bottom && last->second >= top;
  // Looks at the columns the header still has, so a merge that lies wholly in dropped note columns
  // is let through.
  const bool columns = std::any_of(table_.rows.front().begin(), table_.rows.front().end(), [&](const Cell& header) {
    return header.column >= first->first && header.column <= last->first;
  });
  if (rows && columns) {
    throw Failure(table_.source + ": cells " + Shown(range, 30) +
                  " are merged, and a merged range keeps its value in its first cell alone; unmerge them and "
                  "give each cell its value");
  }
}

void WorksheetReader::ReadValue(Cell& cell) const {
  const std::string& type = cell_.type;
  const std::string& written = cell_.written;
  const std::string place = source_ + ", cell " + ColumnLetters(cell.column) + std::to_string(cell.row);
  // Comes before the tests for a formula and a value, because an inline text stands in <is> and
  // needs no <v>.
  if (type == "inlineStr") {
    cell.text = cell_.inlineText;
    cell.quoted = true;
    return;
  }
  // An empty <v> passes for type str alone, since a formula may give an empty text; for other
  // types it means that no result was saved.
  if (cell_.formula && (!cell_.value || (written.empty() && type != "str"))) {
    throw Failure(place + ": a formula without a saved value; recalculate and save the workbook in the program");
  }
  if (!cell_.value) {
    return;  // a cell with a format and no value
  }
  if (type == "s") {
    // The fallback is one past the last index, so a value without digits fails the same test as an
    // index that is too high.
    const std::size_t index = Unsigned(written.c_str(), values_.strings.size());
    if (index >= values_.strings.size()) {
      throw Failure(place + ": names shared string " + Shown(written, 20) + ", which the workbook lacks");
    }
    cell.text = values_.strings[index];
    cell.quoted = true;
  } else if (type == "str") {
    cell.text = Unescaped(written);
    cell.quoted = true;
  } else if (type == "b") {
    throw Failure(place + ": holds a logical value (" + (written == "1" ? "TRUE" : "FALSE") +
                  "); kavrel reads numbers and texts");
  } else if (type == "e") {
    throw Failure(place + ": holds the error " + Shown(written, 20) + "; kavrel reads numbers and texts");
  } else if (type == "d") {
    throw Failure(place + ": holds a date (" + Shown(written, 30) + "); kavrel reads numbers and texts");
  } else if (type.empty() || type == "n") {
    const std::optional<std::string> number = NumberText(written);
    if (!number) {
      throw Failure(place + ": " + InQuotes(written, 30) + " is not a number");
    }
    // The file stores such a date as a plain number, and only the cell's style tells the two
    // apart. A style index past the list counts as no date.
    if (cell_.style < values_.dateStyles.size() && values_.dateStyles[cell_.style]) {
      throw Failure(place +
                    ": holds a date (a spreadsheet makes one of a text such as 3/4); format the column "
                    "as text and type the text again");
    }
    cell.text = *number;
    cell.number = true;
  } else {
    throw Failure(place + ": a cell of unknown type " + InQuotes(type, 20));
  }
}

}  // namespace kavrel::tool
