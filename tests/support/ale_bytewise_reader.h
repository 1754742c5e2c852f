// The ALE map read one byte at a time, as the searches' contract is stated: the reference
// that the library's span scans are checked against (tests) and measured beside (bench).
// Header-only over the buffer's internal view, so that it adds nothing to the library; out
// of line all the same, so that the bytewise baseline keeps its call per byte.
#pragma once

#include <cstdint>

#include "ale/ale_buffer.h"

namespace kavrel::ale::bytewise {

// The circular reader: when ReadPosition >= WritePosition it first wraps ReadPosition to
// 0; then returns the byte at ReadPosition and advances it. Never called with
// WritePosition 0.
[[gnu::noinline]] inline std::uint8_t NextByte() {
  const ALEBuffer& buffer = ALEBufferState();
  const std::uint32_t at = buffer.ReadPosition >= buffer.WritePosition ? 0 : buffer.ReadPosition;
  ALEBufferMoveReader(at + 1);
  return buffer.Storage[at];
}

// The byte at offset when offset < WritePosition, and 0 for every other offset.
[[gnu::noinline]] inline std::uint8_t ByteAt(std::uint32_t offset) { return ByteAtOrZero(ALEBufferInUse(), offset); }

}  // namespace kavrel::ale::bytewise
