"""The ALE map: the radio's ALE configuration as a buffer of hexadecimal-text records.

    ale = AleMap.load("ale.bin")
    ale.address_table[3]          # the 46 data bytes after the index of element 3
    ale.system_settings["ScanRate"]
    AleMap.build(read_document("ale.json")).save("new.bin")

An AleMap is a value: its bytes, and what they hold, read once when it is made. Its views
(`tables`, `messages`, `settings`, each member by name) are read-only mappings; an
assignment to them raises TypeError. To change a map, build a new one from an edited
document: `AleMap.build(...)`.

`to_dict()` is the map as `kavrel ale dump` writes it, `{"Records": [...]}`: every record
in map order, and whatever no append writes again kept as raw bytes with the reason, so
`AleMap.build(m.to_dict())` gives back the same bytes, for a damaged map too.
`to_keyed_dict()` is the keyed form, every named record under its member.
"""

from __future__ import annotations

import ctypes
import os
from typing import Any, Dict, Iterator, List, Mapping, NamedTuple, Optional, Sequence, Tuple, TypeVar, Union

from . import _ale_build
from ._ale_build import CAPACITY, RAW, REASON, RECORDS, canonical_member, text_of
from ._ale_records import Entry, read_entries
from ._catalog import CATALOG
from ._files import PathLike, read_file, write_atomically
from ._library import LOCK, library
from ._names import did_you_mean
from .errors import UnknownNameError

SettingValue = Union[int, bytes]
Bytes = Union[bytes, bytearray, memoryview]


class RawRecord(NamedTuple):
    """Bytes of the map that no append writes again: where they stand, the bytes, and why."""
    offset: int
    data: bytes
    reason: str


Key = TypeVar("Key")
Member = TypeVar("Member")


class View(Mapping[Key, Member]):
    """A read-only view of what a map holds: an assignment raises TypeError, since an
    AleMap is a value (build a new one to change it). `names` are every name the view may
    hold, so that a misspelt one is told from one the map lacks."""

    __slots__ = ("_members", "_what", "_names")

    def __init__(self, members: Mapping[Key, Member], what: str, names: Sequence[str] = ()) -> None:
        self._members = members
        self._what = what
        self._names = names

    def __getitem__(self, key: Key) -> Member:
        try:
            return self._members[key]
        except KeyError:
            raise self._missing(key) from None

    def _missing(self, key: object) -> KeyError:
        if isinstance(key, str) and self._names and key not in self._names:
            return UnknownNameError(f"{self._what}: unknown name {key!r}" + did_you_mean(key, self._names))
        held = ", ".join(str(k) for k in list(self._members)[:8]) + (", ..." if len(self._members) > 8 else "")
        return KeyError(f"{self._what}: the map holds no {key!r}" + (f" (it holds {held})" if held else
                                                                     " (it holds none)"))

    def __iter__(self) -> Iterator[Key]:
        return iter(self._members)

    def __len__(self) -> int:
        return len(self._members)

    def _refuse(self) -> TypeError:
        return TypeError(f"{self._what} is read-only: an AleMap is a value; build a new one "
                         "(AleMap.build of an edited document) to change it")

    def __setitem__(self, key: Key, value: Any) -> None:
        raise self._refuse()

    def __delitem__(self, key: Key) -> None:
        raise self._refuse()

    def __repr__(self) -> str:
        return repr(dict(self._members))


Found = Tuple[Dict[str, Dict[int, Any]], Dict[str, Dict[str, SettingValue]]]


