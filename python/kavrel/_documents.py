"""Images as kavrel's JSON documents: the dump of every family, the apply of any part of
one, and the diff of two images. The rules are kavrel's, so a document moves between the
package and the command line unchanged:

- a slotted family is a list of slots, or an object keyed by slot index ("7");
- a record is an object of exact element names, an entry list a list of numbers (or an
  object keyed by position), a text slot a string of characters U+0001 to U+00FF;
- None (JSON null) leaves an element as it is; the pins record's secrets dump as None
  unless asked for;
- an unchanged text is not set again, so bytes after its first zero keep their values.
"""

from __future__ import annotations

import json
import re
from typing import Any, Dict, Iterator, List, Mapping, Tuple

from . import _session
from ._catalog import CATALOG, Element, Family
from ._names import did_you_mean
from ._session import ImageBytes
from ._values import decode, encode
from .errors import UnknownNameError

Edits = List[Tuple[Family, int, List[Tuple[Element, bytes]]]]

_INDEX = re.compile(r"-?[0-9]+")


def _slot_values(image: ImageBytes, family: Family, slot: int, show_secrets: bool) -> Tuple[Any, ...]:
    raws = _session.access(family).get_all(image, slot)
    return tuple(None if e.secret and not show_secrets else decode(e, r) for e, r in zip(family.elements, raws))


def _shaped(family: Family, values: Tuple[Any, ...]) -> Any:
    """The slot's values as its document shows them, in objects of its own."""
    if family.shape == "record":
        return {e.name: v for e, v in zip(family.elements, values)}
    if family.shape == "list":
        return list(values)
    return values[0]


def dump_slot(image: ImageBytes, family: Family, slot: int, show_secrets: bool) -> Any:
    return _shaped(family, _slot_values(image, family, slot, show_secrets))


def dump_image(image: ImageBytes, show_secrets: bool) -> Dict[str, Any]:
    """Every family's document. A slot's values depend on its record's bytes alone, so the
    library is asked once for each distinct record of a family: most slots of an image are
    unused and alike. Each slot still gets objects of its own."""
    data = _session.image_bytes(image)
    document: Dict[str, Any] = {}
    for family in CATALOG.families:
        if not family.slotted:
            document[family.key] = dump_slot(image, family, 0, show_secrets)
            continue
        known: Dict[bytes, Tuple[Any, ...]] = {}
        slots = []
        for slot, offset in _slot_spans(family):
            record = data[offset:offset + family.record_size]
            values = known.get(record)
            if values is None:
                values = known[record] = _slot_values(image, family, slot, show_secrets)
            slots.append(_shaped(family, values))
        document[family.key] = slots
    return document


def _shown(value: Any) -> str:
    return json.dumps(value)[:40]


def _index_key(key: object, where: str) -> int:
    if isinstance(key, int) and not isinstance(key, bool):
        return key
    if isinstance(key, str) and _INDEX.fullmatch(key):
        return int(key)
    raise ValueError(f"{where}: {key!r} is not an index (write a number such as \"7\")")


def _indexed_members(value: Any, where: str, expected: str) -> List[Tuple[int, Any]]:
    if isinstance(value, (list, tuple)):
        return list(enumerate(value))
    if isinstance(value, Mapping):
        members: Dict[int, Any] = {}
        for key, member in value.items():
            index = _index_key(key, where)
            if index in members:
                raise ValueError(f"{where}: index {index} appears twice")
            members[index] = member
        return list(members.items())
    raise TypeError(f"{where}: expected {expected}, found {type(value).__name__}")


def _slot_edits(family: Family, slot: int, value: Any, truncate: bool, edits: Edits) -> None:
    if value is None:
        return
    where = family.place(slot)
    found: List[Tuple[Element, bytes]] = []

    def add(element: Element, member: Any) -> None:
        if member is not None:
            found.append((element, encode(element, member, family.element_place(slot, element),
                                          truncate=truncate)))

    if family.shape == "record":
        if not isinstance(value, Mapping):
            raise TypeError(f"{where}: expected an object of elements, found {type(value).__name__}")
        exact = {e.name: e for e in family.elements}
        for name, member in value.items():
            if name not in exact:
                raise UnknownNameError(f"{where}: unknown element {name!r} of {family.key}"
                                       + did_you_mean(str(name), exact))
            add(exact[name], member)
    elif family.shape == "list":
        count = len(family.elements)
        for position, member in _indexed_members(value, where, "an array of numbers"):
            if not 0 <= position < count:
                raise IndexError(f"{where}: position {position} is out of range: an entry of {family.key} "
                                 f"has {count} values, 0 to {count - 1}")
            add(family.elements[position], member)
    else:
        add(family.elements[0], value)
    edits.append((family, slot, found))


