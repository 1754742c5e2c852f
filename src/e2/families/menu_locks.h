// The menu lock map: the last 88 bytes of the transceiver settings record, one lock byte
// per lockable menu item. It lives in the settings working record (e2/families/settings.h); the
// settings read and write carry it. Each lock passes as one byte, stored and returned
// unchanged. Names ending like settings elements ("ProtectedMenu.RFSettings.NoiseBlanker"
// and "NoiseBlanker") name separate storage.
#pragma once

#include <cstdint>

#include "e2/families/settings.h"
#include "engine/field_table.h"

namespace kavrel::e2::menu_locks {

// Record offsets 196 to 283. No name reaches record offsets 203, 207, 210, 221, 225 to 227,
// 238, 239, 253 to 255, 258, 259, 266, 267, 273 to 275, 282 and 283.
// clang-format off
inline constexpr FieldTable<settings::kRecordSize, 67> kFields{{{
    //       name                                              record offset
    LockByte("ProgramMenu.RxFrequency",                          196),
    LockByte("ProgramMenu.TxFrequency",                          197),
    LockByte("ProgramMenu.ChannelLabel",                         198),
    LockByte("ProgramMenu.OperatingMode",                        199),
    LockByte("ProgramMenu.PowerSetting",                         200),
    LockByte("ProgramMenu.AntennaSocket",                        201),
    LockByte("ProgramMenu.SelcallFormat",                        202),

    LockByte("StandardMenu.DisplayOptions",                      204),
    LockByte("StandardMenu.SelcallHistory",                      205),
    LockByte("StandardMenu.AddressBooks",                        206),

    LockByte("ProtectedMenu.MenuLocks.ScanTables",               208),
    LockByte("ProtectedMenu.MenuLocks.ScanSettings",             209),
    LockByte("ProtectedMenu.MenuLocks.SelcallSettings",          211),
    LockByte("ProtectedMenu.MenuLocks.AudioSettings",            212),
    LockByte("ProtectedMenu.MenuLocks.RFSettings",               213),
    LockByte("ProtectedMenu.MenuLocks.IOSettings",               214),
    LockByte("ProtectedMenu.MenuLocks.ALESettings",              215),

    LockByte("ProtectedMenu.General.ChannelLabels",              216),
    LockByte("ProtectedMenu.General.MicUpDownKeys",              217),
    LockByte("ProtectedMenu.General.TxOverBeep",                 218),
    LockByte("ProtectedMenu.General.TransmitTimeout",            219),
    LockByte("ProtectedMenu.General.BITETest",                   220),
    LockByte("ProtectedMenu.General.HoppingPin",                 222),
    LockByte("ProtectedMenu.General.ScramblerCode",              223),
    LockByte("ProtectedMenu.General.UploadPack",                 224),

    LockByte("ProtectedMenu.ScanTables.Table1",                  228),
    LockByte("ProtectedMenu.ScanTables.Table2",                  229),
    LockByte("ProtectedMenu.ScanTables.Table3",                  230),
    LockByte("ProtectedMenu.ScanTables.Table4",                  231),
    LockByte("ProtectedMenu.ScanTables.Table5",                  232),
    LockByte("ProtectedMenu.ScanTables.Table6",                  233),
    LockByte("ProtectedMenu.ScanTables.Table7",                  234),
    LockByte("ProtectedMenu.ScanTables.Table8",                  235),
    LockByte("ProtectedMenu.ScanTables.AddEntry",                236),
    LockByte("ProtectedMenu.ScanTables.ChangeLabel",             237),

    LockByte("ProtectedMenu.ScanSettings.ScanRate",              240),
    LockByte("ProtectedMenu.ScanSettings.ScanDwell",             241),
    LockByte("ProtectedMenu.ScanSettings.ScanResumeTime",        242),
    LockByte("ProtectedMenu.ScanSettings.ScanSelect",            243),

    LockByte("ProtectedMenu.SelcallSettings.SelcallID1",         244),
    LockByte("ProtectedMenu.SelcallSettings.SelcallID2",         245),
    LockByte("ProtectedMenu.SelcallSettings.SixDigitID",         246),
    LockByte("ProtectedMenu.SelcallSettings.SelcallMMSI",        247),
    LockByte("ProtectedMenu.SelcallSettings.Alarm",              248),
    LockByte("ProtectedMenu.SelcallSettings.SelAudioInTx",       249),
    LockByte("ProtectedMenu.SelcallSettings.Preamble",           250),
    LockByte("ProtectedMenu.SelcallSettings.TxcvrLock",          251),
    LockByte("ProtectedMenu.SelcallSettings.OEMPrivacy",         252),

    LockByte("ProtectedMenu.MuteSettings.SMS",                   256),
    LockByte("ProtectedMenu.MuteSettings.SSM",                   257),

    LockByte("ProtectedMenu.AudioSettings.AudioBandwidth",       260),
    LockByte("ProtectedMenu.AudioSettings.BeepLevel",            261),
    LockByte("ProtectedMenu.AudioSettings.RxConfiguration",      262),
    LockByte("ProtectedMenu.AudioSettings.TxConfiguration",      263),
    LockByte("ProtectedMenu.AudioSettings.LineAudio",            264),
    LockByte("ProtectedMenu.AudioSettings.NoiseReduction",       265),

    LockByte("ProtectedMenu.RFSettings.OptionalFilter",          268),
    LockByte("ProtectedMenu.RFSettings.RxPreamp",                269),
    LockByte("ProtectedMenu.RFSettings.ClarifyLimit",            270),
    LockByte("ProtectedMenu.RFSettings.NoiseBlanker",            271),
    LockByte("ProtectedMenu.RFSettings.PowerLevel",              272),

    LockByte("ProtectedMenu.IOSettings.RS232Out",                276),
    LockByte("ProtectedMenu.IOSettings.ExtAlarmType",            277),
    LockByte("ProtectedMenu.IOSettings.AntennaType",             278),
    LockByte("ProtectedMenu.IOSettings.GPS",                     279),
    LockByte("ProtectedMenu.IOSettings.LineOutLevel",            280),
    LockByte("ProtectedMenu.IOSettings.LineInLevel",             281),
}}, settings::kMenuLockMapOffset, settings::kRecordSize};
// clang-format on

}  // namespace kavrel::e2::menu_locks
