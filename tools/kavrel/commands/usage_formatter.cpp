#include "commands/usage_formatter.h"

#include <algorithm>
#include <cctype>

namespace kavrel::tool {
namespace {

// An option's value as the help names it: its type name where one is given (DIR), else its
// long name (OUTPUT for -o,--output).
std::string ValueName(const CLI::Option* option) {
  if (option->get_type_name() != "TEXT") {
    return option->get_type_name();
  }
  std::string name = option->get_lnames().empty() ? option->get_name() : option->get_lnames().front();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name;
}

std::string OptionWord(const CLI::Option* option) {
  return option->get_snames().empty() ? "--" + option->get_lnames().front() : "-" + option->get_snames().front();
}

}  // namespace

std::string UsageFormatter::make_usage(const CLI::App* app, std::string name) const {
  std::string usage = get_label("Usage") + ": " + name;
  const auto shown = [](const CLI::Option* option) { return !option->get_group().empty(); };
  for (const CLI::Option* operand :
       app->get_options([&](const CLI::Option* option) { return option->get_positional() && shown(option); })) {
    const std::string word = operand->get_name() + (operand->get_expected_max() > 1 ? "..." : "");
    usage += " " + (operand->get_required() ? word : "[" + word + "]");
  }
  if (!app->get_subcommands({}).empty()) {
    usage += " " + get_label("COMMAND");
  }
  bool optional = false;
  for (const CLI::Option* option :
       app->get_options([&](const CLI::Option* option) { return option->nonpositional() && shown(option); })) {
    if (option->get_required()) {
      usage += " " + OptionWord(option) + " " + ValueName(option);
    } else {
      optional = true;
    }
  }
  if (optional) {
    usage += " [" + get_label("OPTIONS") + "]";
  }
  return usage + "\n";
}

}  // namespace kavrel::tool
