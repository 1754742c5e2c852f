"""Building an ALE map from one of kavrel's ALE documents, through the library's appends.

Two forms, as `kavrel ale build` reads them:

- `{"Records": [...]}`, what `kavrel ale dump` and AleMap.to_dict() write: the map in
  order, one member per entry (`{"ScanListElement": {"7": "..."}}`, a whole settings
  group), and raw bytes (`{"Raw": "...", "Reason": "..."}`) copied in where they stand;
- the keyed form: the members at the top, each with any number of elements, appended in
  one fixed order (the tables, the messages, then the settings groups, each table by
  ascending index).

Table elements are keyed by index (0 to 255) with their other data bytes in hexadecimal
(or bytes); a message is its text, one character per byte; a one-byte setting is a number,
a longer one its bytes in hexadecimal. Everything is checked before anything is appended.
"""

from __future__ import annotations

import ctypes
import re
import string
from typing import Any, Dict, List, Mapping, Optional, Tuple

from ._catalog import CATALOG, Element, SettingsGroup, TableItem
from ._library import LOCK, library
from ._names import did_you_mean
from ._values import encode
from .errors import UnknownNameError

CAPACITY = CATALOG.ale_capacity
RECORDS, RAW, REASON = "Records", "Raw", "Reason"
_HEX = re.compile(r"(?:[0-9A-Fa-f]{2})*")
_BYTE = Element(name="", kind="byte", bits=8, width=1, secret=False, position=0, attribute="")

# One step of a build: the export that appends the data (None: raw bytes copied in), the
# data, and the bytes it adds to the map.
Step = Tuple[Optional[str], bytes, int]


def message_room(item: TableItem) -> int:
    """Bytes of a message's text that an extraction returns (after its index and length)."""
    return item.data_length - 2


def record_size(data_bytes: int) -> int:
    """Bytes of the record that an append of that many data bytes writes."""
    return 2 * data_bytes + 14


def text_of(data: bytes) -> str:
    """Bytes as a document's text: one character per byte."""
    return data.decode("latin-1")


def member_names() -> List[str]:
    return [i.name for i in CATALOG.table_items] + [g.name for g in CATALOG.settings_groups]


def canonical_member(name: str) -> str:
    """kavrel's name of a member given by that name or its attribute name."""
    for item in CATALOG.table_items:
        if name in (item.name, item.attribute):
            return item.name
    for group in CATALOG.settings_groups:
        if name in (group.name, group.attribute):
            return group.name
    attributes = [i.attribute for i in CATALOG.table_items] + [g.attribute for g in CATALOG.settings_groups]
    raise UnknownNameError(f"unknown member {name!r}" + did_you_mean(name, member_names() + attributes))


def _hex_bytes(value: Any, length: int, where: str) -> bytes:
    if isinstance(value, (bytes, bytearray, memoryview)):
        data = bytes(value)
    elif isinstance(value, str):
        if not _HEX.fullmatch(value):
            bad = next((i for i, c in enumerate(value) if c not in string.hexdigits), None)
            found = (f"{value[bad]!r} at position {bad} is no hexadecimal digit" if bad is not None
                     else f"found {len(value)} digits, an odd number")
            raise ValueError(f"{where}: expected {length} bytes as {2 * length} hexadecimal digits; {found} "
                             f"(the text begins {value[:40]!r})")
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


def _text_bytes(value: Any, where: str, what: str) -> bytes:
    if isinstance(value, str):
        if any(ord(c) > 0xFF for c in value):
            raise ValueError(f"{where}: expected {what} as a text of characters U+0000 to U+00FF")
        return value.encode("latin-1")
    if isinstance(value, (bytes, bytearray, memoryview)):
        return bytes(value)
    raise TypeError(f"{where}: expected {what} as a str or bytes, found {type(value).__name__}")


def _mapping(value: Any, where: str) -> Mapping[Any, Any]:
    if not isinstance(value, Mapping):
        raise TypeError(f"{where}: expected a mapping, found {type(value).__name__}")
    return value


def _item_steps(item: TableItem, members: Any, where: str) -> List[Step]:
    elements: Dict[int, bytes] = {}
    for key, value in _mapping(members, where).items():
        place = f"{where}[{key}]"
        index = _element_index(key, place)
        if index in elements:
            raise ValueError(f"{place}: index {index} appears twice")
        if item.message:
            text = _text_bytes(value, place, "the message")
            if len(text) > message_room(item):
                raise ValueError(f"{place}: message of {len(text)} bytes is longer than the "
                                 f"{message_room(item)} bytes an extraction returns")
            elements[index] = bytes([index, len(text)]) + text
        else:
            elements[index] = bytes([index]) + _hex_bytes(value, item.data_length - 1, place)
    return [(item.append, elements[i], record_size(len(elements[i]))) for i in sorted(elements)]  # ascending index, as a dump lists them


