// How a message shows what the user wrote: every byte printable and the whole cut to a
// readable length, so that one line stays one short line whatever the input holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kavrel::tool {

// Printable ASCII as it is, a backslash as \\, any other byte as \xHH; cut after about
// `limit` characters with "..." and the full length in bytes.
std::string Shown(std::string_view text, std::size_t limit = 60);

// Shown(text) in double quotes.
std::string InQuotes(std::string_view text, std::size_t limit = 60);

}  // namespace kavrel::tool
