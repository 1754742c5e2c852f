// The one reader of JSON documents, strict and bounded. Beyond what JSON itself requires it
// refuses, with the path of the offending member:
// - a key that appears a second time in one object (the second would silently win);
// - nesting deeper than kMaxJsonDepth (no document of kavrel nests deeper than four);
// - an integer too large for 64 bits, which no field holds ("out of range", as written);
// - more than kMaxJsonValues values (a whole image's dump holds about 9,000), so that memory
//   stays bounded whatever the document's shape.
// Time is linear in the document's size.
// The reader builds the value without recursion, so no input can exhaust the stack; a
// value that it returns is shallow enough to copy, compare and print recursively.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace kavrel::tool {

// A JSON value as kavrel reads and writes it: an object keeps its members in their order.
using Json = nlohmann::ordered_json;

inline constexpr std::size_t kMaxJsonDepth = 8;
inline constexpr std::size_t kMaxJsonValues = 1000000;

// The document in `text` (UTF-8, without a byte order mark); a Failure naming `source`,
// with line and column for a syntax error and the member's path for the rest.
Json ParseJsonDocument(const std::string& text, const std::string& source);

// A member's path for messages: channels[7].Mode, menulocks["ProtectedMenu.Scan"].
std::string MemberPath(const std::string& parent, const std::string& key);
std::string MemberPath(const std::string& parent, std::size_t index);

}  // namespace kavrel::tool
