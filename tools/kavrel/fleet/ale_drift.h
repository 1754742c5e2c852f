// How a radio's ALE map drifted from its plan, record by record: a value that changed (named
// by its roster column path, ale.AddressTableElement[3] or ale.SystemSettings.ScanRate), a
// record that the map lost or gained, bytes that are no record (damaged), and records that
// stand elsewhere in map order (moved: the fewest records whose moves explain the order).
#pragma once

#include <string>
#include <vector>

#include "documents/image_diff.h"
#include "input/input_files.h"

namespace kavrel::tool {

// Every difference of map `found` from map `planned`, in the order of the found map, then
// the records it lost; none when the maps are the same. Element values in `from` and `to`
// are JSON texts; the positions of a moved record are record numbers, counted from 1.
std::vector<Difference> AleDrift(const Bytes& planned, const Bytes& found, const std::string& foundName);

}  // namespace kavrel::tool
