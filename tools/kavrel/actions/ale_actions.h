// ale dump and ale build, from options that the command line fills
// (commands/ale_commands.cpp).
#pragma once

#include <string>

namespace kavrel::tool {

struct AleDumpOptions {
  std::string map;
  std::string output;
  bool force = false;  // dump a file in which no record can be named; replace a read-only output
};

struct AleBuildOptions {
  std::string document;
  std::string output;
};

void RunAleDump(const AleDumpOptions& options);
void RunAleBuild(const AleBuildOptions& options);

}  // namespace kavrel::tool
