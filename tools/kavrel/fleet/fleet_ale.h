// The ALE side of a fleet: roster columns that name part of a radio's ALE map, and the
// radio's ALE document, the template's with the row's values put in.
//
//   ale.AddressTableElement[3]   the element of index 3: its data bytes 1 on, in hexadecimal
//   ale.TxOrderwireMessageElement[0]   a message: its text
//   ale.SystemSettings.ScanRate  one setting: a number for a one-byte setting, else hexadecimal
//
// The values take the forms of kavrel's ALE documents (kavrel ale dump). A setting can be
// changed only where the template holds its group, since a group is appended whole; an
// element that the template lacks is appended after its records.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "documents/image_diff.h"
#include "input/input_files.h"
#include "values/element_values.h"

namespace kavrel::tool {

struct AleColumn {
  std::string member;  // AddressTableElement, SystemSettings
  std::string key;     // the element's index, or the setting's name
  bool setting = false;
  bool byteSetting = false;  // a one-byte setting, written as a number
};

inline constexpr const char* kAlePathPrefix = "ale.";

// The column that `header` names, or nullopt when it does not begin with "ale."; a Failure
// naming `where` when it begins so but names no element or setting.
std::optional<AleColumn> ParseAleColumn(const std::string& header, const std::string& where);

// Checks a cell's value for the column: a Failure naming `place` (the roster's line, radio
// and column) when the column's element or setting does not take it.
void CheckAleCell(const AleColumn& column, const std::string& cell, const std::string& place);

// The text that the document holds at the column (a table element's hexadecimal, a
// message, a setting written in hexadecimal), or nullopt when it holds none there.
std::optional<std::string> AleTemplateText(const Json& document, const AleColumn& column);

// The template document with each value set; `where` names the row for messages.
Json AleDocumentWith(const Json& document, const std::vector<std::pair<const AleColumn*, std::string>>& values,
                     const std::string& where);

}  // namespace kavrel::tool
