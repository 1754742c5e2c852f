/*
 * Converts bytes to and from JSON, command line and sheet texts, and to and from hexadecimal. The
 * three text readers all end in TextToBytes, which decodes one UTF-8 character at a time and keeps
 * each as one byte; command line escapes are resolved inside that loop, sheet forms before it. A
 * bad text is thrown as a Failure that begins with the caller's `where`, while bad hexadecimal
 * comes back as nullopt. No state is kept between calls.
 */
#include "formats/text_codec.h"

#include <cstdio>

#include "ale/hex_text.h"
#include "messages/failure.h"
#include "messages/shown_input.h"

namespace kavrel::tool {
namespace {

// Written as the ALE records write them: upper case.
using ale::kHexDigits;

// Callers test for a negative result before they join two digits; 'b' gives 98 - 97 + 10 = 11.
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

// Four digits at least, more when the code needs them: U+20AC, U+1F600. The buffer holds the
// longest, U+10FFFF.
std::string CodePoint(char32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

// The UTF-8 character at text[i]: its code and its length in bytes, or a length of 0 when
// the bytes there are not UTF-8 (a stray trail byte, a sequence cut short, an overlong
// form, a surrogate, a code beyond U+10FFFF).
struct Character {
  char32_t code;
  std::size_t length;
};

// The lead byte gives the length, the top bits of the code and the least code that this length may
// write; each trail byte adds six bits. For C3 A9 the lead leaves 3, and 3 * 64 + 0x29 = 0xE9, so
// the result is {0xE9, 2}. The caller keeps i below text.size().
Character DecodeUtf8(const std::string& text, std::size_t i) {
  const auto lead = static_cast<std::uint8_t>(text[i]);
  if (lead < 0x80) {
    return {lead, 1};
  }
  std::size_t length = 0;
  char32_t code = 0;
  char32_t least = 0;
  // C0 and C1 could only begin overlong forms of codes below 0x80, so they are no leads here, and
  // neither are the trail bytes 80 to BF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1Fu, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0Fu, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07u, least = 0x10000;
  } else {
    return {0, 0};
  }
  if (i + length > text.size()) {
    return {0, 0};
  }
  for (std::size_t k = 1; k < length; ++k) {
    const auto trail = static_cast<std::uint8_t>(text[i + k]);
    if ((trail & 0xC0) != 0x80) {
      return {0, 0};
    }
    code = (code << 6) | (trail & 0x3Fu);
  }
  // Catches what the byte ranges let through: E0 80 80 gives 0, below 0x800 and so overlong; ED A0
  // 80 gives D800, a surrogate; F4 90 80 80 gives 110000, too high.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return {0, 0};
  }
  return {code, length};
}

// The one reading of a text: characters to bytes, with \xHH and \\ escapes where the
// road has no escapes of its own.
Bytes TextToBytes(const std::string& text, bool escapes, const std::string& where) {
  Bytes bytes;
  for (std::size_t i = 0; i < text.size();) {
    if (escapes && text[i] == '\\') {
      if (i + 1 < text.size() && text[i + 1] == '\\') {
        bytes.push_back('\\');
        i += 2;
        continue;
      }
      // The length is tested before the digits are read by index. A form cut short, a letter other
      // than x or a bad first digit makes high -1, which leaves low at -1 as well, so the one test
      // below refuses them all.
      const int high = i + 3 < text.size() && text[i + 1] == 'x' ? HexValue(text[i + 2]) : -1;
      const int low = high >= 0 ? HexValue(text[i + 3]) : -1;
      if (low < 0) {
        throw Failure(where + ": broken escape at character " + std::to_string(i + 1) +
                      " (write \\xHH for a byte, \\\\ for a backslash)");
      }
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
      i += 4;
      continue;
    }
    const Character character = DecodeUtf8(text, i);
    if (character.length == 0) {
      throw Failure(where + ": the text is not UTF-8 at byte " + std::to_string(i + 1) +
                    (escapes ? " (write \\xHH for a byte)" : ""));
    }
    if (character.code > 0xFF) {
      throw Failure(where + ": the text holds the character " + CodePoint(character.code) +
                    ", beyond U+00FF; each character stands for one byte" +
                    (escapes ? " (write \\xHH for a byte)" : ", U+0001 to U+00FF"));
    }
    bytes.push_back(static_cast<std::uint8_t>(character.code));
    i += character.length;
  }
  return bytes;
}

// The byte that the form _x00HH_ at text[i] writes, or -1 when no such form begins there.
int SheetEscapeAt(std::string_view text, std::size_t i) {
  // The form is exactly seven characters, and its first two digits must be 00 because a byte goes
  // no higher than FF: _x0141_ stays seven plain characters.
  if (i + 7 > text.size() || text[i] != '_' || text[i + 1] != 'x' || text[i + 2] != '0' || text[i + 3] != '0' ||
      text[i + 6] != '_') {
    return -1;
  }
  const int high = HexValue(text[i + 4]);
  const int low = HexValue(text[i + 5]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

bool IsControlByte(std::uint8_t byte) { return byte < 0x20 || (byte >= 0x7F && byte <= 0x9F); }

}  // namespace

std::string BytesToSheetText(const Bytes& bytes) {
  const std::string_view raw = AsText(bytes);
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::uint8_t byte = bytes[i];
    if (IsControlByte(byte) || (byte == '_' && SheetEscapeAt(raw, i) >= 0)) {
      text += {'_', 'x', '0', '0', kHexDigits[byte >> 4], kHexDigits[byte & 0x0F], '_'};
    } else if (byte < 0x80) {
      text.push_back(static_cast<char>(byte));
    } else {
      text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  return text;
}

Bytes SheetTextToBytes(const std::string& text, const std::string& where) {
  // The forms first, then every character as its byte by the one rule.
  std::string characters;
  for (std::size_t i = 0; i < text.size();) {
    if (const int byte = SheetEscapeAt(text, i); byte >= 0) {
      // The byte goes in as its UTF-8 character because TextToBytes decodes the result: _x0080_
      // becomes C2 80, where a bare 80 would be refused as a stray trail byte.
      characters += BytesToJsonText(Bytes{static_cast<std::uint8_t>(byte)});
      // Steps over the whole form, so what it gave is not read as the start of another:
      // _x005F_x0041_ gives the text _x0041_, not A.
      i += 7;
    } else {
      characters += text[i++];
    }
  }
  return TextToBytes(characters, false, where);
}

// A byte from 80 up takes two UTF-8 bytes, its top two bits in the first and its low six in the
// second: E9 gives C0 | 3 = C3 and 80 | 29 = A9.
std::string BytesToJsonText(const Bytes& bytes) {
  std::string text;
  for (std::uint8_t byte : bytes) {
    if (byte < 0x80) {
      text.push_back(static_cast<char>(byte));
    } else {
      text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  return text;
}

Bytes JsonTextToBytes(const std::string& text, const std::string& where) { return TextToBytes(text, false, where); }

std::string BytesToEscapedText(const Bytes& bytes) { return Escaped(AsText(bytes)); }

Bytes EscapedTextToBytes(const std::string& text, const std::string& where) { return TextToBytes(text, true, where); }

// Moves on by whole characters, so the offset returned is where a broken sequence begins, not the
// byte inside it that failed.
std::optional<std::size_t> FirstNonUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = DecodeUtf8(text, i).length;
    if (length == 0) {
      return i;
    }
    i += length;
  }
  return std::nullopt;
}

std::string BytesToHex(const Bytes& bytes) {
  std::string text;
  for (std::uint8_t byte : bytes) {
    text.push_back(kHexDigits[byte >> 4]);
    text.push_back(kHexDigits[byte & 0x0F]);
  }
  return text;
}

// An empty text has an even length and gives empty Bytes, not nullopt. The even length also means
// that text[i + 1] exists in each step.
std::optional<Bytes> HexToBytes(const std::string& text) {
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
