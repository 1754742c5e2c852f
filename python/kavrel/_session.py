"""The library's one E2 image per process, shared by every Image object.

The library holds one image at a time. The session remembers which Image it holds and
whether the library's copy has edits the Image's own bytes lack. An element access on the
held Image goes straight to the library; an access on another Image first takes the held
one's edits back into its own bytes, then loads the other. So the 32 KB move only when the
Image changes, and no Image sees another's edits.
"""

from __future__ import annotations

import ctypes
import weakref
from typing import TYPE_CHECKING, Callable, Dict, List, Optional, Sequence, Tuple

from ._catalog import CATALOG, Element, Family
from ._library import library

if TYPE_CHECKING:
    from .image import Image

_held: Optional["weakref.ReferenceType[Image]"] = None


def _take_back(image: "Image") -> None:
    buffer = ctypes.create_string_buffer(CATALOG.image_size)
    _expect(library()._GetE2MemoryMap(buffer), "to hand back the image")
    image._data[:] = buffer.raw
    image._edited_in_library = False


def hold(image: "Image") -> None:
    """Makes the library hold `image`."""
    current = _held() if _held is not None else None
    if current is image:
        return
    _load(image, current)


def _load(image: "Image", current: Optional["Image"]) -> None:
    global _held
    if current is not None and current._edited_in_library:
        _take_back(current)
    _expect(library()._SetE2MemoryMap(bytes(image._data)), "the image")
    image._edited_in_library = False
    _held = weakref.ref(image)


def image_bytes(image: "Image") -> bytes:
    current = _held() if _held is not None else None
    if current is image and image._edited_in_library:
        _take_back(image)
    return bytes(image._data)


def _expect(result: int, what: str) -> None:
    if result != 1:
        raise RuntimeError(f"kavrel: the library refused {what}")


class FamilyAccess:
    """The exports of one family, bound once."""

    def __init__(self, family: Family) -> None:
        lib = library()
        self.family = family
        exports = family.exports
        self._read: Optional[Callable[..., int]] = getattr(lib, exports.read) if exports.read else None
        self._write: Optional[Callable[..., int]] = getattr(lib, exports.write) if exports.write else None
        self._get = getattr(lib, exports.get)
        self._set = getattr(lib, exports.set)
        self._names = [e.name.encode("latin-1") for e in family.elements]
        self._slot_argument = family.slotted
        self._buffers: Dict[int, "ctypes.Array[ctypes.c_char]"] = {}

    def _transfer(self, function: Optional[Callable[..., int]], slot: int, what: str) -> None:
        if function is None:
            return
        result = function(slot) if self._slot_argument else function()
        if result != 1:
            _expect(result, f"to {what} {self.family.place(slot)}")

    def _buffer(self, width: int) -> "ctypes.Array[ctypes.c_char]":
        """A buffer of that width, made once: the calls of one thread at a time reuse it."""
        buffer = self._buffers.get(width)
        if buffer is None:
            buffer = self._buffers[width] = ctypes.create_string_buffer(width)
        return buffer

    def _get_raw(self, slot: int, element: Element, buffer: "ctypes.Array[ctypes.c_char]") -> None:
        shape = self.family.shape
        if shape == "record":
            result = self._get(self._names[element.position], buffer)
        elif shape == "text":
            result = self._get(buffer)
        elif self._read is None:  # edited in place: zone, element
            result = self._get(slot, element.position, buffer)
        else:
            result = self._get(element.position, buffer)
        if result != 1:
            _expect(result, f"to get {self.family.element_place(slot, element)}")

    def _set_raw(self, slot: int, element: Element, value: bytes) -> None:
        shape = self.family.shape
        if shape == "record":
            result = self._set(self._names[element.position], value)
        elif shape == "text":
            result = self._set(value)
        elif self._read is None:
            result = self._set(slot, element.position, value)
        else:
            result = self._set(element.position, value)
        if result != 1:
            _expect(result, f"to set {self.family.element_place(slot, element)}")

    def get(self, image: "Image", slot: int, element: Element) -> bytes:
        hold(image)
        self._transfer(self._read, slot, "read")
        buffer = self._buffer(element.width)
        self._get_raw(slot, element, buffer)
        return buffer.raw

    def get_all(self, image: "Image", slot: int) -> List[bytes]:
        """Every element's bytes of one slot, from one read."""
        hold(image)
        self._transfer(self._read, slot, "read")
        values = []
        for element in self.family.elements:
            buffer = self._buffer(element.width)
            self._get_raw(slot, element, buffer)
            values.append(buffer.raw)
        return values

    def edit(self, image: "Image", slot: int, edits: Sequence[Tuple[Element, bytes]]) -> None:
        """Reads the slot, sets each element whose value differs, writes the slot back.
        An unchanged value is not set again: a text set would clear the bytes after the
        text's first zero, which belong to no element and keep their values."""
        if not edits:
            return
        hold(image)
        self._transfer(self._read, slot, "read")
        for element, value in edits:
            buffer = self._buffer(element.width)
            self._get_raw(slot, element, buffer)
            if buffer.raw != value:
                self._set_raw(slot, element, value)
                image._edited_in_library = True
        self._transfer(self._write, slot, "write")


_accesses: Dict[str, FamilyAccess] = {}


def access(family: Family) -> FamilyAccess:
    found = _accesses.get(family.key)
    if found is None:
        found = _accesses[family.key] = FamilyAccess(family)
    return found
