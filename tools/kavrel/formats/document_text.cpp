#include "formats/document_text.h"

#include "messages/failure.h"
#include "messages/shown_input.h"

namespace kavrel::tool {
namespace {

bool StartsWith(const Bytes& bytes, std::initializer_list<std::uint8_t> prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

}  // namespace

std::string DocumentText(const Bytes& bytes, const std::string& source) {
  const auto refuse = [&](const std::string& encoding) {
    throw Failure(source + ": is " + encoding + " text; kavrel reads documents in UTF-8 (save it as UTF-8)");
  };
  if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF}) || StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) {
    refuse("UTF-32");
  }
  if (StartsWith(bytes, {0xFE, 0xFF}) || StartsWith(bytes, {0xFF, 0xFE})) {
    refuse("UTF-16");
  }
  // Without a mark, UTF-16 of ASCII text has a zero byte beside each character.
  if (bytes.size() >= 2 && (bytes[0] == 0) != (bytes[1] == 0)) {
    refuse("UTF-16 (or other non-UTF-8)");
  }
  const std::size_t skip = StartsWith(bytes, {0xEF, 0xBB, 0xBF}) ? 3 : 0;
  return std::string(bytes.begin() + static_cast<long>(skip), bytes.end());
}

std::string ReadDocument(const std::string& path) {
  return DocumentText(ReadDocumentFile(path), path == "-" ? "standard input" : ShownPath(path));
}

}  // namespace kavrel::tool
