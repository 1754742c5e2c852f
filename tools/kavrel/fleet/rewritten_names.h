// Radio names that a spreadsheet program rewrote: a roster saved from a sheet whose name
// column was not typed as text turns radio "007" into "7" and "12.10" into "12.1". Building
// it into the fleet's folder would make new files beside the old ones, so the names whose
// old form has a file there are named in a warning.
#pragma once

#include <string>

#include "fleet/roster.h"

namespace kavrel::tool {

// Warns on standard error of every roster name that an image in `directory` has the old
// form of (DIR/007.bin for a row "7") when the roster has no row of that old name.
void WarnRewrittenNames(const Roster& roster, const std::string& directory);

}  // namespace kavrel::tool
