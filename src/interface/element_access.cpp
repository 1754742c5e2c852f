/*
 * Moves one field between a record's bytes and a caller's buffer, in the way its kind calls for.
 * Neither direction checks offset or width; both rely on FieldTable's compile-time layout checks.
 */
#include "interface/element_access.h"

#include "interface/element_value.h"
#include "interface/fixed_text.h"

namespace kavrel {

void ReadField(const Field& field, const std::uint8_t* record, void* out) {
  switch (field.kind) {
    case FieldKind::kUnsigned:
    case FieldKind::kSigned: {
      const std::uint32_t mask = LowBitMask(field.width);
      std::uint32_t value = (LoadU32LE(record + field.offset) >> field.firstBit) & mask;
      const std::uint32_t signBit = std::uint32_t{1} << (field.width - 1U);
      if (field.kind == FieldKind::kSigned && (value & signBit) != 0) {
        // Sets every bit above the field: a 4-bit field holding 0xA becomes 0xFFFFFFFA, which is
        // -6.
        value |= ~mask;
      }
      StoreU32LE(value, out);
      return;
    }
    case FieldKind::kText:
      CopyFixedText(record + field.offset, out, field.width);
      return;
    case FieldKind::kByte:
      *static_cast<std::uint8_t*>(out) = record[field.offset];
      return;
  }
}

void WriteField(const Field& field, std::uint8_t* record, const void* in) {
  switch (field.kind) {
    case FieldKind::kUnsigned:
    case FieldKind::kSigned: {
      const std::uint32_t placed = LowBitMask(field.width) << field.firstBit;
      const std::uint32_t word = LoadU32LE(record + field.offset);
      const std::uint32_t value = LoadU32LE(in) << field.firstBit;
      // Masking value cuts an oversized input to the field's width instead of letting it spill
      // into neighbouring fields: with firstBit 4 and width 3, placed is 0x70, and an input of 9
      // is stored as 1.
      StoreU32LE((word & ~placed) | (value & placed), record + field.offset);
      return;
    }
    case FieldKind::kText:
      CopyFixedText(in, record + field.offset, field.width);
      return;
    case FieldKind::kByte:
      record[field.offset] = *static_cast<const std::uint8_t*>(in);
      return;
  }
}

}  // namespace kavrel
