"""The ALE map: the radio's ALE configuration as a buffer of hexadecimal-text records.

    ale = AleMap.load("ale.bin")
    ale.address_table[3]          # the 46 data bytes after the index of element 3
    ale.system_settings["ScanRate"]
    AleMap.build(ale.to_dict() | {"CallSettings": {"ScanListSelection": 2}}).save("new.bin")

An AleMap is a value: what the library's extractions find in its bytes, taken once when
it is made. `build` appends items through the library and takes the map it wrote.
Documents are kavrel's keyed form (what `kavrel ale build` reads): table elements keyed by
index with their other data bytes as hexadecimal digits, a message as its text, a one-byte
setting as a number and a longer one as hexadecimal digits.
"""

from __future__ import annotations

import ctypes
import re
import warnings
from typing import Any, Dict, List, Mapping, Optional, Tuple, Union

from ._catalog import CATALOG, SettingsGroup, TableItem
from ._files import PathLike, read_file, write_atomically
from ._library import library
from ._names import did_you_mean
from ._values import encode
from ._catalog import Element
from .errors import UnknownNameError

CAPACITY = CATALOG.ale_capacity
SettingValue = Union[int, bytes]
_HEX = re.compile(r"(?:[0-9A-Fa-f]{2})*")
_BYTE = Element(name="", kind="byte", bits=8, width=1, secret=False, position=0, attribute="")


def _room(item: TableItem) -> int:
    """Bytes of a message's text that an extraction returns (after its index and length)."""
    return item.data_length - 2


def _record_bytes(data_bytes: int) -> int:
    return 2 * data_bytes + 14


def _member_names() -> List[str]:
    return [i.name for i in CATALOG.table_items] + [g.name for g in CATALOG.settings_groups]


def _extractions(data: bytes) -> Tuple[Dict[str, Dict[int, Any]], Dict[str, Dict[str, SettingValue]]]:
    """Everything the extractions find in the map, searched in kavrel's order."""
    lib = library()
    lib._SetALEMemoryMap(data, len(data))
    tables: Dict[str, Dict[int, Any]] = {}
    for item in CATALOG.table_items:
        extract = getattr(lib, item.extract)
        found: Dict[int, Any] = {}
        buffer = ctypes.create_string_buffer(item.data_length)
        for index in range(256):
            ctypes.memset(buffer, 0, item.data_length)
            if extract(index, buffer) != 1:
                continue
            raw = buffer.raw
            if item.message:
                length = raw[1]
                if length > _room(item):
                    warnings.warn(f"{item.name} {index} claims {length} bytes; an extraction returns "
                                  f"{_room(item)} of them", stacklevel=3)
                    length = _room(item)
                found[index] = raw[2:2 + length].decode("latin-1")
            else:
                found[index] = raw[1:]
        tables[item.name] = found
    settings: Dict[str, Dict[str, SettingValue]] = {}
    for group in CATALOG.settings_groups:
        values: Dict[str, SettingValue] = {}
        for row in group.rows:
            buffer = ctypes.create_string_buffer(row.length)
            if getattr(lib, row.extract)(buffer) == 1:
                values[row.name] = buffer.raw[0] if row.length == 1 else buffer.raw
        settings[group.name] = values
    return tables, settings


def _hex_bytes(value: Any, length: int, where: str) -> bytes:
    if isinstance(value, (bytes, bytearray, memoryview)):
        data = bytes(value)
    elif isinstance(value, str):
        if not _HEX.fullmatch(value):
            raise ValueError(f"{where}: expected {length} bytes as {2 * length} hexadecimal digits, "
                             f"found {value[:40]!r}")
        data = bytes.fromhex(value)
    else:
        raise TypeError(f"{where}: expected {length} bytes (bytes, or a str of hexadecimal digits), "
                        f"found {type(value).__name__}")
    if len(data) != length:
        raise ValueError(f"{where}: holds {len(data)} bytes, the item takes exactly {length}")
    return data


