// The name index of a layout table: it measures the caller's name once (in its own code for
// short names, with memchr for long ones), reads a few of its bytes and picks the one candidate name from a bucket
// table; the caller then compares the name with that candidate once (engine/named_fields.h, with the candidate's bytes
// and length known at compile time). The compiler builds the index and proves that no two names share a bucket.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/compiler.h"

namespace kavrel {

namespace name_index {

// The index tells names apart by a key made of the name's length and a few of its bytes
// (probes), each counted from the name's start or from its end. Every probe lies within the
// table's shortest name; a shorter name is rejected before any probe is read.
// The compiler picks the probes that separate the table's names and a multiplier that sends
// their keys to distinct buckets, so a lookup reads a handful of bytes, finds at most one
// candidate, and compares the name with it once.
inline constexpr std::size_t kMaxProbes = 7;
inline constexpr std::size_t kProbeReach = 16;  // and within 16 bytes of an end
inline constexpr std::size_t kMaxNameLength = 48;
// An index whose names are all this short measures a name in its own code, byte by byte,
// which costs less than a call to memchr up to about this length; a longer one calls memchr.
inline constexpr std::size_t kInlineMeasure = 24;
static_assert(KAVREL_MEASURE_PASSES == kInlineMeasure + 1,
              "the measure's unrolled passes (compiler.h) follow kInlineMeasure");

struct Probe {
  bool fromEnd = false;
  std::uint8_t distance = 0;

  // The position of the probed byte in a name of `length` bytes, length > distance.
  constexpr std::size_t In(std::size_t length) const { return fromEnd ? length - 1 - distance : distance; }
};

using Probes = std::array<Probe, kMaxProbes>;

template <typename Bytes>
constexpr std::uint64_t Key(Bytes name, std::size_t length, const Probes& probes, std::size_t probeCount) {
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
constexpr std::size_t BucketBitsFor(std::size_t names) {
  std::size_t bits = 3;
  while ((std::size_t{1} << bits) < 8 * names) {
    ++bits;
  }
  return bits;
}

}  // namespace name_index

// The index of Count distinct names, built at compile time. The build fails when two names
// cannot be told apart by any choice of probes (they agree in length and in every byte that
// a probe may read) or when no multiplier tried sends every key to a bucket of its own:
// every lookup then has exactly one candidate, and no bucket is ever searched further.
template <std::size_t Count>
class NameIndex {
  static_assert(Count > 0 && Count < 255, "an index holds 1 to 254 names");

 public:
  // The bucket of no name.
  static constexpr std::size_t kNotFound = Count;

  consteval explicit NameIndex(const std::array<std::string_view, Count>& names) {
    shortest_ = names[0].size();
    for (const std::string_view name : names) {
      static_assert(name_index::kMaxNameLength == 48, "the refusal below names kMaxNameLength");
      if (name.size() > name_index::kMaxNameLength) {
        throw "an element name is longer than 48 bytes";
      }
      longest_ = std::max(longest_, name.size());
      shortest_ = std::min(shortest_, name.size());
    }
    ChooseProbes(names);
    ChooseMultiplier(names);
  }

  // The one name that the zero-terminated name can be: its number (names[index]), or
  // kNotFound when it is none; and the name's length. Only a name of exactly that length
  // and those bytes is names[index]: the caller compares the two. Reads the name up to its
  // terminating zero, or up to one byte past the longest name.
  struct Candidate {
    std::size_t index;
    std::size_t length;
  };
  KAVREL_ALWAYS_INLINE Candidate Locate(const char* name) const {
    std::size_t length = 0;
    if (longest_ <= name_index::kInlineMeasure) {
      // Byte by byte, each byte read only once the one before it is known not to be zero.
      KAVREL_UNROLL_MEASURE
      for (; length <= name_index::kInlineMeasure; ++length) {
        if (length > longest_) {
          return {kNotFound, length};  // longer than every name of the index
        }
        if (name[length] == 0) {
          break;
        }
      }
    } else {
      const void* zero = std::memchr(name, 0, longest_ + 1);
      if (zero == nullptr) {
        return {kNotFound, longest_ + 1};  // longer than every name of the index
      }
      length = static_cast<std::size_t>(static_cast<const char*>(zero) - name);
    }
    if (length < shortest_) {
      return {kNotFound, length};  // shorter than every name, the empty name included
    }
    // Every bucket holds at most one name; an empty bucket holds kNotFound.
    return {buckets_[BucketOf(name_index::Key(name, length, probes_, probeCount_))], length};
  }

