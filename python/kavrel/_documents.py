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
from typing import TYPE_CHECKING, Any, Dict, List, Mapping, Sequence, Tuple

from . import _session
from ._catalog import CATALOG, Element, Family
from ._names import did_you_mean
from ._values import decode, encode
from .errors import UnknownNameError

if TYPE_CHECKING:
    from .image import Difference, Image

Edits = List[Tuple[Family, int, List[Tuple[Element, bytes]]]]

_INDEX = re.compile(r"-?[0-9]+")


def dump_slot(image: "Image", family: Family, slot: int, show_secrets: bool) -> Any:
    raws = _session.access(family).get_all(image, slot)
    values = [None if e.secret and not show_secrets else decode(e, r) for e, r in zip(family.elements, raws)]
    if family.shape == "record":
        return {e.name: v for e, v in zip(family.elements, values)}
    if family.shape == "list":
        return values
    return values[0]


def dump_image(image: "Image", show_secrets: bool) -> Dict[str, Any]:
    document: Dict[str, Any] = {}
    for family in CATALOG.families:
        if family.slotted:
            document[family.key] = [dump_slot(image, family, s, show_secrets) for s in range(family.slots)]
        else:
            document[family.key] = dump_slot(image, family, 0, show_secrets)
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


def _slot_edits(family: Family, slot: int, value: Any, truncate: bool, strict: bool, edits: Edits) -> None:
    if value is None:
        return
    where = family.place(slot)
    found: List[Tuple[Element, bytes]] = []

    def add(element: Element, member: Any) -> None:
        if member is not None:
            found.append((element, encode(element, member, family.element_place(slot, element),
                                          truncate=truncate, strict=strict)))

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


def parse_document(document: Any, truncate: bool, strict: bool = True) -> Edits:
    """The edits a document asks for; raises, having changed nothing, when any is bad.
    `strict` takes numbers as JSON does (no bools); Python's own setters pass False."""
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
            _slot_edits(family, 0, value, truncate, strict, edits)
            continue
        for slot, member in _indexed_members(value, key, "an array or an object of slots"):
            if not 0 <= slot < family.slots:
                raise IndexError(f"{key}: index {slot} is out of range: {key} has {family.slots} slots, "
                                 f"0 to {family.slots - 1}")
            _slot_edits(family, slot, member, truncate, strict, edits)
    return edits


def apply_document(image: "Image", document: Any, truncate: bool, strict: bool = True) -> None:
    for family, slot, found in parse_document(document, truncate, strict):
        _session.access(family).edit(image, slot, found)


def _offsets(start: int, end: int) -> str:
    if end - start == 1:
        return f"byte {start} (0x{start:04X})"
    return f"bytes {start} to {end - 1} (0x{start:04X} to 0x{end - 1:04X})"


def diff_images(a: "Image", b: "Image", show_secrets: bool) -> List["Difference"]:
    from .image import Difference, Image

    carried = Image(a.to_bytes())
    differences: List[Difference] = []
    for family in CATALOG.families:
        access = _session.access(family)
        for slot in range(max(family.slots, 1)):
            before = access.get_all(carried, slot)
            after = access.get_all(b, slot)
            edits = []
            for element, old, new in zip(family.elements, before, after):
                if old == new:
                    continue
                place = family.element_place(slot, element)
                if element.secret and not show_secrets:
                    differences.append(Difference(place, None, None))
                else:
                    differences.append(Difference(place, decode(element, old), decode(element, new)))
                edits.append((element, new))
            access.edit(carried, slot, edits)
    # What still differs lies outside all elements, the bytes after a text's first zero included.
    left, right, original = carried.to_bytes(), b.to_bytes(), a.to_bytes()
    position = 0
    while position < len(left):
        if left[position] == right[position]:
            position += 1
            continue
        end = position
        while end < len(left) and left[end] != right[end]:
            end += 1
        differences.append(Difference(_offsets(position, end), original[position:end], right[position:end]))
        position = end
    return differences


def _hex(data: bytes) -> str:
    return " ".join(f"{byte:02X}" for byte in data)


def difference_line(difference: Sequence[Any]) -> str:
    """The difference as kavrel's diff prints it."""
    place, before, after = difference
    if isinstance(before, bytes):
        return f"{place} outside all elements: {_hex(before)} -> {_hex(after)}"
    if before is None and after is None:
        return f"{place}: differs (secret; show_secrets=True shows it)"
    return f"{place}: {json.dumps(before)} -> {json.dumps(after)}"
