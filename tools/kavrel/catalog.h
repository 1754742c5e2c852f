// The catalog of the E2 image's record families as the tool sees them: for each family its
// name in documents and paths, its slot count, the kind and width of each element, and the
// exported functions through which every value moves. The element names, kinds and widths
// come from the library's own layout tables, so no list of names is written twice; values
// move only through the exports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kavrel::tool {

enum class ElementKind { kUnsigned, kSigned, kText, kByte };

struct Element {
  std::string name;
  ElementKind kind;
  int width;            // bits of a number, bytes of a text, 1 for a byte
  bool secret = false;  // masked in dumps unless secrets are asked for
  int byte = 0;         // record byte offset of the number's word, of the text or of the byte
  int bit = 0;          // first bit of a number within its little-endian word

  // Bytes that one get delivers and one set reads.
  std::size_t ValueSize() const;
};

enum class Shape {
  kRecord,  // an object of named elements
  kList,    // an array of numbered 32-bit entries
  kText,    // the whole slot is one text
};

struct Family {
  std::string key;          // name in documents and paths: "channels"
  std::string description;  // for help texts
  int slots = 0;            // 0: a single record addressed without an index
  Shape shape = Shape::kRecord;
  std::vector<Element> elements;
  // Where the slots lie in the image: runs of consecutive slots (the ID book has two).
  struct Area {
    std::size_t offset;  // image byte of the area's first slot
    int slots;
  };
  std::vector<Area> areas;
  std::size_t recordSize = 0;  // bytes of one slot in the image
  // Each returns the export's result (1 success, 0 failure). Single-record families
  // ignore the slot; families accessed in place have no-op reads and writes.
  std::function<std::int32_t(int slot)> read;
  std::function<std::int32_t(int slot)> write;
  std::function<std::int32_t(int slot, std::size_t element, void* value)> get;
  std::function<std::int32_t(int slot, std::size_t element, const void* value)> set;

  bool Slotted() const { return slots > 0; }
  std::vector<std::string> ElementNames() const;
  // The element of that name, or nullptr.
  const Element* Find(const std::string& name) const;
  std::size_t IndexOf(const Element& element) const;
  // The image bytes [first, first + recordSize) of the slot.
  std::size_t SlotOffset(int slot) const;
};

// Every family, in the order in which dumps list them.
const std::vector<Family>& Catalog();

// The family of that key; a Failure with the nearest keys when there is none.
const Family& FamilyNamed(const std::string& key);
std::vector<std::string> FamilyKeys();

// The element `name` of family; a Failure naming `where` and the nearest names otherwise.
const Element& ElementNamed(const Family& family, const std::string& name, const std::string& where);


// The whole-image exports.
inline constexpr std::size_t kImageSize = 32768;

}  // namespace kavrel::tool
