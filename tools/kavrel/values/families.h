// The tool's view of the library's families: the catalog (catalog/e2_families.h) and the
// look-ups that answer a bad name or index with a Failure naming the input.
#pragma once

#include <string>
#include <vector>

#include "catalog/e2_families.h"

namespace kavrel::tool {

using catalog::Element;
using catalog::Family;
using catalog::kImageSize;
using catalog::Shape;

// The family of that key; a Failure with the nearest keys when there is none.
const Family& FamilyNamed(const std::string& key);
std::vector<std::string> FamilyKeys();

// The element `name` of family; a Failure naming `where` and the nearest names otherwise.
const Element& ElementNamed(const Family& family, const std::string& name, const std::string& where);

}  // namespace kavrel::tool