def _extract(entries: List[Entry], data: bytes) -> Found:
    """The values of the named records, as the library's extractions return them from a map
    of the named records alone (so each finds the one record with its key)."""
    tables: Dict[str, Dict[int, Any]] = {i.name: {} for i in CATALOG.table_items}
    settings: Dict[str, Dict[str, SettingValue]] = {g.name: {} for g in CATALOG.settings_groups}
    named = b"".join(data[e.offset:e.offset + e.size] for e in entries if not e.raw)
    lib = library()
    with LOCK:
        lib._SetALEMemoryMap(named, len(named))
        for entry in entries:
            if entry.item is not None:
                item = entry.item
                buffer = ctypes.create_string_buffer(item.data_length)
                if getattr(lib, item.extract)(entry.index, buffer) != 1:
                    raise RuntimeError(f"kavrel: the library does not find {item.name}[{entry.index}]")
                raw = buffer.raw
                tables[item.name][entry.index] = text_of(raw[2:2 + raw[1]]) if item.message else raw[1:]
            elif entry.group is not None:
                values = settings[entry.group.name]
                for row in entry.group.rows:
                    buffer = ctypes.create_string_buffer(row.length)
                    if getattr(lib, row.extract)(buffer) != 1:
                        raise RuntimeError(f"kavrel: the library does not find the setting {row.name}")
                    values[row.name] = buffer.raw[0] if row.length == 1 else buffer.raw
    return tables, settings


def _hex(value: SettingValue) -> Any:
    return value if isinstance(value, int) else value.hex().upper()


