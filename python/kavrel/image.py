"""The E2 image: 32,768 bytes of the radio's memory, edited family by family.

    image = Image.load("radio.bin")
    image.channels[7].rx_frequency = 14_300_000
    image.settings.scan_table3_label = "BEACONS"
    image.save("edited.bin")

Every value moves through the library's exports, as a host's do. Each Image owns its bytes;
the library holds one image per process and the session (see _session) moves the bytes
only when another Image is used.
"""

from __future__ import annotations

import operator
from typing import (Any, Dict, Generic, Iterator, List, Mapping, Optional, Sequence, Tuple, TypeVar, Union,
                    overload)

from . import _documents, _session
from ._catalog import CATALOG, Element, Family
from ._files import PathLike, read_file, write_atomically
from ._values import Value, decode, encode

IMAGE_SIZE = CATALOG.image_size


def _slot_index(family: Family, index: object) -> int:
    try:
        slot = operator.index(index)  # type: ignore[arg-type]
    except TypeError:
        raise TypeError(f"{family.key} indexes are integers, not {type(index).__name__}") from None
    if slot < 0:
        slot += family.slots
    if not 0 <= slot < family.slots:
        raise IndexError(f"{family.key} index {index} is out of range: {family.key} has "
                         f"{family.slots} slots, 0 to {family.slots - 1}")
    return slot


class Record:
    """One slot of a family of named elements (a channel, the settings record, ...).

    Elements are attributes in snake_case (`rx_frequency`) and items by their exact names
    (`record["RXFrequency"]`); both read and set through the library at once."""

    __slots__ = ("_image", "_family", "_slot")
    _image: "Image"
    _family: Family
    _slot: int

    def __init__(self, image: "Image", family: Family, slot: int) -> None:
        object.__setattr__(self, "_image", image)
        object.__setattr__(self, "_family", family)
        object.__setattr__(self, "_slot", slot)

    @property
    def place(self) -> str:
        """kavrel's path of this slot: "channels[7]", "settings"."""
        return self._family.place(self._slot)

    def _element(self, name: str) -> Element:
        found = self._family.by_name.get(name)
        return found if found is not None else self._family.element(name, self.place)

    def __getitem__(self, name: str) -> Any:
        if not isinstance(name, str):
            raise TypeError(f"{self.place}: elements are named by str, not {type(name).__name__}")
        element = self._element(name)
        return decode(element, _session.access(self._family).get(self._image, self._slot, element))

    def __setitem__(self, name: str, value: Value) -> None:
        if not isinstance(name, str):
            raise TypeError(f"{self.place}: elements are named by str, not {type(name).__name__}")
        element = self._element(name)
        raw = encode(element, value, self._family.element_place(self._slot, element))
        _session.access(self._family).edit(self._image, self._slot, [(element, raw)])

    def __getattr__(self, name: str) -> Any:
        if name.startswith("__"):
            raise AttributeError(name)
        return self[name]

    def __setattr__(self, name: str, value: Any) -> None:
        self[name] = value

    def keys(self) -> List[str]:
        """The exact element names, in the layout's order."""
        return [e.name for e in self._family.elements]

    def __iter__(self) -> Iterator[str]:
        return iter(self.keys())

    def __len__(self) -> int:
        return len(self._family.elements)

    def __contains__(self, name: object) -> bool:
        return isinstance(name, str) and name in self._family.by_name

    def __dir__(self) -> List[str]:
        return sorted(set(object.__dir__(self)) | {e.attribute for e in self._family.elements})

    def to_dict(self, show_secrets: bool = False) -> Dict[str, Any]:
        """{element name: value} as kavrel's dump shows the slot; secrets None unless asked."""
        values: Dict[str, Any] = _documents.dump_slot(self._image, self._family, self._slot, show_secrets)
        return values

    def update(self, values: Mapping[str, Any], truncate: bool = False) -> None:
        """Sets several elements in one read and write; nothing is set if any value is bad."""
        _documents.apply_document(self._image, {self._family.key: self._slot_document(values)}, truncate,
                                  strict=False)

    def _slot_document(self, values: Mapping[str, Any]) -> Any:
        named = {self._element(k).name: v for k, v in values.items()}
        return {str(self._slot): named} if self._family.slotted else named

    def __repr__(self) -> str:
        secret = {e.name for e in self._family.elements if e.secret}
        values = ", ".join(f"{k}=<secret>" if k in secret else f"{k}={v!r}" for k, v in self.to_dict().items())
        return f"<{self.place}: {values}>"


