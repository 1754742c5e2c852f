// The elements command: the catalog of every family's elements, as a table, JSON or the
// reference page.
#pragma once

#include "commands/command.h"

namespace kavrel::tool {

void AddElementsCommand(CLI::App& app, Run& chosen);

}  // namespace kavrel::tool
