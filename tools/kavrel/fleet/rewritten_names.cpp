#include "fleet/rewritten_names.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <set>

#include "documents/rewritten_text.h"
#include "fleet/fleet_files.h"
#include "fleet/radio_names.h"
#include "output/messages.h"

namespace kavrel::tool {

void WarnRewrittenNames(const Roster& roster, const std::string& directory) {
  std::error_code error;
  if (!std::filesystem::is_directory(directory, error)) {
    return;
  }
  std::set<std::string> rows;
  for (const RosterRow& row : roster.rows) {
    rows.insert(RadioNameKey(row.name.text));
  }
  // The files whose radio names a spreadsheet would rewrite, by the rewritten name.
  std::map<std::string, std::filesystem::path> rewritten;
  for (const std::filesystem::path& file : ImagesIn(directory)) {
    const std::string radio = RadioOfFile(file);
    if (const std::optional<std::string> form = SpreadsheetForm(radio); form && rows.count(RadioNameKey(radio)) == 0) {
      rewritten.emplace(RadioNameKey(*form), file);
    }
  }
  for (const RosterRow& row : roster.rows) {
    const auto old = rewritten.find(RadioNameKey(row.name.text));
    if (old != rewritten.end()) {
      std::cerr << "kavrel: warning: " << PrintableLine(CellPlace(roster.source, row.name)) << ": radio name "
                << InQuotes(row.name.text) << " looks like " << InQuotes(RadioOfFile(old->second))
                << " rewritten by a spreadsheet program, and " << PrintableLine(old->second.string())
                << " exists; format the name column as text\n";
    }
  }
}

}  // namespace kavrel::tool
