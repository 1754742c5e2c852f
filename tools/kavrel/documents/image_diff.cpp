#include "documents/image_diff.h"

#include <cstdio>
#include <cstring>

#include "documents/image_document.h"
#include "values/families.h"

namespace kavrel::tool {
namespace {

int SlotCount(const Family& family) { return family.Slotted() ? family.slots : 1; }

// A slot whose bytes differ between the two images, with the values of its elements.
struct ChangedSlot {
  const Family* family;
  int slot;
  std::vector<Bytes> valuesA;
  std::vector<Bytes> valuesB;
};

std::vector<ChangedSlot> ChangedSlots(const Bytes& a, const Bytes& b) {
  std::vector<ChangedSlot> changed;
  for (const Family& family : catalog::Families()) {
    for (int slot = 0; slot < SlotCount(family); ++slot) {
      const auto offset = static_cast<std::size_t>(family.SlotOffset(slot));
      if (std::memcmp(a.data() + offset, b.data() + offset, family.recordSize) != 0) {
        changed.push_back(ChangedSlot{&family, slot, {}, {}});
      }
    }
  }
  return changed;
}

void ReadValues(std::vector<ChangedSlot>& changed, bool intoA) {
  for (ChangedSlot& entry : changed) {
    std::vector<Bytes>& values = intoA ? entry.valuesA : entry.valuesB;
    for (const Element& element : entry.family->elements) {
      values.push_back(GetValue(*entry.family, entry.slot, element));
    }
  }
}

std::string Hex(const Bytes& image, std::size_t from, std::size_t to) {
  std::string text;
  char byte[4];
  for (std::size_t i = from; i < to; ++i) {
    std::snprintf(byte, sizeof byte, i == from ? "%02X" : " %02X", image[i]);
    text += byte;
  }
  return text;
}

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

std::vector<Difference> CompareImages(const Bytes& a, const Bytes& b) {
  std::vector<Difference> differences;
  if (a == b) {
    return differences;
  }
  std::vector<ChangedSlot> changed = ChangedSlots(a, b);
  LoadImage(b, "the second image");
  ReadValues(changed, false);
  LoadImage(a, "the first image");
  ReadValues(changed, true);

  // Lists the differing elements and carries b's values into image a. What then still
  // differs from b lies outside all elements (including bytes after a text's first zero).
  for (const ChangedSlot& entry : changed) {
    const Family& family = *entry.family;
    std::vector<Edit> edits;
    for (std::size_t e = 0; e < family.elements.size(); ++e) {
      if (entry.valuesA[e] == entry.valuesB[e]) {
        continue;
      }
      const Element& element = family.elements[e];
      differences.push_back(Difference{ElementPlace(family, entry.slot, element),
                                       &family,
                                       entry.slot,
                                       &element,
                                       false,
                                       element.secret,
                                       ValueForMessage(element, entry.valuesA[e]),
                                       ValueForMessage(element, entry.valuesB[e]),
                                       Change::kValue,
                                       {}});
      edits.push_back(Edit{&element, entry.valuesB[e]});
    }
    ApplyEdits(family, entry.slot, edits);
  }
  const Bytes carried = TakeImage();
  // Nearly all of it is the same: a block of bytes that matches is passed over at once.
  constexpr std::size_t kBlock = 64;
  static_assert(kImageSize % kBlock == 0);
  for (std::size_t i = 0; i < kImageSize;) {
    if (i % kBlock == 0 && std::memcmp(carried.data() + i, b.data() + i, kBlock) == 0) {
      i += kBlock;
      continue;
    }
    if (carried[i] == b[i]) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < kImageSize && carried[end] != b[end]) {
      ++end;
    }
    differences.push_back(Difference{Offsets(i, end) + " outside all elements",
                                     nullptr,
                                     0,
                                     nullptr,
                                     true,
                                     false,
                                     Hex(a, i, end),
                                     Hex(b, i, end),
                                     Change::kValue,
                                     {}});
    i = end;
  }
  return differences;
}

std::string DifferenceLine(const Difference& difference, bool showSecrets) {
  if (difference.secret && !showSecrets) {
    return difference.place + ": differs (secret; --show-secrets shows it)";
  }
  switch (difference.change) {
    case Change::kLost: return difference.place + ": record lost (planned " + difference.from + ")";
    case Change::kAdded: return difference.place + ": record added (" + difference.to + ")";
    case Change::kDamaged: return difference.place + ": damaged (" + difference.note + "): " + difference.to;
    case Change::kMoved:
      return difference.place + ": moved from record " + difference.from + " to record " + difference.to +
             " of the map";
    case Change::kUnreadable: return difference.place + ": " + difference.note;
    case Change::kValue: break;
  }
  return difference.place + ": " + difference.from + " -> " + difference.to;
}

std::string DiffImages(const std::string& pathA, const std::string& pathB, bool showSecrets) {
  const Bytes b = ReadSizedFile(pathB, kImageSize, true, "an E2 image");
  const Bytes a = ReadSizedFile(pathA, kImageSize, true, "an E2 image");
  std::string report;
  for (const Difference& difference : CompareImages(a, b)) {
    report += DifferenceLine(difference, showSecrets) + "\n";
  }
  return report;
}

}  // namespace kavrel::tool
