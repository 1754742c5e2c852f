// The differences between two E2 images: every element whose value differs, by family,
// slot and name, and the bytes that differ outside all elements.
#pragma once

#include <string>
#include <vector>

#include "output/files.h"

namespace kavrel::catalog {
struct Family;
struct Element;
}  // namespace kavrel::catalog

namespace kavrel::tool {

using catalog::Element;
using catalog::Family;

struct Difference {
  std::string place;               // channels[7].TXFrequency, or the bytes outside all elements
  const Family* family = nullptr;  // the element's, unless outside
  int slot = 0;
  const Element* element = nullptr;
  bool outside = false;
  bool secret = false;  // a PIN or code, shown only when asked for
  std::string from;     // the value in the first image, as messages show it
  std::string to;       // the value in the second image
};

// Every difference from image a to image b, in catalog order, then the bytes outside all
// elements. Only slots whose bytes differ are read, so nearly equal images compare quickly.
std::vector<Difference> CompareImages(const Bytes& a, const Bytes& b);

// "channels[7].TXFrequency: 14250000 -> 14300000"; a secret's values show only with showSecrets.
std::string DifferenceLine(const Difference& difference, bool showSecrets);

// The report of the two image files, one line per difference (empty when they are the same).
std::string DiffImages(const std::string& pathA, const std::string& pathB, bool showSecrets);

}  // namespace kavrel::tool