def parse_document(document: Any, truncate: bool) -> Edits:
    """The edits a document asks for; raises, having changed nothing, when any is bad."""
    if not isinstance(document, Mapping):
        raise TypeError("expected a mapping with one member per family "
                        f"({CATALOG.families[0].key}, ...), found {type(document).__name__}")
    edits: Edits = []
    keys = [f.key for f in CATALOG.families]
    for key, value in document.items():
        if key not in keys:
            raise UnknownNameError(f"unknown family {key!r}" + did_you_mean(str(key), keys))
        family = CATALOG.family(key)
        if not family.slotted:
            _slot_edits(family, 0, value, truncate, edits)
            continue
        for slot, member in _indexed_members(value, key, "an array or an object of slots"):
            if not 0 <= slot < family.slots:
                raise IndexError(f"{key}: index {slot} is out of range: {key} has {family.slots} slots, "
                                 f"0 to {family.slots - 1}")
            _slot_edits(family, slot, member, truncate, edits)
    return edits


def apply_document(image: ImageBytes, document: Any, truncate: bool) -> None:
    for family, slot, found in parse_document(document, truncate):
        _session.access(family).edit(image, slot, found)


def _offsets(start: int, end: int) -> str:
    if end - start == 1:
        return f"byte {start} (0x{start:04X})"
    return f"bytes {start} to {end - 1} (0x{start:04X} to 0x{end - 1:04X})"


class Difference(Tuple[str, Any, Any]):
    """One difference between two images: kavrel's path of the element (or the bytes
    outside all elements) with the value before and after."""

    __slots__ = ()

    def __new__(cls, place: str, before: Any, after: Any) -> "Difference":
        return super().__new__(cls, (place, before, after))  # type: ignore[arg-type]

    @property
    def place(self) -> str:
        return str(self[0])

    @property
    def before(self) -> Any:
        return self[1]

    @property
    def after(self) -> Any:
        return self[2]

    def __str__(self) -> str:
        return difference_line(self)

    def __repr__(self) -> str:
        return f"Difference({self.place!r}, {self.before!r}, {self.after!r})"


def _slot_spans(family: Family) -> Iterator[Tuple[int, int]]:
    """(slot, image offset of its record) for every slot of the family."""
    slot = 0
    for offset, count in family.areas:
        for number in range(count):
            yield slot, offset + number * family.record_size
            slot += 1


def _differing_slots(left: bytes, right: bytes) -> List[Tuple[Family, int]]:
    found = []
    for family in CATALOG.families:
        size = family.record_size
        for slot, offset in _slot_spans(family):
            if left[offset:offset + size] != right[offset:offset + size]:
                found.append((family, slot))
    return found


def diff_images(a: ImageBytes, b: ImageBytes, show_secrets: bool) -> List[Difference]:
    """Every element that differs, then the stretches of bytes outside all elements that
    differ. The bytes are compared first; the library is asked only about the slots whose
    records differ."""
    original, right = _session.image_bytes(a), _session.image_bytes(b)
    if original == right:
        return []
    slots = _differing_slots(original, right)
    before = [_session.access(family).get_all(a, slot) for family, slot in slots]
    after = [_session.access(family).get_all(b, slot) for family, slot in slots]
    carried = ImageBytes(original)
    differences: List[Difference] = []
    for (family, slot), old_values, new_values in zip(slots, before, after):
        edits = []
        for element, old, new in zip(family.elements, old_values, new_values):
            if old == new:
                continue
            place = family.element_place(slot, element)
            if element.secret and not show_secrets:
                differences.append(Difference(place, None, None))
            else:
                differences.append(Difference(place, decode(element, old), decode(element, new)))
            edits.append((element, new))
        _session.access(family).edit(carried, slot, edits)
    # What still differs lies outside all elements, the bytes after a text's first zero included.
    left = _session.image_bytes(carried)
    for start, end in _differing_stretches(left, right):
        differences.append(Difference(_offsets(start, end), original[start:end], right[start:end]))
    return differences


def _differing_stretches(left: bytes, right: bytes, block: int = 256) -> List[Tuple[int, int]]:
    """[start, end) of every run of differing bytes; equal blocks are passed over whole."""
    stretches: List[Tuple[int, int]] = []
    for base in range(0, len(left), block):
        if left[base:base + block] == right[base:base + block]:
            continue
        for position in range(base, min(base + block, len(left))):
            if left[position] == right[position]:
                continue
            if stretches and stretches[-1][1] == position:
                stretches[-1] = (stretches[-1][0], position + 1)
            else:
                stretches.append((position, position + 1))
    return stretches


def _hex(data: bytes) -> str:
    return " ".join(f"{byte:02X}" for byte in data)


def difference_line(difference: Tuple[str, Any, Any]) -> str:
    """The difference as kavrel's diff prints it."""
    place, before, after = difference
    if isinstance(before, bytes):
        return f"{place} outside all elements: {_hex(before)} -> {_hex(after)}"
    if before is None and after is None:
        return f"{place}: differs (secret; show_secrets=True shows it)"
    return f"{place}: {json.dumps(before)} -> {json.dumps(after)}"
