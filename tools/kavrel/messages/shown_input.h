// How a message shows what the user wrote: every byte printable and the whole cut to a
// readable length, so that one line stays one short line whatever the input holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kavrel::tool {

// Printable ASCII as it is, a backslash as \\, any other byte as \xHH: how the command
// line and CSV write any byte.
std::string Escaped(std::string_view text);
// Escaped(text), cut after about
// `limit` characters with "..." and the full length in bytes.
std::string Shown(std::string_view text, std::size_t limit = 60);

// A file's path: shown whole unless it is very long.
std::string ShownPath(std::string_view path);

// Every byte of a finished message printable (printable ASCII as it is, any other byte as
// \xHH) and the whole at most about `limit` characters: the last guard before a message
// reaches the terminal.
std::string PrintableLine(std::string_view message, std::size_t limit = 1000);

// Shown(text) in double quotes.
std::string InQuotes(std::string_view text, std::size_t limit = 60);

}  // namespace kavrel::tool
