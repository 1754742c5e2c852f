// Sheets as spreadsheet programs save them, applied and built by the kavrel executable: the
// files in saved_sheets/ were saved by the programs themselves (the CSV files by Gnumeric's
// ssconvert and by LibreOffice in English and German settings from awkward_labels.csv, the
// workbooks through openpyxl and LibreOffice; make_saved_sheets.py makes them all). Every
// value a program changed is refused by its cell, every bad cell of a run named at once, and
// nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "kavrel/kavrel_process.h"

namespace kavrel::test {
namespace {

const std::string kSaved = KAVREL_SAVED_SHEETS;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// The label column of a labels CSV by row number (2 is the first slot): the cell after the
// index, separated by a comma or a semicolon, its quotes taken off.
std::map<std::size_t, std::string> LabelsByRow(const std::string& csv) {
  std::map<std::size_t, std::string> labels;
  const std::vector<std::string> lines = Lines(csv);
  for (std::size_t row = 2; row <= lines.size(); ++row) {
    std::string cell = lines[row - 1].substr(lines[row - 1].find_first_of(",;") + 1);
    if (cell.size() >= 2 && cell.front() == '"') {
      std::string text;
      for (std::size_t i = 1; i + 1 < cell.size(); ++i) {
        text += cell[i];
        i += cell[i] == '"' ? 1 : 0;
      }
      cell = text;
    }
    labels[row] = cell;
  }
  return labels;
}

class SavedSheets : public KavrelTool {
 protected:
  std::string Text(const std::string& path) const {
    const std::vector<std::uint8_t> bytes = ReadPath(path);
    return {bytes.begin(), bytes.end()};
  }
  static std::vector<std::uint8_t> ReadPath(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::vector<std::uint8_t> bytes;
    if (file != nullptr) {
      for (int c; (c = std::fgetc(file)) != EOF;) {
        bytes.push_back(static_cast<std::uint8_t>(c));
      }
      std::fclose(file);
    }
    return bytes;
  }
  // The sample image with the awkward texts of awkward_labels.csv in labels 0 to 21.
  std::string AwkwardImage() {
    const Outcome made = Run({"apply", sample_, kSaved + "/awkward_labels.csv", "-o", PathOf("awkward.bin")});
    EXPECT_EQ(made.status, 0) << made.err;
    return PathOf("awkward.bin");
  }
  // Applies the CSV that a program saved from `given` onto the awkward image: every label the
  // program changed is refused by its cell, with the old text, and nothing else; nothing is
  // written.
  void ExpectEveryChangedLabelRefused(const std::string& given, const std::string& saved) {
    SCOPED_TRACE(saved);
    const std::map<std::size_t, std::string> original = LabelsByRow(Text(given));
    const std::map<std::size_t, std::string> found = LabelsByRow(Text(saved));
    ASSERT_EQ(found.size(), original.size());
    const Outcome refused = Run({"apply", PathOf("awkward.bin"), saved, "-o", PathOf("refused.bin")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_FALSE(Exists("refused.bin"));
    const std::vector<std::string> lines = Lines(refused.err);
    std::size_t changed = 0;
    for (const auto& [row, text] : original) {
      if (found.at(row) == text) {
        EXPECT_EQ(refused.err.find(": row " + std::to_string(row) + ","), std::string::npos) << "row " << row;
        continue;
      }
      ++changed;
      // The line of the cell (its text as messages show it: "50,00\xC2\xA0%") names the old text.
      const std::string place = "kavrel: " + saved + ": row " + std::to_string(row) + ", column B (label): \"";
      const auto line =
          std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(place); });
      ASSERT_NE(line, lines.end()) << place << "\n" << refused.err;
      EXPECT_NE(line->find("\" looks like the text \"" + text + "\" rewritten by a spreadsheet program ("),
                std::string::npos)
          << *line;
    }
    EXPECT_GE(changed, 8U) << "the program changed the texts it takes for numbers, dates and times";
    EXPECT_EQ(lines.size(), changed) << refused.err;
    const Outcome accepted =
        Run({"apply", PathOf("awkward.bin"), saved, "--accept-rewritten", "--truncate", "-o", PathOf("accepted.bin")});
    EXPECT_EQ(accepted.status, 0) << accepted.err;
  }
  const std::string sample_ = KAVREL_SAMPLE_IMAGE;
};

TEST_F(SavedSheets, EveryTextAProgramRewroteIsRefusedByItsCell) {
  AwkwardImage();
  const Outcome dump = Run({"dump", PathOf("awkward.bin"), "--csv", "labels"});
  ASSERT_EQ(dump.status, 0);
  EXPECT_EQ(dump.out.substr(0, Text(kSaved + "/awkward_labels.csv").size()), Text(kSaved + "/awkward_labels.csv"))
      << "the programs were given what dump writes";
  for (const char* program : {"gnumeric.csv", "libreoffice_english.csv", "libreoffice_english_detected_numbers.csv",
                              "libreoffice_german_detected_numbers.csv"}) {
    ExpectEveryChangedLabelRefused(kSaved + "/awkward_labels.csv", kSaved + "/" + program);
  }
}

// A copy of a sheet (a backup before editing) would apply its old values over the edits,
// shown or hidden: refused naming the sheets, and nothing written.
TEST_F(SavedSheets, ACopyOfASheetIsRefusedNamingIt) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"copied_sheet.xlsx",
       ": sheets \"labels\" and \"labels (2)\" both hold the labels family; delete the copy or move it to another "
       "file (a workbook holds each family in one sheet)\n"},
      {"hidden_copy.xlsx",
       ": sheet labels (2): the sheet is hidden and holds the labels family; delete it if it is a copy, or show it "
       "(a workbook holds each family in one sheet, shown)\n"},
  };
  for (const auto& [book, message] : cases) {
    SCOPED_TRACE(book);
    const Outcome refused = Run({"apply", sample_, kSaved + "/" + book, "-o", PathOf("out.bin")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "kavrel: " + kSaved + "/" + book + message);
    EXPECT_FALSE(Exists("out.bin"));
  }
}

