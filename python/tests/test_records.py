"""Records and images as Python users expect them: mappings that compare by bytes, typed
element attributes that a type checker holds to their kinds, and help() that lists them."""

import operator
import pydoc
import re
import subprocess
import sys
from collections.abc import MutableMapping

import pytest

import kavrel
from kavrel._catalog import CATALOG
from conftest import patterned_bytes

RECORD_FAMILIES = [f for f in CATALOG.families if f.shape == "record"]


def test_a_record_is_a_mutable_mapping_of_its_exact_element_names(pattern):
    channel = kavrel.Image.from_bytes(pattern).channels[7]
    assert isinstance(channel, MutableMapping)
    assert list(channel.keys())[:3] == ["ChannelNumber", "RXFrequency", "TXFrequency"]
    assert dict(channel.items()) == channel.to_dict() and list(channel.values()) == list(channel.to_dict().values())
    assert channel.get("Mode") == channel.mode and channel.get("Nothing", 5) == 5
    channel.update(Mode=2, rx_frequency=1000)
    assert (channel["Mode"], channel.rx_frequency) == (2, 1000)
    with pytest.raises(TypeError, match="cannot be deleted"):
        del channel["Mode"]


def test_records_and_images_compare_by_bytes(pattern):
    image, same, other = (kavrel.Image.from_bytes(pattern), kavrel.Image.from_bytes(pattern),
                          kavrel.Image.from_bytes(patterned_bytes(8)))
    assert image.channels[7] == image.channels[7] == same.channels[7]
    assert image.channels[7] != other.channels[7] and image.channels[7] != image.channels[8]
    assert image.channels[7] == image.channels[7].to_dict() and image.settings != image.menu_locks
    assert image == same and image != other
    same.channels[7].mode = (image.channels[7].mode + 1) % 8
    assert image.channels[7] != same.channels[7] and image != same


@pytest.mark.parametrize("family", RECORD_FAMILIES, ids=lambda f: f.key)
def test_every_element_is_an_attribute_of_its_record_class(pattern, family):
    image = kavrel.Image.from_bytes(pattern)
    record = image[family.key][3] if family.slotted else image[family.key]
    assert type(record).__name__ == "".join(w.capitalize() for w in family.attribute.split("_")) + "Record"
    for element in family.elements:
        assert getattr(record, element.attribute) == record[element.name], element.name
        assert isinstance(record[element.name], str if element.is_text else int)


def test_a_channel_gives_the_text_of_the_label_it_points_at():
    image = kavrel.Image.blank()
    image.labels[5] = "HOME"
    channel = image.channels[7]
    channel.channel_label = 5
    assert channel.label_text == "HOME" and channel.channel_label == 5
    channel.channel_label = -1
    with pytest.raises(IndexError, match="ChannelLabel is -1.*0 to 127"):
        channel.label_text
    with pytest.raises(AttributeError, match="cannot be set"):
        channel.label_text = "AWAY"


SLICE_ASSIGNMENTS = [
    # (the slice assignment, the same edit slot by slot)
    (lambda i: i.labels.__setitem__(slice(2, 5), ["A", b"B", "C"]),
     lambda i: [i.labels.__setitem__(n, t) for n, t in ((2, "A"), (3, "B"), (4, "C"))]),
    (lambda i: i.channels.__setitem__(slice(-2, None), [{"Mode": 1}, {"ChannelValid": 0, "Mode": 2}]),
     lambda i: [i.channels[510].update(Mode=1), i.channels[511].update(ChannelValid=0, Mode=2)]),
    (lambda i: i.scan_tables.__setitem__(slice(0, 4, 3), [list(range(30)), [7] * 30]),
     lambda i: [i.scan_tables.__setitem__(0, list(range(30))), i.scan_tables.__setitem__(3, [7] * 30)]),
    (lambda i: i.scan_tables[2].__setitem__(slice(None, None, 10), [1, 2, 3]),
     lambda i: [i.scan_tables[2].__setitem__(n, v) for n, v in ((0, 1), (10, 2), (20, 3))]),
]


