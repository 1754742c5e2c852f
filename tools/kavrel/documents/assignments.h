// The assignments of kavrel set: words PATH=VALUE (any number of them), or one PATH and its
// VALUE as two words. Every path is resolved and every value converted before the image
// changes at all, so several assignments are applied all or nothing.
#pragma once

#include <string>
#include <vector>

namespace kavrel::tool {

// Applies the assignments to the loaded image; a Failure naming the first one that is wrong
// (and then no element has been set).
void ApplyAssignments(const std::vector<std::string>& words, bool truncate);

}  // namespace kavrel::tool
