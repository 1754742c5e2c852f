// kavrel fleet, run as a technician runs it: a roster of radios built from one template,
// checked against the plan, and recovered from a folder of images.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>

#include "kavrel/kavrel_process.h"
#include "support/image_fixture.h"

namespace kavrel::test {
namespace {

using Json = nlohmann::json;

// A column of a generated roster: the path and how to draw a random value that fits.
struct Column {
  std::string path;
  enum Kind { kNumber, kText } kind;
  std::uint64_t limit;  // numbers: 0 .. limit; texts: 1 .. limit characters
};

// Per-radio elements of every family that has them, with widths from the documented layouts.
const std::vector<Column> kColumns{
    {"pins.SelcallID1", Column::kNumber, 0xFFFF},
    {"pins.PowerOnPin", Column::kNumber, 0xFFFF},
    {"pins.MMSIID", Column::kText, 9},
    {"status.Channel", Column::kNumber, 0xFF},
    {"settings.ScanTable3Label", Column::kText, 21},
    {"menulocks[\"ProtectedMenu.RFSettings.NoiseBlanker\"]", Column::kNumber, 0xFF},
    {"channels[3].RXFrequency", Column::kNumber, 0xFFFFFFFF},
    {"labels[5]", Column::kText, 20},
    {"idbook[0].SelcallID", Column::kNumber, 0xFFFFFFFF},
    {"idbook[0].Label", Column::kText, 23},
    {"idbook[60].Label", Column::kText, 23},
    {"phonebook[1].Number", Column::kText, 21},
    {"scantables[1][4]", Column::kNumber, 0xFFFFFFFF},
    {"exclusionzones[2][1]", Column::kNumber, 0xFFFFFFFF},
};

std::string Quote(const std::string& cell) {
  if (cell.find_first_of(",\"") == std::string::npos) {
    return cell;
  }
  std::string quoted = "\"";
  for (char c : cell) {
    quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  }
  return quoted + "\"";
}

// name -> path -> value, with empty cells where `blanks` says so.
using Plan = std::map<std::string, std::map<std::string, std::string>>;

Plan RandomPlan(unsigned seed, int radios, bool blanks) {
  std::mt19937_64 random(seed);
  Plan plan;
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -";
  for (int r = 0; r < radios; ++r) {
    auto& row = plan["radio-" + std::to_string(100 + r)];
    for (const Column& column : kColumns) {
      if (blanks && random() % 5 == 0) {
        row[column.path] = "";
        continue;
      }
      if (column.kind == Column::kNumber) {
        row[column.path] = std::to_string(random() % (column.limit + 1));
      } else {
        std::string text(1 + random() % column.limit, 'A');
        for (char& c : text) {
          c = letters[random() % (letters.size() - 2)];  // no blank at either end
        }
        if (text.size() > 2) {
          text[text.size() / 2] = letters[random() % letters.size()];
        }
        row[column.path] = text;
      }
    }
  }
  return plan;
}

std::string RosterCsv(const Plan& plan) {
  std::string csv = "name";
  for (const Column& column : kColumns) {
    csv += ',';
    csv += Quote(column.path);
  }
  csv += "\n";
  for (const auto& [name, row] : plan) {
    csv += name;
    for (const Column& column : kColumns) {
      csv += ',';
      csv += Quote(row.at(column.path));
    }
    csv += "\n";
  }
  return csv;
}

// Reads a roster that kavrel wrote (no quoted line breaks) into name -> header -> cell.
Plan ParseRoster(const std::string& csv, std::vector<std::string>* headers) {
  const auto cells = [](const std::string& line) {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      if (c == '"') {
        if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
          out.back() += '"';
          ++i;
        } else {
          quoted = !quoted;
        }
      } else if (c == ',' && !quoted) {
        out.emplace_back();
      } else {
        out.back() += c;
      }
    }
    return out;
  };
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = csv.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(csv.substr(start, end - start));
  }
  Plan plan;
  *headers = cells(lines.at(0));
  for (std::size_t l = 1; l < lines.size(); ++l) {
    const std::vector<std::string> row = cells(lines[l]);
    EXPECT_EQ(row.size(), headers->size()) << lines[l];
    for (std::size_t c = 1; c < row.size() && c < headers->size(); ++c) {
      plan[row[0]][(*headers)[c]] = row[c];
    }
  }
  return plan;
}

class Fleet : public KavrelTool {
 protected:
  void SetUp() override {
    KavrelTool::SetUp();
    templatePath_ = Write("template.bin", PatternedImage(5));
  }
  // The template with every non-empty value of the row set through `kavrel set`, one at a time.
  std::vector<std::uint8_t> SetOneByOne(const std::map<std::string, std::string>& row) {
    std::string current = "template.bin";
    int step = 0;
    for (const auto& [path, value] : row) {
      if (value.empty()) {
        continue;
      }
      const std::string next = "step" + std::to_string(++step % 2) + ".bin";
      const Outcome set = Run({"set", PathOf(current), path, value, "-o", PathOf(next)});
      EXPECT_EQ(set.status, 0) << path << "=" << value << ": " << set.err;
      current = next;
    }
    return Read(current);
  }
  std::string templatePath_;
};

// Every built image equals the template with that row's values set by `kavrel set`, empty
// cells keeping the template's value; a folder made by build checks clean.
TEST_F(Fleet, EveryBuiltImageIsTheTemplateWithItsRowSet) {
  const Plan plan = RandomPlan(7, 8, true);
  const std::string roster = WriteText("roster.csv", RosterCsv(plan));
  const Outcome build = Run({"fleet", "build", templatePath_, roster, "-o", PathOf("fleet")});
  ASSERT_EQ(build.status, 0) << build.err;
  for (const auto& [name, row] : plan) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Read("fleet/" + name + ".bin"), SetOneByOne(row));
  }
  const Outcome check = Run({"fleet", "check", templatePath_, roster, PathOf("fleet")});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  EXPECT_NE(check.out.find("8 radios: 8 match, 0 differ, 0 missing"), std::string::npos) << check.out;
}

