// A record family's layout table: its named fields, checked by the compiler, and the index
// of their names. Its fields are reached by name through engine/named_fields.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/compiler.h"
#include "engine/field.h"
#include "engine/name_index.h"
#include "engine/record_bytes.h"

namespace kavrel {

// The fields of one record family. Construction happens at compile time and fails the
// build when a field does not fit its word or the record (or the part of the record
// [begin, end) that the table owns), when two fields share a bit, when two fields share
// a name, or when the name index cannot tell two names apart. The family states its field
// count in the template argument, so a missing or an extra row fails the build too.
template <std::size_t RecordSize, std::size_t FieldCount>
class FieldTable {
  static_assert(FieldCount > 0 && FieldCount < 255, "a table holds 1 to 254 fields");

 public:
  static constexpr std::size_t kRecordSize = RecordSize;
  static constexpr std::size_t kFieldCount = FieldCount;

  consteval explicit FieldTable(const std::array<Field, FieldCount>& fields, std::size_t begin = 0,
                                std::size_t end = RecordSize)
      : fields_(Checked(fields, begin, end)), index_(NamesOf(fields)) {}

  constexpr std::span<const Field, FieldCount> Fields() const { return fields_; }

  // The one field that the zero-terminated name can name (kFieldCount for none) and the
  // name's length; engine/named_fields.h compares the name with that field's. Reads the
  // name up to its terminating zero, or up to one byte past the longest name of the table.
  using Candidate = typename NameIndex<FieldCount>::Candidate;
  KAVREL_ALWAYS_INLINE Candidate Locate(const char* name) const { return index_.Locate(name); }

 private:
  using FieldArray = std::array<Field, FieldCount>;

  static consteval std::array<std::string_view, FieldCount> NamesOf(const FieldArray& fields) {
    std::array<std::string_view, FieldCount> names{};
    for (std::size_t i = 0; i < FieldCount; ++i) {
      names[i] = fields[i].name;
    }
    return names;
  }

  // The fields, once every layout check has passed.
  static consteval FieldArray Checked(const FieldArray& fields, std::size_t begin, std::size_t end) {
    if (begin > end || end > RecordSize) {
      throw "the table's byte range lies outside its record";
    }
    std::array<bool, RecordSize * 8> taken{};
    for (const Field& field : fields) {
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
          firstBit = std::size_t{field.offset} * 8U + field.firstBit;
          bits = field.width;
          break;
        case FieldKind::kText:
          if (field.width == 0 || field.firstBit != 0) {
            throw "a text field must be at least one whole byte wide";
          }
          firstBit = std::size_t{field.offset} * 8U;
          bits = std::size_t{field.width} * 8U;
          break;
        case FieldKind::kByte:
          if (field.width != 1 || field.firstBit != 0) {
            throw "a single-byte field must be one whole byte";
          }
          firstBit = std::size_t{field.offset} * 8U;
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
        if (fields[i].name == fields[j].name) {
          throw "two fields share a name";
        }
      }
    }
    return fields;
  }

  FieldArray fields_;
  NameIndex<FieldCount> index_;
};

}  // namespace kavrel
