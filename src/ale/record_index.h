// The places of the records in the ALE map, so that a search need not pass every byte in
// use: the offset of every marker byte, in map order, with the key that a search decodes
// from the characters after it (group, item and first data byte; characters past the
// bytes in use read as 0x00, as the search reads them).
//
// The index follows the map on demand: each search first brings it up to date with the
// buffer. A clear or load (a new Generation of the buffer) drops it and it is rebuilt from
// the bytes in use; bytes appended since the last search are indexed, and the keys of the
// records whose key characters they complete are decoded again. A map with more markers
// than the index holds is not indexed until its next clear or load; the searches then scan.
#pragma once

#include <cstdint>
#include <optional>

namespace kavrel::ale {

// Markers the index holds: more than a map built by appends can have (the shortest record
// an append writes takes 16 bytes, 2,048 of them fill the map).
inline constexpr std::uint32_t kIndexedMarkers = 4096;

// Where a search ends.
struct IndexedSearch {
  bool found;
  std::uint32_t readPosition;  // on found, the record start of the record found
};

// The end of the circular search for group, item and (for element records) the first data
// byte `index`, from the buffer's read position over a map with bytes in use, exactly as
// the scan of record_codec.h would end it: found, at the first record in search order
// whose key matches; or not found, the read position just past the first marker the
// search examined (where it started when there is none, or at the end of the bytes in use
// when it started at 0). nullopt when the map is not indexed; nothing changes either way.
std::optional<IndexedSearch> FindInIndex(std::uint16_t group, std::uint16_t item, std::optional<std::uint8_t> index);

}  // namespace kavrel::ale
