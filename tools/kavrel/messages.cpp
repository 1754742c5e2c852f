#include "messages.h"

#include "text_codec.h"

namespace kavrel::tool {

std::string Shown(std::string_view text, std::size_t limit) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Tested before each byte, so an escape may overrun: 59 characters plus \xHH make 63. Text
    // that just reaches the limit gets no dots.
    if (shown.size() >= limit) {
      return shown + "... (" + std::to_string(text.size()) + " bytes)";
    }
    shown += BytesToEscapedText(Bytes{static_cast<std::uint8_t>(text[i])});
  }
  return shown;
}

std::string InQuotes(std::string_view text, std::size_t limit) { return "\"" + Shown(text, limit) + "\""; }

}  // namespace kavrel::tool
