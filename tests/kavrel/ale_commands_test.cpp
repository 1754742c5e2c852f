// kavrel ale dump and ale build, run as a user runs them. Expected map bytes follow the
// documented record format: marker 0xFF, group, item, class code and format code 2 as
// twelve hexadecimal characters, the data as two characters per byte, a zero byte.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <random>

#include "ale_fixture.h"
#include "kavrel/kavrel_process.h"

namespace kavrel::test {
namespace {

using Json = nlohmann::ordered_json;

// The hexadecimal text of the bytes, as a document holds it.
std::string Hex(const Bytes& bytes) {
  const Bytes text = HexChars(bytes);
  return std::string(text.begin(), text.end());
}

Bytes WithIndex(std::uint8_t index, const Bytes& rest) { return Join({Bytes{index}, rest}); }

// The UTF-8 text whose characters U+0000 to U+00FF are the bytes, as a dump shows raw bytes.
std::string OneCharacterPerByte(const Bytes& bytes) {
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

// Each item of a document becomes the documented record, in the documented order: the
// tables by ascending index, the messages, then the settings groups in block order.
TEST_F(KavrelTool, AleBuildWritesTheDocumentedRecords) {
  struct Case {
    std::string document;
    Bytes map;
  };
  const Bytes scan = Counting(28, 0x11);
  const std::vector<Case> cases{
      {R"({"CallSettings": {"ScanListSelection": 10}})",
       {0xFF, '0', '0', '0', '6', '0', '0', '0', '9', '0', '5', '0', '2', '0', 'A', 0x00}},
      {R"({"ScanListElement": {"9": ")" + Hex(scan) + R"(", "5": ")" + Hex(scan) + R"("}})",
       Join({Record("000400090402", WithIndex(5, scan)), Record("000400090402", WithIndex(9, scan))})},
      {R"({"TxOrderwireMessageElement": {"0": "HI", "1": ""}, "NetworkTableElement": {"255": ")" +
           Hex(Counting(32, 0xE0)) + R"("}})",
       Join({Record("0004000B0402", WithIndex(255, Counting(32, 0xE0))), Record("000800190802", {0, 2, 'H', 'I'}),
             Record("000800190802", {1, 0})})},
      {R"({"SoundingSettings": {"SoundingMode": 1, "TxSoundLength": "02", "GlobalSoundingAddress": 3,
           "GlobalSoundingInterval": "0a0b0c0d", "GlobalNextSound": "01020304"}})",
       Join({Record("000700010502", {1}), Record("000700030502", {2}), Record("000700090502", {3}),
             Record("0007000B0502", {0x0A, 0x0B, 0x0C, 0x0D}), Record("0007000D0502", {1, 2, 3, 4})})},
      {R"({"SystemSettings": {}, "AddressTableElement": {}})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    const Outcome build = Run({"ale", "build", WriteText("ale.json", c.document), "-o", PathOf("ale.bin")});
    ASSERT_EQ(build.status, 0) << build.err;
    EXPECT_EQ(Read("ale.bin"), c.map);
  }
}

