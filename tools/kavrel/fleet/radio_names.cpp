#include "fleet/radio_names.h"

#include <array>
#include <cctype>
#include <string_view>

namespace kavrel::tool {
namespace {

// The longest file name most file systems take is 255 bytes; ".ale.bin" must still fit.
constexpr std::size_t kLongestName = 255 - std::string_view(".ale.bin").size();

// What a radio's name and ".bin" make the name of an ALE map with (NAME.ale.bin), upper case.
constexpr std::string_view kAleStem = ".ALE";

// Device names that Windows reserves whatever the extension: "NUL.bin" is the null device.
constexpr std::array<std::string_view, 22> kReservedNames{
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return upper;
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
  if (name.front() == '.') {
    return "begins with a dot, which hides the file";
  }
  if (name.back() == ' ' || name.back() == '.') {
    return "ends with a blank or a dot, which Windows drops from a file name";
  }
  // NAME.ale.bin is the name of radio NAME's ALE map: a radio "deck.ale" would write its
  // image over the map of radio "deck", and its image would read back as a map.
  const std::string upper = Upper(name);
  if (upper.size() > kAleStem.size() && upper.compare(upper.size() - kAleStem.size(), kAleStem.size(), kAleStem) == 0) {
    return "ends with \".ale\": its image " + name + ".bin would be named as the ALE map of radio \"" +
           name.substr(0, name.size() - kAleStem.size()) + "\"";
  }
  const std::string stem = Upper(std::string_view(name).substr(0, name.find('.')));
  for (std::string_view reserved : kReservedNames) {
    if (stem == reserved) {
      return "is a device name that Windows reserves";
    }
  }
  return std::nullopt;
}

std::string RadioNameKey(const std::string& name) { return Upper(name); }

}  // namespace kavrel::tool
