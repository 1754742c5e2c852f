/* The documented layout, row by row as the layout tables give it (see documented_layout.h). */
#include "documented_layout.h"

#include <string.h>

/* The operand must be a real array whose size is visible here. Given a pointer, the division would
   still compile but yield a wrong count. The result is a constant expression, so it can stand in
   the static initializers below. */
#define COUNT(array) (sizeof(array) / sizeof((array)[0]))

/* The tables below are kept as typed, one row a line, beside the layout tables they come
 * from. */
/* clang-format off */

/* ---- regions: offset, slot size, slots ------------------------------------------------ */

const DocRegion kDocRegions[] = {
    {"transceiver pins", 4, 56, 1},
    {"transceiver status", 100, 120, 1},
    {"transceiver settings", 400, 284, 1},
    {"channel labels", 1000, 20, 128},
    {"selcall history in box", 3560, 84, 30},
    {"selcall history out box", 6080, 84, 30},
    {"ID book, entries 0 to 49", 8600, 28, 50},
    {"phone book", 10000, 44, 50},
    {"channels", 12200, 16, 512},
    {"scan tables", 20392, 120, 8},
    {"exclusion zones", 21480, 8, 32},
    {"ID book, entries 50 to 99", 21736, 28, 50},
};
/* The header declares the array without a size, so sizeof cannot be applied to it from another
   file. The count is therefore exported beside it, and it follows the rows by itself. */
const size_t kDocRegionCount = COUNT(kDocRegions);

/* These constants are indexes into kDocRegions, so their order must match its rows exactly.
   CHANNELS_REGION is 8, and row 8 is the channels at image byte 12200. A region inserted in the
   table without its constant at the same place would shift every later family onto the wrong area. */
enum {
  PINS_REGION,
  STATUS_REGION,
  SETTINGS_REGION,
  LABELS_REGION,
  IN_BOX_REGION,
  OUT_BOX_REGION,
  ID_BOOK_FIRST_REGION,
  PHONE_BOOK_REGION,
  CHANNELS_REGION,
  SCAN_TABLES_REGION,
  EXCLUSION_ZONES_REGION,
  ID_BOOK_SECOND_REGION
};

/* ---- element rows: name, kind, byte, first bit, width --------------------------------- */

#define U DOC_UNSIGNED
/* The sign matters for fields narrower than 32 bits: the highest bit of the field is copied
   upwards on delivery, so an 8-bit field holding 0xFF reads as -1 and not as 255. */
#define S DOC_SIGNED
/* For text rows the last column counts bytes, while for the bit-field rows it counts bits. The
   first-bit column stays 0. */
#define T DOC_TEXT

/* For bit-fields the byte column names the 32-bit word, not the byte where the field itself
   begins. SelcallID1 is the upper half of the word at record byte 8, and ServiceEntryPin covers
   bits 1 to 16 of the word at 32, so it straddles byte boundaries. The texts follow each other
   directly: 36 + 9 = 45, where OEMPrivacyKey starts. */
static const DocElement kPins[] = {
    {"TxcvrModel", U, 0, 0, 16},
    {"PowerOnPin", U, 8, 0, 16},
    {"SelcallID1", U, 8, 16, 16},
    {"SelcallID2", U, 12, 0, 16},
    {"SelcallSixDigitID", U, 16, 0, 24},
    {"ScramblerCode", U, 20, 0, 32},
    {"HoppingCode", U, 24, 0, 32},
    {"KillPassword", U, 28, 0, 32},
    {"TxcvrLocked", U, 32, 0, 1},
    {"ServiceEntryPin", U, 32, 1, 16},
    {"MMSIID", T, 36, 0, 9},
    {"OEMPrivacyKey", T, 45, 0, 8},
};

/* The first word is packed without gaps up to bit 30: 9 + 4 + 10 + 8 = 31 bits. Ten bits are
   needed to hold the number 512, while nine are enough for channel numbers 0 to 511. The three
   texts are adjacent as well, at 24, 34 and 54, and end at byte 86 of the 120-byte slot. */
