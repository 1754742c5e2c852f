// kavrel fleet: a net of radios programmed from one template and a roster (one row per
// radio), checked against that plan, and the roster recovered from a folder of images.
//
//   build   TEMPLATE ROSTER -o DIR      DIR/NAME.bin for every row, all or nothing
//   check   TEMPLATE ROSTER DIR|FILE... every element in which a radio differs from its row
//   roster  TEMPLATE DIR -o ROSTER      the elements in which the radios differ, as a roster
#pragma once

#include <string>
#include <vector>

namespace kavrel::tool {

struct FleetOptions {
  std::string templatePath;
  std::string rosterPath;
  std::string alePath;              // the ALE template document, for NAME.ale.bin beside each image
  std::vector<std::string> places;  // check: one folder, or image files; roster: the folder
  std::string output;               // build: the folder; roster: the roster file
  bool force = false;
  bool json = false;
  bool showSecrets = false;
};

void RunFleetBuild(const FleetOptions& options);
// 0 when every radio matches its row, 1 otherwise.
int RunFleetCheck(const FleetOptions& options);
void RunFleetRoster(const FleetOptions& options);

}  // namespace kavrel::tool
