"""The library's one E2 image per process, shared by every Image.

The library holds one image and, for the slotted families, one working record: a read
copies a slot into it, gets and sets work on it, a write copies it back. The session
remembers which image the library holds (`ImageBytes`, the bytes an Image owns), which
family's slot the working record holds, and whether that record has edits not yet written
back. So:

- an element call on the held image and the slot already read goes straight to its export;
- a set leaves the working record unwritten until the library is asked for anything else
  (another slot or family, the image's bytes, another image), when it is written first;
- another image is loaded only when it is used, the held one's edits taken back first.

Every sequence of calls runs under the library's lock, so threads editing their own
images never see each other's edits.
"""

from __future__ import annotations

import ctypes
from typing import Any, Callable, Dict, List, Optional, Sequence, Tuple

from ._catalog import CATALOG, Element, Family
from ._library import LOCK, library
from ._values import Value, decode, encode, limits


class ImageBytes:
    """The 32,768 bytes of one Image. Only the session reads and writes its fields: while
    the library holds the image, its edits may be there and not yet here."""

    __slots__ = ("data", "edited_in_library")

    def __init__(self, data: bytes) -> None:
        self.data = bytearray(data)
        self.edited_in_library = False


def _refused(what: str) -> None:
    raise RuntimeError(f"kavrel: the library refused {what}")


class Session:
    """What the library holds: which image (`held`), which family's slot its working record
    holds (`working`, `working_slot`), and whether that record has edits not yet written into
    the image (`unwritten`). One per process, as the library holds one image; every method
    runs under LOCK."""

    __slots__ = ("held", "working", "working_slot", "unwritten")

    def __init__(self) -> None:
        self.held: Optional[ImageBytes] = None
        self.working: Optional["FamilyAccess"] = None
        self.working_slot = -1
        self.unwritten = False

    def select(self, image: ImageBytes, access: "FamilyAccess", slot: int) -> None:
        """Makes the library hold `image` and, for a family with a working record, `slot`
        in it. Does nothing when it already does: the one test of the hot path."""
        if self.held is image and self.working is access and self.working_slot == slot:
            return
        if self.held is not image:
            self._hold(image)
        self.write_back()
        self.working = None
        access.transfer(access.read, slot, "read")
        self.working, self.working_slot = access, slot

    def edited(self, image: ImageBytes, pending: bool) -> None:
        """Notes a set on the held image; `pending` when its family's slot is written back."""
        image.edited_in_library = True
        if pending:
            self.unwritten = True

    def write_back(self) -> None:
        """Writes the working record's edits into the library's image. The edits stay noted
        until the write succeeds, so that a refused write loses none: the next asks again."""
        if self.unwritten and self.working is not None:
            self.working.transfer(self.working.write, self.working_slot, "write")
            self.unwritten = False

    def image_bytes(self, image: ImageBytes) -> bytes:
        """The image's bytes, with the edits the library holds for it."""
        with LOCK:
            if self.held is image and (image.edited_in_library or self.unwritten):
                self._take_back(image)
            return bytes(image.data)

    def _take_back(self, image: ImageBytes) -> None:
        self.write_back()
        buffer = ctypes.create_string_buffer(CATALOG.image_size)
        if library()._GetE2MemoryMap(buffer) != 1:
            _refused("to hand back the image")
        image.data[:] = buffer.raw
        image.edited_in_library = False

    def _hold(self, image: ImageBytes) -> None:
        """Makes the library hold `image`, the held one's edits taken back first."""
        if self.held is not None and self.held.edited_in_library:
            self._take_back(self.held)
        self.working = None
        if library()._SetE2MemoryMap(bytes(image.data)) != 1:
            _refused("the image")
        image.edited_in_library = False
        self.held = image


SESSION = Session()
image_bytes = SESSION.image_bytes


class SlotView:
    """One slot of one image's family, as the records and entry lists built on it show it.
    The session owns these fields; each element's getter and setter read them."""

    __slots__ = ("_image", "_family", "_slot")
    _image: ImageBytes
    _family: Family
    _slot: int

    def __init__(self, image: ImageBytes, family: Family, slot: int) -> None:
        object.__setattr__(self, "_image", image)
        object.__setattr__(self, "_family", family)
        object.__setattr__(self, "_slot", slot)


Getter = Callable[[SlotView], Any]
Setter = Callable[[SlotView, Any], None]


