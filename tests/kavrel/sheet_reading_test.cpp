// The readers and writers of tables on their own: the CSV reader on the forms spreadsheet
// programs save, the workbook reader on hand-made workbooks (each part written here as a
// program may write it), the workbook writer read back, and the rule that tells a text a
// spreadsheet rewrote. What a user sees of them through the tool is in spreadsheet_test.cpp.
#include <gtest/gtest.h>

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "formats/csv_rows.h"
#include "formats/rewritten_text.h"
#include "formats/xlsx_reader.h"
#include "formats/xlsx_writer.h"
#include "messages/failure.h"

namespace kavrel::test {
namespace {

using tool::Bytes;
using tool::Failure;
using tool::Table;

// The table as text, one row a line, cells separated by |, a quoted cell marked with '.
std::string Shape(const Table& table) {
  // The marks keep apart what a plain join would blur: "x|" is a row with an empty second cell,
  // "x" a row of one cell. A line break inside a cell goes in unescaped, so the cell "1\n2"
  // spreads over two lines of the shape.
  std::string shape;
  for (const tool::Row& row : table.rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      shape += c == 0 ? "" : "|";
      shape += row[c].quoted ? "'" : "";
      shape += row[c].text;
    }
    shape += "\n";
  }
  return shape;
}

// Runs a read that should fail and gives back its message. Only Failure is caught, so another
// exception leaves the helper and fails the test; a read that succeeds gives "(accepted)", which
// matches none of the expected messages and reads well in a failed check.
std::string Refusal(const std::function<void()>& read) {
  try {
    read();
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "(accepted)";
}

TEST(CsvReader, ReadsWhatSpreadsheetProgramsSave) {
  struct Case {
    const char* name;
    std::string csv;
    std::string shape;
  };
  // The header settles the separator: after "name;a" the comma in "1,5" is part of the cell. A row
  // of separators alone drops out, and so do columns with neither header nor value, but "x," under
  // two headers keeps its empty second cell.
  const std::vector<Case> cases{
      {"commas", "name,a\nx,1\n", "name|a\nx|1\n"},
      {"semicolons, a comma in a cell", "name;a\nx;1,5\n", "name|a\nx|1,5\n"},
      {"tabs", "name\ta\nx\t\"1\"\n", "name|a\nx|'1\n"},
      {"quoted header with a semicolon after it", "\"name\";a\nx;1\n", "'name|a\nx|1\n"},
      {"CRLF and a blank row of separators", "name,a\r\n,\r\nx,1\r\n", "name|a\nx|1\n"},
      {"CR alone", "name,a\rx,1\r", "name|a\nx|1\n"},
      {"trailing empty columns", "name,a,,\nx,1,,\n", "name|a\nx|1\n"},
      {"quotes doubled, a line break kept", "name,a\n\"x\"\"y\",\"1\n2\"\n", "name|a\n'x\"y|'1\n2\n"},
      {"no line break at the end, an empty last cell", "name,a\nx,", "name|a\nx|\n"},
      {"one column", "name\nx\n\ny\n", "name\nx\ny\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shape(tool::ParseCsvTable(c.csv, "r.csv")), c.shape);
  }
}

TEST(CsvReader, PlacesAreRowsAndColumnLettersAndLines) {
  const Table table = tool::ParseCsvTable("name,a,b\n,,\n\"x\ny\",1,2\n", "r.csv");
  ASSERT_EQ(table.rows.size(), 2U);
  const tool::Cell& cell = table.rows[1][2];
  EXPECT_EQ(tool::CellPlace(table.source, cell), "r.csv: row 3 (line 4), column C (b)") << "C begins after the break";
  EXPECT_EQ(tool::CellPlace(table.source, table.rows[1][0], "x"), "r.csv: row 3, column A (x, name)");
  const Table multiline = tool::ParseCsvTable("name,a\n\"x\ny\",1\nz,2\n", "r.csv");
  EXPECT_EQ(tool::CellPlace(multiline.source, multiline.rows[2][1]), "r.csv: row 3 (line 4), column B (a)");
  // Column letters count in base 26 without a zero, so Z (26) is followed by AA (27). XFD is 24 *
  // 676 + 6 * 26 + 4 = 16384, the last column an .xlsx sheet can have.
  EXPECT_EQ(tool::ColumnLetters(1), "A");
  EXPECT_EQ(tool::ColumnLetters(26), "Z");
  EXPECT_EQ(tool::ColumnLetters(27), "AA");
  EXPECT_EQ(tool::ColumnLetters(16384), "XFD");
}

TEST(CsvReader, RefusesMalformedCsvInItsOwnWords) {
  std::string longFile = "name,a\n";
  for (int i = 0; i < 48; ++i) {
    longFile += 'r';
    longFile += std::to_string(i);
    longFile += ",1\n";
  }
  longFile += "late,\"never closed\nlast,1\n";  // the quote opens at line 50 of 51
  // Each message is the beginning of the refusal expected. The byte in the last case is counted
  // from 1: "name,a" and its line break take 7 bytes, "Caf" bytes 8 to 10, and the lone E9 is byte
  // 11.
  const std::vector<std::pair<std::string, std::string>> cases{
      {longFile, "r.csv: line 50: the quote that opens row 50, column B is never closed"},
      {"name,a\nx,1\"2\n", "r.csv: line 2, row 2, column B: a quote inside a cell that does not begin with one"},
      {"name,a\nx,\"1\"2\n", "r.csv: line 2, row 2, column B: text after the closing quote"},
      {"name;a\nx\n", "r.csv: row 2, column A (name): the row has 1 cells separated by semicolons, the header 2"},
      {"name,a\nx,1,3\n",
       "r.csv: row 2, column C: \"3\" stands in a column without a header (the header ends at "
       "column B)"},
      {"name,a\nCaf\xE9,1\n",
       "r.csv: line 2 holds bytes that are not UTF-8 (byte 11 of the file): save it as CSV "
       "UTF-8"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(message);
    const std::string& csv = text;  // clang 14 lets no lambda capture a structured binding
    const std::string refusal = Refusal([&] { tool::ParseCsvTable(csv, "r.csv"); });
    // rfind from position 0 matches at the start alone, so the wording after the expected part may
    // change without breaking the test.
    EXPECT_EQ(refusal.rfind(message, 0), 0U) << refusal;
  }
}

// A workbook made part by part, as a spreadsheet program may write it.
class HandMadeWorkbook {
 public:
  // The parts that do not depend on the sheets. The root relationship leads to xl/workbook.xml,
  // which Zip() writes.
  HandMadeWorkbook() {
    parts_["[Content_Types].xml"] = "<Types/>";
    parts_["_rels/.rels"] =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)"
        R"(officeDocument" Target="xl/workbook.xml"/></Relationships>)";
  }
  // Sheets in order, each with its sheetData's content; shared strings and cell styles
  // (numFmtId by style index, custom codes by id).
  void Sheet(const std::string& name, const std::string& data) { sheets_.emplace_back(name, data); }
  // Items are the si elements as XML, put in unescaped; a cell of type s names one by its
  // position, counted from 0. Left empty, the workbook has neither the part nor a relationship to
  // it.
  void Strings(const std::string& items) { strings_ = items; }
  // The content of the styleSheet element, unescaped. A cell's s attribute counts the xf elements
  // of cellXfs from 0, and each xf names its number format by id.
  void Styles(const std::string& styles) { styles_ = styles; }
  // A part written as it is, in place of what Zip() would make of it.
  void Raw(const std::string& name, const std::string& text) { raw_[name] = text; }

  // Builds the parts from what was set, lays the raw parts over them and packs the result. Sheet
  // data goes in as given, so a test can pass broken XML on purpose.
  tool::Bytes Zip() {
    std::string book = R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                       "<sheets>";
    std::string relations = R"(<Relationships>)";
    const std::string type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
      // Relationship ids start at rId10 while sheetId starts at 1, so a sheet is found by
      // following r:id through the relationships and not by taking one number for the other.
      const std::string id = "rId" + std::to_string(i + 10);
      book +=
          "<sheet name=\"" + sheets_[i].first + "\" sheetId=\"" + std::to_string(i + 1) + "\" r:id=\"" + id + "\"/>";
      relations += "<Relationship Id=\"" + id + "\" Type=\"" + type + "worksheet\" Target=\"worksheets/sheet" +
                   std::to_string(i + 1) + ".xml\"/>";
      parts_["xl/worksheets/sheet" + std::to_string(i + 1) + ".xml"] =
          "<worksheet><sheetData>" + sheets_[i].second + "</sheetData></worksheet>";
    }
    if (!strings_.empty()) {
      // The three kinds of target are written differently on purpose of coverage: sheets relative
      // to xl/, this one absolute from the package root, and the styles below through "..", which
      // leads from xl/ up to the root and back.
      relations += "<Relationship Id=\"rS\" Type=\"" + type + "sharedStrings\" Target=\"/xl/sharedStrings.xml\"/>";
      parts_["xl/sharedStrings.xml"] = "<sst>" + strings_ + "</sst>";
    }
    if (!styles_.empty()) {
      relations += "<Relationship Id=\"rT\" Type=\"" + type + "styles\" Target=\"../xl/styles.xml\"/>";
      parts_["xl/styles.xml"] = "<styleSheet>" + styles_ + "</styleSheet>";
    }
    parts_["xl/workbook.xml"] = book + "</sheets></workbook>";
    parts_["xl/_rels/workbook.xml.rels"] = relations + "</Relationships>";
    // Raw parts come last because they must win over the parts made above. They add no
    // relationship: a raw shared strings part is linked from the workbook only if Strings() was
    // called as well.
    for (const auto& [name, text] : raw_) {
      parts_[name] = text;
    }
    return Zipped();
  }

 private:
  // Packs parts_ into an archive held in memory, then reads the archive's bytes back out of the
  // same libzip source.
  tool::Bytes Zipped() const {
    zip_error_t error;
    zip_error_init(&error);
    // No data and length 0 give an empty buffer that libzip grows as it writes; ZIP_TRUNCATE then
    // starts a new archive in it.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    // The archive owns the source once opened and releases it in zip_close. This extra reference
    // keeps the buffer alive so that it can be read afterwards.
    zip_source_keep(buffer);
    for (const auto& [name, text] : parts_) {
      // libzip neither copies nor frees the text here (the 0 is its free flag) and reads it only
      // in zip_close. The text must live until then, which it does because the loop binds
      // references to the entries of parts_.
      zip_source_t* part = zip_source_buffer_create(text.data(), text.size(), 0, &error);
      zip_file_add(archive, name.c_str(), part, ZIP_FL_OVERWRITE);
    }
    // The archive is written to the buffer here, not when the parts are added, so the buffer may
    // be read only after this call.
    zip_close(archive);
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    tool::Bytes bytes(static_cast<std::size_t>(size));
    zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    // Gives up the reference taken by zip_source_keep, and the buffer goes with it; the bytes were
    // copied out before.
    zip_source_free(buffer);
    return bytes;
  }

  // Part name to content. Being a map, it packs the parts in name order, whatever the order of the
  // calls, and a second Zip() overwrites the parts instead of doubling them.
  std::map<std::string, std::string> parts_;
  std::map<std::string, std::string> raw_;
  // Name and sheetData content, in the order of the calls, which is the order of the sheets in the
  // workbook.
  std::vector<std::pair<std::string, std::string>> sheets_;
  std::string strings_;
  std::string styles_;
};

TEST(WorkbookReader, ReadsValuesAsProgramsWriteThem) {
  HandMadeWorkbook book;
  // String 1 is rich text: its runs join to "Harbour" and the phonetic text in rPh is left out.
  // String 2 holds a tab in the _xHHHH_ form.
  book.Strings(
      "<si><t>name</t></si><si><r><t>Harb</t></r><r><t>our</t></r><rPh><t>x</t></rPh></si>"
      "<si><t>tab_x0009_here</t></si>");
  // Row 1 without references; row 3 sparse (B3 left out); a blank row 4; a formula's text.
  book.Sheet("first", R"(<row><c t="s"><v>0</v></c><c t="inlineStr"><is><t>a</t></is></c><c t="s"><v>2</v></c></row>)"
                      R"(<row r="3"><c r="A3" t="s"><v>1</v></c><c r="C3"><v>1.425E7</v></c></row>)"
                      R"(<row r="4"><c r="A4" s="0"/></row>)"
                      R"(<row r="5"><c r="A5" t="str"><f>A1</f><v>007</v></c><c r="B5"><v>-5</v></c>)"
                      R"(<c r="C5"><v>12.1</v></c></row>)");
  book.Sheet("empty", "");
  book.Sheet("second", R"(<row r="2"><c r="B2" t="inlineStr"><is><t>late</t></is></c></row>)");
  const std::vector<Table> sheets = tool::ReadXlsxSheets(book.Zip(), "b.xlsx");
  ASSERT_EQ(sheets.size(), 2U) << "the empty sheet is left out";
  EXPECT_EQ(sheets[0].source, "b.xlsx: sheet first");
  // Shared, inline and formula texts all count as quoted, numbers do not, which is how later steps
  // can tell the text 007 from the number 7. The left-out B3 becomes an empty cell, blank row 4
  // vanishes, and 1.425E7 is written out as 14250000.
  EXPECT_EQ(Shape(sheets[0]), "'name|'a|'tab\there\n'Harbour||14250000\n'007|-5|12.1\n");
  // The second row of the table is row 3 of the sheet: the place keeps the sheet's own numbering.
  // The tab in the header is shown as \x09 so that the message stays readable.
  EXPECT_EQ(tool::CellPlace(sheets[0].source, sheets[0].rows[1][2]), "b.xlsx: sheet first, cell C3 (tab\\x09here)");
  // Column A, with neither a header nor a value, is no column of the table.
  ASSERT_EQ(sheets[1].rows.front().size(), 1U);
  EXPECT_EQ(tool::CellPlace(sheets[1].source, sheets[1].rows[0][0]), "b.xlsx: sheet second, cell B2");
}

TEST(WorkbookReader, RefusesWhatIsNoValueByItsCell) {
  // Only column A gets a header, which makes the value in B3 below one without a header.
  const std::string header = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>h</t></is></c></row>)";
  // Data rows after the header, and a part of the refusal. XFE is column 16385, one past the last
  // column of a sheet; "B3" is a valid reference but stands in row 2.
  const std::vector<std::pair<std::string, std::string>> cases{
      {R"(<row r="2"><c r="A2" t="b"><v>1</v></c></row>)", "b.xlsx: sheet s, cell A2: holds a logical value (TRUE)"},
      {R"(<row r="2"><c r="A2" t="e"><v>#DIV/0!</v></c></row>)", "cell A2: holds the error #DIV/0!"},
      {R"(<row r="2"><c r="A2"><f>1/0</f></c></row>)", "cell A2: a formula without a saved value"},
      {R"(<row r="2"><c r="A2" s="1"><v>46085</v></c></row>)", "cell A2: holds a date"},
      {R"(<row r="2"><c r="A2" s="2"><v>46085</v></c></row>)", "cell A2: holds a date"},
      {R"(<row r="2"><c r="A2" t="s"><v>7</v></c></row>)", "cell A2: names shared string 7, which the workbook lacks"},
      {R"(<row r="2"><c r="B3"><v>1</v></c></row>)", "\"B3\" is no cell of row 2"},
      {R"(<row r="2"><c r="XFE2"><v>1</v></c></row>)", "\"XFE2\" is no cell of row 2"},
      {R"(<row r="2"><c r="A2"><v>1</v></c></row><row r="3"><c r="B3"><v>2</v></c></row>)",
       "b.xlsx: sheet s, cell B3: \"2\" stands in a column without a header (the header ends at column A)"},
      {R"(<row r="2"><c r="A2"><v>1</c></row>)", "part \"xl/worksheets/sheet1.xml\" is not well-formed XML"},
  };
  for (const auto& [data, message] : cases) {
    SCOPED_TRACE(message);
    HandMadeWorkbook book;
    // A single shared string, so that index 7 lies beyond the table.
    book.Strings("<si><t>x</t></si>");
    // Style 1 is a built-in date format, style 2 a custom one; style 0 is General.
    book.Styles(R"(<numFmts><numFmt numFmtId="170" formatCode="dd/mm/yyyy"/><numFmt numFmtId="171" )"
                R"(formatCode="&quot;day&quot; 0"/></numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/>)"
                R"(<xf numFmtId="170"/><xf numFmtId="171"/></cellXfs>)");
    book.Sheet("s", header + data);
    const tool::Bytes bytes = book.Zip();
    const std::string refusal = Refusal([&] { tool::ReadXlsxSheets(bytes, "b.xlsx"); });
    EXPECT_NE(refusal.find(message), std::string::npos) << refusal;
  }
  // The same quoted format as style 1 of a workbook that must be accepted: 5 comes out as a plain
  // number.
  HandMadeWorkbook quoted;
  quoted.Styles(R"(<numFmts><numFmt numFmtId="171" formatCode="&quot;day&quot; 0"/></numFmts>)"
                R"(<cellXfs><xf numFmtId="0"/><xf numFmtId="171"/></cellXfs>)");
  quoted.Sheet("s", header + R"(<row r="2"><c r="A2" s="1"><v>5</v></c></row>)");
  EXPECT_EQ(Shape(tool::ReadXlsxSheets(quoted.Zip(), "b.xlsx").front()), "'h\n5\n")
      << "the letters of a quoted text in a format make no date";
  // The signature of a zip entry with nothing usable after it: beginning like a zip does not make
  // a file a workbook.
  const tool::Bytes notZip{'P', 'K', 3, 4, 0, 0};
  EXPECT_NE(Refusal([&] { tool::ReadXlsxSheets(notZip, "b.xlsx"); }).find("b.xlsx: not a workbook (.xlsx)"),
            std::string::npos);
}