static const DocElement kStatus[] = {
    {"Channel", U, 0, 0, 9},
    {"PinRetry", U, 0, 9, 4},
    {"ProgrammedChannels", U, 0, 13, 10},
    {"ProgrammedLabels", U, 0, 23, 8},
    {"ProgrammedIDs", U, 4, 0, 7},
    {"ProgrammedPhoneNumbers", U, 4, 7, 6},
    {"UnreadSelcalls", U, 4, 13, 1},
    {"BiteStatus", U, 4, 14, 2},
    {"LastSelcallID", U, 8, 0, 32},
    {"PinLockStartTime", U, 12, 0, 32},
    {"FrequencyCorrection", S, 16, 0, 32},
    {"LastSelcallType", U, 20, 0, 5},
    {"Volume", T, 24, 0, 10},
    {"LastTelcall", T, 34, 0, 20},
    {"LastPagecall", T, 54, 0, 32},
};

/* The words at 4 and 8 are filled to bit 31, so widening any field there would move all the fields
   after it. The eight 21-byte labels run from 28 without padding, and the last ends at 175 + 21 =
   196, exactly where the menu locks of the same record begin. */
static const DocElement kSettings[] = {
    {"SecureMode", U, 0, 0, 1},
    {"AudioMute", U, 0, 1, 2},
    {"SSLMute", U, 0, 3, 2},
    {"MuteState", U, 0, 5, 2},
    {"SelAudioInTx", U, 0, 7, 2},
    {"AudioBW", U, 0, 9, 3},
    {"LineOutLevel", U, 0, 12, 3},
    {"LineInLevel", U, 0, 15, 3},
    {"TXPower", U, 0, 18, 2},
    {"NoiseBlanker", U, 0, 20, 2},
    {"Scanning", U, 0, 22, 1},
    {"SCallAll", U, 0, 23, 1},
    {"SCallGroup", U, 0, 24, 1},
    {"SCallSubgroup", U, 0, 25, 1},
    {"OptionalFilter", U, 0, 26, 1},
    {"FilterType", U, 0, 27, 1},
    {"Preamp", U, 0, 28, 1},
    {"BacklightLevel", U, 0, 29, 2},
    {"BacklightTimeout", U, 4, 0, 2},
    {"ScanTable", U, 4, 2, 3},
    {"PTTOverNoise", U, 4, 5, 1},
    {"ALEEnabled", U, 4, 6, 1},
    {"Antenna2", U, 4, 7, 1},
    {"Emergency", U, 4, 8, 1},
    {"MicFunction", U, 4, 9, 2},
    {"RS232Out", U, 4, 11, 1},
    {"BeepState", U, 4, 12, 2},
    {"GPSEnabled", U, 4, 14, 1},
    {"PTT_Timeout", U, 4, 15, 2},
    {"RxConfiguration", U, 4, 17, 1},
    {"TxConfiguration", U, 4, 18, 1},
    {"PreProgrammed", U, 4, 19, 1},
    {"AntennaType", U, 4, 20, 3},
    {"ClarifyLimit", U, 4, 23, 2},
    {"ExternalAlarm", U, 4, 25, 1},
    {"ExtAlarmType", U, 4, 26, 1},
    {"RS232Control", U, 4, 27, 1},
    {"OEMPrivacyKey", U, 4, 28, 1},
    {"USBLock", U, 4, 29, 1},
    {"LSBLock", U, 4, 30, 1},
    {"AMLock", U, 4, 31, 1},
    {"CWLock", U, 8, 0, 1},
    {"FSKLock", U, 8, 1, 1},
    {"SSLMuteLock", U, 8, 2, 1},
    {"AudMuteLock", U, 8, 3, 1},
    {"SelMuteLock", U, 8, 4, 1},
    {"SelHistInPtr", U, 8, 5, 5},
    {"SelHistOutPtr", U, 8, 10, 5},
    {"ScanRate", U, 8, 15, 3},
    {"ScanDwell", U, 8, 18, 4},
    {"SelcallPreamble", U, 8, 22, 4},
    {"ScanResume", U, 8, 26, 4},
    {"PinEnabled", U, 8, 30, 1},
    {"LineAudio", U, 8, 31, 1},
    {"NoiseReductionLevel", U, 12, 0, 2},
    {"NoiseReduction", U, 12, 2, 1},
    {"FreqScrollUpper", U, 16, 0, 32},
    {"FreqScrollLower", U, 20, 0, 32},
    {"FreqScrollStep", U, 24, 0, 2},
    {"FreqScrollRate", U, 24, 2, 2},
    {"ChanKeyLock", U, 24, 4, 1},
    {"ModeKeyLock", U, 24, 5, 1},
    {"MuteKeyLock", U, 24, 6, 1},
    {"ScanKeyLock", U, 24, 7, 1},
    {"AlarmKeyLock", U, 24, 8, 1},
    {"RxScrollLock", U, 24, 9, 1},
    {"SecurityLevel", U, 24, 10, 1},
    {"ScanTable1Label", T, 28, 0, 21},
    {"ScanTable2Label", T, 49, 0, 21},
    {"ScanTable3Label", T, 70, 0, 21},
    {"ScanTable4Label", T, 91, 0, 21},
    {"ScanTable5Label", T, 112, 0, 21},
    {"ScanTable6Label", T, 133, 0, 21},
    {"ScanTable7Label", T, 154, 0, 21},
    {"ScanTable8Label", T, 175, 0, 21},
};

