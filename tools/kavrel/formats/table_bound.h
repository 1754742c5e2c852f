// The bound on a table while its rows are read, so that a sheet or CSV of a million rows is
// refused at the first row too many instead of being read whole: a family holds as many
// rows as it has slots, a roster as many as a fleet may have radios. Both readers feed
// every row to a TableBound as they read it; it decides the bound from the header (the
// first row with a value) and counts the cells kept against kMaxTableBytes.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formats/table.h"

namespace kavrel::tool {

// The cells a table keeps (its texts and the cells themselves, header-wide rows padded
// with empty cells), and all the sheets of a workbook together, may take this much memory;
// a sheet of a family takes far less, a roster of 100,000 radios a few MB.
inline constexpr std::size_t kMaxTableBytes = 12 * 1024 * 1024;

// The rows that may follow a header, and what they are rows of, for the refusal: "labels,
// which has 128 slots; each row is one slot".
struct RowLimit {
  std::size_t rows = 0;
  std::string what;
};
// The limit for a table whose header begins with `first` (its first cell that is no note).
using RowLimitOf = std::function<RowLimit(const std::string& first)>;

// No limit on the rows but the table's memory (a reader's own tests).
RowLimit AnyRows(const std::string& first);

class TableBound {
 public:
  // `spent`: what the tables read before take (the other sheets of a workbook).
  TableBound(std::string source, RowLimitOf limitOf, std::size_t spent = 0)
      : source_(std::move(source)), limitOf_(std::move(limitOf)), bytes_(spent) {}

  // One row as read, its cells numbered as in the file; a Failure naming the row's first
  // cell when it is a row too many or the table's cells take more than kMaxTableBytes.
  void Add(const Row& row);
  // What the cells read so far take, with `spent`.
  std::size_t Spent() const { return bytes_; }

 private:
  std::string source_;
  RowLimitOf limitOf_;
  bool headerSeen_ = false;
  RowLimit limit_;
  std::shared_ptr<const std::string> first_;  // the header's first cell, named beside a row too many
  std::size_t firstColumn_ = 0;
  std::vector<bool> notes_;  // by column from A: headed by #, the user's own
  std::size_t width_ = 0;    // the header's last column with a value
  std::size_t rows_ = 0;     // rows after the header that hold a value
  std::size_t bytes_ = 0;
};

}  // namespace kavrel::tool