// One changed byte in one radio of fifty is found and named by radio and element; a byte
// that no element holds is reported as such; a missing radio and a file without a row too.
TEST_F(Fleet, CheckNamesTheRadioAndElementThatDrifted) {
  std::string csv = "name,idbook[0].SelcallID,idbook[0].Label\n";
  for (int r = 0; r < 50; ++r) {
    csv += "unit" + std::to_string(r) + "," + std::to_string(5000 + r) + ",UNIT " + std::to_string(r) + "\n";
  }
  const std::string roster = WriteText("roster.csv", csv);
  ASSERT_EQ(Run({"fleet", "build", templatePath_, roster, "-o", PathOf("fleet")}).status, 0);

  // ID book entry 0 is at image byte 8600: SelcallID in bytes 0 to 3, Label from byte 4.
  std::vector<std::uint8_t> drifted = Read("fleet/unit37.bin");
  drifted[8600 + 4 + 2] = 'X';
  Write("fleet/unit37.bin", drifted);
  Outcome check = Run({"fleet", "check", templatePath_, roster, PathOf("fleet")});
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("unit37: 1 difference"), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("  idbook[0].Label: \"UNIT 37\" -> \"UNXT 37\""), std::string::npos) << check.out;
  EXPECT_EQ(check.out.find("unit36"), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("50 radios: 49 match, 1 differ, 0 missing"), std::string::npos) << check.out;

  // The pins record's word at record byte 4 (image byte 8) belongs to no element.
  std::vector<std::uint8_t> outside = Read("fleet/unit3.bin");
  outside[8] ^= 0x01;
  Write("fleet/unit3.bin", outside);
  std::filesystem::remove(PathOf("fleet/unit9.bin"));
  Write("fleet/spare.bin", Read("fleet/unit1.bin"));
  check = Run({"fleet", "check", templatePath_, roster, PathOf("fleet"), "--json"});
  EXPECT_EQ(check.status, 1);
  const Json report = Json::parse(check.out);
  EXPECT_EQ(report["summary"]["match"], 47);
  EXPECT_EQ(report["summary"]["differ"], 2);
  EXPECT_EQ(report["summary"]["missing"], 1);
  ASSERT_EQ(report["files_without_row"].size(), 1u);
  EXPECT_EQ(std::filesystem::path(report["files_without_row"][0].get<std::string>()).filename(), "spare.bin");
  const Json& unit3 = report["radios"][3];
  EXPECT_EQ(unit3["name"], "unit3");
  ASSERT_EQ(unit3["differences"].size(), 1u);
  EXPECT_EQ(unit3["differences"][0]["place"], "byte 8 (0x0008) outside all elements");
  const Json& unit37 = report["radios"][37];
  EXPECT_EQ(unit37["differences"][0]["expected"], "UNIT 37");
  EXPECT_EQ(unit37["differences"][0]["found"], "UNXT 37");
  EXPECT_EQ(report["radios"][9]["status"], "missing");

  // Image files named one by one instead of a folder.
  check = Run({"fleet", "check", templatePath_, roster, PathOf("fleet/unit36.bin"), PathOf("fleet/unit37.bin")});
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("50 radios: 1 match, 1 differ, 48 missing"), std::string::npos) << check.out;
}

// Secrets differ in check's report only as "differs" unless --show-secrets.
TEST_F(Fleet, CheckMasksSecrets) {
  const std::string roster = WriteText("roster.csv", "name,pins.PowerOnPin\nalpha,1234\n");
  ASSERT_EQ(Run({"fleet", "build", templatePath_, roster, "-o", PathOf("fleet")}).status, 0);
  ASSERT_EQ(Run({"set", PathOf("fleet/alpha.bin"), "pins.PowerOnPin", "4321", "-o", PathOf("fleet/alpha.bin")}).status,
            0);
  Outcome check = Run({"fleet", "check", templatePath_, roster, PathOf("fleet")});
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("pins.PowerOnPin: differs (secret; --show-secrets shows it)"), std::string::npos);
  EXPECT_EQ(check.out.find("1234"), std::string::npos) << check.out;
  check = Run({"fleet", "check", templatePath_, roster, PathOf("fleet"), "--show-secrets"});
  EXPECT_NE(check.out.find("pins.PowerOnPin: 1234 -> 4321"), std::string::npos) << check.out;
}

