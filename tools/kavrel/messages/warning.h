// Warnings: what a command that does its work still tells the user (a secret shown as null,
// entries kept as raw bytes, columns left out, leftovers removed). Every warning goes
// through Warn, one line on standard error after "kavrel: ", made printable as main makes a
// failure's message, so that no byte of the input reaches the terminal as it is.
#pragma once

#include <string_view>

namespace kavrel::tool {

void Warn(std::string_view message);

}  // namespace kavrel::tool
