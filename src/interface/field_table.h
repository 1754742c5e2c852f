// A record family's layout table: its named fields, checked by the compiler, and an exact
// name lookup that measures the caller's name once and compares it with one candidate.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "interface/field.h"

// Every family's get and set inline the element engine and its lookup, so that the compiler
// folds the family's probes, multiplier and bounds, all constants of its table, into the
// code of that get and set.
// The probe loop is unrolled so that each probe's position becomes a constant of the code.
#if defined(__GNUC__) || defined(__clang__)
#define KAVREL_ALWAYS_INLINE [[gnu::always_inline]] inline
#if defined(__OPTIMIZE__)  // an unoptimised build warns that it ignores the request
#define KAVREL_UNROLL_PROBES _Pragma("GCC unroll 8")
#else
#define KAVREL_UNROLL_PROBES
#endif
#elif defined(_MSC_VER)
#define KAVREL_ALWAYS_INLINE __forceinline
#define KAVREL_UNROLL_PROBES
#else
#define KAVREL_ALWAYS_INLINE inline
#define KAVREL_UNROLL_PROBES
#endif

namespace kavrel {

// The bytes of one working record (or one slot of the image). Never a struct with
// bit-fields: the image format, not the compiler, fixes where every bit lies.
template <std::size_t Size>
using RecordBytes = std::array<std::uint8_t, Size>;

namespace detail {

// The lookup tells names apart by a key made of the name's length and a few of its bytes
// (probes), each counted from the name's start or from its end. Every probe lies within the
// table's shortest name; a shorter name is rejected before any probe is read.
// The compiler picks the probes that separate the table's names and a multiplier that sends
// their keys to distinct buckets, so a lookup reads a handful of bytes, finds at most one
// candidate in practice, and compares the name with it once.
inline constexpr std::size_t kMaxProbes = 7;
inline constexpr std::size_t kProbeReach = 16;  // and within 16 bytes of an end

struct Probe {
  bool fromEnd = false;
  std::uint8_t distance = 0;