 private:
  static constexpr std::size_t kBucketBits = name_index::BucketBitsFor(Count);
  static constexpr std::size_t kBucketCount = std::size_t{1} << kBucketBits;
  static constexpr std::uint64_t kMultiplierTries = 4096;

  constexpr std::size_t BucketOf(std::uint64_t key) const { return BucketOf(key, multiplier_); }
  static constexpr std::size_t BucketOf(std::uint64_t key, std::uint64_t multiplier) {
    return static_cast<std::size_t>((key * multiplier) >> (64U - kBucketBits));
  }

  // Adds probes one at a time, each time the one that tells the most still-alike pairs of
  // names apart, until every name has a key of its own. The key packs the length and each
  // probed byte into bits of their own, so two names have the same key exactly when they
  // agree in length and in every probed byte.
  consteval void ChooseProbes(const std::array<std::string_view, Count>& names) {
    struct Pair {
      std::uint8_t first;
      std::uint8_t second;
    };
    std::array<Pair, Count*(Count - 1) / 2 + 1> alike{};
    std::size_t alikeCount = 0;
    for (std::size_t i = 0; i < Count; ++i) {
      for (std::size_t j = i + 1; j < Count; ++j) {
        if (names[i].size() == names[j].size()) {
          alike[alikeCount++] = Pair{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(j)};
        }
      }
    }
    const auto differAt = [&names](const Pair& pair, const name_index::Probe& probe) {
      const std::string_view a = names[pair.first];
      const std::string_view b = names[pair.second];
      return a[probe.In(a.size())] != b[probe.In(b.size())];
    };
    while (alikeCount > 0) {
      if (probeCount_ == name_index::kMaxProbes) {
        throw "the names need more probes than the index holds";
      }
      name_index::Probe chosen{};
      std::size_t chosenApart = 0;
      for (bool fromEnd : {true, false}) {
        for (std::size_t distance = 0; distance < name_index::kProbeReach && distance < shortest_; ++distance) {
          const name_index::Probe probe{fromEnd, static_cast<std::uint8_t>(distance)};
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
        throw "two names agree in length and in every byte that a probe may read";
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

  // The first multiplier tried that gives every name's key a bucket of its own; the empty
  // buckets hold kNotFound.
  consteval void ChooseMultiplier(const std::array<std::string_view, Count>& names) {
    std::array<std::uint64_t, Count> keys{};
    for (std::size_t i = 0; i < Count; ++i) {
      keys[i] = name_index::Key(names[i], names[i].size(), probes_, probeCount_);
    }
    for (std::uint64_t seed = 0; seed < kMultiplierTries; ++seed) {
      const std::uint64_t multiplier = name_index::Multiplier(seed);
      std::array<std::uint8_t, kBucketCount> buckets{};
      buckets.fill(static_cast<std::uint8_t>(kNotFound));
      bool collisionFree = true;
      for (std::size_t i = 0; i < Count && collisionFree; ++i) {
        std::uint8_t& bucket = buckets[BucketOf(keys[i], multiplier)];
        collisionFree = bucket == kNotFound;
        bucket = static_cast<std::uint8_t>(i);
      }
      if (collisionFree) {
        multiplier_ = multiplier;
        buckets_ = buckets;
        return;
      }
    }
    throw "no multiplier tried gives every name a bucket of its own";
  }

  std::array<std::uint8_t, kBucketCount> buckets_{};
  std::size_t longest_ = 0;
  std::size_t shortest_ = 0;
  name_index::Probes probes_{};
  std::size_t probeCount_ = 0;
  std::uint64_t multiplier_ = 1;
};

}  // namespace kavrel
