"""The kavrel command line as a second oracle: the same edit through the package and
through kavrel gives the same bytes, and the package's documents are kavrel's."""

import json
import random

import pytest

import kavrel
from conftest import SAMPLE_IMAGE, patterned_bytes
from layouts import LAYOUTS, SLOTTED
from test_families import new_value


def every_element_document(seed):
    """A document that sets every element of every family in one or two slots."""
    rng = random.Random(seed)
    document = {}
    for key, layout in LAYOUTS.items():
        def slot_values():
            if key == "labels":
                return new_value(layout.fields[0], rng)
            if key in ("scantables", "exclusionzones"):
                return [new_value(f, rng) for f in layout.fields]
            return {f.name: new_value(f, rng) for f in layout.fields}
        if key in SLOTTED:
            document[key] = {str(slot): slot_values() for slot in (0, layout.slots - 1)}
        else:
            document[key] = slot_values()
    return document


@pytest.fixture
def pattern_file(tmp_path, pattern):
    path = tmp_path / "pattern.bin"
    path.write_bytes(pattern)
    return path


def test_applying_every_element_gives_kavrels_bytes(tmp_path, pattern_file, run_kavrel):
    document = every_element_document(1)
    (tmp_path / "edit.json").write_text(json.dumps(document))
    run_kavrel("apply", pattern_file, tmp_path / "edit.json", "-o", tmp_path / "kavrel.bin")
    image = kavrel.Image.load(pattern_file)
    image.apply(document)
    assert image.to_bytes() == (tmp_path / "kavrel.bin").read_bytes()


@pytest.mark.parametrize("path, attribute_edit, value", [
    ("channels[7].TXFrequency", lambda i: setattr(i.channels[7], "tx_frequency", 14300000), "14300000"),
    ("settings.ScanTable3Label", lambda i: setattr(i.settings, "scan_table3_label", "BEACONS"), "BEACONS"),
    ('menulocks["ProtectedMenu.RFSettings.NoiseBlanker"]',
     lambda i: i.menu_locks.__setitem__("ProtectedMenu.RFSettings.NoiseBlanker", 5), "5"),
    ("selcallout[29].Time.hours", lambda i: setattr(i.selcall_out[29], "time_hours", 23), "23"),
    ("idbook[99].Label", lambda i: setattr(i.id_book[99], "label", "BASE"), "BASE"),
    ("scantables[2][5]", lambda i: i.scan_tables[2].__setitem__(5, 7), "7"),
    ("exclusionzones[3][1]", lambda i: i.exclusion_zones[3].__setitem__(1, 0xFFFFFFFF), "4294967295"),
    ("labels[3]", lambda i: i.labels.__setitem__(3, "HOME"), "HOME"),
    ("status.FrequencyCorrection", lambda i: setattr(i.status, "frequency_correction", -5), "-5"),
    ("pins.OEMPrivacyKey", lambda i: setattr(i.pins, "oem_privacy_key", "12345678"), "12345678"),
])
def test_attribute_sets_give_the_bytes_of_kavrel_set(tmp_path, pattern_file, run_kavrel, path, attribute_edit,
                                                     value):
    run_kavrel("set", pattern_file, path, value, "-o", tmp_path / "kavrel.bin")
    image = kavrel.Image.load(pattern_file)
    attribute_edit(image)
    assert image.to_bytes() == (tmp_path / "kavrel.bin").read_bytes()


@pytest.mark.parametrize("show_secrets", [False, True])
def test_to_dict_is_kavrels_dump(pattern_file, run_kavrel, show_secrets):
    arguments = ["dump", pattern_file] + (["--show-secrets"] if show_secrets else [])
    dumped = json.loads(run_kavrel(*arguments).stdout)
    assert kavrel.Image.load(pattern_file).to_dict(show_secrets=show_secrets) == dumped


def test_to_dict_of_an_image_of_alike_slots_is_kavrels_dump_with_objects_of_its_own(run_kavrel):
    # The sample image leaves most slots unused and alike; each slot's document is its own.
    document = kavrel.Image.load(SAMPLE_IMAGE).to_dict(show_secrets=True)
    assert document == json.loads(run_kavrel("dump", SAMPLE_IMAGE, "--show-secrets").stdout)
    document["channels"][500]["Mode"] = 7
    document["scantables"][7][0] = 9
    assert document["channels"][501]["Mode"] == 0 and document["scantables"][6][0] == 0


def test_get_of_a_slot_is_kavrels_get(run_kavrel):
    image = kavrel.Image.load(SAMPLE_IMAGE)
    assert image.channels[7].to_dict() == json.loads(run_kavrel("get", SAMPLE_IMAGE, "channels[7]").stdout)
    assert image.channels[7].rx_frequency == 8719000
    assert image.menu_locks["ProtectedMenu.RFSettings.NoiseBlanker"] == 1


def test_diff_lists_what_kavrels_diff_lists(tmp_path, pattern_file, run_kavrel):
    other = bytearray(patterned_bytes())
    other[5] ^= 0xFF                      # the high byte of pins.TxcvrModel
    other[2] ^= 0x01                      # unassigned stretch before the pins record
    other[30000:30003] = b"\x00\x01\x02"  # the unassigned tail
    edited = kavrel.Image.from_bytes(bytes(other))
    edited.channels[7].mode = (edited.channels[7].mode + 1) % 8
    edited.labels[3] = "X"                # shortens a text: the bytes after its zero differ too
    edited.pins.kill_password = 1
    edited.save(tmp_path / "other.bin")
    for secrets in ([], ["--show-secrets"]):
        result = run_kavrel("diff", pattern_file, tmp_path / "other.bin", *secrets, check=False)
        assert result.returncode == 1
        ours = kavrel.Image.load(pattern_file).diff(edited, show_secrets=bool(secrets))
        expected = result.stdout.replace("--show-secrets shows it", "show_secrets=True shows it")
        assert "".join(f"{d}\n" for d in ours) == expected
