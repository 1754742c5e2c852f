#include "json_reader.h"

#include <algorithm>

#include "failure.h"

namespace kavrel::tool {

Json ParseJsonDocument(const std::string& text, const std::string& source) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& error) {
    // The reader reports the count of bytes read when it stopped; count lines up to there.
    const std::size_t stop = error.byte == 0 ? 0 : std::min<std::size_t>(error.byte - 1, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < stop; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string what = error.what();
    const std::size_t colon = what.find(": ", what.find("column"));
    what = colon == std::string::npos ? what : what.substr(colon + 2);
    throw Failure(source + ": malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                  ": " + what);
  }
}

}  // namespace kavrel::tool
