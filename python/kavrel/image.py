"""The E2 image: 32,768 bytes of the radio's memory, edited family by family.

    image = Image.load("radio.bin")
    image.channels[7].rx_frequency = 14_300_000
    image.settings.scan_table3_label = "BEACONS"
    image.save("edited.bin")

Every value moves through the library's exports, as a host's do. Each Image owns its bytes;
the library holds one image per process and the session (see _session) moves the bytes
only when another Image is used. Every family is a typed attribute (see help(Image)),
each record's elements typed attributes too (help(image.channels[0])).
"""

from __future__ import annotations

from typing import TYPE_CHECKING, Any, Dict, List, Mapping, Union

from . import _documents, _session
from ._catalog import CATALOG
from ._documents import Difference
from ._families import ImageFamilies
from ._files import PathLike, read_file, write_atomically
from ._records import Entries, Record, Slots
from ._session import ImageBytes

__all__ = ["Difference", "Entries", "Image", "Record", "Slots"]

IMAGE_SIZE = CATALOG.image_size
Bytes = Union[bytes, bytearray, memoryview]


class Image(ImageFamilies):
    """A 32,768-byte E2 image of the radio's memory. Images compare equal when their bytes are."""

    __slots__ = ("_bytes", "__weakref__")

    def __init__(self, data: Union[Bytes, None] = None) -> None:
        """A blank image, or a copy of 32,768 bytes."""
        if data is None:
            data = bytes(IMAGE_SIZE)
        if not isinstance(data, (bytes, bytearray, memoryview)):
            raise TypeError(f"an image is made from bytes, not {type(data).__name__}")
        if len(data) != IMAGE_SIZE:
            raise ValueError(f"an image has exactly {IMAGE_SIZE} bytes, not {len(data)}")
        self._bytes = ImageBytes(bytes(data))

    @classmethod
    def load(cls, path: PathLike) -> "Image":
        """The image in a file of exactly 32,768 bytes."""
        return cls(read_file(path, "an E2 image", exact=IMAGE_SIZE))

    @classmethod
    def from_bytes(cls, data: Bytes) -> "Image":
        """A copy of 32,768 bytes; TypeError for anything but bytes, bytearray or memoryview."""
        if not isinstance(data, (bytes, bytearray, memoryview)):
            raise TypeError(f"an image is made from bytes, not {type(data).__name__}")
        return cls(data)

    @classmethod
    def blank(cls) -> "Image":
        """An image of 32,768 zero bytes."""
        return cls()

    def to_bytes(self) -> bytes:
        return _session.image_bytes(self._bytes)

    def __bytes__(self) -> bytes:
        return self.to_bytes()

    def copy(self) -> "Image":
        return Image(self.to_bytes())

    def save(self, path: PathLike, overwrite: bool = False) -> None:
        """Writes the image to path atomically: the old file stays whole on any failure. A
        read-only file (mode 0444, say) is refused unless `overwrite`; a character device or
        pipe (/dev/stdout) is written to, not replaced."""
        write_atomically(path, self.to_bytes(), overwrite)

    def __eq__(self, other: object) -> bool:
        if isinstance(other, Image):
            return self.to_bytes() == other.to_bytes()
        return NotImplemented

    __hash__ = None  # type: ignore[assignment]

    def family(self, key: str) -> Any:
        """A family by kavrel's key ("menulocks") or its attribute name ("menu_locks")."""
        return getattr(self, CATALOG.family(key).attribute)

    __getitem__ = family

    if not TYPE_CHECKING:  # a type checker sees the typed family attributes alone
        def __getattr__(self, name: str) -> Any:
            """kavrel's family keys as attributes too (image.menulocks, image.scantables)."""
            if name.startswith("_"):
                raise AttributeError(name)
            return self.family(name)

    def to_dict(self, show_secrets: bool = False) -> Dict[str, Any]:
        """Every family as kavrel's dump writes it in JSON; the pins record's secrets are
        None unless asked for."""
        return _documents.dump_image(self._bytes, show_secrets)

    def apply(self, document: Mapping[str, Any], truncate: bool = False) -> None:
        """Applies all or part of a dump, as kavrel's apply does: None leaves an element
        alone, an unchanged text is not set again. The whole document is checked first, so
        nothing changes when it raises. `truncate` keeps the low bits of numbers and the
        first bytes of texts that do not fit."""
        _documents.apply_document(self._bytes, document, truncate)

    def diff(self, other: "Image", show_secrets: bool = False) -> List[Difference]:
        """Every element that differs from `other`, then the stretches of bytes outside all
        elements that differ, as kavrel's diff lists them."""
        if not isinstance(other, Image):
            raise TypeError(f"an image is compared with an Image, not {type(other).__name__}")
        return _documents.diff_images(self._bytes, other._bytes, show_secrets)

    def __repr__(self) -> str:
        programmed = sum(1 for c in self.channels if c.channel_valid)
        return f"<Image: {IMAGE_SIZE} bytes, {programmed} valid channels>"
