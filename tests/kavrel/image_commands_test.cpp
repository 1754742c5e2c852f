// The E2 image commands of kavrel, run as a user runs them: dump, apply, get, set and diff.
// Expected bytes come from the documented image layout: region offsets, slot sizes and the
// bit positions of each element, typed in here.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <random>

#include "kavrel/kavrel_process.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

using Json = nlohmann::json;
using namespace std::string_literals;

// Offsets in the image: region offset + slot index x slot size + byte offset in the record.
constexpr std::uint32_t kPins = 4;
constexpr std::uint32_t kStatus = 100;
constexpr std::uint32_t kSettings = 400;
// A label slot is 20 bytes wide. The test's last slot, 127, starts at 3540 and ends at 3560,
// exactly where InBox(0) begins, so a write one byte too long there would land in the next region.
constexpr std::uint32_t Label(std::uint32_t slot) { return 1000 + slot * 20; }
// Thirty records of 84 bytes run from 3560 to 6080. Outgoing records follow from 6080 with the
// same slot size, which is why the set test computes their offsets from that number.
constexpr std::uint32_t InBox(std::uint32_t slot) { return 3560 + slot * 84; }
constexpr std::uint32_t PhoneBook(std::uint32_t slot) { return 10000 + slot * 44; }
constexpr std::uint32_t Channel(std::uint32_t slot) { return 12200 + slot * 16; }
constexpr std::uint32_t ScanTable(std::uint32_t slot) { return 20392 + slot * 120; }
constexpr std::uint32_t Zone(std::uint32_t zone) { return 21480 + zone * 8; }
constexpr std::uint32_t IdBook(std::uint32_t entry) {
  // The id book lies in two banks. Entry 49 starts at 9972 and ends at 10000, where the phone book
  // begins, so entry 50 continues at 21736, right after the last exclusion zone.
  return entry < 50 ? 8600 + entry * 28 : 21736 + (entry - 50) * 28;
}

// Overwrites bytes in place without a bounds check, so offset plus the byte count must stay within
// the image.
void Put(Image& image, std::uint32_t offset, const std::vector<std::uint8_t>& bytes) {
  std::copy(bytes.begin(), bytes.end(), image.begin() + offset);
}
// Takes a std::string so that embedded zeros survive. Callers that need one write the literal with
// the s suffix, because a plain literal would be cut at its first zero.
std::vector<std::uint8_t> Chars(const std::string& text) { return {text.begin(), text.end()}; }

// The generator is seeded with a fixed number, so the same seed gives the same image on each run
// and a failure can be repeated.
Image RandomImage(unsigned seed) {
  std::mt19937 generator(seed);
  Image image(kImageBytes);
  for (auto& byte : image) {
    byte = static_cast<std::uint8_t>(generator() & 0xFF);
  }
  return image;
}

// The families run through the CSV round trip. Pins, status, settings and menulocks are not
// slotted and take part in the JSON round trip alone.
const std::vector<std::string> kSlottedFamilies{"channels", "labels",    "selcallin",  "selcallout",
                                                "idbook",   "phonebook", "scantables", "exclusionzones"};

// A dump applied back onto the image it came from gives the same image, byte for byte:
// as JSON with and without the secrets, and as CSV for every slotted family.
TEST_F(KavrelTool, DumpAppliedBackGivesTheSameImage) {
  // The two uniform images cover the extremes of text handling: in the zero image a text ends at
  // its first byte, and in the all-ones image it fills its width with no zero at all.
  const std::vector<std::pair<std::string, Image>> images{{"patterned 1", PatternedImage(1)},
                                                          {"patterned 77", PatternedImage(77)},
                                                          {"random", RandomImage(2024)},
                                                          {"zero", Image(kImageBytes, 0x00)},
                                                          {"all ones", Image(kImageBytes, 0xFF)}};
  for (const auto& [name, image] : images) {
    SCOPED_TRACE(name);
    const std::string path = Write("image.bin", image);
    // Without the flag the secrets are dumped as null, and apply leaves a null element as it is.
    // That pass therefore restores them from the target image, while the second pass writes them
    // from the document.
    for (const std::vector<std::string>& flags : {std::vector<std::string>{}, {"--show-secrets"}}) {
      std::vector<std::string> dump{"dump", path, "-o", PathOf("dump.json")};
      dump.insert(dump.end(), flags.begin(), flags.end());
      ASSERT_EQ(Run(dump).status, 0);
      const Outcome apply = Run({"apply", path, PathOf("dump.json"), "-o", PathOf("back.bin")});
      // The status must be checked before back.bin is read. The file is reused between passes, and
      // one left by an earlier pass over the same image would compare equal.
      ASSERT_EQ(apply.status, 0) << apply.err;
      EXPECT_EQ(Read("back.bin"), image);
    }
    for (const std::string& family : kSlottedFamilies) {
      SCOPED_TRACE(family);
      ASSERT_EQ(Run({"dump", path, "--csv", family, "-o", PathOf("dump.csv")}).status, 0);
      const Outcome apply = Run({"apply", path, PathOf("dump.csv"), "-o", PathOf("back.bin")});
      ASSERT_EQ(apply.status, 0) << apply.err;
      EXPECT_EQ(Read("back.bin"), image);
    }
  }
}

