// How the commands write what they print: to standard output, or to the file that -o names.
#pragma once

#include <string>

#include "formats/json_reader.h"

namespace kavrel::tool {

// Text output goes to standard output unless -o names a file ("" and "-" are standard output).
void Emit(const std::string& text, const std::string& output);

// A JSON document as the commands write it: indented, ending with a line break.
std::string JsonText(const Json& json);

}  // namespace kavrel::tool
