#include "commands/ale_commands.h"

#include <iostream>

#include "documents/ale_document.h"
#include "formats/document_text.h"
#include "formats/json_reader.h"
#include "messages/shown_input.h"
#include "output/safe_output.h"

namespace kavrel::tool {
namespace {

struct AleDumpOptions {
  std::string map;
  std::string output;
  bool force = false;
};

struct AleBuildOptions {
  std::string document;
  std::string output;
};

void RunAleDump(const AleDumpOptions& options) {
  ReplaceProtectedOutputs(options.force);
  CheckOutput(options.output.empty() ? "-" : options.output, {options.map});
  const Json document = DumpAleMap(options.map, options.force);
  Emit(JsonText(document), options.output);
  if (const std::size_t raw = RawEntries(document); raw > 0) {
    std::cerr << "kavrel: " << PrintableLine(options.map) << ": " << raw << " of " << document["Records"].size()
              << " entries kept as raw bytes (see their Reason); ale build gives the same bytes back\n";
  }
}

void RunAleBuild(const AleBuildOptions& options) {
  CheckOutput(options.output, {options.document});
  const Json document = ParseJsonDocument(ReadDocument(options.document), options.document);
  WriteOutput(options.output, AsText(BuildAleMap(document, options.document)));
}

}  // namespace

void AddAleCommands(CLI::App& app, Run& chosen) {
  CLI::App* ale = app.add_subcommand("ale", "Dumps and builds ALE maps.");
  ale->require_subcommand(1);
  ale->footer("Examples:\n  kavrel ale dump ale.bin > ale.json\n  kavrel ale build ale.json -o ale.bin");

  auto dumpOptions = std::make_shared<AleDumpOptions>();
  CLI::App* dump = ale->add_subcommand(
      "dump", "Writes an ALE map as JSON: every record in map order, raw bytes where no record can be named.");
  dump->add_option("MAP", dumpOptions->map, "ALE map file (at most 32768 bytes)")->required();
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
