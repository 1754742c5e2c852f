// The ways a spreadsheet program rewrites a text that looks like a number when it opens a
// CSV file, in an English or a German setting: "0755501234" becomes 755501234, "+61" 61,
// "1,000" 1000 (or 1 where the comma is the decimal separator), "(5)" -5, "12.10" 12.1,
// "12345678901234567" 1.23456789012346E+016 or 1,235E+16 (E notation to any number of
// digits), "=1+1" 2, "3/4" or "Jan-05" a date, "12:30" 12:30:00 PM, "50%" 0.5, "$5" 5.
// Each is a text that the technician did not change, so an apply or a build that took it
// would change the radio without a word; kavrel refuses it unless told (--accept-rewritten).
#pragma once

#include <optional>
#include <string>

namespace kavrel::tool {

// How `found` is `original` rewritten by a spreadsheet ("leading zeros dropped"), or nullopt
// when it is not such a rewrite (the same text, or a text changed some other way).
std::optional<std::string> SpreadsheetRewrite(const std::string& original, const std::string& found);

// The text as a spreadsheet program writes it back after reading it as a number ("007" as
// "7", "12.10" as "12.1", "+61" as "61"), or nullopt when it reads no plain number from it
// or writes it back as it was.
std::optional<std::string> SpreadsheetForm(const std::string& text);

}  // namespace kavrel::tool