// A bad value in the last row, an unknown column or an unsafe or repeated radio name stops
// the build before any file is written, with the line, the column and the reason.
TEST_F(Fleet, BadRosterWritesNothing) {
  const std::string good = "alpha,1\nbravo,2\n";
  struct Case {
    std::string roster;
    std::string message;
  };
  const std::vector<Case> cases{
      {"name,pins.SelcallID1\n" + good + "charlie,65536\n",
       "row 4, column B (charlie, pins.SelcallID1): 65536 does not fit"},
      {"name,pins.SelcallID1\n" + good + "charlie,x1\n", "\"x1\" is not an integer"},
      {"name,pins.SelcalID1\n" + good, "SelcallID1"},
      {"name,channels[512].Mode\n" + good, "out of range"},
      {"name,channels[3]\n" + good, "not one element"},
      {"name,pins.SelcallID1,pins.SelcallID1\nalpha,1,2\n", "appears twice"},
      {"pins.SelcallID1\n1\n", "no column \"name\""},
      {"nmae;pins.SelcallID1\nalpha;1\n",
       "the header row (separated by semicolons) has no column \"name\", which names each radio and its files; "
       "column \"nmae\" is near it"},
      {"name,pins.SelcallID1\nalpha,\"1\nbravo,2\n", "line 2: the quote that opens row 2, column B is never closed"},
      {"name,pins.SelcallID1\n" + good + "alpha,3\n",
       "row 4, column A (name): radio name \"alpha\" repeats the name \"alpha\" in row 2"},
      {"name,pins.SelcallID1\n" + good + "ALPHA,3\n", "differ only in letter case"},
      // Names that a case-insensitive file system (exFAT, NTFS, APFS) takes for one file, or
      // that look the same: folded as Unicode folds case, composed as NFC composes.
      {"name\n\u00C5lesund\n\u00E5lesund\n", "row 3, column A (name): radio name"},
      {"name\n\u03A3\u038A\u03A3\u03A5\u03A6\u039F\u03A3\n\u03C3\u03AF\u03C3\u03C5\u03C6\u03BF\u03C2\n", "in row 2"},
      {"name\nCafe\u0301\nCAF\u00C9\n", "in row 2"},
      {"name\nStra\u00DFe\nSTRASSE\n", "in row 2"},
      // Names that Windows cannot hold, and characters that are not seen or turn the text.
      {"name,pins.SelcallID1\n" + good + "COM\u00B9,3\n", "reserves"},
      {"name,pins.SelcallID1\n" + good + "CONIN$,3\n", "reserves"},
      {"name,pins.SelcallID1\n" + good + "conout$.log,3\n", "reserves"},
      {"name,pins.SelcallID1\n" + good + "COM0,3\n", "reserves"},
      {"name,pins.SelcallID1\n" + good + "lpt0.x,3\n", "reserves"},
      {"name,pins.SelcallID1\n" + good + "NUL .txt,3\n", "reserves"},
      {"name,pins.SelcallID1\n" + good + "ab\u200Bc,3\n", "holds U+200B, a character that is not seen"},
      {"name,pins.SelcallID1\n" + good + "txt.\u202Egnp,3\n", "holds U+202E"},
      {"name,pins.SelcallID1\n" + good + "a\u2066b,3\n", "holds U+2066"},
      {"name,pins.SelcallID1\n" + good + "soft\u00ADhyphen,3\n", "holds U+00AD"},
      {"name,pins.SelcallID1\n" + good + ",3\n", "is empty"},
      {"name,pins.SelcallID1\n" + good + "../up,3\n", "\"..\""},
      {"name,pins.SelcallID1\n" + good + "sub/dir,3\n", "path separator"},
      {"name,pins.SelcallID1\n" + good + "CON,3\n", "reserves"},
      {"name,pins.SelcallID1\n" + good + "nul.backup,3\n", "reserves"},
      {"name,pins.SelcallID1\n" + good + "tab\there,3\n", "\"tab\\x09here\" holds a control character"},
      {"name,pins.SelcallID1\n" + good + ".hidden,3\n", "begins with a dot"},
      {"name,pins.SelcallID1\n" + good + "what?,3\n", "Windows"},
      {"name,pins.SelcallID1\n" + good + "charlie,1,2\n",
       "row 4, column C: \"2\" stands in a column without a header (the header ends at column B)"},
      {"name,pins.SelcallID1\ndeck,1\ndeck.ale,2\n",
       "ends with \".ale\": its image deck.ale.bin would be named as "
       "the ALE map of radio \"deck\""},
      {"name,pins.SelcallID1\n" + good + "net.ALE,3\n", "ends with \".ale\""},
      {"name,pins.SelcallID1\n" + good + std::string("nul\0name,3\n", 11),
       "radio name \"nul\\x00name\" holds a control"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roster);
    const std::string roster = WriteText("roster.csv", c.roster);
    const Outcome build = Run({"fleet", "build", templatePath_, roster, "-o", PathOf("fleet")});
    EXPECT_EQ(build.status, 2);
    EXPECT_NE(build.err.find(c.message), std::string::npos) << build.err;
    EXPECT_EQ(std::count(build.err.begin(), build.err.end(), '\n'), 1) << build.err;
    EXPECT_FALSE(Exists("fleet")) << "a folder was made";
  }
}

// An existing radio image is replaced only with --force.
TEST_F(Fleet, ExistingImagesNeedForce) {
  const std::string roster = WriteText("roster.csv", "name,pins.SelcallID1\nalpha,1\nbravo,2\n");
  ASSERT_EQ(Run({"fleet", "build", templatePath_, roster, "-o", PathOf("fleet")}).status, 0);
  const std::vector<std::uint8_t> alpha = Read("fleet/alpha.bin");
  Write("fleet/bravo.bin", {1, 2, 3});
  const std::string changed = WriteText("changed.csv", "name,pins.SelcallID1\nalpha,7\nbravo,8\n");
  Outcome build = Run({"fleet", "build", templatePath_, changed, "-o", PathOf("fleet")});
  EXPECT_EQ(build.status, 2);
  EXPECT_NE(build.err.find("--force"), std::string::npos) << build.err;
  EXPECT_EQ(Read("fleet/alpha.bin"), alpha);
  EXPECT_EQ(Read("fleet/bravo.bin"), (std::vector<std::uint8_t>{1, 2, 3}));
  build = Run({"fleet", "build", templatePath_, changed, "-o", PathOf("fleet"), "--force"});
  EXPECT_EQ(build.status, 0) << build.err;
  EXPECT_EQ(Run({"fleet", "check", templatePath_, changed, PathOf("fleet")}).status, 0);
}

// The roster recovered from a built folder holds the roster's columns and values; secrets
// only with --show-secrets, and the command says it left them out.
TEST_F(Fleet, RosterOfABuiltFleetGivesTheRosterBack) {
  const Plan plan = RandomPlan(11, 6, false);
  const std::string roster = WriteText("roster.csv", RosterCsv(plan));
  ASSERT_EQ(Run({"fleet", "build", templatePath_, roster, "-o", PathOf("fleet")}).status, 0);

  Outcome recovered =
      Run({"fleet", "roster", templatePath_, PathOf("fleet"), "--show-secrets", "-o", PathOf("recovered.csv")});
  ASSERT_EQ(recovered.status, 0) << recovered.err;
  std::vector<std::string> headers;
  const std::vector<std::uint8_t> bytes = Read("recovered.csv");
  Plan back = ParseRoster(std::string(bytes.begin(), bytes.end()), &headers);
  EXPECT_EQ(headers.size(), kColumns.size() + 1);
  // The recovered roster names elements in kavrel's own path form: menulocks by a dotted name.
  for (auto& [name, row] : back) {
    const auto lock = row.find("menulocks.ProtectedMenu.RFSettings.NoiseBlanker");
    if (lock != row.end()) {
      row["menulocks[\"ProtectedMenu.RFSettings.NoiseBlanker\"]"] = lock->second;
      row.erase(lock);
    }
  }
  EXPECT_EQ(back, plan);

  recovered = Run({"fleet", "roster", templatePath_, PathOf("fleet")});
  ASSERT_EQ(recovered.status, 0) << recovered.err;
  EXPECT_EQ(recovered.out.find("PowerOnPin"), std::string::npos);
  EXPECT_NE(recovered.err.find("--show-secrets"), std::string::npos) << recovered.err;
}

