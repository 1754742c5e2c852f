"""The documented memory layouts, read from the one description the C and C++ tests read
(tests/documented_layout/documented_layout.c), independently of the library's tables: the regions of
the image and, for every family, where each element's bits or bytes lie.
scripts/test-python prints it as JSON (tests/documented_layout/print_documented_layout.c) into the file
that KAVREL_DOCUMENTED_LAYOUT names.
"""

import json
import os
from dataclasses import dataclass
from typing import Dict, List, Tuple


@dataclass(frozen=True)
class Field:
    name: str
    kind: str      # "unsigned", "signed", "text", "byte"
    byte: int      # offset in the record of the word, text or byte
    bit: int = 0
    bits: int = 0  # numbers; for texts the width in bytes
    width: int = 0


@dataclass(frozen=True)
class Layout:
    areas: Tuple[Tuple[int, int], ...]  # (image offset, slots)
    record_size: int
    fields: Tuple[Field, ...]

    def slot_offset(self, slot: int) -> int:
        for offset, count in self.areas:
            if slot < count:
                return offset + slot * self.record_size
            slot -= count
        raise IndexError(slot)

    @property
    def slots(self) -> int:
        return sum(count for _, count in self.areas)


def _field(number: int, row: dict) -> Field:
    kind, width = row["kind"], row["width"]
    # Elements without a name are reached by number (scan table entries, exclusion zone
    # elements) or are the whole record (the channel label).
    name = row["name"] if row["name"] is not None else ("label" if kind == "text" else str(number))
    if kind == "text":
        return Field(name, kind, row["byte"], 0, 8 * width, width)
    if kind == "byte":
        return Field(name, kind, row["byte"], 0, 8, 1)
    return Field(name, kind, row["byte"], row["bit"], width, 4)


def _documented_layouts() -> Dict[str, Layout]:
    path = os.environ.get("KAVREL_DOCUMENTED_LAYOUT")
    if not path:
        raise RuntimeError("KAVREL_DOCUMENTED_LAYOUT must name the documented layout's JSON "
                           "(scripts/test-python writes it)")
    with open(path, encoding="utf-8") as file:
        families = json.load(file)
    return {key: Layout(tuple((offset, slots) for offset, slots in family["areas"]), family["record_size"],
                        tuple(_field(n, row) for n, row in enumerate(family["elements"])))
            for key, family in families.items()}


LAYOUTS: Dict[str, Layout] = _documented_layouts()

SLOTTED = {"channels", "labels", "selcallin", "selcallout", "idbook", "phonebook", "scantables", "exclusionzones"}
SECRETS = {"PowerOnPin", "ServiceEntryPin", "KillPassword", "ScramblerCode", "HoppingCode", "OEMPrivacyKey"}


# ---- reading and writing a field in plain bytes, the way the documented layout says -----

def field_value(image: bytes, layout: Layout, slot: int, field: Field):
    start = layout.slot_offset(slot) + field.byte
    if field.kind == "text":
        raw = image[start:start + field.width]
        end = raw.find(0)
        return (raw if end < 0 else raw[:end]).decode("latin-1")
    if field.kind == "byte":
        return image[start]
    word = int.from_bytes(image[start:start + 4], "little")
    value = (word >> field.bit) & ((1 << field.bits) - 1)
    if field.kind == "signed" and value >> (field.bits - 1):
        value -= 1 << field.bits
    return value


def store_field(image: bytearray, layout: Layout, slot: int, field: Field, value) -> None:
    start = layout.slot_offset(slot) + field.byte
    if field.kind == "text":
        data = value.encode("latin-1") if isinstance(value, str) else bytes(value)
        image[start:start + field.width] = data[:field.width].ljust(field.width, b"\0")
    elif field.kind == "byte":
        image[start] = value & 0xFF
    else:
        word = int.from_bytes(image[start:start + 4], "little")
        mask = ((1 << field.bits) - 1) << field.bit
        word = (word & ~mask) | ((value << field.bit) & mask)
        image[start:start + 4] = word.to_bytes(4, "little")


def field_bits(layout: Layout, slot: int, field: Field) -> List[Tuple[int, int]]:
    """(image byte, bit mask) of every byte the field covers."""
    start = layout.slot_offset(slot) + field.byte
    if field.kind == "text":
        return [(start + i, 0xFF) for i in range(field.width)]
    if field.kind == "byte":
        return [(start, 0xFF)]
    mask = ((1 << field.bits) - 1) << field.bit
    return [(start + i, (mask >> (8 * i)) & 0xFF) for i in range(4) if (mask >> (8 * i)) & 0xFF]
