// The working record of a record family: the bytes of one slot, moved between the image and
// itself by the family's slot rule, and accessed by the family's tables. One type serves
// every form a family takes: a single record (pins, status, settings), indexed slots over
// one or two areas (channels, the ID book), one record serving two sets of slots (the
// selcall history boxes), a record read by two tables (the settings and their menu locks),
// and records without names (a channel label is one text, a scan table numbered words).
#pragma once

#include <cstddef>
#include <cstdint>

#include "e2/slot_rule.h"
#include "engine/compiler.h"
#include "engine/element_access.h"
#include "engine/fixed_text.h"
#include "engine/little_endian.h"
#include "engine/named_fields.h"
#include "engine/record_bytes.h"

namespace kavrel::e2 {

// Each record starts a cache line: a slot transfer never splits a record's bytes over one
// line more than its size needs.
template <std::size_t RecordSize>
class alignas(64) WorkingRecord {
 public:
  // Slot `index` of the slots copied over the record: 1, or 0 and nothing copied.
  template <std::size_t AreaCount>
  std::int32_t Read(const SlotRule<RecordSize, AreaCount>& slots, std::int32_t index) {
    return slots.Read(index, bytes_);
  }
  // The record copied over slot `index`: 1, or 0 and nothing copied.
  template <std::size_t AreaCount>
  std::int32_t Write(const SlotRule<RecordSize, AreaCount>& slots, std::int32_t index) const {
    return slots.Write(index, bytes_);
  }

  // A single record: its region's one slot, so the transfer takes no index and succeeds.
  std::int32_t Read(const SlotRule<RecordSize>& slot) { return slot.Read(0, bytes_); }
  std::int32_t Write(const SlotRule<RecordSize>& slot) const { return slot.Write(0, bytes_); }

  // The named element of a table (kTable) that owns the record or a part of it.
  template <const auto& kTable>
  KAVREL_ALWAYS_INLINE std::int32_t Get(const char* name, void* value) const {
    return GetElement<kTable>(bytes_, name, value);
  }
  template <const auto& kTable>
  KAVREL_ALWAYS_INLINE std::int32_t Set(const char* name, const void* value) {
    return SetElement<kTable>(bytes_, name, value);
  }

  // The whole record as one fixed text of RecordSize bytes.
  std::int32_t GetText(void* text) const {
    CopyFixedText(bytes_.data(), text, static_cast<std::int32_t>(RecordSize));
    return 1;
  }
  std::int32_t SetText(const void* text) {
    CopyFixedText(text, bytes_.data(), static_cast<std::int32_t>(RecordSize));
    return 1;
  }

  // The record as numbered 32-bit little-endian words: word n is bytes 4n to 4n + 3. A
  // number outside the record touches nothing and gives 0.
  static constexpr std::int32_t kWords = static_cast<std::int32_t>(RecordSize / 4);
  std::int32_t GetWord(std::int32_t n, void* value) const {
    if (n < 0 || n >= kWords) {
      return 0;
    }
    StoreU32LE(LoadU32LE(bytes_.data() + static_cast<std::size_t>(n) * 4U), value);
    return 1;
  }
  std::int32_t SetWord(std::int32_t n, const void* value) {
    if (n < 0 || n >= kWords) {
      return 0;
    }
    StoreU32LE(LoadU32LE(value), bytes_.data() + static_cast<std::size_t>(n) * 4U);
    return 1;
  }

 private:
  RecordBytes<RecordSize> bytes_{};
};

}  // namespace kavrel::e2
