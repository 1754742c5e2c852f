// Buffers as a host passes them. An output buffer has its stated size followed by canary
// bytes that no call may change; an input buffer is allocated with exactly the bytes the
// call may read, so that AddressSanitizer reports any read beyond them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "support/check.h"

namespace kavrel::fuzz {

inline constexpr std::size_t kCanaryBytes = 16;

// An output buffer: `stated` bytes that the call may write, then canaries. Every byte is
// filled from a pattern first, so that unchanged bytes can be told from written ones.
class OutputBuffer {
 public:
  OutputBuffer(std::size_t stated, std::uint8_t fill)
      : stated_(stated), bytes_(new std::uint8_t[stated + kCanaryBytes]) {
    for (std::size_t i = 0; i < stated + kCanaryBytes; ++i) {
      bytes_[i] = static_cast<std::uint8_t>(fill + i * 37U);
    }
    before_.assign(bytes_.get(), bytes_.get() + stated + kCanaryBytes);
  }

  std::uint8_t* data() { return bytes_.get(); }
  const std::uint8_t* data() const { return bytes_.get(); }
  std::size_t stated() const { return stated_; }

  // The canaries after the stated bytes are as they were filled.
  bool CanariesIntact() const {
    return std::memcmp(bytes_.get() + stated_, before_.data() + stated_, kCanaryBytes) == 0;
  }
  // No byte at all, stated or canary, changed.
  bool Untouched() const { return std::memcmp(bytes_.get(), before_.data(), before_.size()) == 0; }
  // The first `count` stated bytes equal `expected`, and nothing after them changed.
  bool HoldsExactly(const std::vector<std::uint8_t>& expected) const {
    const std::size_t n = expected.size();
    return n <= stated_ + kCanaryBytes && std::memcmp(bytes_.get(), expected.data(), n) == 0 &&
           std::memcmp(bytes_.get() + n, before_.data() + n, before_.size() - n) == 0;
  }

 private:
  std::size_t stated_;
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::vector<std::uint8_t> before_;
};

// An input buffer of exactly the given bytes. The call takes it as const: it must be
// unchanged afterwards.
class InputBuffer {
 public:
  explicit InputBuffer(const std::vector<std::uint8_t>& bytes) : copy_(bytes), bytes_(new std::uint8_t[bytes.size()]) {
    if (!bytes.empty()) {
      std::memcpy(bytes_.get(), bytes.data(), bytes.size());
    }
  }

  const std::uint8_t* data() const { return bytes_.get(); }
  std::size_t size() const { return copy_.size(); }
  bool Unchanged() const { return copy_.empty() || std::memcmp(bytes_.get(), copy_.data(), copy_.size()) == 0; }

 private:
  std::vector<std::uint8_t> copy_;
  std::unique_ptr<std::uint8_t[]> bytes_;
};

}  // namespace kavrel::fuzz
