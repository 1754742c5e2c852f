/*
 * Collects the forms a spreadsheet would give to the names in the rows and to radios in the
 * folder, then looks each row's own name up among them. Both sides are compared by RadioNameKey,
 * so letter case makes no difference. Refusals are gathered per cell in CellChecks and thrown
 * together at the end.
 */
#include "fleet/rewritten_names.h"

#include <filesystem>
#include <map>

#include "fleet/fleet_files.h"
#include "fleet/radio_names.h"
#include "formats/rewritten_text.h"
#include "messages/cell_checks.h"
#include "messages/shown_input.h"

namespace kavrel::tool {

void RefuseRewrittenNames(const Roster& roster, const std::string& directory, const SheetRules& rules) {
  if (rules.acceptRewritten) {
    return;
  }
  // The old names that a spreadsheet would rewrite, by the rewritten name: the rows' own,
  // then the radios in the folder that no row names.
  std::map<std::string, std::string> rows;
  for (const RosterRow& row : roster.rows) {
    rows.emplace(RadioNameKey(row.name.text), row.name.text);
  }
  std::map<std::string, std::string> oldNames;
  for (const RosterRow& row : roster.rows) {
    if (const std::optional<std::string> form = SpreadsheetForm(row.name.text)) {
      // emplace keeps the first old name for a form, so a row's name takes precedence over a radio
      // in the folder.
      oldNames.emplace(RadioNameKey(*form),
                       "the name in row " + std::to_string(row.name.row) + ", " + InQuotes(row.name.text));
    }
  }
  std::error_code error;
  if (std::filesystem::is_directory(directory, error)) {
    for (const std::filesystem::path& file : ImagesIn(directory)) {
      const std::string radio = RadioOfFile(file);
      const std::optional<std::string> form = SpreadsheetForm(radio);
      // A folder radio that still has its row adds nothing: its form was entered from that row
      // above. With 007.bin in the folder and a roster that lists 7 but not 007, the entry made
      // here refuses row 7.
      if (form && rows.count(RadioNameKey(radio)) == 0) {
        oldNames.emplace(RadioNameKey(*form), "radio " + InQuotes(radio) + " of " + ShownPath(file.string()));
      }
    }
  }
  CellChecks checks;
  for (const RosterRow& row : roster.rows) {
    const std::string where = CellPlace(roster.source, row.name);
    checks.Passes([&] {
      RefuseNumberCell(row.name, rules, where);
      if (const auto old = oldNames.find(RadioNameKey(row.name.text)); old != oldNames.end()) {
        throw Failure(where + ": radio name " + InQuotes(row.name.text) + " looks like " + old->second +
                      " rewritten by a spreadsheet program; " + RewriteAdvice(row.name.text));
      }
    });
  }
  checks.ThrowIfAny();
}

}  // namespace kavrel::tool
