"""The library holds one image per process; Image objects never see each other's edits."""

import gc

import kavrel
from conftest import patterned_bytes


def test_two_images_edited_in_turn_keep_their_own_edits():
    first, second = kavrel.Image.from_bytes(patterned_bytes(1)), kavrel.Image.from_bytes(patterned_bytes(2))
    first_bytes, second_bytes = bytearray(first.to_bytes()), bytearray(second.to_bytes())
    for round_ in range(3):
        first.channels[round_].rx_frequency = 100 + round_
        second.channels[round_].rx_frequency = 200 + round_
        first_bytes[12200 + 16 * round_ + 4:12200 + 16 * round_ + 8] = (100 + round_).to_bytes(4, "little")
        second_bytes[12200 + 16 * round_ + 4:12200 + 16 * round_ + 8] = (200 + round_).to_bytes(4, "little")
        assert first.channels[round_].rx_frequency == 100 + round_
        assert second.channels[round_].rx_frequency == 200 + round_
    assert first.to_bytes() == bytes(first_bytes)
    assert second.to_bytes() == bytes(second_bytes)


def test_shared_working_records_do_not_leak_between_families_or_images():
    image, other = kavrel.Image.blank(), kavrel.Image.blank()
    image.selcall_in[3].id = 77
    assert image.selcall_out[3].id == 0 and image.selcallin[3]["ID"] == 77
    image.settings.scan_rate = 5
    image.menu_locks["ProgramMenu.RxFrequency"] = 9
    assert image.settings.scan_rate == 5
    assert other.settings.scan_rate == 0 and other.menu_locks["ProgramMenu.RxFrequency"] == 0
    assert other.to_bytes() == bytes(32768)


def test_a_copy_and_its_original_are_independent():
    original = kavrel.Image.blank()
    original.labels[0] = "ONE"
    copy = original.copy()
    copy.labels[0] = "TWO"
    assert (original.labels[0], copy.labels[0]) == ("ONE", "TWO")


def test_an_image_dropped_while_held_leaves_the_next_one_whole():
    survivor = kavrel.Image.from_bytes(patterned_bytes(4))
    expected = survivor.to_bytes()
    dropped = kavrel.Image.blank()
    dropped.channels[0].mode = 1
    del dropped
    gc.collect()
    assert survivor.to_bytes() == expected
    assert survivor.channels[0].mode == expected[12212] & 7


def test_the_image_is_loaded_into_the_library_only_when_another_image_is_used(monkeypatch):
    from kavrel._library import library
    lib = library()
    loads = []
    real = lib.functions["_SetE2MemoryMap"]
    monkeypatch.setitem(lib.functions, "_SetE2MemoryMap", lambda data: loads.append(1) or real(data))
    first, second = kavrel.Image.blank(), kavrel.Image.blank()
    for slot in range(100):
        first.channels[slot].mode = slot % 8
        assert first.channels[slot].mode == slot % 8
    assert len(loads) == 1
    first.channels[0].mode, second.channels[0].mode, first.channels[0].mode = 1, 2, 3
    assert len(loads) == 3  # second, then first again
    assert (first.channels[0].mode, second.channels[0].mode) == (3, 2)