// A warning names a radio by its file's name, which may hold any byte: a control byte
// reaches the terminal escaped, as it does in a failure's message.
TEST_F(Fleet, RosterWarningShowsAControlByteOfARadioNameEscaped) {
  std::filesystem::create_directory(PathOf("fleet"));
  std::vector<std::uint8_t> image = Read("template.bin");
  image[8] ^= 0x01;  // the pins record's word at record byte 4 belongs to no element
  Write("fleet/red\x1B[31m.bin", image);
  const Outcome roster = Run({"fleet", "roster", templatePath_, PathOf("fleet"), "-o", PathOf("roster.csv")});
  ASSERT_EQ(roster.status, 0) << roster.err;
  EXPECT_EQ(roster.err,
            "kavrel: red\\x1B[31m differs from the template in bytes outside all elements, which a roster cannot "
            "carry\n");
}

// Whatever names build takes, check finds every radio by them and roster gives them back,
// with and without ALE maps.
TEST_F(Fleet, EveryNameThatBuildTakesReadsBack) {
  const std::vector<std::string> names{"ale",         "x.bin", "Bravo Two", "c,comma",  "it's",
                                       "caf\xC3\xA9", "-dash", "a.ale.b",   "net.ale2", "UPPER"};
  std::string csv = "name,pins.SelcallID1\n";
  for (std::size_t i = 0; i < names.size(); ++i) {
    csv += Quote(names[i]) + "," + std::to_string(100 + i) + "\n";
  }
  const std::string roster = WriteText("roster.csv", csv);
  const std::string aleTemplate = WriteText("ale.json", R"({"TxOrderwireMessageElement": {"0": "NET"}})");
  for (const bool ale : {false, true}) {
    SCOPED_TRACE(ale ? "with ALE maps" : "images only");
    const std::string folder = PathOf(ale ? "with-ale" : "images");
    std::vector<std::string> build{"fleet", "build", templatePath_, roster, "-o", folder};
    std::vector<std::string> check{"fleet", "check", templatePath_, roster, folder};
    if (ale) {
      build.insert(build.end(), {"--ale", aleTemplate});
      check.insert(check.end(), {"--ale", aleTemplate});
    }
    const Outcome built = Run(build);
    ASSERT_EQ(built.status, 0) << built.err;
    const Outcome checked = Run(check);
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_EQ(checked.out, "10 radios: 10 match, 0 differ, 0 missing\n");
    const Outcome recovered = Run({"fleet", "roster", templatePath_, folder});
    ASSERT_EQ(recovered.status, 0) << recovered.err;
    std::vector<std::string> headers;
    const Plan back = ParseRoster(recovered.out, &headers);
    std::vector<std::string> backNames;
    for (const auto& [name, row] : back) {
      backNames.push_back(name);
    }
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(backNames, sorted);
  }
}

// With --force, a symlink among the radios' files is refused in one line and not followed:
// the file it leads to outside the folder and every radio file stay as they were.
TEST_F(Fleet, ForceRefusesASymlinkInTheFolder) {
  const std::string roster = WriteText("roster.csv", "name,pins.SelcallID1\nalpha,1\nbravo,2\n");
  ASSERT_EQ(Run({"fleet", "build", templatePath_, roster, "-o", PathOf("fleet")}).status, 0);
  const std::vector<std::uint8_t> bravo = Read("fleet/bravo.bin");
  const std::string outside = WriteText("outside.txt", "not a radio");
  std::filesystem::remove(PathOf("fleet/alpha.bin"));
  std::filesystem::create_symlink(outside, PathOf("fleet/alpha.bin"));
  const std::string changed = WriteText("changed.csv", "name,pins.SelcallID1\nalpha,7\nbravo,8\n");
  const Outcome build = Run({"fleet", "build", templatePath_, changed, "-o", PathOf("fleet"), "--force"});
  EXPECT_EQ(build.status, 2);
  EXPECT_EQ(build.err, "kavrel: " + PathOf("fleet/alpha.bin") +
                           ": is a symlink; fleet build replaces only the radios' own files, never a file that a link "
                           "leads to; nothing was written\n");
  EXPECT_EQ(Read("outside.txt"), (std::vector<std::uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'r', 'a', 'd', 'i', 'o'}));
  EXPECT_TRUE(std::filesystem::is_symlink(PathOf("fleet/alpha.bin")));
  EXPECT_EQ(Read("fleet/bravo.bin"), bravo);
}

// The folder's files, by name.
std::map<std::string, std::vector<std::uint8_t>> FilesIn(const std::filesystem::path& folder) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return files;
}

// A seeded roster of 20 radios goes through the workbook form (roster -o roster.xlsx) and
// builds the same fleet again, and the workbook checks clean against it.
TEST_F(Fleet, TwentyRadiosSurviveTheWorkbookForm) {
  const std::string roster = WriteText("roster.csv", RosterCsv(RandomPlan(29, 20, true)));
  ASSERT_EQ(Run({"fleet", "build", templatePath_, roster, "-o", PathOf("fleet")}).status, 0);
  const Outcome written =
      Run({"fleet", "roster", templatePath_, PathOf("fleet"), "--show-secrets", "-o", PathOf("roster.xlsx")});
  ASSERT_EQ(written.status, 0) << written.err;
  const Outcome rebuilt = Run({"fleet", "build", templatePath_, PathOf("roster.xlsx"), "-o", PathOf("again")});
  ASSERT_EQ(rebuilt.status, 0) << rebuilt.err;
  const auto built = FilesIn(PathOf("fleet"));
  EXPECT_EQ(built.size(), 20U);
  EXPECT_EQ(FilesIn(PathOf("again")), built) << "0 differences";
  const Outcome check = Run({"fleet", "check", templatePath_, PathOf("roster.xlsx"), PathOf("fleet")});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
}