// A map built from a document dumps back to that document, entry by entry in map order,
// and the dump builds the same bytes again.
TEST_F(KavrelTool, AleMapsRoundTripThroughDumpAndBuild) {
  Json document = Json::object();
  document["AddressTableElement"] = {{"0", Hex(Counting(46, 0x00))}, {"200", Hex(Counting(46, 0x80))}};
  document["NetworkTableElement"] = {{"3", Hex(Counting(32, 0x40))}};
  document["PresetEntryElement"] = {{"99", Hex(Counting(21, 0xF0))}};
  document["ScanListElement"] = {{"255", Hex(Counting(28, 0x01))}};
  document["TxOrderwireMessageElement"] = {{"17", std::string(90, 'M')}, {"18", "tab\there \u00e9\u0000!"}};
  Json system = Json::object();
  for (const char* name : {"ScanRate", "RetriesPerScanField", "CallRetryLimit", "TxEnable", "ListenBeforeTransmitTime",
                           "AcceptAnycall", "AcceptAllcall", "AcceptWildcardcall", "AdditionalScanningCallLength",
                           "LQAExchange", "LQAExchangeMode", "LQADecayInterval", "LQAAveragingAlgorithm",
                           "BERThreshold", "SinadThreshold", "SinadBERThresholdSelection", "AutomaticResponseMode"}) {
    system[name] = system.size() * 13;
  }
  system["ActivityTimeout"] = "2C01";
  document["SystemSettings"] = system;
  document["CallSettings"] = {{"ScanListSelection", 255}};
  document["SoundingSettings"] = {{"SoundingMode", 0},
                                  {"TxSoundLength", 7},
                                  {"GlobalSoundingAddress", 1},
                                  {"GlobalSoundingInterval", "FFFFFFFF"},
                                  {"GlobalNextSound", "00000001"}};

  ASSERT_EQ(Run({"ale", "build", WriteText("ale.json", document.dump()), "-o", PathOf("ale.bin")}).status, 0);
  const Bytes map = Read("ale.bin");
  // Record sizes: 2 x 108, 80, 58, 72, 2 x 14 + 2 x (92 + 18) for the messages, 290, 16, 92.
  EXPECT_EQ(map.size(), 2 * 108 + 80 + 58 + 72 + (14 + 2 * 92) + (14 + 2 * 12) + 290 + 16 + 92);

  const Outcome dump = Run({"ale", "dump", PathOf("ale.bin")});
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(dump.err, "");
  // One entry per element in build order, then one per group; each entry holds one member.
  Json expected = Json::array();
  for (const auto& [member, value] : document.items()) {
    if (member.find("Settings") != std::string::npos) {
      expected.push_back({{member, value}});
      continue;
    }
    for (const auto& [index, element] : value.items()) {
      expected.push_back({{member, {{index, element}}}});
    }
  }
  const Json dumped = Json::parse(dump.out);
  ASSERT_EQ(dumped.size(), 1U);
  ASSERT_EQ(dumped["Records"].size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(nlohmann::json::parse(dumped["Records"][i].dump()), nlohmann::json::parse(expected[i].dump()))
        << "entry " << i;  // order of settings aside
  }
  ASSERT_EQ(Run({"ale", "build", WriteText("again.json", dump.out), "-o", PathOf("again.bin")}).status, 0);
  EXPECT_EQ(Read("again.bin"), map);
}

