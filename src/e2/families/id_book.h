// ID book: 100 IDBookRecord entries stored in two banks of 50 that do not adjoin, moved
// through one working record. Entries 0 to 49 lie in the first bank, 50 to 99 in the second.
#pragma once

#include <cstddef>
#include <cstdint>

#include "e2/region_table.h"
#include "e2/slot_rule.h"
#include "engine/field_table.h"

namespace kavrel::e2::id_book {

inline constexpr std::size_t kRecordSize = 28;

// IDBookRecord. Byte 27 belongs to no element. The label is 23 bytes wide, one more than
// the label size that the dimension query reports.
// clang-format off
inline constexpr FieldTable<kRecordSize, 2> kFields{{{
    Word("SelcallID", 0),
    //    name     offset  bytes
    Text("Label",       4,  23),
}}};
// clang-format on

// Indexes 0 to 49 address the first bank, 50 to 99 the second.
inline constexpr SlotRule<kRecordSize, 2> kSlots{{regions::kIDBookFirstBank, regions::kIDBookSecondBank}};

}  // namespace kavrel::e2::id_book