class FamilyAccess:
    """The exports of one family, bound once, and a getter and a setter for each element.
    The getters and setters are the hot path of the package: each checks in one test that
    the library holds the view's image and slot, then makes the one export call."""

    def __init__(self, family: Family) -> None:
        lib = library()
        self.family = family
        exports = family.exports
        self.read: Optional[Callable[..., int]] = getattr(lib, exports.read) if exports.read else None
        self.write: Optional[Callable[..., int]] = getattr(lib, exports.write) if exports.write else None
        self._get = getattr(lib, exports.get)
        self._set = getattr(lib, exports.set)
        self._buffers: Dict[int, "ctypes.Array[ctypes.c_char]"] = {}
        self.getters: List[Getter] = [self._getter(e) for e in family.elements]
        self.setters: List[Setter] = [self._setter(e) for e in family.elements]

    def transfer(self, function: Optional[Callable[..., int]], slot: int, what: str) -> None:
        if function is None:
            return
        result = function(slot) if self.family.slotted else function()
        if result != 1:
            _refused(f"to {what} {self.family.place(slot)}")

    def _arguments(self, element: Element) -> Callable[[int], Tuple[Any, ...]]:
        """The arguments that name the element to its get or set export, before the value."""
        shape = self.family.shape
        if shape == "record":
            name = ctypes.c_char_p(element.name.encode("latin-1"))
            return lambda slot: (name,)
        if shape == "text":
            return lambda slot: ()
        position = element.position
        if self.read is None:  # edited in place: zone, element
            return lambda slot: (slot, position)
        return lambda slot: (position,)

    def _getter(self, element: Element) -> Getter:
        access, c_get, where = self, self._get, self.family.element_place
        arguments = self._arguments(element)
        acquire, release, select = LOCK.acquire, LOCK.release, SESSION.select
        if element.kind != "text" and self.family.shape == "record":
            # The hot path, a record's number: its name and value buffer made once.
            value = self._number(element)
            reference = ctypes.byref(value)
            name, = arguments(0)

            def get_named_number(view: SlotView) -> Any:
                image, slot = view._image, view._slot
                acquire()
                try:
                    select(image, access, slot)
                    if c_get(name, reference) != 1:
                        _refused(f"to get {where(slot, element)}")
                    return value.value
                finally:
                    release()
            return get_named_number

        if element.kind == "text":
            buffer = ctypes.create_string_buffer(element.width)
            target: Any = buffer
            result: Callable[[], Any] = lambda: decode(element, buffer.raw)  # noqa: E731
        else:
            number = self._number(element)
            target, result = ctypes.byref(number), lambda: number.value

        def get(view: SlotView) -> Any:
            image, slot = view._image, view._slot
            acquire()
            try:
                select(image, access, slot)
                if c_get(*arguments(slot), target) != 1:
                    _refused(f"to get {where(slot, element)}")
                return result()
            finally:
                release()
        return get

    @staticmethod
    def _number(element: Element) -> Any:
        if element.kind == "byte":
            return ctypes.c_uint8()
        return ctypes.c_int32() if element.kind == "signed" else ctypes.c_uint32()

    def _setter(self, element: Element) -> Setter:
        access, c_get, c_set, where = self, self._get, self._set, self.family.element_place
        arguments = self._arguments(element)
        pending = self.write is not None
        acquire, release, select, edited = LOCK.acquire, LOCK.release, SESSION.select, SESSION.edited

        if element.kind == "text":
            current = ctypes.create_string_buffer(element.width)

            def set_text(view: SlotView, text: Any) -> None:
                image, slot = view._image, view._slot
                raw = encode(element, text, where(slot, element))
                acquire()
                try:
                    select(image, access, slot)
                    # An unchanged text is not set again: a set clears the bytes after the
                    # text's first zero, which belong to no element and keep their values.
                    if c_get(*arguments(slot), current) != 1:
                        _refused(f"to get {where(slot, element)}")
                    if current.raw != raw:
                        if c_set(*arguments(slot), raw) != 1:
                            _refused(f"to set {where(slot, element)}")
                        edited(image, pending)
                finally:
                    release()
            return set_text

        value = self._number(element)
        reference = ctypes.byref(value)
        low, high = limits(element)
        signed = element.kind == "signed"

        def checked(number: Any, slot: int) -> int:
            if type(number) is not int or not low <= number <= high:
                return int.from_bytes(encode(element, number, where(slot, element)), "little", signed=signed)
            return int(number)

        if self.family.shape == "record":
            name, = arguments(0)

            def set_named_number(view: SlotView, number: Any) -> None:
                image, slot = view._image, view._slot
                if type(number) is not int or not low <= number <= high:
                    number = checked(number, slot)
                acquire()
                try:
                    select(image, access, slot)
                    value.value = number
                    if c_set(name, reference) != 1:
                        _refused(f"to set {where(slot, element)}")
                    edited(image, pending)
                finally:
                    release()
            return set_named_number

        def set_number(view: SlotView, number: Any) -> None:
            image, slot = view._image, view._slot
            number = checked(number, slot)
            acquire()
            try:
                select(image, access, slot)
                value.value = number
                if c_set(*arguments(slot), reference) != 1:
                    _refused(f"to set {where(slot, element)}")
                edited(image, pending)
            finally:
                release()
        return set_number

    def _raw(self, slot: int, element: Element) -> bytes:
        buffer = self._buffers.get(element.width)
        if buffer is None:
            buffer = self._buffers[element.width] = ctypes.create_string_buffer(element.width)
        if self._get(*self._arguments(element)(slot), buffer) != 1:
            _refused(f"to get {self.family.element_place(slot, element)}")
        return buffer.raw

    def get_all(self, image: ImageBytes, slot: int) -> List[bytes]:
        """Every element's bytes of one slot, from one read."""
        with LOCK:
            SESSION.select(image, self, slot)
            return [self._raw(slot, element) for element in self.family.elements]

    def values(self, image: ImageBytes, slot: int) -> List[Value]:
        return [decode(e, raw) for e, raw in zip(self.family.elements, self.get_all(image, slot))]

    def edit(self, image: ImageBytes, slot: int, edits: Sequence[Tuple[Element, bytes]]) -> None:
        """Sets each element whose bytes differ (an unchanged text is not set again, as
        for one element) and writes the slot back."""
        if not edits:
            return
        with LOCK:
            SESSION.select(image, self, slot)
            for element, raw in edits:
                if self._raw(slot, element) != raw:
                    if self._set(*self._arguments(element)(slot), raw) != 1:
                        _refused(f"to set {self.family.element_place(slot, element)}")
                    SESSION.edited(image, self.write is not None)
            SESSION.write_back()


_accesses: Dict[str, FamilyAccess] = {}


def access(family: Family) -> FamilyAccess:
    """The family's exports, bound on first use (the library is loaded then)."""
    found = _accesses.get(family.key)
    if found is None:
        with LOCK:
            found = _accesses.get(family.key)
            if found is None:
                found = _accesses[family.key] = FamilyAccess(family)
    return found
