/*
 * Turns a template and a roster into the image and ALE map of any one radio. The constructor reads
 * both, resolves the headers through ReadColumn and converts the filled cells into values_, which
 * runs in step with the roster's rows; CellChecks collects the bad ones for a single throw at the
 * end. After that a row index is enough: RadioImage lays the row's values over the template, and
 * RadioAleMap merges them into the ALE document. Image work goes through one image held by the
 * library, so a load, its edits or reads, and TakeImage must not be interleaved with another load.
 */
#include "fleet/fleet_plan.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "documents/ale_document.h"
#include "documents/image_document.h"
#include "fleet/fleet_files.h"
#include "fleet/radio_names.h"
#include "fleet/rewritten_names.h"
#include "formats/document_text.h"
#include "formats/json_reader.h"
#include "formats/rewritten_text.h"
#include "messages/cell_checks.h"
#include "messages/failure.h"
#include "messages/shown_input.h"

namespace kavrel::tool {

Bytes LoadTemplateImage(const std::string& path) {
  const Bytes bytes = ReadDocumentFile(path);
  // The size alone decides: a file of exactly this many bytes is taken as an image and is never
  // tried as JSON.
  if (bytes.size() == kImageSize) {
    return bytes;
  }
  // Anything but an image must be a document: kavrel dump's JSON, whole or in part.
  LoadImage(Bytes(kImageSize, 0), path);
  const std::string text = DocumentText(bytes, path);
  try {
    // Edits the zero image loaded above, so elements that the document leaves out stay zero.
    ApplyDocument(ParseJsonDocument(text, path), false, path);
  } catch (const Failure& failure) {
    throw Failure(std::string(failure.what()) + " (a template is an E2 image of " + std::to_string(kImageSize) +
                  " bytes or a JSON document of its elements)");
  }
  return TakeImage();
}

namespace {

// Loads the image of the radio in the folder, when it has one that is an image; false otherwise.
bool LoadOwnImage(const std::string& folder, const std::string& radio) {
  const std::filesystem::path file = std::filesystem::path(folder) / ImageFileName(radio);
  std::error_code error;
  // The name is tested first, so that one holding a path separator or ".." never reaches the file
  // system calls. If the size cannot be read, the radio counts as having no image.
  if (UnsafeRadioName(radio) || !std::filesystem::is_regular_file(file, error) ||
      std::filesystem::file_size(file, error) != kImageSize || error) {
    return false;
  }
  try {
    LoadImage(ReadSizedFile(file.string(), kImageSize, true, "an E2 image"), file.string());
  } catch (const Failure&) {
    // Not an error for the build: the row's texts are then compared with the template alone.
    return false;
  }
  return true;
}

}  // namespace

FleetPlan::FleetPlan(const std::string& templatePath, const std::string& rosterPath, const std::string& aleTemplatePath,
                     const SheetRules& rules, const std::string& folder)
    : templateImage_(LoadTemplateImage(templatePath)), roster_(ReadRoster(rosterPath)) {
  if (!aleTemplatePath.empty()) {
    aleTemplate_ = ParseJsonDocument(ReadDocument(aleTemplatePath), aleTemplatePath);
    // The map is thrown away. Building it once here reports a bad template under its own name
    // instead of once for each row.
    BuildAleMap(*aleTemplate_, aleTemplatePath);
  }
  // Every header and every cell is checked now, and every bad one named, so that a bad
  // value in the last row stops the run before any file is written.
  CellChecks checks;
  std::vector<bool> usable;
  for (const Cell& header : roster_.columns) {
    // Empty entries go in before the header is resolved, so that both vectors keep the roster's
    // column indexes even when ReadColumn throws. For example, if column 1 is bad, column 2 still
    // lands at index 2.
    aleColumns_.emplace_back();
    columns_.emplace_back();
    usable.push_back(checks.Passes([&] { ReadColumn(header); }));
  }
  if (!folder.empty()) {
    checks.Passes([&] { RefuseRewrittenNames(roster_, folder, rules); });
  }
  // The template's value of each text column, which a cell that a spreadsheet rewrote
  // resembles (as apply compares a sheet with the image's texts).
  LoadImage(templateImage_, "template");
  // Copied out now because LoadOwnImage, in the row loop, replaces the library's image; from then
  // on GetValue would answer from a radio's own file.
  std::vector<std::optional<Bytes>> templateTexts;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    const ElementPath& path = columns_[c];
    // An ALE column is usable but has no element, hence the null test before the kind is read.
    const bool text = usable[c] && path.element != nullptr && path.element->kind == FieldKind::kText;
    templateTexts.push_back(text ? std::optional<Bytes>(GetValue(*path.family, path.slot.value_or(0), *path.element))
                                 : std::nullopt);
  }
  const bool anyText =
      std::any_of(templateTexts.begin(), templateTexts.end(), [](const auto& t) { return t.has_value(); });
  for (const RosterRow& row : roster_.rows) {
    // Added before any cell is checked, so that values_ keeps the roster's row order and its last
    // index is the current row for RadioAleMap below.
    RadioValues& radio = values_.emplace_back();
    bool rowPasses = true;
    // A build again over the fleet's folder (roster, a spreadsheet, build --force): the
    // radio's own image holds the texts that a rewrite resembles, as much as the template.
    const bool ownImage = anyText && !folder.empty() && LoadOwnImage(folder, row.name.text);
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      const Cell& cell = row.cells[c];
      // An empty cell leaves the template's value in place. Cells under a bad header are skipped,
      // as the header itself has already been named.
      if (cell.text.empty() || !usable[c]) {
        continue;
      }
      const std::string where = RosterPlace(roster_, row, c);
      // Passes stands to the left of &&, so it runs for the remaining cells after one has failed.
      // The other way round, the first bad cell would hide the rest of the row.
      rowPasses = checks.Passes([&] {
        if (aleColumns_[c]) {
          CheckAleTextCell(*aleColumns_[c], cell, rules, where);
          CheckAleCell(*aleColumns_[c], cell.text, where);
          // Keeps a pointer into aleColumns_, which must therefore not grow once the headers have
          // been read.
          radio.ale.emplace_back(&*aleColumns_[c], cell.text);
        } else {
          const Element& element = *columns_[c].element;
          if (ownImage && templateTexts[c]) {
            const ElementPath& path = columns_[c];
            // Called only for its refusals, against the text in the radio's own image, which
            // LoadOwnImage left in the library. The value that is kept comes from the next call.
            SheetCellValue(element, cell, GetValue(*path.family, path.slot.value_or(0), element), rules, where);
          }
          radio.e2.emplace_back(c, templateTexts[c] ? SheetCellValue(element, cell, *templateTexts[c], rules, where)
                                                    : ValueFromCell(element, cell.text, false, where));
        }
      }) && rowPasses;
    }
    // A trial build finds what single cells cannot show, such as values that do not fit together.
    // It waits until the row's cells have all passed, because a failed cell would leave its value
    // out.
    if (aleTemplate_ && rowPasses) {
      checks.Passes([&] { RadioAleMap(values_.size() - 1); });
    }
  }
  checks.ThrowIfAny();
}

