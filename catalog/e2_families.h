// The catalog of the E2 image's record families for code outside the library (the kavrel
// tool, the fuzz targets, the benchmarks, the tests that walk every family): for each
// family its key, where its slots lie, its record size, its elements as the library's
// layout tables declare them, and the exported functions that reach them, as pointers whose
// types come from the public header. Values move only through the exports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "KavrelDLL.h"
#include "catalog/export.h"
#include "e2/region_table.h"
#include "engine/field.h"

namespace kavrel::catalog {

inline constexpr std::size_t kImageSize = e2::kImageSize;

// How a slot appears in a document.
enum class Shape : std::uint8_t {
  kRecord,  // named elements
  kList,    // numbered 32-bit entries, named "0", "1", ...
  kText,    // the whole slot is one text
};

// A run of slots in the image.
struct Area {
  std::uint32_t offset;  // image offset of the run's first slot
  std::uint32_t slots;
};

// One element of a slot. For a list its offset is that of the entry in the slot.
struct Element {
  std::string name;
  FieldKind kind;
  std::uint16_t offset;   // byte offset in the slot of the word, the text or the byte
  std::uint8_t firstBit;  // numbers: lowest bit of the field within its word
  std::uint8_t width;     // numbers: bits; texts: bytes; single bytes: 1
  bool secret = false;    // the pins record's codes and PINs, masked unless asked for

  // Bytes that one get delivers and one set reads.
  std::size_t ValueSize() const;
};

// The exports of a family, each with its exported name. Each family has one transfer pair
// (indexed, single or none for in-place elements) and one access pair; the others are empty.
struct Exports {
  Export<decltype(_ReadChannel)> readSlot{};
  Export<decltype(_WriteChannel)> writeSlot{};
  Export<decltype(_ReadTxcvrPins)> readRecord{};
  Export<decltype(_WriteTxcvrPins)> writeRecord{};
  Export<decltype(_GetChannelElement)> getNamed{};
  Export<decltype(_SetChannelElement)> setNamed{};
  Export<decltype(_GetChannelLabel)> getText{};
  Export<decltype(_SetChannelLabel)> setText{};
  Export<decltype(_GetScanTableElement)> getEntry{};
  Export<decltype(_SetScanTableElement)> setEntry{};
  Export<decltype(_GetExclusionZoneElement)> getInPlace{};
  Export<decltype(_SetExclusionZoneElement)> setInPlace{};
};

// The names of the exports a family is reached through, by what they do: read and write
// move a slot (empty for a family edited in place), get and set an element.
struct ExportNames {
  std::string_view read;
  std::string_view write;
  std::string_view get;
  std::string_view set;
};

struct Family {
  std::string key;               // name in documents and paths: "channels"
  std::string description;       // for help texts
  std::string record;            // the working record; families that share one name the same
  std::int32_t slots = 0;        // 0: a single record addressed without an index
  std::uint32_t recordSize = 0;  // bytes of one slot
  std::vector<Area> areas;       // where the slots lie, in index order
  Shape shape = Shape::kRecord;
  std::span<const Field> fields;  // the layout table's rows (named families)
  std::vector<Element> elements;
  Exports exports;

  bool Slotted() const { return slots > 0; }
  // Elements read and written in the image itself: no working record, no transfer.
  bool InPlace() const { return exports.getInPlace != nullptr; }
  std::vector<std::string> ElementNames() const;
  // The element of that name, or nullptr.
  const Element* Find(std::string_view name) const;
  std::size_t IndexOf(const Element& element) const;
  // The image offset of slot `slot`, or -1 when the family has no such slot; 0 is the
  // single record's slot.
  std::int64_t SlotOffset(std::int32_t slot) const;
  ExportNames ExportedNames() const;

  // The exports, called alike for every family. Each returns the export's result (1 or 0).
  // A single record ignores the slot; in-place families read and write nothing.
  std::int32_t Read(std::int32_t slot) const;
  std::int32_t Write(std::int32_t slot) const;
  std::int32_t Get(std::int32_t slot, std::size_t element, void* value) const;
  std::int32_t Set(std::int32_t slot, std::size_t element, const void* value) const;
  // The same for an element given by its number (a list's entry) and its name (a record's
  // element), neither checked against the family's elements: a name the library lacks
  // reaches the export as a host's would.
  std::int32_t Get(std::int32_t slot, std::int32_t number, const char* name, void* value) const;
  std::int32_t Set(std::int32_t slot, std::int32_t number, const char* name, const void* value) const;
};

// Every family, in the order in which dumps list them.
std::span<const Family> Families();

// The family of that key, or nullptr.
const Family* FindFamily(std::string_view key);

}  // namespace kavrel::catalog