// A number cell where the catalog has a text is refused by its cell whether or not the image
// held a text there (slot 5 of the phone book is empty): in apply and in a roster's name and
// text columns alike.
TEST_F(SavedSheets, NumberCellsWhereTextsBelongAreRefused) {
  const std::string book = kSaved + "/number_cells.xlsx";
  const Outcome refused = Run({"apply", sample_, book, "-o", PathOf("out.bin")});
  EXPECT_EQ(refused.status, 2);
  const std::string advice = "; format the column as text and type it again, or --accept-rewritten stores ";
  EXPECT_EQ(refused.err, "kavrel: " + book + ": sheet phonebook, cell C2 (Number): holds the number 755501234 " +
                             "where a text belongs" + advice + "\"755501234\" as it stands in the sheet\n" +
                             "kavrel: " + book + ": sheet phonebook, cell C3 (Number): holds the number 755501777 " +
                             "where a text belongs" + advice + "\"755501777\" as it stands in the sheet\n" +
                             "kavrel: " + book + ": sheet phonebook, cell B4 (Label): holds the number 42 " +
                             "where a text belongs" + advice + "\"42\" as it stands in the sheet\n");
  EXPECT_FALSE(Exists("out.bin"));
  const Outcome accepted = Run({"apply", sample_, book, "--accept-rewritten", "-o", PathOf("out.bin")});
  ASSERT_EQ(accepted.status, 0) << accepted.err;
  EXPECT_EQ(Run({"get", PathOf("out.bin"), "phonebook[5].Number"}).out, "\"755501777\"\n");

  const std::string roster = kSaved + "/roster_number_names.xlsx";
  const Outcome build = Run({"fleet", "build", sample_, roster, "-o", PathOf("fleet")});
  EXPECT_EQ(build.status, 2);
  EXPECT_EQ(build.err, "kavrel: " + roster + ": sheet roster, cell A2 (name): holds the number 7 where a text belongs" +
                           advice + "\"7\" as it stands in the sheet\n");
  EXPECT_FALSE(Exists("fleet"));
}

TEST_F(SavedSheets, MergedCellsOverTheTableAreRefusedByTheirRange) {
  const std::string book = kSaved + "/merged_labels.xlsx";
  const Outcome refused = Run({"apply", sample_, book, "-o", PathOf("out.bin")});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "kavrel: " + book +
                             ": sheet labels: cells B11:B12 are merged, and a merged range keeps its value in its "
                             "first cell alone; unmerge them and give each cell its value\n");
  EXPECT_FALSE(Exists("out.bin"));
}

// Columns and sheets whose header or name begins with # are the technician's notes.
TEST_F(SavedSheets, NotesHeadedWithAHashAreIgnored) {
  const Outcome applied = Run({"apply", sample_, kSaved + "/notes.xlsx", "-o", PathOf("out.bin")});
  ASSERT_EQ(applied.status, 0) << applied.err;
  EXPECT_EQ(Read("out.bin"), ReadPath(sample_)) << "the notes changed nothing";
}

