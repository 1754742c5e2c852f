// Channels: 512 slots of ChannelRecord, four 32-bit little-endian words each.
#pragma once

#include <cstdint>

#include "e2/region_table.h"
#include "e2/slot_rule.h"
#include "engine/field_table.h"

namespace kavrel::e2::channels {

inline constexpr std::size_t kRecordSize = 16;

// ChannelRecord. Bits 16 to 31 of word 0 and bits 22 to 31 of word 3 belong to no element.
// clang-format off
inline constexpr FieldTable<kRecordSize, 13> kFields{{{
    //          name                     word  bit  width
    UnsignedBits("ChannelNumber",          0,   0,  16),
    Word(        "RXFrequency",            4),
    Word(        "TXFrequency",            8),
    UnsignedBits("Mode",                  12,   0,   3),
    UnsignedBits("SelcallType",           12,   3,   3),
    UnsignedBits("PowerSelect",           12,   6,   2),
    UnsignedBits("AntennaSelect",         12,   8,   1),
    UnsignedBits("EmergencyChannel",      12,   9,   1),
    UnsignedBits("ModeOverride",          12,  10,   1),
    UnsignedBits("ChannelValid",          12,  11,   1),
    UnsignedBits("DuplexChannel",         12,  12,   1),
    UnsignedBits("PreprogrammedChannel",  12,  13,   1),
    SignedBits(  "ChannelLabel",          12,  14,   8),
}}};
// clang-format on

inline constexpr SlotRule<kRecordSize> kSlots{{regions::kChannels}};

}  // namespace kavrel::e2::channels
