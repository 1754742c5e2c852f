/*
 * Registers the elements command and, when the command line chooses it, stores a call to
 * RunElements with the parsed options for the caller to run.
 */
#include "commands/elements_command.h"

#include <memory>

#include "actions/elements_action.h"

namespace kavrel::tool {

void AddElementsCommand(CLI::App& app, Run& chosen) {
  // Held by the callback as well, since parsing fills the options only after this function has
  // returned.
  auto options = std::make_shared<ElementsOptions>();
  CLI::App* elements =
      app.add_subcommand("elements", "Lists every element of every family: kind, place in the record and width.");
  elements->add_option("FAMILY", options->family,
                       "only this family (channels, settings, ...), or ale for the ALE items");
  CLI::Option* json = elements->add_flag("--json", options->json, "write the catalog as JSON for programs");
  // Each flag selects a different output format, so giving both is refused while parsing.
  elements->add_flag("--markdown", options->markdown, "write the reference page for host authors")->excludes(json);
  AddOutputOption(elements, options->output, "write to this file instead of standard output");
  elements->footer(
      "Columns: byte is the record byte offset of a number's 32-bit little-endian word, of a text or of a\n"
      "byte; bit is a number's first bit in that word; bits its width; value bytes what one get delivers.\n"
      "Examples:\n  kavrel elements channels\n  kavrel elements --json > elements.json");
  Choose(elements, chosen, [options] {
    RunElements(*options);
    return kSucceeded;
  });
}

}  // namespace kavrel::tool
