// Paths that name a family, one slot of it, or one element:
//   channels                 channels[7]              channels[7].RXFrequency
//   settings.ScanTable3Label menulocks["ProtectedMenu.RFSettings.NoiseBlanker"]
//   selcallin[0].Time.hours  scantables[2][5]         labels[3]
// After a dot the rest of the path is the element's whole name, dots included; a name may
// also be given in brackets and quotes. A list entry's values are numbered: [5] or .5.
#pragma once

#include <optional>
#include <string>

#include "values/families.h"

namespace kavrel::tool {

struct ElementPath {
  const Family* family = nullptr;
  std::optional<int> slot;           // set for a slotted family's slot (or element)
  const Element* element = nullptr;  // set when the path names one element
};

// The path resolved against the catalog; a Failure that names the path and what is wrong.
ElementPath ParsePath(const std::string& path);

}  // namespace kavrel::tool
