"""The families of the E2 image and the items of the ALE map, as the library's own layout
tables describe them (read from _catalog.json, which the build takes from
`kavrel elements --json`), and the exports through which each family's values move."""

from __future__ import annotations

import json
from dataclasses import dataclass, field
from pathlib import Path
from typing import Any, Dict, Optional, Tuple

from ._names import FAMILY_ATTRIBUTES, did_you_mean, snake_case
from .errors import UnknownNameError


@dataclass(frozen=True)
class Element:
    name: str        # exact element name; for list shapes "0", "1", ...
    kind: str        # "unsigned" | "signed" | "text" | "byte"
    bits: int        # width in bits (8 per byte for a text)
    width: int       # bytes one get delivers and one set reads
    secret: bool
    position: int    # place in its family's table
    attribute: str   # the Python attribute name

    @property
    def is_text(self) -> bool:
        return self.kind == "text"


@dataclass(frozen=True)
class Exports:
    """Export names of one family, as the catalog gives them. Records pass an element name,
    lists an entry number, a text family nothing; `read`/`write` None: edited in place in
    the image."""
    read: Optional[str]
    write: Optional[str]
    get: str
    set: str

    @staticmethod
    def of(raw: Dict[str, Any]) -> "Exports":
        read, write = raw.get("read"), raw.get("write")
        return Exports(read=None if read is None else str(read), write=None if write is None else str(write),
                       get=str(raw["get"]), set=str(raw["set"]))

    def names(self) -> Tuple[str, ...]:
        return tuple(name for name in (self.read, self.write, self.get, self.set) if name is not None)


@dataclass(frozen=True)
class Family:
    key: str          # kavrel's key in paths and documents: "channels"
    attribute: str    # the Python attribute on Image: "menu_locks"
    description: str
    slots: int        # 0: a single record addressed without an index
    shape: str        # "record" | "list" | "text"
    record_size: int  # bytes of one slot's record in the image
    areas: Tuple[Tuple[int, int], ...]  # (image offset, slots) of each run of records
    elements: Tuple[Element, ...]
    exports: Exports
    by_name: Dict[str, Element] = field(repr=False, compare=False)

    @property
    def slotted(self) -> bool:
        return self.slots > 0

    def place(self, slot: int) -> str:
        return f"{self.key}[{slot}]" if self.slotted else self.key

    def element_place(self, slot: int, element: Element) -> str:
        if self.shape == "record":
            return f"{self.place(slot)}.{element.name}"
        if self.shape == "list":
            return f"{self.place(slot)}[{element.name}]"
        return self.place(slot)

    def element(self, name: str, where: str) -> Element:
        """The element of that exact name or Python attribute name."""
        found = self.by_name.get(name)
        if found is None:
            raise UnknownNameError(f"{where}: unknown element {name!r} of {self.key}"
                                   + did_you_mean(name, [e.name for e in self.elements]
                                                  + [e.attribute for e in self.elements]))
        return found


@dataclass(frozen=True)
class SettingRow:
    name: str          # "ScanRate"
    length: int
    extract: str       # its export: "ExtractScanRate"
    item: int          # the item number its record's header carries


@dataclass(frozen=True)
class SettingsGroup:
    name: str          # kavrel's key in documents: "SystemSettings"
    attribute: str     # "system_settings"
    rows: Tuple[SettingRow, ...]
    append: str        # the export that appends the block
    group: int         # the group number its records' headers carry
    class_code: int


@dataclass(frozen=True)
class TableItem:
    name: str          # kavrel's key in documents: "AddressTableElement"
    attribute: str     # "address_table"
    data_length: int   # bytes of an element; for a message the room an extraction fills
    message: bool      # appended with data byte 1 + 2 bytes, extracted at any length
    append: str
    extract: str
    group: int         # the group and item numbers, class and format codes of its records' headers
    item: int
    class_code: int
    format_code: int


@dataclass(frozen=True)
class Catalog:
    image_size: int
    families: Tuple[Family, ...]
    ale_capacity: int
    table_items: Tuple[TableItem, ...]
    settings_groups: Tuple[SettingsGroup, ...]

    def family(self, key: str) -> Family:
        for family in self.families:
            if key in (family.key, family.attribute):
                return family
        raise UnknownNameError(f"unknown family {key!r}" + did_you_mean(
            key, [f.key for f in self.families] + [f.attribute for f in self.families]))


def _element(raw: Dict[str, Any], position: int, shape: str) -> Element:
    name = str(raw["name"])
    attribute = name if shape != "record" else snake_case(name)
    return Element(name=name, kind=str(raw["kind"]), bits=int(raw["bits"]), width=int(raw["width"]),
                   secret=bool(raw.get("secret", False)), position=position, attribute=attribute)


def _family(raw: Dict[str, Any]) -> Family:
    key = str(raw["key"])
    if key not in FAMILY_ATTRIBUTES:
        raise RuntimeError(f"kavrel: the catalog has a family {key!r} that the package does not know")
    attribute = FAMILY_ATTRIBUTES[key]
    exports = Exports.of(raw["exports"])
    shape = str(raw["shape"])
    elements = tuple(_element(e, i, shape) for i, e in enumerate(raw["elements"]))
    by_name: Dict[str, Element] = {}
    for element in elements:
        for name in dict.fromkeys((element.name, element.attribute)):
            if name in by_name:
                raise RuntimeError(f"kavrel: two elements of {key} are both called {name!r}")
            by_name[name] = element
    return Family(key=key, attribute=attribute, description=str(raw.get("description", "")),
                  slots=int(raw["slots"]), shape=shape, record_size=int(raw["record_size"]),
                  areas=tuple((int(a["image_offset"]), int(a["slots"])) for a in raw["areas"]),
                  elements=elements, exports=exports, by_name=by_name)


def _without_suffix(name: str, suffix: str) -> str:
    return name[: -len(suffix)] if name.endswith(suffix) else name


def _load() -> Catalog:
    raw = json.loads((Path(__file__).resolve().parent / "_catalog.json").read_text(encoding="utf-8"))
    if raw.get("format") != "kavrel-elements" or raw.get("version") != 1:
        raise RuntimeError("kavrel: _catalog.json is not a kavrel-elements catalog of version 1")
    families = tuple(_family(f) for f in raw["families"])
    missing = set(FAMILY_ATTRIBUTES) - {f.key for f in families}
    if missing:
        raise RuntimeError(f"kavrel: the catalog lacks the families {sorted(missing)}")
    ale = raw["ale"]
    items = tuple(TableItem(name=str(i["key"]), attribute=snake_case(_without_suffix(str(i["key"]), "Element")),
                            data_length=int(i["data_length"]), message=i["rule"] == "message",
                            append=str(i["append"]), extract=str(i["extract"]), group=int(i["group"]),
                            item=int(i["item"]), class_code=int(i["class_code"]),
                            format_code=int(i["format_code"]))
                  for i in ale["items"])
    groups = tuple(SettingsGroup(name=str(g["key"]), attribute=snake_case(str(g["key"])),
                                 rows=tuple(SettingRow(str(r["name"]), int(r["length"]), str(r["extract"]),
                                                       int(r["item"]))
                                            for r in g["settings"]),
                                 append=str(g["append"]), group=int(g["group"]),
                                 class_code=int(g["class_code"]))
                   for g in ale["settings_groups"])
    return Catalog(image_size=int(raw["image_size"]), families=families, ale_capacity=int(ale["capacity"]),
                   table_items=items, settings_groups=groups)


CATALOG = _load()