class Entries(Sequence[int]):
    """The numbered 32-bit entries of one scan table or one exclusion zone."""

    __slots__ = ("_image", "_family", "_slot")

    def __init__(self, image: "Image", family: Family, slot: int) -> None:
        self._image = image
        self._family = family
        self._slot = slot

    @property
    def place(self) -> str:
        return self._family.place(self._slot)

    def __len__(self) -> int:
        return len(self._family.elements)

    def _position(self, index: object) -> int:
        try:
            position = operator.index(index)  # type: ignore[arg-type]
        except TypeError:
            raise TypeError(f"{self.place}: positions are integers, not {type(index).__name__}") from None
        count = len(self._family.elements)
        if position < 0:
            position += count
        if not 0 <= position < count:
            raise IndexError(f"{self.place}: position {index} is out of range: an entry of "
                             f"{self._family.key} has {count} values, 0 to {count - 1}")
        return position

    @overload
    def __getitem__(self, index: int) -> int: ...
    @overload
    def __getitem__(self, index: slice) -> List[int]: ...

    def __getitem__(self, index: Union[int, slice]) -> Union[int, List[int]]:
        if isinstance(index, slice):
            return [int(v) for v in self._values()][index]
        element = self._family.elements[self._position(index)]
        return int(decode(element, _session.access(self._family).get(self._image, self._slot, element)))

    def __iter__(self) -> Iterator[int]:
        return iter(self[:])  # one slot read for all entries

    def _values(self) -> List[Value]:
        raws = _session.access(self._family).get_all(self._image, self._slot)
        return [decode(e, r) for e, r in zip(self._family.elements, raws)]

    def __setitem__(self, index: Union[int, slice], value: Any) -> None:
        if isinstance(index, slice):
            positions = range(len(self))[index]
            values = list(value)
            if len(values) != len(positions):
                raise ValueError(f"{self.place}: {len(values)} values for {len(positions)} positions; "
                                 "the number of entries is fixed")
        else:
            positions, values = range(self._position(index), self._position(index) + 1), [value]
        edits = []
        for position, item in zip(positions, values):
            element = self._family.elements[position]
            edits.append((element, encode(element, item, self._family.element_place(self._slot, element))))
        _session.access(self._family).edit(self._image, self._slot, edits)

    def __eq__(self, other: object) -> bool:
        if isinstance(other, (Entries, list, tuple)):
            return list(self) == list(other)
        return NotImplemented

    def __repr__(self) -> str:
        return f"<{self.place}: {[int(v) for v in self._values()]}>"


Item = TypeVar("Item")


class Slots(Generic[Item], Sequence[Item]):
    """The slots of one family: indexes, negative ones and slices as for a list, iteration."""

    __slots__ = ("_image", "_family")

    def __init__(self, image: "Image", family: Family) -> None:
        self._image = image
        self._family = family

    def __len__(self) -> int:
        return self._family.slots

    def _item(self, slot: int) -> Any:
        if self._family.shape == "record":
            return Record(self._image, self._family, slot)
        if self._family.shape == "list":
            return Entries(self._image, self._family, slot)
        element = self._family.elements[0]
        return decode(element, _session.access(self._family).get(self._image, slot, element))

    @overload
    def __getitem__(self, index: int) -> Item: ...
    @overload
    def __getitem__(self, index: slice) -> List[Item]: ...

    def __getitem__(self, index: Union[int, slice]) -> Union[Item, List[Item]]:
        if isinstance(index, slice):
            return [self._item(slot) for slot in range(self._family.slots)[index]]
        return self._item(_slot_index(self._family, index))  # type: ignore[no-any-return]

    def __setitem__(self, index: int, value: Any) -> None:
        """A text slot takes a text, an entry list a sequence of all its numbers, a record a
        mapping of the elements to set."""
        slot = _slot_index(self._family, index)
        if self._family.shape == "text":
            document: Any = value
        elif self._family.shape == "list":
            if isinstance(value, (str, bytes, Mapping)) or not isinstance(value, (Sequence, Entries)):
                raise TypeError(f"{self._family.place(slot)}: expected a sequence of "
                                f"{len(self._family.elements)} integers")
            document = list(value)
            if len(document) != len(self._family.elements):
                raise ValueError(f"{self._family.place(slot)}: {len(document)} values, an entry of "
                                 f"{self._family.key} has {len(self._family.elements)}")
        else:
            if not isinstance(value, Mapping):
                raise TypeError(f"{self._family.place(slot)}: expected a mapping of element names to values")
            document = {self._family.element(k, self._family.place(slot)).name: v for k, v in value.items()}
        _documents.apply_document(self._image, {self._family.key: {str(slot): document}}, False, strict=False)

    def __repr__(self) -> str:
        return f"<{self._family.key}: {self._family.slots} slots>"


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
        return _documents.difference_line(self)

    def __repr__(self) -> str:
        return f"Difference({self.place!r}, {self.before!r}, {self.after!r})"


