/*
 * Registers the ale command with its dump and build subcommands and binds their options to the
 * actions. Nothing runs here: the chosen subcommand only stores its action in the caller's Run, to
 * be called after parsing.
 */
#include "commands/ale_commands.h"

#include <memory>

#include "actions/ale_actions.h"
#include "documents/ale_document.h"

namespace kavrel::tool {

void AddAleCommands(CLI::App& app, Run& chosen) {
  CLI::App* ale = app.add_subcommand("ale", "Dumps and builds ALE maps.");
  ale->require_subcommand(1);
  ale->footer("Examples:\n  kavrel ale dump ale.bin > ale.json\n  kavrel ale build ale.json -o ale.bin");

  // The parser keeps references to these fields and fills them after this function has returned.
  // The shared pointer captured by the callback keeps them alive until the action has run.
  auto dumpOptions = std::make_shared<AleDumpOptions>();
  CLI::App* dump = ale->add_subcommand(
      "dump", "Writes an ALE map as JSON: every record in map order, raw bytes where no record can be named.");
  dump->add_option("MAP", dumpOptions->map, "ALE map file (at most 32768 bytes)")->required();
  // Must be added before AddOutputOption, which adds a --force of its own only when the command
  // has none.
  dump->add_flag("--force", dumpOptions->force,
                 "dump a file in which no ALE record can be named, as raw bytes; replace a read-only output");
  AddOutputOption(dump, dumpOptions->output, "write to this file instead of standard output");
  dump->footer(AleDocumentHelp() + "\nExample:\n  kavrel ale dump ale.bin > ale.json");
  Choose(dump, chosen, [dumpOptions] {
    RunAleDump(*dumpOptions);
    return kSucceeded;
  });

  auto buildOptions = std::make_shared<AleBuildOptions>();
  CLI::App* build = ale->add_subcommand("build", "Builds an ALE map from a JSON document through the appends.");
  build->add_option("DOCUMENT", buildOptions->document, "JSON document as ale dump writes it")->required();
  AddOutputOption(build, buildOptions->output, "file to write the map to")->required();
  build->footer(AleDocumentHelp() + "\nExample:\n  kavrel ale build ale.json -o ale.bin");
  Choose(build, chosen, [buildOptions] {
    RunAleBuild(*buildOptions);
    return kSucceeded;
  });
}

}  // namespace kavrel::tool
