// The commands on one E2 image: dump, apply, get, set and diff.
#pragma once

#include "commands/command.h"

namespace kavrel::tool {

void AddImageCommands(CLI::App& app, Run& chosen);

}  // namespace kavrel::tool
