"""Every kind of bad input raises the exception a Python user expects, with a message
that names the place and the nearest names, and changes nothing."""

import errno
import os
import stat
import threading

import pytest

import kavrel
from conftest import REPOSITORY

BAD_EDITS = [
    # (what is done, exception, words the message holds)
    (lambda i: i.channels[512], IndexError, "0 to 511"),
    (lambda i: i.channels[-513], IndexError, "0 to 511"),
    (lambda i: i.channels["7"], TypeError, "integers"),
    (lambda i: i.scan_tables[2][30], IndexError, "0 to 29"),
    (lambda i: i.exclusion_zones[0].__setitem__(2, 1), IndexError, "0 to 1"),
    (lambda i: i.channels[7]["RXFreq"], KeyError, "RXFrequency"),
    (lambda i: i.channels[7].rx_freqency, AttributeError, "rx_frequency"),
    (lambda i: setattr(i.channels[7], "moed", 1), KeyError, "mode"),
    (lambda i: i.menu_locks["ProgramMenu.RxFreqency"], KeyError, "ProgramMenu.RxFrequency"),
    (lambda i: i.family("chanels"), KeyError, "channels"),
    (lambda i: i.chanels, AttributeError, "channels"),
    (lambda i: setattr(i.channels[7], "mode", 8), ValueError, "0 to 7"),
    (lambda i: setattr(i.channels[7], "mode", "2"), TypeError, "integer"),
    (lambda i: setattr(i.channels[7], "mode", 2.0), TypeError, "integer"),
    (lambda i: setattr(i.channels[7], "mode", None), TypeError, "integer"),
    (lambda i: setattr(i.channels[7], "mode", True), TypeError, "got bool True"),
    (lambda i: i.channels[7].__setitem__("Mode", False), TypeError, "got bool False"),
    (lambda i: i.channels[7].update(Mode=True), TypeError, "got bool True"),
    (lambda i: i.scan_tables[2].__setitem__(5, True), TypeError, "got bool True"),
    (lambda i: i.exclusion_zones.__setitem__(3, [True, 0]), TypeError, "got bool True"),
    (lambda i: setattr(i.settings, "scan_table1_label", "x" * 22), ValueError, "21 bytes"),
    (lambda i: setattr(i.settings, "scan_table1_label", "\u0100"), ValueError, "U+00FF"),
    (lambda i: setattr(i.settings, "scan_table1_label", "a\0b"), ValueError, "zero byte at position 1"),
    (lambda i: setattr(i.settings, "scan_table1_label", b"a\0b"), ValueError, "zero byte"),
    (lambda i: setattr(i.settings, "scan_table1_label", 5), TypeError, "text"),
    (lambda i: i.labels.__setitem__(3, "x" * 21), ValueError, "20 bytes"),
    (lambda i: i.scan_tables.__setitem__(0, [1, 2]), ValueError, "30"),
    (lambda i: i.apply({"chanels": {}}), KeyError, "channels"),
    (lambda i: i.apply({"channels": {"512": {"Mode": 1}}}), IndexError, "0 to 511"),
    (lambda i: i.apply({"channels": {"x": {}}}), ValueError, "not an index"),
    (lambda i: i.apply({"channels": {"7": {"Mode": 1}, "07": {"Mode": 2}}}), ValueError, "twice"),
    (lambda i: i.apply({"channels": {"7": {"Mode": True}}}), TypeError, "integer"),
    (lambda i: i.apply({"channels": {"7": {"mode": 1}}}), KeyError, "Mode"),
    (lambda i: i.apply({"channels": {"7": [1]}}), TypeError, "object of elements"),
    (lambda i: i.apply({"scantables": {"0": {"30": 1}}}), IndexError, "0 to 29"),
    (lambda i: i.apply([]), TypeError, "one member per family"),
    # The first edits are good, the last is bad: nothing of the document may be applied.
    (lambda i: i.apply({"pins": {"TxcvrModel": 1}, "channels": [{"Mode": 1}, {"Mode": 9}]}), ValueError, "Mode"),
]


