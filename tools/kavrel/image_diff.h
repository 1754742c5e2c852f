// The differences between two E2 images: every element whose value differs, by family,
// slot and name, and the bytes that differ outside all elements.
#pragma once

#include <string>

namespace kavrel::tool {

// The report, one line per difference (empty when the images are the same). Values of
// secret elements show only with showSecrets.
std::string DiffImages(const std::string& pathA, const std::string& pathB, bool showSecrets);

}  // namespace kavrel::tool