// The roster as a program in much of Europe saves it (semicolons, CRLF, a blank row of
// separators, empty trailing columns, the name column headed "Name") or with tabs builds
// the same fleet as the comma form.
TEST_F(Fleet, SemicolonAndTabRostersBuildTheSameFleet) {
  const std::string csv = RosterCsv(RandomPlan(31, 5, true));
  ASSERT_EQ(Run({"fleet", "build", templatePath_, WriteText("comma.csv", csv), "-o", PathOf("comma")}).status, 0);
  std::string european;
  std::string tabs;
  bool quoted = false;
  for (char c : csv) {
    quoted = c == '"' ? !quoted : quoted;
    const bool separator = c == ',' && !quoted;
    european += separator ? std::string(";") : c == '\n' ? std::string(";;\r\n") : std::string(1, c);
    tabs += separator ? '\t' : c;
  }
  european = "Name" + european.substr(4);
  european.insert(european.find('\n', european.find('\n') + 1) + 1, std::string(kColumns.size() + 2, ';') + "\r\n");
  for (const auto& [name, text] : {std::pair{"european", european}, std::pair{"tabs", tabs}}) {
    SCOPED_TRACE(name);
    const Outcome build =
        Run({"fleet", "build", templatePath_, WriteText(std::string(name) + ".csv", text), "-o", PathOf(name)});
    ASSERT_EQ(build.status, 0) << build.err;
    EXPECT_EQ(FilesIn(PathOf(name)), FilesIn(PathOf("comma")));
  }
}

// Radio names that a spreadsheet rewrote ("007" as 7, "12.10" as 12.1) are refused, every
// one by its cell and --force or not, when the folder holds the files of the old names or
// another row has the old name; --accept-rewritten takes them as they stand.
TEST_F(Fleet, RewrittenRadioNamesAreRefused) {
  const std::string first = WriteText("first.csv", "name,pins.SelcallID1\n\"007\",1\n\"12.10\",2\nalpha,3\n");
  ASSERT_EQ(Run({"fleet", "build", templatePath_, first, "-o", PathOf("fleet")}).status, 0);
  const auto built = FilesIn(PathOf("fleet"));
  const std::string resaved = WriteText("resaved.csv", "name,pins.SelcallID1\n7,1\n12.1,2\nalpha,3\n");
  for (const bool force : {false, true}) {
    std::vector<std::string> build{"fleet", "build", templatePath_, resaved, "-o", PathOf("fleet")};
    if (force) {
      build.push_back("--force");
    }
    const Outcome refused = Run(build);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err,
              "kavrel: " + resaved + ": row 2, column A (name): radio name \"7\" looks like radio \"007\" of " +
                  PathOf("fleet/007.bin") +
                  " rewritten by a spreadsheet program; format the column as text and type it again, or "
                  "--accept-rewritten stores \"7\" as it stands in the sheet\n"
                  "kavrel: " +
                  resaved + ": row 3, column A (name): radio name \"12.1\" looks like radio \"12.10\" of " +
                  PathOf("fleet/12.10.bin") +
                  " rewritten by a spreadsheet program; format the column as text and type it again, or "
                  "--accept-rewritten stores \"12.1\" as it stands in the sheet\n");
    EXPECT_EQ(FilesIn(PathOf("fleet")), built) << "nothing written";
  }
  const Outcome again = Run({"fleet", "build", templatePath_, first, "-o", PathOf("fleet"), "--force"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.err, "");

  const std::string both = WriteText("both.csv", "name\n\"0100\"\n100\n");
  const Outcome rows = Run({"fleet", "build", templatePath_, both, "-o", PathOf("new")});
  EXPECT_EQ(rows.status, 2);
  EXPECT_EQ(rows.err.rfind("kavrel: " + both +
                               ": row 3, column A (name): radio name \"100\" looks like the name in "
                               "row 2, \"0100\" rewritten by a spreadsheet program;",
                           0),
            0U)
      << rows.err;
  EXPECT_FALSE(Exists("new"));
  const Outcome accepted =
      Run({"fleet", "build", templatePath_, resaved, "-o", PathOf("fleet"), "--force", "--accept-rewritten"});
  EXPECT_EQ(accepted.status, 0) << accepted.err;
  EXPECT_TRUE(Exists("fleet/7.bin") && Exists("fleet/007.bin"));
}

// A template may be a JSON document, applied onto a zero image.
TEST_F(Fleet, TemplateFromADocument) {
  const std::string document = WriteText("template.json", R"({"channels": {"3": {"RXFrequency": 7100000}}})");
  const std::string roster = WriteText("roster.csv", "name,pins.SelcallID1\nalpha,513\n");
  ASSERT_EQ(Run({"fleet", "build", document, roster, "-o", PathOf("fleet")}).status, 0);
  std::vector<std::uint8_t> expected(32768, 0);
  // Channel 3 at 12200 + 3 x 16, RXFrequency in record bytes 4 to 7; SelcallID1 in pins bytes
  // 10 and 11 (the high half of the word at record byte 8; the record begins at image byte 4).
  const std::uint32_t frequency = 7100000;
  for (int i = 0; i < 4; ++i) {
    expected[12200 + 48 + 4 + i] = static_cast<std::uint8_t>(frequency >> (8 * i));
  }
  expected[4 + 8 + 2] = 0x01;
  expected[4 + 8 + 3] = 0x02;
  EXPECT_EQ(Read("fleet/alpha.bin"), expected);
  const std::string broken = WriteText("broken.json", R"({"channels": )");
  const Outcome build = Run({"fleet", "build", broken, roster, "-o", PathOf("other")});
  EXPECT_EQ(build.status, 2);
  EXPECT_NE(build.err.find("broken.json"), std::string::npos) << build.err;
}

}  // namespace
}  // namespace kavrel::test

