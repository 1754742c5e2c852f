// Radio names that a spreadsheet program rewrote: a roster saved from a sheet whose name
// column was not formatted as text turns radio "007" into 7 and "0100" into 100. Built, it
// would write 7.bin beside 007.bin (--force too), so such a name is refused before anything
// is written: a number cell in the name column, a name that is the number form of a radio
// in the folder that the roster lacks, or of another row's name.
#pragma once

#include <string>

#include "documents/sheet_cells.h"
#include "fleet/roster.h"

namespace kavrel::tool {

// A Failure naming every such name's cell; --accept-rewritten (`rules`) takes them.
void RefuseRewrittenNames(const Roster& roster, const std::string& directory, const SheetRules& rules);

}  // namespace kavrel::tool