@pytest.mark.parametrize("edit, error, words", BAD_EDITS)
def test_bad_edits_raise_and_change_nothing(pattern, edit, error, words):
    image = kavrel.Image.from_bytes(pattern)
    with pytest.raises(error) as raised:
        edit(image)
    assert words in str(raised.value)
    assert image.to_bytes() == pattern


def test_unknown_names_are_key_errors_and_attribute_errors():
    record = kavrel.Image.blank().channels[0]
    assert not hasattr(record, "rx_freq")
    with pytest.raises(kavrel.UnknownNameError):
        record["RXFreq"]


@pytest.mark.parametrize("make, error", [
    (lambda p: kavrel.Image.load(p / "missing.bin"), FileNotFoundError),
    (lambda p: kavrel.Image.load(p), IsADirectoryError),
    (lambda p: kavrel.Image.load(p / "short.bin"), ValueError),
    (lambda p: kavrel.Image.load("/dev/zero"), ValueError),
    (lambda p: kavrel.Image.from_bytes(bytes(32767)), ValueError),
    (lambda p: kavrel.Image.from_bytes("x" * 32768), TypeError),
    (lambda p: kavrel.Image.from_bytes(None), TypeError),
    (lambda p: kavrel.Image.from_bytes([0] * 32768), TypeError),
    (lambda p: kavrel.AleMap.from_bytes(None), TypeError),
    (lambda p: kavrel.AleMap.from_bytes(bytes(32769)), ValueError),
    (lambda p: kavrel.AleMap.load(p / "missing.bin"), FileNotFoundError),
])
def test_bad_files_and_buffers(tmp_path, make, error):
    (tmp_path / "short.bin").write_bytes(bytes(100))
    with pytest.raises(error):
        make(tmp_path)


def test_save_replaces_a_file_whole_or_not_at_all(tmp_path, monkeypatch, pattern):
    target = tmp_path / "radio.bin"
    target.write_bytes(b"old")
    os.chmod(target, 0o640)
    kavrel.Image.from_bytes(pattern).save(target)
    assert target.read_bytes() == pattern and (target.stat().st_mode & 0o777) == 0o640

    def failing_replace(source, destination):
        raise OSError("disk full")
    monkeypatch.setattr(os, "replace", failing_replace)
    with pytest.raises(OSError, match="disk full"):
        kavrel.Image.blank().save(target)
    assert target.read_bytes() == pattern
    assert sorted(p.name for p in tmp_path.iterdir()) == ["radio.bin"]


def test_save_follows_a_link_to_its_target_and_refuses_a_folder(tmp_path, pattern):
    (tmp_path / "real.bin").write_bytes(b"old")
    (tmp_path / "link.bin").symlink_to("real.bin")
    kavrel.Image.from_bytes(pattern).save(tmp_path / "link.bin")
    assert (tmp_path / "link.bin").is_symlink() and (tmp_path / "real.bin").read_bytes() == pattern
    (tmp_path / "folder").mkdir()
    with pytest.raises(IsADirectoryError):
        kavrel.Image.blank().save(tmp_path / "folder")
    assert list((tmp_path / "folder").iterdir()) == []


@pytest.mark.parametrize("lookup, first", [
    (lambda i: i.chanels, "channels"),
    (lambda i: i.family("menu_lock"), "menu_locks"),
    (lambda i: i.channels[7].moed, "mode"),
    (lambda i: i.apply({"labls": []}), "labels"),
    (lambda i: kavrel.AleMap.build(scan_lists={}), "scan_list"),
])
def test_a_suggestion_names_each_near_name_once(lookup, first):
    with pytest.raises(kavrel.UnknownNameError) as raised:
        lookup(kavrel.Image.blank())
    offered = str(raised.value).split("did you mean ")[1].rstrip("?").split(" or ")
    assert offered[0] == first and len(offered) == len(set(offered)), offered


