// The ALE memory map: a 32,768-byte buffer of ALE records, back to back from offset 0, with
// the two positions that appends and searches move. The byte primitives below are the only
// way the rest of the library reaches the buffer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kavrel::ale {

inline constexpr std::uint32_t kMapCapacity = 32768;

// The one instance lives in static storage. Invariants: ReadPosition <= WritePosition <=
// Capacity <= kMapCapacity; the bytes in use are Storage[0, WritePosition); every byte from
// WritePosition to the end is zero. Capacity is 0 (detached: every byte put is dropped)
// until the first clear or load, and kMapCapacity from then on. Between two clears or
// loads the bytes in use only grow at their end; Generation counts the clears and loads,
// so that (Generation, WritePosition) tells what a reader of the bytes in use has seen.
struct ALEBuffer {
  std::array<std::uint8_t, kMapCapacity> Storage;
  std::uint32_t Capacity;
  std::uint32_t WritePosition;
  std::uint32_t ReadPosition;
  std::uint64_t Generation;
};

// Read-only view of the buffer, for the codec's fast paths and for tests.
const ALEBuffer& ALEBufferState();

// The bytes in use, Storage[0, WritePosition).
std::span<const std::uint8_t> ALEBufferInUse();

// Capacity becomes kMapCapacity, both positions 0, Generation one more. Storage is not
// touched.
void ALEBufferAttach();

// Stores the byte at WritePosition and advances it, when WritePosition < Capacity;
// otherwise drops the byte without report.
void ALEBufferPutByte(std::uint8_t byte);

// Capacity - WritePosition: how many more bytes the map takes.
std::uint32_t ALEBufferFreeBytes();

// When `count` bytes fit below Capacity, takes them into use at once and returns where
// they start, for the caller to fill before anything else reads the map (until then they
// are zero); the same end state as `count` calls of ALEBufferPutByte. Otherwise returns
// nullptr and changes nothing.
std::uint8_t* ALEBufferReserve(std::uint32_t count);

// The byte at offset when offset < inUse.size(), and 0 for every other offset: how a search
// reads the bytes in use (ALEBufferInUse), taken once, without a call per byte.
constexpr std::uint8_t ByteAtOrZero(std::span<const std::uint8_t> inUse, std::uint32_t offset) {
  return offset < inUse.size() ? inUse[offset] : std::uint8_t{0};
}

// Sets ReadPosition (at most WritePosition), for a search that has worked out from its
// index where the byte-by-byte reader would have stopped.
void ALEBufferMoveReader(std::uint32_t position);

// Exactly the effect of the byte-by-byte circular reader (when ReadPosition >=
// WritePosition it wraps ReadPosition to 0, then returns the byte at ReadPosition and
// advances it) called until it returns `wanted`, at most WritePosition times, and true when
// it did; false (and no call at all) when WritePosition is 0. Runs over the bytes in use in
// at most two spans instead of byte by byte.
bool ALEBufferSkipPast(std::uint8_t wanted);

// Zeroes all of Storage and attaches.
void ALEBufferClear();

// Clears, then puts the first min(count, kMapCapacity) bytes of data; the rest is dropped
// and never read.
void ALEBufferLoad(const void* data, std::uint32_t count);

// Copies the bytes in use into out and returns their count. Changes nothing.
std::uint32_t ALEBufferCopyOut(void* out);

// WritePosition.
std::uint32_t ALEBufferSizeInUse();

}  // namespace kavrel::ale
