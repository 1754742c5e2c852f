// Workbooks (.xlsx) read with libzip, expat and pugixml, by value: every sheet that holds a
// cell becomes a table (table.h) named "BOOK: sheet NAME". What a program adds beyond
// values is read by value or refused by name, never guessed at:
//
// - a text cell (shared, inline, or a formula's saved text) is a text, `quoted` as in CSV;
// - a number cell is its number in decimal (1.425E7 is 14250000), an integer as an integer;
// - formatting, column widths, merged cells, hidden rows and other sheets' content are not
//   values and are not read; a formula is read by the value the program saved with it;
// - a formula without a saved value, a logical value, an error value (#DIV/0!) and a date
//   (a number formatted as one, which a program makes of a text such as 3/4) are refused
//   with the cell's place.
//
// Every part is read within a bound, so that a small file that unpacks to gigabytes, or a
// cell far off in the sheet, is refused rather than filling the memory. Sheets, shared
// strings and styles are read as streams (xml_stream.h) and never held whole; each sheet's
// rows are counted as they are read (table_bound.h), so that a sheet of a million rows is
// refused at its first row too many.
#pragma once

#include <string>
#include <vector>

#include "formats/table.h"
#include "formats/table_bound.h"
#include "input/input_files.h"

namespace kavrel::tool {

// True when the bytes begin as a zip archive (and so a workbook) does.
bool LooksLikeXlsx(const Bytes& bytes);

// The sheets that hold at least one cell, in the workbook's order; a Failure naming
// `source` and the part or cell when the file is no workbook or a cell is refused, or a
// sheet has more rows than `limitOf` gives for its header.
std::vector<Table> ReadXlsxSheets(const Bytes& bytes, const std::string& source, const RowLimitOf& limitOf = AnyRows);

}  // namespace kavrel::tool
