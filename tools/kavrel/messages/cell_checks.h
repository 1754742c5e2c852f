// The bad cells of a sheet, a CSV file or a roster, gathered so that one run names them all
// (up to kShownBadCells, one line each, then the count of the rest) before anything is
// written: a sheet with 15 mistyped cells takes one run to put right, not 15.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "messages/bad_cells.h"
#include "messages/failure.h"

namespace kavrel::tool {

inline constexpr std::size_t kShownBadCells = 20;

class CellChecks {
 public:
  // `offerTruncate`: a value too large for its element names --truncate (apply takes it).
  explicit CellChecks(bool offerTruncate = false) : offerTruncate_(offerTruncate) {}

  // Runs `check`; a Failure it throws is noted and false returned, so that the caller skips
  // what depends on it and goes on to the next cell.
  template <class Check>
  bool Passes(Check check) {
    try {
      check();
      return true;
    } catch (const BadCells& failures) {
      Merge(failures);
    } catch (const DoesNotFit& failure) {
      Add(offerTruncate_ ? std::string(failure.what()) + "; --truncate keeps " + failure.kept() : failure.what());
    } catch (const Failure& failure) {
      Add(failure.what());
    }
    return false;
  }
  void Add(const std::string& line);
  bool Any() const { return count_ > 0; }
  // A BadCells naming every failure noted, when there is any; one failure is thrown as it is.
  void ThrowIfAny() const;

 private:
  void Merge(const BadCells& failures);

  bool offerTruncate_;
  std::vector<std::string> shown_;
  std::size_t count_ = 0;
};

}  // namespace kavrel::tool
