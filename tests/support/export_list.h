// The names of src/abi/exports.txt, the one list of what the library exports: every name
// once, comments and blank lines dropped.
#pragma once

#include <set>
#include <string>

namespace kavrel::test {

std::set<std::string> ExportList();

}  // namespace kavrel::test
