"""Reading the user's files and writing outputs so that no file is ever half written."""

from __future__ import annotations

import errno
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


def _write_whole(descriptor: int, data: bytes, flush: bool = True) -> None:
    view = memoryview(data)
    while view:
        view = view[os.write(descriptor, view):]
    if flush:
        os.fsync(descriptor)


def _named(error: OSError, shown: str, what: str) -> OSError:
    """The error again, its message naming the user's path and not a temporary file."""
    message = f"{shown}: {error.strerror or error}; {what}"
    return type(error)(error.errno, message) if error.errno is not None else type(error)(message)


def _read_only(status: os.stat_result, path: Path) -> bool:
    """No one may write the file by its mode (0444, a copy kept safe), or this user may not
    (os.access, which tells root the truth about its own rights too)."""
    return status.st_mode & 0o222 == 0 or not os.access(path, os.W_OK)


def _write_to_device(target: Path, shown: str, data: bytes) -> None:
    """A character device or a pipe (/dev/null, /dev/stdout, a FIFO) is written to as it
    is: there is no file to replace and no folder entry to rename over it."""
    try:
        descriptor = os.open(target, os.O_WRONLY | getattr(os, "O_BINARY", 0) | getattr(os, "O_CLOEXEC", 0))
    except OSError as error:
        raise _named(error, shown, "nothing written") from None
    try:
        _write_whole(descriptor, data, flush=False)  # a device or pipe may not take fsync
    except OSError as error:
        raise _named(error, shown, "the device did not take every byte") from None
    finally:
        os.close(descriptor)


def write_atomically(path: PathLike, data: bytes, overwrite: bool = False) -> None:
    """Writes data to path as a whole or not at all: a temporary file beside the target,
    flushed, renamed into place, the folder flushed. A symbolic link is followed to its
    target, a replaced file keeps its mode, a new one gets 0666 less the umask (applied by
    the system as the temporary is made; the process's umask is never changed). A
    read-only file is refused unless `overwrite`, as kavrel's -o refuses it without
    --force. A character device or pipe is written to, not replaced; a folder, socket or
    block device is refused. On any failure the old file stays whole, no temporary file is
    left behind and the error names the target, not the temporary."""
    shown = os.fspath(path)
    target = Path(os.path.realpath(shown))
    mode = None
    if target.exists():
        status = target.stat()
        if stat.S_ISCHR(status.st_mode) or stat.S_ISFIFO(status.st_mode):
            _write_to_device(target, shown, data)
            return
        if stat.S_ISDIR(status.st_mode):
            raise IsADirectoryError(errno.EISDIR, f"{shown}: is a folder; nothing written")
        if not stat.S_ISREG(status.st_mode):
            raise OSError(errno.EINVAL, f"{shown}: not a regular file, a character device or a pipe; "
                                        "nothing written")
        if _read_only(status, target) and not overwrite:
            raise PermissionError(errno.EACCES, f"{shown}: is read-only (mode {stat.S_IMODE(status.st_mode):04o}); "
                                                "nothing written; overwrite=True replaces it")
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
        if isinstance(error, OSError):
            raise _named(error, shown, "nothing written" if mode is None else "the old file is unchanged") from None
        raise
    if hasattr(os, "O_DIRECTORY"):
        try:
            folder = os.open(target.parent, os.O_RDONLY | os.O_DIRECTORY)
            try:
                os.fsync(folder)
            finally:
                os.close(folder)
        except OSError as error:
            raise _named(error, shown, "written, but its folder was not flushed to disk") from None