// A part whose directory entry says it unpacks to more than kavrel reads is refused before
// any of it is unpacked, as a zip bomb is.
TEST(WorkbookReader, RefusesAPartThatUnpacksTooLarge) {
  HandMadeWorkbook book;
  book.Sheet("s", R"(<row r="1"><c r="A1" t="inlineStr"><is><t>h</t></is></c></row>)");
  tool::Bytes bytes = book.Zip();
  // The uncompressed size of the sheet's central directory entry (at 24 from its signature
  // PK 1 2; the name at 46) becomes 200 MB.
  const std::string name = "xl/worksheets/sheet1.xml";
  bool patched = false;
  // The bound keeps the whole fixed part of an entry and the name after it inside the buffer, so
  // no comparison below reads past the end.
  for (std::size_t at = 0; at + 46 + name.size() <= bytes.size(); ++at) {
    // Both signature and name are needed: every part has a directory entry of its own, and the
    // sheet's name also stands in its local header, which has another signature (PK 3 4).
    if (bytes[at] == 'P' && bytes[at + 1] == 'K' && bytes[at + 2] == 1 && bytes[at + 3] == 2 &&
        std::equal(name.begin(), name.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at + 46))) {
      // 200 MB is 0x0C800000 and fits the 32-bit field; zip stores it low byte first, as 00 00 80
      // 0C.
      const std::uint32_t size = 200U << 20U;
      for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + 24 + i] = static_cast<std::uint8_t>(size >> (8 * i));
      }
      patched = true;
    }
  }
  // An unpatched workbook would simply be read, and the failure below would then point at the
  // reader instead of this search.
  ASSERT_TRUE(patched);
  const std::string refusal = Refusal([&] { tool::ReadXlsxSheets(bytes, "b.xlsx"); });
  EXPECT_EQ(refusal.rfind("b.xlsx: part \"xl/worksheets/sheet1.xml\" unpacks to more than 128 MB", 0), 0U) << refusal;
}

