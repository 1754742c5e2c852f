/*
 * Turns arbitrary bytes into bounded printable text, one byte at a time, so that a cut never
 * splits an escape.
 */
#include "output/messages.h"

#include "documents/text_codec.h"

namespace kavrel::tool {

std::string Shown(std::string_view text, std::size_t limit) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Tested before a byte is added, so the text may pass the limit slightly: at 59 of 60, a \xHH
    // makes 63.
    if (shown.size() >= limit) {
      return shown + "... (" + std::to_string(text.size()) + " bytes)";
    }
    shown += BytesToEscapedText(Bytes{static_cast<std::uint8_t>(text[i])});
  }
  return shown;
}

std::string ShownPath(std::string_view path) { return Shown(path, 240); }

std::string PrintableLine(std::string_view message, std::size_t limit) {
  std::string line;
  for (char c : message) {
    if (line.size() >= limit) {
      return line + "...";
    }
    const auto byte = static_cast<std::uint8_t>(c);
    // A backslash stays single here, so text that Shown has already escaped is not escaped twice.
    line += byte >= 0x20 && byte < 0x7F ? std::string(1, c) : BytesToEscapedText(Bytes{byte});
  }
  return line;
}

std::string InQuotes(std::string_view text, std::size_t limit) {
  std::string quoted(1, '"');
  quoted += Shown(text, limit);
  quoted += '"';
  return quoted;
}

}  // namespace kavrel::tool
