#include "commands/command.h"

#include "output/safe_output.h"

namespace kavrel::tool {

void Choose(CLI::App* command, Run& chosen, Run run) {
  command->callback([&chosen, run = std::move(run)] { chosen = run; });
}

void Emit(const std::string& text, const std::string& output) { WriteOutput(output.empty() ? "-" : output, text); }

std::string JsonText(const Json& json) { return json.dump(json.is_structured() ? 2 : -1, ' ', true) + "\n"; }

}  // namespace kavrel::tool
