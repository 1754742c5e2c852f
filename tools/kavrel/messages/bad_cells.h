// The failure of a run that found several bad cells in a sheet, a CSV file or a roster
// (messages/cell_checks.h gathers them): main prints each line after "kavrel: ".
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "messages/failure.h"

namespace kavrel::tool {

class BadCells : public Failure {
 public:
  // `shown`: the first bad cells' lines; `count`: how many cells were bad in all.
  BadCells(std::vector<std::string> shown, std::size_t count)
      : Failure(shown.empty() ? std::string("bad cells") : shown.front()), shown_(std::move(shown)), count_(count) {}

  // The lines to print: the cells shown, then one line with the count of the rest.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines = shown_;
    if (count_ > shown_.size()) {
      lines.push_back("and " + std::to_string(count_ - shown_.size()) + " more bad cells (" + std::to_string(count_) +
                      " in all); nothing was written");
    }
    return lines;
  }
  const std::vector<std::string>& shown() const { return shown_; }
  std::size_t count() const { return count_; }

 private:
  std::vector<std::string> shown_;
  std::size_t count_;
};

}  // namespace kavrel::tool