// What a user meets when the file is not a sheet kavrel reads, in words that say what to do.
TEST_F(SavedSheets, FilesThatAreNoSheetSayWhatToDo) {
  // An .xlsx saved with a password is a compound file (the container of Office's binary
  // formats) holding the streams EncryptionInfo and EncryptedPackage; its directory names them
  // in UTF-16.
  // Made at its full size first: g++ 12 at -O3 warns falsely (-Warray-bounds) on growing a
  // vector of eight bytes.
  constexpr std::uint8_t kCompoundFileSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::vector<std::uint8_t> protectedBook(1024, 0);
  std::copy(std::begin(kCompoundFileSignature), std::end(kCompoundFileSignature), protectedBook.begin());
  std::size_t at = 512;
  for (const std::string name : {"Root Entry", "EncryptionInfo", "EncryptedPackage"}) {
    for (std::size_t i = 0; i < name.size(); ++i) {
      protectedBook[at + 2 * i] = static_cast<std::uint8_t>(name[i]);
    }
    at += 128;
  }
  Write("protected.xlsx", protectedBook);
  const std::string csv = WriteText("gap.csv", "labels,label,,ChannelLabel\n3,x,,\n4,y,oops,\n");
  const std::string stray = WriteText("stray.csv", "labels,label,,\n3,x,,\n4,y,,\n");
  const std::vector<std::pair<std::string, std::string>> cases{
      {PathOf("protected.xlsx"),
       ": the workbook is protected by a password: save a copy without one (kavrel cannot read an encrypted "
       "workbook)\n"},
      {kSaved + "/legacy.xls", ": a legacy binary workbook (.xls): save it as .xlsx (Excel Workbook) or as CSV\n"},
      {kSaved + "/formula_without_value.xlsx",
       ": sheet labels, cell B2: a formula without a saved value; recalculate and save the workbook in the program\n"},
      {csv,
       ": row 1, column C: column C has no header, and C3 holds \"oops\"; give the column its element's name, or # "
       "and a note to keep it as yours\n"},
  };
  for (const auto& [file, message] : cases) {
    SCOPED_TRACE(file);
    const Outcome refused = Run({"apply", sample_, file, "-o", PathOf("out.bin")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "kavrel: " + file + message);
    EXPECT_FALSE(Exists("out.bin"));
  }
  // A column with neither a header nor a value is a gap, not a column.
  const Outcome gap = Run({"apply", sample_, stray, "-o", PathOf("out.bin")});
  EXPECT_EQ(gap.status, 0) << gap.err;
}

// Every bad cell of a run is named, up to 20, then the count of the rest; nothing is written.
TEST_F(SavedSheets, EveryBadCellIsNamedInOneRun) {
  std::string csv = "channels,Mode,ChannelLabel\n";
  for (int slot = 0; slot < 25; ++slot) {
    csv += std::to_string(slot) + ",9,1\n";
  }
  csv += "25,1,x\n";
  const std::string plan = WriteText("plan.csv", csv);
  const Outcome refused = Run({"apply", sample_, plan, "-o", PathOf("out.bin")});
  EXPECT_EQ(refused.status, 2);
  const std::vector<std::string> lines = Lines(refused.err);
  ASSERT_EQ(lines.size(), 21U) << refused.err;
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(lines[i], "kavrel: " + plan + ": row " + std::to_string(i + 2) +
                            ", column B (Mode): 9 does not fit a field of 3 bits (0 to 7); --truncate keeps the low "
                            "bits");
  }
  EXPECT_EQ(lines[20], "kavrel: and 6 more bad cells (26 in all); nothing was written");
  EXPECT_FALSE(Exists("out.bin"));

  // A roster's bad headers and cells, every one, before any radio's file is written.
  const std::string roster =
      WriteText("roster.csv", "name,pins.SelcalID1,channels[0].Mode,channels[1].Mode\nalpha,1,9,2\nbeta,2,1,8\n");
  const Outcome build = Run({"fleet", "build", sample_, roster, "-o", PathOf("fleet")});
  EXPECT_EQ(build.status, 2);
  const std::vector<std::string> bad = Lines(build.err);
  ASSERT_EQ(bad.size(), 3U) << build.err;
  EXPECT_NE(bad[0].find(roster + ": row 1, column B: path \"pins.SelcalID1\""), std::string::npos) << bad[0];
  EXPECT_NE(bad[1].find(roster + ": row 2, column C (alpha, channels[0].Mode): 9 does not fit"), std::string::npos)
      << bad[1];
  EXPECT_NE(bad[2].find(roster + ": row 3, column D (beta, channels[1].Mode): 8 does not fit"), std::string::npos)
      << bad[2];
  EXPECT_FALSE(Exists("fleet"));
}

