// kavrel elements: the element catalog that the other consumers generate their code from, and
// the reference page for host authors. The places it reports are checked against what the
// exports deliver from a random image, and a few of them and the region layout against the
// documented layout typed in here.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <tuple>

#include "kavrel/kavrel_process.h"
#include "support/export_list.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

using Json = nlohmann::json;

class ElementsCommand : public KavrelTool {
 protected:
  Json CatalogJson() const {
    const Outcome outcome = Run({"elements", "--json"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    return Json::parse(outcome.out);
  }

  static const Json& FamilyOf(const Json& catalog, const std::string& key) {
    for (const Json& family : catalog["families"]) {
      if (family["key"] == key) {
        return family;
      }
    }
    ADD_FAILURE() << "no family " << key;
    static const Json none = Json::object();
    return none;
  }
};

// The families in dump order, with their slots, record sizes, areas, shapes and element
// counts as the documented region table and record layouts give them.
TEST_F(ElementsCommand, FamiliesLieWhereTheRegionTablePutsThem) {
  struct Expected {
    std::string key;
    int slots;
    int recordSize;
    std::vector<std::pair<int, int>> areas;  // image offset, slots
    std::string shape;
    std::size_t elements;
  };
  const std::vector<Expected> expected{
      {"pins", 0, 56, {{4, 1}}, "record", 12},
      {"status", 0, 120, {{100, 1}}, "record", 15},
      {"settings", 0, 284, {{400, 1}}, "record", 75},
      {"menulocks", 0, 284, {{400, 1}}, "record", 67},
      {"channels", 512, 16, {{12200, 512}}, "record", 13},
      {"labels", 128, 20, {{1000, 128}}, "text", 1},
      {"selcallin", 30, 84, {{3560, 30}}, "record", 11},
      {"selcallout", 30, 84, {{6080, 30}}, "record", 11},
      {"idbook", 100, 28, {{8600, 50}, {21736, 50}}, "record", 2},
      {"phonebook", 50, 44, {{10000, 50}}, "record", 2},
      {"scantables", 8, 120, {{20392, 8}}, "list", 30},
      {"exclusionzones", 32, 8, {{21480, 32}}, "list", 2},
  };
  const Json catalog = CatalogJson();
  EXPECT_EQ(catalog["format"], "kavrel-elements");
  EXPECT_EQ(catalog["version"], 1);
  EXPECT_EQ(catalog["image_size"], 32768);
  ASSERT_EQ(catalog["families"].size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Json& family = catalog["families"][i];
    const Expected& want = expected[i];
    SCOPED_TRACE(want.key);
    EXPECT_EQ(family["key"], want.key);
    EXPECT_EQ(family["slots"], want.slots);
    EXPECT_EQ(family["record_size"], want.recordSize);
    EXPECT_EQ(family["shape"], want.shape);
    EXPECT_EQ(family["elements"].size(), want.elements);
    EXPECT_TRUE(family["description"].is_string());
    ASSERT_EQ(family["areas"].size(), want.areas.size());
    for (std::size_t a = 0; a < want.areas.size(); ++a) {
      EXPECT_EQ(family["areas"][a]["image_offset"], want.areas[a].first);
      EXPECT_EQ(family["areas"][a]["slots"], want.areas[a].second);
    }
  }
}

// Each family names the exports that reach it, as the interface documents them: the slot
// transfer (none for the exclusion zones, edited in place) and the element access. The
// settings and their menu locks share one transfer, the selcall boxes one get and set.
TEST_F(ElementsCommand, FamiliesNameTheExportsThatReachThem) {
  struct Expected {
    std::string key;
    std::string read;  // empty: no read and no write
    std::string write;
    std::string get;
    std::string set;
  };
  const std::vector<Expected> expected{
      {"pins", "_ReadTxcvrPins", "_WriteTxcvrPins", "_GetTxcvrPinsElement", "_SetTxcvrPinsElement"},
      {"status", "_ReadTxcvrStatus", "_WriteTxcvrStatus", "_GetTxcvrStatusElement", "_SetTxcvrStatusElement"},
      {"settings", "_ReadTxcvrSettings", "_WriteTxcvrSettings", "_GetTxcvrSettingsElement", "_SetTxcvrSettingsElement"},
      {"menulocks", "_ReadTxcvrSettings", "_WriteTxcvrSettings", "_GetTxcvrSettingsMenuLockElement",
       "_SetTxcvrSettingsMenuLockElement"},
      {"channels", "_ReadChannel", "_WriteChannel", "_GetChannelElement", "_SetChannelElement"},
      {"labels", "_ReadChannelLabel", "_WriteChannelLabel", "_GetChannelLabel", "_SetChannelLabel"},
      {"selcallin", "_ReadSelcallHistoryInBox", "_WriteSelcallHistoryInBox", "_GetSelcallHistoryElement",
       "_SetSelcallHistoryElement"},
      {"selcallout", "_ReadSelcallHistoryOutBox", "_WriteSelcallHistoryOutBox", "_GetSelcallHistoryElement",
       "_SetSelcallHistoryElement"},
      {"idbook", "_ReadIDBookEntry", "_WriteIDBookEntry", "_GetIDBookEntryElement", "_SetIDBookEntryElement"},
      {"phonebook", "_ReadPhoneBookEntry", "_WritePhoneBookEntry", "_GetPhoneBookEntryElement",
       "_SetPhoneBookEntryElement"},
      {"scantables", "_ReadScanTable", "_WriteScanTable", "_GetScanTableElement", "_SetScanTableElement"},
      {"exclusionzones", "", "", "_GetExclusionZoneElement", "_SetExclusionZoneElement"},
  };
  const Json catalog = CatalogJson();
  ASSERT_EQ(catalog["families"].size(), expected.size());
  for (const Expected& want : expected) {
    SCOPED_TRACE(want.key);
    Json exports = {{"get", want.get}, {"set", want.set}};
    if (!want.read.empty()) {
      exports["read"] = want.read;
      exports["write"] = want.write;
    }
    EXPECT_EQ(FamilyOf(catalog, want.key)["exports"], exports);
  }
}

// Every export the catalog names, of the families and of the ALE items, is one the library
// exports: a consumer that calls the library by these names finds every one.
TEST_F(ElementsCommand, EveryExportItNamesIsInTheExportList) {
  const std::set<std::string> listed = ExportList();
  const Json catalog = CatalogJson();
  std::vector<std::string> named;
  for (const Json& family : catalog["families"]) {
    for (const Json& name : family["exports"]) {
      named.push_back(name);
    }
  }
  for (const Json& item : catalog["ale"]["items"]) {
    named.push_back(item["append"]);
    named.push_back(item["extract"]);
  }
  for (const Json& group : catalog["ale"]["settings_groups"]) {
    named.push_back(group["append"]);
    for (const Json& setting : group["settings"]) {
      named.push_back(setting["extract"]);
    }
  }
  // 12 families of 4 exports but the exclusion zones' 2; 5 items of 2; 3 groups and 24 settings.
  EXPECT_EQ(named.size(), 11U * 4 + 2 + 5 * 2 + 3 + 24);
  for (const std::string& name : named) {
    EXPECT_TRUE(listed.count(name)) << name << " is not in the export list";
  }
}

// Single elements of every kind, typed from the documented record layouts.
TEST_F(ElementsCommand, ElementsCarryTheirDocumentedPlaces) {
  struct Expected {
    std::string family;
    std::string name;
    std::string kind;
    int byte;
    int bit;
    int bits;
    int width;
    bool secret;
  };
  const std::vector<Expected> expected{
      {"channels", "RXFrequency", "unsigned", 4, 0, 32, 4, false},
      {"channels", "ChannelLabel", "signed", 12, 14, 8, 4, false},
      {"labels", "label", "text", 0, 0, 160, 20, false},
      {"pins", "PowerOnPin", "unsigned", 8, 0, 16, 4, true},
      {"pins", "OEMPrivacyKey", "text", 45, 0, 64, 8, true},
      {"pins", "SelcallID1", "unsigned", 8, 16, 16, 4, false},
      {"status", "FrequencyCorrection", "signed", 16, 0, 32, 4, false},
      {"settings", "NoiseBlanker", "unsigned", 0, 20, 2, 4, false},
      {"settings", "OEMPrivacyKey", "unsigned", 4, 28, 1, 4, false},
      {"settings", "ScanTable8Label", "text", 175, 0, 168, 21, false},
      {"menulocks", "ProtectedMenu.RFSettings.NoiseBlanker", "byte", 271, 0, 8, 1, false},
      {"selcallin", "Time.hours", "unsigned", 4, 14, 6, 4, false},
      {"selcallout", "Read", "signed", 0, 0, 2, 4, false},
      {"idbook", "Label", "text", 4, 0, 184, 23, false},
      {"phonebook", "Number", "text", 23, 0, 168, 21, false},
      {"scantables", "29", "unsigned", 116, 0, 32, 4, false},
      {"exclusionzones", "1", "unsigned", 4, 0, 32, 4, false},
  };
  const Json catalog = CatalogJson();
  for (const Expected& want : expected) {
    SCOPED_TRACE(want.family + " " + want.name);
    const Json* found = nullptr;
    for (const Json& element : FamilyOf(catalog, want.family)["elements"]) {
      if (element["name"] == want.name) {
        found = &element;
      }
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ((*found)["kind"], want.kind);
    EXPECT_EQ((*found)["byte"], want.byte);
    EXPECT_EQ((*found)["bit"], want.bit);
    EXPECT_EQ((*found)["bits"], want.bits);
    EXPECT_EQ((*found)["width"], want.width);
    EXPECT_EQ((*found)["secret"], want.secret);
  }
}

// The bytes of a dumped text: one character per byte, U+0001 to U+00FF.
std::vector<std::uint8_t> TextBytes(const std::string& utf8) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    if (lead < 0x80) {
      bytes.push_back(lead);
    } else {
      const auto next = static_cast<std::uint8_t>(utf8[++i]);
      bytes.push_back(static_cast<std::uint8_t>(((lead & 0x03U) << 6U) | (next & 0x3FU)));
    }
  }
  return bytes;
}

// What a get delivers for an element at the place the catalog gives, read from the image
// bit by bit: numbers as their value, texts up to their first zero, bytes as they are.
Json ValueAtPlace(const Image& image, std::size_t recordStart, const Json& element) {
  const std::size_t at = recordStart + element["byte"].get<std::size_t>();
  const std::string kind = element["kind"];
  if (kind == "byte") {
    return image[at];
  }
  if (kind == "text") {
    std::string text;
    for (std::size_t i = 0; i < element["width"].get<std::size_t>() && image[at + i] != 0; ++i) {
      const std::uint8_t byte = image[at + i];
      if (byte < 0x80) {
        text += static_cast<char>(byte);
      } else {
        text += static_cast<char>(0xC0U | (byte >> 6U));
        text += static_cast<char>(0x80U | (byte & 0x3FU));
      }
    }
    return text;
  }
  const int first = element["bit"];
  const int bits = element["bits"];
  std::uint64_t value = 0;
  for (int b = 0; b < bits; ++b) {
    const int bit = first + b;
    value |= std::uint64_t{(image[at + static_cast<std::size_t>(bit / 8)] >> (bit % 8)) & 1U} << b;
  }
  if (kind == "signed" && ((value >> (bits - 1)) & 1U) != 0) {
    return static_cast<std::int64_t>(value) - (std::int64_t{1} << bits);
  }
  return value;
}

// Every element of every family, at the first and last slot of each area, delivers through
// the exports exactly the bits that the catalog's place names: a wrong byte, bit, width or
// kind of any element shows as a different value in the dump of a random image.
TEST_F(ElementsCommand, CatalogPlacesMatchWhatTheExportsDeliver) {
  std::mt19937 generator(20261223);
  Image image(kImageBytes);
  for (auto& byte : image) {
    byte = static_cast<std::uint8_t>(generator() & 0xFF);
  }
  const Outcome dumped = Run({"dump", Write("image.bin", image), "--show-secrets"});
  ASSERT_EQ(dumped.status, 0) << dumped.err;
  const Json dump = Json::parse(dumped.out);
  const Json catalog = CatalogJson();
  std::size_t checked = 0;
  for (const Json& family : catalog["families"]) {
    const std::string key = family["key"];
    const std::size_t recordSize = family["record_size"];
    int slot = 0;
    for (const Json& area : family["areas"]) {
      const int slots = area["slots"];
      for (const int inArea : std::set<int>{0, slots - 1}) {
        const Json& record = family["slots"] == 0 ? dump[key] : dump[key][slot + inArea];
        const std::size_t start =
            area["image_offset"].get<std::size_t>() + static_cast<std::size_t>(inArea) * recordSize;
        for (const Json& element : family["elements"]) {
          SCOPED_TRACE(key + "[" + std::to_string(slot + inArea) + "]." + element["name"].get<std::string>());
          const std::string name = element["name"];
          const Json& shown = family["shape"] == "text"   ? record
                              : family["shape"] == "list" ? record[std::stoul(name)]
                                                          : record[name];
          const Json want = ValueAtPlace(image, start, element);
          if (want.is_string()) {
            EXPECT_EQ(TextBytes(shown.get<std::string>()), TextBytes(want.get<std::string>()));
          } else {
            EXPECT_EQ(shown, want);
          }
          ++checked;
        }
      }
      slot += slots;
    }
  }
  // Single records once, the others at two slots of each area (the ID book has two areas).
  EXPECT_EQ(checked, 12U + 15 + 75 + 67 + 2 * (13 + 1 + 11 + 11 + 2 + 2 + 30 + 2) + 2 * 2);
}

// The ALE items and settings groups with the documented groups, items, class codes and lengths.
TEST_F(ElementsCommand, AleItemsCarryTheirDocumentedKeys) {
  const Json ale = CatalogJson()["ale"];
  EXPECT_EQ(ale["capacity"], 32768);
  struct Item {
    std::string key;
    int group;
    int item;
    int classCode;
    int dataLength;
    std::string append;
    std::string extract;
  };
  const std::vector<Item> items{
      {"AddressTableElement", 4, 5, 4, 47, "AppendAddressTableElement", "ExtractAddressTableElement"},
      {"NetworkTableElement", 4, 11, 4, 33, "AppendNetworkTableElement", "ExtractNetworkTableElement"},
      {"PresetEntryElement", 4, 7, 4, 22, "AppendPresetEntryElement", "ExtractPresetEntryElement"},
      {"ScanListElement", 4, 9, 4, 29, "AppendScanListElement", "ExtractScanListElement"},
      {"TxOrderwireMessageElement", 8, 25, 8, 92, "AppendTxOrderwireMessageElement",
       "ExtractTxOrderwireMessageElement"}};
  ASSERT_EQ(ale["items"].size(), items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(items[i].key);
    const Json& item = ale["items"][i];
    EXPECT_EQ(item["key"], items[i].key);
    EXPECT_EQ(item["group"], items[i].group);
    EXPECT_EQ(item["item"], items[i].item);
    EXPECT_EQ(item["class_code"], items[i].classCode);
    EXPECT_EQ(item["data_length"], items[i].dataLength);
    EXPECT_EQ(item["max_data_length"], items[i].dataLength);
    EXPECT_EQ(item["rule"], i == 4 ? "message" : "fixed");
    EXPECT_EQ(item["append"], items[i].append);
    EXPECT_EQ(item["extract"], items[i].extract);
  }
  // Group key, block length, settings count, append; then single rows with their block offsets.
  const std::vector<std::tuple<std::string, int, std::size_t, std::string>> groups{
      {"SystemSettings", 19, 18, "AppendSystemSettings"},
      {"CallSettings", 1, 1, "AppendCallSettings"},
      {"SoundingSettings", 11, 5, "AppendSoundingSettings"}};
  ASSERT_EQ(ale["settings_groups"].size(), groups.size());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const Json& group = ale["settings_groups"][g];
    EXPECT_EQ(group["key"], std::get<0>(groups[g]));
    EXPECT_EQ(group["block_length"], std::get<1>(groups[g]));
    EXPECT_EQ(group["settings"].size(), std::get<2>(groups[g]));
    EXPECT_EQ(group["append"], std::get<3>(groups[g]));
  }
  struct Setting {
    std::size_t group;
    std::size_t row;
    std::string name;
    int item;
    int offset;
    int length;
    std::string extract;
  };
  for (const Setting& s :
       std::vector<Setting>{{0, 0, "ScanRate", 3, 0, 1, "ExtractScanRate"},
                            {0, 1, "ActivityTimeout", 5, 1, 2, "ExtractActivityTimeout"},
                            {0, 11, "LQAExchangeMode", 53, 12, 1, "ExtractLQAExchangeMode"},
                            {0, 17, "AutomaticResponseMode", 67, 18, 1, "ExtractAutomaticResponseMode"},
                            {1, 0, "ScanListSelection", 9, 0, 1, "ExtractScanListSelection"},
                            {2, 3, "GlobalSoundingInterval", 11, 3, 4, "ExtractGlobalSoundingInterval"},
                            {2, 4, "GlobalNextSound", 13, 7, 4, "ExtractGlobalNextSound"}}) {
    SCOPED_TRACE(s.name);
    const Json& row = ale["settings_groups"][s.group]["settings"][s.row];
    EXPECT_EQ(row["name"], s.name);
    EXPECT_EQ(row["group"], 5 + static_cast<int>(s.group));
    EXPECT_EQ(row["item"], s.item);
    EXPECT_EQ(row["offset"], s.offset);
    EXPECT_EQ(row["length"], s.length);
    EXPECT_EQ(row["extract"], s.extract);
  }
}