/* Settings record offsets 196 to 283. */
#define L(name, offset) {name, DOC_LOCK, offset, 0, 1}
/* Offsets count from the start of the settings record and not from the first lock, so
   ProgramMenu.RxFrequency lies at image byte 400 + 196 = 596. The dots are plain characters of one
   name, and a look-up must give the whole string. */
static const DocElement kMenuLocks[] = {
    L("ProgramMenu.RxFrequency", 196),
    L("ProgramMenu.TxFrequency", 197),
    L("ProgramMenu.ChannelLabel", 198),
    L("ProgramMenu.OperatingMode", 199),
    L("ProgramMenu.PowerSetting", 200),
    L("ProgramMenu.AntennaSocket", 201),
    L("ProgramMenu.SelcallFormat", 202),
    L("StandardMenu.DisplayOptions", 204),
    L("StandardMenu.SelcallHistory", 205),
    L("StandardMenu.AddressBooks", 206),
    L("ProtectedMenu.MenuLocks.ScanTables", 208),
    L("ProtectedMenu.MenuLocks.ScanSettings", 209),
    L("ProtectedMenu.MenuLocks.SelcallSettings", 211),
    L("ProtectedMenu.MenuLocks.AudioSettings", 212),
    L("ProtectedMenu.MenuLocks.RFSettings", 213),
    L("ProtectedMenu.MenuLocks.IOSettings", 214),
    L("ProtectedMenu.MenuLocks.ALESettings", 215),
    L("ProtectedMenu.General.ChannelLabels", 216),
    L("ProtectedMenu.General.MicUpDownKeys", 217),
    L("ProtectedMenu.General.TxOverBeep", 218),
    L("ProtectedMenu.General.TransmitTimeout", 219),
    L("ProtectedMenu.General.BITETest", 220),
    L("ProtectedMenu.General.HoppingPin", 222),
    L("ProtectedMenu.General.ScramblerCode", 223),
    L("ProtectedMenu.General.UploadPack", 224),
    L("ProtectedMenu.ScanTables.Table1", 228),
    L("ProtectedMenu.ScanTables.Table2", 229),
    L("ProtectedMenu.ScanTables.Table3", 230),
    L("ProtectedMenu.ScanTables.Table4", 231),
    L("ProtectedMenu.ScanTables.Table5", 232),
    L("ProtectedMenu.ScanTables.Table6", 233),
    L("ProtectedMenu.ScanTables.Table7", 234),
    L("ProtectedMenu.ScanTables.Table8", 235),
    L("ProtectedMenu.ScanTables.AddEntry", 236),
    L("ProtectedMenu.ScanTables.ChangeLabel", 237),
    L("ProtectedMenu.ScanSettings.ScanRate", 240),
    L("ProtectedMenu.ScanSettings.ScanDwell", 241),
    L("ProtectedMenu.ScanSettings.ScanResumeTime", 242),
    L("ProtectedMenu.ScanSettings.ScanSelect", 243),
    L("ProtectedMenu.SelcallSettings.SelcallID1", 244),
    L("ProtectedMenu.SelcallSettings.SelcallID2", 245),
    L("ProtectedMenu.SelcallSettings.SixDigitID", 246),
    L("ProtectedMenu.SelcallSettings.SelcallMMSI", 247),
    L("ProtectedMenu.SelcallSettings.Alarm", 248),
    L("ProtectedMenu.SelcallSettings.SelAudioInTx", 249),
    L("ProtectedMenu.SelcallSettings.Preamble", 250),
    L("ProtectedMenu.SelcallSettings.TxcvrLock", 251),
    L("ProtectedMenu.SelcallSettings.OEMPrivacy", 252),
    L("ProtectedMenu.MuteSettings.SMS", 256),
    L("ProtectedMenu.MuteSettings.SSM", 257),
    L("ProtectedMenu.AudioSettings.AudioBandwidth", 260),
    L("ProtectedMenu.AudioSettings.BeepLevel", 261),
    L("ProtectedMenu.AudioSettings.RxConfiguration", 262),
    L("ProtectedMenu.AudioSettings.TxConfiguration", 263),
    L("ProtectedMenu.AudioSettings.LineAudio", 264),
    L("ProtectedMenu.AudioSettings.NoiseReduction", 265),
    L("ProtectedMenu.RFSettings.OptionalFilter", 268),
    L("ProtectedMenu.RFSettings.RxPreamp", 269),
    L("ProtectedMenu.RFSettings.ClarifyLimit", 270),
    L("ProtectedMenu.RFSettings.NoiseBlanker", 271),
    L("ProtectedMenu.RFSettings.PowerLevel", 272),
    L("ProtectedMenu.IOSettings.RS232Out", 276),
    L("ProtectedMenu.IOSettings.ExtAlarmType", 277),
    L("ProtectedMenu.IOSettings.AntennaType", 278),
    L("ProtectedMenu.IOSettings.GPS", 279),
    L("ProtectedMenu.IOSettings.LineOutLevel", 280),
    L("ProtectedMenu.IOSettings.LineInLevel", 281),
};
#undef L

