// CSV as people and spreadsheet programs write it, read into a table (table.h), and written
// so that a spreadsheet program can read it back.
//
// The separator is the first comma, semicolon or tab in the header row (outside quotes):
// no family, element path or "name" holds one, and spreadsheets in much of Europe save
// with semicolons. A cell in double quotes may hold separators, line breaks and quotes
// written twice (""); spaces belong to the cells. Lines end with LF, CRLF or CR. The file
// must be UTF-8: any other encoding is refused rather than read by a guess.
#pragma once

#include <string>
#include <vector>

#include "formats/table.h"
#include "formats/table_bound.h"

namespace kavrel::tool {

// The table of the document; a Failure naming `source` and the place when it is malformed
// or a row is past what `limitOf` gives for its header (read no further).
Table ParseCsvTable(const std::string& document, const std::string& source, const RowLimitOf& limitOf = AnyRows);

// A header as a CSV cell: in double quotes only when it holds a separator, a quote, a line
// break or blanks at either end (headers are names, never number-like texts).
std::string CsvHeaderCell(const std::string& header);

// A text as a CSV cell: always in double quotes (so that a program that honours quotes
// keeps "007" a text), its quotes written twice. Numbers are written as they are.
std::string CsvTextCell(const std::string& text);

}  // namespace kavrel::tool
