"""to_dict and apply: documents round-trip, and apply follows kavrel's rules."""

import json

import pytest

import kavrel
from conftest import patterned_bytes


def test_a_dump_applied_onto_its_own_image_changes_no_byte(pattern):
    image = kavrel.Image.from_bytes(pattern)
    image.apply(json.loads(json.dumps(image.to_dict(show_secrets=True))))
    assert image.to_bytes() == pattern


def test_a_dump_applied_onto_a_blank_image_dumps_the_same():
    document = kavrel.Image.from_bytes(patterned_bytes(3)).to_dict(show_secrets=True)
    blank = kavrel.Image.blank()
    blank.apply(document)
    assert blank.to_dict(show_secrets=True) == document


def test_secrets_dump_as_none_and_none_leaves_an_element_alone(pattern):
    image = kavrel.Image.from_bytes(pattern)
    pins = image.to_dict()["pins"]
    assert pins["KillPassword"] is None and pins["OEMPrivacyKey"] is None and pins["TxcvrModel"] is not None
    blank = kavrel.Image.blank()
    blank.apply({"pins": pins})
    assert blank.pins.kill_password == 0 and blank.pins.txcvr_model == image.pins.txcvr_model
    shown = repr(image.pins)
    assert "KillPassword=<secret>" in shown and str(image.pins.kill_password) not in shown


def test_an_unchanged_text_keeps_the_bytes_after_its_zero():
    data = bytearray(32768)
    data[1000 + 3 * 20:1000 + 4 * 20] = b"AB\0" + b"\x55" * 17  # labels[3]: "AB", then other bytes
    image = kavrel.Image.from_bytes(bytes(data))
    image.apply({"labels": {"3": "AB"}})
    image.labels[3] = "AB"
    assert image.to_bytes() == bytes(data)
    image.labels[3] = "ABC"
    assert image.to_bytes()[1060:1080] == b"ABC" + bytes(17)


def test_slots_are_given_as_lists_or_by_index_and_entries_by_position():
    by_list, by_index = kavrel.Image.blank(), kavrel.Image.blank()
    by_list.apply({"scantables": [None, None, [None, 5, 6]], "exclusionzones": [[1, 2]]})
    by_index.apply({"scantables": {"2": {"1": 5, "2": 6}}, "exclusionzones": {"0": [1, 2]}})
    assert by_list == by_index
    assert by_list.scan_tables[2][:3] == [0, 5, 6] and by_list.exclusion_zones[0] == [1, 2]


def test_texts_take_each_character_as_the_byte_of_its_number():
    image = kavrel.Image.blank()
    image.apply({"phonebook": {"0": {"Label": "\u00e9t\u00e9\u0001", "Number": "+61 8"}}})
    assert image.to_bytes()[10000:10005] == bytes([0xE9, 0x74, 0xE9, 0x01, 0x00])
    assert image.phone_book[0].label == "\u00e9t\u00e9\u0001"
    image.phone_book[0].number = b"\xff0"
    assert image.to_dict()["phonebook"][0]["Number"] == "\u00ff0"


def test_record_update_sets_several_elements_by_either_name():
    image = kavrel.Image.blank()
    image.channels[7].update({"rx_frequency": 1, "TXFrequency": 2, "mode": 3})
    assert (image.channels[7].rx_frequency, image.channels[7]["TXFrequency"], image.channels[7].mode) == (1, 2, 3)
    image.channels[8] = {"channel_valid": 1}
    assert image.channels[8].channel_valid == 1


@pytest.mark.parametrize("text, words", [
    (b'{"channels": {"7": {"Mode": 1, "Mode": 2}}}', "appears twice"),
    ('{"labels": ["\u00e9"]}'.encode("utf-16"), "UTF-16"),
    (b'{"labels": ["\xe9"]}', "not UTF-8"),
    (b"[" * 9 + b"]" * 9, "deeper than 8"),
    (b'{"channels": ', "Expecting value"),
])
def test_document_files_follow_kavrels_reading_rules(tmp_path, text, words):
    (tmp_path / "edit.json").write_bytes(text)
    with pytest.raises(ValueError, match=words):
        kavrel.read_document(tmp_path / "edit.json")


def test_a_document_file_with_a_byte_order_mark_applies_as_kavrel_applies_it(tmp_path, run_kavrel, pattern):
    (tmp_path / "image.bin").write_bytes(pattern)
    (tmp_path / "edit.json").write_bytes(b'\xef\xbb\xbf{"labels": {"3": "\xc3\xa9t\xc3\xa9"}, "channels": [{"Mode": 1}]}')
    run_kavrel("apply", tmp_path / "image.bin", tmp_path / "edit.json", "-o", tmp_path / "kavrel.bin")
    image = kavrel.Image.from_bytes(pattern)
    image.apply(kavrel.read_document(tmp_path / "edit.json"))
    assert image.to_bytes() == (tmp_path / "kavrel.bin").read_bytes()