/* These are the holes between the offsets of kMenuLocks. The 67 locks and these 21 bytes together
   cover the 88 bytes from 196 to 283 once each, so a lock added to that table must have its offset
   removed here. */
const uint32_t kDocUnreachedLockBytes[] = {203, 207, 210, 221, 225, 226, 227, 238, 239, 253, 254,
                                           255, 258, 259, 266, 267, 273, 274, 275, 282, 283};
/* Exported for the same reason as the other counts, since the header leaves the array size open. */
const size_t kDocUnreachedLockByteCount = COUNT(kDocUnreachedLockBytes);

/* In the word at 12 the fields are adjacent from bit 0 to bit 21, and no row names bits 22 to 31.
   ChannelLabel is signed: its 8 bits can give 0 to 127, which matches the 128 label slots, and
   also negative values. For channel 7, TXFrequency lies at 12200 + 7 * 16 + 8 = 12320. */
static const DocElement kChannels[] = {
    {"ChannelNumber", U, 0, 0, 16},
    {"RXFrequency", U, 4, 0, 32},
    {"TXFrequency", U, 8, 0, 32},
    {"Mode", U, 12, 0, 3},
    {"SelcallType", U, 12, 3, 3},
    {"PowerSelect", U, 12, 6, 2},
    {"AntennaSelect", U, 12, 8, 1},
    {"EmergencyChannel", U, 12, 9, 1},
    {"ModeOverride", U, 12, 10, 1},
    {"ChannelValid", U, 12, 11, 1},
    {"DuplexChannel", U, 12, 12, 1},
    {"PreprogrammedChannel", U, 12, 13, 1},
    {"ChannelLabel", S, 12, 14, 8},
};

