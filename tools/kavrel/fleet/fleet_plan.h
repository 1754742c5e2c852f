// A fleet's plan: the template that every radio starts from (an E2 image, optionally an ALE
// document) and the roster of the values in which each radio differs. The plan checks every
// row before anything is written, and makes any radio's image from the template and its row.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "documents/sheet_cells.h"
#include "fleet/fleet_ale.h"
#include "fleet/roster.h"
#include "input/input_files.h"
#include "values/element_path.h"
#include "values/element_values.h"

namespace kavrel::tool {

// One radio's values, ready for the set exports: for each non-empty cell its column and value.
struct RadioValues {
  std::vector<std::pair<std::size_t, Bytes>> e2;
  std::vector<std::pair<const AleColumn*, std::string>> ale;
};

class FleetPlan {
 public:
  // Reads the template (an E2 image file, or a JSON document applied onto a zero image) and the
  // roster, resolves every column to an element and converts every cell; a Failure naming the
  // row, the column and what is wrong (with the nearest valid names) when any of them is bad.
  // With `aleTemplatePath` (a document as kavrel ale dump writes it) every radio also gets an
  // ALE map, and the roster may hold ALE columns (fleet_ale.h).
  // Every bad header and cell is named (messages/cell_checks.h); `rules` are apply's
  // (sheet_cells.h): a text cell that looks like the template's text rewritten by a
  // spreadsheet program, or a workbook's number cell where a text belongs, is refused. With
  // `folder` (a build's), radio names are checked for rewrites too (rewritten_names.h).
  FleetPlan(const std::string& templatePath, const std::string& rosterPath, const std::string& aleTemplatePath = "",
            const SheetRules& rules = {}, const std::string& folder = "");

  const Roster& roster() const { return roster_; }
  const Bytes& templateImage() const { return templateImage_; }
  const std::vector<ElementPath>& columns() const { return columns_; }

  // Loads the template into the library and makes the row's assignments there.
  void LoadRadio(std::size_t row) const;
  // The image of the radio of that row.
  Bytes RadioImage(std::size_t row) const;
  bool HasAle() const { return aleTemplate_.has_value(); }
  // The ALE map of the radio of that row (with an ALE template only).
  Bytes RadioAleMap(std::size_t row) const;

 private:
  // Resolves the header of the column last added to columns_ and aleColumns_.
  void ReadColumn(const Cell& header);
  // A Failure when a cell of an ALE text column is a number cell or the template's text
  // rewritten by a spreadsheet program.
  void CheckAleTextCell(const AleColumn& column, const Cell& cell, const SheetRules& rules,
                        const std::string& where) const;

  Bytes templateImage_;
  Roster roster_;
  std::vector<ElementPath> columns_;  // no family for an ALE column
  std::vector<std::optional<AleColumn>> aleColumns_;
  std::optional<Json> aleTemplate_;
  std::vector<RadioValues> values_;
};

// The template image: a file of exactly one image, or a JSON document applied onto zeros.
Bytes LoadTemplateImage(const std::string& path);

}  // namespace kavrel::tool
