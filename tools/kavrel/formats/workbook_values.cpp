/*
 * Collects from a workbook's XML events the shared strings by index and, for each cell style,
 * whether it shows a number as a date. Both readers track how deep they are between Start and End
 * and take what they need at fixed depths, adding up the memory they keep and throwing a Failure
 * past their bound. DateStyles joins styles to format codes only after the events, so the order of
 * the two lists in the part does not matter.
 */
#include "formats/workbook_values.h"

#include <charconv>
#include <map>
#include <string_view>

#include "messages/failure.h"

namespace kavrel::tool {
namespace {

// A spreadsheet program has at most 64,000 cell styles.
constexpr std::size_t kMaxCellStyles = 1024 * 1024;

// A missing attribute, one without leading digits and a number too large for unsigned all give 0.
unsigned UnsignedAttribute(const char** attributes, std::string_view name) {
  const char* text = XmlAttribute(attributes, name);
  unsigned value = 0;
  if (text != nullptr) {
    std::from_chars(text, text + std::char_traits<char>::length(text), value);
  }
  return value;
}

// Number formats that show a number as a date or a time: the built-in ones, and any format
// whose code (outside quoted text, escapes and [colour] sections) has a date or time letter.
bool IsDateFormat(unsigned id, std::string_view code) {
  if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47)) {
    return true;
  }
  bool quoted = false;
  bool bracket = false;
  // In 0.0" days" the d is quoted and in [Red]0.00 it stands in brackets, so both stay numbers;
  // yyyy-mm-dd is a date at its first y.
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (quoted) {
      continue;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;  // the next character is shown as it is, or sets a width
    } else if (c == '[') {
      bracket = true;
    } else if (c == ']') {
      bracket = false;
    } else if (!bracket && std::string_view("dDmMyYhHsS").find(c) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Depth 1 is the root, 2 a string, 3 and deeper the content that item_ gathers. Under any other
// root than <sst> nothing is gathered.
void SharedStringsReader::Start(std::string_view name, const char** /*attributes*/) {
  ++depth_;
  if (depth_ == 1) {
    root_ = name == "sst";
  } else if (root_ && depth_ >= 3) {
    item_.Start(name);
  }
}

// The depth is lowered last, so an element's end is judged at the same depth as its start.
void SharedStringsReader::End(std::string_view name) {
  if (root_ && depth_ >= 3) {
    item_.End();
  } else if (root_ && depth_ == 2 && name == "si") {
    std::string text = item_.Take();
    bytes_ += text.size() + sizeof(std::string);
    if (bytes_ > kMaxSharedStringBytes) {
      throw Failure(part_ + ": the shared strings take more than " + std::to_string(kMaxSharedStringBytes >> 20) +
                    " MB, more than kavrel reads");
    }
    strings_.push_back(std::move(text));
  } else if (root_ && depth_ == 2) {
    item_.Take();  // an element beside the strings (<extLst>) holds none
  }
  --depth_;
}

void SharedStringsReader::Text(std::string_view text) {
  if (root_ && depth_ >= 3) {
    // A string is appended at its end, so the count so far is the index of the one being read.
    item_.Text(text, part_ + ", string " + std::to_string(strings_.size()));
  }
}

void StylesReader::Start(std::string_view name, const char** attributes) {
  path_.emplace_back(name);
  // Path and depth together pick the direct entries of a list: an xf in cellXfs is read, one in
  // cellStyleXfs is not.
  if (path_.size() != 3 || path_[0] != "styleSheet") {
    return;
  }
  if (path_[1] == "numFmts") {
    const char* code = XmlAttribute(attributes, "formatCode");
    codes_.emplace_back(UnsignedAttribute(attributes, "numFmtId"), code == nullptr ? "" : code);
    bytes_ += codes_.back().second.size() + sizeof(codes_.back());
    if (bytes_ > kMaxFormatBytes) {
      throw Failure(part_ + ": the number formats take more than " + std::to_string(kMaxFormatBytes >> 20) +
                    " MB, more than kavrel reads");
    }
  } else if (path_[1] == "cellXfs" && name == "xf") {
    if (styles_.size() == kMaxCellStyles) {
      throw Failure(part_ + ": more than " + std::to_string(kMaxCellStyles) + " cell styles, more than kavrel reads");
    }
    // Kept in the order of the part, since a cell names its style by position.
    styles_.push_back(UnsignedAttribute(attributes, "numFmtId"));
  }
}

void StylesReader::End(std::string_view /*name*/) { path_.pop_back(); }

std::vector<bool> StylesReader::DateStyles() const {
  // The views point into codes_, which this const method leaves unchanged. An id listed twice
  // keeps its last code.
  std::map<unsigned, std::string_view> codes;
  for (const auto& [id, code] : codes_) {
    codes[id] = code;
  }
  std::vector<bool> dates;
  dates.reserve(styles_.size());
  for (const unsigned id : styles_) {
    const auto code = codes.find(id);
    // An id without a code of its own is judged by its number alone.
    dates.push_back(IsDateFormat(id, code == codes.end() ? "" : code->second));
  }
  return dates;
}

}  // namespace kavrel::tool
