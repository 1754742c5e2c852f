// The texts of a workbook as its XML holds them: OOXML's _xHHHH_ escapes, and string items
// (a shared string's <si>, an inline string's <is>) gathered from a stream of XML events.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kavrel::tool {

// A cell holds at most 32,767 characters in a spreadsheet program; a text of XML longer
// than this is refused rather than gathered.
inline constexpr std::size_t kMaxCellTextBytes = 1024 * 1024;

// OOXML writes a character that XML cannot hold as _xHHHH_; the text with each as UTF-8.
std::string Unescaped(std::string_view text);

// The text of a string item: its <t>, or the <t> of each run of a rich text (phonetic
// guides, <rPh>, are not part of the text). It is given the events inside the item.
class StringItem {
 public:
  void Start(std::string_view name);
  void End();
  // A Failure naming `where` when the item's text grows past kMaxCellTextBytes.
  void Text(std::string_view text, const std::string& where);
  // The item's text, unescaped; the item is empty again afterwards.
  std::string Take();

 private:
  std::size_t depth_ = 0;    // inside the item: 1 in its <t> or <r>
  bool inRun_ = false;       // in an <r>
  bool inText_ = false;      // in the item's <t> or a run's <t>
  bool directText_ = false;  // the item has its own <t>, which is its text
  bool directDone_ = false;  // and that <t> has ended: later ones are not read
  std::string direct_;
  std::string runs_;
};

}  // namespace kavrel::tool