def _element_index(key: object, where: str) -> int:
    if isinstance(key, int) and not isinstance(key, bool):
        index = key
    elif isinstance(key, str) and re.fullmatch(r"[0-9]+", key):
        index = int(key)
    else:
        index = -1
    if not 0 <= index <= 255:
        raise ValueError(f"{where}: {key!r} is not an element index from 0 to 255")
    return index


def _message_bytes(value: Any, item: TableItem, where: str) -> bytes:
    if isinstance(value, str):
        if any(ord(c) > 0xFF for c in value):
            raise ValueError(f"{where}: expected the message as a text of characters U+0000 to U+00FF")
        data = value.encode("latin-1")
    elif isinstance(value, (bytes, bytearray, memoryview)):
        data = bytes(value)
    else:
        raise TypeError(f"{where}: expected the message as a str or bytes, found {type(value).__name__}")
    if len(data) > _room(item):
        raise ValueError(f"{where}: message of {len(data)} bytes is longer than the {_room(item)} bytes "
                         "an extraction returns")
    return data


def _mapping(value: Any, where: str) -> Mapping[Any, Any]:
    if not isinstance(value, Mapping):
        raise TypeError(f"{where}: expected a mapping, found {type(value).__name__}")
    return value


def _item_appends(item: TableItem, members: Any) -> List[bytes]:
    elements: Dict[int, bytes] = {}
    for key, value in _mapping(members, item.name).items():
        place = f"{item.name}[{key}]"
        index = _element_index(key, place)
        if index in elements:
            raise ValueError(f"{place}: index {index} appears twice")
        if item.message:
            text = _message_bytes(value, item, place)
            elements[index] = bytes([index, len(text)]) + text
        else:
            elements[index] = bytes([index]) + _hex_bytes(value, item.data_length - 1, place)
    return [elements[i] for i in sorted(elements)]  # ascending index, as a dump lists them


def _group_block(group: SettingsGroup, members: Any) -> Optional[bytes]:
    settings = _mapping(members, group.name)
    if not settings:
        return None  # as a dump shows a group that the map does not hold
    names = [row.name for row in group.rows]
    for key in settings:
        if key not in names:
            raise UnknownNameError(f"{group.name}: unknown setting {key!r}" + did_you_mean(str(key), names))
    block = b""
    for row in group.rows:
        place = f"{group.name}.{row.name}"
        if row.name not in settings:
            raise ValueError(f"{place}: missing; a group is appended whole, so give every one of its settings")
        value = settings[row.name]
        if row.length == 1 and isinstance(value, int) and not isinstance(value, bool):
            block += encode(_BYTE, value, place)
        else:
            block += _hex_bytes(value, row.length, place)
    return block


def _canonical_member(name: str) -> str:
    for item in CATALOG.table_items:
        if name in (item.name, item.attribute):
            return item.name
    for group in CATALOG.settings_groups:
        if name in (group.name, group.attribute):
            return group.name
    attributes = [i.attribute for i in CATALOG.table_items] + [g.attribute for g in CATALOG.settings_groups]
    raise UnknownNameError(f"unknown member {name!r}" + did_you_mean(name, _member_names() + attributes))


