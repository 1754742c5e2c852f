/*
 * Stops a read once a table grows too long or too heavy. The first row with a value sets the
 * width, the note columns and, through limitOf_, the row limit; later rows are counted against
 * that limit, and their cells are added to a running total of bytes. The header must therefore be
 * the first such row to arrive.
 */
#include "formats/table_bound.h"

#include <algorithm>
#include <limits>

#include "messages/failure.h"

namespace kavrel::tool {

RowLimit AnyRows(const std::string& /*first*/) { return RowLimit{std::numeric_limits<std::size_t>::max(), ""}; }

void TableBound::Add(const Row& row) {
  // A value in a note column does not count, while one past the header's columns does, so a row of
  // notes alone uses up none of the limit.
  const auto holds = [&](const Cell& cell) {
    return !cell.text.empty() && (cell.column > notes_.size() || !notes_[cell.column - 1]);
  };
  if (std::none_of(row.begin(), row.end(), [](const Cell& cell) { return !cell.text.empty(); })) {
    return;  // a blank row, which no table keeps
  }
  if (!headerSeen_) {
    headerSeen_ = true;
    std::string first;
    for (const Cell& cell : row) {
      if (cell.column > notes_.size()) {
        notes_.resize(cell.column, false);
      }
      notes_[cell.column - 1] = cell.text.starts_with('#');
      width_ = cell.text.empty() ? width_ : std::max<std::size_t>(width_, cell.column);
      if (first_ == nullptr && !cell.text.empty() && !notes_[cell.column - 1]) {
        first_ = std::make_shared<const std::string>(cell.text);
        firstColumn_ = cell.column;
      }
    }
    limit_ = limitOf_(first_ == nullptr ? "" : *first_);
  } else if (std::any_of(row.begin(), row.end(), holds) && ++rows_ > limit_.rows) {
    Cell place = EmptyCell(row.front().row, firstColumn_, row.front().line);
    place.header = first_;
    throw Failure(CellPlace(source_, place) + ": the table has more than " + std::to_string(limit_.rows) +
                  (limit_.rows == 1 ? " row of " : " rows of ") + limit_.what);
  }
  // A short row is charged at the header's width, because padding may fill it later: 3 cells under
  // 10 columns cost 10 Cells and their texts.
  std::size_t bytes = sizeof(Cell) * std::max(width_, row.size());
  for (const Cell& cell : row) {
    bytes += cell.text.size();
  }
  bytes_ += bytes;
  if (bytes_ > kMaxTableBytes) {
    throw Failure(source_ + ": row " + std::to_string(row.front().row) + ": the cells read take more than " +
                  std::to_string(kMaxTableBytes >> 20) + " MB, more than kavrel reads");
  }
}

}  // namespace kavrel::tool