namespace kavrel::test {
namespace {

std::string Hex(std::size_t bytes, const std::string& pair) {
  std::string hex;
  for (std::size_t i = 0; i < bytes; ++i) {
    hex += pair;
  }
  return hex;
}

// ALE columns go through the workbook form too: hexadecimal values stay texts (all zeros
// is no number 0), a one-byte setting is a number; the same images and maps are built again.
TEST_F(Fleet, AleColumnsSurviveTheWorkbookForm) {
  const std::string aleTemplate = WriteText("ale.json", R"({"Records": [
      {"AddressTableElement": {"0": ")" + Hex(46, "11") + R"("}},
      {"CallSettings": {"ScanListSelection": 3}}]})");
  const std::string roster = WriteText("roster.csv",
                                       "name,ale.AddressTableElement[0],ale.CallSettings.ScanListSelection\n"
                                       "\"007\"," +
                                           Hex(46, "00") + ",9\nunit-2," + Hex(46, "0A") + ",\n");
  ASSERT_EQ(Run({"fleet", "build", templatePath_, roster, "--ale", aleTemplate, "-o", PathOf("first")}).status, 0);
  const Outcome written =
      Run({"fleet", "roster", templatePath_, PathOf("first"), "--ale", aleTemplate, "-o", PathOf("back.xlsx")});
  ASSERT_EQ(written.status, 0) << written.err;
  const Outcome again =
      Run({"fleet", "build", templatePath_, PathOf("back.xlsx"), "--ale", aleTemplate, "-o", PathOf("second")});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(FilesIn(PathOf("first")).size(), 4U);
  EXPECT_EQ(FilesIn(PathOf("second")), FilesIn(PathOf("first")));
}

// With an ALE template every radio also gets NAME.ale.bin: the template's map with the row's
// ALE values, the same bytes as kavrel ale build of the document edited by hand; check
// names a drifted setting by its column path and a missing map.
TEST_F(Fleet, AleMapsFromTheTemplateAndTheRow) {
  const std::string aleTemplate = WriteText("ale.json", R"({"Records": [
      {"AddressTableElement": {"0": ")" + Hex(46, "11") + R"("}},
      {"TxOrderwireMessageElement": {"0": "HELLO NET"}},
      {"CallSettings": {"ScanListSelection": 3}}]})");
  const std::string roster =
      WriteText("roster.csv",
                "name,pins.SelcallID1,ale.AddressTableElement[1],ale.CallSettings.ScanListSelection,"
                "ale.TxOrderwireMessageElement[0]\n"
                "alpha,1," +
                    Hex(46, "AB") +
                    ",5,HI ALPHA\n"
                    "bravo,2,,,\n");
  Outcome build = Run({"fleet", "build", templatePath_, roster, "--ale", aleTemplate, "-o", PathOf("fleet")});
  ASSERT_EQ(build.status, 0) << build.err;

  const std::string alphaDocument = WriteText("alpha.json", R"({"Records": [
      {"AddressTableElement": {"0": ")" + Hex(46, "11") + R"("}},
      {"TxOrderwireMessageElement": {"0": "HI ALPHA"}},
      {"CallSettings": {"ScanListSelection": 5}},
      {"AddressTableElement": {"1": ")" + Hex(46, "AB") + R"("}}]})");
  ASSERT_EQ(Run({"ale", "build", alphaDocument, "-o", PathOf("alpha-expected.bin")}).status, 0);
  ASSERT_EQ(Run({"ale", "build", aleTemplate, "-o", PathOf("bravo-expected.bin")}).status, 0);
  EXPECT_EQ(Read("fleet/alpha.ale.bin"), Read("alpha-expected.bin"));
  EXPECT_EQ(Read("fleet/bravo.ale.bin"), Read("bravo-expected.bin"));
  EXPECT_EQ(Run({"fleet", "check", templatePath_, roster, "--ale", aleTemplate, PathOf("fleet")}).status, 0);

  // bravo's map rebuilt with another setting; alpha's map gone.
  const std::string drifted = WriteText("drifted.json", R"({"Records": [
      {"AddressTableElement": {"0": ")" + Hex(46, "11") + R"("}},
      {"TxOrderwireMessageElement": {"0": "HELLO NET"}},
      {"CallSettings": {"ScanListSelection": 4}}]})");
  ASSERT_EQ(Run({"ale", "build", drifted, "-o", PathOf("drifted.bin")}).status, 0);
  Write("fleet/bravo.ale.bin", Read("drifted.bin"));
  std::filesystem::remove(PathOf("fleet/alpha.ale.bin"));
  const Outcome check = Run({"fleet", "check", templatePath_, roster, "--ale", aleTemplate, PathOf("fleet")});
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("  ale.CallSettings.ScanListSelection: 3 -> 4"), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("alpha.ale.bin: planned -> missing"), std::string::npos) << check.out;
}