class AleMap:
    """An ALE map of up to 32,768 bytes, and the records it holds."""

    __slots__ = ("_data", "_entries", "_tables", "_settings")

    def __init__(self, data: Bytes = b"", force: bool = False, source: str = "the ALE map") -> None:
        """The map of these bytes. A non-empty map in which no record names a known item
        (an E2 image, say) raises ValueError unless `force`, which takes it as raw bytes."""
        if not isinstance(data, (bytes, bytearray, memoryview)):
            raise TypeError(f"an ALE map is made from bytes, not {type(data).__name__}")
        if len(data) > CAPACITY:
            raise ValueError(f"an ALE map holds at most {CAPACITY} bytes, not {len(data)}")
        self._data = bytes(data)
        self._entries = read_entries(self._data)
        if self._data and not force and not any(e.known for e in self._entries):
            raise ValueError(f"{source}: holds no ALE record ({len(self._data)} bytes, no record of a known item "
                             "among them); is it an ALE map? force=True takes it as raw bytes")
        self._tables, self._settings = _extract(self._entries, self._data)

    @classmethod
    def load(cls, path: PathLike, force: bool = False) -> "AleMap":
        """The map in a file of at most 32,768 bytes; see the constructor for `force`. An
        empty file holds no record either (a copy cut short, most likely) and is refused
        unless `force`, which takes it as the empty map."""
        data = read_file(path, "an ALE map", at_most=CAPACITY)
        if not data and not force:
            raise ValueError(f"{os.fspath(path)}: is empty, so holds no ALE record; is it an ALE map? "
                             "force=True takes it as the empty map")
        return cls(data, force, os.fspath(path))

    @classmethod
    def from_bytes(cls, data: Bytes, force: bool = False) -> "AleMap":
        return cls(data, force)

    @classmethod
    def build(cls, document: Optional[Mapping[str, Any]] = None, **members: Any) -> "AleMap":
        """The map that the document describes, as `kavrel ale build` builds it: either
        `{"Records": [...]}` as `to_dict()` and `kavrel ale dump` write it, or the keyed
        form with the members at the top, appended in the catalog's order (tables by
        ascending index, then the settings groups). Members may also be given by name:
        kavrel's ("AddressTableElement") or the attribute (address_table=...). Everything
        is checked before anything is appended."""
        return cls(_ale_build.build_map(document, members), force=True)

    def to_bytes(self) -> bytes:
        return self._data

    def __bytes__(self) -> bytes:
        return self._data

    def __len__(self) -> int:
        """Bytes in use."""
        return len(self._data)

    def __eq__(self, other: object) -> bool:
        if not isinstance(other, AleMap):
            return NotImplemented
        return self._data == other._data

    __hash__ = None  # type: ignore[assignment]

    def save(self, path: PathLike, overwrite: bool = False) -> None:
        """Writes the map's bytes to path atomically, byte for byte as it was loaded or
        built; a read-only file is refused unless `overwrite`, as Image.save does."""
        write_atomically(path, self._data, overwrite)

    @property
    def tables(self) -> Mapping[str, Mapping[int, bytes]]:
        """The table elements named, by item name and index: the data bytes after the index."""
        items = [i for i in CATALOG.table_items if not i.message]
        return View({i.name: View(self._tables[i.name], i.name) for i in items}, "tables", [i.name for i in items])

    @property
    def messages(self) -> Mapping[int, str]:
        """The transmit orderwire messages named, by index: their texts."""
        found: Dict[int, str] = {}
        for item in CATALOG.table_items:
            if item.message:
                found.update(self._tables[item.name])
        return View(found, "messages")

    @property
    def settings(self) -> Mapping[str, Mapping[str, SettingValue]]:
        """The settings named, by group and name: a number for a one-byte setting, else bytes."""
        groups = CATALOG.settings_groups
        return View({g.name: View(self._settings[g.name], g.name, [r.name for r in g.rows]) for g in groups},
                    "settings", [g.name for g in groups])

    @property
    def raw_records(self) -> List[RawRecord]:
        """The bytes that no append writes again, in map order, each with the reason."""
        return [RawRecord(e.offset, self._data[e.offset:e.offset + e.size], e.reason)
                for e in self._entries if e.raw]

    def __getitem__(self, name: str) -> Mapping[Any, Any]:
        """One member by kavrel's name or attribute name: table elements, messages or a
        settings group, read-only."""
        if not isinstance(name, str):
            raise TypeError(f"ALE map members are named by str, not {type(name).__name__}")
        canonical = canonical_member(name)
        if canonical in self._tables:
            return View(self._tables[canonical], canonical)
        group = next(g for g in CATALOG.settings_groups if g.name == canonical)
        return View(self._settings[canonical], canonical, [r.name for r in group.rows])

    def __getattr__(self, name: str) -> Mapping[Any, Any]:
        if name.startswith("_"):
            raise AttributeError(name)
        return self[name]

    def __setattr__(self, name: str, value: Any) -> None:
        if name in AleMap.__slots__:
            object.__setattr__(self, name, value)
            return
        raise TypeError(f"an AleMap is read-only; build a new one to change {name!r}")

    def __dir__(self) -> List[str]:
        extra = [i.attribute for i in CATALOG.table_items] + [g.attribute for g in CATALOG.settings_groups]
        return sorted(set(object.__dir__(self)) | set(extra))

    def _entry_document(self, entry: Entry) -> Dict[str, Any]:
        if entry.item is not None:
            value = self._tables[entry.item.name][entry.index]
            return {entry.item.name: {str(entry.index): value if entry.item.message else value.hex().upper()}}
        if entry.group is not None:
            return {entry.group.name: {k: _hex(v) for k, v in self._settings[entry.group.name].items()}}
        return {RAW: text_of(self._data[entry.offset:entry.offset + entry.size]), REASON: entry.reason}

    def to_dict(self) -> Dict[str, Any]:
        """The map as `kavrel ale dump` writes it: {"Records": [...]}, one entry per record
        in map order, raw bytes with their Reason; `AleMap.build` of it gives the same bytes."""
        return {RECORDS: [self._entry_document(entry) for entry in self._entries]}

    def to_keyed_dict(self) -> Dict[str, Any]:
        """The named records in the keyed form, every member with its elements by ascending
        index (or its settings); raw bytes are left out, so a build of it may differ from
        the map where `raw_records` is not empty."""
        document: Dict[str, Any] = {}
        for item in CATALOG.table_items:
            found = self._tables[item.name]
            document[item.name] = {str(i): (found[i] if item.message else found[i].hex().upper())
                                   for i in sorted(found)}
        for group in CATALOG.settings_groups:
            document[group.name] = {k: _hex(v) for k, v in self._settings[group.name].items()}
        return document

    def __repr__(self) -> str:
        counts = ", ".join(f"{i.attribute}: {len(self._tables[i.name])}" for i in CATALOG.table_items)
        settings = sum(len(v) for v in self._settings.values())
        raw = sum(1 for e in self._entries if e.raw)
        return f"<AleMap: {len(self._data)} bytes; {counts}; {settings} settings; {raw} raw>"
