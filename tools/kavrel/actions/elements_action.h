// elements: the table of one family's elements, of the ALE items, or of every family; the
// JSON catalog for programs; the reference page. The command line fills the options
// (commands/elements_command.cpp).
#pragma once

#include <string>

namespace kavrel::tool {

struct ElementsOptions {
  std::string family;  // empty for every family, "ale" for the ALE items
  std::string output;
  bool json = false;
  bool markdown = false;
};

void RunElements(const ElementsOptions& options);

}  // namespace kavrel::tool