@pytest.mark.parametrize("sliced, one_by_one", SLICE_ASSIGNMENTS)
def test_a_slice_assignment_sets_what_the_same_assignments_one_by_one_set(pattern, sliced, one_by_one):
    by_slice, by_slot = kavrel.Image.from_bytes(pattern), kavrel.Image.from_bytes(pattern)
    sliced(by_slice)
    one_by_one(by_slot)
    assert by_slice.to_bytes() == by_slot.to_bytes() != pattern


def test_slices_read_as_lists_and_a_bad_slice_assignment_changes_nothing(pattern):
    image = kavrel.Image.from_bytes(pattern)
    assert image.labels[1:4] == [image.labels[1], image.labels[2], image.labels[3]]
    assert image.exclusion_zones[-2:] == [image.exclusion_zones[30], image.exclusion_zones[31]]
    assert image.scan_tables[5][28:] == [image.scan_tables[5][28], image.scan_tables[5][29]]
    bad = [
        (lambda: operator.setitem(image.labels, slice(0, 3), ["A", "B"]), ValueError, "labels[0:3]: 2 values for 3"),
        (lambda: operator.setitem(image.labels, slice(0, 2), "AB"), TypeError, "sequence of values, not str"),
        (lambda: operator.setitem(image.channels, slice(0, 2), [{"Mode": 1}, {"Mode": 8}]), ValueError, "0 to 7"),
        (lambda: operator.setitem(image.scan_tables[0], slice(0, 2), [1, "2"]), TypeError, "integer"),
    ]
    for assign, error, words in bad:
        with pytest.raises(error, match=re.escape(words)):
            assign()
    assert image.to_bytes() == pattern


def test_help_lists_every_family_with_its_elements_widths_and_ranges():
    image_help = pydoc.render_doc(kavrel.Image, renderer=pydoc.plaintext)
    for family in CATALOG.families:
        assert re.search(rf"^ \|  {family.attribute}$", image_help, re.M), family.key
    assert "rx_frequency ['RXFrequency']: a field of 32 bits (0 to 4294967295)" in image_help
    assert "channel_label ['ChannelLabel']: a signed field of 8 bits (-128 to 127)" in image_help
    assert "scan_table3_label ['ScanTable3Label']: a text of up to 21 bytes" in image_help
    channel_help = pydoc.render_doc(kavrel.Image.blank().channels[0], renderer=pydoc.plaintext)
    assert re.search(r"mode\n \|      Mode: a field of 3 bits \(0 to 7\)", channel_help)
    assert "index into the image's 128 labels" in channel_help and "label_text" in channel_help


MISTAKES = """\
import kavrel

image = kavrel.Image.blank()
channel = image.channels[7]
channel.rx_freqency = 14_300_000                  # misspelt element
channel.rx_frequency = "14300000"                 # a text given to a number
image.settings.scan_table3_label = 3              # a number given to a text
label_number: int = image.labels[0]               # a label is a text
mode_text: str = channel.mode                     # an element read as the wrong kind
image.chanels[0]                                  # misspelt family
channel.label_text = "HOME"                       # the label's text is read-only here
zone: str = image.exclusion_zones[0][1]           # entries are numbers
image.labels[3] = 42                              # a label takes a text
image.scan_tables[2][5] = "7"                     # an entry takes a number
image.exclusion_zones[3] = "ab"                   # a zone takes its numbers
image.labels[0:2] = [1, 2]                        # a slice of labels takes texts
image.channels[0] = {"Mode": 1.5}                 # a record takes numbers and texts
image.scan_tables[2][0:2] = [1, 2]                # right: no error on this line
image.labels[0:2] = ["A", b"B"]                   # right: no error on this line
frequency: int = channel.rx_frequency             # right: no error on this line
"""


def test_a_type_checker_reports_each_deliberate_mistake(tmp_path):
    (tmp_path / "mistakes.py").write_text(MISTAKES)
    result = subprocess.run([sys.executable, "-m", "mypy", "--strict", "--no-incremental",
                             "--cache-dir", str(tmp_path / "cache"), str(tmp_path / "mistakes.py")],
                            capture_output=True, text=True, cwd=tmp_path)
    reported = {int(line.split(":")[1]) for line in result.stdout.splitlines() if ": error:" in line}
    expected = {number for number, line in enumerate(MISTAKES.splitlines(), 1) if "#" in line and "right" not in line}
    assert reported == expected, result.stdout
    assert "rx_frequency" in result.stdout  # the misspelling's suggestion
