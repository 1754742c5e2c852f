/*
 * Converts raw bytes to three kinds of text and back: UTF-8 for JSON, backslash escapes, and plain
 * hexadecimal. Each pair of functions is independent and keeps no state; the escape and
 * hexadecimal readers share HexValue, whose -1 marks a character that is no digit. Bad input gives
 * nullopt from the JSON and hexadecimal readers and a Failure from the escape reader.
 */
#include "text_codec.h"

#include "failure.h"

namespace kavrel::tool {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int HexValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

}  // namespace

std::string BytesToJsonText(const Bytes& bytes) {
  std::string text;
  for (std::uint8_t byte : bytes) {
    // Bytes from 0x80 up take two UTF-8 bytes: 0xE9 becomes 0xC0 | 3 = 0xC3 and 0x80 | 0x29 =
    // 0xA9.
    if (byte < 0x80) {
      text.push_back(static_cast<char>(byte));
    } else {
      text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  return text;
}

std::optional<Bytes> JsonTextToBytes(const std::string& text) {
  // The JSON reader has already checked that the text is valid UTF-8; characters above
  // U+00FF take lead bytes other than 0xC2 and 0xC3.
  Bytes bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    if (lead < 0x80) {
      bytes.push_back(lead);
    } else if ((lead == 0xC2 || lead == 0xC3) && i + 1 < text.size()) {
      const auto trail = static_cast<std::uint8_t>(text[++i]);
      // The lead's low two bits are the top of the byte: 0xC3 0xA9 gives 0xC0 | 0x29 = 0xE9.
      bytes.push_back(static_cast<std::uint8_t>(((lead & 0x03) << 6) | (trail & 0x3F)));
    } else {
      return std::nullopt;
    }
  }
  return bytes;
}

std::string BytesToEscapedText(const Bytes& bytes) {
  std::string text;
  for (std::uint8_t byte : bytes) {
    // Tested before the printable range, which includes the backslash; left bare, it would read
    // back as the start of an escape.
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
  return text;
}

Bytes EscapedTextToBytes(const std::string& text, const std::string& where) {
  Bytes bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes.push_back(static_cast<std::uint8_t>(text[i]));
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '\\') {
      bytes.push_back('\\');
      ++i;
      continue;
    }
    // An escape needs three characters after the backslash. The last digit is read only when the
    // first was valid, so low < 0 covers every broken form: "A\x0" fails at character 2.
    const int high = i + 3 < text.size() && text[i + 1] == 'x' ? HexValue(text[i + 2]) : -1;
    const int low = high >= 0 ? HexValue(text[i + 3]) : -1;
    if (low < 0) {
      throw Failure(where + ": broken escape at character " + std::to_string(i + 1) +
                    " (write \\xHH for a byte, \\\\ for a backslash)");
    }
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    i += 3;
  }
  return bytes;
}

std::string BytesToHex(const Bytes& bytes) {
  std::string text;
  for (std::uint8_t byte : bytes) {
    text.push_back(kHexDigits[byte >> 4]);
    text.push_back(kHexDigits[byte & 0x0F]);
  }
  return text;
}

std::optional<Bytes> HexToBytes(const std::string& text) {
  // An even length keeps text[i + 1] in range below. An empty text passes and gives no bytes.
  if (text.size() % 2 != 0) {
    return std::nullopt;
  }
  Bytes bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = HexValue(text[i]);
    const int low = HexValue(text[i + 1]);
    if (high < 0 || low < 0) {
      return std::nullopt;
    }
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

}  // namespace kavrel::tool