// What no append writes again byte for byte is kept as raw bytes with the reason, in its
// place: every kind of damage, each beside good records, builds back to the same bytes.
TEST_F(KavrelTool, AleDumpKeepsWhatItCannotNameWithTheReason) {
  const Bytes scan = Record("000400090402", WithIndex(7, Counting(28, 0x10)));  // ScanListElement[7]
  const Bytes call = Record("000600090502", {0x05});                            // the whole CallSettings block
  Bytes lowerCase = Record("000400070402", WithIndex(42, Counting(21, 0xA0)));
  for (std::uint8_t& byte : lowerCase) {
    byte = byte >= 'A' && byte <= 'F' ? static_cast<std::uint8_t>(byte + 32) : byte;
  }
  struct Case {
    std::string name;
    Bytes damage;
    std::string reason;
  };
  const std::vector<Case> cases{
      {"duplicate element", scan, "duplicate key: ScanListElement[7] comes earlier"},
      {"duplicate group", call, "duplicate key: a CallSettings block comes earlier"},
      {"unknown item", Record("000400630402", {1, 2}), "unknown item: group 4, item 99"},
      {"wrong length", Record("000400090402", WithIndex(8, Counting(27, 0))), "wrong length: 28 data bytes"},
      {"message claiming more", Record("000800190802", {1, 5, 'H', 'I'}), "wrong length: 4 data bytes"},
      {"other class code", Record("000400090302", WithIndex(9, Counting(28, 0))), "class code 3"},
      {"other format code", Record("000600090501", {1}), "format code 1"},
      {"lower case", lowerCase, "lower-case hexadecimal digits"},
      {"lone setting", Record("000500030502", {0x0A}), "a setting outside a whole SystemSettings block"},
      {"header cut short", Join({Bytes{0xFF}, Chars("000400"), Bytes{0x00}}), "header cut short"},
      {"odd characters", Join({Bytes{0xFF}, Chars("0004000904020"), Bytes{0x00}}), "odd number"},
      {"not hexadecimal", Join({Bytes{0xFF}, Chars("0004000904G2"), Bytes{0x00}}), "byte 11 of the record"},
      {"stray bytes", Chars("junk\r\n"), "stray bytes"},
      {"no terminator", Join({Bytes{0xFF}, Chars("00060009")}), "no terminator before the next record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes map = Join({scan, call, c.damage, Record("000800190802", {3, 1, 'Z'})});
    const Outcome dump = Run({"ale", "dump", Write("map.bin", map)});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_NE(dump.err.find("1 of 4 entries kept as raw bytes"), std::string::npos) << dump.err;
    const Json records = Json::parse(dump.out)["Records"];
    ASSERT_EQ(records.size(), 4U);
    EXPECT_TRUE(records[0].contains("ScanListElement"));
    EXPECT_TRUE(records[1].contains("CallSettings"));
    EXPECT_EQ(records[2]["Raw"], OneCharacterPerByte(c.damage));
    EXPECT_NE(records[2]["Reason"].get<std::string>().find(c.reason), std::string::npos) << records[2];
    EXPECT_EQ(records[3], Json::parse(R"({"TxOrderwireMessageElement": {"3": "Z"}})"));
    ASSERT_EQ(Run({"ale", "build", WriteText("dump.json", dump.out), "-o", PathOf("again.bin")}).status, 0);
    EXPECT_EQ(Read("again.bin"), map);
  }
  // A record cut off at the end of the map.
  const Bytes cut = Join({scan, Bytes(call.begin(), call.end() - 3)});
  const Outcome dump = Run({"ale", "dump", Write("cut.bin", cut)});
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_NE(dump.out.find("cut off"), std::string::npos) << dump.out;
  ASSERT_EQ(Run({"ale", "build", WriteText("cut.json", dump.out), "-o", PathOf("cut-again.bin")}).status, 0);
  EXPECT_EQ(Read("cut-again.bin"), cut);
}

// Maps damaged at random (bytes changed, cut, repeated and moved, from a fixed seed) all
// build back from their dumps byte for byte.
TEST_F(KavrelTool, DamagedAleMapsRoundTripByteForByte) {
  Json document = Json::object();
  document["ScanListElement"] = {{"1", Hex(Counting(28, 0x30))}, {"2", Hex(Counting(28, 0x90))}};
  document["TxOrderwireMessageElement"] = {{"4", "HELLO"}};
  document["CallSettings"] = {{"ScanListSelection", 3}};
  document["SoundingSettings"] = {{"SoundingMode", 1},
                                  {"TxSoundLength", 2},
                                  {"GlobalSoundingAddress", 3},
                                  {"GlobalSoundingInterval", "0A0B0C0D"},
                                  {"GlobalNextSound", "01020304"}};
  ASSERT_EQ(Run({"ale", "build", WriteText("ale.json", document.dump()), "-o", PathOf("clean.bin")}).status, 0);
  const Bytes clean = Read("clean.bin");
  std::mt19937 generator(20261224);
  for (int round = 0; round < 40; ++round) {
    Bytes map = clean;
    const int edits = 1 + static_cast<int>(generator() % 4);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = generator() % map.size();
      switch (generator() % 4) {
        case 0:  // a byte changed, often to a marker, a terminator or a lower-case digit
          map[at] =
              std::array<std::uint8_t, 4>{0xFF, 0x00, 'a', static_cast<std::uint8_t>(generator())}[generator() % 4];
          break;
        case 1:  // cut off
          map.resize(std::max<std::size_t>(at, 1));
          break;
        case 2: {  // a stretch repeated
          const std::size_t length = std::min<std::size_t>(generator() % 80, map.size() - at);
          map.insert(map.begin() + static_cast<long>(at), map.begin() + static_cast<long>(at),
                     map.begin() + static_cast<long>(at + length));
          break;
        }
        default:  // a stretch removed
          map.erase(map.begin() + static_cast<long>(at),
                    map.begin() + static_cast<long>(std::min<std::size_t>(map.size(), at + generator() % 30)));
          break;
      }
      if (map.empty()) {
        map.push_back(0xFF);
      }
    }
    SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(map.size()) + " bytes");
    const Outcome dump = Run({"ale", "dump", Write("map.bin", map), "--force"});
    ASSERT_EQ(dump.status, 0) << dump.err;
    const Outcome build = Run({"ale", "build", WriteText("dump.json", dump.out), "-o", PathOf("again.bin")});
    ASSERT_EQ(build.status, 0) << build.err;
    EXPECT_EQ(Read("again.bin"), map);
  }
}

