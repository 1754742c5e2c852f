"""Writes the package's typed family classes from the catalog (`kavrel elements --json`):
for every family of named elements a record class with each element as a typed attribute
(int or str), and the image's family attributes typed with them. A type checker then
reports a misspelt element or a text given to a number, and help() lists the elements.
The names are those the package uses at run time (kavrel/_names.py)."""

from __future__ import annotations

import importlib.util
import keyword
from pathlib import Path
from typing import Any, Dict, List, Tuple

_NAMES_FILE = Path(__file__).resolve().parents[1] / "kavrel" / "_names.py"
_spec = importlib.util.spec_from_file_location("kavrel_names", _NAMES_FILE)
assert _spec is not None and _spec.loader is not None
_names = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_names)

# The record class a family's class builds on, where it is more than a plain record.
_BASES = {"channels": "LabelledChannel"}


def _notes(catalog: Dict[str, Any]) -> Dict[Tuple[str, str], str]:
    """What an element's doc adds where its name alone would mislead."""
    labels = next(f for f in catalog["families"] if f["key"] == "labels")["slots"]
    return {("channels", "ChannelLabel"): f"an index into the image's {labels} labels (image.labels), not a text; "
                                          "label_text is the text it points at"}


def class_name(attribute: str) -> str:
    """"menu_locks" -> "MenuLocksRecord"."""
    return "".join(word.capitalize() for word in attribute.split("_")) + "Record"


def _attribute(element: Dict[str, Any], family: str) -> str:
    name = _names.snake_case(str(element["name"]))
    if not name.isidentifier() or keyword.iskeyword(name):
        raise ValueError(f"{family}: element {element['name']!r} makes no Python attribute ({name!r})")
    return str(name)


def families_module(catalog: Dict[str, Any]) -> str:
    lines: List[str] = [
        '"""The record class of every family of named elements and the image\'s family attributes,',
        'generated from the catalog (`kavrel elements --json`) by build_support/families.py; do not edit."""',
        "",
        "from __future__ import annotations",
        "",
        "from ._catalog import CATALOG",
        "from ._records import (EntryValues, Entries, LabelledChannel, NumberElement, Record, RecordValues, Slots,",
        "                       TextElement, TextValue, family_help, text_slot)",
        "from ._session import ImageBytes",
        "",
    ]
    lines += [f"_{f['key'].upper()} = CATALOG.family({f['key']!r})" for f in catalog["families"]]
    properties: List[str] = []
    exported: List[str] = []
    notes = _notes(catalog)
    for family in catalog["families"]:
        key = str(family["key"])
        attribute = _names.FAMILY_ATTRIBUTES[key]
        if family["shape"] == "record":
            name = class_name(attribute)
            exported.append(name)
            lines += ["", "", f"class {name}({_BASES.get(key, 'Record')}):", "    __slots__ = ()"]
            seen = set()
            for element in family["elements"]:
                python_name = _attribute(element, key)
                if python_name in seen:
                    raise ValueError(f"{key}: two elements are both {python_name!r}")
                seen.add(python_name)
                kind = "TextElement" if element["kind"] == "text" else "NumberElement"
                note = notes.get((key, str(element["name"])))
                extra = f", {note!r}" if note else ""
                lines.append(f"    {python_name} = {kind}({key!r}, {str(element['name'])!r}{extra})")
            lines += ["", "", f"{name}.__doc__ = family_help(_{key.upper()})"]
            if family["slots"]:
                kind, make = f"Slots[{name}, RecordValues]", f"Slots(self._bytes, _{key.upper()}, {name})"
            else:
                kind, make = name, f"{name}(self._bytes, _{key.upper()}, 0)"
        elif family["shape"] == "list":
            kind, make = "Slots[Entries, EntryValues]", f"Slots(self._bytes, _{key.upper()}, Entries)"
        else:
            kind, make = "Slots[str, TextValue]", f"Slots(self._bytes, _{key.upper()}, text_slot)"
        properties += ["", "    @property", f"    def {attribute}(self) -> {kind}:", f"        return {make}"]
    lines += ["", "", f"__all__ = {exported!r}"]
    lines += ["", "", "class ImageFamilies:", '    """Every family of the image as an attribute."""', "",
              "    __slots__ = ()", "    _bytes: ImageBytes"] + properties
    lines += ["", "", "for _family in CATALOG.families:",
              "    getattr(ImageFamilies, _family.attribute).__doc__ = family_help(_family)", ""]
    return "\n".join(lines)
