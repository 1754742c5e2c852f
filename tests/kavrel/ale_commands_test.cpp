// kavrel ale dump and ale build, run as a user runs them. Expected map bytes follow the
// documented record format: marker 0xFF, group, item, class code and format code 2 as
// twelve hexadecimal characters, the data as two characters per byte, a zero byte.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

// A map built from a document dumps back to that document, and the dump builds the same
// bytes again; a map written by hand dumps as the records it holds.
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
  document["SoundingSettings"] = {{"SoundingMode", 0}, {"TxSoundLength", 7}, {"GlobalSoundingAddress", 1},
                                  {"GlobalSoundingInterval", "FFFFFFFF"}, {"GlobalNextSound", "00000001"}};

  ASSERT_EQ(Run({"ale", "build", WriteText("ale.json", document.dump()), "-o", PathOf("ale.bin")}).status, 0);
  const Bytes map = Read("ale.bin");
  // Record sizes: 2 x 108, 80, 58, 72, 2 x 14 + 2 x (92 + 18) for the messages, 290, 16, 92.
  EXPECT_EQ(map.size(), 2 * 108 + 80 + 58 + 72 + (14 + 2 * 92) + (14 + 2 * 12) + 290 + 16 + 92);

  const Outcome dump = Run({"ale", "dump", PathOf("ale.bin")});
  ASSERT_EQ(dump.status, 0) << dump.err;
  const Json dumped = Json::parse(dump.out);
  for (const auto& [member, value] : document.items()) {
    EXPECT_EQ(nlohmann::json::parse(dumped[member].dump()), nlohmann::json::parse(value.dump())) << member;  // order aside
  }
  ASSERT_EQ(Run({"ale", "build", WriteText("again.json", dump.out), "-o", PathOf("again.bin")}).status, 0);
  EXPECT_EQ(Read("again.bin"), map);

  // By hand: the scan rate record of the documented example, and a preset entry in lower case.
  Bytes handMade = Record("000500030502", {0x0A});
  Bytes preset = Record("000400070402", WithIndex(42, Counting(21, 0xA0)));
  for (std::uint8_t& byte : preset) {
    byte = byte >= 'A' && byte <= 'F' ? static_cast<std::uint8_t>(byte + 32) : byte;
  }
  handMade.insert(handMade.end(), preset.begin(), preset.end());
  const Outcome read = Run({"ale", "dump", Write("hand.bin", handMade)});
  ASSERT_EQ(read.status, 0) << read.err;
  const Json hand = Json::parse(read.out);
  EXPECT_EQ(hand["SystemSettings"], Json({{"ScanRate", 10}}));
  EXPECT_EQ(hand["PresetEntryElement"], Json({{"42", Hex(Counting(21, 0xA0))}}));
  EXPECT_TRUE(hand["AddressTableElement"].empty());
  EXPECT_TRUE(hand["CallSettings"].empty());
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
