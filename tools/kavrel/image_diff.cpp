#include "image_diff.h"

#include <cstdio>

#include "catalog.h"
#include "image_document.h"

namespace kavrel::tool {
namespace {

// Every element's value, by family, slot and element, in catalog order.
using Snapshot = std::vector<std::vector<std::vector<Bytes>>>;

int SlotCount(const Family& family) { return family.Slotted() ? family.slots : 1; }

Snapshot TakeSnapshot() {
  Snapshot snapshot;
  for (const Family& family : Catalog()) {
    auto& slots = snapshot.emplace_back();
    for (int slot = 0; slot < SlotCount(family); ++slot) {
      auto& values = slots.emplace_back();
      for (const Element& element : family.elements) {
        values.push_back(GetValue(family, slot, element));
      }
    }
  }
  return snapshot;
}

// The range excludes `to`: bytes 0A and FF become "0A FF". The four chars hold a space, two digits
// and the closing zero.
std::string Hex(const Bytes& image, std::size_t from, std::size_t to) {
  std::string text;
  char byte[4];
  for (std::size_t i = from; i < to; ++i) {
    std::snprintf(byte, sizeof byte, i == from ? "%02X" : " %02X", image[i]);
    text += byte;
  }
  return text;
}

// The end is exclusive in the call but inclusive in the text: 16 and 18 give "bytes 16 to 17
// (0x0010 to 0x0011)".
std::string Offsets(std::size_t from, std::size_t to) {
  char text[64];
  if (to - from == 1) {
    std::snprintf(text, sizeof text, "byte %zu (0x%04zX)", from, from);
  } else {
    std::snprintf(text, sizeof text, "bytes %zu to %zu (0x%04zX to 0x%04zX)", from, to - 1, from, to - 1);
  }
  return text;
}

}  // namespace

std::string DiffImages(const std::string& pathA, const std::string& pathB, bool showSecrets) {
  LoadImageFile(pathB);
  const Bytes imageB = TakeImage();
  const Snapshot valuesB = TakeSnapshot();
  LoadImageFile(pathA);
  const Bytes imageA = TakeImage();
  const Snapshot valuesA = TakeSnapshot();

  // Lists the differing elements and carries B's values into image A. What then still
  // differs from B lies outside all elements (including bytes after a text's first zero).
  std::string report;
  const std::vector<Family>& catalog = Catalog();
  for (std::size_t f = 0; f < catalog.size(); ++f) {
    const Family& family = catalog[f];
    for (int slot = 0; slot < SlotCount(family); ++slot) {
      std::vector<Edit> edits;
      for (std::size_t e = 0; e < family.elements.size(); ++e) {
        const Bytes& a = valuesA[f][static_cast<std::size_t>(slot)][e];
        const Bytes& b = valuesB[f][static_cast<std::size_t>(slot)][e];
        if (a == b) {
          continue;
        }
        const Element& element = family.elements[e];
        report += ElementPlace(family, slot, element) + ": ";
        report += element.secret && !showSecrets
                      ? "differs (secret; --show-secrets shows it)"
                      : ValueForMessage(element, a) + " -> " + ValueForMessage(element, b);
        report += "\n";
        edits.push_back(Edit{&element, b});
      }
      ApplyEdits(family, slot, edits);
    }
  }
  const Bytes carried = TakeImage();
  for (std::size_t i = 0; i < kImageSize;) {
    if (carried[i] == imageB[i]) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < kImageSize && carried[end] != imageB[end]) {
      ++end;
    }
    report += Offsets(i, end) + " outside all elements: " + Hex(imageA, i, end) + " -> " + Hex(imageB, i, end) + "\n";
    i = end;
  }
  return report;
}

}  // namespace kavrel::tool
