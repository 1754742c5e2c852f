#include "formats/xlsx_reader.h"

#include <zip.h>

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "messages/cell_checks.h"
#include "messages/failure.h"
#include "messages/shown_input.h"

namespace kavrel::tool {
namespace {

// A workbook part larger than this is refused, and so is a workbook whose parts unpack to
// more in all: a roster of 100,000 radios stays far below.
constexpr zip_uint64_t kMaxPartBytes = 128 * 1024 * 1024;
constexpr zip_uint64_t kMaxWorkbookBytes = 512 * 1024 * 1024;
// The largest sheet a spreadsheet program makes: XFD1048576.
constexpr std::size_t kMaxColumn = 16384;
constexpr std::size_t kMaxRow = 1048576;
// Integers a double holds exactly.
constexpr double kExactIntegers = 9007199254740992.0;  // 2^53

// The element's name without its namespace prefix ("x:row" is "row").
std::string_view LocalName(const pugi::xml_node& node) {
  const std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node Child(const pugi::xml_node& node, std::string_view name) {
  for (const pugi::xml_node& child : node.children()) {
    if (LocalName(child) == name) {
      return child;
    }
  }
  return {};
}

// The attribute `name` whatever its prefix (r:id, or another prefix bound to the same name).
pugi::xml_attribute Attribute(const pugi::xml_node& node, std::string_view name) {
  for (const pugi::xml_attribute& attribute : node.attributes()) {
    std::string_view full = attribute.name();
    const std::size_t colon = full.find(':');
    if ((colon == std::string_view::npos ? full : full.substr(colon + 1)) == name) {
      return attribute;
    }
  }
  return {};
}

// OOXML writes a character that XML cannot hold as _xHHHH_.
std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_') {
      unsigned code = 0;
      const auto [end, error] = std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16);
      if (error == std::errc() && end == text.data() + i + 6) {
        if (code < 0x80) {
          out += static_cast<char>(code);
        } else if (code < 0x800) {
          out += static_cast<char>(0xC0 | (code >> 6));
          out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
          out += static_cast<char>(0xE0 | (code >> 12));
          out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
          out += static_cast<char>(0x80 | (code & 0x3F));
        }
        i += 6;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// The text of a shared or inline string: its <t>, or the <t> of each run of a rich text
// (phonetic guides, <rPh>, are not part of the text).
std::string StringItemText(const pugi::xml_node& item) {
  if (const pugi::xml_node t = Child(item, "t")) {
    return Unescaped(t.text().get());
  }
  std::string text;
  for (const pugi::xml_node& run : item.children()) {
    if (LocalName(run) == "r") {
      text += Unescaped(Child(run, "t").text().get());
    }
  }
  return text;
}

// "B12" as column 2, row 12; nullopt when it is no cell reference within a sheet's bounds.
std::optional<std::pair<std::size_t, std::size_t>> ParseReference(std::string_view reference) {
  std::size_t column = 0;
  std::size_t i = 0;
  for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z' && column <= kMaxColumn; ++i) {
    column = column * 26 + static_cast<std::size_t>(reference[i] - 'A' + 1);
  }
  std::size_t row = 0;
  const auto [end, error] = std::from_chars(reference.data() + i, reference.data() + reference.size(), row);
  if (i == 0 || error != std::errc() || end != reference.data() + reference.size() || column > kMaxColumn || row == 0 ||
      row > kMaxRow) {
    return std::nullopt;
  }
  return std::make_pair(column, row);
}

// A number cell's value as kavrel reads numbers: an integer in decimal, anything else in
// the shortest form that gives the same double (12.1, 1.5e+20).
std::optional<std::string> NumberText(std::string_view written) {
  double value = 0;
  const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), value);
  if (error != std::errc() || end != written.data() + written.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  if (value == std::floor(value) && std::fabs(value) <= kExactIntegers) {
    return std::to_string(static_cast<long long>(value));
  }
  char text[64];
  const auto [last, failed] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, last);
}

