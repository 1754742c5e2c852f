// Texts of the image are plain bytes, and one rule reads a text on every road (command
// line, JSON, CSV, sheets): each UTF-8 character U+0001 to U+00FF stands for the byte of the
// same number (U+0000 for a zero byte where one is allowed); any other character is refused.
// Each road writes the bytes that it cannot show as they are in its own escape:
//
// - JSON: JSON's own (\u00e9 where asked, a control byte as \u0009);
// - the command line: \xHH for any byte but printable ASCII, and \\ for a backslash, so
//   "Caf\xE9" and "Café" both store 43 61 66 E9;
// - CSV and sheets, which a spreadsheet user types as they are shown: a text is its
//   characters (C:\net is 6 bytes, Café ends with E9), and only the bytes that no sheet
//   shows or keeps, the control bytes (01 to 1F, 7F, 80 to 9F), are written in the form
//   workbooks use for them, _xHHHH_ (_x0009_ for a tab); a text that holds such a form
//   itself writes its underscore as _x005F_ (_x005F_x0041_ for the text _x0041_).
#pragma once

#include <optional>
#include <string>

#include "input/input_files.h"

namespace kavrel::tool {

// The UTF-8 text whose characters are the given bytes.
std::string BytesToJsonText(const Bytes& bytes);
// The bytes of a JSON string's text (JSON escapes already resolved); a Failure naming
// `where` for a character beyond U+00FF.
Bytes JsonTextToBytes(const std::string& text, const std::string& where);

// Printable ASCII as it is, a backslash as \\, every other byte as \xHH.
std::string BytesToEscapedText(const Bytes& bytes);
// The bytes of a text typed on the command line, the inverse of
// BytesToEscapedText; a Failure naming `where` for a broken escape, a character beyond
// U+00FF or bytes that are not UTF-8.
Bytes EscapedTextToBytes(const std::string& text, const std::string& where);

// The text of a CSV cell or a sheet's text cell: the bytes' characters, the control bytes
// (and an underscore that begins such a form) as _xHHHH_.
std::string BytesToSheetText(const Bytes& bytes);
// The bytes of a CSV cell or a sheet's text cell, the inverse of BytesToSheetText (a control
// character that a file holds as it is stands for its byte too); a Failure naming `where`
// for a character beyond U+00FF or bytes that are not UTF-8.
Bytes SheetTextToBytes(const std::string& text, const std::string& where);

// The offset of the first byte of `text` that is not part of a UTF-8 character, or nullopt
// when the whole text is UTF-8.
std::optional<std::size_t> FirstNonUtf8(const std::string& text);

// Two hexadecimal digits per byte, upper case.
std::string BytesToHex(const Bytes& bytes);
// Bytes from hexadecimal digits of either case; nullopt for an odd count or a non-digit.
std::optional<Bytes> HexToBytes(const std::string& text);

}  // namespace kavrel::tool
