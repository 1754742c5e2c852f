"""Every element of every family, read and written through the package, against the byte
places of the documented layouts (layouts.py, from tests/documented_layout)."""

import random

import pytest

import kavrel
from kavrel._catalog import CATALOG
from layouts import LAYOUTS, SECRETS, SLOTTED, field_bits, field_value, store_field

FAMILIES = sorted(LAYOUTS)


def slots_to_test(key):
    layout = LAYOUTS[key]
    if key not in SLOTTED:
        return [0]
    chosen = {0, layout.slots - 1, layout.areas[0][1] - 1}
    if len(layout.areas) > 1:
        chosen.add(layout.areas[0][1])  # the first slot of the second area
    return sorted(chosen)


def family_slot(image, key, slot):
    family = image[key]
    return family[slot] if key in SLOTTED else family


def get(image, key, slot, name):
    target = family_slot(image, key, slot)
    return target if key == "labels" else target[int(name) if key in ("scantables", "exclusionzones") else name]


def put(image, key, slot, name, value):
    if key == "labels":
        image.labels[slot] = value
        return
    target = family_slot(image, key, slot)
    target[int(name) if key in ("scantables", "exclusionzones") else name] = value


def new_value(field, rng):
    if field.kind == "text":
        return "".join(chr(rng.randint(1, 255)) for _ in range(rng.randint(0, field.width)))
    if field.kind == "byte":
        return rng.randint(0, 255)
    if field.kind == "signed":
        return rng.randint(-(1 << (field.bits - 1)), (1 << (field.bits - 1)) - 1)
    return rng.randint(0, (1 << field.bits) - 1)


def test_the_catalog_holds_exactly_the_documented_elements():
    # The package's range checks and buffer sizes come from its generated catalog.
    for key, layout in LAYOUTS.items():
        family = CATALOG.family(key)
        assert family.slots == (layout.slots if key in SLOTTED else 0), key
        ours = sorted((e.name, e.kind, e.bits, e.width, e.secret) for e in family.elements)
        documented = sorted((f.name, f.kind, f.bits, f.width, key == "pins" and f.name in SECRETS)
                            for f in layout.fields)
        assert ours == documented, key


@pytest.mark.parametrize("key", FAMILIES)
def test_every_element_reads_its_documented_bits(key, pattern):
    image = kavrel.Image.from_bytes(pattern)
    layout = LAYOUTS[key]
    for slot in slots_to_test(key):
        for field in layout.fields:
            assert get(image, key, slot, field.name) == field_value(pattern, layout, slot, field), \
                f"{key}[{slot}].{field.name}"


@pytest.mark.parametrize("key", FAMILIES)
def test_every_element_set_changes_its_documented_bits_and_nothing_else(key, pattern):
    layout = LAYOUTS[key]
    rng = random.Random(key)
    for slot in slots_to_test(key):
        for field in layout.fields:
            image = kavrel.Image.from_bytes(pattern)
            value = new_value(field, rng)
            while value == field_value(pattern, layout, slot, field):
                value = new_value(field, rng)
            put(image, key, slot, field.name, value)
            expected = bytearray(pattern)
            store_field(expected, layout, slot, field, value)
            after = image.to_bytes()
            assert after == bytes(expected), f"{key}[{slot}].{field.name}: {changed(after, expected)}"
            assert get(image, key, slot, field.name) == value


def changed(after, expected):
    return [(i, after[i], expected[i]) for i in range(len(after)) if after[i] != expected[i]][:8]


def test_footprints_stay_inside_their_slot_and_never_overlap():
    # A check of the typed layouts themselves, so that the tests above test something real.
    for key, layout in LAYOUTS.items():
        seen = {}
        for field in layout.fields:
            for byte, mask in field_bits(layout, 0, field):
                assert layout.slot_offset(0) <= byte < layout.slot_offset(0) + layout.record_size, (key, field)
                assert seen.get(byte, 0) & mask == 0, (key, field.name)
                seen[byte] = seen.get(byte, 0) | mask


@pytest.mark.parametrize("key, slot, name, value", [
    ("channels", 7, "Mode", 9),
    ("channels", 7, "ChannelLabel", 200),
    ("channels", 7, "ChannelNumber", -1),
    ("selcallin", 0, "Read", 2),
    ("settings", 0, "SelHistInPtr", 32),
    ("menulocks", 0, "ProgramMenu.RxFrequency", 256),
    ("scantables", 2, "5", 1 << 32),
    ("status", 0, "FrequencyCorrection", 1 << 31),
])
def test_values_that_do_not_fit_are_refused_and_change_nothing(key, slot, name, value, pattern):
    image = kavrel.Image.from_bytes(pattern)
    with pytest.raises(ValueError, match="does not fit"):
        put(image, key, slot, name, value)
    assert image.to_bytes() == pattern


@pytest.mark.parametrize("key, slot, name, value, offset, stored", [
    # ChannelLabel -56 is 0xC8 in bits 14 to 21 of word 3: bits 6-7 of byte 13, bits 0-5 of byte 14.
    ("channels", 7, "ChannelLabel", -56, 12200 + 7 * 16 + 13, bytes([0x00, 0x32])),
    ("selcallin", 3, "Read", -2, 3560 + 3 * 84, bytes([0x02])),
    ("scantables", 2, "0", 0x01020304, 20632, bytes([4, 3, 2, 1])),
    ("exclusionzones", 31, "1", 0xA1B2C3D4, 21732, bytes([0xD4, 0xC3, 0xB2, 0xA1])),
    ("idbook", 50, "SelcallID", 0x11223344, 21736, bytes([0x44, 0x33, 0x22, 0x11])),
    ("menulocks", 0, "ProgramMenu.SelcallFormat", 1, 602, bytes([1])),
    ("settings", 0, "AMLock", 1, 407, bytes([0x80])),
    ("labels", 127, "label", "A" * 20, 1000 + 127 * 20, b"A" * 20 + bytes([0])),
])
def test_documented_examples(key, slot, name, value, offset, stored):
    image = kavrel.Image.blank()
    put(image, key, slot, name, value)
    assert get(image, key, slot, name) == value
    assert image.to_bytes()[offset:offset + len(stored)] == stored
