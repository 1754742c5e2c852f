// The ale commands: an ALE map dumped as JSON, and built from it.
#pragma once

#include "commands/command.h"

namespace kavrel::tool {

void AddAleCommands(CLI::App& app, Run& chosen);

}  // namespace kavrel::tool