void FleetPlan::ReadColumn(const Cell& header) {
  const std::size_t c = columns_.size() - 1;
  // ALE headers are tried first; a header that is not one falls through to ParsePath.
  std::optional<AleColumn> ale = ParseAleColumn(header.text, CellPlace(roster_.source, header));
  if (ale) {
    if (!aleTemplate_) {
      throw Failure(CellPlace(roster_.source, header) + ": column " + InQuotes(header.text) +
                    " names part of the ALE map; give the ALE template with --ale ALE.json");
    }
    for (std::size_t other = 0; other < c; ++other) {
      // Only earlier columns are compared, and those that failed are empty and match nothing. A
      // repeated column is refused because two cells of one row could then give the same value
      // differently.
      if (aleColumns_[other] && aleColumns_[other]->member == ale->member && aleColumns_[other]->key == ale->key) {
        throw Failure(CellPlace(roster_.source, header) + ": column " + InQuotes(header.text) +
                      " names the same ALE value as column " + InQuotes(roster_.columns[other].text));
      }
    }
    aleColumns_[c] = ale;
    return;
  }
  ElementPath path;
  try {
    path = ParsePath(header.text);
  } catch (const Failure& failure) {
    throw Failure(CellPlace(roster_.source, header) + ": " + failure.what());
  }
  if (path.element == nullptr) {
    throw Failure(CellPlace(roster_.source, header) + ": column \"" + header.text + "\" names " +
                  (path.slot ? "a slot" : "a family") + ", not one element such as idbook[0].SelcallID");
  }
  for (std::size_t other = 0; other < c; ++other) {
    // The resolved parts are compared, not the header texts.
    if (columns_[other].element != nullptr && columns_[other].element == path.element &&
        columns_[other].slot == path.slot && columns_[other].family == path.family) {
      throw Failure(CellPlace(roster_.source, header) + ": column \"" + header.text +
                    "\" names the same element as column \"" + roster_.columns[other].text + "\"");
    }
  }
  // Stored last, so a header that throws leaves its entry empty.
  columns_[c] = path;
}

void FleetPlan::CheckAleTextCell(const AleColumn& column, const Cell& cell, const SheetRules& rules,
                                 const std::string& where) const {
  if (column.byteSetting) {
    return;
  }
  const std::optional<std::string> before = AleTemplateText(*aleTemplate_, column);
  // Comes before the number test: a cell that holds exactly the template's text changes nothing
  // and passes, even when the workbook stores it as a number.
  if (before && *before == cell.text) {
    return;
  }
  RefuseNumberCell(cell, rules, where);
  if (before && !rules.acceptRewritten) {
    if (const std::optional<std::string> how = SpreadsheetRewrite(*before, cell.text)) {
      throw Failure(where + ": " + InQuotes(cell.text, 40) + " looks like the template's " + InQuotes(*before, 40) +
                    " rewritten by a spreadsheet program (" + *how + "); " + RewriteAdvice(cell.text));
    }
  }
}

// Needs an ALE template, so callers ask HasAle first. The argument is an index from 0, while
// messages use the row number kept with the name cell.
Bytes FleetPlan::RadioAleMap(std::size_t row) const {
  const RosterRow& entry = roster_.rows[row];
  const std::string where = roster_.source + ": row " + std::to_string(entry.name.row) + " (" + entry.name.text + ")";
  return BuildAleMap(AleDocumentWith(*aleTemplate_, values_[row].ale, where), where);
}

void FleetPlan::LoadRadio(std::size_t row) const {
  // Reloading the template drops the edits of the radio made before.
  LoadImage(templateImage_, "template");
  // One slot transfer for all of a slot's values.
  std::map<std::pair<const Family*, int>, std::vector<Edit>> slots;
  for (const auto& [column, value] : values_[row].e2) {
    const ElementPath& path = columns_[column];
    // Cells for two elements of idbook[0] and one of idbook[1] make two groups, and so two
    // ApplyEdits calls with 2 and 1 edits. A path without a slot goes to slot 0.
    slots[{path.family, path.slot.value_or(0)}].push_back(Edit{path.element, value});
  }
  for (const auto& [slot, edits] : slots) {
    ApplyEdits(*slot.first, slot.second, edits);
  }
}

Bytes FleetPlan::RadioImage(std::size_t row) const {
  LoadRadio(row);
  return TakeImage();
}

}  // namespace kavrel::tool
