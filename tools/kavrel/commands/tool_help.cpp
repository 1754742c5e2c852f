#include "commands/tool_help.h"

#include "KavrelDLL.h"
#include "values/families.h"

namespace kavrel::tool {
namespace {

// One line per family of the image: its key, its slots and what it holds.
std::string FamilyList() {
  std::string list;
  for (const Family& family : catalog::Families()) {
    list += "  " + family.key + std::string(family.key.size() < 16 ? 16 - family.key.size() : 1, ' ') +
            (family.Slotted() ? std::to_string(family.slots) + " slots: " : "one record: ") + family.description + "\n";
  }
  return list;
}

}  // namespace

std::string ToolVersion() {
  return std::to_string(KAVREL_VERSION_MAJOR) + "." + std::to_string(KAVREL_VERSION_MINOR) + "." +
         std::to_string(KAVREL_VERSION_PATCH);
}

std::string ToolDescription() {
  return "kavrel: dump, edit and restore E2 images (" + std::to_string(kImageSize) +
         " bytes) and ALE maps of the HF radio as JSON, CSV and workbooks, through KavrelDLL.";
}

std::string ToolFooter() {
  return "Families of the E2 image:\n" + FamilyList() +
         "\nExamples:\n"
         "  kavrel dump radio.bin > radio.json\n"
         "  kavrel get radio.bin 'channels[7].RXFrequency'\n"
         "  kavrel set radio.bin 'channels[7].TXFrequency' 14300000 -o edited.bin\n"
         "  kavrel diff radio.bin edited.bin\n"
         "\nExit status: 0 success, 1 images differ (diff), 2 bad input.";
}

}  // namespace kavrel::tool
