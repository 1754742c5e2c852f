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

// The largest document that kavrel reads: a JSON document of up to 64 MB (a JSON dump is
// some 200 KB; the JSON reader stays within a few times a document's size), and a CSV or
// workbook of up to 16 MB, small enough that reading one, with the tables it holds, stays
// within 64 MB of memory. A file is known to be JSON by its first character ({ or [, after
// blanks or a byte order mark); reading stops at the 16 MB mark for anything else.
inline constexpr std::size_t kMaxDocumentBytes = 64 * 1024 * 1024;
inline constexpr std::size_t kMaxSheetBytes = 16 * 1024 * 1024;

// The whole file, at most `limit` bytes; a Failure naming the file when it cannot be read
// or is longer.
Bytes ReadFile(const std::string& path, std::size_t limit);

// A document's file (JSON, CSV or a workbook) within the limits above: a Failure naming the
// file when it cannot be read, when it holds more than kMaxDocumentBytes, or when it holds
// more than kMaxSheetBytes and does not begin as JSON.
Bytes ReadDocumentFile(const std::string& path);

// The whole file, which must hold exactly `size` bytes (when exact) or at most `size`
// bytes; `what` names the kind of file in the message ("an E2 image").
Bytes ReadSizedFile(const std::string& path, std::size_t size, bool exact, const std::string& what);

// A Failure when two of the paths are "-": standard input can be read only once.
void CheckStandardInputOnce(const std::vector<std::string>& paths);

}  // namespace kavrel::tool
