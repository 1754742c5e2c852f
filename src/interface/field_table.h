// A record family's layout table: its named fields, checked by the compiler, and an exact
// name lookup that reads the caller's name once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "interface/field.h"

namespace kavrel {

// The bytes of one working record (or one slot of the image). Never a struct with
// bit-fields: the image format, not the compiler, fixes where every bit lies.
template <std::size_t Size>
using RecordBytes = std::array<std::uint8_t, Size>;

namespace detail {

// FNV-1a over the name's bytes; the lookup computes the same hash while it measures the
// caller's name.
constexpr std::uint32_t kHashBasis = 2166136261U;
constexpr std::uint32_t kHashPrime = 16777619U;
constexpr std::uint32_t HashStep(std::uint32_t hash, unsigned char byte) {
  return (hash ^ byte) * kHashPrime;
}
constexpr std::uint32_t HashName(std::string_view name) {
  std::uint32_t hash = kHashBasis;
  for (char c : name) {
    hash = HashStep(hash, static_cast<unsigned char>(c));
  }
  return hash;
}

constexpr std::size_t BucketCountFor(std::size_t fields) {
  std::size_t buckets = 1;
  while (buckets < 2 * fields) {
    buckets *= 2;
  }
  return buckets;
}

}  // namespace detail

// The fields of one record family. Construction happens at compile time and fails the
// build when a field does not fit its word or the record (or the part of the record
// [begin, end) that the table owns), when two fields share a bit, or when two fields share
// a name. The family states its field count in the template argument, so a missing or an
// extra row fails the build too.
template <std::size_t RecordSize, std::size_t FieldCount>
class FieldTable {
  static_assert(FieldCount > 0 && FieldCount < 255, "a table holds 1 to 254 fields");

 public:
  static constexpr std::size_t kRecordSize = RecordSize;
  static constexpr std::size_t kFieldCount = FieldCount;

  consteval explicit FieldTable(const std::array<Field, FieldCount>& fields,
                                std::size_t begin = 0, std::size_t end = RecordSize)
      : fields_(fields) {
    CheckLayout(begin, end);
    BuildIndex();
  }

  constexpr std::span<const Field, FieldCount> fields() const { return fields_; }

  // The field whose name equals the zero-terminated name exactly, or nullptr. Reads the
  // name up to its terminating zero, or up to one byte past the longest name of the table.
  const Field* Find(const char* name) const {
    std::uint32_t hash = detail::kHashBasis;
    std::size_t length = 0;
    for (unsigned char c = static_cast<unsigned char>(name[0]); c != 0;
         c = static_cast<unsigned char>(name[length])) {
      if (length == longestName_) {
        return nullptr;
      }
      hash = detail::HashStep(hash, c);
      ++length;
    }
    for (std::uint8_t i = buckets_[hash & (kBucketCount - 1)]; i != kNone; i = next_[i]) {
      const Field& field = fields_[i];
      if (field.name.size() == length && std::memcmp(field.name.data(), name, length) == 0) {
        return &field;
      }
    }
    return nullptr;
  }

 private:
  static constexpr std::size_t kBucketCount = detail::BucketCountFor(FieldCount);
  static constexpr std::uint8_t kNone = 0xFF;

  consteval void CheckLayout(std::size_t begin, std::size_t end) const {
    if (begin > end || end > RecordSize) {
      throw "the table's byte range lies outside its record";
    }
    std::array<bool, RecordSize * 8> taken{};
    for (const Field& field : fields_) {
      if (field.name.empty() || field.name.find('\0') != std::string_view::npos) {
        throw "an element name is empty or holds a zero byte";
      }
      if (field.offset < begin || field.offset + field.StorageBytes() > end) {
        throw "a field lies outside the bytes its table owns";
      }
      std::size_t firstBit = 0;
      std::size_t bits = 0;
      switch (field.kind) {
        case FieldKind::kUnsigned:
        case FieldKind::kSigned:
          if (field.offset % 4 != 0) {
            throw "a bit-field's word is not at a multiple of 4 bytes";
          }
          if (field.width == 0 || field.firstBit + field.width > 32) {
            throw "a bit-field does not fit its 32-bit word";
          }
          if (field.kind == FieldKind::kSigned && field.width < 2) {
            throw "a signed bit-field needs at least 2 bits";
          }
          firstBit = field.offset * 8U + field.firstBit;
          bits = field.width;
          break;
        case FieldKind::kText:
          if (field.width == 0 || field.firstBit != 0) {
            throw "a text field must be at least one whole byte wide";
          }
          firstBit = field.offset * 8U;
          bits = field.width * 8U;
          break;
        case FieldKind::kByte:
          if (field.width != 1 || field.firstBit != 0) {
            throw "a single-byte field must be one whole byte";
          }
          firstBit = field.offset * 8U;
          bits = 8;
          break;
      }
      for (std::size_t bit = firstBit; bit < firstBit + bits; ++bit) {
        if (taken[bit]) {
          throw "two fields share a bit";
        }
        taken[bit] = true;
      }
    }
    for (std::size_t i = 0; i < FieldCount; ++i) {
      for (std::size_t j = i + 1; j < FieldCount; ++j) {
        if (fields_[i].name == fields_[j].name) {
          throw "two fields share a name";
        }
      }
    }
  }

  consteval void BuildIndex() {
    buckets_.fill(kNone);
    next_.fill(kNone);
    for (std::size_t i = FieldCount; i-- > 0;) {
      const std::size_t bucket = detail::HashName(fields_[i].name) & (kBucketCount - 1);
      next_[i] = buckets_[bucket];
      buckets_[bucket] = static_cast<std::uint8_t>(i);
      if (fields_[i].name.size() > longestName_) {
        longestName_ = fields_[i].name.size();
      }
    }
  }

  std::array<Field, FieldCount> fields_;
  std::array<std::uint8_t, kBucketCount> buckets_{};
  std::array<std::uint8_t, FieldCount> next_{};
  std::size_t longestName_ = 0;
};

}  // namespace kavrel
