// Texts of the image are plain bytes. In JSON each byte is the character of the same code
// (U+0001 to U+00FF), so every byte round-trips exactly and JSON's own escapes (\u0001,
// \u00e9) show bytes that are not printable. In CSV, which has no escapes of its own, a
// byte outside printable ASCII is written \xHH and a backslash \\.
#pragma once

#include <optional>
#include <string>

#include "files.h"

namespace kavrel::tool {

// The UTF-8 text whose characters are the given bytes.
std::string BytesToJsonText(const Bytes& bytes);
// The bytes of a UTF-8 text whose characters are all U+0000 to U+00FF; nullopt otherwise.
std::optional<Bytes> JsonTextToBytes(const std::string& text);

// Printable ASCII as it is, a backslash as \\, every other byte as \xHH.
std::string BytesToEscapedText(const Bytes& bytes);
// The inverse of BytesToEscapedText; a Failure naming `where` for a broken escape.
Bytes EscapedTextToBytes(const std::string& text, const std::string& where);

// Two hexadecimal digits per byte, upper case.
std::string BytesToHex(const Bytes& bytes);
// Bytes from hexadecimal digits of either case; nullopt for an odd count or a non-digit.
std::optional<Bytes> HexToBytes(const std::string& text);

}  // namespace kavrel::tool
