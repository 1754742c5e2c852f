// The two baselines of a named element call, over a record of the benchmark's own:
//  - Linear: compare the name with every name of the family's table in table order, as a
//    plain implementation would, then the library's own field access (ReadField/WriteField).
//  - Floor: the least any named call must do: measure the name once, compare it once with
//    the one right name, and access the field with its offset, bits and kind known at
//    compile time.
// Both are kept out of line, as a call into the library is.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/element_access.h"
#include "engine/fixed_text.h"
#include "engine/little_endian.h"

namespace kavrel::bench {

// The mask of the low `width` bits, for widths 1 to 32, without shifting by the word size.
constexpr std::uint32_t LowBitMask(unsigned width) {
  return width >= 32 ? 0xFFFF'FFFFU : (std::uint32_t{1} << width) - 1U;
}

// The names of a table as zero-terminated texts, in table order.
template <std::size_t RecordSize, std::size_t FieldCount>
std::array<std::string, FieldCount> TerminatedNames(const FieldTable<RecordSize, FieldCount>& table) {
  std::array<std::string, FieldCount> names;
  for (std::size_t i = 0; i < FieldCount; ++i) {
    names[i] = std::string(table.Fields()[i].name);
  }
  return names;
}

template <class Family>
struct LinearLookup {
  static constexpr const auto& kTable = Family::kTable;
  using Table = std::remove_cvref_t<decltype(kTable)>;

  inline static const std::array<std::string, Table::kFieldCount> names = TerminatedNames(kTable);

  [[gnu::noinline]] static const Field* Find(const char* name) {
    for (std::size_t i = 0; i < Table::kFieldCount; ++i) {
      if (std::strcmp(names[i].c_str(), name) == 0) {
        return &kTable.Fields()[i];
      }
    }
    return nullptr;
  }
  [[gnu::noinline]] static std::int32_t Get(RecordBytes<Table::kRecordSize>& record, const char* name, void* out) {
    const Field* field = Find(name);
    if (field == nullptr) {
      return 0;
    }
    ReadField(*field, record.data(), out);
    return 1;
  }
  [[gnu::noinline]] static std::int32_t Set(RecordBytes<Table::kRecordSize>& record, const char* name, const void* in) {
    const Field* field = Find(name);
    if (field == nullptr) {
      return 0;
    }
    WriteField(*field, record.data(), in);
    return 1;
  }
};

// ReadField and WriteField for one field whose every property is a compile-time constant.
template <const auto& kTable, std::size_t kIndex>
struct FixedField {
  static constexpr Field kField = kTable.Fields()[kIndex];

  static void Read(const std::uint8_t* record, void* out) {
    if constexpr (kField.IsNumeric()) {
      constexpr std::uint32_t kMask = LowBitMask(kField.width);
      std::uint32_t value = (LoadU32LE(record + kField.offset) >> kField.firstBit) & kMask;
      if constexpr (kField.kind == FieldKind::kSigned) {
        if ((value & (std::uint32_t{1} << (kField.width - 1U))) != 0) {
          value |= ~kMask;
        }
      }
      StoreU32LE(value, out);
    } else if constexpr (kField.kind == FieldKind::kText) {
      CopyFixedText(record + kField.offset, out, kField.width);
    } else {
      *static_cast<std::uint8_t*>(out) = record[kField.offset];
    }
  }
  static void Write(std::uint8_t* record, const void* in) {
    if constexpr (kField.IsNumeric()) {
      constexpr std::uint32_t kPlaced = LowBitMask(kField.width) << kField.firstBit;
      const std::uint32_t word = LoadU32LE(record + kField.offset);
      StoreU32LE((word & ~kPlaced) | ((LoadU32LE(in) << kField.firstBit) & kPlaced), record + kField.offset);
    } else if constexpr (kField.kind == FieldKind::kText) {
      CopyFixedText(in, record + kField.offset, kField.width);
    } else {
      record[kField.offset] = *static_cast<const std::uint8_t*>(in);
    }
  }
};

template <class Family, std::size_t kIndex>
struct FloorLookup {
  using Fixed = FixedField<Family::kTable, kIndex>;
  static constexpr std::string_view kName = Fixed::kField.name;
  static constexpr std::size_t kRecordSize = std::remove_cvref_t<decltype(Family::kTable)>::kRecordSize;

  static bool IsTheName(const char* name) {
    return std::strlen(name) == kName.size() && std::memcmp(name, kName.data(), kName.size()) == 0;
  }
  [[gnu::noinline]] static std::int32_t Get(RecordBytes<kRecordSize>& record, const char* name, void* out) {
    if (!IsTheName(name)) {
      return 0;
    }
    Fixed::Read(record.data(), out);
    return 1;
  }
  [[gnu::noinline]] static std::int32_t Set(RecordBytes<kRecordSize>& record, const char* name, const void* in) {
    if (!IsTheName(name)) {
      return 0;
    }
    Fixed::Write(record.data(), in);
    return 1;
  }
};

}  // namespace kavrel::bench
