// Documents are read strictly and the same way on every road: duplicate keys and deep
// nesting are refused by name, a UTF-8 byte order mark is accepted and UTF-16 refused, a
// text gives the same bytes from the command line, JSON and CSV, and an empty CSV cell
// leaves its element alone.
#include <gtest/gtest.h>

#include "kavrel/kavrel_process.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

using namespace std::string_literals;

constexpr std::uint32_t Label(std::uint32_t slot) { return 1000 + slot * 20; }  // 20-byte texts
constexpr std::uint32_t Channel(std::uint32_t slot) { return 12200 + slot * 16; }
constexpr std::uint32_t PhoneBookNumber(std::uint32_t slot) { return 10000 + slot * 44 + 23; }  // 21 bytes

struct Refusal {
  std::string name;
  std::vector<std::string> command;  // DOC stands for the document, IMAGE for the image
  std::string document;
  std::vector<std::string> message;  // parts of the one-line message
};

class DocumentReading : public KavrelTool {
 protected:
  void ExpectRefused(const std::vector<Refusal>& cases) {
    const std::string image = Write("image.bin", PatternedImage(11));
    for (const Refusal& c : cases) {
      SCOPED_TRACE(c.name);
      const std::string document = WriteText("doc", c.document);
      std::vector<std::string> arguments;
      for (const std::string& word : c.command) {
        arguments.push_back(word == "DOC" ? document : word == "IMAGE" ? image : word);
      }
      arguments.insert(arguments.end(), {"-o", PathOf("out.bin")});
      const Outcome outcome = Run(arguments);
      EXPECT_EQ(outcome.status, 2);
      EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
      EXPECT_LT(outcome.err.size(), 400U) << outcome.err;
      for (const std::string& part : c.message) {
        EXPECT_NE(outcome.err.find(part), std::string::npos) << "missing \"" << part << "\" in " << outcome.err;
      }
      EXPECT_FALSE(Exists("out.bin"));
    }
  }
};

// The second of two keys that name the same thing is refused with its path, whatever it
// names: a family, a slot (also written another way), an element, a list position, an ALE
// member or element, a CSV row or column.
TEST_F(DocumentReading, DuplicateKeysAreRefusedWithThePathOfTheSecond) {
  const std::vector<std::string> apply{"apply", "IMAGE", "DOC"};
  const std::vector<std::string> build{"ale", "build", "DOC"};
  ExpectRefused({
      {"family twice",
       apply,
       R"({"channels": {"1": {"Mode": 1}}, "channels": {"2": {"Mode": 2}}})",
       {": channels: the key \"channels\" appears a second time"}},
      {"slot twice", apply, R"({"labels": {"3": "a", "3": "b"}})", {"labels[3]: the key \"3\" appears a second time"}},
      {"slot written twice",
       apply,
       R"({"labels": {"3": "a", "003": "b"}})",
       {"labels[003]: index 003 appears a second time"}},
      {"element twice",
       apply,
       R"({"channels": {"7": {"Mode": 1, "TXFrequency": 5, "Mode": 2}}})",
       {"channels[7].Mode: the key \"Mode\" appears a second time"}},
      {"menu lock twice",
       apply,
       R"({"menulocks": {"ProtectedMenu.RFSettings.NoiseBlanker": 1, "ProtectedMenu.RFSettings.NoiseBlanker": 0}})",
       {"menulocks[\"ProtectedMenu.RFSettings.NoiseBlanker\"]: the key"}},
      {"list position twice",
       apply,
       R"({"scantables": {"1": {"4": 1, "04": 2}}})",
       {"scantables[1][04]: index 04 appears a second time"}},
      {"ALE member twice",
       build,
       R"({"CallSettings": {"ScanListSelection": 1}, "CallSettings": {"ScanListSelection": 2}})",
       {"CallSettings: the key \"CallSettings\" appears a second time"}},
      {"ALE element twice",
       build,
       R"({"TxOrderwireMessageElement": {"5": "a", "5": "b"}})",
       {"TxOrderwireMessageElement[5]: the key \"5\" appears a second time"}},
      {"CSV row twice",
       apply,
       "labels,label\n3,a\n03,b\n",
       {"row 3, column A (labels): labels[3] appears twice (first in row 2)"}},
      {"CSV column twice",
       apply,
       "labels,label,label\n3,a,b\n",
       {"row 1, column C: column \"label\" appears twice (first in column B)"}},
  });
}

