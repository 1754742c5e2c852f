#include "messages/cell_checks.h"

namespace kavrel::tool {

void CellChecks::Add(const std::string& line) {
  if (shown_.size() < kShownBadCells) {
    shown_.push_back(line);
  }
  ++count_;
}

void CellChecks::Merge(const BadCells& failures) {
  for (const std::string& line : failures.shown()) {
    if (shown_.size() < kShownBadCells) {
      shown_.push_back(line);
    }
  }
  count_ += failures.count();
}

void CellChecks::ThrowIfAny() const {
  if (count_ == 1) {
    throw Failure(shown_.front());
  }
  if (count_ > 1) {
    throw BadCells(shown_, count_);
  }
}

}  // namespace kavrel::tool
