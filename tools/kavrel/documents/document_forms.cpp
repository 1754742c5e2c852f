#include "documents/document_forms.h"

#include <cctype>
#include <map>
#include <optional>
#include <string_view>

#include "documents/image_document.h"
#include "formats/document_text.h"
#include "formats/json_reader.h"
#include "formats/xlsx_reader.h"
#include "formats/xlsx_writer.h"
#include "messages/cell_checks.h"
#include "messages/failure.h"
#include "messages/shown_input.h"
#include "messages/warning.h"

namespace kavrel::tool {
namespace {

// A copy of a sheet (the backup a user keeps before editing, hidden or shown) would apply
// its old values over the edits: a workbook holds each family in one sheet, and a hidden
// sheet, which the user does not see, holds none.
void CheckOneSheetPerFamily(const std::vector<Table>& sheets, const std::string& source) {
  std::map<const Family*, const Table*> sheetOf;
  for (const Table& sheet : sheets) {
    const Family* family = nullptr;
    try {
      family = &TableFamily(sheet);
    } catch (const Failure&) {
      continue;  // ApplyTable names the cell
    }
    if (sheet.hidden) {
      throw Failure(sheet.source + ": the sheet is hidden and holds the " + family->key +
                    " family; delete it if it is a copy, or show it (a workbook holds each family in one sheet, "
                    "shown)");
    }
    if (const auto [first, added] = sheetOf.emplace(family, &sheet); !added) {
      throw Failure(source + ": sheets " + InQuotes(first->second->sheet, 40) + " and " + InQuotes(sheet.sheet, 40) +
                    " both hold the " + family->key +
                    " family; delete the copy or move it to another file (a workbook holds each family in one sheet)");
    }
  }
}

// What a compound file (the container of Office's binary formats) is to a user, with what to
// do about it; nullopt when the bytes are no compound file. An .xlsx saved with a password is
// a compound file holding the encrypted workbook (the streams EncryptionInfo and
// EncryptedPackage); any other is a legacy binary workbook (.xls).
std::optional<std::string> CompoundFileKind(const Bytes& bytes) {
  constexpr std::string_view kMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  const std::string_view text = AsText(bytes);
  if (!text.starts_with(kMagic)) {
    return std::nullopt;
  }
  // Stream names are UTF-16LE in the file's directory.
  std::string name;
  for (char c : std::string_view("EncryptionInfo")) {
    name += c;
    name += '\0';
  }
  const bool encrypted = text.find(name) != std::string_view::npos;
  return encrypted ? "the workbook is protected by a password: save a copy without one (kavrel cannot read an "
                     "encrypted workbook)"
                   : "a legacy binary workbook (.xls): save it as .xlsx (Excel Workbook) or as CSV";
}

}  // namespace

void ApplyDocumentBytes(const Bytes& bytes, const SheetRules& rules, const std::string& source) {
  if (IsWorkbook(bytes, source)) {
    const std::vector<Table> sheets = ReadXlsxSheets(bytes, source, FamilyRows);
    if (sheets.empty()) {
      throw Failure(source + ": the workbook holds no cell");
    }
    CheckOneSheetPerFamily(sheets, source);
    CellChecks checks(true);
    for (const Table& sheet : sheets) {
      checks.Passes([&] { ApplyTable(sheet, rules); });
    }
    checks.ThrowIfAny();
    return;
  }
  const std::string text = DocumentText(bytes, source);
  if (LooksLikeCsv(text)) {
    ApplyCsv(text, rules, source);
  } else {
    ApplyDocument(ParseJsonDocument(text, source), rules.truncate, source);
  }
}

bool NamesWorkbook(const std::string& path) {
  constexpr std::string_view kSuffix = ".xlsx";
  if (path.size() < kSuffix.size()) {
    return false;
  }
  for (std::size_t i = 0; i < kSuffix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(path[path.size() - kSuffix.size() + i])) != kSuffix[i]) {
      return false;
    }
  }
  return true;
}

bool IsWorkbook(const Bytes& bytes, const std::string& source) {
  if (LooksLikeXlsx(bytes)) {
    return true;
  }
  if (const std::optional<std::string> kind = CompoundFileKind(bytes)) {
    throw Failure(source + ": " + *kind);
  }
  if (NamesWorkbook(source)) {
    throw Failure(source + ": not a workbook (.xlsx): it does not begin as one (a zip archive) does");
  }
  return false;
}

std::string DumpWorkbook(bool showSecrets, const std::string& target) {
  std::size_t secrets = 0;
  const std::string book = XlsxWorkbook(ImageSheets(showSecrets, &secrets), target);
  if (secrets > 0) {
    Warn("left out " + std::to_string(secrets) + " secret columns of the pins sheet; --show-secrets includes them");
  }
  return book;
}

}  // namespace kavrel::tool
