// Bad input to kavrel: every case ends with exit status 2, one line on standard error that
// names the input and what is wrong, and no output file. And the help of every command.
#include <gtest/gtest.h>

#include "kavrel/kavrel_process.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

// Runs kavrel as a separate command through the fixture's Run and judges it by exit status,
// standard output, standard error and the scratch folder. The first test is driven by a table:
// each row gives arguments, a document and parts of the expected message, and placeholder words in
// arguments and message parts become real scratch paths just before use. The second test shows the
// same document refused without --truncate and stored bit by bit with it. The last walks the
// commands and compares their --help text with a fixed usage line and an example.
struct BadInput {
  std::string name;
  std::vector<std::string> arguments;  // "IMAGE", "DOC" and "OUT" stand for the scratch files
  // An empty string still creates the file, with no content, so DOC names an existing file in
  // every case.
  std::string document;                // written to DOC
  // These parts pass through the same substitution as the arguments, so "DOC: labels[0]" is
  // matched with the full path of the document. Their order within the message is not checked.
  std::vector<std::string> message;    // parts the one-line message must hold
};

TEST_F(KavrelTool, BadInputIsRefusedWithOneLineAndNoOutput) {
  const std::string setOut = "-o";
  const std::vector<BadInput> cases{
      {"missing image", {"dump", "NOFILE"}, "", {"NOFILE", "cannot open"}},
      {"short image", {"get", "SHORT", "channels[0].Mode"}, "", {"SHORT", "holds 100 bytes", "exactly 32768"}},
      {"unknown family",
       {"get", "IMAGE", "chanels[7].RXFrequency"},
       "",
       {"chanels[7].RXFrequency", "unknown family \"chanels\"", "did you mean \"channels\""}},
      {"unknown element",
       {"set", "IMAGE", "channels[7].RxFrequency", "1", "-o", "OUT"},
       "",
       {"unknown element \"RxFrequency\"", "did you mean \"RXFrequency\""}},
      {"element name cut short",
       {"get", "IMAGE", "channels[7].RXFreq"},
       "",
       {"unknown element \"RXFreq\"", "did you mean \"RXFrequency\""}},
      {"unknown menu lock",
       {"get", "IMAGE", "menulocks[\"ProtectedMenu.RFSettings.NoiseBlank\"]"},
       "",
       {"did you mean \"ProtectedMenu.RFSettings.NoiseBlanker\""}},
      {"index out of range",
       {"set", "IMAGE", "channels[512].Mode", "1", "-o", "OUT"},
       "",
       {"index 512 is out of range", "0 to 511"}},
      {"negative index", {"get", "IMAGE", "idbook[-1].Label"}, "", {"index -1 is out of range", "0 to 99"}},
      {"list position out of range", {"get", "IMAGE", "scantables[0][30]"}, "", {"position 30 is out of range"}},
      {"value too wide",
       {"set", "IMAGE", "channels[7].Mode", "9", "-o", "OUT"},
       "",
       {"9 does not fit a field of 3 bits", "0 to 7", "--truncate"}},
      {"signed value out of range",
       {"set", "IMAGE", "channels[7].ChannelLabel", "200", "-o", "OUT"},
       "",
       {"200 does not fit a signed field of 8 bits", "-128 to 127"}},
      {"not a number", {"set", "IMAGE", "status.Channel", "twelve", "-o", "OUT"}, "", {"\"twelve\" is not an integer"}},
      {"text too long",
       {"set", "IMAGE", "settings.ScanTable3Label", std::string(22, 'x'), "-o", "OUT"},
       "",
       {"text of 22 bytes is longer than the field's 21 bytes"}},
      {"malformed JSON",
       {"apply", "IMAGE", "DOC", "-o", "OUT"},
       "{\n  \"channels\": {\n    \"7\": {\"Mode\": 1,}\n",
       {"DOC", "malformed JSON at line 3, column 21"}},
      {"unknown element in a document",
       {"apply", "IMAGE", "DOC", "-o", "OUT"},
       R"({"settings": {"ScanTabel3Label": "x"}})",
       {"DOC", "settings", "did you mean \"ScanTable3Label\""}},
      {"unknown family in a document",
       {"apply", "IMAGE", "DOC", "-o", "OUT"},
       R"({"phonbook": []})",
       {"DOC", "unknown family \"phonbook\"", "did you mean \"phonebook\""}},
      {"slot out of range in a document",
       {"apply", "IMAGE", "DOC", "-o", "OUT"},
       R"({"labels": {"128": "x"}})",
       {"DOC", "index 128 is out of range"}},
      {"value too wide in a document",
       {"apply", "IMAGE", "DOC", "-o", "OUT"},
       R"({"channels": [{"Mode": 1}, {"Mode": 8}]})",
       {"DOC: channels[1].Mode", "8 does not fit"}},
      {"text too long in a document",
       {"apply", "IMAGE", "DOC", "-o", "OUT"},
       R"({"labels": ["123456789012345678901"]})",
       {"DOC: labels[0]", "longer than the field's 20 bytes"}},
      {"text with a zero byte",
       {"apply", "IMAGE", "DOC", "-o", "OUT"},
       R"({"labels": ["a\u0000b"]})",
       {"DOC: labels[0]", "zero byte"}},
      {"character beyond one byte",
       {"apply", "IMAGE", "DOC", "-o", "OUT"},
       R"({"labels": ["\u20ac"]})",
       {"DOC: labels[0]", "beyond U+00FF"}},
      {"number where a text belongs",
       {"apply", "IMAGE", "DOC", "-o", "OUT"},
       R"({"phonebook": {"0": {"Label": 5}}})",
       {"DOC: phonebook[0].Label", "expected a text"}},
      {"malformed CSV",
       {"apply", "IMAGE", "DOC", "-o", "OUT"},
       "channels,Mode\n7,\"1\"x\n",
       {"DOC: line 2, row 2, column B", "text after the closing quote"}},
      {"bad CSV value",
       {"apply", "IMAGE", "DOC", "-o", "OUT"},
       "channels,Mode,TXFrequency\n7,1,2\n8,9,3\n",
       {"DOC: row 3, column B (Mode)", "9 does not fit"}},
      {"more rows than slots",
       {"apply", "IMAGE", "DOC", "-o", "OUT"},
       [] {
         std::string csv = "labels,label\n";
         // 129 slots, 0 to 128, are one more than labels has. Slot n stands in row n + 2 because
         // the header is row 1, so slot 128 falls in row 130. That slot number is also out of
         // range, yet the message expected here is the one about too many rows.
         for (int slot = 0; slot < 129; ++slot) {
           csv += std::to_string(slot) + ",x\n";
         }
         return csv;
       }(),
       {"DOC: row 130, column A (labels)",
        "the table has more than 128 rows of labels, which has 128 slots; each row is one slot"}},
      {"short CSV row",
       {"apply", "IMAGE", "DOC", "-o", "OUT"},
       "labels,label\n7\n",
       {"DOC: row 2, column A (labels)", "the row has 1 cells separated by commas, the header 2"}},
      {"CSV of a single record", {"dump", "IMAGE", "--csv", "pins"}, "", {"--csv pins", "single record"}},
      {"set of a whole slot", {"set", "IMAGE", "channels[7]", "1", "-o", "OUT"}, "", {"not one element"}},
      {"output folder missing",
       {"set", "IMAGE", "channels[7].Mode", "1", "-o", "NODIR/out.bin"},
       "",
       {"NODIR/out.bin", "cannot create"}},
      {"unknown command", {"dumb", "IMAGE"}, "", {"unknown command \"dumb\"", "did you mean \"dump\""}},
      {"mistyped fleet command",
       {"fleet", "bulid", "IMAGE", "DOC", "-o", "OUT"},
       "",
       {"unknown command \"bulid\" of kavrel fleet", "did you mean \"build\"", "kavrel fleet --help"}},
      {"mistyped ALE command", {"ale", "dumb", "IMAGE"}, "", {"unknown command \"dumb\" of kavrel ale", "\"dump\""}},
      {"empty output name", {"dump", "IMAGE", "-o", ""}, "", {"--output: an empty file name", "- for standard output"}},
      {"empty fleet folder name", {"fleet", "build", "IMAGE", "DOC", "-o", ""}, "", {"--output: an empty folder name"}},
      {"output a symlink loop",
       {"set", "IMAGE", "pins.SelcallID1=1", "-o", "LOOP"},
       "",
       {"LOOP", "symlinks in a chain"}},
      {"fleet folder a symlink loop",
       {"fleet", "build", "IMAGE", "DOC", "-o", "LOOP"},
       "name\nalpha\n",
       {"LOOP: cannot look at it: Too many levels of symbolic links"}},
      {"symlink loop in a fleet folder",
       {"fleet", "roster", "IMAGE", "LOOPS"},
       "",
       {"LOOPS/x.bin: cannot open: Too many levels of symbolic links"}},
      {"apply without output", {"apply", "IMAGE", "DOC"}, "{}", {"--output", "required"}},
      {"ALE map too large", {"ale", "dump", "LARGE"}, "", {"LARGE", "holds 40000 bytes", "at most 32768"}},
      {"ALE map missing", {"ale", "dump", "NOFILE"}, "", {"NOFILE", "cannot open"}},
      {"malformed ALE document",
       {"ale", "build", "DOC", "-o", "OUT"},
       "{\"CallSettings\": {\"ScanListSelection\" 1}}",
       {"DOC", "malformed JSON at line 1, column 39"}},
      {"unknown ALE member",
       {"ale", "build", "DOC", "-o", "OUT"},
       R"({"AdressTableElement": {}})",
       {"DOC", "unknown member \"AdressTableElement\"", "did you mean \"AddressTableElement\""}},
      {"unknown ALE setting",
       {"ale", "build", "DOC", "-o", "OUT"},
       R"({"CallSettings": {"ScanListSelect": 1}})",
       {"DOC: CallSettings", "did you mean \"ScanListSelection\""}},
      {"incomplete settings group",
       {"ale", "build", "DOC", "-o", "OUT"},
       R"({"SoundingSettings": {"SoundingMode": 1}})",
       {"DOC: SoundingSettings.TxSoundLength: missing"}},
      {"setting out of range",
       {"ale", "build", "DOC", "-o", "OUT"},
       R"({"CallSettings": {"ScanListSelection": 256}})",
       {"DOC: CallSettings.ScanListSelection", "256 does not fit"}},
      {"table element of the wrong length",
       {"ale", "build", "DOC", "-o", "OUT"},
       R"({"ScanListElement": {"1": "00"}})",
       {"DOC: ScanListElement[1]", "holds 1 bytes, the item takes exactly 28"}},
      {"table element not in hexadecimal",
       {"ale", "build", "DOC", "-o", "OUT"},
       R"({"PresetEntryElement": {"1": "xyz"}})",
       {"DOC: PresetEntryElement[1]", "hexadecimal digits"}},
      {"element index beyond a byte",
       {"ale", "build", "DOC", "-o", "OUT"},
       R"({"TxOrderwireMessageElement": {"256": "x"}})",
       {"DOC: TxOrderwireMessageElement[256]", "not an element index from 0 to 255"}},
      {"ALE roster index with a sign",
       {"fleet", "build", "IMAGE", "DOC", "--ale", "ALETEMPLATE", "-o", "OUT"},
       "name,ale.AddressTableElement[+7]\nalpha,00\n",
       {"DOC: row 1, column B", "ale.AddressTableElement[+7]", "the index must be 0 to 255"}},
      {"ALE roster index with a blank",
       {"fleet", "build", "IMAGE", "DOC", "--ale", "ALETEMPLATE", "-o", "OUT"},
       "name,ale.AddressTableElement[ 7]\nalpha,00\n",
       {"DOC: row 1, column B", "the index must be 0 to 255"}},
      {"message too long",
       {"ale", "build", "DOC", "-o", "OUT"},
       R"({"TxOrderwireMessageElement": {"1": ")" + std::string(91, 'x') + R"("}})",
       {"DOC: TxOrderwireMessageElement[1]", "message of 91 bytes is longer than the 90 bytes"}},
  };
  // The input files are made once and shared by all cases. That works because a case that writes
  // names OUT or a path that must fail, and no case writes back to IMAGE.
  const std::string image = Write("image.bin", PatternedImage(4));
  const std::string shortImage = Write("short.bin", std::vector<std::uint8_t>(100, 1));
  // 40000 bytes exceed the 32768 that an ALE map may hold, so the size alone must cause the
  // refusal.
  const std::string largeMap = Write("large.bin", std::vector<std::uint8_t>(40000, 0xFF));
  // An empty JSON object serves as the ALE template, so the roster cases that use it fail on the
  // index in their column header and not on the template.
  const std::string aleTemplate = WriteText("ale.json", "{}");
  // The first argument is the link's target, which is resolved relative to the folder of the link.
  // The link therefore points to itself, and opening it fails with "Too many levels of symbolic
  // links".
  std::filesystem::create_symlink("loop.bin", PathOf("loop.bin"));
  std::filesystem::create_directory(PathOf("loops"));
  // The target is again relative, here to loops, so x.bin also points to itself. The folder can be
  // listed while the file in it cannot be opened, which is what the fleet roster case needs.
  std::filesystem::create_symlink("x.bin", PathOf("loops/x.bin"));
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    // The document is written before the listing below is taken. In the other order doc.json would
    // look like a new file in the first case. Later cases overwrite it under the same name.
    const std::string document = WriteText("doc.json", c.document);
    const std::vector<std::string> before = Files();
    std::vector<std::string> arguments;
    // Replaces placeholders anywhere in the text, not just when they are the whole of it:
    // "NODIR/out.bin" becomes the path of absent followed by "/out.bin". A text without a
    // placeholder, such as "-o" or the empty file name, comes back as it was.
    const auto substitute = [&](std::string text) {
      // The order matters where one word begins another: LOOPS must come before LOOP, or
      // "LOOPS/x.bin" would turn into the path of loop.bin followed by "S/x.bin". Paths already
      // inserted are searched again for the later words, so the scratch path must not hold any of
      // these words in capitals. A new placeholder has to respect both rules.
      for (const auto& [word, path] : std::vector<std::pair<std::string, std::string>>{{"NOFILE", PathOf("absent.bin")},
                                                                                       {"SHORT", shortImage},
                                                                                       {"LARGE", largeMap},
                                                                                       {"ALETEMPLATE", aleTemplate},
                                                                                       {"LOOPS", PathOf("loops")},
                                                                                       {"LOOP", PathOf("loop.bin")},
                                                                                       {"IMAGE", image},
                                                                                       {"DOC", document},
                                                                                       {"OUT", PathOf("out.bin")},
                                                                                       {"NODIR", PathOf("absent")}}) {
        // The search goes on behind the inserted path, so a path that contained its own word would
        // not be replaced again without end.
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + path.size())) {
          text.replace(at, word.size(), path);
        }
      }
      return text;
    };
    for (const std::string& argument : c.arguments) {
      arguments.push_back(substitute(argument));
    }
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 2);
    // Holds for dump and get as well, which print their result on standard output when they
    // succeed: a refused command must not leave part of a result there.
    EXPECT_EQ(outcome.out, "");
    // This has to be an ASSERT. For an empty message find gives npos and size() - 1 wraps round to
    // the same value, so the one-line check below would pass on no message at all. A failure here
    // ends the whole test, and the remaining cases do not run.
    ASSERT_FALSE(outcome.err.empty());
    // rfind with position 0 can match at the very start and nowhere else, so this tests for a
    // prefix.
    EXPECT_EQ(outcome.err.rfind("kavrel: ", 0), 0U) << outcome.err;
    // The first newline must be the last character, which rules out both a second line and a
    // message without a line end.
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "one line: " << outcome.err;
    for (const std::string& part : c.message) {
      EXPECT_NE(outcome.err.find(substitute(part)), std::string::npos)
          << "missing \"" << part << "\" in " << outcome.err;
    }
    // The listing is compared as a whole, so a file that vanished fails the case just like one
    // that was added.
    EXPECT_EQ(Files(), before) << "no output file, not even a temporary one";
  }
}

