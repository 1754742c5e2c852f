#include "documents/document_forms.h"

#include <cctype>
#include <iostream>
#include <string_view>

#include "documents/document_text.h"
#include "documents/image_document.h"
#include "documents/json_reader.h"
#include "documents/xlsx_reader.h"
#include "documents/xlsx_writer.h"
#include "output/failure.h"

namespace kavrel::tool {

void ApplyDocumentBytes(const Bytes& bytes, const SheetRules& rules, const std::string& source) {
  if (IsWorkbook(bytes, source)) {
    const std::vector<Table> sheets = ReadXlsxSheets(bytes, source);
    if (sheets.empty()) {
      throw Failure(source + ": the workbook holds no cell");
    }
    for (const Table& sheet : sheets) {
      ApplyTable(sheet, rules);
    }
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
  if (NamesWorkbook(source)) {
    throw Failure(source + ": not a workbook (.xlsx): it does not begin as one (a zip archive) does");
  }
  return false;
}

std::string DumpWorkbook(bool showSecrets, const std::string& target) {
  std::size_t secrets = 0;
  const std::string book = XlsxWorkbook(ImageSheets(showSecrets, &secrets), target);
  if (secrets > 0) {
    std::cerr << "kavrel: left out " << secrets << " secret columns of the pins sheet; --show-secrets includes them\n";
  }
  return book;
}

}  // namespace kavrel::tool
