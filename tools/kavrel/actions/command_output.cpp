/*
 * Sends command text to its output and serializes JSON for it.
 */
#include "actions/command_output.h"

#include "output/safe_output.h"

namespace kavrel::tool {

void Emit(const std::string& text, const std::string& output) { WriteOutput(output.empty() ? "-" : output, text); }

// Escapes non-ASCII characters, and indents only objects and arrays.
std::string JsonText(const Json& json) { return json.dump(json.is_structured() ? 2 : -1, ' ', true) + "\n"; }

}  // namespace kavrel::tool
