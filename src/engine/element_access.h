// The generic element engine: every named get and set of every record family reads or
// writes its field through these two functions, driven by the field's row of the family's
// FieldTable (engine/named_fields.h finds the row by name).
#pragma once

#include <cstdint>

#include "engine/compiler.h"
#include "engine/field.h"
#include "engine/fixed_text.h"
#include "engine/little_endian.h"

namespace kavrel {

// Delivers the field of record into out: 4 bytes (StoreU32LE) for a bit-field,
// zero- or sign-extended; exactly width bytes for a text; one byte for a single byte.
// Inline, as every element call runs it: with a constant field the compiler folds its
// kind, offset and bits into the call's code.
KAVREL_ALWAYS_INLINE void ReadField(const Field& field, const std::uint8_t* record, void* out) {
  switch (field.kind) {
    case FieldKind::kUnsigned:
    case FieldKind::kSigned: {
      // The field's top bit is moved to bit 31, then shifted down: logically for an unsigned
      // field, arithmetically (filling with the sign) for a signed one. A table keeps
      // firstBit + width <= 32 and width >= 1, so both shifts lie in 0 to 31.
      const std::uint32_t atTop = LoadU32LE(record + field.offset) << (32U - field.firstBit - field.width);
      const unsigned down = 32U - field.width;
      const std::uint32_t value = field.kind == FieldKind::kSigned
                                      ? static_cast<std::uint32_t>(static_cast<std::int32_t>(atTop) >> down)
                                      : atTop >> down;
      StoreU32LE(value, out);
      return;
    }
    case FieldKind::kText: CopyFixedText(record + field.offset, out, field.width); return;
    case FieldKind::kByte: *static_cast<std::uint8_t*>(out) = record[field.offset]; return;
  }
}

// Replaces the field of record from in: the low bits of a 4-byte value (LoadU32LE) for a
// bit-field; CopyFixedText for a text; one byte for a single byte. No other bit changes.
KAVREL_ALWAYS_INLINE void WriteField(const Field& field, std::uint8_t* record, const void* in) {
  switch (field.kind) {
    case FieldKind::kUnsigned:
    case FieldKind::kSigned: {
      const std::uint32_t placed = (0xFFFF'FFFFU >> (32U - field.width)) << field.firstBit;
      const std::uint32_t word = LoadU32LE(record + field.offset);
      const std::uint32_t value = LoadU32LE(in) << field.firstBit;
      StoreU32LE((word & ~placed) | (value & placed), record + field.offset);
      return;
    }
    case FieldKind::kText: CopyFixedText(in, record + field.offset, field.width); return;
    case FieldKind::kByte: record[field.offset] = *static_cast<const std::uint8_t*>(in); return;
  }
}

}  // namespace kavrel