/* The whole 20-byte record is the label. */
static const DocElement kChannelLabel[] = {
    {NULL, T, 0, 0, 20},
};

/* Both history boxes use this one table, so a change here affects both families. Read is a signed
   2-bit field, so the stored bits 11 are delivered as -1. The time fields take bits 0 to 29 of the
   word at 4, and the month sits alone in the next word. Data ends at 20 + 64 = 84, the slot size. */
static const DocElement kSelcallHistory[] = {
    {"Read", S, 0, 0, 2},
    {"Type", U, 0, 2, 6},
    {"Time.seconds", U, 4, 0, 7},
    {"Time.minutes", U, 4, 7, 7},
    {"Time.hours", U, 4, 14, 6},
    {"Time.day", U, 4, 20, 3},
    {"Time.date", U, 4, 23, 7},
    {"Time.month", U, 8, 0, 5},
    {"ID", U, 12, 0, 32},
    {"Channel", U, 16, 0, 32},
    {"Data", T, 20, 0, 64},
};

/* The text is 23 bytes wide, one more than the 22 that ConstADDRESS_LABELSIZE reports, so the two
   numbers are not interchangeable. The rows end at byte 27 of a 28-byte slot. */
static const DocElement kIDBook[] = {
    {"SelcallID", U, 0, 0, 32},
    {"Label", T, 4, 0, 23},
};

/* Number starts at the odd byte 23, directly after the label, and the two texts fill the slot
   exactly: 23 + 21 = 44. */
static const DocElement kPhoneBook[] = {
    {"Label", T, 0, 0, 23},
    {"Number", T, 23, 0, 21},
};

/* Entry s is the 32-bit little-endian word at record byte 4 s. */
#define E(s) {NULL, U, 4 * (s), 0, 32}
/* The position in this array is the entry number, so the order must stay ascending. Thirty entries
   of 4 bytes make up the 120-byte slot. Having no names, they are reached by index and cannot be
   found by DocElementByName. */
static const DocElement kScanTableEntries[] = {
    E(0),  E(1),  E(2),  E(3),  E(4),  E(5),  E(6),  E(7),  E(8),  E(9),
    E(10), E(11), E(12), E(13), E(14), E(15), E(16), E(17), E(18), E(19),
    E(20), E(21), E(22), E(23), E(24), E(25), E(26), E(27), E(28), E(29),
};
/* Element e of a zone: the 4 bytes at zone byte 4 e, copied unchanged (a little-endian
 * word when read as a value). */
static const DocElement kExclusionZoneElements[] = {E(0), E(1)};
#undef E

#undef U
#undef S
#undef T

/* For families with a single area: the second area is NULL and secondFrom is 0. The elements
   argument must be the array itself, because COUNT takes its size. */
#define FAMILY(key, region, elements) {key, &kDocRegions[region], NULL, 0, elements, COUNT(elements)}

/* Families may share a region or an element table: settings and menulocks both describe the record
   at image byte 400. The ID book is written out in full because it alone has a second area, which
   takes over at slot 50. */
