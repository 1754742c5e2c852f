#include "ale/ale_buffer.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace kavrel::ale {
namespace {
constinit ALEBuffer buffer{};

// The invariants of ale_buffer.h on the positions. Builds without NDEBUG (Debug, the
// sanitizers, Valgrind) test them where a position is computed, and before the free room
// is worked out from them.
void AssertPositions() {
  assert(buffer.ReadPosition <= buffer.WritePosition);
  assert(buffer.WritePosition <= buffer.Capacity);
  assert(buffer.Capacity == 0 || buffer.Capacity == kMapCapacity);
}

// Whether Storage[begin, end) is all zero: the bytes past the ones in use are, so that a
// reader past WritePosition, and the next byte taken into use, read 0.
[[maybe_unused]] bool AllZero(std::uint32_t begin, std::uint32_t end) {
  return std::all_of(buffer.Storage.begin() + begin, buffer.Storage.begin() + end,
                     [](std::uint8_t byte) { return byte == 0; });
}

// The offset of the first `wanted` byte in Storage[begin, end), or end.
std::uint32_t FindIn(std::uint32_t begin, std::uint32_t end, std::uint8_t wanted) {
  const std::uint8_t* first = buffer.Storage.data() + begin;
  const void* found = std::memchr(first, wanted, end - begin);
  if (found == nullptr) {
    return end;
  }
  return begin + static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(found) - first);
}
}  // namespace

const ALEBuffer& ALEBufferState() { return buffer; }

std::span<const std::uint8_t> ALEBufferInUse() {
  return std::span<const std::uint8_t>(buffer.Storage).first(buffer.WritePosition);
}

void ALEBufferAttach() {
  buffer.Capacity = kMapCapacity;
  buffer.WritePosition = 0;
  buffer.ReadPosition = 0;
  ++buffer.Generation;
}

void ALEBufferPutByte(std::uint8_t byte) {
  if (buffer.WritePosition < buffer.Capacity) {
    assert(buffer.Storage[buffer.WritePosition] == 0);
    buffer.Storage[buffer.WritePosition] = byte;
    ++buffer.WritePosition;
  }
}

std::uint32_t ALEBufferFreeBytes() {
  AssertPositions();
  return buffer.Capacity - buffer.WritePosition;
}

std::uint8_t* ALEBufferReserve(std::uint32_t count) {
  AssertPositions();  // the free room below is Capacity - WritePosition, unsigned
  if (count > buffer.Capacity - buffer.WritePosition) {
    return nullptr;
  }
  std::uint8_t* const start = buffer.Storage.data() + buffer.WritePosition;
  assert(AllZero(buffer.WritePosition, buffer.WritePosition + count));  // no earlier fill overran its bytes
  buffer.WritePosition += count;
  return start;
}

void ALEBufferMoveReader(std::uint32_t position) {
  buffer.ReadPosition = position;
  AssertPositions();
}

bool ALEBufferSkipPast(std::uint8_t wanted) {
  const std::uint32_t end = buffer.WritePosition;
  if (end == 0) {
    return false;
  }
  // The byte-by-byte reader examines [start, end) and then [0, start).
  const std::uint32_t start = buffer.ReadPosition >= end ? 0 : buffer.ReadPosition;
  const std::uint32_t inTail = FindIn(start, end, wanted);
  if (inTail != end) {
    buffer.ReadPosition = inTail + 1;
    AssertPositions();
    return true;
  }
  const std::uint32_t inHead = FindIn(0, start, wanted);
  if (inHead != start) {
    buffer.ReadPosition = inHead + 1;
    AssertPositions();
    return true;
  }
  // All bytes examined: the reader stopped just past the last one, start - 1 (or end - 1
  // when it began at 0).
  buffer.ReadPosition = start > 0 ? start : end;
  AssertPositions();
  return false;
}

void ALEBufferClear() {
  buffer.Storage.fill(0);
  ALEBufferAttach();
}

void ALEBufferLoad(const void* data, std::uint32_t count) {
  const std::uint32_t kept = std::min(count, kMapCapacity);
  // The same end state as a clear followed by `kept` puts, in one pass over the storage.
  ALEBufferAttach();
  if (kept > 0) {
    std::memcpy(buffer.Storage.data(), data, kept);
  }
  std::fill(buffer.Storage.begin() + kept, buffer.Storage.end(), std::uint8_t{0});
  buffer.WritePosition = kept;
}

std::uint32_t ALEBufferCopyOut(void* out) {
  if (buffer.WritePosition > 0) {
    std::memcpy(out, buffer.Storage.data(), buffer.WritePosition);
  }
  return buffer.WritePosition;
}

std::uint32_t ALEBufferSizeInUse() { return buffer.WritePosition; }

}  // namespace kavrel::ale
