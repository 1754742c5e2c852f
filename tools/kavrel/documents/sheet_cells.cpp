#include "documents/sheet_cells.h"

#include <optional>

#include "formats/rewritten_text.h"
#include "messages/failure.h"
#include "messages/shown_input.h"
#include "values/element_values.h"

namespace kavrel::tool {

std::string RewriteAdvice(const std::string& found) {
  return "format the column as text and type it again, or --accept-rewritten stores " + InQuotes(found, 40) +
         " as it stands in the sheet";
}

void RefuseNumberCell(const Cell& cell, const SheetRules& rules, const std::string& where) {
  if (cell.number && !rules.acceptRewritten) {
    throw Failure(where + ": holds the number " + Shown(cell.text, 40) + " where a text belongs; " +
                  RewriteAdvice(cell.text));
  }
}

Bytes SheetCellValue(const Element& element, const Cell& cell, const Bytes& present, const SheetRules& rules,
                     const std::string& where) {
  if (element.kind != FieldKind::kText || rules.acceptRewritten) {
    return ValueFromCell(element, cell.text, rules.truncate, where);
  }
  const std::string now = ValueToCell(element, present);
  const auto refuseRewrite = [&] {
    if (const std::optional<std::string> how = SpreadsheetRewrite(now, cell.text)) {
      throw Failure(where + ": " + InQuotes(cell.text, 40) + " looks like the text " + InQuotes(now, 40) +
                    " rewritten by a spreadsheet program (" + *how + "); " + RewriteAdvice(cell.text));
    }
  };
  Bytes value;
  try {
    value = ValueFromCell(element, cell.text, rules.truncate, where);
  } catch (const Failure&) {
    refuseRewrite();  // 1.23456789012346E+016 is too long because a program wrote it
    throw;
  }
  // A cell whose value, as it will be set, is the present text changes nothing and is never
  // refused: with --truncate that is also a longer cell cut to the text it wrote before.
  if (ValueToCell(element, value) == now) {
    return value;
  }
  RefuseNumberCell(cell, rules, where);
  refuseRewrite();
  return value;
}

}  // namespace kavrel::tool