const DocFamily kDocFamilies[] = {
    FAMILY("pins", PINS_REGION, kPins),
    FAMILY("status", STATUS_REGION, kStatus),
    FAMILY("settings", SETTINGS_REGION, kSettings),
    FAMILY("menulocks", SETTINGS_REGION, kMenuLocks),
    FAMILY("channels", CHANNELS_REGION, kChannels),
    FAMILY("labels", LABELS_REGION, kChannelLabel),
    FAMILY("selcallin", IN_BOX_REGION, kSelcallHistory),
    FAMILY("selcallout", OUT_BOX_REGION, kSelcallHistory),
    {"idbook", &kDocRegions[ID_BOOK_FIRST_REGION], &kDocRegions[ID_BOOK_SECOND_REGION], 50, kIDBook,
     COUNT(kIDBook)},
    FAMILY("phonebook", PHONE_BOOK_REGION, kPhoneBook),
    FAMILY("scantables", SCAN_TABLES_REGION, kScanTableEntries),
    FAMILY("exclusionzones", EXCLUSION_ZONES_REGION, kExclusionZoneElements),
};
/* Bounds the loop in DocFamilyByKey and the one that prints the families. */
const size_t kDocFamilyCount = COUNT(kDocFamilies);

#undef FAMILY

/* ---- ALE items: group, item, class code, data length ---------------------------------- */

const DocAleItem kDocAleItems[] = {
    {"AddressTableElement", 4, 5, 4, 47, 0},
    {"NetworkTableElement", 4, 11, 4, 33, 0},
    {"TxOrderwireMessageElement", 8, 25, 8, 92, 1},
    {"PresetEntryElement", 4, 7, 4, 22, 0},
    {"ScanListElement", 4, 9, 4, 29, 0},
};
const size_t kDocAleItemCount = COUNT(kDocAleItems);

/* Block order, which is not the order of the item numbers (53 before 49 and 51). */
static const DocSettingRow kSystemSettings[] = {
    {"ScanRate", 3, 1},
    {"ActivityTimeout", 5, 2},
    {"RetriesPerScanField", 9, 1},
    {"CallRetryLimit", 11, 1},
    {"TxEnable", 13, 1},
    {"ListenBeforeTransmitTime", 15, 1},
    {"AcceptAnycall", 17, 1},
    {"AcceptAllcall", 19, 1},
    {"AcceptWildcardcall", 21, 1},
    {"AdditionalScanningCallLength", 35, 1},
    {"LQAExchange", 47, 1},
    {"LQAExchangeMode", 53, 1},
    {"LQADecayInterval", 49, 1},
    {"LQAAveragingAlgorithm", 51, 1},
    {"BERThreshold", 55, 1},
    {"SinadThreshold", 61, 1},
    {"SinadBERThresholdSelection", 63, 1},
    {"AutomaticResponseMode", 67, 1},
};

/* The single row makes a block of 1 byte. */
static const DocSettingRow kCallSettings[] = {
    {"ScanListSelection", 9, 1},
};

/* The block has no padding: the lengths 1 + 1 + 1 + 4 + 4 add up to its 11 bytes. A row's place is
   the sum of the lengths before it, so GlobalSoundingInterval begins at block byte 3 and
   GlobalNextSound at 7. */
static const DocSettingRow kSoundingSettings[] = {
    {"SoundingMode", 1, 1},
    {"TxSoundLength", 3, 1},
    {"GlobalSoundingAddress", 9, 1},
    {"GlobalSoundingInterval", 11, 4},
    {"GlobalNextSound", 13, 4},
};

/* The last number is typed in and not computed, so it must be kept equal to the sum of the row
   lengths. For SystemSettings that is 17 rows of 1 byte and one of 2, which gives 19. */
const DocSettingsGroup kDocSettingsGroups[] = {
    {"SystemSettings", 5, kSystemSettings, COUNT(kSystemSettings), 19},
    {"CallSettings", 6, kCallSettings, COUNT(kCallSettings), 1},
    {"SoundingSettings", 7, kSoundingSettings, COUNT(kSoundingSettings), 11},
};
const size_t kDocSettingsGroupCount = COUNT(kDocSettingsGroups);

