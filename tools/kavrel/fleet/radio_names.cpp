#include "fleet/radio_names.h"

#include <unistd.h>
#include <utf8proc.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

namespace kavrel::tool {
namespace {

// The longest file name most file systems take is 255 bytes; ".ale.bin" must still fit.
constexpr std::size_t kLongestName = 255 - std::string_view(".ale.bin").size();

// What a radio's name and ".bin" make the name of an ALE map with (NAME.ale.bin), folded.
constexpr std::string_view kAleStem = ".ale";

// Device names that Windows reserves whatever the extension ("NUL.bin" is the null device),
// also with a superscript digit (COM¹) and with blanks before the extension.
constexpr std::array<std::string_view, 6> kReservedNames{"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
constexpr std::array<std::string_view, 2> kNumberedNames{"COM", "LPT"};
constexpr std::array<std::string_view, 3> kSuperscriptDigits{"\u00B9", "\u00B2", "\u00B3"};

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return upper;
}

bool IsReservedStem(const std::string& stem) {
  for (std::string_view reserved : kReservedNames) {
    if (stem == reserved) {
      return true;
    }
  }
  for (std::string_view numbered : kNumberedNames) {
    if (stem.size() <= numbered.size() || stem.compare(0, numbered.size(), numbered) != 0) {
      continue;
    }
    const std::string_view number = std::string_view(stem).substr(numbered.size());
    if (number.size() == 1 && number[0] >= '0' && number[0] <= '9') {
      return true;
    }
    for (std::string_view digit : kSuperscriptDigits) {
      if (number == digit) {
        return true;
      }
    }
  }
  return false;
}

// U+XXXX, as a character is named where it cannot be shown.
std::string CodePoint(utf8proc_int32_t c) {
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "U+%04X", static_cast<unsigned>(c));
  return text.data();
}

// Why a character cannot be in a radio name: it is not seen (a format character such as
// U+200B ZERO WIDTH SPACE, a default-ignorable one), changes the direction of the text
// around it (U+202E RIGHT-TO-LEFT OVERRIDE), separates lines, or is unassigned or private.
std::optional<std::string> UnseenCharacter(const std::string& name) {
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(name.data());
  utf8proc_ssize_t offset = 0;
  const auto size = static_cast<utf8proc_ssize_t>(name.size());
  while (offset < size) {
    utf8proc_int32_t c = 0;
    const utf8proc_ssize_t length = utf8proc_iterate(bytes + offset, size - offset, &c);
    if (length < 0) {
      return "is not UTF-8 text";
    }
    offset += length;
    const utf8proc_category_t category = utf8proc_category(c);
    if (category == UTF8PROC_CATEGORY_CC) {
      return "holds a control character";
    }
    if (category == UTF8PROC_CATEGORY_CF || category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP ||
        utf8proc_get_property(c)->ignorable) {
      return "holds " + CodePoint(c) + ", a character that is not seen or that changes the direction of the text";
    }
    if (category == UTF8PROC_CATEGORY_CN || category == UTF8PROC_CATEGORY_CO || category == UTF8PROC_CATEGORY_CS) {
      return "holds " + CodePoint(c) + ", which is no assigned character";
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> UnsafeRadioName(const std::string& name) {
  if (name.empty()) {
    return "is empty";
  }
  if (name == "." || name == ".." || name.find("..") != std::string::npos) {
    return "holds \"..\", which names a folder";
  }
  if (name.size() > kLongestName) {
    return "is longer than " + std::to_string(kLongestName) + " bytes";
  }
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      return "holds a control character";
    }
    if (c == '/' || c == '\\') {
      return "holds a path separator";
    }
    if (std::string_view("<>:\"|?*").find(c) != std::string_view::npos) {
      return std::string("holds '") + c + "', which Windows does not allow in a file name";
    }
  }
  if (const std::optional<std::string> unseen = UnseenCharacter(name)) {
    return unseen;
  }
  if (name.front() == '.') {
    return "begins with a dot, which hides the file";
  }
  if (name.back() == ' ' || name.back() == '.') {
    return "ends with a blank or a dot, which Windows drops from a file name";
  }
  // NAME.ale.bin is the name of radio NAME's ALE map: a radio "deck.ale" would write its
  // image over the map of radio "deck", and its image would read back as a map.
  const std::string key = RadioNameKey(name);
  if (key.size() > kAleStem.size() && key.compare(key.size() - kAleStem.size(), kAleStem.size(), kAleStem) == 0) {
    return "ends with \".ale\": its image " + name + ".bin would be named as the ALE map of radio \"" +
           name.substr(0, name.size() - kAleStem.size()) + "\"";
  }
  std::string stem = Upper(std::string_view(name).substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ') {
    stem.pop_back();
  }
  if (IsReservedStem(stem)) {
    return "is a device name that Windows reserves";
  }
  return std::nullopt;
}

std::string RadioNameKey(const std::string& name) {
  // Case folded and composed (NFC): "Ålesund" and "ålesund", "ΣΊΣΥΦΟΣ" and "Σίσυφος", and
  // "Café" with a composed or a combining accent are one file name to a case-insensitive
  // file system, or look the same to whoever picks the file.
  utf8proc_uint8_t* folded = nullptr;
  const utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(name.data()), static_cast<utf8proc_ssize_t>(name.size()),
                   &folded, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD));
  if (length < 0) {
    return Upper(name);  // not UTF-8: refused as a name, compared byte for byte elsewhere
  }
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(folded, &std::free);
  return std::string(reinterpret_cast<const char*>(folded), static_cast<std::size_t>(length));
}

std::size_t FileNameLimit(const std::string& folder) {
  // The folder may not exist yet: its nearest existing parent is on the same file system.
  std::filesystem::path place = std::filesystem::absolute(folder);
  std::error_code error;
  while (!std::filesystem::exists(place, error) && place.has_relative_path()) {
    place = place.parent_path();
  }
  errno = 0;
  const long limit = pathconf(place.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

}  // namespace kavrel::tool
