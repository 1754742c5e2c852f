"""The ALE map: built and read through the library, against the documented record format
and against kavrel's ale build and dump."""

import json

import pytest

import kavrel

SCAN_LIST_DATA = bytes(range(1, 29))  # the 28 data bytes after the index


def record(group, item, class_code, data):
    """One record as the documented format writes it: FF, the header and data as upper-case
    hexadecimal text, 00."""
    header = bytes([group >> 8, group & 0xFF, item >> 8, item & 0xFF, class_code, 2])
    return b"\xff" + (header + data).hex().upper().encode() + b"\x00"


SYSTEM = {"ScanRate": 1, "ActivityTimeout": "0102", "RetriesPerScanField": 3, "CallRetryLimit": 4,
          "TxEnable": 5, "ListenBeforeTransmitTime": 6, "AcceptAnycall": 7, "AcceptAllcall": 8,
          "AcceptWildcardcall": 9, "AdditionalScanningCallLength": 10, "LQAExchange": 11,
          "LQAExchangeMode": 12, "LQADecayInterval": 13, "LQAAveragingAlgorithm": 14, "BERThreshold": 15,
          "SinadThreshold": 16, "SinadBERThresholdSelection": 17, "AutomaticResponseMode": 18}
DOCUMENT = {
    "AddressTableElement": {"3": "AA" * 46, "4": "BB" * 46},
    "NetworkTableElement": {"0": "00" * 32},
    "PresetEntryElement": {"255": "0F" * 21},
    "ScanListElement": {"7": SCAN_LIST_DATA.hex().upper()},
    "TxOrderwireMessageElement": {"1": "HELLO", "2": "", "9": "\u00e9" * 90},
    "SystemSettings": SYSTEM,
    "CallSettings": {"ScanListSelection": 2},
    "SoundingSettings": {"SoundingMode": 1, "TxSoundLength": 2, "GlobalSoundingAddress": 3,
                         "GlobalSoundingInterval": "0A0B0C0D", "GlobalNextSound": "01020304"},
}


def keyed(dump):
    """kavrel's ale dump, which lists the map in order as Records, in the keyed form of a
    document: every member, each with the elements or settings that the dump names. Raw
    entries (records that kavrel keeps as bytes) are left out and returned apart."""
    document = {member: {} for member in DOCUMENT}
    raw = []
    for entry in dump["Records"]:
        if "Raw" in entry:
            raw.append(entry)
            continue
        (member, value), = entry.items()
        document[member].update(value)
    return document, raw


def test_the_worked_example_writes_the_documented_record():
    built = kavrel.AleMap.build(scan_list={7: SCAN_LIST_DATA})
    assert built.to_bytes() == record(4, 9, 4, bytes([7]) + SCAN_LIST_DATA)
    assert len(built) == 72
    assert kavrel.AleMap.from_bytes(built.to_bytes()).scan_list == {7: SCAN_LIST_DATA}


def test_settings_groups_are_written_in_the_documented_order():
    built = kavrel.AleMap.build(call_settings={"ScanListSelection": 2},
                                system_settings=SYSTEM)
    data = built.to_bytes()
    assert len(data) == 290 + 16
    assert data[:16] == record(5, 3, 5, bytes([1]))
    assert data[16:34] == record(5, 5, 5, bytes([1, 2]))                # ActivityTimeout, 2 bytes
    assert data[16 + 18 + 9 * 16:16 + 18 + 10 * 16] == record(5, 53, 5, bytes([12]))  # 53 before 49, 51
    assert data[16 + 18 + 10 * 16:16 + 18 + 11 * 16] == record(5, 49, 5, bytes([13]))
    assert data[290:] == record(6, 9, 5, bytes([2]))
    assert built.system_settings["LQADecayInterval"] == 13 and built.system_settings["ActivityTimeout"] == b"\1\2"


