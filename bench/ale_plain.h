// A plain implementation of the ALE appends and searches, the baseline that the library's
// are measured against: it follows the record format and the search rules literally, one
// byte at a time (the buffer's ALEBufferPutByte to write,
// the bytewise reader of tests/support to find each marker and read every character).
#pragma once

#include <cstdint>
#include <optional>

#include "ale_workloads.h"

namespace kavrel::bench {

// Writes one record character by character.
void LiteralRecord(std::uint16_t group, std::uint16_t item, std::uint8_t classCode, const std::uint8_t* data,
                   std::int32_t length);

// Writes every record of the append.
void LiteralAppend(const AppendStep& step);

// The circular search for group, item and (for an element) the first data byte `index`:
// 1 when the first record with the key has `length` data bytes (any, for -1), else 0.
std::int32_t BytewiseFind(std::uint16_t group, std::uint16_t item, std::optional<std::uint8_t> index, std::uint8_t* out,
                          std::int32_t length);

}  // namespace kavrel::bench
