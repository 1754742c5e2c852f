/*
 * Converts the bytes of one field to and from JSON values, sheet cells and message text. Every
 * number written, from JSON or from a cell through NumberFromText, ends in EncodeNumber, which
 * checks the range, and every text ends in TextValue, which checks the length. Both throw
 * DoesNotFit unless truncate is set. Reading goes through ValueToJson, which ValueToCell uses for
 * numbers and ValueForMessage for any value. The `where` passed along opens each error message.
 */
#include "values/element_values.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/little_endian.h"
#include "formats/text_codec.h"
#include "messages/failure.h"
#include "messages/shown_input.h"

namespace kavrel::tool {
namespace {

std::string RangeOf(const Element& element) {
  switch (element.kind) {
    case FieldKind::kSigned:
      // A signed width of 8 gives "-128 to 127"; an unsigned width of 10 gives "0 to 1023".
      return std::to_string(-(std::int64_t{1} << (element.width - 1))) + " to " +
             std::to_string((std::int64_t{1} << (element.width - 1)) - 1);
    case FieldKind::kByte: return "0 to 255";
    default: return "0 to " + std::to_string((std::uint64_t{1} << element.width) - 1);
  }
}

std::string FieldDescription(const Element& element) {
  switch (element.kind) {
    case FieldKind::kSigned: return "a signed field of " + std::to_string(element.width) + " bits";
    case FieldKind::kByte: return "a one-byte field";
    default: return "a field of " + std::to_string(element.width) + " bits";
  }
}

// The 4 (or 1) bytes that the set export reads for the number. `negative` with magnitude
// stands for -magnitude.
Bytes EncodeNumber(const Element& element, bool negative, std::uint64_t magnitude, bool truncate,
                   const std::string& where, const std::string& written) {
  bool fits;
  // The negative side reaches one further than the positive: at width 8 half is 128, so -128 fits
  // and 128 does not.
  if (element.kind == FieldKind::kSigned) {
    const std::uint64_t half = std::uint64_t{1} << (element.width - 1);
    fits = negative ? magnitude <= half : magnitude < half;
  } else {
    const int bits = element.kind == FieldKind::kByte ? 8 : element.width;
    fits = !negative && (bits >= 64 || magnitude <= (std::uint64_t{1} << bits) - 1);
  }
  if (!fits && !truncate) {
    throw DoesNotFit(where + ": " + Shown(written, 40) + " does not fit " + FieldDescription(element) + " (" +
                         RangeOf(element) + ")",
                     "the low bits");
  }
  // Two's complement of the magnitude: -5 ends in 0xFFFFFFFB and is stored as FB FF FF FF. With
  // truncate, 300 in a one-byte field becomes 300 & 0xFF = 44.
  const std::uint64_t bits = negative ? ~magnitude + 1 : magnitude;
  if (element.kind == FieldKind::kByte) {
    return Bytes{static_cast<std::uint8_t>(bits & 0xFF)};
  }
  // ValueSize must be at least 4 here, since StoreU32LE writes a 32-bit number.
  Bytes value(element.ValueSize());
  StoreU32LE(static_cast<std::uint32_t>(bits), value.data());
  return value;
}

bool IsNumeric(const Element& element) { return element.kind != FieldKind::kText; }

// The text a get delivered: its bytes up to the first zero.
Bytes TextOf(const Bytes& value) {
  Bytes text;
  for (std::uint8_t byte : value) {
    if (byte == 0) {
      break;
    }
    text.push_back(byte);
  }
  return text;
}

}  // namespace

Json ValueToJson(const Element& element, const Bytes& value) {
  switch (element.kind) {
    case FieldKind::kUnsigned: return LoadU32LE(value.data());
    // The cast brings the sign back: the bytes FF FF FF FF read as -1.
    case FieldKind::kSigned: return static_cast<std::int32_t>(LoadU32LE(value.data()));
    case FieldKind::kByte: return value[0];
    case FieldKind::kText: return BytesToJsonText(TextOf(value));
  }
  return nullptr;
}

Bytes TextValue(const Element& element, const Bytes& text, bool truncate, const std::string& where) {
  // TextOf stops at the first zero, so the rest of such a text would be lost on reading. The check
  // covers the whole text, even the part that truncate would cut off.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == 0) {
      throw Failure(where + ": the text holds a zero byte at position " + std::to_string(i) +
                    ", which would end it there");
    }
  }
  const auto width = static_cast<std::size_t>(element.width);
  if (text.size() > width && !truncate) {
    throw DoesNotFit(where + ": text of " + std::to_string(text.size()) + " bytes is longer than the field's " +
                         std::to_string(width) + " bytes",
                     "the first " + std::to_string(width));
  }
  // Zeros fill the rest, so 3 bytes in a field of 8 are followed by five zeros. A text of the full
  // width has no zero after it, which TextOf accepts.
  Bytes value(width, 0);
  for (std::size_t i = 0; i < width && i < text.size(); ++i) {
    value[i] = text[i];
  }
  return value;
}

