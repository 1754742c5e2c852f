// Conversion between an element's value as the exports pass it (4 little-endian bytes for a
// number, exactly the field's width for a text, one byte for a lock) and its forms in
// documents: JSON numbers and strings, CSV cells and command-line arguments.
//
// A value that does not fit its field (a number out of the field's range, a text longer
// than the field) is refused unless truncation is asked for; then a number keeps its low
// bits, as the library stores them, and a text its first bytes.
#pragma once

#include <string>
#include <utility>

#include "formats/json_reader.h"
#include "input/input_files.h"
#include "messages/failure.h"
#include "values/families.h"

namespace kavrel::tool {

// The JSON form of a value that the get export delivered: a number, or the text up to its
// first zero byte (the bytes after it are never delivered by a get).
Json ValueToJson(const Element& element, const Bytes& value);

// The value for the set export from its JSON form. `where` names the place in the input.
Bytes ValueFromJson(const Element& element, const Json& json, bool truncate, const std::string& where);

// A number written in decimal (with an optional minus sign) or in hexadecimal after 0x.
Bytes NumberFromText(const Element& element, const std::string& text, bool truncate, const std::string& where);

// The value for a text element from the text's bytes.
Bytes TextValue(const Element& element, const Bytes& text, bool truncate, const std::string& where);

// CSV and sheet cells: numbers in decimal, texts as their characters (text_codec.h).
std::string ValueToCell(const Element& element, const Bytes& value);
Bytes ValueFromCell(const Element& element, const std::string& cell, bool truncate, const std::string& where);

// A short form for messages: the JSON text of the value.
std::string ValueForMessage(const Element& element, const Bytes& value);

}  // namespace kavrel::tool
