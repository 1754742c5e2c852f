// Selcall history: an in box and an out box of 30 SelcallHistoryRecord slots each, both
// moved through one shared working record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "e2/region_table.h"
#include "e2/slot_rule.h"
#include "engine/field_table.h"

namespace kavrel::e2::selcall_history {

inline constexpr std::size_t kRecordSize = 84;

// SelcallHistoryRecord. Bits 8 to 31 of word 0, bits 30 and 31 of word 4 and bits 5 to 31
// of word 8 belong to no element. The time names are whole names: the dot is a plain byte.
// clang-format off
inline constexpr FieldTable<kRecordSize, 11> kFields{{{
    //          name              word  bit  width
    SignedBits(  "Read",             0,   0,   2),
    UnsignedBits("Type",             0,   2,   6),
    UnsignedBits("Time.seconds",     4,   0,   7),
    UnsignedBits("Time.minutes",     4,   7,   7),
    UnsignedBits("Time.hours",       4,  14,   6),
    UnsignedBits("Time.day",         4,  20,   3),
    UnsignedBits("Time.date",        4,  23,   7),
    UnsignedBits("Time.month",       8,   0,   5),
    Word(        "ID",              12),
    Word(        "Channel",         16),
    //          name           offset  bytes
    Text(        "Data",            20,  64),
}}};
// clang-format on

inline constexpr SlotRule<kRecordSize> kInBox{{regions::kSelcallInBox}};
inline constexpr SlotRule<kRecordSize> kOutBox{{regions::kSelcallOutBox}};

}  // namespace kavrel::e2::selcall_history
