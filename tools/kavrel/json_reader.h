// JSON documents read whole, with messages that name the line and column where reading stopped.
#pragma once

#include <string>

#include "element_values.h"

namespace kavrel::tool {

// The document; a Failure naming `source`, line and column when it is malformed.
Json ParseJsonDocument(const std::string& text, const std::string& source);

}  // namespace kavrel::tool
