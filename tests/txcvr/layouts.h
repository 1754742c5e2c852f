// The documented layouts of the transceiver pins, status and settings records and of the
// menu lock map, typed here independently of the library's tables, and the exports that
// reach each record.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace kavrel::test {

enum class Kind { kUnsigned, kSigned, kText };

// A numeric element: the byte offset of its word, first bit and width in bits. A text
// element: its byte offset and width in bytes (firstBit 0).
struct Element {
  const char* name;
  std::uint32_t offset;
  std::uint32_t firstBit;
  std::uint32_t width;
  Kind kind;
};

struct RecordApi {
  const char* family;
  std::uint32_t imageOffset;
  std::uint32_t size;
  std::int32_t (*read)();
  std::int32_t (*write)();
  std::int32_t (*get)(const char*, void*);
  std::int32_t (*set)(const char*, const void*);
  std::span<const Element> elements;
};

struct Lock {
  const char* name;
  std::uint32_t recordOffset;
};

inline constexpr std::uint32_t kSettingsImageOffset = 400;

extern const RecordApi kPins;
extern const RecordApi kStatus;
extern const RecordApi kSettings;
extern const std::array<RecordApi, 3> kRecords;

extern const std::array<Lock, 67> kLocks;
// Record offsets of the menu lock map that no lock name reaches.
extern const std::array<std::uint32_t, 21> kUnreachedLockBytes;

// The low `width` bits (1 to 32).
constexpr std::uint32_t LowBits(std::uint32_t width) {
  return width >= 32 ? 0xFFFFFFFFU : (1U << width) - 1U;
}

}  // namespace kavrel::test