def _group_steps(group: SettingsGroup, members: Any, where: str) -> List[Step]:
    settings = _mapping(members, where)
    if not settings:
        return []  # as a dump shows a group that the map does not hold
    names = [row.name for row in group.rows]
    for key in settings:
        if key not in names:
            raise UnknownNameError(f"{where}: unknown setting {key!r}" + did_you_mean(str(key), names))
    block = b""
    for row in group.rows:
        place = f"{where}.{row.name}"
        if row.name not in settings:
            raise ValueError(f"{place}: missing; a group is appended whole, so give every one of its settings")
        value = settings[row.name]
        if row.length == 1 and isinstance(value, int) and not isinstance(value, bool):
            block += encode(_BYTE, value, place)
        else:
            block += _hex_bytes(value, row.length, place)
    return [(group.append, block, sum(record_size(row.length) for row in group.rows))]


def _member_steps(name: str, value: Any, where: str) -> List[Step]:
    for item in CATALOG.table_items:
        if item.name == name:
            return _item_steps(item, value, where)
    for group in CATALOG.settings_groups:
        if group.name == name:
            return _group_steps(group, value, where)
    try:
        hint = f"; did you mean {canonical_member(name)}?"  # an attribute name, where kavrel's is needed
    except UnknownNameError:
        hint = did_you_mean(name, member_names())
    raise UnknownNameError(f"{where}: unknown member {name!r}" + hint)


def _entry_steps(entry: Any, where: str) -> List[Step]:
    entry = _mapping(entry, where)
    if RAW in entry:
        for key, value in entry.items():
            if key not in (RAW, REASON):
                raise ValueError(f"{where}.{key}: a raw entry holds only {RAW} and {REASON}")
            if not isinstance(value, str):
                raise TypeError(f"{where}.{key}: expected a text")
        raw = _text_bytes(entry[RAW], f"{where}.{RAW}", "raw bytes")
        return [(None, raw, len(raw))]
    if len(entry) != 1:
        raise ValueError(f"{where}: an entry holds one member (one record or one group), or {RAW} bytes; "
                         f"this one holds {len(entry)}")
    (name, value), = entry.items()
    if not isinstance(name, str):
        raise TypeError(f"{where}: member names are str, not {type(name).__name__}")
    return _member_steps(name, value, f"{where}.{name}")


def _records_steps(document: Mapping[str, Any]) -> List[Step]:
    if len(document) != 1:
        raise ValueError(f"{RECORDS} lists the whole map in order; give the other members inside it")
    records = document[RECORDS]
    if not isinstance(records, (list, tuple)):
        raise TypeError(f"{RECORDS}: expected a list of entries, found {type(records).__name__}")
    steps: List[Step] = []
    for number, entry in enumerate(records):
        steps += _entry_steps(entry, f"{RECORDS}[{number}]")
    return steps


def _keyed_steps(given: Dict[str, Any]) -> List[Step]:
    steps: List[Step] = []
    for name in member_names():  # the tables, the messages, then the groups
        if name in given:
            steps += _member_steps(name, given[name], name)
    return steps


def plan(document: Optional[Mapping[str, Any]], members: Mapping[str, Any]) -> List[Step]:
    """The appends the document and the members by name ask for, in map order."""
    if document is not None and not isinstance(document, Mapping):
        raise TypeError(f"an ALE document is a mapping, not {type(document).__name__}")
    if document is not None and RECORDS in document:
        if members:
            raise ValueError(f"{RECORDS} lists the whole map in order; give the other members inside it")
        return _records_steps(document)
    given: Dict[str, Any] = {}
    for name, value in list((document or {}).items()) + list(members.items()):
        if not isinstance(name, str):
            raise TypeError(f"member names are str, not {type(name).__name__}")
        canonical = canonical_member(name)
        if canonical in given:
            raise ValueError(f"{canonical} is given twice")
        given[canonical] = value
    return _keyed_steps(given)


def build_map(document: Optional[Mapping[str, Any]], members: Mapping[str, Any]) -> bytes:
    """The bytes of the map that the document describes."""
    steps = plan(document, members)
    needed = sum(size for _, _, size in steps)
    if needed > CAPACITY:
        raise ValueError(f"the map would take {needed} bytes, more than its {CAPACITY}")
    lib = library()
    buffer = ctypes.create_string_buffer(CAPACITY)
    with LOCK:
        lib._ClearALEMemoryMap()
        for export, data, _ in steps:
            if export is None:
                size = lib._GetALEMemoryMap(buffer)
                joined = buffer.raw[:size] + data
                lib._SetALEMemoryMap(joined, len(joined))
            else:
                getattr(lib, export)(data)
        size = lib._GetALEMemoryMap(buffer)
        return buffer.raw[:size]
