// One worksheet part, read from its stream of XML events (xml_stream.h) into a table
// (table.h), by value as xlsx_reader.h describes: rows are handed to a TableBound as they
// end, so that a row past what the sheet may hold stops the reading there, and a merged
// range over the table's cells is refused by its range.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "formats/table.h"
#include "formats/table_bound.h"
#include "formats/workbook_values.h"
#include "formats/xlsx_text.h"
#include "formats/xml_stream.h"
#include "messages/cell_checks.h"

namespace kavrel::tool {

class WorksheetReader : public XmlEvents {
 public:
  // A value refused (a date, an error) is noted in `valueChecks` with every other bad cell.
  WorksheetReader(const WorkbookValues& values, std::string source, TableBound& bound, CellChecks& valueChecks)
      : values_(values), source_(std::move(source)), bound_(bound), valueChecks_(valueChecks) {}

  void Start(std::string_view name, const char** attributes) override;
  void End(std::string_view name) override;
  void Text(std::string_view text) override;

  // The table, once the part has ended.
  Table Take();

 private:
  // A <c> as the sheet writes it.
  struct CellXml {
    std::size_t column = 0;
    std::string type;
    unsigned style = 0;
    bool formula = false;
    bool value = false;         // has a <v>
    bool inlineItem = false;    // has an <is>
    std::size_t valueEnds = 0;  // <v> ended: only the first is read
    std::string written;        // the first <v>'s text
    std::string inlineText;
  };

  // True when the open elements begin with `names`, from the root.
  bool Within(std::initializer_list<std::string_view> names) const;
  void StartRow(const char** attributes);
  void StartCell(const char** attributes);
  void EndCell();
  void EndRow();
  void BuildTable();
  void ReadValue(Cell& cell) const;
  void CheckMerge(const std::string& range) const;

  const WorkbookValues& values_;
  std::string source_;
  TableBound& bound_;
  CellChecks& valueChecks_;
  std::vector<std::string> path_;  // the open elements' names, from the root
  std::size_t rowNumber_ = 0;
  Row row_;  // the open row's cells with a value
  CellXml cell_;
  StringItem inline_;
  std::map<std::size_t, std::vector<Cell>> sparse_;  // cells by row, as the sheet lists them
  bool built_ = false;
  Table table_;
  std::vector<std::string> earlyMerges_;  // ranges listed before the cells (no program does)
};

}  // namespace kavrel::tool