// Values placed at their documented offsets come out of dump and get, decoded, with the
// pins record's secrets masked unless they are asked for.
TEST_F(KavrelTool, DumpAndGetDecodeTheDocumentedLayout) {
  // Starting from zeros makes every element that is not placed below read as 0 or as an empty
  // text; the pins.TxcvrModel case relies on this.
  Image image(kImageBytes, 0);
  Put(image, Channel(7) + 4, {0x78, 0x56, 0x34, 0x12});           // RXFrequency, word 1
  // The field straddles two bytes: the low two bits of 0xC8 are 00 and go to the top of byte 13,
  // the upper six are 110010, or 0x32, in byte 14. Read as signed 8 bits, 200 becomes 200 - 256 =
  // -56.
  Put(image, Channel(7) + 13, {0x00, 0x32});                      // ChannelLabel 0xC8: bits 14-21 of word 3
  Put(image, kSettings + 70, Chars("Marine\0X"s));                // ScanTable3Label, stray byte after the zero
  Put(image, kSettings + 271, {0xA5});                            // the NoiseBlanker lock byte
  Put(image, kPins + 8, {0x34, 0x12});                            // PowerOnPin, bits 0-15 of word 8
  Put(image, kPins + 45, Chars("12345678"));                      // OEMPrivacyKey, 8 bytes, no zero
  Put(image, kStatus + 16, {0xFF, 0xFF, 0xFF, 0xFF});             // FrequencyCorrection, signed
  // 0xE9 must come out as the character U+00E9, and the Z after the zero must not appear in the
  // decoded text.
  Put(image, Label(3), {'A', 0x01, 0xE9, '"', '\\', 0x00, 'Z'});  // a label with unprintable bytes
  // Binary 10 in a signed field of two bits is -2, not 2.
  Put(image, InBox(0), {0x02});                                   // Read, signed 2 bits
  // 17 is 010001 in six bits. Its low two bits, 01, become 0x40 at the top of the second byte, and
  // the upper four, 0100, become 0x04 in the third.
  Put(image, InBox(2) + 4, {0x00, 0x40, 0x04});                   // Time.hours 17: bits 14-19 of word 4
  Put(image, IdBook(50), {0xEF, 0xBE, 0xAD, 0xDE});               // second bank
  Put(image, PhoneBook(49) + 23, Chars("555"));                   // Number at the odd offset 23
  Put(image, ScanTable(2), {0x04, 0x03, 0x02, 0x01});
  Put(image, Zone(31) + 4, {0x01, 0x00, 0x00, 0x00});
  const std::string path = Write("image.bin", image);

  // Each path is read twice, without and with --show-secrets. The two expected values differ for
  // secrets alone, where the masked one is null.
  struct Case {
    std::string path;
    Json masked;
    Json shown;
  };
  const std::vector<Case> cases{
      {"channels[7].RXFrequency", 0x12345678, 0x12345678},
      {"channels[7].ChannelLabel", -56, -56},
      {"settings.ScanTable3Label", "Marine", "Marine"},
      {"menulocks[\"ProtectedMenu.RFSettings.NoiseBlanker\"]", 0xA5, 0xA5},
      {"pins.PowerOnPin", nullptr, 0x1234},
      {"pins.OEMPrivacyKey", nullptr, "12345678"},
      {"pins.TxcvrModel", 0, 0},
      {"status.FrequencyCorrection", -1, -1},
      {"labels[3]", "A\u0001\u00e9\"\\", "A\u0001\u00e9\"\\"},
      {"selcallin[0].Read", -2, -2},
      {"selcallin[2].Time.hours", 17, 17},
      {"idbook[50].SelcallID", 0xDEADBEEFU, 0xDEADBEEFU},
      {"phonebook[49].Number", "555", "555"},
      {"scantables[2][0]", 0x01020304, 0x01020304},
      {"exclusionzones[31][1]", 1, 1},
  };
  const Outcome masked = Run({"dump", path});
  const Outcome shown = Run({"dump", path, "--show-secrets"});
  ASSERT_EQ(masked.status, 0);
  ASSERT_EQ(shown.status, 0);
  const Json maskedDump = Json::parse(masked.out);
  const Json shownDump = Json::parse(shown.out);
  // This searches the raw output because parsing would hide the difference: an escaped and a
  // literal U+00E9 give the same JSON value.
  EXPECT_NE(masked.out.find(R"("A\u0001\u00e9\"\\")"), std::string::npos) << "escaped as JSON escapes";
  // Several of these secrets are zero in this image, so the loop also shows that a zero secret is
  // printed as a value with the flag and not confused with a masked one.
  for (const char* secret :
       {"PowerOnPin", "ServiceEntryPin", "KillPassword", "ScramblerCode", "HoppingCode", "OEMPrivacyKey"}) {
    // The dumps are const, and the const operator[] of nlohmann::json requires the key to exist. A
    // masked secret must therefore stay in the dump as a null, not be dropped.
    EXPECT_TRUE(maskedDump["pins"][secret].is_null()) << secret;
    EXPECT_FALSE(shownDump["pins"][secret].is_null()) << secret;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Outcome get = Run({"get", path, c.path});
    ASSERT_EQ(get.status, 0) << get.err;
    EXPECT_EQ(Json::parse(get.out), c.masked);
    const Outcome secret = Run({"get", path, c.path, "--show-secrets"});
    EXPECT_EQ(Json::parse(secret.out), c.shown);
  }
  // The same values sit at their places in the whole dump.
  EXPECT_EQ(maskedDump["channels"][7]["RXFrequency"], 0x12345678);
  // The lock's name is one flat key with dots in it, not a chain of nested objects.
  EXPECT_EQ(maskedDump["menulocks"]["ProtectedMenu.RFSettings.NoiseBlanker"], 0xA5);
  EXPECT_EQ(maskedDump["labels"][3], "A\u0001\u00e9\"\\");
  EXPECT_EQ(maskedDump["idbook"][50]["SelcallID"], 0xDEADBEEFU);
  EXPECT_EQ(maskedDump["scantables"][2][0], 0x01020304);
  EXPECT_EQ(maskedDump["exclusionzones"][31][1], 1);
  EXPECT_EQ(shownDump["pins"]["PowerOnPin"], 0x1234);
}

// One byte of the image after an edit: (before & ~mask) | bits.
struct ByteChange {
  std::uint32_t offset;
  // The bits that the edit may replace; the others keep their old value, and 0xFF replaces the
  // whole byte.
  std::uint8_t mask;
  // Already shifted into position. It must lie within the mask, since it is ORed in without being
  // masked and would otherwise set neighbouring bits.
  std::uint8_t bits;
};

// The image is taken by value, so the caller's original stays the base for the next case. Changes
// are applied in order, each to the result of the one before.
Image Changed(Image image, const std::vector<ByteChange>& changes) {
  for (const ByteChange& change : changes) {
    image[change.offset] = static_cast<std::uint8_t>((image[change.offset] & ~change.mask) | change.bits);
  }
  return image;
}

// Describes a run of whole bytes starting at offset, for elements that share no byte with a
// neighbour.
std::vector<ByteChange> Bytes(std::uint32_t offset, const std::vector<std::uint8_t>& bytes) {
  std::vector<ByteChange> changes;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    changes.push_back({offset + static_cast<std::uint32_t>(i), 0xFF, bytes[i]});
  }
  return changes;
}

