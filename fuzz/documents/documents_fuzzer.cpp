// Fuzzes kavrel's document readers, the code that takes a user's files apart: JSON, CSV and
// workbook documents applied onto an E2 image, ALE documents built into maps, and ALE maps dumped
// as documents. Any input may be refused (with a message), none may crash, and what is
// accepted must behave:
// - a document applied twice gives the same image as applied once;
// - an ALE document builds the same map every time, and the dump of that map builds it
//   again byte for byte;
// - any bytes dumped as an ALE map (with --force) build back to the same bytes.
//
// Input: a mode byte, then the document or map.
//   'I' an image document (JSON, CSV or a workbook, as kavrel apply reads it), 'T' the same with
//   --truncate, 'A' an ALE document, 'M' an ALE map; any other mode byte picks one of them.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "documents/ale_document.h"
#include "documents/document_forms.h"
#include "documents/image_document.h"
#include "formats/document_text.h"
#include "formats/json_reader.h"
#include "messages/failure.h"
#include "support/check.h"

namespace {

using kavrel::tool::Bytes;
using kavrel::tool::Failure;

constexpr std::size_t kImageSize = 32768;
constexpr std::size_t kMapCapacity = 32768;
const std::string kSource = "fuzz input";

// The image that every document is applied onto: every byte known, few of them zero.
const Bytes& StartImage() {
  static const Bytes image = [] {
    Bytes bytes(kImageSize);
    std::uint32_t state = 2463534242U;
    for (std::uint8_t& byte : bytes) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
  }();
  return image;
}

// The image after applying the document onto `image`, or nullopt when it is refused.
std::optional<Bytes> Applied(const Bytes& image, const Bytes& input, bool truncate) {
  try {
    kavrel::tool::LoadImage(image, kSource);
    kavrel::tool::ApplyDocumentBytes(input, kavrel::tool::SheetRules{.truncate = truncate}, kSource);
    return kavrel::tool::TakeImage();
  } catch (const Failure&) {
    return std::nullopt;
  }
}

void ImageDocument(const Bytes& input, bool truncate) {
  const std::optional<Bytes> once = Applied(StartImage(), input, truncate);
  if (!once) {
    return;
  }
  const std::optional<Bytes> twice = Applied(*once, input, truncate);
  KAVREL_FUZZ_CHECK(twice.has_value(), "a document accepted once is refused on the image it made");
  KAVREL_FUZZ_CHECK(*twice == *once, "a document applied twice gives another image than applied once");
}

// The dump of the map, which must build the same bytes again.
void DumpBuildsTheSameMap(const Bytes& map) {
  kavrel::tool::Json dump;
  try {
    dump = kavrel::tool::DumpAleBytes(map, kSource, true);
  } catch (const Failure& failure) {
    KAVREL_FUZZ_CHECK(false, "a map of %zu bytes cannot be dumped: %s", map.size(), failure.what());
  }
  Bytes rebuilt;
  try {
    rebuilt = kavrel::tool::BuildAleMap(kavrel::tool::ParseJsonDocument(dump.dump(), kSource), kSource);
  } catch (const Failure& failure) {
    KAVREL_FUZZ_CHECK(false, "the dump of a map is refused by ale build: %s", failure.what());
  }
  KAVREL_FUZZ_CHECK(rebuilt == map, "the dump of a map of %zu bytes builds %zu other bytes", map.size(),
                    rebuilt.size());
}

void AleDocument(const Bytes& input) {
  Bytes map;
  try {
    map = kavrel::tool::BuildAleMap(
        kavrel::tool::ParseJsonDocument(kavrel::tool::DocumentText(input, kSource), kSource), kSource);
  } catch (const Failure&) {
    return;
  }
  const Bytes again = kavrel::tool::BuildAleMap(
      kavrel::tool::ParseJsonDocument(kavrel::tool::DocumentText(input, kSource), kSource), kSource);
  KAVREL_FUZZ_CHECK(again == map, "an ALE document builds two different maps");
  DumpBuildsTheSameMap(map);
}

void AleMap(const Bytes& input) {
  if (input.size() <= kMapCapacity) {
    DumpBuildsTheSameMap(input);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const Bytes input(data + 1, data + size);
  const std::string modes = "ITAM";
  const char mode = modes.find(static_cast<char>(data[0])) != std::string::npos ? static_cast<char>(data[0])
                                                                                : modes[data[0] % modes.size()];
  switch (mode) {
    case 'I': ImageDocument(input, false); break;
    case 'T': ImageDocument(input, true); break;
    case 'A': AleDocument(input); break;
    default: AleMap(input); break;
  }
  return 0;
}
