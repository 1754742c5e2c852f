#include "messages/shown_input.h"

#include <cstdint>

#include "ale/hex_text.h"

namespace kavrel::tool {
namespace {

using ale::kHexDigits;

void AppendEscaped(std::string& text, std::uint8_t byte) {
  if (byte == '\\') {
    text += "\\\\";
  } else if (byte >= 0x20 && byte < 0x7F) {
    text.push_back(static_cast<char>(byte));
  } else {
    text += "\\x";
    text.push_back(kHexDigits[byte >> 4]);
    text.push_back(kHexDigits[byte & 0x0F]);
  }
}

}  // namespace

std::string Escaped(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    AppendEscaped(escaped, static_cast<std::uint8_t>(c));
  }
  return escaped;
}

std::string Shown(std::string_view text, std::size_t limit) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (shown.size() >= limit) {
      return shown + "... (" + std::to_string(text.size()) + " bytes)";
    }
    AppendEscaped(shown, static_cast<std::uint8_t>(text[i]));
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
    if (byte >= 0x20 && byte < 0x7F) {
      line.push_back(c);
    } else {
      AppendEscaped(line, byte);
    }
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
