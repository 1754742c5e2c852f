#include "formats/xlsx_writer.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "messages/failure.h"
#include "messages/shown_input.h"

namespace kavrel::tool {
namespace {

// Widths in characters: wide enough for the header, never wider than a screen's share.
constexpr double kNarrowest = 8;
constexpr double kWidest = 40;

void Check(lxw_error error, const std::string& target, const std::string& what) {
  if (error != LXW_NO_ERROR) {
    throw Failure(target + ": cannot write " + what + " to the workbook: " + lxw_strerror(error));
  }
}

// libxlsxwriter writes to a file name. It is given an unnamed temporary file (through its
// /dev/fd name), so that no file is left behind whatever happens, and the bytes are read back
// for the atomic write of the output.
class UnnamedFile {
 public:
  explicit UnnamedFile(const std::string& target) : file_(std::tmpfile()) {
    if (file_ == nullptr) {
      throw Failure(target + ": cannot make a temporary file for the workbook");
    }
  }
  ~UnnamedFile() { std::fclose(file_); }
  UnnamedFile(const UnnamedFile&) = delete;
  UnnamedFile& operator=(const UnnamedFile&) = delete;

  std::string Name() const { return "/dev/fd/" + std::to_string(fileno(file_)); }
  std::string Contents(const std::string& target) const {
    std::string bytes;
    std::rewind(file_);
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) {
      bytes.append(buffer, got);
    }
    if (std::ferror(file_) != 0) {
      throw Failure(target + ": cannot read back the workbook written");
    }
    return bytes;
  }

 private:
  std::FILE* file_;
};

// A workbook reads _xHHHH_ in a text as the character HHHH; a text that holds such a run
// itself is written with its underscore escaped (_x005F_), as spreadsheet programs do.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool run = text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_' &&
                     std::all_of(text.begin() + static_cast<long>(i) + 2, text.begin() + static_cast<long>(i) + 6,
                                 [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    escaped += run ? "_x005F_" : std::string(1, text[i]);
  }
  return escaped;
}

void WriteSheet(lxw_workbook* book, lxw_format* text, const OutputSheet& sheet, const std::string& target) {
  const std::string where = "sheet " + InQuotes(sheet.name);
  lxw_worksheet* page = workbook_add_worksheet(book, sheet.name.c_str());
  if (page == nullptr) {
    throw Failure(target + ": cannot add " + where + " to the workbook");
  }
  for (std::size_t c = 0; c < sheet.columns.size(); ++c) {
    const SheetColumn& column = sheet.columns[c];
    const auto col = static_cast<lxw_col_t>(c);
    const double width = std::clamp(static_cast<double>(column.header.size()) + 2, kNarrowest, kWidest);
    Check(worksheet_set_column(page, col, col, width, column.number ? nullptr : text), target, where);
    Check(worksheet_write_string(page, 0, col, Escaped(column.header).c_str(), text), target, where);
  }
  for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
    const auto row = static_cast<lxw_row_t>(r + 1);
    for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
      const std::string& cell = sheet.rows[r][c];
      const auto col = static_cast<lxw_col_t>(c);
      if (cell.empty()) {
        continue;  // the column's format makes it a text cell when it is one
      }
      if (sheet.columns[c].number) {
        // Element values are integers of at most 32 bits: exact as doubles.
        double number = 0;
        std::from_chars(cell.data(), cell.data() + cell.size(), number);
        Check(worksheet_write_number(page, row, col, number, nullptr), target, where);
      } else {
        Check(worksheet_write_string(page, row, col, Escaped(cell).c_str(), text), target, where);
      }
    }
  }
  worksheet_freeze_panes(page, 1, 1);
}

// The workbook's creation date, which libxlsxwriter writes into its document properties:
// SOURCE_DATE_EPOCH's when that is set to a whole number of seconds (a reproducible build
// or release makes the same bytes from the same image), else now (zero asks for now).
std::time_t CreationDate() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch == nullptr || *epoch == '\0') {
    return 0;
  }
  long long seconds = 0;
  const char* end = epoch + std::char_traits<char>::length(epoch);
  const auto [stop, error] = std::from_chars(epoch, end, seconds);
  return error == std::errc() && stop == end && seconds > 0 ? static_cast<std::time_t>(seconds) : 0;
}

}  // namespace

std::string XlsxWorkbook(const std::vector<OutputSheet>& sheets, const std::string& target) {
  const UnnamedFile file(target);
  lxw_workbook_options options{};
  lxw_workbook* book = workbook_new_opt(file.Name().c_str(), &options);
  if (book == nullptr) {
    throw Failure(target + ": cannot start the workbook");
  }
  // Closing writes the file and frees the workbook; a workbook given up is closed too.
  std::unique_ptr<lxw_workbook, void (*)(lxw_workbook*)> open(book, [](lxw_workbook* b) { workbook_close(b); });
  lxw_doc_properties properties{};
  properties.created = CreationDate();
  Check(workbook_set_properties(book, &properties), target, "the document properties");
  lxw_format* text = workbook_add_format(book);
  format_set_num_format(text, "@");
  for (const OutputSheet& sheet : sheets) {
    WriteSheet(book, text, sheet, target);
  }
  Check(workbook_close(open.release()), target, "the sheets");
  return file.Contents(target);
}

}  // namespace kavrel::tool
