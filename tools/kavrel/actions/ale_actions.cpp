/*
 * Converts an ALE map file to a JSON document and back. In both directions the output path is
 * checked before the input is read, and the result is complete in memory before any of it is
 * written.
 */
#include "actions/ale_actions.h"

#include <string>

#include "actions/command_output.h"
#include "documents/ale_document.h"
#include "formats/document_text.h"
#include "formats/json_reader.h"
#include "messages/warning.h"
#include "output/safe_output.h"

namespace kavrel::tool {

void RunAleDump(const AleDumpOptions& options) {
  ReplaceProtectedOutputs(options.force);
  CheckOutput(options.output.empty() ? "-" : options.output, {options.map});
  const Json document = DumpAleMap(options.map, options.force);
  Emit(JsonText(document), options.output);
  // The document is already written here: raw entries bring a warning, not a failure, such as 3 of
  // 20.
  if (const std::size_t raw = RawEntries(document); raw > 0) {
    Warn(options.map + ": " + std::to_string(raw) + " of " + std::to_string(document["Records"].size()) +
         " entries kept as raw bytes (see their Reason); ale build gives the same bytes back");
  }
}

void RunAleBuild(const AleBuildOptions& options) {
  CheckOutput(options.output, {options.document});
  const Json document = ParseJsonDocument(ReadDocument(options.document), options.document);
  WriteOutput(options.output, AsText(BuildAleMap(document, options.document)));
}

}  // namespace kavrel::tool
