// Reading input files whole and writing output files so that a failed run never leaves a
// partial file behind: the bytes go to a temporary file beside the target, which is renamed
// into place only once everything has been written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kavrel::tool {

using Bytes = std::vector<std::uint8_t>;

// The whole file; a Failure naming the file when it cannot be read.
Bytes ReadFile(const std::string& path);

// The whole file, which must hold exactly `size` bytes (when exact) or at most `size`
// bytes; `what` names the kind of file in the message ("an E2 image").
Bytes ReadSizedFile(const std::string& path, std::size_t size, bool exact, const std::string& what);

// Writes bytes to path through a temporary file and a rename.
void WriteFileAtomically(const std::string& path, const Bytes& bytes);
void WriteFileAtomically(const std::string& path, const std::string& text);

}  // namespace kavrel::tool
