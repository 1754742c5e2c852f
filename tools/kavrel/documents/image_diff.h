// The differences between two E2 images: every element whose value differs, by family,
// slot and name, and the bytes that differ outside all elements.
#pragma once

#include <string>
#include <vector>

#include "input/input_files.h"

namespace kavrel::catalog {
struct Family;
struct Element;
}  // namespace kavrel::catalog

namespace kavrel::tool {

using catalog::Element;
using catalog::Family;

// What a difference is: a value that differs, or (between ALE maps) a record that one map
// lacks, a record that the other lacks, bytes that are no record, or a record elsewhere in
// map order, or a file that cannot be compared at all.
enum class Change { kValue, kLost, kAdded, kDamaged, kMoved, kUnreadable };

struct Difference {
  std::string place;               // channels[7].TXFrequency, or the bytes outside all elements
  const Family* family = nullptr;  // the element's, unless outside
  int slot = 0;
  const Element* element = nullptr;
  bool outside = false;
  bool secret = false;  // a PIN or code, shown only when asked for
  std::string from;     // the value in the first image, as messages show it
  std::string to;       // the value in the second image
  Change change = Change::kValue;
  std::string note;  // kDamaged: why the bytes are no record; kUnreadable: why the file cannot be read
};

// Every difference from image a to image b, in catalog order, then the bytes outside all
// elements. Only slots whose bytes differ are read, so nearly equal images compare quickly.
std::vector<Difference> CompareImages(const Bytes& a, const Bytes& b);

// "channels[7].TXFrequency: 14250000 -> 14300000"; a secret's values show only with showSecrets.
// For ALE maps: "ale.AddressTableElement[5]: record lost (planned "0A...")", "... record added
// (...)", "... moved from record 3 to record 5 of the map", "ale record 6 at byte 240:
// damaged (REASON): ...", "ALE map: FILE: holds 40000 bytes, ...".
std::string DifferenceLine(const Difference& difference, bool showSecrets);

// The report of the two image files, one line per difference (empty when they are the same).
std::string DiffImages(const std::string& pathA, const std::string& pathB, bool showSecrets);

}  // namespace kavrel::tool
