// The fields of a layout table reached by name: every named get and set of every record
// family goes through GetElement and SetElement here. The table's name index picks the one field that a
// name can be; that field's own code then compares the name with the field's name and
// reads or writes the field, its name, length, offset, bits and kind all constants of that
// code. A lookup is thus one measure of the name, a few probed bytes, one bucket, one jump
// through a table, one comparison with constant bytes and one constant field access.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/compiler.h"
#include "engine/element_access.h"
#include "engine/field.h"
#include "engine/field_table.h"
#include "engine/record_bytes.h"

namespace kavrel {

namespace named_fields {

template <const auto& kTable>
inline constexpr std::size_t kCountOf = std::remove_cvref_t<decltype(kTable)>::kFieldCount;

// Whether the name of `length` bytes is field K's: the length is compared first, so that no
// byte past the end of a shorter name is compared.
template <const auto& kTable, std::size_t K>
KAVREL_ALWAYS_INLINE bool Names(const char* name, std::size_t length) {
  constexpr std::string_view kName = kTable.Fields()[K].name;
  return length == kName.size() && std::memcmp(name, kName.data(), kName.size()) == 0;
}

// The code of field K; at K = the field count, of no field (an empty bucket, a name too long
// or too short for the table).
template <const auto& kTable, std::size_t K>
const Field* FindAt(const char* name, std::size_t length) {
  if constexpr (K == kCountOf<kTable>) {
    return nullptr;
  } else {
    return Names<kTable, K>(name, length) ? &kTable.Fields()[K] : nullptr;
  }
}

// The two accesses of a named field: its read by a get, its write by a set.
struct Reading {
  using Record = const std::uint8_t;
  using Value = void;
  KAVREL_ALWAYS_INLINE static void Apply(const Field& field, Record* record, Value* value) {
    ReadField(field, record, value);
  }
};
struct Writing {
  using Record = std::uint8_t;
  using Value = const void;
  KAVREL_ALWAYS_INLINE static void Apply(const Field& field, Record* record, Value* value) {
    WriteField(field, record, value);
  }
};

template <const auto& kTable, class Access, std::size_t K>
std::int32_t AccessAt(const char* name, std::size_t length, typename Access::Record* record,
                      typename Access::Value* value) {
  if constexpr (K == kCountOf<kTable>) {
    return 0;
  } else {
    if (!Names<kTable, K>(name, length)) {
      return 0;
    }
    constexpr Field kField = kTable.Fields()[K];
    Access::Apply(kField, record, value);
    return 1;
  }
}

using FindCall = const Field* (*)(const char*, std::size_t);
template <class Access>
using AccessCall = std::int32_t (*)(const char*, std::size_t, typename Access::Record*, typename Access::Value*);

// One entry per field, in table order, then the entry of no field.
template <const auto& kTable, std::size_t... K>
constexpr std::array<FindCall, sizeof...(K)> FindsOf(std::index_sequence<K...>) {
  return {&FindAt<kTable, K>...};
}
template <const auto& kTable, class Access, std::size_t... K>
constexpr std::array<AccessCall<Access>, sizeof...(K)> AccessesOf(std::index_sequence<K...>) {
  return {&AccessAt<kTable, Access, K>...};
}
template <const auto& kTable>
inline constexpr auto kFinds = FindsOf<kTable>(std::make_index_sequence<kCountOf<kTable> + 1>{});
template <const auto& kTable, class Access>
inline constexpr auto kAccesses = AccessesOf<kTable, Access>(std::make_index_sequence<kCountOf<kTable> + 1>{});

}  // namespace named_fields

// The field of kTable whose name equals the zero-terminated name exactly, or nullptr. Reads
// the name up to its terminating zero, or up to one byte past the longest name of the table.
template <const auto& kTable>
const Field* FindField(const char* name) {
  const auto candidate = kTable.Locate(name);
  return named_fields::kFinds<kTable>[candidate.index](name, candidate.length);
}

// Named get: 1 and the field delivered into out (ReadField), or 0 and nothing written.
template <const auto& kTable>
KAVREL_ALWAYS_INLINE std::int32_t GetElement(
    const RecordBytes<std::remove_cvref_t<decltype(kTable)>::kRecordSize>& record, const char* name, void* out) {
  const auto candidate = kTable.Locate(name);
  return named_fields::kAccesses<kTable, named_fields::Reading>[candidate.index](name, candidate.length, record.data(),
                                                                                 out);
}

// Named set: 1 and the field replaced (WriteField), or 0 and the record unchanged.
template <const auto& kTable>
KAVREL_ALWAYS_INLINE std::int32_t SetElement(RecordBytes<std::remove_cvref_t<decltype(kTable)>::kRecordSize>& record,
                                             const char* name, const void* in) {
  const auto candidate = kTable.Locate(name);
  return named_fields::kAccesses<kTable, named_fields::Writing>[candidate.index](name, candidate.length, record.data(),
                                                                                 in);
}

}  // namespace kavrel