// Sheets are read as streams; what would make the stream hold much is refused by its bound.
TEST(WorkbookReader, RefusesHostileXmlByItsBound) {
  const std::string header = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>h</t></is></c></row>)";
  const std::string sheet = "xl/worksheets/sheet1.xml";
  // The 100 elements are all closed again, so the XML is well-formed and its depth is the only
  // thing to refuse.
  std::string nested = R"(<row r="2"><c r="A2">)";
  for (int i = 0; i < 100; ++i) {
    nested += "<x>";
  }
  for (int i = 0; i < 100; ++i) {
    nested += "</x>";
  }
  nested += "</c></row>";
  // Each case is a part to replace, its content and the message; an empty part name means the
  // content is rows of the sheet. The long texts are one byte over 1 MB, just past the bound. The
  // entity is declared but not used: the declaration alone is refused.
  const std::vector<std::tuple<std::string, std::string, std::string>> cases{
      {"", nested, "elements nest more than 64 deep"},
      {"", R"(<row r="2" spans=")" + std::string(5 << 20, '1') + R"("/>)", "holds a tag or comment longer than 1 MB"},
      {"", R"(<row r="2"><c r="A2" t="str"><v>)" + std::string((1 << 20) + 1, 'v') + "</v></c></row>",
       "b.xlsx: sheet s, cell A2: a value longer than 1 MB"},
      {sheet, R"(<!DOCTYPE worksheet [<!ENTITY e "eeee">]><worksheet><sheetData/></worksheet>)",
       "b.xlsx: part \"xl/worksheets/sheet1.xml\": holds a document type declaration"},
      {"xl/sharedStrings.xml", "<sst><si><t>" + std::string((1 << 20) + 1, 's') + "</t></si></sst>",
       "part \"xl/sharedStrings.xml\", string 0: a text longer than 1 MB"},
  };
  for (const auto& [part, data, message] : cases) {
    SCOPED_TRACE(message);
    HandMadeWorkbook book;
    // This also makes Zip() write the relationship to the shared strings, without which the raw
    // part of the last case would not be linked from the workbook.
    book.Strings("<si><t>x</t></si>");
    book.Sheet("s", header + (part.empty() ? data : ""));
    if (!part.empty()) {
      book.Raw(part, data);
    }
    const tool::Bytes bytes = book.Zip();
    const std::string refusal = Refusal([&] { tool::ReadXlsxSheets(bytes, "b.xlsx"); });
    EXPECT_NE(refusal.find(message), std::string::npos) << refusal;
  }
}

