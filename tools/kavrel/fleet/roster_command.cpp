/*
 * Reads a folder of radio images twice to write one roster. The first pass compares each image
 * with the template and collects the elements that differ anywhere; the second reads those
 * elements from every image as cells. When an ALE template is given, AleRosterColumns adds its
 * columns behind the image columns, in the headers and in every row alike. Warnings about what was
 * left out come after the roster is written, so they do not hold it back.
 */
#include "fleet/roster_command.h"

#include <filesystem>
#include <optional>
#include <set>
#include <tuple>

#include "documents/image_diff.h"
#include "documents/image_document.h"
#include "fleet/fleet_ale.h"
#include "fleet/fleet_files.h"
#include "fleet/fleet_plan.h"
#include "fleet/roster.h"
#include "fleet/roster_ale.h"
#include "input/input_files.h"
#include "messages/failure.h"
#include "messages/warning.h"
#include "output/file_lock.h"
#include "output/safe_output.h"
#include "values/element_values.h"
#include "values/families.h"

namespace kavrel::tool {

namespace fs = std::filesystem;

void WriteFleetRoster(const FleetRosterOptions& options) {
  std::vector<std::string> inputs{options.templatePath, options.alePath};
  // A fleet that a build is replacing is read once the build is done.
  LockForReading(options.directory);
  for (const fs::path& image : ImagesIn(options.directory)) {
    inputs.push_back(image.string());
  }
  CheckOutput(options.output.empty() ? "-" : options.output, inputs);
  const Bytes templateImage = LoadTemplateImage(options.templatePath);
  const std::string& directory = options.directory;
  const std::vector<fs::path> images = ImagesIn(directory);
  if (images.empty()) {
    throw Failure(directory + ": holds no radio image (NAME.bin)");
  }
  // The columns: every element in which some radio differs from the template, so that a
  // build from the template and this roster gives back every element of every image.
  // Only the differences are kept in memory, one image at a time.
  using Column = std::tuple<std::size_t, int, std::size_t>;  // family, slot, element in catalog order
  // The set merges a difference that several radios share into one column and sorts by family,
  // slot and element: (0, 1, 5) comes before (0, 2, 0), and that before (1, 0, 0). The column
  // order therefore does not depend on which radio differs first.
  std::set<Column> columns;
  std::set<std::string> outside;
  const std::span<const Family> families = catalog::Families();
  for (const fs::path& file : images) {
    const Bytes image = ReadSizedFile(file.string(), kImageSize, true, "an E2 image");
    for (const Difference& difference : CompareImages(templateImage, image)) {
      // A difference outside the elements gives no column, so it must leave the loop before family
      // and element are used. The set keeps one entry per radio, however many such differences it
      // has.
      if (difference.outside) {
        outside.insert(RadioOfFile(file));
        continue;
      }
      columns.emplace(static_cast<std::size_t>(difference.family - families.data()), difference.slot,
                      difference.family->IndexOf(*difference.element));
    }
  }
  std::vector<Column> kept;
  std::vector<SheetColumn> headers;
  std::vector<std::string> secrets;
  for (const Column& column : columns) {
    const Family& family = families[std::get<0>(column)];
    const Element& element = family.elements[std::get<2>(column)];
    const std::string header = ElementPlace(family, std::get<1>(column), element);
    // A secret column is left out of kept and headers together; the cells are filled from kept, so
    // the two must stay in step.
    if (element.secret && !options.showSecrets) {
      secrets.push_back(header);
      continue;
    }
    kept.push_back(column);
    headers.push_back(SheetColumn{header, element.kind != FieldKind::kText});
  }
  std::optional<AleRosterColumns> ale;
  if (!options.alePath.empty()) {
    ale.emplace(options.alePath);
    // Every radio has to be added before Headers or Cells is called, as each new column can change
    // the order and the number of cells.
    for (const fs::path& file : images) {
      ale->AddRadio(RadioOfFile(file), (file.parent_path() / AleFileName(RadioOfFile(file))).string());
    }
    for (const std::string& header : ale->Headers()) {
      // A one-byte setting is a number; every other ALE value is hexadecimal or a message's text.
      const std::optional<AleColumn> column = ParseAleColumn(header, header);
      headers.push_back(SheetColumn{header, column && column->byteSetting});
    }
  }
  std::vector<std::pair<std::string, std::vector<std::string>>> rows;
  for (const fs::path& file : images) {
    // GetValue takes no image, so the radio's image must be loaded before its cells are read;
    // otherwise they would not be this radio's values.
    LoadImage(ReadSizedFile(file.string(), kImageSize, true, "an E2 image"), file.string());
    auto& [name, cells] = rows.emplace_back(RadioOfFile(file), std::vector<std::string>{});
    for (const Column& column : kept) {
      const Family& family = families[std::get<0>(column)];
      const Element& element = family.elements[std::get<2>(column)];
      // Image cells are filled even where the radio agrees with the template, unlike ALE cells,
      // which are then empty.
      cells.push_back(ValueToCell(element, GetValue(family, std::get<1>(column), element)));
    }
    if (ale) {
      // These follow the image cells just as the ALE headers follow the image headers, which keeps
      // every row as long as the header.
      const std::vector<std::string> aleCells = ale->Cells(name);
      cells.insert(cells.end(), aleCells.begin(), aleCells.end());
    }
  }
  const std::string output = options.output.empty() ? "-" : options.output;
  WriteOutput(output, RosterFile(headers, std::move(rows), output));
  if (!secrets.empty()) {
    Warn("left out " + std::to_string(secrets.size()) + " secret column" + (secrets.size() == 1 ? "" : "s") + " (" +
         secrets.front() + (secrets.size() > 1 ? ", ..." : "") + "); --show-secrets includes PINs and codes");
  }
  // Without an ALE template the list is empty and nothing is warned about here.
  for (const std::string& problem : ale ? ale->Problems() : std::vector<std::string>{}) {
    Warn(problem);
  }
  for (const std::string& radio : outside) {
    Warn(radio + " differs from the template in bytes outside all elements, which a roster cannot carry");
  }
}

}  // namespace kavrel::tool
