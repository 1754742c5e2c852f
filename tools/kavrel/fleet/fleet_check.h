// fleet check: every element in which a radio differs from its row of the roster.
#pragma once

#include <string>
#include <vector>

namespace kavrel::tool {

struct FleetCheckOptions {
  std::string templatePath;
  std::string rosterPath;
  std::string alePath;              // the ALE template document the radios' maps were built from
  std::vector<std::string> places;  // one folder of radio images, or the image files
  bool json = false;
  bool showSecrets = false;
};

// 0 when every radio matches its row, 1 otherwise.
int CheckFleet(const FleetCheckOptions& options);

}  // namespace kavrel::tool
