"""The documented memory layouts, typed here independently of the library's tables: the
regions of the image and, for every family, where each element's bits or bytes lie.

Numeric fields of a word are listed from bit 0 upward as "Name:bits" ("-:n" for n bits that
no element reaches); a signed field is "Name:bits:s". Texts are (name, byte offset, width).
"""

from dataclasses import dataclass
from typing import Dict, List, Optional, Tuple


@dataclass(frozen=True)
class Field:
    name: str
    kind: str      # "unsigned", "signed", "text", "byte"
    byte: int      # offset in the record of the word, text or byte
    bit: int = 0
    bits: int = 0  # numbers; for texts the width in bytes
    width: int = 0


@dataclass(frozen=True)
class Layout:
    areas: Tuple[Tuple[int, int], ...]  # (image offset, slots)
    record_size: int
    fields: Tuple[Field, ...]

    def slot_offset(self, slot: int) -> int:
        for offset, count in self.areas:
            if slot < count:
                return offset + slot * self.record_size
            slot -= count
        raise IndexError(slot)

    @property
    def slots(self) -> int:
        return sum(count for _, count in self.areas)


def words(*packings: Tuple[int, str]) -> List[Field]:
    fields = []
    for byte, packing in packings:
        bit = 0
        for part in packing.split():
            name, bits, *signed = part.split(":")
            if name != "-":
                kind = "signed" if signed else "unsigned"
                fields.append(Field(name, kind, byte, bit, int(bits), 4))
            bit += int(bits)
        assert bit <= 32, packing
    return fields


def text(name: str, byte: int, width: int) -> Field:
    return Field(name, "text", byte, 0, 8 * width, width)


PINS = words((0, "TxcvrModel:16"), (8, "PowerOnPin:16 SelcallID1:16"), (12, "SelcallID2:16"),
             (16, "SelcallSixDigitID:24"), (20, "ScramblerCode:32"), (24, "HoppingCode:32"),
             (28, "KillPassword:32"), (32, "TxcvrLocked:1 ServiceEntryPin:16")) + [
    text("MMSIID", 36, 9), text("OEMPrivacyKey", 45, 8)]

STATUS = words((0, "Channel:9 PinRetry:4 ProgrammedChannels:10 ProgrammedLabels:8"),
               (4, "ProgrammedIDs:7 ProgrammedPhoneNumbers:6 UnreadSelcalls:1 BiteStatus:2"),
               (8, "LastSelcallID:32"), (12, "PinLockStartTime:32"), (16, "FrequencyCorrection:32:s"),
               (20, "LastSelcallType:5")) + [
    text("Volume", 24, 10), text("LastTelcall", 34, 20), text("LastPagecall", 54, 32)]

SETTINGS = words(
    (0, "SecureMode:1 AudioMute:2 SSLMute:2 MuteState:2 SelAudioInTx:2 AudioBW:3 LineOutLevel:3 LineInLevel:3 "
        "TXPower:2 NoiseBlanker:2 Scanning:1 SCallAll:1 SCallGroup:1 SCallSubgroup:1 OptionalFilter:1 "
        "FilterType:1 Preamp:1 BacklightLevel:2"),
    (4, "BacklightTimeout:2 ScanTable:3 PTTOverNoise:1 ALEEnabled:1 Antenna2:1 Emergency:1 MicFunction:2 "
        "RS232Out:1 BeepState:2 GPSEnabled:1 PTT_Timeout:2 RxConfiguration:1 TxConfiguration:1 PreProgrammed:1 "
        "AntennaType:3 ClarifyLimit:2 ExternalAlarm:1 ExtAlarmType:1 RS232Control:1 OEMPrivacyKey:1 USBLock:1 "
        "LSBLock:1 AMLock:1"),
    (8, "CWLock:1 FSKLock:1 SSLMuteLock:1 AudMuteLock:1 SelMuteLock:1 SelHistInPtr:5 SelHistOutPtr:5 ScanRate:3 "
        "ScanDwell:4 SelcallPreamble:4 ScanResume:4 PinEnabled:1 LineAudio:1"),
    (12, "NoiseReductionLevel:2 NoiseReduction:1"), (16, "FreqScrollUpper:32"), (20, "FreqScrollLower:32"),
    (24, "FreqScrollStep:2 FreqScrollRate:2 ChanKeyLock:1 ModeKeyLock:1 MuteKeyLock:1 ScanKeyLock:1 "
         "AlarmKeyLock:1 RxScrollLock:1 SecurityLevel:1")) + [
    text(f"ScanTable{n}Label", 28 + 21 * (n - 1), 21) for n in range(1, 9)]