// Gives the stored form of a text, zero-filled to the full width of its field, so old bytes behind
// a shorter text are expected to be cleared. A text of exactly the width has no terminating zero,
// and a longer one would be cut.
std::vector<std::uint8_t> Padded(const std::string& text, std::size_t width) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  bytes.resize(width, 0);
  return bytes;
}

// set changes exactly the bits of its element, for every kind of element and path.
TEST_F(KavrelTool, SetChangesOnlyTheElementsBits) {
  struct Case {
    std::vector<std::string> arguments;  // path, value and flags
    // Compared through the whole image, so one wrong bit outside the element fails the case.
    std::vector<ByteChange> changes;
  };
  // 14300000 is 0x00DA3360, stored low byte first. Mode has three bits, so 9 with --truncate keeps
  // 9 & 7 = 1, and 0x12345 cut to 16 bits is 0x2345. ServiceEntryPin starts at bit 1, so its 16
  // ones spread over three bytes as 7 + 8 + 1 bits. Dotted and bracketed forms of a path both
  // appear.
  const std::vector<Case> cases{
      {{"channels[7].TXFrequency", "14300000"}, Bytes(Channel(7) + 8, {0x60, 0x33, 0xDA, 0x00})},
      {{"channels[7].Mode", "5"}, {{Channel(7) + 12, 0x07, 0x05}}},
      {{"channels[7].Mode", "9", "--truncate"}, {{Channel(7) + 12, 0x07, 0x01}}},
      {{"channels[511].ChannelLabel", "-1"}, {{Channel(511) + 13, 0xC0, 0xC0}, {Channel(511) + 14, 0x3F, 0x3F}}},
      {{"channels[0].ChannelNumber", "0x12345", "--truncate"}, Bytes(Channel(0), {0x45, 0x23})},
      {{"settings.ScanTable3Label", "Marine"}, Bytes(kSettings + 70, Padded("Marine", 21))},
      {{"settings.ScanTable8Label", std::string(30, 'x'), "--truncate"},
       Bytes(kSettings + 175, Padded(std::string(21, 'x'), 21))},
      {{"menulocks[\"ProtectedMenu.RFSettings.NoiseBlanker\"]", "165"}, Bytes(kSettings + 271, {0xA5})},
      {{"menulocks.ProgramMenu.SelcallFormat", "1"}, Bytes(kSettings + 202, {0x01})},
      {{"pins.ServiceEntryPin", "65535"},
       {{kPins + 32, 0xFE, 0xFE}, {kPins + 33, 0xFF, 0xFF}, {kPins + 34, 0x01, 0x01}}},
      {{"selcallout[29].Time.hours", "17"}, {{6080 + 29 * 84 + 5, 0xC0, 0x40}, {6080 + 29 * 84 + 6, 0x0F, 0x04}}},
      {{"idbook[60].Label", "Base"}, Bytes(IdBook(60) + 4, Padded("Base", 23))},
      {{"phonebook[0].Number", std::string(21, '7')}, Bytes(PhoneBook(0) + 23, Padded(std::string(21, '7'), 21))},
      {{"labels[127]", "Harbour \x01"}, Bytes(Label(127), Padded("Harbour \x01", 20))},
      {{"scantables[7][29]", "7"}, Bytes(ScanTable(7) + 116, {0x07, 0x00, 0x00, 0x00})},
      {{"exclusionzones[0].1", "0x01020304"}, Bytes(Zone(0) + 4, {0x04, 0x03, 0x02, 0x01})},
  };
  const Image image = PatternedImage(5);
  const std::string path = Write("image.bin", image);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    std::vector<std::string> arguments{"set", path, c.arguments[0], c.arguments[1], "-o", PathOf("out.bin")};
    // The first two arguments are path and value and go before -o; whatever follows them is a
    // flag. A case without flags adds nothing here, but each case needs at least two arguments.
    arguments.insert(arguments.end(), c.arguments.begin() + 2, c.arguments.end());
    const Outcome set = Run(arguments);
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(Read("out.bin"), Changed(image, c.changes));
  }
}