Bytes ValueFromJson(const Element& element, const Json& json, bool truncate, const std::string& where) {
  if (element.kind == FieldKind::kText) {
    if (!json.is_string()) {
      throw Failure(where + ": expected a text (a JSON string), found " + Shown(json.dump(-1, ' ', true), 40));
    }
    return TextValue(element, JsonTextToBytes(json.get<std::string>(), where), truncate, where);
  }
  // Tested before is_number_integer, which is also true for unsigned numbers: read as int64, a
  // value above its maximum would turn negative. A number written as 5.0 is neither and is
  // refused.
  if (json.is_number_unsigned()) {
    const auto value = json.get<std::uint64_t>();
    return EncodeNumber(element, false, value, truncate, where, std::to_string(value));
  }
  if (json.is_number_integer()) {
    const auto value = json.get<std::int64_t>();
    // Negated as an unsigned number, because the lowest int64 has no positive counterpart and
    // -value would overflow.
    const std::uint64_t magnitude =
        value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    return EncodeNumber(element, value < 0, magnitude, truncate, where, std::to_string(value));
  }
  throw Failure(where + ": expected an integer, found " + Shown(json.dump(-1, ' ', true), 40));
}

Bytes NumberFromText(const Element& element, const std::string& text, bool truncate, const std::string& where) {
  std::string_view digits = text;
  // The sign is taken off before the prefix is looked for, so "-0x10" is -16. from_chars takes no
  // sign for an unsigned number, so "--5" and "+5" are refused.
  const bool negative = !digits.empty() && digits.front() == '-';
  if (negative) {
    digits.remove_prefix(1);
  }
  int base = 10;
  // from_chars does not skip a 0x itself. A bare "0x" stays decimal and fails at the x, and a
  // leading zero does not mean octal: "010" is ten.
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    digits.remove_prefix(2);
    base = 16;
  }
  std::uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
  const bool allDigits = !digits.empty() && end == digits.data() + digits.size();
  // Digits that overflow 64 bits are refused even with truncate, as there is no magnitude to take
  // low bits from.
  if (allDigits && error == std::errc::result_out_of_range) {
    throw Failure(where + ": " + Shown(text, 40) + " is out of range (" + RangeOf(element) + ")");
  }
  if (!allDigits || error != std::errc()) {
    throw Failure(where + ": " + InQuotes(text, 40) + " is not an integer");
  }
  // "-0" is passed on as plain zero; marked negative, it would be refused by an unsigned field.
  return EncodeNumber(element, negative && magnitude != 0, magnitude, truncate, where, text);
}

std::string ValueToCell(const Element& element, const Bytes& value) {
  if (IsNumeric(element)) {
    return ValueToJson(element, value).dump();
  }
  return BytesToSheetText(TextOf(value));
}

Bytes ValueFromCell(const Element& element, const std::string& cell, bool truncate, const std::string& where) {
  if (IsNumeric(element)) {
    return NumberFromText(element, cell, truncate, where);
  }
  return TextValue(element, SheetTextToBytes(cell, where), truncate, where);
}

// Dumped on one line with characters outside ASCII escaped, so a text appears in quotes and any
// byte in it can be shown.
std::string ValueForMessage(const Element& element, const Bytes& value) {
  return ValueToJson(element, value).dump(-1, ' ', true);
}

}  // namespace kavrel::tool
