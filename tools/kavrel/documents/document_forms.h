// The forms of an image document that apply reads and dump writes: JSON (every family, or
// any part), CSV (one slotted family) and a workbook (.xlsx, a sheet per family). A read
// tells the form by the content: a workbook is a zip archive, JSON begins with { or [,
// anything else is CSV.
#pragma once

#include <string>

#include "documents/sheet_document.h"
#include "input/input_files.h"

namespace kavrel::tool {

// Applies the document's bytes onto the library's image; `source` names it in messages.
// `truncate` of the rules applies to every form, the rest to sheets.
void ApplyDocumentBytes(const Bytes& bytes, const SheetRules& rules, const std::string& source);

// True when the output path names a workbook (it ends in .xlsx, in any letter case).
bool NamesWorkbook(const std::string& path);

// True when the bytes are a workbook's (a zip archive); a Failure when `source` is named as a
// workbook and they are not, false otherwise.
bool IsWorkbook(const Bytes& bytes, const std::string& source);

// The whole image as a workbook's bytes; a line on standard error names the secret columns
// left out.
std::string DumpWorkbook(bool showSecrets, const std::string& target);

}  // namespace kavrel::tool