class AleMap:
    """An ALE map of up to 32,768 bytes, and what the library's extractions find in it."""

    __slots__ = ("_data", "_tables", "_settings")

    def __init__(self, data: Union[bytes, bytearray, memoryview] = b"") -> None:
        if not isinstance(data, (bytes, bytearray, memoryview)):
            raise TypeError(f"an ALE map is made from bytes, not {type(data).__name__}")
        if len(data) > CAPACITY:
            raise ValueError(f"an ALE map holds at most {CAPACITY} bytes, not {len(data)}")
        self._data = bytes(data)
        self._tables, self._settings = _extractions(self._data)

    @classmethod
    def load(cls, path: PathLike) -> "AleMap":
        return cls(read_file(path, "an ALE map", at_most=CAPACITY))

    @classmethod
    def from_bytes(cls, data: Union[bytes, bytearray, memoryview]) -> "AleMap":
        return cls(data)

    @classmethod
    def build(cls, document: Optional[Mapping[str, Any]] = None, **members: Any) -> "AleMap":
        """The map that appending the document's items writes: tables in the catalog's order,
        each by ascending index, then the settings groups. Members are kavrel's names
        ("AddressTableElement", "SystemSettings") or attribute names (address_table=...).
        Everything is checked before anything is appended."""
        given: Dict[str, Any] = {}
        for name, value in list((document or {}).items()) + list(members.items()):
            if not isinstance(name, str):
                raise TypeError(f"member names are str, not {type(name).__name__}")
            canonical = _canonical_member(name)
            if canonical in given:
                raise ValueError(f"{canonical} is given twice")
            given[canonical] = value
        appends: List[Tuple[str, bytes]] = []
        needed = 0
        for item in CATALOG.table_items:
            if item.name in given:
                for data in _item_appends(item, given[item.name]):
                    appends.append((item.append, data))
                    needed += _record_bytes(len(data))
        for group in CATALOG.settings_groups:
            if group.name in given:
                block = _group_block(group, given[group.name])
                if block is not None:
                    appends.append((group.append, block))
                    needed += sum(_record_bytes(row.length) for row in group.rows)
        if needed > CAPACITY:
            raise ValueError(f"the map would take {needed} bytes, more than its {CAPACITY}")
        lib = library()
        lib._ClearALEMemoryMap()
        for export, data in appends:
            getattr(lib, export)(data)
        buffer = ctypes.create_string_buffer(CAPACITY)
        size = lib._GetALEMemoryMap(buffer)
        return cls(buffer.raw[:size])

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

    def save(self, path: PathLike) -> None:
        """Writes the map's bytes to path atomically."""
        write_atomically(path, self._data)

    @property
    def tables(self) -> Dict[str, Dict[int, bytes]]:
        """The table elements found, by item name and index: the data bytes after the index."""
        return {i.name: dict(self._tables[i.name]) for i in CATALOG.table_items if not i.message}

    @property
    def messages(self) -> Dict[int, str]:
        """The transmit orderwire messages found, by index: their texts."""
        found: Dict[int, str] = {}
        for item in CATALOG.table_items:
            if item.message:
                found.update(self._tables[item.name])
        return found

    @property
    def settings(self) -> Dict[str, Dict[str, SettingValue]]:
        """The settings found, by group and name: a number for a one-byte setting, else bytes."""
        return {name: dict(values) for name, values in self._settings.items()}

    def __getitem__(self, name: str) -> Dict[Any, Any]:
        """One member by kavrel's name or attribute name: table elements, messages or a
        settings group."""
        if not isinstance(name, str):
            raise TypeError(f"ALE map members are named by str, not {type(name).__name__}")
        canonical = _canonical_member(name)
        if canonical in self._tables:
            return dict(self._tables[canonical])
        return dict(self._settings[canonical])

    def __getattr__(self, name: str) -> Dict[Any, Any]:
        if name.startswith("_"):
            raise AttributeError(name)
        return self[name]

    def __dir__(self) -> List[str]:
        extra = [i.attribute for i in CATALOG.table_items] + [g.attribute for g in CATALOG.settings_groups]
        return sorted(set(object.__dir__(self)) | set(extra))

    def to_dict(self) -> Dict[str, Any]:
        """The map as a document in kavrel's keyed form, which `kavrel ale build` reads:
        what the extractions find, by member (`kavrel ale dump` lists the same records in
        map order, and keeps the ones that no append writes again as raw bytes)."""
        document: Dict[str, Any] = {}
        for item in CATALOG.table_items:
            found = self._tables[item.name]
            document[item.name] = {str(i): (v if item.message else v.hex().upper()) for i, v in found.items()}
        for group in CATALOG.settings_groups:
            document[group.name] = {k: (v if isinstance(v, int) else v.hex().upper())
                                    for k, v in self._settings[group.name].items()}
        return document

    def __repr__(self) -> str:
        counts = ", ".join(f"{i.attribute}: {len(self._tables[i.name])}" for i in CATALOG.table_items)
        settings = sum(len(v) for v in self._settings.values())
        return f"<AleMap: {len(self._data)} bytes; {counts}; {settings} settings>"
