// What every sheet of a workbook reads its cells by, read from the workbook's shared
// strings and styles parts as streams of XML events (xml_stream.h), each within a bound:
// the shared strings may take kMaxSharedStringBytes, the number formats kMaxFormatBytes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "formats/xlsx_text.h"
#include "formats/xml_stream.h"

namespace kavrel::tool {

inline constexpr std::size_t kMaxSharedStringBytes = 12 * 1024 * 1024;
inline constexpr std::size_t kMaxFormatBytes = 4 * 1024 * 1024;

struct WorkbookValues {
  std::vector<std::string> strings;  // the shared strings, by index
  std::vector<bool> dateStyles;      // by style index: shows a number as a date or time
};

// The shared strings part (<sst>) into `strings`; `part` names it in messages.
class SharedStringsReader : public XmlEvents {
 public:
  SharedStringsReader(std::vector<std::string>& strings, std::string part)
      : strings_(strings), part_(std::move(part)) {}
  void Start(std::string_view name, const char** attributes) override;
  void End(std::string_view name) override;
  void Text(std::string_view text) override;

 private:
  std::vector<std::string>& strings_;
  std::string part_;
  std::size_t depth_ = 0;
  bool root_ = false;  // the root is <sst>
  StringItem item_;
  std::size_t bytes_ = 0;
};

// The styles part (<styleSheet>): which cell styles show a number as a date or a time.
class StylesReader : public XmlEvents {
 public:
  explicit StylesReader(std::string part) : part_(std::move(part)) {}
  void Start(std::string_view name, const char** attributes) override;
  void End(std::string_view name) override;
  void Text(std::string_view /*text*/) override {}
  // By style index, once the part has ended.
  std::vector<bool> DateStyles() const;

 private:
  std::string part_;
  std::vector<std::string> path_;
  std::vector<std::pair<unsigned, std::string>> codes_;  // custom number formats by id
  std::vector<unsigned> styles_;                         // each cell style's number format
  std::size_t bytes_ = 0;
};

}  // namespace kavrel::tool
