// fleet roster: the elements in which a folder's radios differ from the template, as a roster.
#pragma once

#include <string>

namespace kavrel::tool {

struct FleetRosterOptions {
  std::string templatePath;
  std::string alePath;  // the ALE template: the maps' values that differ from it become columns too
  std::string directory;
  std::string output;  // "" for standard output
  bool showSecrets = false;
};

void WriteFleetRoster(const FleetRosterOptions& options);

}  // namespace kavrel::tool
