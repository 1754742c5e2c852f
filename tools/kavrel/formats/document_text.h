// The text of a document file (JSON or CSV) as the readers take it: UTF-8, with the byte
// order mark that spreadsheets and editors put at the start of "UTF-8" files removed.
// UTF-16 and UTF-32 text, with or without a byte order mark, is refused by name rather
// than misread as a family name or a malformed document.
#pragma once

#include <string>

#include "input/input_files.h"

namespace kavrel::tool {

std::string DocumentText(const Bytes& bytes, const std::string& source);

// The document file (or standard input for "-") as text.
std::string ReadDocument(const std::string& path);

}  // namespace kavrel::tool
