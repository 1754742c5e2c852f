#include "formats/csv_rows.h"

#include "formats/text_codec.h"
#include "messages/failure.h"

namespace kavrel::tool {
namespace {

// The separator of the header row: the first comma, semicolon or tab outside quotes; a
// comma when the row has a single cell.
char HeaderSeparator(const std::string& document) {
  bool quoted = false;
  for (char c : document) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && (c == ',' || c == ';' || c == '\t')) {
      return c;
    } else if (!quoted && (c == '\n' || c == '\r')) {
      break;
    }
  }
  return ',';
}

// A small state machine over the bytes: a cell is plain (up to the next separator or line
// end) or quoted (up to the quote that is not doubled). It keeps the line of every byte,
// so that each cell, and each mistake, is named where the user sees it.
class CsvReader {
 public:
  CsvReader(const std::string& document, const std::string& source, const RowLimitOf& limitOf)
      : text_(document), source_(source), separator_(HeaderSeparator(document)), bound_(source, limitOf) {}

  Table Read() {
    CheckUtf8();
    std::vector<Row> rows;
    Row row;
    while (position_ < text_.size()) {
      row.push_back(ReadCell(rows.size() + 1, row.size() + 1));
      if (position_ >= text_.size()) {
        break;
      }
      const char end = text_[position_++];
      if (end == separator_) {
        if (position_ == text_.size()) {  // a separator ends the file: one more empty cell
          row.push_back(EmptyCell(rows.size() + 1, row.size() + 1, line_));
        }
        continue;
      }
      if (end == '\r' && position_ < text_.size() && text_[position_] == '\n') {
        ++position_;
      }
      ++line_;
      bound_.Add(row);
      rows.push_back(std::move(row));
      row.clear();
    }
    if (!row.empty()) {
      bound_.Add(row);
      rows.push_back(std::move(row));
    }
    return TidyTable(source_, std::move(rows), false, separator_);
  }

 private:
  bool AtCellEnd() const {
    if (position_ >= text_.size()) {
      return true;
    }
    const char c = text_[position_];
    return c == separator_ || c == '\n' || c == '\r';
  }

  Cell ReadCell(std::size_t row, std::size_t column) {
    Cell cell = EmptyCell(row, column, line_);
    const auto place = [&] { return "row " + std::to_string(row) + ", column " + ColumnLetters(column); };
    if (position_ < text_.size() && text_[position_] == '"') {
      cell.quoted = true;
      const std::size_t opened = line_;
      ++position_;
      for (;;) {
        if (position_ >= text_.size()) {
          throw Failure(source_ + ": line " + std::to_string(opened) + ": the quote that opens " + place() +
                        " is never closed (a quote inside a quoted cell is written twice: \"\")");
        }
        const char c = text_[position_++];
        if (c == '"') {
          if (position_ < text_.size() && text_[position_] == '"') {
            cell.text += '"';
            ++position_;
            continue;
          }
          break;
        }
        CountLine(c);
        cell.text += c;
      }
      if (!AtCellEnd()) {
        throw Failure(source_ + ": line " + std::to_string(line_) + ", " + place() +
                      ": text after the closing quote (a quote inside a quoted cell is written twice: \"\")");
      }
      return cell;
    }
    while (!AtCellEnd()) {
      const char c = text_[position_++];
      if (c == '"') {
        throw Failure(source_ + ": line " + std::to_string(line_) + ", " + place() +
                      ": a quote inside a cell that does not begin with one (put the cell in quotes and write "
                      "the quote twice: \"\")");
      }
      cell.text += c;
    }
    return cell;
  }

  // A line break inside a quoted cell: CRLF counts once, as the break after the cell does.
  void CountLine(char c) {
    if (c == '\n' || (c == '\r' && (position_ >= text_.size() || text_[position_] != '\n'))) {
      ++line_;
    }
  }

  void CheckUtf8() const {
    const std::optional<std::size_t> bad = FirstNonUtf8(text_);
    if (!bad) {
      return;
    }
    std::size_t line = 1;
    for (std::size_t i = 0; i < *bad; ++i) {
      line += text_[i] == '\n' || (text_[i] == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n')) ? 1 : 0;
    }
    throw Failure(source_ + ": line " + std::to_string(line) + " holds bytes that are not UTF-8 (byte " +
                  std::to_string(*bad + 1) +
                  " of the file): save it as CSV UTF-8 (reading it as Windows-1252 or Latin-1 would be a guess)");
  }

  const std::string& text_;
  const std::string& source_;
  const char separator_;
  TableBound bound_;
  std::size_t position_ = 0;
  std::size_t line_ = 1;
};

}  // namespace

Table ParseCsvTable(const std::string& document, const std::string& source, const RowLimitOf& limitOf) {
  return CsvReader(document, source, limitOf).Read();
}

std::string CsvHeaderCell(const std::string& header) {
  const bool plain = header.find_first_of(",;\t\"\r\n") == std::string::npos &&
                     (header.empty() || (header.front() != ' ' && header.back() != ' '));
  return plain ? header : CsvTextCell(header);
}

std::string CsvTextCell(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    quoted += c;
    if (c == '"') {
      quoted += '"';
    }
  }
  return quoted + "\"";
}

}  // namespace kavrel::tool