// Both readers stop at the first row past the limit that the header gives: rows of notes
// alone and blank rows are no rows of the table, and the refusal names the row.
TEST(TableReaders, StopAtTheFirstRowPastTheLimit) {
  // The reader passes the text of the first header, here "h", and gets back the number of rows
  // allowed and the words the refusal uses for them.
  const auto limit = [](const std::string& first) { return tool::RowLimit{2, first + " things"}; };
  // Rows 2 and 5 are the two allowed. Row 3 is blank and row 4 holds only a note, so neither
  // counts, and row 6 is the first one too many.
  const std::string csv = "h,#note\n1,\n,,\n,a note\n2,\n3,\n4,\n";
  EXPECT_EQ(Refusal([&] { tool::ParseCsvTable(csv, "r.csv", limit); }),
            "r.csv: row 6, column A (h): the table has more than 2 rows of h things");
  // The same count in a sheet whose table starts at column B: B2 and B5 count, the note in C3 and
  // the absent row 4 do not, so B6 is refused.
  HandMadeWorkbook book;
  book.Sheet("s", R"(<row r="1"><c r="B1" t="inlineStr"><is><t>h</t></is></c>)"
                  R"(<c r="C1" t="inlineStr"><is><t>#n</t></is></c></row>)"
                  R"(<row r="2"><c r="B2"><v>1</v></c></row><row r="3"><c r="C3"><v>9</v></c></row>)"
                  R"(<row r="5"><c r="B5"><v>2</v></c></row><row r="6"><c r="B6"><v>3</v></c></row>)"
                  R"(<row r="7"><c r="B7"><v>4</v></c></row>)");
  const tool::Bytes bytes = book.Zip();
  EXPECT_EQ(Refusal([&] { tool::ReadXlsxSheets(bytes, "b.xlsx", limit); }),
            "b.xlsx: sheet s, cell B6 (h): the table has more than 2 rows of h things");
  // Three rows are the header and the two that the limit allows.
  EXPECT_EQ(tool::ParseCsvTable("h,#note\n1,\n,a note\n2,\n", "r.csv", limit).rows.size(), 3U)
      << "as many rows as the limit are read";
}