// set takes several assignments PATH=VALUE and applies all of them or, when one is wrong,
// none: no output is written and the image is not touched.
TEST_F(KavrelTool, SetAppliesSeveralAssignmentsAllOrNothing) {
  const Image image = PatternedImage(6);
  const std::string path = Write("image.bin", image);
  // The label assignment holds two equals signs: the path ends at the first, and the value is a=b.
  // Mode and TXFrequency edit the same channel record, so neither may undo the other.
  const Outcome set = Run({"set", path, "channels[7].Mode=5", "labels[127]=a=b", "channels[7].TXFrequency=14300000",
                           "menulocks.ProgramMenu.SelcallFormat=1", "-o", PathOf("out.bin")});
  ASSERT_EQ(set.status, 0) << set.err;
  std::vector<ByteChange> changes{{Channel(7) + 12, 0x07, 0x05}};
  for (const auto& part : {Bytes(Label(127), Padded("a=b", 20)), Bytes(Channel(7) + 8, {0x60, 0x33, 0xDA, 0x00}),
                           Bytes(kSettings + 202, {0x01})}) {
    changes.insert(changes.end(), part.begin(), part.end());
  }
  EXPECT_EQ(Read("out.bin"), Changed(image, changes));

  struct Refused {
    // The first assignment is valid in each case, so a tool that applied as it went would leave a
    // changed Mode behind.
    std::vector<std::string> assignments;
    std::string message;
  };
  // Without --truncate a value too large for its field is refused. Assigning one element twice is
  // refused even though each value would fit on its own.
  const std::vector<Refused> cases{
      {{"channels[7].Mode=5", "channels[8].Mode=9"}, "value for channels[8].Mode: 9 does not fit"},
      {{"channels[7].Mode=5", "labels[3]=\\xZZ"}, "broken escape"},
      {{"channels[7].Mode=5", "chanels[8].Mode=1"}, "unknown family \"chanels\""},
      {{"channels[7].Mode=5", "channels[7].Mode=6"},
       "path \"channels[7].Mode\": the element is assigned a second time"},
      {{"channels[7].Mode=5", "channels[8].Mode"}, "assignment \"channels[8].Mode\": write PATH=VALUE"},
      {{"channels[7].Mode=5", "channels[7]=1"}, "names a slot, not one element"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> arguments{"set", path};
    arguments.insert(arguments.end(), c.assignments.begin(), c.assignments.end());
    // The output is the input file itself, so even a partly written result would show up in the
    // comparison below.
    arguments.insert(arguments.end(), {"-o", path});
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    EXPECT_EQ(Read("image.bin"), image) << "the in-place edit left the image as it was";
  }
}

// apply takes any part of a document; elements it leaves out, null values, unchanged texts
// and every bit that no element reaches keep their values.
TEST_F(KavrelTool, ApplyChangesOnlyWhatTheDocumentChanges) {
  Image image = PatternedImage(9);
  // With these bytes in place, applying the unchanged text AB must leave them alone, while
  // applying AC rewrites the slot and clears them.
  Put(image, Label(5), Chars("AB\0stray bytes"s));  // bytes after the zero belong to no element
  const std::string path = Write("image.bin", image);
  struct Case {
    // JSON or CSV. Both are written under the same name, so the name does not tell the tool which
    // one it gets.
    std::string document;
    std::vector<ByteChange> changes;
  };
  // A slot can be given as an object key or by array position, where null skips one. In CSV the
  // header holds the family and the element names, and the first column is the slot. Type 63 fills
  // six bits above the two of Read: 63 << 2 = 0xFC. Line ends may be CRLF, a doubled quote stands
  // for one quote, and _x0009_ for a tab.
  const std::vector<Case> cases{
      {R"({"channels": {"7": {"Mode": 5}}})", {{Channel(7) + 12, 0x07, 0x05}}},
      {R"({"channels": [null, {"RXFrequency": 1}]})", Bytes(Channel(1) + 4, {1, 0, 0, 0})},
      {R"({"settings": {"ScanTable3Label": "Hi\u00e9"}})", Bytes(kSettings + 70, Padded("Hi\xE9", 21))},
      {R"({"labels": {"5": "AB"}, "pins": {"PowerOnPin": null}})", {}},
      {R"({"labels": {"5": "AC"}})", Bytes(Label(5), Padded("AC", 20))},
      {R"({"scantables": {"1": {"3": 258}}, "exclusionzones": {"2": [null, 16]}})",
       [] {
         // Entry 3 lies at 3 x 4 = 12 bytes into the table, and 258 is 0x0102. In the zone the
         // leading null keeps the first word, so only the second changes.
         auto changes = Bytes(ScanTable(1) + 12, {0x02, 0x01, 0x00, 0x00});
         const auto zone = Bytes(Zone(2) + 4, {0x10, 0x00, 0x00, 0x00});
         changes.insert(changes.end(), zone.begin(), zone.end());
         return changes;
       }()},
      {"selcallin,Type\n3,63\n", {{InBox(3), 0xFC, 0xFC}}},
      {"channels,TXFrequency\r\n7,\"16\"\r\n", Bytes(Channel(7) + 8, {16, 0, 0, 0})},
      {"phonebook,Label\n4,\"a,\"\"b\\_x0009_\"\n", Bytes(PhoneBook(4), Padded("a,\"b\\\t", 23))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    const Outcome apply = Run({"apply", path, WriteText("document", c.document), "-o", PathOf("out.bin")});
    ASSERT_EQ(apply.status, 0) << apply.err;
    EXPECT_EQ(Read("out.bin"), Changed(image, c.changes));
  }
}

// diff names every element that differs and every differing byte outside all elements.
TEST_F(KavrelTool, DiffListsElementsAndBytesOutsideThem) {
  const Image a = PatternedImage(3);
  Image b = a;
  Put(b, Channel(7) + 8, {0x60, 0x33, 0xDA, 0x00});  // TXFrequency 14300000
  b[Channel(7) + 15] ^= 0x80;                        // bit 31 of word 3: no element
  b[kPins + 8] ^= 0x01;                              // PowerOnPin, a secret
  // This byte and the next are adjacent, so diff must report them as one range, not as two lines.
  b[30000] ^= 0xFF;                                  // unassigned
  b[30001] ^= 0x0F;
  const std::string pathA = Write("a.bin", a);
  const std::string pathB = Write("b.bin", b);
  const std::uint32_t oldTx = FromLittleEndian(&a[Channel(7) + 8]);
  // PowerOnPin is the low 16 bits of its word, so the upper half is masked off before the number
  // is compared with the tool's decimal output.
  const std::uint32_t oldPin = FromLittleEndian(&a[kPins + 8]) & 0xFFFF;
  // The two lines come to 128 characters plus the terminating zero, so the buffer has room for
  // them.
  char bytes[160];
  std::snprintf(bytes, sizeof bytes,
                "byte 12327 (0x3027) outside all elements: %02X -> %02X\n"
                "bytes 30000 to 30001 (0x7530 to 0x7531) outside all elements: %02X %02X -> %02X %02X\n",
                a[12327], b[12327], a[30000], a[30001], b[30000], b[30001]);

  const Outcome masked = Run({"diff", pathA, pathB});
  EXPECT_EQ(masked.status, 1);
  // The whole output is compared, which also fixes its order: elements first, pins before
  // channels, then the bytes outside. The secret is reported as different without either value.
  EXPECT_EQ(masked.out,
            "pins.PowerOnPin: differs (secret; --show-secrets shows it)\n"
            "channels[7].TXFrequency: " +
                std::to_string(oldTx) + " -> 14300000\n" + bytes);
  const Outcome shown = Run({"diff", pathA, pathB, "--show-secrets"});
  EXPECT_EQ(shown.status, 1);
  // The pin's line comes first, so the text up to the first newline is enough. Bit 0 was flipped
  // in b, so the new value is the old one ^ 1.
  EXPECT_EQ(shown.out.substr(0, shown.out.find('\n')),
            "pins.PowerOnPin: " + std::to_string(oldPin) + " -> " + std::to_string(oldPin ^ 1));

  // Equal images give status 0 and no output, unlike the 1 for differences above and the 2 that
  // set returns for refused input.
  const Outcome same = Run({"diff", pathA, pathA});
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(same.out, "");
}

}  // namespace
}  // namespace kavrel::test
