#!/usr/bin/python3
"""Writes a zip of a folder whose bytes depend only on the files' names and contents.

    write_zip.py ZIP FOLDER EPOCH

Every file under FOLDER goes in, named by its path from FOLDER's parent (so the zip holds
one folder of FOLDER's name), in sorted order, deflated, with the time EPOCH (seconds since
1970, UTC) and mode 0644 (0755 for an executable file). ZIP is written to a temporary file
beside it and renamed into place.
"""
import os
import sys
import time
import zipfile


def main() -> int:
    if len(sys.argv) != 4:
        print("usage: write_zip.py ZIP FOLDER EPOCH", file=sys.stderr)
        return 2
    target, folder, epoch = sys.argv[1], os.path.abspath(sys.argv[2]), int(sys.argv[3])
    stamp = time.gmtime(max(epoch, 315532800))[:6]  # a zip holds no time before 1980
    base = os.path.dirname(folder)
    paths: list[str] = []
    for directory, _, files in os.walk(folder):
        paths.extend(os.path.join(directory, name) for name in files)
    partial = target + ".partial"
    try:
        with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED) as archive:
            for path in sorted(paths):
                entry = zipfile.ZipInfo(os.path.relpath(path, base), stamp)
                entry.compress_type = zipfile.ZIP_DEFLATED
                entry.external_attr = (0o755 if os.access(path, os.X_OK) else 0o644) << 16
                with open(path, "rb") as source:
                    archive.writestr(entry, source.read())
        os.replace(partial, target)
    except OSError as error:
        print(f"write_zip.py: {target}: {error.strerror}", file=sys.stderr)
        if os.path.exists(partial):
            os.remove(partial)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
