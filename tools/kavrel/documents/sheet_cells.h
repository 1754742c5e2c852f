// How a cell of a sheet, a CSV file or a roster becomes an element's value: one rule for
// apply (against the image's present value) and fleet build (against the template's), so
// that a roster that fleet roster wrote and a spreadsheet saved again is held to the same
// checks as a plan applied to one radio.
//
// A text element's cell must be a text: a workbook's number cell there is refused, since
// the program has read the text as a number (007 as 7) or the user typed a number into a
// column that is not formatted as text; and a text that is the present text as a
// spreadsheet program rewrites it (rewritten_text.h) is refused. --accept-rewritten takes
// either as it stands in the sheet.
#pragma once

#include <string>

#include "formats/table.h"
#include "input/input_files.h"
#include "values/families.h"

namespace kavrel::tool {

// How an apply or a build takes a sheet's values.
struct SheetRules {
  bool truncate = false;         // keep the low bits of a number, the first bytes of a text
  bool acceptRewritten = false;  // take texts that look rewritten by a spreadsheet program
};

// The value that the cell gives `element`, whose value is now `present`; a Failure naming
// `where` when the cell does not convert or is refused as above.
Bytes SheetCellValue(const Element& element, const Cell& cell, const Bytes& present, const SheetRules& rules,
                     const std::string& where);

// A Failure naming `where` when the cell is a number cell where a text belongs (a radio's
// name, an ALE text), unless --accept-rewritten.
void RefuseNumberCell(const Cell& cell, const SheetRules& rules, const std::string& where);

// The end of a refusal: how to put it right, and what --accept-rewritten would store.
std::string RewriteAdvice(const std::string& found);

}  // namespace kavrel::tool