// Number formats that show a number as a date or a time: the built-in ones, and any format
// whose code (outside quoted text, escapes and [colour] sections) has a date or time letter.
bool IsDateFormat(unsigned id, std::string_view code) {
  if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47)) {
    return true;
  }
  bool quoted = false;
  bool bracket = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (quoted) {
      continue;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;  // the next character is shown as it is, or sets a width
    } else if (c == '[') {
      bracket = true;
    } else if (c == ']') {
      bracket = false;
    } else if (!bracket && std::string_view("dDmMyYhHsS").find(c) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

class Workbook {
 public:
  Workbook(const Bytes& bytes, const std::string& source) : source_(source) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (buffer != nullptr) {
      archive_ = zip_open_from_source(buffer, ZIP_RDONLY, &error);
      if (archive_ == nullptr) {
        zip_source_free(buffer);
      }
    }
    if (archive_ == nullptr) {
      const std::string reason = zip_error_strerror(&error);
      zip_error_fini(&error);
      throw Failure(source_ + ": not a workbook (.xlsx): " + reason);
    }
    zip_error_fini(&error);
  }
  ~Workbook() { zip_discard(archive_); }
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  std::vector<Table> Sheets() {
    if (zip_name_locate(archive_, "_rels/.rels", 0) < 0) {
      const bool openDocument = zip_name_locate(archive_, "mimetype", 0) >= 0 &&
                                ReadEntry("mimetype").find("opendocument") != std::string::npos;
      throw Failure(source_ + (openDocument ? ": is an OpenDocument file; save it as a workbook (.xlsx) or as CSV"
                                            : ": not a workbook (.xlsx): a zip archive without _rels/.rels"));
    }
    const std::string bookPath = Target(Relationships("_rels/.rels", ""), "/officeDocument");
    if (bookPath.empty()) {
      throw Failure(source_ + ": not a workbook (.xlsx): no workbook part is named in _rels/.rels");
    }
    const std::string folder = bookPath.substr(0, bookPath.rfind('/') + 1);
    const std::map<std::string, Relation> relations =
        Relationships(folder + "_rels/" + bookPath.substr(folder.size()) + ".rels", folder);
    if (const std::string strings = Target(relations, "/sharedStrings"); !strings.empty()) {
      const pugi::xml_document document = Part(strings);
      for (const pugi::xml_node& item : Child(document, "sst").children()) {
        if (LocalName(item) == "si") {
          strings_.push_back(StringItemText(item));
        }
      }
    }
    if (const std::string styles = Target(relations, "/styles"); !styles.empty()) {
      ReadDateStyles(Part(styles));
    }
    std::vector<Table> tables;
    const pugi::xml_document book = Part(bookPath);
    for (const pugi::xml_node& sheet : Child(Child(book, "workbook"), "sheets").children()) {
      if (LocalName(sheet) != "sheet") {
        continue;
      }
      const std::string name = sheet.attribute("name").value();
      if (name.starts_with('#')) {
        continue;  // the user's own sheet (notes), as a column headed # is
      }
      const auto relation = relations.find(Attribute(sheet, "id").value());
      if (relation == relations.end()) {
        throw Failure(source_ + ": sheet " + InQuotes(name) + " names no part of the workbook");
      }
      if (!relation->second.type.ends_with("/worksheet")) {
        continue;  // a chart sheet or a dialog sheet holds no cells
      }
      Table table = ReadSheet(Part(relation->second.target), source_ + ": sheet " + Shown(name, 40));
      table.sheet = name;
      const std::string_view state = sheet.attribute("state").value();
      table.hidden = state == "hidden" || state == "veryHidden";
      if (!table.rows.empty()) {
        tables.push_back(std::move(table));
      }
    }
    valueChecks_.ThrowIfAny();
    return tables;
  }

 private:
  struct Relation {
    std::string type;
    std::string target;  // the part's path in the archive
  };

  std::string ReadEntry(const std::string& path) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_file_t* file = zip_fopen(archive_, path.c_str(), 0);
    if (file == nullptr || zip_stat(archive_, path.c_str(), 0, &stat) != 0) {
      if (file != nullptr) {
        zip_fclose(file);
      }
      throw Failure(source_ + ": not a workbook (.xlsx): it lacks the part " + InQuotes(path));
    }
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> open(file, zip_fclose);
    if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > kMaxPartBytes) {
      throw Failure(source_ + ": part " + InQuotes(path) + " unpacks to more than " +
                    std::to_string(kMaxPartBytes >> 20) + " MB, more than kavrel reads");
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
      const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
      if (got < 0) {
        throw Failure(source_ + ": part " + InQuotes(path) + " is damaged: " + zip_file_strerror(file));
      }
      if (got == 0) {
        break;
      }
      bytes.append(buffer, static_cast<std::size_t>(got));
      unpacked_ += static_cast<zip_uint64_t>(got);
      if (bytes.size() > kMaxPartBytes) {
        throw Failure(source_ + ": part " + InQuotes(path) + " unpacks to more than " +
                      std::to_string(kMaxPartBytes >> 20) + " MB, more than kavrel reads");
      }
      if (unpacked_ > kMaxWorkbookBytes) {
        throw Failure(source_ + ": the workbook unpacks to more than " + std::to_string(kMaxWorkbookBytes >> 20) +
                      " MB, more than kavrel reads");
      }
    }
    return bytes;
  }

  pugi::xml_document Part(const std::string& path) {
    const std::string bytes = ReadEntry(path);
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size());
    if (!result) {
      throw Failure(source_ + ": part " + InQuotes(path) + " is not well-formed XML at byte " +
                    std::to_string(result.offset + 1) + ": " + result.description());
    }
    return document;
  }

  // The relationships of a part, by id; targets resolved against `folder`.
  std::map<std::string, Relation> Relationships(const std::string& path, const std::string& folder) {
    std::map<std::string, Relation> relations;
    const pugi::xml_document document = Part(path);
    for (const pugi::xml_node& node : Child(document, "Relationships").children()) {
      if (LocalName(node) != "Relationship") {
        continue;
      }
      std::string target = node.attribute("Target").value();
      target = target.starts_with('/') ? target.substr(1) : folder + target;
      relations[node.attribute("Id").value()] = Relation{node.attribute("Type").value(), Normalized(target)};
    }
    return relations;
  }

  // "xl/worksheets/../sharedStrings.xml" as "xl/sharedStrings.xml".
  static std::string Normalized(const std::string& path) {
    std::vector<std::string> parts;
    for (std::size_t start = 0; start <= path.size();) {
      const std::size_t end = std::min(path.find('/', start), path.size());
      const std::string part = path.substr(start, end - start);
      if (part == "..") {
        if (!parts.empty()) {
          parts.pop_back();
        }
      } else if (!part.empty() && part != ".") {
        parts.push_back(part);
      }
      start = end + 1;
    }
    std::string joined;
    for (const std::string& part : parts) {
      joined += (joined.empty() ? "" : "/") + part;
    }
    return joined;
  }

  static std::string Target(const std::map<std::string, Relation>& relations, std::string_view typeEnd) {
    for (const auto& [id, relation] : relations) {
      if (relation.type.ends_with(typeEnd)) {
        return relation.target;
      }
    }
    return "";
  }

  void ReadDateStyles(const pugi::xml_document& styles) {
    const pugi::xml_node sheet = Child(styles, "styleSheet");
    std::map<unsigned, std::string> codes;
    for (const pugi::xml_node& format : Child(sheet, "numFmts").children()) {
      codes[format.attribute("numFmtId").as_uint()] = format.attribute("formatCode").value();
    }
    for (const pugi::xml_node& xf : Child(sheet, "cellXfs").children()) {
      if (LocalName(xf) == "xf") {
        const unsigned id = xf.attribute("numFmtId").as_uint();
        dateStyles_.push_back(IsDateFormat(id, codes.count(id) != 0 ? codes[id] : ""));
      }
    }
  }

  Table ReadSheet(const pugi::xml_document& document, const std::string& source) {
    // Cells by row, as the sheet lists them; rows and cells may leave out their references.
    std::map<std::size_t, std::vector<Cell>> sparse;
    std::size_t rowNumber = 0;
    for (const pugi::xml_node& row : Child(Child(document, "worksheet"), "sheetData").children()) {
      if (LocalName(row) != "row") {
        continue;
      }
      rowNumber = row.attribute("r") ? row.attribute("r").as_ullong() : rowNumber + 1;
      if (rowNumber == 0 || rowNumber > kMaxRow) {
        throw Failure(source + ": row " + InQuotes(row.attribute("r").value()) + " is outside a sheet");
      }
      std::size_t columnNumber = 0;
      for (const pugi::xml_node& c : row.children()) {
        if (LocalName(c) != "c") {
          continue;
        }
        ++columnNumber;
        if (const char* reference = c.attribute("r").value(); *reference != '\0') {
          const auto place = ParseReference(reference);
          if (!place || place->second != rowNumber) {
            throw Failure(source + ": " + InQuotes(reference) + " is no cell of row " + std::to_string(rowNumber));
          }
          columnNumber = place->first;
        }
        if (columnNumber > kMaxColumn) {
          throw Failure(source + ": row " + std::to_string(rowNumber) + " has more cells than a sheet");
        }
        Cell cell = EmptyCell(rowNumber, columnNumber, 0);
        // A value refused here (a date, an error) is named with every other bad cell.
        valueChecks_.Passes([&] { ReadValue(c, cell, source); });
        if (!cell.text.empty()) {
          sparse[rowNumber].push_back(std::move(cell));
        }
      }
    }
    // Dense rows, each as wide as the header (the first row with a cell); a cell beyond it
    // is kept so that the table refuses it by place.
    std::vector<Row> rows;
    std::size_t width = 0;
    for (auto& [number, cells] : sparse) {
      std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.column < b.column; });
      if (rows.empty()) {
        width = cells.back().column;
      }
      Row& row = rows.emplace_back();
      for (std::size_t column = 1; column <= width; ++column) {
        row.push_back(EmptyCell(number, column, 0));
      }
      for (Cell& cell : cells) {
        if (cell.column <= width) {
          row[cell.column - 1] = std::move(cell);
        } else {
          row.push_back(std::move(cell));
        }
      }
    }
    Table table = TidyTable(source, std::move(rows), true, 0);
    RefuseMergedCells(document, table);
    return table;
  }

  // Merged cells show one value over a range whose other cells are empty in the file: a
  // label merged over B11:B12 would set the second slot to the empty text, or leave a
  // roster's cell to the template. A merge that covers a cell of the table is refused.
  static void RefuseMergedCells(const pugi::xml_document& document, const Table& table) {
    if (table.rows.empty()) {
      return;
    }
    const std::size_t top = table.rows.front().front().row;
    const std::size_t bottom = table.rows.back().front().row;
    for (const pugi::xml_node& merge : Child(Child(document, "worksheet"), "mergeCells").children()) {
      const std::string range = merge.attribute("ref").value();
      const std::size_t colon = range.find(':');
      const auto first = ParseReference(range.substr(0, colon));
      const auto last = colon == std::string::npos ? first : ParseReference(range.substr(colon + 1));
      if (!first || !last || LocalName(merge) != "mergeCell") {
        continue;
      }
      const bool rows = first->second <= bottom && last->second >= top;
      const bool columns = std::any_of(table.rows.front().begin(), table.rows.front().end(), [&](const Cell& header) {
        return header.column >= first->first && header.column <= last->first;
      });
      if (rows && columns) {
        throw Failure(table.source + ": cells " + Shown(range, 30) +
                      " are merged, and a merged range keeps its value in its first cell alone; unmerge them and "
                      "give each cell its value");
      }
    }
  }

  void ReadValue(const pugi::xml_node& c, Cell& cell, const std::string& source) const {
    const std::string type = c.attribute("t").value();
    const pugi::xml_node value = Child(c, "v");
    const std::string place = source + ", cell " + ColumnLetters(cell.column) + std::to_string(cell.row);
    if (type == "inlineStr") {
      cell.text = StringItemText(Child(c, "is"));
      cell.quoted = true;
      return;
    }
    const std::string written = value.text().get();
    if (Child(c, "f") && (!value || (written.empty() && type != "str"))) {
      throw Failure(place + ": a formula without a saved value; recalculate and save the workbook in the program");
    }
    if (!value) {
      return;  // a cell with a format and no value
    }
    if (type == "s") {
      const std::size_t index = value.text().as_ullong(strings_.size());
      if (index >= strings_.size()) {
        throw Failure(place + ": names shared string " + Shown(written, 20) + ", which the workbook lacks");
      }
      cell.text = strings_[index];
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
      const std::size_t style = c.attribute("s").as_uint();
      if (style < dateStyles_.size() && dateStyles_[style]) {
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

  std::string source_;
  zip_t* archive_ = nullptr;
  std::vector<std::string> strings_;
  std::vector<bool> dateStyles_;  // by style index: shows a number as a date or time
  CellChecks valueChecks_;
  zip_uint64_t unpacked_ = 0;  // bytes unpacked from every part read so far
};

}  // namespace

bool LooksLikeXlsx(const Bytes& bytes) {
  return bytes.size() >= 4 && bytes[0] == 'P' && bytes[1] == 'K' && bytes[2] == 3 && bytes[3] == 4;
}

std::vector<Table> ReadXlsxSheets(const Bytes& bytes, const std::string& source) {
  Workbook book(bytes, source);
  return book.Sheets();
}

}  // namespace kavrel::tool