/* ---- dimension queries ---------------------------------------------------------------- */

const DocDimension kDocE2Dimensions[] = {
    {"ConstCHANNEL_NUMBER", 512},        {"ConstLABEL_NUMBER", 128},
    {"ConstLABEL_LENGTH", 20},           {"ConstSCANTABLE_NUMBER", 8},
    {"ConstSCANTABLESLOTS", 30},         {"ConstSCANLABEL_LENGTH", 20},
    {"ConstEXCLUSION_ZONE_NUMBER", 32},  {"ConstEXCLUSION_ZONE_ELEMENTS", 2},
    {"ConstSELHIST_IN_NUMBER", 30},      {"ConstSELHIST_OUT_NUMBER", 30},
    {"ConstSELHISTORY_LABELSIZE", 22},   {"ConstIDLIST_NUMBER", 100},
    {"ConstPHONELIST_NUMBER", 50},       {"ConstADDRESS_LABELSIZE", 22},
    {"ConstPHONENUMBER_DIGITS", 20},     {"ConstTELCALLDIGITS", 20},
    {"ConstPAGECALLDIGITS", 64},         {"ConstOEMPRIVACYKEYDIGITS", 8},
    {"_SizeOfLong", 4},
};
/* Several of these values restate the region table and must change with it: ConstIDLIST_NUMBER is
   100 because the ID book has two areas of 50 slots. */
const size_t kDocE2DimensionCount = COUNT(kDocE2Dimensions);

/* The data lengths repeat those in kDocAleItems and the settings rows, for example 47 for the
   address table and 2 for the activity timeout. A changed length has to be entered in both places. */
const DocDimension kDocAleDimensions[] = {
    /* capacity and list sizes */
    {"ConstALE_MEMORY_ALLOCATED", 32768},
    {"ConstALELIST_STANDARD", 100},
    {"ConstNETWORKLIST_NUMBER", 20},
    {"ConstPRESET_NUMBER", 100},
    {"ConstPRESETMAP_NUMBER", 100},
    {"ConstMESSAGE_PRESET_NUMBER", 18},
    {"ConstMESSAGE_SLOT_PRESETS", 2},
    /* table and message items */
    {"ConstADDRESSTABLE_DATALENGTH", 47},
    {"ConstNETWORKTABLE_DATALENGTH", 33},
    {"ConstPRESETENTRY_DATALENGTH", 22},
    {"ConstSCANLISTENTRY_DATALENGTH", 29},
    {"ConstTXORDERWIREMESSAGE_DATALENGTH", 92},
    /* system settings */
    {"ConstSCANRATE_DATALENGTH", 1},
    {"ConstACTIVITYTIMEOUT_DATALENGTH", 2},
    {"ConstRETRIESPERSCANFIELD_DATALENGTH", 1},
    {"ConstCALLRETRYLIMIT_DATALENGTH", 1},
    {"ConstTXENABLE_DATALENGTH", 1},
    {"ConstLISTENBEFORETRANSMITTIME_DATALENGTH", 1},
    {"ConstACCEPTANYCALL_DATALENGTH", 1},
    {"ConstACCEPTALLCALL_DATALENGTH", 1},
    {"ConstACCEPTWILDCARDCALL_DATALENGTH", 1},
    {"ConstADDITIONALSCANNINGCALLLENGTH_DATALENGTH", 1},
    {"ConstLQAEXCHANGE_DATALENGTH", 1},
    {"ConstLQAEXCHANGEMODE_DATALENGTH", 1},
    {"ConstLQADECAYINTERVAL_DATALENGTH", 1},
    {"ConstLQAAVERAGINGALGORITHM_DATALENGTH", 1},
    {"ConstBERTHRESHOLD_DATALENGTH", 1},
    {"ConstSINADTHRESHOLD_DATALENGTH", 1},
    {"ConstSINADBERTHRESHOLDSELECTION_DATALENGTH", 1},
    {"ConstAUTOMATICRESPONSEMODE_DATALENGTH", 1},
    /* call settings */
    {"ConstSCANLISTSELECTION_DATALENGTH", 1},
    /* sounding settings */
    {"ConstSOUNDINGMODE_DATALENGTH", 1},
    {"ConstTXSOUNDLENGTH_DATALENGTH", 1},
    {"ConstGLOBALSOUNDINGADDRESS_DATALENGTH", 1},
    {"ConstGLOBALSOUNDINGINTERVAL_DATALENGTH", 4},
    {"ConstGLOBALNEXTSOUND_DATALENGTH", 4},
};
const size_t kDocAleDimensionCount = COUNT(kDocAleDimensions);

