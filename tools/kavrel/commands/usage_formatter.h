// The usage line of kavrel's help: the command, its operands in order, its required options
// with their values, then [OPTIONS] for the rest, so that the first line of any --help
// says everything a run of the command needs.
//
//   Usage: kavrel set IMAGE ASSIGNMENTS... -o OUTPUT [OPTIONS]
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace kavrel::tool {

class UsageFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App* app, std::string name) const override;
};

}  // namespace kavrel::tool
