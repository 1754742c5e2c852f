"""Reading the user's files and writing outputs so that no file is ever half written."""

from __future__ import annotations

import os
import stat
import tempfile
from pathlib import Path
from typing import Union

PathLike = Union[str, "os.PathLike[str]"]


def read_file(path: PathLike, what: str, exact: int = -1, at_most: int = -1) -> bytes:
    """The bytes of a regular file; ValueError naming the file when its size is wrong."""
    name = os.fspath(path)
    if os.path.isdir(name):
        raise IsADirectoryError(f"{name}: is a folder, not {what}")
    limit = max(exact, at_most)
    with open(name, "rb") as source:  # bounded: a device or a huge file is not read whole
        data = source.read(limit + 1) if limit >= 0 else source.read()
    size = f"{len(data)} bytes" if len(data) <= limit else f"more than {limit} bytes"
    if exact >= 0 and len(data) != exact:
        raise ValueError(f"{name}: {size}, {what} has exactly {exact}")
    if at_most >= 0 and len(data) > at_most:
        raise ValueError(f"{name}: {size}, {what} has at most {at_most}")
    return data


def write_atomically(path: PathLike, data: bytes) -> None:
    """Writes data to path as a whole or not at all: a temporary file beside the target,
    flushed, renamed into place, the folder flushed. A symbolic link is followed to its
    target, a replaced file keeps its mode, and on any failure the old file stays whole and
    no temporary file is left behind."""
    target = Path(os.path.realpath(os.fspath(path)))
    mode = None
    if target.exists():
        status = target.stat()
        if not stat.S_ISREG(status.st_mode):
            raise IsADirectoryError(f"{os.fspath(path)}: not a regular file; nothing written")
        mode = stat.S_IMODE(status.st_mode)
    descriptor, temporary = tempfile.mkstemp(prefix=f".{target.name}.", suffix=".part", dir=target.parent)
    try:
        with os.fdopen(descriptor, "wb") as output:
            output.write(data)
            output.flush()
            os.fsync(output.fileno())
        if mode is None:
            umask = os.umask(0)
            os.umask(umask)
            mode = 0o666 & ~umask
        os.chmod(temporary, mode)
        os.replace(temporary, target)
    except BaseException:
        try:
            os.unlink(temporary)
        except FileNotFoundError:
            pass
        raise
    if hasattr(os, "O_DIRECTORY"):
        folder = os.open(target.parent, os.O_RDONLY | os.O_DIRECTORY)
        try:
            os.fsync(folder)
        finally:
            os.close(folder)
