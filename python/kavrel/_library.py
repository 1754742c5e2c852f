"""Finds and loads the shared library, and binds every export with its C types.

The package loads the very library that hosts load, by file name, with ctypes.CDLL (the
exports use the C calling convention on every platform). It looks, in this order, at the
path in KAVREL_LIBRARY, beside this module (where the wheel puts it), under the installed
prefixes, and finally lets the system's loader search its own path.
"""

from __future__ import annotations

import ctypes
import os
import sys
import sysconfig
import threading
from pathlib import Path
from typing import Any, Callable, Dict, List, Optional

from ._signatures import SIGNATURES

_C_TYPES: Dict[str, Any] = {
    "void": None,
    "int32_t": ctypes.c_int32,
    "uint32_t": ctypes.c_uint32,
    "const char *": ctypes.c_char_p,
    "void *": ctypes.c_void_p,
    "const void *": ctypes.c_void_p,
}


def library_file_name() -> str:
    return "KavrelDLL.dll" if sys.platform == "win32" else "libKavrelDLL.so.1"


def candidate_paths() -> List[str]:
    """Where the library is looked for, first choice first."""
    name = library_file_name()
    explicit = os.environ.get("KAVREL_LIBRARY")
    if explicit:
        return [explicit]
    candidates = [str(Path(__file__).resolve().parent / name)]
    library_dirs = ["bin"] if sys.platform == "win32" else ["lib"]
    multiarch = sysconfig.get_config_var("MULTIARCH")
    if multiarch and sys.platform != "win32":
        library_dirs.append(f"lib/{multiarch}")
    for prefix in dict.fromkeys((sys.prefix, sys.base_prefix, "/usr/local", "/usr")):
        candidates.extend(str(Path(prefix) / folder / name) for folder in library_dirs)
    candidates.append(name)  # the system loader's own search path
    return candidates


class Library:
    """The loaded library: each export as a callable with its argument and result types."""

    def __init__(self, handle: ctypes.CDLL, path: str) -> None:
        self.path = path
        self.handle = handle
        self.functions: Dict[str, Callable[..., Any]] = {}
        for name, (result, parameters) in SIGNATURES.items():
            function = handle[name]
            function.restype = _C_TYPES[result]
            function.argtypes = [_C_TYPES[p] for p in parameters]
            self.functions[name] = function

    def __getattr__(self, name: str) -> Callable[..., Any]:
        try:
            return self.functions[name]
        except KeyError:
            raise AttributeError(f"the library has no export {name}") from None


_loaded: Optional[Library] = None

# The library holds one E2 image and one ALE map per process: every sequence of calls that
# loads one and works on it runs under this lock, so threads never interleave them. It is
# not reentrant (the cheaper kind): no code that holds it takes it again.
LOCK = threading.Lock()
_LOADING = threading.Lock()


def library() -> Library:
    """The library, loaded on first use."""
    global _loaded
    if _loaded is not None:
        return _loaded
    with _LOADING:
        return _load_once()


def _load_once() -> Library:
    global _loaded
    if _loaded is None:
        failures = []
        for path in candidate_paths():
            is_path = os.sep in path or (os.altsep is not None and os.altsep in path)
            if is_path and not os.path.exists(path):
                continue
            try:
                _loaded = Library(ctypes.CDLL(path), path)
                break
            except OSError as error:
                failures.append(f"{path}: {error}")
            except AttributeError as error:  # a library without one of the exports
                failures.append(f"{path}: {error}")
        else:
            tried = "; ".join(failures) if failures else ", ".join(candidate_paths())
            raise OSError(f"kavrel: cannot load the KavrelDLL library (tried {tried}); "
                          "set KAVREL_LIBRARY to its path")
    assert _loaded is not None
    return _loaded
