// The E2 record families reached by element name, with their layouts typed from the radio's
// documented layout tables (never taken from the library), the image bytes of the slots
// worth exercising, and the exports that move them.
#pragma once

#include <cstdint>
#include <vector>

#include "KavrelDLL.h"

namespace kavrel::test {

enum class ElementKind { kUnsigned, kSigned, kText };

struct LayoutElement {
  const char* name;
  ElementKind kind;
  std::uint32_t offset;    // record byte of the 32-bit word, or of the text
  std::uint32_t firstBit;  // numbers: lowest bit of the field within its word
  std::uint32_t width;     // numbers: bits; texts: bytes

  bool IsText() const { return kind == ElementKind::kText; }
  // Bytes that a get writes and a set reads.
  std::uint32_t BufferBytes() const { return IsText() ? width : 4; }
};

// A slot and the image byte where it starts.
struct SlotAt {
  std::int32_t index;
  std::uint32_t start;
};

struct NamedFamily {
  const char* name;
  std::int32_t (*read)(std::int32_t);
  std::int32_t (*write)(std::int32_t);
  std::int32_t (*get)(const char*, void*);
  std::int32_t (*set)(const char*, const void*);
  std::uint32_t recordSize;
  std::vector<SlotAt> slots;  // the first and last slot of every area
  std::vector<LayoutElement> elements;
};

inline const std::vector<LayoutElement> kSelcallHistoryLayout{
    {"Read", ElementKind::kSigned, 0, 0, 2},
    {"Type", ElementKind::kUnsigned, 0, 2, 6},
    {"Time.seconds", ElementKind::kUnsigned, 4, 0, 7},
    {"Time.minutes", ElementKind::kUnsigned, 4, 7, 7},
    {"Time.hours", ElementKind::kUnsigned, 4, 14, 6},
    {"Time.day", ElementKind::kUnsigned, 4, 20, 3},
    {"Time.date", ElementKind::kUnsigned, 4, 23, 7},
    {"Time.month", ElementKind::kUnsigned, 8, 0, 5},
    {"ID", ElementKind::kUnsigned, 12, 0, 32},
    {"Channel", ElementKind::kUnsigned, 16, 0, 32},
    {"Data", ElementKind::kText, 20, 0, 64},
};

inline const std::vector<LayoutElement> kIDBookLayout{
    {"SelcallID", ElementKind::kUnsigned, 0, 0, 32},
    {"Label", ElementKind::kText, 4, 0, 23},
};

inline const std::vector<LayoutElement> kPhoneBookLayout{
    {"Label", ElementKind::kText, 0, 0, 23},
    {"Number", ElementKind::kText, 23, 0, 21},
};

// The in box and the out box appear as two families that share one working record.
inline const std::vector<NamedFamily> kNamedFamilies{
    {"selcall in box", _ReadSelcallHistoryInBox, _WriteSelcallHistoryInBox,
     _GetSelcallHistoryElement, _SetSelcallHistoryElement, 84, {{0, 3560}, {29, 5996}},
     kSelcallHistoryLayout},
    {"selcall out box", _ReadSelcallHistoryOutBox, _WriteSelcallHistoryOutBox,
     _GetSelcallHistoryElement, _SetSelcallHistoryElement, 84, {{0, 6080}, {29, 8516}},
     kSelcallHistoryLayout},
    {"ID book", _ReadIDBookEntry, _WriteIDBookEntry, _GetIDBookEntryElement,
     _SetIDBookEntryElement, 28, {{0, 8600}, {49, 9972}, {50, 21736}, {99, 23108}},
     kIDBookLayout},
    {"phone book", _ReadPhoneBookEntry, _WritePhoneBookEntry, _GetPhoneBookEntryElement,
     _SetPhoneBookEntryElement, 44, {{0, 10000}, {49, 12156}}, kPhoneBookLayout},
};

}  // namespace kavrel::test