# The menu lock map from record byte 196, one name per byte; None: a byte no name reaches.
_LOCK_GROUPS: List[Tuple[str, List[Optional[str]]]] = [
    ("ProgramMenu.", ["RxFrequency", "TxFrequency", "ChannelLabel", "OperatingMode", "PowerSetting",
                      "AntennaSocket", "SelcallFormat", None]),
    ("StandardMenu.", ["DisplayOptions", "SelcallHistory", "AddressBooks", None]),
    ("ProtectedMenu.MenuLocks.", ["ScanTables", "ScanSettings", None, "SelcallSettings", "AudioSettings",
                                  "RFSettings", "IOSettings", "ALESettings"]),
    ("ProtectedMenu.General.", ["ChannelLabels", "MicUpDownKeys", "TxOverBeep", "TransmitTimeout", "BITETest",
                                None, "HoppingPin", "ScramblerCode", "UploadPack", None, None, None]),
    ("ProtectedMenu.ScanTables.", [f"Table{n}" for n in range(1, 9)] + ["AddEntry", "ChangeLabel", None, None]),
    ("ProtectedMenu.ScanSettings.", ["ScanRate", "ScanDwell", "ScanResumeTime", "ScanSelect"]),
    ("ProtectedMenu.SelcallSettings.", ["SelcallID1", "SelcallID2", "SixDigitID", "SelcallMMSI", "Alarm",
                                        "SelAudioInTx", "Preamble", "TxcvrLock", "OEMPrivacy", None, None, None]),
    ("ProtectedMenu.MuteSettings.", ["SMS", "SSM", None, None]),
    ("ProtectedMenu.AudioSettings.", ["AudioBandwidth", "BeepLevel", "RxConfiguration", "TxConfiguration",
                                      "LineAudio", "NoiseReduction", None, None]),
    ("ProtectedMenu.RFSettings.", ["OptionalFilter", "RxPreamp", "ClarifyLimit", "NoiseBlanker", "PowerLevel",
                                   None, None, None]),
    ("ProtectedMenu.IOSettings.", ["RS232Out", "ExtAlarmType", "AntennaType", "GPS", "LineOutLevel",
                                   "LineInLevel", None, None]),
]


def _menu_locks() -> List[Field]:
    fields, byte = [], 196
    for prefix, names in _LOCK_GROUPS:
        for name in names:
            if name is not None:
                fields.append(Field(prefix + name, "byte", byte, 0, 8, 1))
            byte += 1
    assert byte == 284
    return fields


CHANNEL = words((0, "ChannelNumber:16"), (4, "RXFrequency:32"), (8, "TXFrequency:32"),
                (12, "Mode:3 SelcallType:3 PowerSelect:2 AntennaSelect:1 EmergencyChannel:1 ModeOverride:1 "
                     "ChannelValid:1 DuplexChannel:1 PreprogrammedChannel:1 ChannelLabel:8:s"))

SELCALL = words((0, "Read:2:s Type:6"),
                (4, "Time.seconds:7 Time.minutes:7 Time.hours:6 Time.day:3 Time.date:7"),
                (8, "Time.month:5"), (12, "ID:32"), (16, "Channel:32")) + [text("Data", 20, 64)]


def _entries(count: int) -> List[Field]:
    return [Field(str(i), "unsigned", 4 * i, 0, 32, 4) for i in range(count)]


LAYOUTS: Dict[str, Layout] = {
    "pins": Layout(((4, 1),), 56, tuple(PINS)),
    "status": Layout(((100, 1),), 120, tuple(STATUS)),
    "settings": Layout(((400, 1),), 284, tuple(SETTINGS)),
    "menulocks": Layout(((400, 1),), 284, tuple(_menu_locks())),
    "channels": Layout(((12200, 512),), 16, tuple(CHANNEL)),
    "labels": Layout(((1000, 128),), 20, (text("label", 0, 20),)),
    "selcallin": Layout(((3560, 30),), 84, tuple(SELCALL)),
    "selcallout": Layout(((6080, 30),), 84, tuple(SELCALL)),
    "idbook": Layout(((8600, 50), (21736, 50)), 28,
                     tuple(words((0, "SelcallID:32")) + [text("Label", 4, 23)])),
    "phonebook": Layout(((10000, 50),), 44, (text("Label", 0, 23), text("Number", 23, 21))),
    "scantables": Layout(((20392, 8),), 120, tuple(_entries(30))),
    "exclusionzones": Layout(((21480, 32),), 8, tuple(_entries(2))),
}

SLOTTED = {"channels", "labels", "selcallin", "selcallout", "idbook", "phonebook", "scantables", "exclusionzones"}
SECRETS = {"PowerOnPin", "ServiceEntryPin", "KillPassword", "ScramblerCode", "HoppingCode", "OEMPrivacyKey"}


# ---- reading and writing a field in plain bytes, the way the documented layout says -----

def field_value(image: bytes, layout: Layout, slot: int, field: Field):
    start = layout.slot_offset(slot) + field.byte
    if field.kind == "text":
        raw = image[start:start + field.width]
        end = raw.find(0)
        return (raw if end < 0 else raw[:end]).decode("latin-1")
    if field.kind == "byte":
        return image[start]
    word = int.from_bytes(image[start:start + 4], "little")
    value = (word >> field.bit) & ((1 << field.bits) - 1)
    if field.kind == "signed" and value >> (field.bits - 1):
        value -= 1 << field.bits
    return value


def store_field(image: bytearray, layout: Layout, slot: int, field: Field, value) -> None:
    start = layout.slot_offset(slot) + field.byte
    if field.kind == "text":
        data = value.encode("latin-1") if isinstance(value, str) else bytes(value)
        image[start:start + field.width] = data[:field.width].ljust(field.width, b"\0")
    elif field.kind == "byte":
        image[start] = value & 0xFF
    else:
        word = int.from_bytes(image[start:start + 4], "little")
        mask = ((1 << field.bits) - 1) << field.bit
        word = (word & ~mask) | ((value << field.bit) & mask)
        image[start:start + 4] = word.to_bytes(4, "little")


def field_bits(layout: Layout, slot: int, field: Field) -> List[Tuple[int, int]]:
    """(image byte, bit mask) of every byte the field covers."""
    start = layout.slot_offset(slot) + field.byte
    if field.kind == "text":
        return [(start + i, 0xFF) for i in range(field.width)]
    if field.kind == "byte":
        return [(start, 0xFF)]
    mask = ((1 << field.bits) - 1) << field.bit
    return [(start + i, (mask >> (8 * i)) & 0xFF) for i in range(4) if (mask >> (8 * i)) & 0xFF]
