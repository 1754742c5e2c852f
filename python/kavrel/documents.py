"""Reading kavrel's JSON documents from files with kavrel's own rules: UTF-8 (a byte order
mark is read past), no key twice in one object, nesting no deeper than kavrel writes."""

from __future__ import annotations

import json
import os
from typing import Any, Dict, List, Tuple

from ._files import PathLike

# kavrel's documents nest at most four levels (family, slot, element list); kavrel's reader
# refuses more than eight, and so does this one.
MAX_DEPTH = 8


def _refuse_duplicates(pairs: List[Tuple[str, Any]]) -> Dict[str, Any]:
    members: Dict[str, Any] = {}
    for key, value in pairs:
        if key in members:
            raise ValueError(f"the key {key!r} appears twice in one object")
        members[key] = value
    return members


def _depth(value: Any) -> int:
    deepest, level, pending = 0, 0, [(value, 1)]
    while pending:
        value, level = pending.pop()
        if isinstance(value, (dict, list)):
            deepest = max(deepest, level)
            pending.extend((v, level + 1) for v in (value.values() if isinstance(value, dict) else value))
    return deepest


def parse_document(text: bytes, source: str = "document") -> Any:
    """The JSON value of a document's bytes; ValueError naming the source when it breaks
    kavrel's rules."""
    if text.startswith((b"\xff\xfe", b"\xfe\xff")) or (len(text) >= 2 and (text[0] == 0) != (text[1] == 0)):
        raise ValueError(f"{source}: is UTF-16 or UTF-32 text; kavrel reads documents in UTF-8")
    if text.startswith(b"\xef\xbb\xbf"):
        text = text[3:]
    try:
        value = json.loads(text.decode("utf-8"), object_pairs_hook=_refuse_duplicates)
    except UnicodeDecodeError as error:
        raise ValueError(f"{source}: is not UTF-8 (byte {error.start + 1})") from None
    except RecursionError:
        raise ValueError(f"{source}: nests deeper than {MAX_DEPTH} levels") from None
    except ValueError as error:
        raise ValueError(f"{source}: {error}") from None
    if _depth(value) > MAX_DEPTH:
        raise ValueError(f"{source}: nests deeper than {MAX_DEPTH} levels")
    return value


def read_document(path: PathLike) -> Any:
    """The JSON document in a file, for Image.apply or AleMap.build."""
    with open(path, "rb") as source:
        return parse_document(source.read(), os.fspath(path))