#ifdef KAVREL_SOFFICE
// LibreOffice itself (headless, with a profile of its own in the scratch folder): the sample
// image, the awkward texts and every byte through its workbook (xlsx to xlsx) and its own
// form (xlsx to ods to xlsx) apply with 0 differences; a CSV that it saves with semicolons in a German
// setting is refused by every cell it changed.
TEST_F(SavedSheets, LibreOfficesSavesApplyAsTheyWereOrAreRefusedByCell) {
  // A profile per setting: LibreOffice takes its locale from LANG when it makes the profile.
  const auto convert = [&](const std::string& from, const std::string& to, const std::string& folder,
                           const std::string& options, const std::string& locale = "en_US") {
    const std::string command = "HOME='" + PathOf("home") + "' LANG=" + locale + ".UTF-8 '" +
                                std::string(KAVREL_SOFFICE) + "' --headless -env:UserInstallation=file://" +
                                PathOf("profile-" + locale) + " " + options + " --convert-to '" + to + "' --outdir '" +
                                PathOf(folder) + "' '" + PathOf(from) + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  };
  // An image whose labels hold every byte 01 to FF, control bytes in their _xHHHH_ form.
  std::vector<std::string> every{"set", sample_};
  const std::vector<std::string> bytes = EveryByteInLabels();
  every.insert(every.end(), bytes.begin(), bytes.end());
  every.insert(every.end(), {"-o", PathOf("every.bin")});
  ASSERT_EQ(Run(every).status, 0);
  for (const std::string& image : {sample_, AwkwardImage(), PathOf("every.bin")}) {
    SCOPED_TRACE(image);
    ASSERT_EQ(Run({"dump", image, "--show-secrets", "-o", PathOf("plan.xlsx")}).status, 0);
    convert("plan.xlsx", "xlsx", "again", "");
    convert("plan.xlsx", "ods", "own", "");
    convert("own/plan.ods", "xlsx", "back", "");
    for (const char* book : {"again/plan.xlsx", "back/plan.xlsx"}) {
      const Outcome applied = Run({"apply", image, PathOf(book), "-o", PathOf("out.bin")});
      ASSERT_EQ(applied.status, 0) << book << ": " << applied.err;
      EXPECT_EQ(Read("out.bin"), ReadPath(image)) << book << ": 0 differences";
    }
  }
  ASSERT_EQ(Run({"dump", PathOf("awkward.bin"), "--csv", "labels", "-o", PathOf("labels.csv")}).status, 0);
  convert("labels.csv", "csv:Text - txt - csv (StarCalc):59,34,76,1", "german",
          "--infilter=CSV:44,34,76,1,,1031,false,true", "de_DE");
  EXPECT_NE(Text(PathOf("german/labels.csv")).find("\n9;1,00E+05\n"), std::string::npos) << "German numbers";
  ExpectEveryChangedLabelRefused(PathOf("labels.csv"), PathOf("german/labels.csv"));
}
#endif

#ifdef KAVREL_SSCONVERT
// fleet roster, the roster opened and saved again by a spreadsheet program (Gnumeric, as CSV
// and as a workbook), then fleet build over the same folder: every rewritten name and text is
// refused, compared with the template and with the radio's own image, --force or not.
TEST_F(SavedSheets, ARosterSavedAgainByAProgramIsRefusedByItsCells) {
  const std::string first = WriteText("first.csv",
                                      "name,phonebook[0].Number,labels[3]\n\"007\",\"0755501234\",\"12.10\"\n"
                                      "beta,\"+61755501234\",\"Coast 8C\"\n");
  ASSERT_EQ(Run({"fleet", "build", sample_, first, "-o", PathOf("fleet")}).status, 0);
  ASSERT_EQ(Run({"fleet", "roster", sample_, PathOf("fleet"), "-o", PathOf("roster.csv")}).status, 0);
  for (const char* form : {"resaved.csv", "resaved.xlsx"}) {
    SCOPED_TRACE(form);
    const std::string command =
        std::string(KAVREL_SSCONVERT) + " '" + PathOf("roster.csv") + "' '" + PathOf(form) + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const Outcome build = Run({"fleet", "build", sample_, PathOf(form), "-o", PathOf("fleet"), "--force"});
    EXPECT_EQ(build.status, 2);
    const bool csv = std::string(form).ends_with(".csv");
    const std::vector<std::string> expected =
        csv ? std::vector<std::string>{"row 2, column A (name): radio name \"7\" looks like radio \"007\"",
                                       "row 2, column C (7, phonebook[0].Number): \"755501234\" looks like the text "
                                       "\"0755501234\"",
                                       "row 3, column C (beta, phonebook[0].Number): \"61755501234\" looks like the "
                                       "text \"+61755501234\""}
            : std::vector<std::string>{"cell A2 (name): holds the number 7",
                                       "cell B2 (7, labels[3]): holds the number 12.1",
                                       "cell C2 (7, phonebook[0].Number): holds the number 755501234",
                                       "cell C3 (beta, phonebook[0].Number): holds the number 61755501234"};
    const std::vector<std::string> lines = Lines(build.err);
    EXPECT_EQ(lines.size(), expected.size()) << build.err;
    for (const std::string& part : expected) {
      EXPECT_NE(build.err.find(part), std::string::npos) << part << "\n" << build.err;
    }
    EXPECT_FALSE(Exists("fleet/7.bin"));
  }
}
#endif

}  // namespace
}  // namespace kavrel::test
