// Tells the target which bytes of the library's image (the E2 image, or the ALE map) a
// call could have changed, so that only those are compared after it, while
// AddressSanitizer proves that no call reached any other byte.
//
// Between calls the whole image is poisoned for the sanitizer, so that a read or a write
// of it by the library (built with the sanitizer) is reported where it happens, as a
// use-after-poison. A call that may reach bytes of the image runs through Open, which opens
// those bytes to it alone (a slot transfer its slot, an in-place element its word, an ALE
// append the records it appends, an ALE search the bytes in use, a load or a take the
// whole image) and counts them as changed. The sanitizer's shadow has one entry for 8
// bytes, so a call's bytes are opened, and counted, in whole 8-byte granules.
//
// Without the sanitizer (the ordinary replay build, Valgrind), or with its poisoning off,
// nothing is poisoned and every comparison takes the whole image.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define KAVREL_FUZZ_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KAVREL_FUZZ_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(KAVREL_FUZZ_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#endif

namespace kavrel::fuzz {

namespace detail {

inline void SetPoisoned([[maybe_unused]] const std::uint8_t* bytes, [[maybe_unused]] std::size_t size,
                        [[maybe_unused]] bool poisoned) {
#if defined(KAVREL_FUZZ_ADDRESS_SANITIZER)
  if (poisoned) {
    __asan_poison_memory_region(bytes, size);
  } else {
    __asan_unpoison_memory_region(bytes, size);
  }
#endif
}

inline bool IsPoisoned([[maybe_unused]] const std::uint8_t* byte) {
#if defined(KAVREL_FUZZ_ADDRESS_SANITIZER)
  return __asan_address_is_poisoned(byte) != 0;
#else
  return false;
#endif
}

}  // namespace detail

class ImageGuard {
 public:
  // Poisons the `size` bytes at `bytes`, which start a granule, and counts them all as changed.
  ImageGuard(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size), opened_(0, size) {
    if (reinterpret_cast<std::uintptr_t>(bytes) % kGranule == 0 && size % kGranule == 0 && size > 0) {
      detail::SetPoisoned(bytes_, size_, true);
      guarded_ = detail::IsPoisoned(bytes_) && detail::IsPoisoned(bytes_ + size_ - 1);
    }
  }
  ImageGuard(const ImageGuard&) = delete;
  ImageGuard& operator=(const ImageGuard&) = delete;

  // Runs `call` with the bytes [start, start + count) open to it; they count as changed.
  template <typename Call>
  std::int32_t Open(std::size_t start, std::size_t count, Call call) {
    const std::size_t begin = start / kGranule * kGranule;
    const std::size_t end = std::min(size_, (start + count + kGranule - 1) / kGranule * kGranule);
    opened_ = {std::min(opened_.first, begin), std::max(opened_.second, end)};
    if (guarded_) {
      detail::SetPoisoned(bytes_ + begin, end - begin, false);
    }
    const std::int32_t result = call();
    if (guarded_) {
      detail::SetPoisoned(bytes_ + begin, end - begin, true);
    }
    return result;
  }

  // The bytes [first, second) to compare: those opened since the last comparison, or all of
  // them when the sanitizer does not guard the rest.
  std::pair<std::size_t, std::size_t> ToCompare() const {
    return guarded_ ? opened_ : std::pair<std::size_t, std::size_t>{0, size_};
  }
  void Compared() { opened_ = {size_, 0}; }

 private:
  static constexpr std::size_t kGranule = 8;

  const std::uint8_t* bytes_;
  std::size_t size_;
  std::pair<std::size_t, std::size_t> opened_;
  bool guarded_ = false;
};

}  // namespace kavrel::fuzz