// No document of kavrel nests more than four levels; a nesting of any depth beyond eight
// is refused with one line, never by exhausting the stack.
TEST_F(DocumentReading, DeepNestingIsRefusedByName) {
  const std::string deepArrays = std::string(70000, '[') + std::string(70000, ']');
  std::string deepObjects;
  for (int i = 0; i < 20000; ++i) {
    deepObjects += R"({"a":)";
  }
  deepObjects += "1" + std::string(20000, '}');
  const std::string nine = R"({"channels": [[[[[[[[1]]]]]]]]})";
  ExpectRefused({
      {"arrays to apply", {"apply", "IMAGE", "DOC"}, deepArrays, {"nested more than 8 levels deep"}},
      {"arrays to ale build", {"ale", "build", "DOC"}, deepArrays, {"nested more than 8 levels deep"}},
      {"objects to apply", {"apply", "IMAGE", "DOC"}, deepObjects, {"a.a.a.a.a.a.a.a: nested more than 8 levels"}},
      {"nine levels", {"apply", "IMAGE", "DOC"}, nine, {"channels[0][0][0][0][0][0][0]: nested more than 8"}},
  });
  // Eight levels are read (and then refused for what they hold, not for their depth).
  const Outcome eight = Run({"apply", Write("image.bin", PatternedImage(1)),
                             WriteText("eight.json", R"({"channels": [[[[[[[1]]]]]]]})"), "-o", PathOf("out.bin")});
  EXPECT_EQ(eight.status, 2);
  EXPECT_EQ(eight.err.find("nested"), std::string::npos) << eight.err;
}

// A UTF-8 byte order mark is read past in JSON and CSV, for apply and ale build alike;
// UTF-16 and UTF-32, with or without a mark, are refused by name.
TEST_F(DocumentReading, AUtf8ByteOrderMarkIsAcceptedAndUtf16Refused) {
  const std::string bom = "\xEF\xBB\xBF";
  Image image = PatternedImage(12);
  const std::string path = Write("image.bin", image);
  Image expected = image;
  expected[Channel(7) + 12] = static_cast<std::uint8_t>((expected[Channel(7) + 12] & ~0x07) | 3);
  for (const std::string& document : {bom + R"({"channels": {"7": {"Mode": 3}}})", bom + "channels,Mode\r\n7,3\r\n"}) {
    SCOPED_TRACE(document);
    const Outcome outcome = Run({"apply", path, WriteText("doc", document), "-o", PathOf("out.bin")});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(Read("out.bin"), expected);
  }
  const Outcome build =
      Run({"ale", "build", WriteText("ale.json", bom + R"({"CallSettings": {"ScanListSelection": 10}})"), "-o",
           PathOf("ale.bin")});
  ASSERT_EQ(build.status, 0) << build.err;
  EXPECT_EQ(Read("ale.bin"), (std::vector<std::uint8_t>{0xFF, '0', '0', '0', '6', '0', '0', '0', '9', '0', '5', '0',
                                                        '2', '0', 'A', 0x00}));

  std::filesystem::remove(PathOf("out.bin"));
  const std::string json = R"({"channels": {}})";
  const auto utf16 = [&](bool little, bool mark) {
    std::string text = mark ? (little ? "\xFF\xFE"s : "\xFE\xFF"s) : ""s;
    for (char c : json) {
      text += little ? std::string{c, '\0'} : std::string{'\0', c};
    }
    return text;
  };
  ExpectRefused({
      {"UTF-16 LE", {"apply", "IMAGE", "DOC"}, utf16(true, true), {"is UTF-16 text", "UTF-8"}},
      {"UTF-16 BE", {"ale", "build", "DOC"}, utf16(false, true), {"is UTF-16 text"}},
      {"UTF-16 LE without a mark", {"apply", "IMAGE", "DOC"}, utf16(true, false), {"is UTF-16"}},
      {"UTF-32 LE", {"apply", "IMAGE", "DOC"}, "\xFF\xFE\0\0{\0\0\0"s, {"is UTF-32 text"}},
  });
}

// A text stores the same bytes by every road: U+00E9 is the byte E9 typed on the command
// line (as the character or \xE9), in JSON (as the character or its escape) and in CSV (as
// the character or the form _x00E9_).
// A character beyond U+00FF, and bytes that are not UTF-8, are refused on every road.
TEST_F(DocumentReading, ATextGivesTheSameBytesOnEveryRoad) {
  const Image image = PatternedImage(13);
  const std::string path = Write("image.bin", image);
  Image expected = image;
  const std::vector<std::uint8_t> cafe{'C', 'a', 'f', 0xE9};
  std::fill(expected.begin() + Label(3), expected.begin() + Label(3) + 20, 0);
  std::copy(cafe.begin(), cafe.end(), expected.begin() + Label(3));
  const std::vector<std::vector<std::string>> roads{
      {"set", path, "labels[3]", "Café"},
      {"set", path, "labels[3]", "Caf\\xE9"},
      {"apply", path, WriteText("a.json", R"({"labels": {"3": "Café"}})")},
      {"apply", path, WriteText("b.json", R"({"labels": {"3": "Caf\u00e9"}})")},
      {"apply", path, WriteText("c.csv", "labels,label\n3,Café\n")},
      {"apply", path, WriteText("d.csv", "labels,label\n3,Caf_x00e9_\n")},
  };
  for (std::vector<std::string> road : roads) {
    SCOPED_TRACE(road.back());
    road.insert(road.end(), {"-o", PathOf("out.bin")});
    const Outcome outcome = Run(road);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(Read("out.bin"), expected);
  }
  std::filesystem::remove(PathOf("out.bin"));
  ExpectRefused({
      {"euro on the command line", {"set", "IMAGE", "labels[3]", "5 €"}, "", {"labels[3]", "U+20AC, beyond U+00FF"}},
      {"euro in JSON", {"apply", "IMAGE", "DOC"}, R"({"labels": {"3": "\u20ac"}})", {"labels[3]", "U+20AC"}},
      {"euro in CSV", {"apply", "IMAGE", "DOC"}, "labels,label\n3,€\n", {"row 2, column B (label)", "U+20AC"}},
      {"Latin-1 byte in CSV",
       {"apply", "IMAGE", "DOC"},
       "labels,label\n3,Caf\xE9\n",
       {"line 2 holds bytes that are not UTF-8 (byte 19 of the file): save it as CSV UTF-8"}},
      {"Latin-1 byte on the command line", {"set", "IMAGE", "labels[3]", "Caf\xE9"}, "", {"not UTF-8 at byte 4"}},
      {"broken escape on the command line", {"set", "IMAGE", "labels[3]", "a\\xZ1"}, "", {"broken escape"}},
  });
}

