#include "support/footprint.h"

#include <sstream>

namespace kavrel::test {
namespace {

std::vector<std::uint8_t> MaskOf(const std::vector<BitRun>& runs, std::size_t size) {
  std::vector<std::uint8_t> mask(size, 0);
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

}  // namespace

std::string UnexpectedChanges(const Image& before, const Image& after,
                              const std::vector<BitRun>& allowed,
                              const std::vector<BitRun>& required) {
  if (before.size() != after.size()) {
    return "images differ in size";
  }
  const auto allowedMask = MaskOf(allowed, before.size());
  const auto requiredMask = MaskOf(required, before.size());
  std::ostringstream report;
  int reported = 0;
  for (std::size_t i = 0; i < before.size() && reported < 16; ++i) {
    const auto changed = static_cast<std::uint8_t>(before[i] ^ after[i]);
    const auto stray = static_cast<std::uint8_t>(changed & ~allowedMask[i]);
    const auto missing = static_cast<std::uint8_t>(requiredMask[i] & ~changed);
    if (stray != 0) {
      report << "byte " << i << ": bits 0x" << std::hex << int{stray} << std::dec
             << " changed outside the element\n";
      ++reported;
    }
    if (missing != 0) {
      report << "byte " << i << ": bits 0x" << std::hex << int{missing} << std::dec
             << " of the element did not change\n";
      ++reported;
    }
  }
  return report.str();
}

}  // namespace kavrel::test