// The committed reference page is what the tables give today: an element added to, removed
// from or moved in any table fails this test until the page is written again.
TEST_F(ElementsCommand, ReferencePageIsCurrent) {
  const Outcome page = Run({"elements", "--markdown"});
  ASSERT_EQ(page.status, 0) << page.err;
  std::ifstream committed(KAVREL_ELEMENT_REFERENCE, std::ios::binary);
  ASSERT_TRUE(committed) << KAVREL_ELEMENT_REFERENCE;
  const std::string text((std::istreambuf_iterator<char>(committed)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(text == page.out) << KAVREL_ELEMENT_REFERENCE
                                << " differs from the tables; write it again with\n"
                                   "  build/bin/kavrel elements --markdown -o docs/elements.md";
  // Every element of every family appears in it.
  const Json catalog = CatalogJson();
  for (const Json& family : catalog["families"]) {
    for (const Json& element : family["elements"]) {
      EXPECT_NE(page.out.find("| `" + element["name"].get<std::string>() + "` |"), std::string::npos)
          << family["key"] << " " << element["name"];
    }
  }
}

// The page names, for each family, the bits of its record that no element reaches, as the
// documented layouts give them (the settings and menu locks share one record).
TEST_F(ElementsCommand, ReferencePageNamesTheBitsNoElementReaches) {
  const Outcome page = Run({"elements", "--markdown"});
  ASSERT_EQ(page.status, 0) << page.err;
  const std::string settingsRecord =
      "byte 3 bit 7, byte 12 bits 3-7, bytes 13-15, byte 25 bits 3-7, bytes 26-27, byte 203, byte 207, byte 210, "
      "byte 221, bytes 225-227, bytes 238-239, bytes 253-255, bytes 258-259, bytes 266-267, bytes 273-275, "
      "bytes 282-283";
  const std::vector<std::pair<std::string, std::string>> expected{
      {"pins", "bytes 2-7, bytes 14-15, byte 19, byte 34 bits 1-7, byte 35, bytes 53-55"},
      {"status", "byte 3 bit 7, bytes 6-7, byte 20 bits 5-7, bytes 21-23, bytes 86-119"},
      {"settings", settingsRecord},
      {"menulocks", settingsRecord},
      {"channels", "bytes 2-3, byte 14 bits 6-7, byte 15"},
      {"labels", "none"},
      {"selcallin", "bytes 1-3, byte 7 bits 6-7, byte 8 bits 5-7, bytes 9-11"},
      {"idbook", "byte 27"},
      {"phonebook", "none"},
      {"scantables", "none"},
  };
  for (const auto& [family, unreached] : expected) {
    SCOPED_TRACE(family);
    const std::size_t section = page.out.find("### " + family + "\n");
    ASSERT_NE(section, std::string::npos);
    const std::string line = "Record bits that no element reaches (carried unchanged): ";
    const std::size_t at = page.out.find(line, section);
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = page.out.find(".\n", at);
    EXPECT_EQ(page.out.substr(at + line.size(), end - at - line.size()), unreached);
  }
}

// One family as a table for people; a family that does not exist gets one line and status 2.
TEST_F(ElementsCommand, TableOfOneFamilyAndBadFamily) {
  const Outcome channels = Run({"elements", "channels"});
  ASSERT_EQ(channels.status, 0) << channels.err;
  EXPECT_NE(channels.out.find("ChannelLabel          signed      12   14     8            4"), std::string::npos)
      << channels.out;
  EXPECT_EQ(channels.out.find("RXFrequency", channels.out.find("ChannelLabel")), std::string::npos) << "table order";
  const Outcome bad = Run({"elements", "channel"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("\"channels\""), std::string::npos) << bad.err;
  EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
  EXPECT_TRUE(bad.out.empty());
}

}  // namespace
}  // namespace kavrel::test