// In CSV and sheets a text is its characters as a spreadsheet user types them (C:\net is 6
// bytes, Café ends with E9); only the control bytes, which no sheet shows or keeps, take the
// form _xHHHH_, and a text that holds such a form writes its underscore as _x005F_. Every
// byte comes back: an image whose labels hold the bytes 01 to FF dumps and applies as CSV
// and as a workbook with 0 differences.
TEST_F(DocumentReading, SheetTextsAreTheirCharactersAndEveryByteComesBack) {
  const std::string path = Write("image.bin", PatternedImage(15));
  const Outcome set = Run({"set", path, "labels[0]=C:\\\\net", "labels[1]=Café", "labels[2]=a\\x09b\\x7F",
                           "labels[3]=_x0041_", "-o", PathOf("texts.bin")});
  ASSERT_EQ(set.status, 0) << set.err;
  const Outcome dump = Run({"dump", PathOf("texts.bin"), "--csv", "labels"});
  EXPECT_NE(dump.out.find("0,\"C:\\net\"\n1,\"Café\"\n2,\"a_x0009_b_x007F_\"\n3,\"_x005F_x0041_\"\n"),
            std::string::npos)
      << dump.out;
  const Outcome typed =
      Run({"apply", path, WriteText("typed.csv", "labels,label\n0,C:\\net\n1,Café\n"), "-o", PathOf("typed.bin")});
  ASSERT_EQ(typed.status, 0) << typed.err;
  EXPECT_EQ(Run({"get", PathOf("typed.bin"), "labels[0]"}).out, "\"C:\\\\net\"\n") << "6 bytes, no escape";

  std::vector<std::string> every{"set", path};
  const std::vector<std::string> bytes = EveryByteInLabels();
  every.insert(every.end(), bytes.begin(), bytes.end());
  every.insert(every.end(), {"-o", PathOf("every.bin")});
  ASSERT_EQ(Run(every).status, 0);
  for (const std::string& form : {std::string("every.csv"), std::string("every.xlsx")}) {
    SCOPED_TRACE(form);
    const std::vector<std::string> out = form.ends_with(".csv")
                                             ? std::vector<std::string>{"--csv", "labels", "-o", PathOf(form)}
                                             : std::vector<std::string>{"-o", PathOf(form)};
    std::vector<std::string> dumpEvery{"dump", PathOf("every.bin")};
    dumpEvery.insert(dumpEvery.end(), out.begin(), out.end());
    ASSERT_EQ(Run(dumpEvery).status, 0);
    const Outcome back = Run({"apply", path, PathOf(form), "-o", PathOf("back.bin")});
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(Read("back.bin"), Read("every.bin")) << "0 differences";
  }
}

// An empty text cell is the empty text, as dump writes it, quoted or not (a spreadsheet
// saves "" as an empty cell); an empty number cell leaves its element as it is, like null in
// JSON.
TEST_F(DocumentReading, AnEmptyTextCellIsTheEmptyTextAndAnEmptyNumberLeavesTheElement) {
  const Image image = PatternedImage(14);
  const std::string path = Write("image.bin", image);
  const Outcome outcome = Run(
      {"apply", path, WriteText("doc.csv", "phonebook,Label,Number\n4,,\n5,Tom,\n6,,\"\"\n"), "-o", PathOf("out.bin")});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  Image expected = image;
  const auto label = [](int slot) { return 10000 + slot * 44; };  // Label: 23 bytes at offset 0
  for (int slot : {4, 5, 6}) {
    std::fill(expected.begin() + label(slot), expected.begin() + label(slot) + 23, 0);
    std::fill(expected.begin() + PhoneBookNumber(slot), expected.begin() + PhoneBookNumber(slot) + 21, 0);
  }
  std::copy_n("Tom", 3, expected.begin() + label(5));
  EXPECT_EQ(Read("out.bin"), expected);

  const Outcome numbers =
      Run({"apply", path, WriteText("n.csv", "channels,Mode,TXFrequency\n7,,\n"), "-o", PathOf("same.bin")});
  ASSERT_EQ(numbers.status, 0) << numbers.err;
  EXPECT_EQ(Read("same.bin"), image);
}

}  // namespace
}  // namespace kavrel::test