// --truncate lets a value that does not fit through, cut as the library cuts it.
TEST_F(KavrelTool, TruncateStoresTheLowBitsOfADocumentsValues) {
  // With an image of zeros, every nonzero byte in the result must come from the document.
  const std::vector<std::uint8_t> image(kImageBytes, 0);
  const std::string path = Write("image.bin", image);
  const std::string document = WriteText(
      "doc.json", R"({"channels": {"3": {"Mode": 9, "ChannelLabel": 200}}, "labels": {"0": "123456789012345678901"}})");
  // The same document is first refused without the option, which shows that --truncate makes the
  // difference. It gets an output name of its own, so that out.bin can come from the second run
  // alone.
  ASSERT_EQ(Run({"apply", path, document, "-o", PathOf("refused.bin")}).status, 2);
  EXPECT_FALSE(Exists("refused.bin"));
  const Outcome apply = Run({"apply", path, document, "-o", PathOf("out.bin"), "--truncate"});
  ASSERT_EQ(apply.status, 0) << apply.err;
  std::vector<std::uint8_t> expected = image;
  // Channel 3 starts at 12200 + 48 = 12248 and its word 3 at 12260, lowest byte first. 9 is 1001
  // in binary, and its low three bits are 001. 200 is beyond the signed maximum of 127, but its
  // eight bits are stored unchanged. Shifted left by 14 they give 0x320000, which with Mode makes
  // the word 0x00320001.
  expected[12200 + 3 * 16 + 12] = 0x01;  // Mode 9 keeps 1; ChannelLabel 0xC8 in bits 14-21 of word 3
  // Bits 14 and 15, the top of this byte, take the two low bits of 0xC8, and both are 0.
  expected[12200 + 3 * 16 + 13] = 0x00;
  // The other six bits of the label land here: 0xC8 shifted right by 2 is 0x32.
  expected[12200 + 3 * 16 + 14] = 0x32;
  // The text has 21 characters and the field 20 bytes, so the final "1" is dropped and the field
  // is full, with no zero byte at its end. Comparing the whole image also proves that the dropped
  // character did not spill into label 1 at offset 1020.
  for (int i = 0; i < 20; ++i) {
    expected[static_cast<std::size_t>(1000 + i)] = static_cast<std::uint8_t>("12345678901234567890"[i]);
  }
  EXPECT_EQ(Read("out.bin"), expected);
}

