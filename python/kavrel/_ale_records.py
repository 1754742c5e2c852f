"""An ALE map read as the list of what it holds, in map order, without losing a byte.

A record is the marker byte FF, twelve header characters (group, item, class code and
format code as hexadecimal byte pairs), the data as hexadecimal pairs and the byte 00. A
record is named only when an append of the library would write exactly its bytes again:
upper-case digits, a known item, the item's class and format codes, the item's data length
(for a message: its length byte plus two, at most what an extraction returns), the first
with its key in the map, and, for a setting, inside a whole block of its group in block
order (a group is appended whole). Everything else is raw, with the reason: a damaged or
foreign record, a duplicate key, bytes between records, a record cut off at the map's end.
These are kavrel's rules, so the package and `kavrel ale dump` name the same records.
"""

from __future__ import annotations

import re
from dataclasses import dataclass
from typing import Dict, List, Optional, Set, Tuple

from ._catalog import CATALOG, SettingsGroup, TableItem

MARKER = 0xFF
TERMINATOR = 0x00
SETTINGS_FORMAT_CODE = 2  # the format code of every settings record an append writes
HEADER_CHARACTERS = 12
_NOT_UPPER_HEX = re.compile(rb"[^0-9A-F]")


@dataclass(frozen=True)
class Entry:
    """The bytes map[offset:offset + size]: a named element (item and index), a named
    settings block (group), or raw bytes (reason)."""
    offset: int
    size: int
    item: Optional[TableItem] = None
    index: int = 0
    group: Optional[SettingsGroup] = None
    reason: str = ""
    known: bool = False  # a record whose header names a known item, named or not
    row: int = 0         # while blocks are gathered: a single setting's row in its group

    @property
    def raw(self) -> bool:
        return self.item is None and self.group is None


def _raw(offset: int, size: int, reason: str, known: bool = False) -> Entry:
    return Entry(offset, size, reason=reason, known=known)


_TABLES: Dict[Tuple[int, int], TableItem] = {(i.group, i.item): i for i in CATALOG.table_items}
_SETTINGS: Dict[Tuple[int, int], Tuple[SettingsGroup, int]] = {
    (g.group, r.item): (g, row) for g in CATALOG.settings_groups for row, r in enumerate(g.rows)}


def _record(data: bytes, offset: int, size: int) -> Entry:
    """The record from its marker to its terminator, named or raw."""
    body = data[offset + 1:offset + size - 1]
    if len(body) < HEADER_CHARACTERS:
        return _raw(offset, size, f"header cut short: {len(body)} characters, a header takes {HEADER_CHARACTERS}")
    if len(body) % 2:
        return _raw(offset, size, "an odd number of hexadecimal characters")
    bad = _NOT_UPPER_HEX.search(body)
    if bad is not None:
        if body[bad.start()] in b"abcdef":
            return _raw(offset, size, "lower-case hexadecimal digits, where an append writes upper case")
        return _raw(offset, size, f"byte {bad.start() + 1} of the record is not a hexadecimal digit")
    decoded = bytes.fromhex(body.decode("ascii"))
    group, item, class_code, format_code = decoded[0] << 8 | decoded[1], decoded[2] << 8 | decoded[3], \
        decoded[4], decoded[5]
    payload = decoded[6:]

    def codes(expected_class: int, expected_format: int) -> str:
        if class_code != expected_class:
            return f"class code {class_code}, where an append writes {expected_class}"
        if format_code != expected_format:
            return f"format code {format_code}, where an append writes {expected_format}"
        return ""

    def wrong_length(name: str, takes: str) -> Entry:
        return _raw(offset, size, f"wrong length: {len(payload)} data bytes, {name} takes {takes}", True)

    table = _TABLES.get((group, item))
    if table is not None:
        problem = codes(table.class_code, table.format_code)
        if problem:
            return _raw(offset, size, problem, True)
        if not table.message and len(payload) != table.data_length:
            return wrong_length(table.name, str(table.data_length))
        if table.message and (len(payload) < 2 or len(payload) != payload[1] + 2 or len(payload) > table.data_length):
            return wrong_length(table.name, f"its length byte + 2, at most {table.data_length}")
        return Entry(offset, size, item=table, index=payload[0], known=True)
    setting = _SETTINGS.get((group, item))
    if setting is not None:
        settings_group, row = setting
        problem = codes(settings_group.class_code, SETTINGS_FORMAT_CODE)
        if problem:
            return _raw(offset, size, problem, True)
        length = settings_group.rows[row].length
        if len(payload) != length:
            return wrong_length(settings_group.rows[row].name, str(length))
        return Entry(offset, size, group=settings_group, known=True, row=row)
    return _raw(offset, size, f"unknown item: group {group}, item {item}")


def _cut(data: bytes) -> List[Entry]:
    """The map cut into records and the bytes around them, in order."""
    entries: List[Entry] = []
    position, end_of_map = 0, len(data)
    while position < end_of_map:
        if data[position] != MARKER:
            end = data.find(MARKER, position)
            end = end_of_map if end < 0 else end
            entries.append(_raw(position, end - position, "stray bytes outside any record"))
            position = end
            continue
        terminator, marker = data.find(TERMINATOR, position + 1), data.find(MARKER, position + 1)
        if terminator < 0 and marker < 0:
            entries.append(_raw(position, end_of_map - position, "cut off: the map ends before its terminator"))
            position = end_of_map
        elif marker >= 0 and (terminator < 0 or marker < terminator):
            entries.append(_raw(position, marker - position, "no terminator before the next record's marker"))
            position = marker
        else:
            entries.append(_record(data, position, terminator + 1 - position))
            position = terminator + 1
    return entries


def _blocks(records: List[Entry]) -> List[Entry]:
    """Single settings gathered into the whole blocks of their groups; a setting outside a
    whole block, in block order, is raw."""
    entries: List[Entry] = []
    i = 0
    while i < len(records):
        entry = records[i]
        if entry.group is None:
            entries.append(entry)
            i += 1
            continue
        rows = len(entry.group.rows)
        whole = entry.row == 0 and i + rows <= len(records) and all(
            records[i + k].group is entry.group and records[i + k].row == k for k in range(1, rows))
        if not whole:
            entries.append(_raw(entry.offset, entry.size, f"a setting outside a whole {entry.group.name} block "
                                "(a group is appended whole, its settings in block order)", True))
            i += 1
            continue
        last = records[i + rows - 1]
        entries.append(Entry(entry.offset, last.offset + last.size - entry.offset, group=entry.group, known=True))
        i += rows
    return entries


def read_entries(data: bytes) -> List[Entry]:
    """The map's entries in map order; together they cover every byte of the map once. The
    first record with a key is named, a later one with the same key is raw."""
    entries = _blocks(_cut(data))
    elements: Set[Tuple[str, int]] = set()
    groups: Set[str] = set()
    for position, entry in enumerate(entries):
        if entry.item is not None:
            key = (entry.item.name, entry.index)
            if key in elements:
                entries[position] = _raw(entry.offset, entry.size, f"duplicate key: {entry.item.name}[{entry.index}] "
                                         "comes earlier in the map", True)
            elements.add(key)
        elif entry.group is not None:
            if entry.group.name in groups:
                entries[position] = _raw(entry.offset, entry.size, f"duplicate key: a {entry.group.name} block "
                                         "comes earlier in the map", True)
            groups.add(entry.group.name)
    return entries
