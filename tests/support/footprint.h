// Footprint checks: which bits of an image an operation changed, against the bits that the
// documented layout says it owns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/image_fixture.h"

namespace kavrel::test {

// A run of bits of the image: `bits` bits starting at bit `firstBit` of the little-endian
// word (or byte run) that begins at image byte `byte`. Bit b lies in bit b % 8 of byte
// byte + b / 8, so a run may cross bytes.
struct BitRun {
  std::uint32_t byte;
  std::uint32_t firstBit;
  std::uint32_t bits;
};

// A run of whole bytes.
inline BitRun ByteRun(std::uint32_t byte, std::uint32_t count) { return {byte, 0, count * 8}; }

// Describes every bit that differs between the two images outside `allowed`, and every bit
// inside `required` that did not change; empty when the change is exactly as expected.
std::string UnexpectedChanges(const Image& before, const Image& after, const std::vector<BitRun>& allowed,
                              const std::vector<BitRun>& required);

// Exactly the bits of `run` changed, every one of them, and nothing else.
inline std::string ChangedExactly(const Image& before, const Image& after, BitRun run) {
  return UnexpectedChanges(before, after, {run}, {run});
}

}  // namespace kavrel::test
