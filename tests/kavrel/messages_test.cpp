// Messages that help: whatever the input holds (a value of 200 KB, a zero byte, terminal
// control bytes, an index of twenty digits, a number beyond 64 bits), the message is one
// short line of printable characters that quotes the input as it was written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <regex>

#include "kavrel/kavrel_process.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

using namespace std::string_literals;

// A newline fails this check too, so passing it also proves that the text is a single line. Bytes
// from 0x80 up fail whether char is signed (they are negative) or unsigned. An empty line passes,
// so callers must check for that themselves.
bool Printable(const std::string& line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

TEST_F(KavrelTool, MessagesAreShortPrintableAndQuoteTheInputAsWritten) {
  struct Case {
    std::string name;
    std::vector<std::string> arguments;  // DOC stands for the document, IMAGE for the image
    // Written to the document file even when empty; the get and set cases never name it.
    std::string document;
    // Fragments that must each occur somewhere in the message; their order is not checked.
    std::vector<std::string> message;
  };
  // Twenty nines are more than 2^64 - 1 = 18446744073709551615, so no 64-bit integer can hold this
  // index.
  const std::string twenty(20, '9');
  const std::string huge(200000, '7');
  const std::vector<std::string> apply{"apply", "IMAGE", "DOC", "-o", "OUT"};
  // The s suffix on the zero-byte cases makes a std::string of the full literal; as a plain C
  // string the document would end at the zero byte. Row numbers in the expected messages count the
  // header, so the first line of values is row 2. 18446744073709551616 is 2^64, one past the
  // largest unsigned 64-bit value, and 4294967295 is 2^32 - 1.
  const std::vector<Case> cases{
      {"huge number in CSV",
       apply,
       "channels,Mode\n7," + huge + "\n",
       {"row 2, column B (Mode)", "777... (200000 bytes) is out of range"}},
      {"huge text in CSV",
       apply,
       "labels,label\n7," + huge + "\n",
       {"text of 200000 bytes is longer than the field's 20"}},
      {"huge key in JSON", apply, R"({")" + huge + R"(": 1})", {"unknown family \"777", "(200000 bytes)\""}},
      {"huge value in JSON", apply, R"({"labels": {"3": 5)" + huge + "}}", {"labels[3]: 5777", "out of range"}},
      {"twenty digits in a path",
       {"get", "IMAGE", "channels[" + twenty + "].Mode"},
       "",
       {"index " + twenty + " is out of range: channels has 512 slots"}},
      {"twenty digits as a JSON key",
       apply,
       R"({"channels": {")" + twenty + R"(": {"Mode": 1}}})",
       {"index " + twenty + " is out of range"}},
      {"twenty digits as a CSV slot",
       apply,
       "channels,Mode\n" + twenty + ",1\n",
       {"index " + twenty + " is out of range"}},
      {"twenty digits as a list position",
       {"get", "IMAGE", "scantables[1][" + twenty + "]"},
       "",
       {"position " + twenty + " is out of range"}},
      {"zero byte in a CSV cell",
       apply,
       "channels,Mode\n7,1\0x\n"s,
       {"row 2, column B (Mode)", "\"1\\x00x\" is not an integer"}},
      {"zero byte in a family name", apply, "chan\0nels,Mode\n7,1\n"s, {"unknown family \"chan\\x00nels\""}},
      {"terminal control bytes in a path", {"get", "IMAGE", "chan\x1b[31mnels[1]"}, "", {"unknown family \"chan\\x1B"}},
      {"2^64 in JSON",
       apply,
       R"({"channels": {"7": {"Mode": 18446744073709551616}}})",
       {"channels[7].Mode: 18446744073709551616 is out of range"}},
      {"below -2^63 in JSON",
       apply,
       R"({"status": {"FrequencyCorrection": -99999999999999999999}})",
       {"status.FrequencyCorrection: -99999999999999999999 is out of range"}},
      {"2^64 on the command line",
       {"set", "IMAGE", "channels[7].TXFrequency", "18446744073709551616", "-o", "OUT"},
       "",
       {"18446744073709551616 is out of range (0 to 4294967295)"}},
      {"fraction in JSON", apply, R"({"channels": {"7": {"Mode": 1.5}}})", {"expected an integer, found 1.5"}},
  };
  const std::string image = Write("image.bin", PatternedImage(21));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case overwrites the same file. Its name has no extension, so it gives no hint whether
    // the content is JSON or CSV.
    const std::string document = WriteText("doc", c.document);
    std::vector<std::string> arguments;
    for (const std::string& word : c.arguments) {
      // Only an argument that is exactly one of the three placeholders is replaced; any other word
      // goes to the tool unchanged.
      arguments.push_back(word == "DOC"     ? document
                          : word == "IMAGE" ? image
                          : word == "OUT"   ? PathOf("out.bin")
                                            : word);
    }
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 2);
    // This must stop the test: on an empty string back() is undefined and size() - 1 would wrap
    // around.
    ASSERT_FALSE(outcome.err.empty());
    EXPECT_EQ(outcome.err.back(), '\n');
    // Only the final newline is cut off. An earlier one stays in the line and makes Printable
    // fail.
    const std::string line = outcome.err.substr(0, outcome.err.size() - 1);
    EXPECT_TRUE(Printable(line)) << line;
    // The limit rules out quoting a value of 200000 bytes in full, which is why those cases expect
    // a shortened form with the byte count.
    EXPECT_LT(line.size(), 300U) << line;
    for (const std::string& part : c.message) {
      EXPECT_NE(line.find(part), std::string::npos) << "missing \"" << part << "\" in " << line;
    }
    // No case may create the output, so one shared name serves them all.
    EXPECT_FALSE(Exists("out.bin"));
  }
}

