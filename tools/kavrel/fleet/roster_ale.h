// The ALE side of fleet roster: the values in which each radio's map (NAME.ale.bin) differs
// from the map of the ALE template, as roster columns and cells that fleet build takes, so
// that a build from the template and the roster gives the same maps again. What a roster
// cannot carry (a record lost, moved or damaged, a settings group the template lacks) is
// named per radio instead.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "input/input_files.h"
#include "values/element_values.h"

namespace kavrel::tool {

class AleRosterColumns {
 public:
  // Reads the ALE template document (as ale dump writes it, or one written by hand).
  explicit AleRosterColumns(const std::string& templatePath);

  // Notes the values in which the radio's map differs from the template's.
  void AddRadio(const std::string& radio, const std::string& mapPath);
  // The columns, ale.AddressTableElement[3] or ale.CallSettings.ScanListSelection: the
  // template's records in map order, then the elements that radios add, as they add them.
  std::vector<std::string> Headers() const;
  // The radio's cells, one per column ("" keeps the template's value).
  std::vector<std::string> Cells(const std::string& radio) const;
  // "alpha: ..." for every radio whose map the roster's cells do not give back.
  std::vector<std::string> Problems() const;

 private:
  // The columns' order: by the rank of their record in the template, then as radios added them.
  std::vector<std::size_t> Order() const;
  std::size_t Rank(std::size_t column) const;

  std::string templatePath_;
  Json template_;
  Bytes templateMap_;
  std::map<std::string, std::size_t> templateRank_;  // record place -> its record number in the template
  std::vector<std::string> columns_;                 // in the order in which radios first differ in them
  std::map<std::string, std::size_t> columnOf_;
  std::map<std::string, std::map<std::size_t, std::string>> cells_;  // radio -> column -> cell
  std::map<std::string, std::string> maps_;                          // radio -> its map file
  std::map<std::string, std::string> problems_;                      // radio -> why its map is not carried
};

}  // namespace kavrel::tool