class Image:
    """A 32,768-byte E2 image of the radio's memory."""

    __slots__ = ("_data", "_edited_in_library", "__weakref__")

    def __init__(self, data: Union[bytes, bytearray, memoryview, None] = None) -> None:
        """A blank image, or a copy of 32,768 bytes."""
        if data is None:
            data = bytes(IMAGE_SIZE)
        if not isinstance(data, (bytes, bytearray, memoryview)):
            raise TypeError(f"an image is made from bytes, not {type(data).__name__}")
        if len(data) != IMAGE_SIZE:
            raise ValueError(f"an image has exactly {IMAGE_SIZE} bytes, not {len(data)}")
        self._data = bytearray(data)
        self._edited_in_library = False

    @classmethod
    def load(cls, path: PathLike) -> "Image":
        """The image in a file of exactly 32,768 bytes."""
        return cls(read_file(path, "an E2 image", exact=IMAGE_SIZE))

    @classmethod
    def from_bytes(cls, data: Union[bytes, bytearray, memoryview]) -> "Image":
        """A copy of 32,768 bytes; TypeError for anything but bytes, bytearray or memoryview."""
        if not isinstance(data, (bytes, bytearray, memoryview)):
            raise TypeError(f"an image is made from bytes, not {type(data).__name__}")
        return cls(data)

    @classmethod
    def blank(cls) -> "Image":
        """An image of 32,768 zero bytes."""
        return cls()

    def to_bytes(self) -> bytes:
        return _session.image_bytes(self)

    def __bytes__(self) -> bytes:
        return self.to_bytes()

    def copy(self) -> "Image":
        return Image(self.to_bytes())

    def save(self, path: PathLike) -> None:
        """Writes the image to path atomically: the old file stays whole on any failure."""
        write_atomically(path, self.to_bytes())

    def __eq__(self, other: object) -> bool:
        if isinstance(other, Image):
            return self.to_bytes() == other.to_bytes()
        return NotImplemented

    __hash__ = None  # type: ignore[assignment]

    def family(self, key: str) -> Any:
        """A family by kavrel's key ("menulocks") or its attribute name ("menu_locks")."""
        family = CATALOG.family(key)
        return Slots(self, family) if family.slotted else Record(self, family, 0)

    __getitem__ = family

    def __getattr__(self, name: str) -> Any:
        """kavrel's family keys as attributes too (image.menulocks, image.scantables)."""
        if name.startswith("_"):
            raise AttributeError(name)
        return self.family(name)

    @property
    def pins(self) -> Record:
        return Record(self, CATALOG.family("pins"), 0)

    @property
    def status(self) -> Record:
        return Record(self, CATALOG.family("status"), 0)

    @property
    def settings(self) -> Record:
        return Record(self, CATALOG.family("settings"), 0)

    @property
    def menu_locks(self) -> Record:
        return Record(self, CATALOG.family("menulocks"), 0)

    @property
    def channels(self) -> Slots[Record]:
        return Slots(self, CATALOG.family("channels"))

    @property
    def labels(self) -> Slots[str]:
        return Slots(self, CATALOG.family("labels"))

    @property
    def selcall_in(self) -> Slots[Record]:
        return Slots(self, CATALOG.family("selcallin"))

    @property
    def selcall_out(self) -> Slots[Record]:
        return Slots(self, CATALOG.family("selcallout"))

    @property
    def id_book(self) -> Slots[Record]:
        return Slots(self, CATALOG.family("idbook"))

    @property
    def phone_book(self) -> Slots[Record]:
        return Slots(self, CATALOG.family("phonebook"))

    @property
    def scan_tables(self) -> Slots[Entries]:
        return Slots(self, CATALOG.family("scantables"))

    @property
    def exclusion_zones(self) -> Slots[Entries]:
        return Slots(self, CATALOG.family("exclusionzones"))

    def to_dict(self, show_secrets: bool = False) -> Dict[str, Any]:
        """Every family as kavrel's dump writes it in JSON; the pins record's secrets are
        None unless asked for."""
        return _documents.dump_image(self, show_secrets)

    def apply(self, document: Mapping[str, Any], truncate: bool = False) -> None:
        """Applies all or part of a dump, as kavrel's apply does: None leaves an element
        alone, an unchanged text is not set again. The whole document is checked first, so
        nothing changes when it raises. `truncate` keeps the low bits of numbers and the
        first bytes of texts that do not fit."""
        _documents.apply_document(self, document, truncate)

    def diff(self, other: "Image", show_secrets: bool = False) -> List[Difference]:
        """Every element that differs from `other`, then the stretches of bytes outside all
        elements that differ, as kavrel's diff lists them."""
        return _documents.diff_images(self, other, show_secrets)

    def __repr__(self) -> str:
        programmed = sum(1 for c in self.channels if c.channel_valid)
        return f"<Image: {IMAGE_SIZE} bytes, {programmed} valid channels>"
