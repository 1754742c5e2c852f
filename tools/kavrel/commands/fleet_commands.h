// The fleet commands: a net of radios programmed from one template and a roster (one row
// per radio), checked against that plan, and the roster recovered from a folder of images.
//
//   build   TEMPLATE ROSTER -o DIR      DIR/NAME.bin for every row, all or nothing
//   check   TEMPLATE ROSTER DIR|FILE... every element in which a radio differs from its row
//   roster  TEMPLATE DIR -o ROSTER      the elements in which the radios differ, as a roster
#pragma once

#include "commands/command.h"

namespace kavrel::tool {

void AddFleetCommands(CLI::App& app, Run& chosen);

}  // namespace kavrel::tool
