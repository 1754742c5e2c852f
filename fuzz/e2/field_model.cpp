/*
 * Predicts element gets and sets with plain bit and byte loops over a record. A number occupies
 * field.width consecutive bits from FirstBit, counted from the low bit of each byte; ExpectedGet
 * and ApplySet share RecordBit and SetRecordBit, so both use the same layout. Text goes through
 * FixedText in both directions, and TextArgument prepares the caller's bytes before a set.
 */
#include "e2/field_model.h"

namespace kavrel::fuzz::e2 {
namespace {

bool RecordBit(const std::uint8_t* record, std::size_t bit) { return ((record[bit / 8] >> (bit % 8)) & 1U) != 0; }

void SetRecordBit(std::uint8_t* record, std::size_t bit, bool on) {
  const auto mask = static_cast<std::uint8_t>(1U << (bit % 8));
  record[bit / 8] = static_cast<std::uint8_t>(on ? (record[bit / 8] | mask) : (record[bit / 8] & ~mask));
}

std::size_t FirstBit(const Field& field) { return static_cast<std::size_t>(field.offset) * 8 + field.firstBit; }

}  // namespace

std::size_t DeliveredBytes(const Field& field) {
  switch (field.kind) {
    case FieldKind::kUnsigned:
    case FieldKind::kSigned: return 4;
    case FieldKind::kText: return field.width;
    case FieldKind::kByte: return 1;
  }
  return 0;
}

std::vector<std::uint8_t> FixedText(const std::uint8_t* source, std::size_t width) {
  std::vector<std::uint8_t> text(width, 0);
  // The width test comes first, so source[width] is not read and a text that fills the field has
  // no terminator.
  for (std::size_t i = 0; i < width && source[i] != 0; ++i) {
    text[i] = source[i];
  }
  return text;
}

std::vector<std::uint8_t> TextArgument(std::vector<std::uint8_t> text, std::size_t width) {
  for (std::size_t i = 0; i < text.size() && i < width; ++i) {
    if (text[i] == 0) {
      text.resize(i + 1);
      return text;
    }
  }
  // At width 4, "ABC" gains a zero byte, while "ABCDE" is cut to "ABCD" with no zero byte.
  if (text.size() < width) {
    text.push_back(0);
  } else {
    text.resize(width);
  }
  return text;
}

std::vector<std::uint8_t> ExpectedGet(const Field& field, const std::uint8_t* record) {
  switch (field.kind) {
    case FieldKind::kUnsigned:
    case FieldKind::kSigned: {
      std::vector<std::uint8_t> value(4, 0);
      // The sign is the field's top bit, so a signed field needs a width of at least 1. Five bits
      // 10110 give ones in bits 5 to 31, which is -10.
      const bool negative = field.kind == FieldKind::kSigned && RecordBit(record, FirstBit(field) + field.width - 1);
      for (std::size_t bit = 0; bit < 32; ++bit) {
        const bool on = bit < field.width ? RecordBit(record, FirstBit(field) + bit) : negative;
        SetRecordBit(value.data(), bit, on);
      }
      return value;
    }
    case FieldKind::kText: return FixedText(record + field.offset, field.width);
    case FieldKind::kByte: return {record[field.offset]};
  }
  return {};
}

void ApplySet(const Field& field, std::uint8_t* record, const std::uint8_t* in) {
  switch (field.kind) {
    case FieldKind::kUnsigned:
    case FieldKind::kSigned:
      for (std::size_t bit = 0; bit < field.width; ++bit) {
        // Bits of the number above the width are dropped: 300 set into an 8-bit field leaves 44.
        SetRecordBit(record, FirstBit(field) + bit, RecordBit(in, bit));
      }
      return;
    case FieldKind::kText: {
      const std::vector<std::uint8_t> text = FixedText(in, field.width);
      for (std::size_t i = 0; i < text.size(); ++i) {
        record[field.offset + i] = text[i];
      }
      return;
    }
    case FieldKind::kByte: record[field.offset] = in[0]; return;
  }
}

}  // namespace kavrel::fuzz::e2