// A file that holds no ALE record at all, such as an E2 image, is refused unless --force
// says that a dump of its raw bytes is meant; so is an empty file, which --force dumps as
// the empty map.
TEST_F(KavrelTool, AleDumpRefusesAFileWithoutRecordsUnlessForced) {
  Bytes image(kMapBytes);
  std::mt19937 generator(7);
  for (std::uint8_t& byte : image) {
    byte = static_cast<std::uint8_t>(generator());
  }
  const std::string path = Write("image.bin", image);
  const Outcome refused = Run({"ale", "dump", path});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find(path + ": holds no ALE record"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
  EXPECT_EQ(refused.out, "");

  const Outcome forced = Run({"ale", "dump", path, "--force", "-o", PathOf("raw.json")});
  ASSERT_EQ(forced.status, 0) << forced.err;
  ASSERT_EQ(Run({"ale", "build", PathOf("raw.json"), "-o", PathOf("again.bin")}).status, 0);
  EXPECT_EQ(Read("again.bin"), image);

  const std::string emptyPath = Write("empty.bin", {});
  const Outcome empty = Run({"ale", "dump", emptyPath});
  EXPECT_EQ(empty.status, 2);
  EXPECT_NE(empty.err.find(emptyPath + ": is empty"), std::string::npos) << empty.err;
  EXPECT_EQ(empty.out, "");
  const Outcome forcedEmpty = Run({"ale", "dump", emptyPath, "--force"});
  ASSERT_EQ(forcedEmpty.status, 0) << forcedEmpty.err;
  EXPECT_EQ(Json::parse(forcedEmpty.out), Json::parse(R"({"Records": []})"));
}

// A document that needs more than the map's 32,768 bytes is refused, and no map is written.
TEST_F(KavrelTool, AleBuildRefusesADocumentLargerThanTheMap) {
  Json document = Json::object();
  for (const char* table : {"AddressTableElement", "NetworkTableElement"}) {
    Json elements = Json::object();
    for (int index = 0; index < 256; ++index) {
      elements[std::to_string(index)] = Hex(Bytes(table[0] == 'A' ? 46 : 32, 0x5A));
    }
    document[table] = elements;
  }
  const Outcome build = Run({"ale", "build", WriteText("big.json", document.dump()), "-o", PathOf("ale.bin")});
  EXPECT_EQ(build.status, 2);
  EXPECT_NE(build.err.find("the map would take 48128 bytes, more than its 32768"), std::string::npos) << build.err;
  EXPECT_FALSE(Exists("ale.bin"));
}

}  // namespace
}  // namespace kavrel::test
