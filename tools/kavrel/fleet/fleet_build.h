// fleet build: DIR/NAME.bin (and NAME.ale.bin) for every radio of the roster, all or nothing.
#pragma once

#include <string>

namespace kavrel::tool {

struct FleetBuildOptions {
  std::string templatePath;
  std::string rosterPath;
  std::string alePath;  // the ALE template document, for NAME.ale.bin beside each image
  std::string directory;
  bool force = false;            // replace the radios' files that exist in the folder
  bool acceptRewritten = false;  // take texts and names that look rewritten by a spreadsheet program
};

void BuildFleet(const FleetBuildOptions& options);

}  // namespace kavrel::tool
