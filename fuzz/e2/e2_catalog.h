// The families over which the E2 fuzz target drives the library, grouped as the target
// models them: the working records, the slot families that move them, and the ways their
// elements are reached, in image order. The exports come from the catalog of the families
// (catalog/); the slots, the record sizes and the element names and places come from the
// documented layout that the tests read (tests/documented_layout/), independently of the library's
// layout tables.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "catalog/e2_families.h"
#include "engine/field.h"

namespace kavrel::fuzz::e2 {

inline constexpr std::uint32_t kImageSize = catalog::kImageSize;

// One working record of the library (two slot families may share one).
struct Record {
  std::string_view name;
  std::uint32_t size;
};

// A run of equal slots in the image.
struct Area {
  std::uint32_t offset;
  std::uint32_t slots;
};

// A family of slots and its read and write. Single-record families take no index: their
// read and write ignore it and `indexed` is false.
struct SlotFamily {
  std::string_view name;
  int record;
  std::vector<Area> areas;
  bool indexed;
  std::function<std::int32_t(std::int32_t index)> read;
  std::function<std::int32_t(std::int32_t index)> write;

  std::int32_t SlotCount() const;
  // The image offset of slot `index`, or -1 when the family has no such slot.
  std::int64_t SlotOffset(std::int32_t index) const;
};

// Elements of one working record reached by name.
struct NamedElements {
  std::string_view name;
  int record;
  std::span<const Field> fields;
  std::int32_t (*get)(const char* name, void* value);
  std::int32_t (*set)(const char* name, const void* value);
};

// A working record that is one text as a whole (the channel labels).
struct WholeText {
  std::string_view name;
  int record;
  std::uint32_t width;
  std::int32_t (*get)(void* text);
  std::int32_t (*set)(const void* text);
};

// 32-bit entries of a working record reached by their number (the scan tables).
struct NumberedWords {
  std::string_view name;
  int record;
  std::int32_t count;
  std::int32_t (*get)(std::int32_t entry, void* value);
  std::int32_t (*set)(std::int32_t entry, const void* value);
};

// Elements kept in the image itself and reached by two numbers (the exclusion zones).
struct InPlaceWords {
  std::uint32_t offset;
  std::int32_t zones;
  std::int32_t elementsPerZone;
  std::int32_t (*get)(std::int32_t zone, std::int32_t element, void* value);
  std::int32_t (*set)(std::int32_t zone, std::int32_t element, const void* value);
};

std::span<const Record> Records();
std::span<const SlotFamily> SlotFamilies();
std::span<const NamedElements> NamedFamilies();
std::span<const WholeText> WholeTexts();
std::span<const NumberedWords> NumberedFamilies();
std::span<const InPlaceWords> InPlaceFamilies();

// Every element name of every family, for names taken from other families and mutations.
std::span<const std::string_view> AllNames();

}  // namespace kavrel::fuzz::e2
