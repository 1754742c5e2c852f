"""The ALE map: built and read through the library, against the documented record format
and against kavrel's ale build and dump."""

import json
import operator

import pytest

import kavrel
from conftest import REPOSITORY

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


def kavrel_dump(run_kavrel, path, *options):
    """What `kavrel ale dump` writes, with each object's members in their order."""
    return json.loads(run_kavrel("ale", "dump", path, *options).stdout, object_pairs_hook=lambda p: p)


def ordered(document):
    """A document with each object's members as a list of pairs, so that order counts."""
    return json.loads(json.dumps(document), object_pairs_hook=lambda p: p)


def test_build_and_dump_are_kavrels(tmp_path, run_kavrel):
    (tmp_path / "ale.json").write_text(json.dumps(DOCUMENT))
    run_kavrel("ale", "build", tmp_path / "ale.json", "-o", tmp_path / "kavrel.bin")
    built = kavrel.AleMap.build(DOCUMENT)
    assert built.to_bytes() == (tmp_path / "kavrel.bin").read_bytes()
    assert ordered(built.to_dict()) == kavrel_dump(run_kavrel, tmp_path / "kavrel.bin")
    assert built.to_keyed_dict() == DOCUMENT and built.raw_records == []
    assert kavrel.AleMap.build(built.to_dict()) == built


def test_the_sample_document_builds_the_sample_map_as_kavrel_does(tmp_path, run_kavrel):
    sample = REPOSITORY / "examples" / "sample_ale.json"
    built = kavrel.AleMap.build(kavrel.read_document(sample))
    run_kavrel("ale", "build", sample, "-o", tmp_path / "kavrel.bin")
    assert built.to_bytes() == (tmp_path / "kavrel.bin").read_bytes()
    loaded = kavrel.AleMap.load(REPOSITORY / "examples" / "sample_ale.bin")
    assert loaded == built
    assert ordered(loaded.to_dict()) == json.loads(sample.read_text(), object_pairs_hook=lambda p: p)
    assert kavrel.AleMap.build(loaded.to_keyed_dict()) == built


def test_a_map_round_trips_through_its_document_and_its_file(tmp_path):
    built = kavrel.AleMap.build(DOCUMENT)
    built.save(tmp_path / "ale.bin")
    loaded = kavrel.AleMap.load(tmp_path / "ale.bin")
    assert loaded == built and kavrel.AleMap.build(loaded.to_dict()) == built
    assert loaded.messages == {1: "HELLO", 2: "", 9: "\u00e9" * 90}
    assert loaded["AddressTableElement"][4] == b"\xbb" * 46 and loaded.tables["NetworkTableElement"] == {0: bytes(32)}


DAMAGED = [
    # (bytes of the map, the reason each raw entry gives, up to its colon)
    (record(4, 7, 4, bytes([5]) + b"\x01" * 21) + record(4, 7, 4, bytes([5]) + b"\x02" * 21)
     + record(5, 3, 5, b"\x01\x02") + b"junk" + record(4, 9, 4, bytes([1]) + bytes(28))
     + record(8, 25, 8, bytes([3, 200]) + b"x" * 95),
     ["duplicate key", "wrong length", "stray bytes outside any record", "wrong length"]),
    (record(4, 9, 4, bytes([1]) + b"\xab" * 28).lower() + record(4, 9, 9, bytes([2]) + bytes(28))
     + record(4, 9, 4, bytes([3]) + bytes(28))[:-1],
     ["lower-case hexadecimal digits, where an append writes upper case", "class code 9, where an append writes 4",
      "cut off"]),
    (record(6, 9, 5, bytes([2])) + record(5, 3, 5, bytes([1])) + b"\xff0004\x00" + record(77, 1, 4, b"")
     + b"\xff00G400090402\x00\xff",
     ["a setting outside a whole SystemSettings block (a group is appended whole, its settings in block order)",
      "header cut short", "unknown item", "byte 3 of the record is not a hexadecimal digit", "cut off"]),
]


@pytest.mark.parametrize("data, reasons", DAMAGED)
def test_a_damaged_map_shows_its_raw_records_and_saves_back_byte_for_byte(tmp_path, run_kavrel, data, reasons):
    (tmp_path / "ale.bin").write_bytes(data)
    loaded = kavrel.AleMap.load(tmp_path / "ale.bin")
    assert ordered(loaded.to_dict()) == kavrel_dump(run_kavrel, tmp_path / "ale.bin")
    assert [raw.reason.split(":")[0] for raw in loaded.raw_records] == reasons
    assert all(data[raw.offset:raw.offset + len(raw.data)] == raw.data for raw in loaded.raw_records)
    assert kavrel.AleMap.build(loaded.to_dict()).to_bytes() == data
    loaded.save(tmp_path / "saved.bin")
    assert (tmp_path / "saved.bin").read_bytes() == data


def test_the_first_of_two_records_with_one_key_is_the_named_one():
    data = DAMAGED[0][0]
    loaded = kavrel.AleMap.from_bytes(data)
    assert loaded.preset_entry == {5: b"\x01" * 21} and loaded.scan_list == {1: bytes(28)}
    assert loaded.system_settings == {} and loaded.messages == {}
    assert loaded.raw_records[0].offset == 58 and loaded.raw_records[0].data == data[58:116]


