"""The package loads the library that hosts load, and its table of signatures matches the
library's export table."""

import ctypes
import os
import re
import subprocess
import sys
from pathlib import Path

import kavrel
from kavrel import _library
from kavrel._catalog import CATALOG
from kavrel._signatures import SIGNATURES

from conftest import REPOSITORY


def exported_functions(path):
    listing = subprocess.run(["nm", "-D", "--defined-only", "--format=posix", path],
                             capture_output=True, text=True, check=True).stdout
    names = set()
    for line in listing.splitlines():
        name, kind = line.split()[:2]
        if kind in "TtWi":
            names.add(name.split("@")[0])
    return names


def test_the_signature_table_is_the_library_export_table():
    path = _library.library().path
    assert exported_functions(path) == set(SIGNATURES)
    assert len(SIGNATURES) == 146


def test_every_export_the_catalog_names_is_one_the_library_exports():
    # The package calls the library by the names of its generated catalog; a name the library
    # lacked would fail only once its family or item was first used.
    exported = exported_functions(_library.library().path)
    named = [name for family in CATALOG.families for name in family.exports.names()]
    named += [name for item in CATALOG.table_items for name in (item.append, item.extract)]
    named += [group.append for group in CATALOG.settings_groups]
    named += [row.extract for group in CATALOG.settings_groups for row in group.rows]
    # 11 families read, write, get and set, the exclusion zones only get and set; 5 items
    # append and extract; 3 groups append; 24 settings extract.
    assert len(named) == 11 * 4 + 2 + 5 * 2 + 3 + 24
    assert sorted(set(named) - exported) == []


def test_the_signatures_are_those_the_header_declares():
    declared = {"_GetE2MemoryMap": ("int32_t", ("void *",)),
                "_SetALEMemoryMap": ("void", ("const void *", "uint32_t")),
                "_SetExclusionZoneElement": ("int32_t", ("int32_t", "int32_t", "const void *")),
                "_GetChannelElement": ("int32_t", ("const char *", "void *")),
                "ConstCHANNEL_NUMBER": ("int32_t", ()),
                "AppendSystemSettings": ("void", ("const void *",))}
    assert {name: SIGNATURES[name] for name in declared} == declared


def test_the_library_is_loaded_by_file_name_with_cdll_from_the_package_folder():
    loaded = _library.library()
    assert isinstance(loaded.handle, ctypes.CDLL) and not type(loaded.handle).__name__ == "WinDLL"
    assert Path(loaded.path).parent == Path(kavrel.__file__).resolve().parent
    assert loaded.ConstCHANNEL_NUMBER() == 512 and loaded.SizeofEntireE2() == 32768


def test_kavrel_library_names_the_library_to_load(tmp_path):
    copy = tmp_path / "libKavrelDLL.so.1"
    copy.write_bytes(Path(_library.library().path).read_bytes())
    probe = "import kavrel, kavrel._library as l; kavrel.Image.blank().channels[0].mode; print(l.library().path)"
    shown = subprocess.run([sys.executable, "-c", probe], capture_output=True, text=True, check=True,
                           env={**os.environ, "KAVREL_LIBRARY": str(copy)}, cwd=tmp_path).stdout
    assert shown.strip() == str(copy)
    missing = subprocess.run([sys.executable, "-c", probe], capture_output=True, text=True, cwd=tmp_path,
                             env={**os.environ, "KAVREL_LIBRARY": str(tmp_path / "none.so")})
    assert missing.returncode != 0 and "KAVREL_LIBRARY" in missing.stderr


def test_the_signatures_come_from_the_header_whatever_macros_it_carries(tmp_path):
    sys.path.insert(0, str(REPOSITORY / "python"))
    try:
        from build_support.header_signatures import read_signatures
    finally:
        sys.path.pop(0)
    header = (REPOSITORY / "include" / "KavrelDLL.h").read_text()
    expected = read_signatures(REPOSITORY / "include" / "KavrelDLL.h")
    variants = [header.replace("KAVREL_CALL ", ""),                      # without the convention macro
                re.sub(r"(?m)^(KAVREL_API .*?) KAVREL_CALL ", r"\1\n    KAVREL_CALL ", header),  # two lines
                header.replace("KAVREL_API ", "KAVREL_API KAVREL_EXTRA ")]  # one more macro of ours
    for number, variant in enumerate(variants):
        (tmp_path / f"variant{number}.h").write_text(variant)
        assert read_signatures(tmp_path / f"variant{number}.h") == expected, number
