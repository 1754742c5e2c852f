#include "support/footprint.h"

#include <cstring>
#include <map>
#include <sstream>

namespace kavrel::test {
namespace {

// The bits of each byte that the runs cover, for the bytes they touch only: the runs are a
// few bytes of a 32,768-byte image, and the checks run thousands of times under Valgrind.
using SparseMask = std::map<std::size_t, std::uint8_t>;

SparseMask MaskOf(const std::vector<BitRun>& runs, std::size_t size) {
  SparseMask mask;
  for (const BitRun& run : runs) {
    for (std::uint32_t bit = run.firstBit; bit < run.firstBit + run.bits; ++bit) {
      const std::size_t byte = run.byte + bit / 8;
      if (byte < size) {
        mask[byte] = static_cast<std::uint8_t>(mask[byte] | (1U << (bit % 8)));
      }
    }
  }
  return mask;
}

std::uint8_t BitsAt(const SparseMask& mask, std::size_t byte) {
  const auto found = mask.find(byte);
  return found == mask.end() ? std::uint8_t{0} : found->second;
}

// The first byte from `from` on where the images differ, or their size; compares eight
// bytes at a time.
std::size_t NextDifference(const Image& before, const Image& after, std::size_t from) {
  const std::uint8_t* a = before.data();
  const std::uint8_t* b = after.data();
  const std::size_t size = before.size();
  std::size_t i = from;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t wordA = 0;
    std::uint64_t wordB = 0;
    std::memcpy(&wordA, a + i, 8);
    std::memcpy(&wordB, b + i, 8);
    if (wordA != wordB) {
      break;
    }
  }
  while (i < size && a[i] == b[i]) {
    ++i;
  }
  return i;
}

}  // namespace

std::string UnexpectedChanges(const Image& before, const Image& after, const std::vector<BitRun>& allowed,
                              const std::vector<BitRun>& required) {
  if (before.size() != after.size()) {
    return "images differ in size";
  }
  const SparseMask allowedMask = MaskOf(allowed, before.size());
  const SparseMask requiredMask = MaskOf(required, before.size());
  std::map<std::size_t, std::string> findings;  // by byte, so that the report reads in image order
  for (std::size_t i = NextDifference(before, after, 0); i < before.size() && findings.size() < 16;
       i = NextDifference(before, after, i + 1)) {
    const auto stray = static_cast<std::uint8_t>((before[i] ^ after[i]) & ~BitsAt(allowedMask, i));
    if (stray != 0) {
      std::ostringstream line;
      line << "byte " << i << ": bits 0x" << std::hex << int{stray} << std::dec << " changed outside the element\n";
      findings[i] += line.str();
    }
  }
  for (const auto& [i, bits] : requiredMask) {
    const auto missing = static_cast<std::uint8_t>(bits & ~(before[i] ^ after[i]));
    if (missing != 0 && findings.size() < 16) {
      std::ostringstream line;
      line << "byte " << i << ": bits 0x" << std::hex << int{missing} << std::dec << " of the element did not change\n";
      findings[i] += line.str();
    }
  }
  std::string report;
  for (const auto& [i, lines] : findings) {
    report += lines;
  }
  return report;
}

}  // namespace kavrel::test
