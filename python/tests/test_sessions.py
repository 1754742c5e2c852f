"""The library holds one image per process; Image objects never see each other's edits."""

import gc
import random

import pytest

import kavrel
from conftest import SAMPLE_IMAGE, patterned_bytes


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


def test_threads_editing_their_own_images_never_see_each_others_edits():
    # Each thread edits its own image through every kind of element call: a record's
    # number and text, an entry, a label, and reads back what it set; the library holds
    # one image, so without the lock the edits land in whichever image it holds.
    import threading

    def edits(seed):
        rng = random.Random(seed)
        for step in range(1000):
            slot = rng.randrange(512)
            yield ("channel", slot, rng.randrange(1 << 32))
            if step % 50 == 0:
                yield ("label", rng.randrange(128), f"T{seed}S{step}")
                yield ("entry", rng.randrange(8), rng.randrange(1 << 32))

    def apply(image, edit, check):
        kind, slot, value = edit
        if kind == "channel":
            image.channels[slot].rx_frequency = value
            got = image.channels[slot].rx_frequency
        elif kind == "label":
            image.labels[slot] = value
            got = image.labels[slot]
        else:
            image.scan_tables[slot][3] = value
            got = image.scan_tables[slot][3]
        if check and got != value:
            failures.append((kind, slot, value, got))

    images = [kavrel.Image.from_bytes(patterned_bytes(seed)) for seed in range(8)]
    failures = []
    start = threading.Barrier(8)

    def run(seed):
        start.wait()
        for edit in edits(seed):
            apply(images[seed], edit, True)

    threads = [threading.Thread(target=run, args=(seed,)) for seed in range(8)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert failures == []
    for seed, image in enumerate(images):
        expected = kavrel.Image.from_bytes(patterned_bytes(seed))
        for edit in edits(seed):
            apply(expected, edit, False)
        assert image.to_bytes() == expected.to_bytes(), seed


def test_a_diff_loads_each_image_once(monkeypatch):
    from kavrel._library import library
    lib = library()
    before = kavrel.Image.load(SAMPLE_IMAGE)
    after = before.copy()
    after.channels[7].mode, after.scan_tables[2][5] = 2, 7
    calls = {"load": 0}
    real_load = lib.functions["_SetE2MemoryMap"]
    monkeypatch.setitem(lib.functions, "_SetE2MemoryMap", lambda data: calls.__setitem__("load", calls["load"] + 1)
                        or real_load(data))
    assert [str(d) for d in before.diff(after)] == ["channels[7].Mode: 1 -> 2", "scantables[2][5]: 0 -> 7"]
    assert calls["load"] <= 3  # the two images and the copy that finds the bytes outside all elements
    assert before.diff(before.copy()) == [] and calls["load"] <= 3


def test_an_element_call_on_the_held_slot_is_one_export_call(monkeypatch):
    # The exports of a family counted: a get or set on the slot the library holds makes the
    # one get or set call; the slot is read once and written back once, when its bytes are
    # asked for.
    from kavrel import _session
    from kavrel._catalog import CATALOG
    from kavrel._library import library
    lib = library()
    family = CATALOG.family("channels")
    calls = {}
    for name in family.exports.names():
        real = lib.functions[name]
        monkeypatch.setitem(lib.functions, name,
                            lambda *a, real=real, name=name: calls.__setitem__(name, calls.get(name, 0) + 1)
                            or real(*a))
    access = _session.FamilyAccess(family)
    image = kavrel.Image.blank()
    view = _session.SlotView(image._bytes, family, 7)  # noqa: SLF001 - the image's bytes, read only
    mode = family.by_name["Mode"].position
    for number in range(100):
        access.setters[mode](view, number % 8)
        assert access.getters[mode](view) == number % 8
    assert calls == {"_ReadChannel": 1, "_SetChannelElement": 100, "_GetChannelElement": 100}
    assert image.to_bytes()[12200 + 7 * 16 + 12] & 7 == 99 % 8
    assert calls["_WriteChannel"] == 1


def test_a_write_back_the_library_refuses_keeps_the_edit_for_the_next(monkeypatch):
    # A set waits in the library's working record; its write back into the image fails
    # once. The edit is not lost: the next request for the bytes writes it back.
    from kavrel import _session
    from kavrel._catalog import CATALOG
    image = kavrel.Image.blank()
    image.channels[7].mode = 5
    access = _session.access(CATALOG.family("channels"))
    written = access.write
    monkeypatch.setattr(access, "write", lambda slot: 0)
    with pytest.raises(RuntimeError, match="refused to write"):
        image.to_bytes()
    monkeypatch.setattr(access, "write", written)
    assert image.to_bytes()[12200 + 7 * 16 + 12] & 7 == 5
    assert image.channels[7].mode == 5
