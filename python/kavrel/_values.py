"""Values as Python sees them and bytes as the exports pass them.

A number passes as 4 little-endian bytes (a menu lock as 1 byte); a text of width N as
exactly N bytes, the text up to its first zero byte. In Python a text is a str whose
characters U+0001 to U+00FF stand for the bytes of the same number, as in kavrel's JSON
documents; bytes without a zero byte are taken as they are.
"""

from __future__ import annotations

import operator
from typing import Tuple, Union

from ._catalog import Element

Value = Union[int, str]


def decode(element: Element, raw: bytes) -> Value:
    if element.kind == "text":
        end = raw.find(0)
        return (raw if end < 0 else raw[:end]).decode("latin-1")
    if element.kind == "byte":
        return raw[0]
    number = int.from_bytes(raw[:4], "little")
    if element.kind == "signed" and number >= 1 << 31:
        number -= 1 << 32
    return number


def limits(element: Element) -> Tuple[int, int]:
    """The smallest and the largest number a numeric element holds."""
    bits = 8 if element.kind == "byte" else element.bits
    if element.kind == "signed":
        return -(1 << (bits - 1)), (1 << (bits - 1)) - 1
    return 0, (1 << bits) - 1


def _range(element: Element) -> str:
    low, high = limits(element)
    return f"{low} to {high}"


def describe(element: Element) -> str:
    """What the element holds, as help() shows it: "a field of 3 bits (0 to 7)"."""
    if element.kind == "text":
        return f"a text of up to {element.width} bytes (str, characters U+0001 to U+00FF)"
    return f"{_field(element)} ({_range(element)})"


def _field(element: Element) -> str:
    if element.kind == "signed":
        return f"a signed field of {element.bits} bits"
    if element.kind == "byte":
        return "a one-byte field"
    return f"a field of {element.bits} bits"


def text_bytes(value: object, where: str) -> bytes:
    """The bytes of a text given as str (characters U+0001 to U+00FF) or bytes; a zero
    character or byte is refused in the words kavrel uses."""
    if isinstance(value, str):
        for position, character in enumerate(value):
            if character == "\0":
                raise ValueError(f"{where}: the text holds a zero byte at position {position}, "
                                 "which would end it there")
            if not 0 < ord(character) <= 0xFF:
                raise ValueError(f"{where}: character {character!r} at position {position} is not one of "
                                 "U+0001 to U+00FF; each character stands for one byte")
        return value.encode("latin-1")
    if isinstance(value, (bytes, bytearray, memoryview)):
        data = bytes(value)
        if 0 in data:
            raise ValueError(f"{where}: the text holds a zero byte at position {data.index(0)}, "
                             "which would end it there")
        return data
    raise TypeError(f"{where}: expected a text (str or bytes), got {type(value).__name__}")


def encode(element: Element, value: object, where: str, truncate: bool = False) -> bytes:
    """The bytes a set reads for the value. ValueError when it does not fit (unless
    truncate keeps the low bits or the first bytes), TypeError for a value of another kind.
    A bool is refused as a number (`mode = True` is more likely a slip than a 1), as a
    JSON document refuses it."""
    if element.kind == "text":
        data = text_bytes(value, where)
        if len(data) > element.width and not truncate:
            raise ValueError(f"{where}: text of {len(data)} bytes is longer than the field's "
                             f"{element.width} bytes")
        return data[: element.width].ljust(element.width, b"\0")
    if isinstance(value, (bool, str, bytes, float)) or value is None:
        raise TypeError(f"{where}: expected an integer, got {type(value).__name__} {value!r}")
    try:
        number = operator.index(value)  # type: ignore[arg-type]
    except TypeError:
        raise TypeError(f"{where}: expected an integer, got {type(value).__name__}") from None
    low, high = limits(element)
    if not low <= number <= high and not truncate:
        raise ValueError(f"{where}: {number} does not fit {_field(element)} ({_range(element)})")
    return (number & ((1 << (8 * element.width)) - 1)).to_bytes(element.width, "little")
