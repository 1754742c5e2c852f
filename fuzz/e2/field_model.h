// What a get must deliver and what a set must leave, computed bit by bit from a field's
// place, independently of the library's element engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/field.h"

namespace kavrel::fuzz::e2 {

// Bytes a get delivers for the field: 4 for a number, its width for a text, 1 for a byte.
std::size_t DeliveredBytes(const Field& field);

// The bytes a get of the field must deliver from record.
std::vector<std::uint8_t> ExpectedGet(const Field& field, const std::uint8_t* record);

// The record after a set of the field from the caller's bytes at in.
void ApplySet(const Field& field, std::uint8_t* record, const std::uint8_t* in);

// A fixed text of `width` bytes taken from source: the bytes up to its first zero byte or
// its first `width` bytes, then zero bytes.
std::vector<std::uint8_t> FixedText(const std::uint8_t* source, std::size_t width);

// The bytes of a text buffer a host may pass for a field of `width` bytes: the text's bytes
// up to and including its first zero byte, or exactly `width` bytes when no zero byte comes
// before that. A set may read these bytes and no other.
std::vector<std::uint8_t> TextArgument(std::vector<std::uint8_t> text, std::size_t width);

}  // namespace kavrel::fuzz::e2
