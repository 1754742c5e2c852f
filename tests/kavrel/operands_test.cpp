// Every command that takes operands takes them after --, as POSIX and GNU tools do: file
// names that begin with a dash, and a negative value for set.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kavrel/kavrel_process.h"

namespace kavrel::test {
namespace {

TEST_F(KavrelTool, DoubleDashEndsTheOptionsOfEveryCommand) {
  const std::filesystem::path examples = KAVREL_EXAMPLES_DIR;
  std::filesystem::copy_file(examples / "sample_image.bin", Folder() / "-r.bin");
  std::filesystem::copy_file(examples / "sample_image.bin", Folder() / "-t.bin");
  std::filesystem::copy_file(examples / "sample_ale.bin", Folder() / "-m.bin");
  std::filesystem::copy_file(examples / "sample_ale.json", Folder() / "-a.json");
  WriteText("-e.json", R"({"channels": {"7": {"TXFrequency": 7}}})");
  WriteText("-roster.csv", "name,pins.SelcallID1\n\"-alpha\",1\n\"bravo\",2\n");  // as fleet roster writes it
  const std::string path = "channels[7].TXFrequency";
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string out;  // what standard output begins with, when it matters
  };
  const std::vector<Case> cases{
      {{"dump", "--", "-r.bin"}, 0, "{"},
      {{"get", "--", "-r.bin", path}, 0, "8195000\n"},
      {{"get", "./-r.bin", "--", path}, 0, "8195000\n"},
      {{"set", "--truncate", "-o", "negative.bin", "./-r.bin", path, "--", "-5"}, 0, ""},
      {{"get", "negative.bin", path}, 0, "4294967291\n"},
      {{"set", "./-r.bin", "-o", "two.bin", "--", path, "14300000"}, 0, ""},
      {{"get", "two.bin", path}, 0, "14300000\n"},
      {{"set", "-o", "three.bin", "--", "-r.bin", "labels[1]=A", path + "=9"}, 0, ""},
      {{"get", "three.bin", path}, 0, "9\n"},
      {{"apply", "-o", "applied.bin", "--", "-r.bin", "-e.json"}, 0, ""},
      {{"diff", "--", "-r.bin", "applied.bin"}, 1, "channels[7].TXFrequency: 8195000 -> 7\n"},
      {{"elements", "--", "channels"}, 0, "channels:"},
      {{"ale", "dump", "-o", "map.json", "--", "-m.bin"}, 0, ""},
      {{"ale", "build", "-o", "map.bin", "--", "-a.json"}, 0, ""},
      {{"fleet", "build", "--output=-fleet", "--", "-t.bin", "-roster.csv"}, 0, ""},
      {{"fleet", "check", "--", "-t.bin", "-roster.csv", "-fleet"}, 0, "2 radios: 2 match"},
      {{"fleet", "check", "./-t.bin", "./-roster.csv", "./-fleet/bravo.bin", "--", "-fleet/-alpha.bin"},
       0,
       "2 radios: 2 match"},
      {{"fleet", "roster", "-o", "back.csv", "--", "-t.bin", "-fleet"}, 0, ""},
  };
  for (const Case& c : cases) {
    std::string words;
    for (const std::string& word : c.arguments) {
      words += " " + word;
    }
    SCOPED_TRACE("kavrel" + words);
    const Outcome outcome = RunInFolder(c.arguments);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    EXPECT_EQ(outcome.out.substr(0, c.out.size()), c.out);
  }
  EXPECT_EQ(Read("map.bin"), Read("-m.bin"));
  EXPECT_EQ(Read("back.csv"), Read("-roster.csv"));
  // Without --, a name that begins with a dash is taken for an option.
  const Outcome unmarked = RunInFolder({"get", "-r.bin", path});
  EXPECT_EQ(unmarked.status, 2);
}

}  // namespace
}  // namespace kavrel::test
