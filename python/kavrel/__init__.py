"""kavrel: the KavrelDLL library for Python.

Loads the same shared library that a radio programming host loads and gives typed access
to every family of the 32,768-byte E2 image (`Image`) and to the ALE map (`AleMap`)."""

from . import _families
from ._families import *  # noqa: F401,F403 - each family's record class (ChannelsRecord, ...)
from .ale import AleMap, RawRecord
from .documents import read_document
from .errors import UnknownNameError
from .image import Difference, Entries, Image, Record, Slots

__all__ = ["AleMap", "RawRecord", "Difference", "Entries", "Image", "Record", "Slots", "UnknownNameError",
           "read_document"]
__all__ += _families.__all__
from ._version import VERSION as __version__  # noqa: E402