// get shows a secret as null and says on standard error how to see it.
TEST_F(KavrelTool, GetSaysThatAMaskedSecretIsShownByShowSecrets) {
  const std::string image = Write("image.bin", PatternedImage(22));
  const Outcome one = Run({"get", image, "pins.PowerOnPin"});
  EXPECT_EQ(one.status, 0);
  // The value on standard output stays plain JSON; the notice goes only to standard error.
  EXPECT_EQ(one.out, "null\n");
  EXPECT_EQ(one.err, "kavrel: pins.PowerOnPin is a secret, shown as null; --show-secrets shows it\n");
  const Outcome all = Run({"get", image, "pins"});
  EXPECT_EQ(all.status, 0);
  // Asking for the whole family gives one line with a count, not a line for each secret.
  EXPECT_EQ(all.err, "kavrel: 6 secrets of pins are shown as null; --show-secrets shows them\n");
  // Three requests that must print no notice: a secret with the option given, a field of the same
  // family that is not masked, and a slot of another family. The first list spells out its type
  // because the element type of the outer list is deduced from it.
  for (const std::vector<std::string>& quiet :
       {std::vector<std::string>{"get", image, "pins.PowerOnPin", "--show-secrets"},
        {"get", image, "pins.TxcvrModel"},
        {"get", image, "channels[1]"}}) {
    const Outcome outcome = Run(quiet);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "") << quiet[2];
  }
}

TEST_F(KavrelTool, VersionIsPrinted) {
  const Outcome version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  // regex_match has to cover the whole output, so extra text or a missing newline fails, while any
  // three dotted numbers pass.
  EXPECT_TRUE(std::regex_match(version.out, std::regex("kavrel [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version.out;
}

// A hint names only what the command takes: --truncate where set and apply offer it, never
// for fleet build or ale build, which have no such option, nor "-o -" for a radio's file.
TEST_F(KavrelTool, HintsNameOnlyOptionsTheCommandTakes) {
  const std::string image = Write("image.bin", PatternedImage(2));
  // A value that is accepted, so in the case that passes this file with --ale the refusal comes
  // from the 300 in the roster.
  const std::string ale = WriteText("ale.json", R"({"CallSettings": {"ScanListSelection": 3}})");
  std::filesystem::create_directory(PathOf("fleet"));
  // The FIFO sits where fleet build would write the radio named alpha; the last case expects a
  // refusal there despite --force.
  ASSERT_EQ(mkfifo(PathOf("fleet/alpha.bin").c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> arguments;
    std::string document;  // written to doc.txt, which DOC stands for
    std::string said;
    // Text that must not occur in the message; empty means there is nothing to rule out.
    std::string unsaid;
  };
  // The two set cases show that the hint does appear where the option exists; the build cases
  // provoke the same kinds of error and must not show it. DOC is the roster in some cases and the
  // JSON base or ALE document in others. roster.csv is written while this list is built, before
  // the first run.
  const std::vector<Case> cases{
      {{"set", image, "pins.SelcallID1=70000", "-o", PathOf("out.bin")}, "", "; --truncate keeps the low bits", ""},
      {{"set", image, "labels[1]=" + std::string(30, 'x'), "-o", PathOf("out.bin")},
       "",
       "; --truncate keeps the first 20",
       ""},
      {{"fleet", "build", image, "DOC", "-o", PathOf("new")},
       "name,pins.SelcallID1\nalpha,70000\n",
       "does not fit",
       "--truncate"},
      {{"fleet", "build", image, "DOC", "-o", PathOf("new")},
       "name,labels[1]\nalpha," + std::string(30, 'x') + "\n",
       "longer than the field's 20 bytes",
       "--truncate"},
      {{"fleet", "build", image, "DOC", "--ale", ale, "-o", PathOf("new")},
       "name,ale.CallSettings.ScanListSelection\nalpha,300\n",
       "300 does not fit",
       "--truncate"},
      {{"fleet", "build", "DOC", WriteText("roster.csv", "name\nalpha\n"), "-o", PathOf("new")},
       R"({"pins": {"SelcallID1": 70000}})",
       "does not fit",
       "--truncate"},
      {{"ale", "build", "DOC", "-o", PathOf("map.bin")},
       R"({"CallSettings": {"ScanListSelection": 256}})",
       "does not fit",
       "--truncate"},
      {{"fleet", "build", image, "DOC", "-o", PathOf("fleet"), "--force"}, "name\nalpha\n", "is a FIFO", "-o -"},
  };
  for (const Case& c : cases) {
    // The cases are const, so DOC is replaced in a copy.
    std::vector<std::string> arguments = c.arguments;
    for (std::string& argument : arguments) {
      // doc.txt is written only for cases that name DOC, and each one overwrites the last.
      argument = argument == "DOC" ? WriteText("doc.txt", c.document) : argument;
    }
    SCOPED_TRACE(arguments[0] + " " + arguments[1] + ": " + c.document);
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find(c.said), std::string::npos) << outcome.err;
    // Searching for an empty string finds it at position 0, so without this guard the set cases
    // would fail.
    if (!c.unsaid.empty()) {
      EXPECT_EQ(outcome.err.find(c.unsaid), std::string::npos) << outcome.err;
    }
    // A refused fleet build must not leave even an empty output folder.
    EXPECT_FALSE(Exists("new"));
  }
}

}  // namespace
}  // namespace kavrel::test
