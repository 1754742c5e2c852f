/*
 * Writes a warning to standard error, with any line break inside it escaped.
 */
#include "messages/warning.h"

#include <iostream>

#include "messages/shown_input.h"

namespace kavrel::tool {

void Warn(std::string_view message) { std::cerr << "kavrel: " << PrintableLine(message) << "\n"; }

}  // namespace kavrel::tool