// fleet check --ale reports how each radio's map drifted, record by record, and goes on to
// the next radio: a changed value by its column path, a record lost, added, damaged or moved,
// a missing map and one too long to be a map; exit 1.
TEST_F(Fleet, CheckReportsEveryKindOfAleDrift) {
  const auto records = [](const std::vector<std::string>& entries) {
    std::string document = R"({"Records": [)";
    for (std::size_t i = 0; i < entries.size(); ++i) {
      document += (i == 0 ? "" : ", ") + entries[i];
    }
    return document + "]}";
  };
  const std::string a0 = R"({"AddressTableElement": {"0": ")" + Hex(46, "11") + R"("}})";
  const std::string a1 = R"({"AddressTableElement": {"1": ")" + Hex(46, "22") + R"("}})";
  const std::string message = R"({"TxOrderwireMessageElement": {"0": "HELLO NET"}})";
  const std::string call = R"({"CallSettings": {"ScanListSelection": 3}})";
  const std::string a2 = R"({"AddressTableElement": {"2": ")" + Hex(46, "33") + R"("}})";
  const std::string aleTemplate = WriteText("ale.json", records({a0, a1, message, call, a2}));
  std::string csv = "name,pins.SelcallID1\n";
  const std::vector<std::string> radios{"lost", "added", "moved", "changed", "damaged", "missing", "long", "same"};
  for (std::size_t r = 0; r < radios.size(); ++r) {
    csv += radios[r] + "," + std::to_string(r) + "\n";
  }
  const std::string roster = WriteText("roster.csv", csv);
  ASSERT_EQ(Run({"fleet", "build", templatePath_, roster, "--ale", aleTemplate, "-o", PathOf("fleet")}).status, 0);

  const auto replace = [&](const std::string& radio, const std::vector<std::string>& entries) {
    const std::string document = WriteText(radio + ".json", records(entries));
    ASSERT_EQ(Run({"ale", "build", document, "-o", PathOf("fleet/" + radio + ".ale.bin")}).status, 0);
  };
  replace("lost", {a0, message, call, a2});
  replace("added", {a0, a1, message, call, a2, R"({"AddressTableElement": {"9": ")" + Hex(46, "AB") + R"("}})"});
  replace("moved", {a2, a0, a1, message, call});
  replace("changed", {a0, a1, R"({"TxOrderwireMessageElement": {"0": "HELLO ALL"}})",
                      R"({"CallSettings": {"ScanListSelection": 4}})", a2});
  std::vector<std::uint8_t> damaged = Read("fleet/damaged.ale.bin");
  damaged[5] = 'Z';  // a header character of the first record
  Write("fleet/damaged.ale.bin", damaged);
  std::filesystem::remove(PathOf("fleet/missing.ale.bin"));
  Write("fleet/long.ale.bin", std::vector<std::uint8_t>(40000, 0xFF));

  const Outcome check = Run({"fleet", "check", templatePath_, roster, "--ale", aleTemplate, PathOf("fleet")});
  EXPECT_EQ(check.status, 1) << check.err;
  EXPECT_EQ(check.err, "");
  const std::vector<std::string> lines{
      "lost: 1 difference (" + PathOf("fleet/lost.ale.bin") + ")\n",
      "  ale.AddressTableElement[1]: record lost (planned \"" + Hex(46, "22") + "\")\n",
      "added: 1 difference",
      "  ale.AddressTableElement[9]: record added (\"" + Hex(46, "AB") + "\")\n",
      "moved: 1 difference",
      "  ale.AddressTableElement[2]: moved from record 5 to record 1 of the map\n",
      "changed: 2 differences",
      "  ale.TxOrderwireMessageElement[0]: \"HELLO NET\" -> \"HELLO ALL\"\n",
      "  ale.CallSettings.ScanListSelection: 3 -> 4\n",
      "damaged: 2 differences",
      "  ale record 1 at byte 0: damaged (byte 5 of the record is not a hexadecimal digit): \\xFF0004Z",
      "  ale.AddressTableElement[0]: record lost (planned \"" + Hex(46, "11") + "\")\n",
      "missing.ale.bin: planned -> missing\n",
      "long: 1 difference",
      "  ALE map: " + PathOf("fleet/long.ale.bin") + ": holds 40000 bytes, but an ALE map holds at most 32768 bytes\n",
      "8 radios: 1 match, 7 differ, 0 missing\n"};
  std::size_t from = 0;
  for (const std::string& line : lines) {
    const std::size_t at = check.out.find(line, from);
    EXPECT_NE(at, std::string::npos) << "after offset " << from << ": " << line << "\n" << check.out;
    from = at == std::string::npos ? from : at + line.size();
  }

  const Outcome json = Run({"fleet", "check", templatePath_, roster, "--ale", aleTemplate, PathOf("fleet"), "--json"});
  EXPECT_EQ(json.status, 1);
  const Json report = Json::parse(json.out);
  const auto changes = [&](std::size_t radio) {
    std::vector<std::string> kinds;
    for (const Json& difference : report["radios"][radio]["differences"]) {
      kinds.push_back(difference.value("change", "value"));
    }
    return kinds;
  };
  EXPECT_EQ(changes(0), std::vector<std::string>{"lost"});
  EXPECT_EQ(changes(1), std::vector<std::string>{"added"});
  EXPECT_EQ(changes(2), std::vector<std::string>{"moved"});
  EXPECT_EQ(changes(3), (std::vector<std::string>{"value", "value"}));
  EXPECT_EQ(changes(4), (std::vector<std::string>{"damaged", "lost"}));
  EXPECT_EQ(changes(6), std::vector<std::string>{"unreadable"});
  EXPECT_EQ(report["radios"][0]["differences"][0]["expected"], Hex(46, "22"));
  EXPECT_EQ(report["radios"][2]["differences"][0]["expected"], 5);
  EXPECT_EQ(report["radios"][2]["differences"][0]["found"], 1);
  EXPECT_EQ(report["radios"][3]["differences"][1]["found"], 4);
  EXPECT_EQ(report["radios"][7]["status"], "matches");
}

// build -> roster -> build gives the same images and the same ALE maps: fleet roster --ale
// gives back every ALE value in which a radio's map differs from the template's (a changed
// element, message or setting, and an element the template lacks), and names a radio whose
// map a roster cannot carry.
TEST_F(Fleet, RosterWithAleColumnsBuildsTheSameMapsAgain) {
  const std::string aleTemplate = WriteText("ale.json", R"({"Records": [
      {"AddressTableElement": {"0": ")" + Hex(46, "11") + R"("}},
      {"AddressTableElement": {"1": ")" + Hex(46, "22") + R"("}},
      {"TxOrderwireMessageElement": {"0": "HELLO NET"}},
      {"CallSettings": {"ScanListSelection": 3}}]})");
  std::mt19937_64 random(31);
  const auto hex = [&] {
    std::string text;
    for (int i = 0; i < 92; ++i) {
      text += "0123456789ABCDEF"[random() % 16];
    }
    return text;
  };
  const auto blankOr = [&](const std::string& value) { return random() % 3 == 0 ? std::string() : value; };
  std::string csv =
      "name,pins.SelcallID1,ale.AddressTableElement[1],ale.TxOrderwireMessageElement[0],"
      "ale.CallSettings.ScanListSelection,ale.AddressTableElement[9]\n";
  for (int r = 0; r < 12; ++r) {
    csv += "unit-" + std::to_string(r) + "," + std::to_string(random() % 65536) + "," + blankOr(hex()) + "," +
           blankOr("MSG " + std::to_string(random() % 1000)) + "," + blankOr(std::to_string(random() % 256)) + "," +
           blankOr(hex()) + "\n";
  }
  const std::string roster = WriteText("roster.csv", csv);
  ASSERT_EQ(Run({"fleet", "build", templatePath_, roster, "--ale", aleTemplate, "-o", PathOf("first")}).status, 0);
  const Outcome recovered =
      Run({"fleet", "roster", templatePath_, PathOf("first"), "--ale", aleTemplate, "-o", PathOf("back.csv")});
  ASSERT_EQ(recovered.status, 0) << recovered.err;
  EXPECT_EQ(recovered.err, "");
  const Outcome again =
      Run({"fleet", "build", templatePath_, PathOf("back.csv"), "--ale", aleTemplate, "-o", PathOf("second")});
  ASSERT_EQ(again.status, 0) << again.err;
  std::vector<std::string> first;
  for (const auto& entry : std::filesystem::directory_iterator(PathOf("first"))) {
    first.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(first.size(), 24u);
  for (const std::string& file : first) {
    SCOPED_TRACE(file);
    EXPECT_EQ(Read("second/" + file), Read("first/" + file));
  }

  // A map that lost a record cannot be carried by a roster: the radio is named.
  const std::string lost = WriteText("lost.json", R"({"Records": [
      {"AddressTableElement": {"0": ")" + Hex(46, "11") +
                                                      R"("}},
      {"TxOrderwireMessageElement": {"0": "HELLO NET"}},
      {"CallSettings": {"ScanListSelection": 3}}]})");
  ASSERT_EQ(Run({"ale", "build", lost, "-o", PathOf("first/unit-4.ale.bin")}).status, 0);
  const Outcome named = Run({"fleet", "roster", templatePath_, PathOf("first"), "--ale", aleTemplate});
  EXPECT_EQ(named.status, 0);
  EXPECT_NE(named.err.find("kavrel: unit-4: its ALE map differs from the template in ale.AddressTableElement[1] in "
                           "a way that a roster cannot carry"),
            std::string::npos)
      << named.err;
}