TEST(WorkbookWriter, WritesTypedCellsThatReadBack) {
  // The flag of a column says whether its cells are written as numbers; only count is.
  tool::OutputSheet sheet{"plan", {{"name", false}, {"count", true}, {"label", false}}, {}};
  // Texts that would change if written carelessly: leading zeros and plus signs, quotes that need
  // escaping in XML, "=1+1", which must not become a formula, and "_x0041_", which the reader
  // would decode to "A" unless the writer escapes it. The empty count stays an empty cell.
  sheet.rows = {{"007", "12", "+61"}, {"radio \"1\"", "", "_x0041_"}, {"x", "4294967295", "=1+1"}};
  const std::string book = tool::XlsxWorkbook({sheet, tool::OutputSheet{"other", {{"h", false}}, {{"v"}}}}, "o.xlsx");
  const std::vector<Table> sheets = tool::ReadXlsxSheets(Bytes(book.begin(), book.end()), "o.xlsx");
  ASSERT_EQ(sheets.size(), 2U);
  EXPECT_EQ(Shape(sheets[0]), "'name|'count|'label\n'007|12|'+61\n'radio \"1\"||'_x0041_\n'x|4294967295|'=1+1\n");
  EXPECT_EQ(Shape(sheets[1]), "'h\n'v\n");
  EXPECT_EQ(sheets[1].source, "o.xlsx: sheet other");
}