def test_a_file_without_an_ale_record_is_refused_unless_forced(tmp_path, run_kavrel):
    image = REPOSITORY / "examples" / "sample_image.bin"
    with pytest.raises(ValueError, match="holds no ALE record.*force=True"):
        kavrel.AleMap.load(image)
    forced = kavrel.AleMap.load(image, force=True)
    assert ordered(forced.to_dict()) == kavrel_dump(run_kavrel, image, "--force")
    assert forced.to_bytes() == image.read_bytes() and forced.address_table == {}
    assert kavrel.AleMap.from_bytes(b"").to_dict() == {"Records": []}


def test_an_empty_file_is_refused_unless_forced_as_kavrel_refuses_it(tmp_path, run_kavrel):
    empty = tmp_path / "empty.bin"
    empty.write_bytes(b"")
    with pytest.raises(ValueError, match=f"{empty}: is empty.*force=True"):
        kavrel.AleMap.load(empty)
    refused = run_kavrel("ale", "dump", empty, check=False)
    assert refused.returncode == 2 and f"{empty}: is empty" in refused.stderr and refused.stdout == ""
    assert ordered(kavrel.AleMap.load(empty, force=True).to_dict()) == kavrel_dump(run_kavrel, empty, "--force") \
        == ordered({"Records": []})


@pytest.mark.parametrize("lookup, error, words", [
    (lambda ale: ale.system_settings["ScanRat"], kavrel.UnknownNameError, "did you mean ScanRate?"),
    (lambda ale: ale["SystemSettings"]["scanrate"], kavrel.UnknownNameError, "did you mean ScanRate?"),
    (lambda ale: ale.settings["SystemSetting"], kavrel.UnknownNameError, "did you mean SystemSettings"),
    (lambda ale: ale.tables["ScanListElemnt"], kavrel.UnknownNameError, "did you mean ScanListElement?"),
    # A right name or index that the map does not hold is a plain KeyError saying so.
    (lambda ale: ale.address_table[200], KeyError, "AddressTableElement: the map holds no 200 (it holds"),
    (lambda ale: kavrel.AleMap().system_settings["ScanRate"], KeyError, "holds no 'ScanRate' (it holds none)"),
])
def test_a_name_the_map_lacks_is_told_from_a_misspelt_one(lookup, error, words):
    with pytest.raises(error) as raised:
        lookup(kavrel.AleMap.load(REPOSITORY / "examples" / "sample_ale.bin"))
    assert words in str(raised.value)
    if error is KeyError:
        assert not isinstance(raised.value, kavrel.UnknownNameError)


@pytest.mark.parametrize("assign", [
    lambda ale: operator.setitem(ale.address_table, 3, b"\0" * 46),
    lambda ale: operator.setitem(ale["ScanListElement"], 0, b"\0" * 28),
    lambda ale: operator.setitem(ale.tables, "ScanListElement", {}),
    lambda ale: operator.setitem(ale.tables["ScanListElement"], 0, b"\0" * 28),
    lambda ale: operator.setitem(ale.settings["CallSettings"], "ScanListSelection", 1),
    lambda ale: operator.setitem(ale.messages, 0, "HELLO"),
    lambda ale: ale.system_settings.__delitem__("ScanRate"),
    lambda ale: setattr(ale, "scan_list", {}),
])
def test_the_views_of_a_map_are_read_only(assign):
    ale = kavrel.AleMap.load(REPOSITORY / "examples" / "sample_ale.bin")
    before = ale.to_dict()
    with pytest.raises(TypeError, match="read-only"):
        assign(ale)
    assert ale.to_dict() == before


@pytest.mark.parametrize("members, error, words", [
    ({"AdressTableElement": {}}, KeyError, "AddressTableElement"),
    ({"AddressTableElement": {"256": "AA" * 46}}, ValueError, "0 to 255"),
    ({"AddressTableElement": {"1": "AA" * 45}}, ValueError, "exactly 46"),
    ({"AddressTableElement": {"1": "AG" * 46}}, ValueError, "'G' at position 1"),
    ({"AddressTableElement": {"1": "A" * 91}}, ValueError, "found 91 digits"),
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
    ({"Records": {}}, TypeError, "list of entries"),
    ({"Records": [], "CallSettings": {}}, ValueError, "inside it"),
    ({"Records": [{"CallSettings": {}, "SystemSettings": {}}]}, ValueError, "holds 2"),
    ({"Records": [{"Raw": "\u00ff", "Note": "x"}]}, ValueError, "only Raw and Reason"),
    ({"Records": [{"Raw": "\u0100"}]}, ValueError, "U+00FF"),
    ({"Records": [{"Raw": 5}]}, TypeError, "text"),
    ({"Records": [{"ScanListElement": {"0": "00" * 28}}, {"ScanLists": {}}]}, KeyError, "Records[1]"),
    ({"Records": [{"scan_list": {}}]}, KeyError, "ScanListElement"),
    ({"Records": [{"Raw": "\u00ff" * 32768}, {"CallSettings": {"ScanListSelection": 1}}]}, ValueError,
     "more than its 32768"),
])
def test_bad_documents_raise(members, error, words):
    with pytest.raises(error) as raised:
        kavrel.AleMap.build(members)
    assert words in str(raised.value)
