// Reading a command's input files whole. "-" reads standard input. No input is read past
// the size that its kind of file may have, so a device or a FIFO that never ends is refused
// instead of filling the memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kavrel::tool {

using Bytes = std::vector<std::uint8_t>;

// The bytes as the text that a write takes (char may alias any object's bytes).
inline std::string_view AsText(const Bytes& bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The largest document (JSON or CSV) that kavrel reads: far more than any dump it writes.
inline constexpr std::size_t kMaxDocumentBytes = 64 * 1024 * 1024;

// The whole file, at most `limit` bytes; a Failure naming the file when it cannot be read
// or is longer.
Bytes ReadFile(const std::string& path, std::size_t limit = kMaxDocumentBytes);

// The whole file, which must hold exactly `size` bytes (when exact) or at most `size`
// bytes; `what` names the kind of file in the message ("an E2 image").
Bytes ReadSizedFile(const std::string& path, std::size_t size, bool exact, const std::string& what);

// A Failure when two of the paths are "-": standard input can be read only once.
void CheckStandardInputOnce(const std::vector<std::string>& paths);

}  // namespace kavrel::tool
