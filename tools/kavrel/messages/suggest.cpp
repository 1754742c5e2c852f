/*
 * Ranks valid names by how few edits separate them from a typed one and words the best as a hint.
 * NearestNames scores candidates by EditDistance, or by a fixed score when the name is cut short,
 * then sorts them and keeps three at most. DidYouMean formats that list.
 */
#include "messages/suggest.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <utility>

namespace kavrel::tool {
namespace {

// The inner cast matters: tolower is undefined for a negative char other than EOF.
char Folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) {
    row[j] = j;
  }
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // One row serves the whole table: diagonal saves the previous row's value at j - 1, which
    // row[j - 1] no longer holds.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const std::size_t substitution = diagonal + (Folded(a[i - 1]) == Folded(b[j - 1]) ? 0 : 1);
      row[j] = std::min({above + 1, row[j - 1] + 1, substitution});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The name is the start of the candidate, in any letter case, and not too short to mean it.
bool IsAbbreviationOf(std::string_view name, std::string_view candidate) {
  constexpr std::size_t kShortestAbbreviation = 3;
  return name.size() >= kShortestAbbreviation && name.size() < candidate.size() &&
         std::equal(name.begin(), name.end(), candidate.begin(), [](char a, char b) { return Folded(a) == Folded(b); });
}

}  // namespace

std::vector<std::string> NearestNames(std::string_view name, const std::vector<std::string>& candidates) {
  // Close enough to be a slip: a third of the longer name, at least two edits.
  std::vector<std::pair<std::size_t, std::string>> scored;
  for (const std::string& candidate : candidates) {
    const std::size_t distance = EditDistance(name, candidate);
    // Names of up to 8 characters allow 2 edits, a 12-character one allows 4.
    const std::size_t limit = std::max<std::size_t>(2, std::max(name.size(), candidate.size()) / 3);
    // Tested before the distance, which would reject it: "RXFreq" is 5 edits from "RXFrequency",
    // whose limit is 3.
    if (IsAbbreviationOf(name, candidate)) {
      scored.emplace_back(1, candidate);  // a name cut short: "RXFreq" for "RXFrequency"
    } else if (distance <= limit) {
      scored.emplace_back(distance, candidate);
    }
  }
  // Stable, so equal scores keep the order of candidates.
  std::stable_sort(scored.begin(), scored.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<std::string> nearest;
  for (std::size_t i = 0; i < scored.size() && i < 3; ++i) {
    nearest.push_back(scored[i].second);
  }
  return nearest;
}

std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates) {
  const std::vector<std::string> nearest = NearestNames(name, candidates);
  if (nearest.empty()) {
    return "";
  }
  std::string text = " (did you mean ";
  for (std::size_t i = 0; i < nearest.size(); ++i) {
    text += (i == 0 ? "\"" : ", \"") + nearest[i] + "\"";
  }
  return text + "?)";
}

}  // namespace kavrel::tool
