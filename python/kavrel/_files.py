"""Reading the user's files and writing outputs so that no file is ever half written."""

from __future__ import annotations

import os
import secrets
import stat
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


def _write_whole(descriptor: int, data: bytes) -> None:
    view = memoryview(data)
    while view:
        view = view[os.write(descriptor, view):]
    os.fsync(descriptor)


def write_atomically(path: PathLike, data: bytes) -> None:
    """Writes data to path as a whole or not at all: a temporary file beside the target,
    flushed, renamed into place, the folder flushed. A symbolic link is followed to its
    target, a replaced file keeps its mode, a new one gets 0666 less the umask (applied by
    the system as the temporary is made; the process's umask is never changed). On any
    failure the old file stays whole, no temporary file is left behind and the error names
    the target, not the temporary."""
    shown = os.fspath(path)
    target = Path(os.path.realpath(shown))
    mode = None
    if target.exists():
        status = target.stat()
        if not stat.S_ISREG(status.st_mode):
            raise IsADirectoryError(f"{shown}: not a regular file; nothing written")
        mode = stat.S_IMODE(status.st_mode)
    temporary = target.parent / f".{target.name}.{secrets.token_hex(4)}.part"
    flags = os.O_WRONLY | os.O_CREAT | os.O_EXCL | getattr(os, "O_BINARY", 0) | getattr(os, "O_CLOEXEC", 0)
    try:
        descriptor = os.open(temporary, flags, 0o666 if mode is None else 0o600)
    except OSError as error:
        raise type(error)(error.errno, f"{shown}: cannot write beside it ({error.strerror}); nothing written") \
            from None
    try:
        try:
            if mode is not None and hasattr(os, "fchmod"):
                os.fchmod(descriptor, mode)
            _write_whole(descriptor, data)
        finally:
            os.close(descriptor)
        if mode is not None and not hasattr(os, "fchmod"):
            os.chmod(temporary, mode)
        os.replace(temporary, target)
    except BaseException as error:
        try:
            os.unlink(temporary)
        except FileNotFoundError:
            pass
        if isinstance(error, OSError) and error.filename is not None:
            raise type(error)(error.errno, f"{shown}: {error.strerror}; the old file is unchanged") from None
        raise
    if hasattr(os, "O_DIRECTORY"):
        folder = os.open(target.parent, os.O_RDONLY | os.O_DIRECTORY)
        try:
            os.fsync(folder)
        finally:
            os.close(folder)
