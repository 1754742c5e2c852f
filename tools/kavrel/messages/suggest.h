// "Did you mean" for unknown names: the valid names nearest to what the user typed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kavrel::tool {

// Up to three of the candidates closest to name (edit distance, case ignored), nearest
// first; none when nothing is close.
std::vector<std::string> NearestNames(std::string_view name, const std::vector<std::string>& candidates);

// " (did you mean "A", "B"?)" or "" when there is nothing to suggest.
std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates);

}  // namespace kavrel::tool