def test_build_and_dump_are_kavrels(tmp_path, run_kavrel):
    (tmp_path / "ale.json").write_text(json.dumps(DOCUMENT))
    run_kavrel("ale", "build", tmp_path / "ale.json", "-o", tmp_path / "kavrel.bin")
    built = kavrel.AleMap.build(DOCUMENT)
    assert built.to_bytes() == (tmp_path / "kavrel.bin").read_bytes()
    assert keyed(json.loads(run_kavrel("ale", "dump", tmp_path / "kavrel.bin").stdout)) == (built.to_dict(), [])
    assert built.to_dict() == DOCUMENT


def test_a_map_round_trips_through_its_document_and_its_file(tmp_path):
    built = kavrel.AleMap.build(DOCUMENT)
    built.save(tmp_path / "ale.bin")
    loaded = kavrel.AleMap.load(tmp_path / "ale.bin")
    assert loaded == built and kavrel.AleMap.build(loaded.to_dict()) == built
    assert loaded.messages == {1: "HELLO", 2: "", 9: "\u00e9" * 90}
    assert loaded["AddressTableElement"][4] == b"\xbb" * 46 and loaded.tables["NetworkTableElement"] == {0: bytes(32)}


def test_maps_that_kavrel_reads_are_read_alike(tmp_path, run_kavrel):
    # Two records of one key (the circular search decides which one is found), a record of
    # the wrong length, lower-case digits and bytes between records.
    data = (record(4, 7, 4, bytes([5]) + b"\x01" * 21) + record(4, 7, 4, bytes([5]) + b"\x02" * 21)
            + record(5, 3, 5, b"\x01\x02") + b"junk" + record(4, 9, 4, bytes([1]) + bytes(28)).lower()
            + record(8, 25, 8, bytes([3, 200]) + b"x" * 95))
    (tmp_path / "ale.bin").write_bytes(data)
    with pytest.warns(UserWarning, match="claims 200 bytes"):
        loaded = kavrel.AleMap.from_bytes(data)
    # kavrel names what an append would write again and keeps the rest as raw bytes; what it
    # names, the package finds alike.
    named, raw = keyed(json.loads(run_kavrel("ale", "dump", tmp_path / "ale.bin").stdout))
    found = loaded.to_dict()
    assert all(found[member][key] == value for member, values in named.items() for key, value in values.items())
    assert named["PresetEntryElement"] == {"5": "01" * 21} and named["ScanListElement"] == {"1": "00" * 28}
    assert [entry["Reason"].split(":")[0] for entry in raw] == [
        "duplicate key", "wrong length", "stray bytes outside any record", "wrong length"]
    assert loaded.scan_list == {1: bytes(28)} and loaded.system_settings == {}


@pytest.mark.parametrize("members, error, words", [
    ({"AdressTableElement": {}}, KeyError, "AddressTableElement"),
    ({"AddressTableElement": {"256": "AA" * 46}}, ValueError, "0 to 255"),
    ({"AddressTableElement": {"1": "AA" * 45}}, ValueError, "exactly 46"),
    ({"AddressTableElement": {"1": "AG" * 46}}, ValueError, "hexadecimal"),
    ({"AddressTableElement": {"1": 5}}, TypeError, "hexadecimal"),
    ({"AddressTableElement": {"1": "AA" * 46, 1: "BB" * 46}}, ValueError, "twice"),
    ({"TxOrderwireMessageElement": {"1": "x" * 91}}, ValueError, "90 bytes"),
    ({"TxOrderwireMessageElement": {"1": "\u0100"}}, ValueError, "U+00FF"),
    ({"CallSettings": {"ScanListSelection": 256}}, ValueError, "0 to 255"),
    ({"CallSettings": {"ScanListSelect": 1}}, KeyError, "ScanListSelection"),
    ({"SoundingSettings": {"SoundingMode": 1}}, ValueError, "missing"),
    ({"PresetEntryElement": {str(i): "00" * 21 for i in range(256)},
      "AddressTableElement": {str(i): "00" * 46 for i in range(256)}}, ValueError, "more than its 32768"),
    ({"CallSettings": [2]}, TypeError, "mapping"),
])
def test_bad_documents_raise(members, error, words):
    with pytest.raises(error) as raised:
        kavrel.AleMap.build(members)
    assert words in str(raised.value)
