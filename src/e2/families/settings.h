// The transceiver settings record: radio-wide operating settings, one record of 284 bytes
// in the settings region of the E2 memory map. Its first 196 bytes hold the named settings
// below; its last 88 bytes are the menu lock map (e2/families/menu_locks.h), which shares this
// working record but is reached only through its own element operations.
#pragma once

#include <cstdint>

#include "e2/region_table.h"
#include "e2/slot_rule.h"
#include "engine/field_table.h"

namespace kavrel::e2::settings {

inline constexpr std::size_t kRecordSize = 284;
// The settings elements own record bytes [0, kMenuLockMapOffset); the menu locks the rest.
inline constexpr std::size_t kMenuLockMapOffset = 196;

// TxcvrSettings, bytes 0 to 195. No element reaches bit 31 of the word at offset 0, bits 3
// to 31 of the word at offset 12, or bits 11 to 31 of the word at offset 24. The words at
// offsets 4 and 8 are full. "OEMPrivacyKey" here is a 1-bit flag; the pins record has an
// 8-byte text of the same name, which is a different field.
// clang-format off
inline constexpr FieldTable<kRecordSize, 75> kFields{{{
    //          name                    word  bit  width
    UnsignedBits("SecureMode",            0,   0,   1),
    UnsignedBits("AudioMute",             0,   1,   2),
    UnsignedBits("SSLMute",               0,   3,   2),
    UnsignedBits("MuteState",             0,   5,   2),
    UnsignedBits("SelAudioInTx",          0,   7,   2),
    UnsignedBits("AudioBW",               0,   9,   3),
    UnsignedBits("LineOutLevel",          0,  12,   3),
    UnsignedBits("LineInLevel",           0,  15,   3),
    UnsignedBits("TXPower",               0,  18,   2),
    UnsignedBits("NoiseBlanker",          0,  20,   2),
    UnsignedBits("Scanning",              0,  22,   1),
    UnsignedBits("SCallAll",              0,  23,   1),
    UnsignedBits("SCallGroup",            0,  24,   1),
    UnsignedBits("SCallSubgroup",         0,  25,   1),
    UnsignedBits("OptionalFilter",        0,  26,   1),
    UnsignedBits("FilterType",            0,  27,   1),
    UnsignedBits("Preamp",                0,  28,   1),
    UnsignedBits("BacklightLevel",        0,  29,   2),

    UnsignedBits("BacklightTimeout",      4,   0,   2),
    UnsignedBits("ScanTable",             4,   2,   3),
    UnsignedBits("PTTOverNoise",          4,   5,   1),
    UnsignedBits("ALEEnabled",            4,   6,   1),
    UnsignedBits("Antenna2",              4,   7,   1),
    UnsignedBits("Emergency",             4,   8,   1),
    UnsignedBits("MicFunction",           4,   9,   2),
    UnsignedBits("RS232Out",              4,  11,   1),
    UnsignedBits("BeepState",             4,  12,   2),
    UnsignedBits("GPSEnabled",            4,  14,   1),
    UnsignedBits("PTT_Timeout",           4,  15,   2),
    UnsignedBits("RxConfiguration",       4,  17,   1),
    UnsignedBits("TxConfiguration",       4,  18,   1),
    UnsignedBits("PreProgrammed",         4,  19,   1),
    UnsignedBits("AntennaType",           4,  20,   3),
    UnsignedBits("ClarifyLimit",          4,  23,   2),
    UnsignedBits("ExternalAlarm",         4,  25,   1),
    UnsignedBits("ExtAlarmType",          4,  26,   1),
    UnsignedBits("RS232Control",          4,  27,   1),
    UnsignedBits("OEMPrivacyKey",         4,  28,   1),
    UnsignedBits("USBLock",               4,  29,   1),
    UnsignedBits("LSBLock",               4,  30,   1),
    UnsignedBits("AMLock",                4,  31,   1),

    UnsignedBits("CWLock",                8,   0,   1),
    UnsignedBits("FSKLock",               8,   1,   1),
    UnsignedBits("SSLMuteLock",           8,   2,   1),
    UnsignedBits("AudMuteLock",           8,   3,   1),
    UnsignedBits("SelMuteLock",           8,   4,   1),
    UnsignedBits("SelHistInPtr",          8,   5,   5),
    UnsignedBits("SelHistOutPtr",         8,  10,   5),
    UnsignedBits("ScanRate",              8,  15,   3),
    UnsignedBits("ScanDwell",             8,  18,   4),
    UnsignedBits("SelcallPreamble",       8,  22,   4),
    UnsignedBits("ScanResume",            8,  26,   4),
    UnsignedBits("PinEnabled",            8,  30,   1),
    UnsignedBits("LineAudio",             8,  31,   1),

    UnsignedBits("NoiseReductionLevel",  12,   0,   2),
    UnsignedBits("NoiseReduction",       12,   2,   1),

    Word(        "FreqScrollUpper",      16),
    Word(        "FreqScrollLower",      20),

    UnsignedBits("FreqScrollStep",       24,   0,   2),
    UnsignedBits("FreqScrollRate",       24,   2,   2),
    UnsignedBits("ChanKeyLock",          24,   4,   1),
    UnsignedBits("ModeKeyLock",          24,   5,   1),
    UnsignedBits("MuteKeyLock",          24,   6,   1),
    UnsignedBits("ScanKeyLock",          24,   7,   1),
    UnsignedBits("AlarmKeyLock",         24,   8,   1),
    UnsignedBits("RxScrollLock",         24,   9,   1),
    UnsignedBits("SecurityLevel",        24,  10,   1),

    //          name               offset  bytes
    Text(        "ScanTable1Label",    28,   21),
    Text(        "ScanTable2Label",    49,   21),
    Text(        "ScanTable3Label",    70,   21),
    Text(        "ScanTable4Label",    91,   21),
    Text(        "ScanTable5Label",   112,   21),
    Text(        "ScanTable6Label",   133,   21),
    Text(        "ScanTable7Label",   154,   21),
    Text(        "ScanTable8Label",   175,   21),
}}, 0, kMenuLockMapOffset};
// clang-format on

inline constexpr SlotRule<kRecordSize> kSlot{{regions::kTxcvrSettings}};

}  // namespace kavrel::e2::settings
