#include "commands/command.h"

#include "output/safe_output.h"

namespace kavrel::tool {

void Choose(CLI::App* command, Run& chosen, Run run) {
  command->callback([&chosen, run = std::move(run)] { chosen = run; });
}

void KeepTakingOperands(CLI::App* command) {
  CLI::Option* list = command->get_options([](const CLI::Option* option) { return option->get_positional(); }).back();
  list->allow_extra_args();
  // An operand still waiting keeps the command in charge of what follows --; it is never
  // given one, since the list before it takes them all, and it is not shown in the help.
  command->add_option_function<std::string>("OPERANDS_END", [](const std::string&) {})->group("");
}

CLI::Option* AddOutputOption(CLI::App* command, std::string& output, const std::string& help, bool standardOutput) {
  const std::string refusal =
      standardOutput ? "an empty file name; give a file, or - for standard output" : "an empty folder name";
  // Replacing a read-only file or a hard link takes --force (a command with a --force of its
  // own lets it do that too).
  if (standardOutput && command->get_option_no_throw("--force") == nullptr) {
    command->add_flag_callback(
        "--force", [] { ReplaceProtectedOutputs(true); },
        "replace the output even when it is read-only or has other hard links");
  }
  return command->add_option("-o,--output", output, help)
      ->check(CLI::Validator([refusal](std::string& name) { return name.empty() ? refusal : std::string(); }, "",
                             "not empty"));
}

}  // namespace kavrel::tool
