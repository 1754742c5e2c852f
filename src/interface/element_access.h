// The generic element engine: every named get and set of every record family goes through
// these few functions, driven by the family's FieldTable.
#pragma once

#include <cstdint>

#include "interface/field_table.h"

namespace kavrel {

// Delivers the field of record into out: 4 bytes (StoreU32LE) for a bit-field,
// zero- or sign-extended; exactly width bytes for a text; one byte for a single byte.
void ReadField(const Field& field, const std::uint8_t* record, void* out);

// Replaces the field of record from in: the low bits of a 4-byte value (LoadU32LE) for a
// bit-field; CopyFixedText for a text; one byte for a single byte. No other bit changes.
void WriteField(const Field& field, std::uint8_t* record, const void* in);

// Named get: 1 and the field delivered into out, or 0 and nothing written.
template <std::size_t RecordSize, std::size_t FieldCount>
std::int32_t GetElement(const FieldTable<RecordSize, FieldCount>& table,
                        const RecordBytes<RecordSize>& record, const char* name, void* out) {
  const Field* field = table.Find(name);
  if (field == nullptr) {
    return 0;
  }
  ReadField(*field, record.data(), out);
  return 1;
}

// Named set: 1 and the field replaced, or 0 and the record unchanged.
template <std::size_t RecordSize, std::size_t FieldCount>
std::int32_t SetElement(const FieldTable<RecordSize, FieldCount>& table,
                        RecordBytes<RecordSize>& record, const char* name, const void* in) {
  const Field* field = table.Find(name);
  if (field == nullptr) {
    return 0;
  }
  WriteField(*field, record.data(), in);
  return 1;
}

}  // namespace kavrel
