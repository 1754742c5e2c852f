/*
 * Reads the export list line by line into a set, and throws if the file cannot be opened, so that
 * a wrong path is not taken for an empty list.
 */
#include "support/export_list.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>

namespace kavrel::test {

std::set<std::string> ExportList() {
  std::ifstream list(KAVREL_EXPORT_LIST_FILE);
  if (!list) {
    throw std::runtime_error("cannot read the export list " KAVREL_EXPORT_LIST_FILE);
  }
  std::set<std::string> names;
  for (std::string line; std::getline(list, line);) {
    // Without a '#', find returns npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    line.erase(std::remove_if(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); }), line.end());
    if (!line.empty()) {
      names.insert(line);
    }
  }
  return names;
}

}  // namespace kavrel::test