/* clang-format on */

/* ---- look-ups -------------------------------------------------------------------------- */

const DocFamily *DocFamilyByKey(const char *key) {
  size_t i;
  for (i = 0; i < kDocFamilyCount; ++i) {
    /* The match is exact and case-sensitive, and key must not be NULL because strcmp reads it. */
    if (strcmp(kDocFamilies[i].key, key) == 0) {
      /* The result points into the constant table, so it stays valid for the whole run and is not
         to be freed. */
      return &kDocFamilies[i];
    }
  }
  /* Callers must test for this before passing the result on, since the functions below dereference
     the family without checking it. */
  return NULL;
}

/* Names are compared whole, with their spaces and commas, so the two ID book areas are told apart
   only by the full text, such as "ID book, entries 50 to 99". */
const DocRegion *DocRegionByName(const char *name) {
  size_t i;
  for (i = 0; i < kDocRegionCount; ++i) {
    if (strcmp(kDocRegions[i].name, name) == 0) {
      return &kDocRegions[i];
    }
  }
  return NULL;
}

const DocElement *DocElementByName(const DocFamily *family, const char *name) {
  size_t i;
  for (i = 0; i < family->elementCount; ++i) {
    /* The NULL test must come first, because strcmp may not be given a NULL name. Families made
       only of unnamed elements, such as labels and scantables, therefore end in the NULL below for
       any name. */
    if (family->elements[i].name != NULL && strcmp(family->elements[i].name, name) == 0) {
      return &family->elements[i];
    }
  }
  return NULL;
}

uint32_t DocSlotCount(const DocFamily *family) {
  /* The ID book gives 50 + 50 = 100, and a family without a second area gives just the slots of
     its region. */
  return family->area->slots + (family->secondArea != NULL ? family->secondArea->slots : 0u);
}

uint32_t DocSlotStart(const DocFamily *family, uint32_t slot) {
  /* The NULL test is needed as well as the comparison: secondFrom is 0 for single-area families,
     so every slot would pass the comparison alone. */
  if (family->secondArea != NULL && slot >= family->secondFrom) {
    /* Slots are renumbered from 0 within the second area. ID book slot 73 is its slot 23, so it
       begins at 21736 + 23 * 28 = 22380. */
    return family->secondArea->offset + (slot - family->secondFrom) * family->secondArea->slotSize;
  }
  /* Channel 7 begins at 12200 + 7 * 16 = 12312. The slot is not checked here: channel 512 would
     give 20392, which is already the first scan table. */
  return family->area->offset + slot * family->area->slotSize;
}

uint32_t DocBufferBytes(const DocElement *element) {
  switch (element->kind) {
    /* Exactly the field width, with no byte added for a terminator: 9 for MMSIID. */
    case DOC_TEXT: return element->width;
    case DOC_LOCK: return 1;
    /* A bit-field travels as a full 32-bit value whatever its width, so even the 1-bit TxcvrLocked
       needs a 4-byte buffer. */
    case DOC_UNSIGNED:
    case DOC_SIGNED:
    default: return 4;
  }
}