// ALE columns are checked like the others: a value of the wrong length, a group the
// template lacks, an unknown item and an ALE column without an ALE template write nothing.
TEST_F(Fleet, BadAleColumnsWriteNothing) {
  const std::string aleTemplate =
      WriteText("ale.json", R"({"AddressTableElement": {"0": ")" + Hex(46, "00") + R"("}})");
  struct Case {
    std::string roster;
    bool withAle;
    std::string message;
  };
  const std::vector<Case> cases{
      {"name,ale.AddressTableElement[1]\nalpha,ABCD\n", true,
       "roster.csv: row 2, column B (alpha, ale.AddressTableElement[1]): holds 2 bytes, the item takes exactly 46"},
      {"name,pins.SelcallID1,ale.TxOrderwireMessageElement[0]\nalpha,1,\nbravo,2," + std::string(91, 'M') + "\n", true,
       "roster.csv: row 3, column C (bravo, ale.TxOrderwireMessageElement[0]): message of 91 bytes"},
      {"name,ale.SystemSettings.ScanRate\nalpha,1\n", true, "holds no SystemSettings group"},
      {"name,ale.AdressTableElement[1]\nalpha,1\n", true, "did you mean \"AddressTableElement\""},
      {"name,ale.SystemSettings.ScanRat\nalpha,1\n", true, "did you mean \"ScanRate\""},
      {"name,ale.AddressTableElement[256]\nalpha,1\n", true, "0 to 255"},
      {"name,ale.AddressTableElement[1]\nalpha," + Hex(46, "00") + "\n", false, "--ale"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roster);
    const std::string roster = WriteText("roster.csv", c.roster);
    std::vector<std::string> arguments{"fleet", "build", templatePath_, roster, "-o", PathOf("fleet")};
    if (c.withAle) {
      arguments.insert(arguments.end(), {"--ale", aleTemplate});
    }
    const Outcome build = Run(arguments);
    EXPECT_EQ(build.status, 2);
    EXPECT_NE(build.err.find(c.message), std::string::npos) << build.err;
    EXPECT_FALSE(Exists("fleet"));
  }
}

}  // namespace
}  // namespace kavrel::test

namespace kavrel::test {
namespace {

// The README's worked example: the three-radio roster of examples/fleet on the sample image
// builds, checks clean, and checks with exit 1 and the shown lines after one change.
TEST_F(Fleet, ReadmeExampleRunsAsShown) {
  const std::filesystem::path examples = std::filesystem::path(KAVREL_SAMPLE_IMAGE).parent_path();
  const std::string sample = KAVREL_SAMPLE_IMAGE;
  const std::string roster = (examples / "fleet" / "roster.csv").string();
  const std::string fleet = PathOf("fleet");
  ASSERT_EQ(Run({"fleet", "build", sample, roster, "-o", fleet}).status, 0);
  EXPECT_TRUE(Exists("fleet/base-camp.bin") && Exists("fleet/field-1.bin") && Exists("fleet/field-2.bin"));
  Outcome check = Run({"fleet", "check", sample, roster, fleet});
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.out, "3 radios: 3 match, 0 differ, 0 missing\n");
  ASSERT_EQ(
      Run({"set", PathOf("fleet/field-2.bin"), "channels[3].RXFrequency", "7100000", "-o", PathOf("fleet/field-2.bin")})
          .status,
      0);
  check = Run({"fleet", "check", sample, roster, fleet});
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out, "field-2: 1 difference (" + PathOf("fleet/field-2.bin") +
                           ")\n"
                           "  channels[3].RXFrequency: 8291000 -> 7100000\n"
                           "3 radios: 2 match, 1 differ, 0 missing\n");
  const Outcome again = Run({"fleet", "roster", sample, fleet});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out,
            "name,pins.SelcallID1,pins.SelcallSixDigitID,pins.MMSIID,channels[3].RXFrequency,idbook[0].Label\n"
            "\"base-camp\",1201,401201,\"503123456\",8291000,\"Field 1\"\n"
            "\"field-1\",1202,401202,\"503123457\",8291000,\"Base camp\"\n"
            "\"field-2\",1203,401203,\"503123458\",7100000,\"Base camp\"\n");
  EXPECT_EQ(again.err, "kavrel: left out 1 secret column (pins.PowerOnPin); --show-secrets includes PINs and codes\n");
}

}  // namespace
}  // namespace kavrel::test
