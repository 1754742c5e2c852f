// Buffers as a host passes them. An output buffer has its stated size followed by canary
// bytes that no call may change; an input buffer is allocated with exactly the bytes the
// call may read, so that AddressSanitizer reports any read beyond them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "support/check.h"

namespace kavrel::fuzz {

inline constexpr std::size_t kCanaryBytes = 16;

// An output buffer: `stated` bytes that the call may write, then canaries. Every byte is
// filled from a pattern first, so that unchanged bytes can be told from written ones.
class OutputBuffer {
 public:
  OutputBuffer(std::size_t stated, std::uint8_t fill)
      : stated_(stated), fill_(fill), bytes_(new std::uint8_t[stated + kCanaryBytes]) {
    for (std::size_t i = 0; i < stated + kCanaryBytes; ++i) {
      bytes_[i] = Filled(i);
    }
  }

  std::uint8_t* data() { return bytes_.get(); }
  const std::uint8_t* data() const { return bytes_.get(); }
  std::size_t stated() const { return stated_; }

  // The canaries after the stated bytes are as they were filled.
  bool CanariesIntact() const { return FilledFrom(stated_); }
  // No byte at all, stated or canary, changed.
  bool Untouched() const { return FilledFrom(0); }
  // The first `count` stated bytes equal `expected`, and nothing after them changed.
  bool HoldsExactly(std::span<const std::uint8_t> expected) const {
    const std::size_t n = expected.size();
    return n <= stated_ + kCanaryBytes && std::memcmp(bytes_.get(), expected.data(), n) == 0 && FilledFrom(n);
  }

 private:
  // The pattern, computed again rather than kept: a run makes many of these small buffers.
  std::uint8_t Filled(std::size_t i) const { return static_cast<std::uint8_t>(fill_ + i * 37U); }
  bool FilledFrom(std::size_t first) const {
    for (std::size_t i = first; i < stated_ + kCanaryBytes; ++i) {
      if (bytes_[i] != Filled(i)) {
        return false;
      }
    }
    return true;
  }

  std::size_t stated_;
  std::uint8_t fill_;
  std::unique_ptr<std::uint8_t[]> bytes_;
};

// An input buffer of exactly the given bytes. The call takes it as const: it must be
// unchanged afterwards, that is still equal to `bytes`, which the caller keeps unchanged
// while the buffer lives (a temporary is refused).
class InputBuffer {
 public:
  explicit InputBuffer(const std::vector<std::uint8_t>& bytes)
      : original_(bytes), bytes_(new std::uint8_t[bytes.size()]) {
    if (!bytes.empty()) {
      std::memcpy(bytes_.get(), bytes.data(), bytes.size());
    }
  }
  explicit InputBuffer(std::vector<std::uint8_t>&&) = delete;

  const std::uint8_t* data() const { return bytes_.get(); }
  std::size_t size() const { return original_.size(); }
  bool Unchanged() const {
    return original_.empty() || std::memcmp(bytes_.get(), original_.data(), original_.size()) == 0;
  }

 private:
  const std::vector<std::uint8_t>& original_;
  std::unique_ptr<std::uint8_t[]> bytes_;
};

}  // namespace kavrel::fuzz
