/*
 * Collects how each radio's ALE map differs from the template's map and lays the differences out
 * as roster columns and cells. AddRadio gives each new place the next column number, which stays
 * fixed, while Order derives the order for output from the template's records. Headers and Cells
 * both go through Order, so they line up, but only once all radios are added, since a later radio
 * can bring a new column. Problems then rebuilds each map from its cells and compares it with the
 * file.
 */
#include "fleet/roster_ale.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "catalog/ale_items.h"
#include "documents/ale_document.h"
#include "fleet/ale_drift.h"
#include "fleet/fleet_ale.h"
#include "formats/document_text.h"
#include "formats/json_reader.h"
#include "messages/failure.h"

namespace kavrel::tool {
namespace {

// A value of an ALE document as a roster cell: a text as it is, a number in decimal; nullopt
// for anything else (a settings group).
std::optional<std::string> CellOf(const std::string& jsonText) {
  // Only unsigned numbers count as numbers here; a negative or fractional one gives nullopt as
  // well.
  const Json value = Json::parse(jsonText);
  if (value.is_string()) {
    return value.get<std::string>();
  }
  if (value.is_number_unsigned()) {
    return std::to_string(value.get<std::uint64_t>());
  }
  return std::nullopt;
}

}  // namespace

// The members are initialized in their declared order, and templateMap_ is built from template_,
// so template_ must stay declared before it. Comparing with an empty map then lists the template's
// own records.
AleRosterColumns::AleRosterColumns(const std::string& templatePath)
    : templatePath_(templatePath),
      template_(ParseJsonDocument(ReadDocument(templatePath), templatePath)),
      templateMap_(BuildAleMap(template_, templatePath)) {
  // The template's records in map order rank the columns, so that they keep one order
  // whichever radio differs first.
  for (const Difference& record : AleDrift(Bytes{}, templateMap_, templatePath)) {
    // The size before the insertion is the rank, so the records get 0, 1, 2 and so on.
    templateRank_.emplace(record.place, templateRank_.size());
  }
}

std::size_t AleRosterColumns::Rank(std::size_t column) const {
  const std::string& place = columns_[column];
  // A setting ranks as its group's record, an element as its own.
  const std::size_t dot = place.rfind('.');
  // For ale.CallSettings.ScanListSelection the full place is tried first, then ale.CallSettings.
  for (const std::string& record : {place, place.substr(0, dot)}) {
    if (const auto rank = templateRank_.find(record); rank != templateRank_.end()) {
      return rank->second;
    }
  }
  // With 10 records in the template, an unranked column number 4 gets 14, which is behind every
  // template record and keeps such columns in the order they were added.
  return templateRank_.size() + column;
}

std::vector<std::size_t> AleRosterColumns::Order() const {
  std::vector<std::size_t> order(columns_.size());
  for (std::size_t c = 0; c < order.size(); ++c) {
    order[c] = c;
  }
  // Settings of one group share a rank, and the stable sort leaves them in the order in which they
  // were added.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return Rank(a) < Rank(b); });
  return order;
}

std::vector<std::string> AleRosterColumns::Headers() const {
  std::vector<std::string> headers;
  for (std::size_t column : Order()) {
    headers.push_back(columns_[column]);
  }
  return headers;
}

void AleRosterColumns::AddRadio(const std::string& radio, const std::string& mapPath) {
  std::error_code missing;
  if (!std::filesystem::exists(mapPath, missing)) {
    // The radio gets no entry in maps_, so Problems reports this reason without trying a rebuild.
    problems_[radio] = "has no ALE map (" + mapPath + ")";
    return;
  }
  const Bytes map = ReadSizedFile(mapPath, catalog::kAleCapacity, false, "an ALE map");
  maps_[radio] = mapPath;
  for (const Difference& difference : AleDrift(templateMap_, map, mapPath)) {
    const bool carried = difference.change == Change::kValue || difference.change == Change::kAdded;
    const std::optional<std::string> cell = carried ? CellOf(difference.to) : std::nullopt;
    if (!cell) {
      // emplace keeps the first reason for a radio. The loop goes on, so its other differences
      // still reach the roster.
      problems_.emplace(radio, "its ALE map differs from the template in " + difference.place +
                                   " in a way that a roster cannot carry (a record lost, moved or damaged, or a "
                                   "settings group that the template lacks)");
      continue;
    }
    const auto [column, added] = columnOf_.emplace(difference.place, columns_.size());
    if (added) {
      columns_.push_back(difference.place);
    }
    cells_[radio][column->second] = *cell;
  }
}

std::vector<std::string> AleRosterColumns::Cells(const std::string& radio) const {
  std::vector<std::string> cells;
  const auto found = cells_.find(radio);
  for (std::size_t column : Order()) {
    const bool has = found != cells_.end() && found->second.count(column) != 0;
    cells.push_back(has ? found->second.at(column) : std::string());
  }
  return cells;
}

std::vector<std::string> AleRosterColumns::Problems() const {
  // Parsed in the order of Headers, so columns[c] belongs to cells[c]. The values below point into
  // this vector, which must not change while they are in use.
  std::vector<std::optional<AleColumn>> columns;
  for (const std::string& header : Headers()) {
    columns.push_back(ParseAleColumn(header, header));
  }
  std::map<std::string, std::string> problems = problems_;
  // A build puts the cells into the template in column order: each radio's map must come
  // back byte for byte (elements that radios add in another order would not).
  for (const auto& [radio, mapPath] : maps_) {
    if (problems.count(radio) != 0) {
      continue;
    }
    std::vector<std::pair<const AleColumn*, std::string>> values;
    const std::vector<std::string> cells = Cells(radio);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (!cells[c].empty()) {
        values.emplace_back(&*columns[c], cells[c]);
      }
    }
    // Without a cell to put in, there is nothing to rebuild and compare.
    if (values.empty()) {
      continue;
    }
    bool same = false;
    try {
      // The map is read again because AddRadio kept only its path. A Failure while building or
      // reading leaves same false, so it becomes this radio's problem and does not end the
      // command.
      same = BuildAleMap(AleDocumentWith(template_, values, radio), radio) ==
             ReadSizedFile(mapPath, catalog::kAleCapacity, false, "an ALE map");
    } catch (const Failure&) {
    }
    if (!same) {
      problems[radio] = "its ALE map holds the roster's values in another order of records than a build gives";
    }
  }
  std::vector<std::string> lines;
  for (const auto& [radio, problem] : problems) {
    lines.push_back(radio + ": " + problem);
  }
  return lines;
}

}  // namespace kavrel::tool
