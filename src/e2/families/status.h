// The transceiver status record: radio-wide running state, one record of 120 bytes in the
// status region of the E2 memory map.
#pragma once

#include <cstdint>

#include "e2/region_table.h"
#include "e2/slot_rule.h"
#include "engine/field_table.h"

namespace kavrel::e2::status {

inline constexpr std::size_t kRecordSize = 120;

// TxcvrStatus. No element reaches bit 31 of the word at offset 0, bits 16 to 31 of the
// word at offset 4, bits 5 to 31 of the word at offset 20, or bytes 86 to 119.
// clang-format off
inline constexpr FieldTable<kRecordSize, 15> kFields{{{
    //          name                       word  bit  width
    UnsignedBits("Channel",                  0,   0,   9),
    UnsignedBits("PinRetry",                 0,   9,   4),
    UnsignedBits("ProgrammedChannels",       0,  13,  10),
    UnsignedBits("ProgrammedLabels",         0,  23,   8),
    UnsignedBits("ProgrammedIDs",            4,   0,   7),
    UnsignedBits("ProgrammedPhoneNumbers",   4,   7,   6),
    UnsignedBits("UnreadSelcalls",           4,  13,   1),
    UnsignedBits("BiteStatus",               4,  14,   2),
    Word(        "LastSelcallID",            8),
    Word(        "PinLockStartTime",        12),
    SignedBits(  "FrequencyCorrection",     16,   0,  32),
    UnsignedBits("LastSelcallType",         20,   0,   5),
    //          name            offset  bytes
    Text(        "Volume",         24,   10),
    Text(        "LastTelcall",    34,   20),
    Text(        "LastPagecall",   54,   32),
}}};
// clang-format on

inline constexpr SlotRule<kRecordSize> kSlot{{regions::kTxcvrStatus}};

}  // namespace kavrel::e2::status