// Every command's help begins with a usage line of its operands and required options, and
// shows an example of the command itself.
TEST_F(KavrelTool, EveryCommandHasHelpWithItsUsageAndAnExample) {
  // Each entry pairs the words after "kavrel" with the usage line expected for them; the empty
  // list is kavrel itself. A changed operand or required option has to be changed here too.
  const std::vector<std::pair<std::vector<std::string>, std::string>> commands{
      {{}, "kavrel COMMAND [OPTIONS]"},
      {{"dump"}, "kavrel dump IMAGE [OPTIONS]"},
      {{"apply"}, "kavrel apply IMAGE DOCUMENT -o OUTPUT [OPTIONS]"},
      {{"get"}, "kavrel get IMAGE PATH [OPTIONS]"},
      {{"set"}, "kavrel set IMAGE ASSIGNMENTS... -o OUTPUT [OPTIONS]"},
      {{"diff"}, "kavrel diff IMAGE_A IMAGE_B [OPTIONS]"},
      {{"elements"}, "kavrel elements [FAMILY] [OPTIONS]"},
      {{"ale"}, "kavrel ale COMMAND [OPTIONS]"},
      {{"ale", "dump"}, "kavrel ale dump MAP [OPTIONS]"},
      {{"ale", "build"}, "kavrel ale build DOCUMENT -o OUTPUT [OPTIONS]"},
      {{"fleet"}, "kavrel fleet COMMAND [OPTIONS]"},
      {{"fleet", "build"}, "kavrel fleet build TEMPLATE ROSTER -o DIR [OPTIONS]"},
      {{"fleet", "check"}, "kavrel fleet check TEMPLATE ROSTER IMAGES... [OPTIONS]"},
      {{"fleet", "roster"}, "kavrel fleet roster TEMPLATE DIR [OPTIONS]"}};
  for (const auto& [command, usage] : commands) {
    std::string words = "kavrel";
    for (const std::string& word : command) {
      words += " " + word;
    }
    SCOPED_TRACE(words);
    std::vector<std::string> arguments = command;
    arguments.push_back("--help");
    const Outcome help = Run(arguments);
    EXPECT_EQ(help.status, 0);
    // The newline belongs to the match, so further text after the expected usage fails the check.
    EXPECT_NE(help.out.find("Usage: " + usage + "\n"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("Example"), std::string::npos) << help.out;
    // The two spaces in front keep the usage line from counting as the example, since "Usage: "
    // puts just one space before the command. The space behind requires something to follow the
    // command's words; for a group such as "kavrel ale" that can be a subcommand.
    EXPECT_NE(help.out.find("  " + words + " "), std::string::npos) << "an example of the command itself: " << help.out;
  }
  // The help of fleet build must also tell how radio names become file names and how a roster
  // column addresses an ALE element or setting.
  const Outcome build = Run({"fleet", "build", "--help"});
  for (const char* part :
       {"Radio names become file names", "\".ale\"", "repeat another in any letter case", "ale.AddressTableElement[3]",
        "ale.TxOrderwireMessageElement[0]", "ale.SystemSettings.ScanRate"}) {
    EXPECT_NE(build.out.find(part), std::string::npos) << part << " in " << build.out;
  }
}

}  // namespace
}  // namespace kavrel::test
