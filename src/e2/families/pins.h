// The transceiver pins record: the radio's identity and access codes, one record of 56
// bytes in the pins region of the E2 memory map.
#pragma once

#include <cstdint>

#include "e2/region_table.h"
#include "e2/slot_rule.h"
#include "engine/field_table.h"

namespace kavrel::e2::pins {

inline constexpr std::size_t kRecordSize = 56;

// TxcvrPins. No element reaches bits 16 to 31 of the words at offsets 0 and 12, the whole
// word at offset 4, byte 19, bits 17 to 31 of the word at offset 32, or bytes 53 to 55.
// "OEMPrivacyKey" here is an 8-byte text; the settings record has a 1-bit flag of the same
// name, which is a different field.
// clang-format off
inline constexpr FieldTable<kRecordSize, 12> kFields{{{
    //          name                  word  bit  width
    UnsignedBits("TxcvrModel",          0,   0,  16),
    UnsignedBits("PowerOnPin",          8,   0,  16),
    UnsignedBits("SelcallID1",          8,  16,  16),
    UnsignedBits("SelcallID2",         12,   0,  16),
    UnsignedBits("SelcallSixDigitID",  16,   0,  24),
    Word(        "ScramblerCode",      20),
    Word(        "HoppingCode",        24),
    Word(        "KillPassword",       28),
    UnsignedBits("TxcvrLocked",        32,   0,   1),
    UnsignedBits("ServiceEntryPin",    32,   1,  16),
    //          name             offset  bytes
    Text(        "MMSIID",          36,    9),
    Text(        "OEMPrivacyKey",   45,    8),
}}};
// clang-format on

inline constexpr SlotRule<kRecordSize> kSlot{{regions::kTxcvrPins}};

}  // namespace kavrel::e2::pins
