#include "fleet/fleet_plan.h"

#include <map>

#include "documents/ale_document.h"
#include "documents/document_text.h"
#include "documents/image_document.h"
#include "documents/json_reader.h"
#include "output/failure.h"
#include "output/messages.h"

namespace kavrel::tool {

Bytes LoadTemplateImage(const std::string& path) {
  const Bytes bytes = ReadFile(path);
  if (bytes.size() == kImageSize) {
    return bytes;
  }
  // Anything but an image must be a document: kavrel dump's JSON, whole or in part.
  LoadImage(Bytes(kImageSize, 0), path);
  const std::string text = DocumentText(bytes, path);
  try {
    ApplyDocument(ParseJsonDocument(text, path), false, path);
  } catch (const Failure& failure) {
    throw Failure(std::string(failure.what()) + " (a template is an E2 image of " + std::to_string(kImageSize) +
                  " bytes or a JSON document of its elements)");
  }
  return TakeImage();
}

FleetPlan::FleetPlan(const std::string& templatePath, const std::string& rosterPath, const std::string& aleTemplatePath)
    : templateImage_(LoadTemplateImage(templatePath)), roster_(ReadRoster(rosterPath)) {
  if (!aleTemplatePath.empty()) {
    aleTemplate_ = ParseJsonDocument(ReadDocument(aleTemplatePath), aleTemplatePath);
    BuildAleMap(*aleTemplate_, aleTemplatePath);
  }
  for (const Cell& header : roster_.columns) {
    std::optional<AleColumn> ale = ParseAleColumn(header.text, CellPlace(roster_.source, header));
    if (ale) {
      if (!aleTemplate_) {
        throw Failure(CellPlace(roster_.source, header) + ": column " + InQuotes(header.text) +
                      " names part of the ALE map; give the ALE template with --ale ALE.json");
      }
      for (std::size_t c = 0; c < aleColumns_.size(); ++c) {
        if (aleColumns_[c] && aleColumns_[c]->member == ale->member && aleColumns_[c]->key == ale->key) {
          throw Failure(CellPlace(roster_.source, header) + ": column " + InQuotes(header.text) +
                        " names the same ALE value as column " + InQuotes(roster_.columns[c].text));
        }
      }
      aleColumns_.push_back(ale);
      columns_.emplace_back();
      continue;
    }
    aleColumns_.emplace_back();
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
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      if (columns_[c].element != nullptr && columns_[c].element == path.element && columns_[c].slot == path.slot &&
          columns_[c].family == path.family) {
        throw Failure(CellPlace(roster_.source, header) + ": column \"" + header.text +
                      "\" names the same element as column \"" + roster_.columns[c].text + "\"");
      }
    }
    columns_.push_back(path);
  }
  // Every cell is converted now, so that a bad value in the last row stops the run before
  // any file is written.
  for (const RosterRow& row : roster_.rows) {
    RadioValues& radio = values_.emplace_back();
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      const Cell& cell = row.cells[c];
      if (cell.text.empty()) {
        continue;
      }
      if (aleColumns_[c]) {
        CheckAleCell(*aleColumns_[c], cell.text, RosterPlace(roster_, row, c));
        radio.ale.emplace_back(&*aleColumns_[c], cell.text);
      } else {
        radio.e2.emplace_back(c, ValueFromCell(*columns_[c].element, cell.text, false, RosterPlace(roster_, row, c)));
      }
    }
    if (aleTemplate_) {
      RadioAleMap(values_.size() - 1);
    }
  }
}

Bytes FleetPlan::RadioAleMap(std::size_t row) const {
  const RosterRow& entry = roster_.rows[row];
  const std::string where = roster_.source + ": row " + std::to_string(entry.name.row) + " (" + entry.name.text + ")";
  return BuildAleMap(AleDocumentWith(*aleTemplate_, values_[row].ale, where), where);
}

void FleetPlan::LoadRadio(std::size_t row) const {
  LoadImage(templateImage_, "template");
  // One slot transfer for all of a slot's values.
  std::map<std::pair<const Family*, int>, std::vector<Edit>> slots;
  for (const auto& [column, value] : values_[row].e2) {
    const ElementPath& path = columns_[column];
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
