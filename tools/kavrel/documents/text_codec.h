// Texts of the image are plain bytes, and one rule reads a text on every road (command
// line, JSON, CSV): each UTF-8 character U+0001 to U+00FF stands for the byte of the same
// number (U+0000 for a zero byte where one is allowed); any other character is refused, and
// a byte that is no such character is written as an escape. In JSON the escape is JSON's own
// (\u00e9); on the command line and in CSV, which have none, it is \xHH, and a backslash is
// \\. So "Caf\u00e9" in JSON, "Caf\xE9" or "Café" in CSV and on the command line all store
// the bytes 43 61 66 E9.
#pragma once

#include <optional>
#include <string>

#include "output/files.h"

namespace kavrel::tool {

// The UTF-8 text whose characters are the given bytes.
std::string BytesToJsonText(const Bytes& bytes);
// The bytes of a JSON string's text (JSON escapes already resolved); a Failure naming
// `where` for a character beyond U+00FF.
Bytes JsonTextToBytes(const std::string& text, const std::string& where);

// Printable ASCII as it is, a backslash as \\, every other byte as \xHH.
std::string BytesToEscapedText(const Bytes& bytes);
// The bytes of a text typed on the command line or in a CSV cell, the inverse of
// BytesToEscapedText; a Failure naming `where` for a broken escape, a character beyond
// U+00FF or bytes that are not UTF-8.
Bytes EscapedTextToBytes(const std::string& text, const std::string& where);

// The offset of the first byte of `text` that is not part of a UTF-8 character, or nullopt
// when the whole text is UTF-8.
std::optional<std::size_t> FirstNonUtf8(const std::string& text);

// Two hexadecimal digits per byte, upper case.
std::string BytesToHex(const Bytes& bytes);
// Bytes from hexadecimal digits of either case; nullopt for an odd count or a non-digit.
std::optional<Bytes> HexToBytes(const std::string& text);

}  // namespace kavrel::tool