  // The position of the probed byte in a name of `length` bytes, length > distance.
  constexpr std::size_t In(std::size_t length) const { return fromEnd ? length - 1 - distance : distance; }
};

template <typename Bytes>
constexpr std::uint64_t NameKey(Bytes name, std::size_t length, const std::array<Probe, kMaxProbes>& probes,
                                std::size_t probeCount) {
  std::uint64_t key = length & 0xFFU;
  KAVREL_UNROLL_PROBES
  for (std::size_t p = 0; p < kMaxProbes && p < probeCount; ++p) {
    key |= std::uint64_t{static_cast<unsigned char>(name[probes[p].In(length)])} << (8 * (p + 1));
  }
  return key;
}

// A multiplier for Fibonacci-style hashing from a search seed (splitmix64), always odd.
constexpr std::uint64_t Multiplier(std::uint64_t seed) {
  std::uint64_t z = (seed + 1) * 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
  return (z ^ (z >> 31U)) | 1U;
}

// Eight buckets per name or more, a power of two: a collision-free multiplier is then found
// within a few dozen tries.
constexpr std::size_t BucketBitsFor(std::size_t fields) {
  std::size_t bits = 3;
  while ((std::size_t{1} << bits) < 8 * fields) {
    ++bits;
  }
  return bits;
}

// Whether the n bytes at a and at b are equal, for short n: in overlapping words, without a
// library call. Reads exactly the n bytes of each.
inline bool SameBytes(const char* a, const char* b, std::size_t n) {
  const auto load8 = [](const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
  };
  const auto load4 = [](const char* at) {
    std::uint32_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
  };
  if (n > 16) {
    std::uint64_t differ = 0;
    for (std::size_t i = 0; i + 16 < n; i += 16) {
      differ |= (load8(a + i) ^ load8(b + i)) | (load8(a + i + 8) ^ load8(b + i + 8));
    }
    differ |= (load8(a + n - 16) ^ load8(b + n - 16)) | (load8(a + n - 8) ^ load8(b + n - 8));
    return differ == 0;
  }
  if (n >= 8) {
    return ((load8(a) ^ load8(b)) | (load8(a + n - 8) ^ load8(b + n - 8))) == 0;
  }
  if (n >= 4) {
    return ((load4(a) ^ load4(b)) | (load4(a + n - 4) ^ load4(b + n - 4))) == 0;
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace detail

// The fields of one record family. Construction happens at compile time and fails the
// build when a field does not fit its word or the record (or the part of the record
// [begin, end) that the table owns), when two fields share a bit, or when two fields share
// a name. The family states its field count in the template argument, so a missing or an
// extra row fails the build too.
template <std::size_t RecordSize, std::size_t FieldCount>
class FieldTable {
  static_assert(FieldCount > 0 && FieldCount < 255, "a table holds 1 to 254 fields");

 public:
  static constexpr std::size_t kRecordSize = RecordSize;
  static constexpr std::size_t kFieldCount = FieldCount;

  consteval explicit FieldTable(const std::array<Field, FieldCount>& fields,
                                std::size_t begin = 0, std::size_t end = RecordSize)
      : fields_(fields) {
    CheckLayout(begin, end);
    BuildIndex();
  }

  constexpr std::span<const Field, FieldCount> fields() const { return fields_; }

  // The field whose name equals the zero-terminated name exactly, or nullptr. Reads the
  // name up to its terminating zero, or up to one byte past the longest name of the table.
  KAVREL_ALWAYS_INLINE const Field* Find(const char* name) const {
    const void* zero = std::memchr(name, 0, longestName_ + 1);
    if (zero == nullptr) {
      return nullptr;  // longer than every name of the table
    }
    const auto length = static_cast<std::size_t>(static_cast<const char*>(zero) - name);
    if (length < shortestName_) {
      return nullptr;  // shorter than every name, the empty name included
    }
    const std::uint64_t key = detail::NameKey(name, length, probes_, probeCount_);
    std::uint8_t i = buckets_[BucketOf(key)];
    if (collisionFree_) {
      // Every bucket holds at most one name: the name is that one or none. An empty bucket
      // holds kNone, whose length matches no name.
      return IsNamed(i, name, length) ? &fields_[i] : nullptr;
    }
    for (; i != kNone; i = next_[i]) {
      if (IsNamed(i, name, length)) {
        return &fields_[i];
      }
    }
    return nullptr;
  }

 private:
  static constexpr std::size_t kBucketBits = detail::BucketBitsFor(FieldCount);
  static constexpr std::size_t kBucketCount = std::size_t{1} << kBucketBits;
  // The end of a bucket's chain: one past the last field, with a name length no name has.
  static constexpr std::uint8_t kNone = static_cast<std::uint8_t>(FieldCount);
  static constexpr std::uint8_t kNoLength = 0xFF;
  static constexpr std::uint64_t kMultiplierTries = 4096;
  // Each name is kept in the table at a fixed stride, so the lookup reaches the bytes it
  // compares straight from the field's number.
  static constexpr std::size_t kNameStride = 48;

  bool IsNamed(std::uint8_t i, const char* name, std::size_t length) const {
    return nameLengths_[i] == length && detail::SameBytes(&names_[i * kNameStride], name, length);
  }

  constexpr std::size_t BucketOf(std::uint64_t key) const {
    return static_cast<std::size_t>((key * multiplier_) >> (64U - kBucketBits));
  }

  consteval void CheckLayout(std::size_t begin, std::size_t end) const {
    if (begin > end || end > RecordSize) {
      throw "the table's byte range lies outside its record";
    }
    std::array<bool, RecordSize * 8> taken{};
    for (const Field& field : fields_) {
      if (field.name.empty() || field.name.find('\0') != std::string_view::npos) {
        throw "an element name is empty or holds a zero byte";
      }
      if (field.offset < begin || field.offset + field.StorageBytes() > end) {
        throw "a field lies outside the bytes its table owns";
      }
      std::size_t firstBit = 0;
      std::size_t bits = 0;
      switch (field.kind) {
        case FieldKind::kUnsigned:
        case FieldKind::kSigned:
          if (field.offset % 4 != 0) {
            throw "a bit-field's word is not at a multiple of 4 bytes";
          }
          if (field.width == 0 || field.firstBit + field.width > 32) {
            throw "a bit-field does not fit its 32-bit word";
          }
          if (field.kind == FieldKind::kSigned && field.width < 2) {
            throw "a signed bit-field needs at least 2 bits";
          }
          firstBit = field.offset * 8U + field.firstBit;
          bits = field.width;
          break;
        case FieldKind::kText:
          if (field.width == 0 || field.firstBit != 0) {
            throw "a text field must be at least one whole byte wide";
          }
          firstBit = field.offset * 8U;
          bits = field.width * 8U;
          break;
        case FieldKind::kByte:
          if (field.width != 1 || field.firstBit != 0) {
            throw "a single-byte field must be one whole byte";
          }
          firstBit = field.offset * 8U;
          bits = 8;
          break;
      }
      for (std::size_t bit = firstBit; bit < firstBit + bits; ++bit) {
        if (taken[bit]) {
          throw "two fields share a bit";
        }
        taken[bit] = true;
      }
    }
    for (std::size_t i = 0; i < FieldCount; ++i) {
      for (std::size_t j = i + 1; j < FieldCount; ++j) {
        if (fields_[i].name == fields_[j].name) {
          throw "two fields share a name";
        }
      }
    }
  }

  using Keys = std::array<std::uint64_t, FieldCount>;

  constexpr std::uint64_t KeyOf(std::size_t i) const {
    return detail::NameKey(fields_[i].name, fields_[i].name.size(), probes_, probeCount_);
  }
  constexpr Keys AllKeys() const {
    Keys keys{};
    for (std::size_t i = 0; i < FieldCount; ++i) {
      keys[i] = KeyOf(i);
    }
    return keys;
  }

  // Adds probes one at a time, each time the one that tells the most still-alike pairs of
  // names apart, until every name has a key of its own (or no probe helps any more). The
  // key packs the length and each probed byte into bits of their own, so two names have
  // the same key exactly when they agree in length and in every probed byte.
  consteval void ChooseProbes() {
    struct Pair {
      std::uint8_t first;
      std::uint8_t second;
    };
    std::array<Pair, FieldCount * (FieldCount - 1) / 2 + 1> alike{};
    std::size_t alikeCount = 0;
    for (std::size_t i = 0; i < FieldCount; ++i) {
      for (std::size_t j = i + 1; j < FieldCount; ++j) {
        if (fields_[i].name.size() == fields_[j].name.size()) {
          alike[alikeCount++] = Pair{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(j)};
        }
      }
    }
    const auto differAt = [this](const Pair& pair, const detail::Probe& probe) {
      const std::string_view a = fields_[pair.first].name;
      const std::string_view b = fields_[pair.second].name;
      return a[probe.In(a.size())] != b[probe.In(b.size())];
    };
    while (alikeCount > 0 && probeCount_ < detail::kMaxProbes) {
      detail::Probe chosen{};
      std::size_t chosenApart = 0;
      for (bool fromEnd : {true, false}) {
        for (std::size_t distance = 0; distance < detail::kProbeReach && distance < shortestName_; ++distance) {
          const detail::Probe probe{fromEnd, static_cast<std::uint8_t>(distance)};
          std::size_t apart = 0;
          for (std::size_t k = 0; k < alikeCount; ++k) {
            if (differAt(alike[k], probe)) {
              ++apart;
            }
          }
          if (apart > chosenApart) {
            chosen = probe;
            chosenApart = apart;
          }
        }
      }
      if (chosenApart == 0) {
        break;  // the remaining pairs agree wherever a probe may look; they share a bucket chain
      }
      probes_[probeCount_++] = chosen;
      std::size_t kept = 0;
      for (std::size_t k = 0; k < alikeCount; ++k) {
        if (!differAt(alike[k], chosen)) {
          alike[kept++] = alike[k];
        }
      }
      alikeCount = kept;
    }
  }

  // Keys whose bucket an earlier key already holds, for the given multiplier.
  static constexpr std::size_t Collisions(const Keys& keys, std::uint64_t multiplier) {
    std::array<std::uint64_t, (kBucketCount + 63) / 64> taken{};
    std::size_t collisions = 0;
    for (const std::uint64_t key : keys) {
      const std::size_t bucket = static_cast<std::size_t>((key * multiplier) >> (64U - kBucketBits));
      const std::uint64_t bit = std::uint64_t{1} << (bucket % 64);
      if ((taken[bucket / 64] & bit) != 0) {
        ++collisions;
      }
      taken[bucket / 64] |= bit;
    }
    return collisions;
  }

  consteval void BuildIndex() {
    shortestName_ = fields_[0].name.size();
    nameLengths_.fill(kNoLength);
    for (std::size_t i = 0; i < FieldCount; ++i) {
      const std::string_view name = fields_[i].name;
      if (name.size() > kNameStride) {
        throw "an element name is longer than 48 bytes";
      }
      longestName_ = std::max(longestName_, name.size());
      shortestName_ = std::min(shortestName_, name.size());
      nameLengths_[i] = static_cast<std::uint8_t>(name.size());
      for (std::size_t c = 0; c < name.size(); ++c) {
        names_[i * kNameStride + c] = name[c];
      }
    }
    ChooseProbes();
    const Keys keys = AllKeys();
    std::size_t fewest = FieldCount;
    for (std::uint64_t seed = 0; seed < kMultiplierTries && fewest > 0; ++seed) {
      const std::size_t collisions = Collisions(keys, detail::Multiplier(seed));
      if (collisions < fewest) {
        fewest = collisions;
        multiplier_ = detail::Multiplier(seed);
      }
    }
    collisionFree_ = fewest == 0;
    // Names that still share a bucket are chained; the lookup compares each in turn.
    buckets_.fill(kNone);
    next_.fill(kNone);
    for (std::size_t i = FieldCount; i-- > 0;) {
      const std::size_t bucket = BucketOf(keys[i]);
      next_[i] = buckets_[bucket];
      buckets_[bucket] = static_cast<std::uint8_t>(i);
    }
  }

  std::array<Field, FieldCount> fields_;
  std::array<std::uint8_t, kBucketCount> buckets_{};
  std::array<std::uint8_t, FieldCount> next_{};
  std::array<char, (FieldCount + 1) * kNameStride> names_{};
  std::array<std::uint8_t, FieldCount + 1> nameLengths_{};
  std::size_t longestName_ = 0;
  std::size_t shortestName_ = 0;
  std::array<detail::Probe, detail::kMaxProbes> probes_{};
  std::size_t probeCount_ = 0;
  std::uint64_t multiplier_ = 1;
  bool collisionFree_ = false;
};

}  // namespace kavrel