TEST(RewrittenText, TellsWhatASpreadsheetMakesOfANumberLikeText) {
  // The original text, the text found, and the explanation expected, or nullptr where the change
  // counts as an edit. E notation is compared after rounding to the digits shown: 61755501234
  // gives 6.176E+10, so 6.177E+10 is an edit. One original may have several readings: "1,000"
  // becomes 1000 or 1 depending on the decimal separator, but not 2. Direction matters too: "007"
  // to "7" is a rewrite, "7" to "07" is not.
  const std::vector<std::tuple<std::string, std::string, const char*>> cases{
      {"0755501234", "755501234", "leading zeros dropped"},
      {"007", "7", "leading zeros dropped"},
      {"+61", "61", "the leading + dropped"},
      {"1,000", "1000", "the thousands separators dropped"},
      {"(5)", "-5", "parentheses made a minus sign"},
      {"12.10", "12.1", "trailing zeros of the fraction dropped"},
      {"12345678901234567", "1.23457E+16", "written in E notation"},
      {"=1+1", "2", "a formula the program worked out"},
      {"3/4", "2027-03-04", "turned into a date"},
      {"3/4", "4-Mar", "turned into a date"},
      {"1-2", "02/01/2027", "turned into a date"},
      {"4.3.27", "2027-03-04", "turned into a date"},
      // Forms the programs write (saved_sheets/ holds their files), in English and German settings.
      {"+61755501234", "6.176E+10", "written in E notation"},
      {"123456789012", "1.235E+11", "written in E notation"},
      {"611234567890123", "6,112E+14", "written in E notation"},
      {"12345678901234567", "1.23456789012346E+016", "written in E notation"},
      {"5e-3", "5,00E-03", "written as the program writes the number"},
      {"5e-3", "0.0049999999999999999999", "written as the program writes the number"},
      {"Jan-05", "2027/01/05", "turned into a date"},
      {"Jan-05", "01.01.05", "turned into a date"},
      {"2024-01-05", "2024/01/05", "turned into a date"},
      {"4.3.27", "04.03.27", "turned into a date"},
      {"12:30", "12:30:00", "turned into a time of day"},
      {"1:30", "1:30:00 AM", "turned into a time of day"},
      {"13:30", "1:30:00 PM", "turned into a time of day"},
      {"50%", "0.5", "a percentage made a fraction"},
      {"50%", "50,00\xC2\xA0%", "written as the program writes the number"},
      {"$5", "5", "the currency sign dropped"},
      {"$5", "$5.00", "written as the program writes the number"},
      {"1,000", "1", "read with the other decimal separator"},
      {"1.000", "1000", "the thousands separators dropped"},
      {"12,5", "12.5", "read with the other decimal separator"},
      // Changes a technician makes, and texts a program leaves alone.
      {"0755501234", "0755501235", nullptr},
      {"007", "8", nullptr},
      {"12.10", "12.2", nullptr},
      {"1.2", "1.3", nullptr},
      {"3/4", "3/5", nullptr},
      {"Harbour", "Marina", nullptr},
      {"12345678901234567", "1.4E+16", nullptr},  // 1.2E+16 to its last digit
      {"", "7", nullptr},
      {"7", "07", nullptr},
      {"=x", "", nullptr},
      {"3-4", "4-Jjj", nullptr},  // three letters that name no month
      {"+61755501234", "6.177E+10", nullptr},
      {"12:30", "12:31:00", nullptr},
      {"12:30", "0:30:00 PM", nullptr},
      {"50%", "0.6", nullptr},
      {"$5", "6", nullptr},
      {"1,000", "2", nullptr},
      {"Jan-05", "2027/02/05", nullptr},
  };
  for (const auto& [original, found, how] : cases) {
    SCOPED_TRACE(original + " -> " + found);
    const std::optional<std::string> rewrite = tool::SpreadsheetRewrite(original, found);
    if (how == nullptr) {
      // The message is evaluated only when the check fails, that is when the optional holds a
      // value to dereference.
      EXPECT_FALSE(rewrite.has_value()) << *rewrite;
    } else {
      EXPECT_EQ(rewrite.value_or("(none)"), how);
    }
  }
}

TEST(RewrittenText, GivesTheFormAProgramWritesANumberLikeNameBackIn) {
  // A form is given only where it differs from the name: "12" would come back unchanged, and
  // "alpha" and "1.2.3" are no plain numbers, so they give nothing.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
      {"007", "7"},         {"12.10", "12.1"},       {"+61", "61"},           {"0.50", "0.5"},       {"-0", "0"},
      {"12", std::nullopt}, {"alpha", std::nullopt}, {"1.2.3", std::nullopt}, {"12.", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& [name, form] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(tool::SpreadsheetForm(name), form);
  }
}

}  // namespace
}  // namespace kavrel::test