def test_a_failed_save_names_the_target_and_leaves_no_temporary(tmp_path, monkeypatch):
    missing = tmp_path / "no such folder" / "radio.bin"
    with pytest.raises(FileNotFoundError) as raised:
        kavrel.Image.blank().save(missing)
    assert str(missing) in str(raised.value) and ".part" not in str(raised.value)

    def failing_fsync(descriptor):
        raise OSError(28, "No space left on device", "/hidden/.radio.bin.1234.part")
    monkeypatch.setattr(os, "fsync", failing_fsync)
    with pytest.raises(OSError) as raised:
        kavrel.Image.blank().save(tmp_path / "radio.bin")
    assert str(tmp_path / "radio.bin") in str(raised.value) and ".part" not in str(raised.value)
    assert list(tmp_path.iterdir()) == []


def test_a_new_file_gets_the_umask_and_save_never_changes_it(tmp_path, monkeypatch):
    previous = os.umask(0o027)
    try:
        def no_umask(mask):
            raise AssertionError("save changed the process umask")
        monkeypatch.setattr(os, "umask", no_umask)
        kavrel.Image.blank().save(tmp_path / "new.bin")
        kavrel.AleMap().save(tmp_path / "new.ale")
    finally:
        monkeypatch.undo()
        os.umask(previous)
    assert [(tmp_path / name).stat().st_mode & 0o777 for name in ("new.bin", "new.ale")] == [0o640, 0o640]


SAVERS = [lambda: kavrel.Image.blank(), lambda: kavrel.AleMap.load(REPOSITORY / "examples" / "sample_ale.bin")]


@pytest.mark.parametrize("make", SAVERS)
def test_a_read_only_file_is_replaced_only_when_overwrite_says_so(tmp_path, make):
    # Tests run as root too, whom the mode alone does not stop: the refusal is the package's.
    target = tmp_path / "radio.bin"
    target.write_bytes(b"kept copy")
    os.chmod(target, 0o444)
    with pytest.raises(PermissionError) as raised:
        make().save(target)
    assert f"{target}: is read-only (mode 0444)" in str(raised.value) and "overwrite=True" in str(raised.value)
    assert target.read_bytes() == b"kept copy" and os.listdir(tmp_path) == ["radio.bin"]
    make().save(target, overwrite=True)
    assert target.read_bytes() == make().to_bytes() and stat.S_IMODE(target.stat().st_mode) == 0o444


@pytest.mark.parametrize("make", SAVERS)
def test_a_save_that_runs_out_of_space_names_the_file(tmp_path, monkeypatch, make):
    target = tmp_path / "radio.bin"
    target.write_bytes(b"old")

    def full_disk(descriptor, data):  # as os.write fails on a full disk: no file name in the error
        raise OSError(errno.ENOSPC, os.strerror(errno.ENOSPC))
    monkeypatch.setattr(os, "write", full_disk)
    with pytest.raises(OSError) as raised:
        make().save(target)
    assert raised.value.errno == errno.ENOSPC
    assert str(raised.value).startswith(f"[Errno 28] {target}: No space left on device; the old file is unchanged")
    assert target.read_bytes() == b"old" and os.listdir(tmp_path) == ["radio.bin"]


def test_a_device_or_a_pipe_is_written_to_and_not_replaced(tmp_path, pattern):
    image = kavrel.Image.from_bytes(pattern)
    image.save("/dev/null")
    assert stat.S_ISCHR(os.stat("/dev/null").st_mode)
    with pytest.raises(OSError) as raised:
        image.save("/dev/full")
    assert raised.value.errno == errno.ENOSPC and str(raised.value).startswith("[Errno 28] /dev/full: ")
    fifo = tmp_path / "pipe"
    os.mkfifo(fifo)
    received = []
    reader = threading.Thread(target=lambda: received.append(fifo.read_bytes()))
    reader.start()
    image.save(fifo)
    reader.join(timeout=30)
    assert received == [pattern] and stat.S_ISFIFO(fifo.stat().st_mode)
    assert os.listdir(tmp_path) == ["pipe"]
