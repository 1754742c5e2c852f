// kavrel and spreadsheet programs: the sample image through the workbook form and back, the
// CSV forms that programs save (semicolons, CRLF, a byte order mark, blank rows, empty
// trailing columns), and the texts a program rewrites, refused by their cell. Where
// Gnumeric's ssconvert is installed, a workbook goes through another program's form and a
// CSV through the program's own reading, as a technician's files do.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>

#include "kavrel/kavrel_process.h"

namespace kavrel::test {
namespace {

class Spreadsheets : public KavrelTool {
 protected:
  std::string Text(const std::string& name) const {
    const std::vector<std::uint8_t> bytes = Read(name);
    return {bytes.begin(), bytes.end()};
  }
  // The sample image's phone book as dump writes it (its numbers begin with 0).
  std::string PhoneBookCsv() {
    const Outcome dump = Run({"dump", KAVREL_SAMPLE_IMAGE, "--csv", "phonebook", "-o", PathOf("phonebook.csv")});
    EXPECT_EQ(dump.status, 0) << dump.err;
    return Text("phonebook.csv");
  }
  const std::string sample_ = KAVREL_SAMPLE_IMAGE;
};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

TEST_F(Spreadsheets, TheSampleImageSurvivesTheWorkbookForm) {
  for (const bool secrets : {false, true}) {
    SCOPED_TRACE(secrets ? "with secrets" : "secrets left out");
    std::vector<std::string> dump{"dump", sample_, "-o", PathOf("plan.xlsx")};
    if (secrets) {
      dump.push_back("--show-secrets");
    }
    const Outcome dumped = Run(dump);
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    EXPECT_EQ(dumped.err, secrets ? ""
                                  : "kavrel: left out 6 secret columns of the pins sheet; --show-secrets "
                                    "includes them\n");
    const Outcome applied = Run({"apply", sample_, PathOf("plan.xlsx"), "-o", PathOf("back.bin")});
    ASSERT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(Read("back.bin"), Read(sample_)) << "0 differences";
  }
  // A workbook by --format whatever the file is called; never to standard output or beside --csv.
  ASSERT_EQ(Run({"dump", sample_, "--format", "xlsx", "-o", PathOf("plan.dat")}).status, 0);
  ASSERT_EQ(Run({"apply", sample_, PathOf("plan.dat"), "-o", PathOf("back.bin")}).status, 0);
  EXPECT_EQ(Read("back.bin"), Read(sample_));
  const Outcome toTerminal = Run({"dump", sample_, "--format", "xlsx"});
  EXPECT_EQ(toTerminal.status, 2);
  EXPECT_EQ(toTerminal.err, "kavrel: a workbook is a file: name it with -o FILE.xlsx\n");
  EXPECT_EQ(Run({"dump", sample_, "--csv", "labels", "-o", PathOf("x.xlsx")}).status, 2);
  EXPECT_FALSE(Exists("x.xlsx"));
}

// What a workbook holds beyond kavrel's sheets is refused by name before anything is written:
// a sheet that names no family for apply, more than one sheet for a roster.
TEST_F(Spreadsheets, ForeignSheetsAreRefusedByName) {
  ASSERT_EQ(Run({"fleet", "build", sample_, WriteText("r.csv", "name\nalpha\n"), "-o", PathOf("fleet")}).status, 0);
  ASSERT_EQ(Run({"fleet", "roster", sample_, PathOf("fleet"), "-o", PathOf("roster.xlsx")}).status, 0);
  const Outcome apply = Run({"apply", sample_, PathOf("roster.xlsx"), "-o", PathOf("out.bin")});
  EXPECT_EQ(apply.status, 2);
  EXPECT_EQ(apply.err.rfind("kavrel: " + PathOf("roster.xlsx") + ": sheet roster, cell A1: unknown family \"name\"", 0),
            0U)
      << apply.err;
  ASSERT_EQ(Run({"dump", sample_, "-o", PathOf("plan.xlsx")}).status, 0);
  const Outcome build = Run({"fleet", "build", sample_, PathOf("plan.xlsx"), "-o", PathOf("more")});
  EXPECT_EQ(build.status, 2);
  EXPECT_EQ(build.err, "kavrel: " + PathOf("plan.xlsx") +
                           ": 12 sheets hold cells; a roster is one sheet (remove the others or move them to another "
                           "file)\n");
  const Outcome named = Run({"apply", sample_, WriteText("text.xlsx", "labels,label\n3,x\n"), "-o", PathOf("out.bin")});
  EXPECT_EQ(named.err, "kavrel: " + PathOf("text.xlsx") +
                           ": not a workbook (.xlsx): it does not begin as one (a zip archive) does\n");
  EXPECT_FALSE(Exists("out.bin") || Exists("more"));
}

TEST_F(Spreadsheets, TextsLookingRewrittenAreRefusedByTheirCell) {
  const std::string csv = PhoneBookCsv();
  ASSERT_NE(csv.find("0,\"Base office\",\"0755501234\"\n"), std::string::npos) << "texts quoted:\n" << csv;
  // As a program saves it when it took the numbers for numbers.
  WriteText("saved.csv", std::regex_replace(csv, std::regex("\"0([0-9]+)\""), "$1"));
  const Outcome refused = Run({"apply", sample_, PathOf("saved.csv"), "-o", PathOf("out.bin")});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err.rfind("kavrel: " + PathOf("saved.csv") +
                                  ": row 2, column C (Number): \"755501234\" looks like the text \"0755501234\" "
                                  "rewritten by a spreadsheet program (leading zeros dropped)",
                              0),
            0U)
      << refused.err;
  EXPECT_FALSE(Exists("out.bin"));
  const Outcome accepted = Run({"apply", sample_, PathOf("saved.csv"), "--accept-rewritten", "-o", PathOf("out.bin")});
  ASSERT_EQ(accepted.status, 0) << accepted.err;
  EXPECT_EQ(Run({"get", PathOf("out.bin"), "phonebook[0].Number"}).out, "\"755501234\"\n");
}

// A text cut to its field by --truncate is, applied again, the text already there: no rewrite.
TEST_F(Spreadsheets, ATruncatedTextAppliedAgainChangesNothing) {
  const std::string csv = WriteText("long.csv", "phonebook,Number\n7,000184467-61600000000JJJ\n");
  const Outcome once = Run({"apply", sample_, csv, "--truncate", "-o", PathOf("once.bin")});
  ASSERT_EQ(once.status, 0) << once.err;
  const Outcome again = Run({"apply", PathOf("once.bin"), csv, "--truncate", "-o", PathOf("twice.bin")});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(Read("twice.bin"), Read("once.bin"));
}

// The CSV a program in much of Europe saves: semicolons, CRLF, a byte order mark, blank
// rows of separators and empty columns after the last header; it applies as the plain form.
TEST_F(Spreadsheets, ProgramsCsvFormsApplyAsTheCommaForm) {
  const std::string csv = Replaced(PhoneBookCsv(), "\"Workshop\"", "\"Yard\"");
  WriteText("comma.csv", csv);
  ASSERT_EQ(Run({"apply", sample_, PathOf("comma.csv"), "-o", PathOf("comma.bin")}).status, 0);
  std::string european = "\xEF\xBB\xBF" + Replaced(Replaced(csv, ",", ";"), "\n", ";;\r\n");
  european.insert(european.find("\r\n") + 2, ";;;;\r\n;;;;\r\n");
  WriteText("european.csv", european);
  const Outcome applied = Run({"apply", sample_, PathOf("european.csv"), "-o", PathOf("european.bin")});
  ASSERT_EQ(applied.status, 0) << applied.err;
  EXPECT_EQ(Read("european.bin"), Read("comma.bin"));
  WriteText("tabs.csv", Replaced(csv, ",", "\t"));
  ASSERT_EQ(Run({"apply", sample_, PathOf("tabs.csv"), "-o", PathOf("tabs.bin")}).status, 0);
  EXPECT_EQ(Read("tabs.bin"), Read("comma.bin"));
}

#ifdef KAVREL_SSCONVERT
// Gnumeric opens our workbook, saves it in its own form (OpenDocument) and back as a
// workbook of its making, which applies with 0 differences; the CSV it saves from our
// quoted CSV lost the phone book's leading zeros, which apply refuses by the cell.
TEST_F(Spreadsheets, AnotherProgramsWorkbookAndCsvAreReadAsTheyAre) {
  const auto convert = [&](const std::string& from, const std::string& to) {
    const std::string command =
        std::string(KAVREL_SSCONVERT) + " '" + PathOf(from) + "' '" + PathOf(to) + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  };
  ASSERT_EQ(Run({"dump", sample_, "--show-secrets", "-o", PathOf("plan.xlsx")}).status, 0);
  convert("plan.xlsx", "plan.ods");
  convert("plan.ods", "gnumeric.xlsx");
  const Outcome applied = Run({"apply", sample_, PathOf("gnumeric.xlsx"), "-o", PathOf("back.bin")});
  ASSERT_EQ(applied.status, 0) << applied.err;
  EXPECT_EQ(Read("back.bin"), Read(sample_));
  const Outcome openDocument = Run({"apply", sample_, PathOf("plan.ods"), "-o", PathOf("ods.bin")});
  EXPECT_EQ(openDocument.err,
            "kavrel: " + PathOf("plan.ods") + ": is an OpenDocument file; save it as a workbook (.xlsx) or as CSV\n");

  PhoneBookCsv();
  convert("phonebook.csv", "resaved.csv");
  const Outcome refused = Run({"apply", sample_, PathOf("resaved.csv"), "-o", PathOf("out.bin")});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("row 2, column C (Number): \"755501234\" looks like the text \"0755501234\""),
            std::string::npos)
      << refused.err;
}
#endif

// A release or a reproducible build sets SOURCE_DATE_EPOCH: a workbook made then carries that
// date as its creation date, so the same image gives the same bytes at any time, and another
// date gives other bytes (the date is really written, not left out).
TEST_F(Spreadsheets, AWorkbookIsDatedFromSourceDateEpoch) {
  const auto dumpAt = [this](const char* epoch, const std::string& name) {
    setenv("SOURCE_DATE_EPOCH", epoch, 1);
    const Outcome dump = Run({"dump", sample_, "-o", PathOf(name)});
    unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_EQ(dump.status, 0) << dump.err;
    return Read(name);
  };
  const std::vector<std::uint8_t> first = dumpAt("1700000000", "first.xlsx");
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // past the clock's next second
  EXPECT_EQ(dumpAt("1700000000", "again.xlsx"), first);
  EXPECT_NE(dumpAt("1600000000", "other.xlsx"), first);
}

}  // namespace
}  // namespace kavrel::test
