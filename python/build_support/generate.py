"""Puts the generated parts of the package into a package folder at build time.

- _signatures.py: the exported functions and their C types, from include/KavrelDLL.h;
- _catalog.json: the families and elements as `kavrel elements --json` prints them from the
  library's own layout tables;
- _families.py: each family's typed record class, from that catalog (families.py);
- the shared library itself, stripped, beside the modules that load it.

The build folder (KAVREL_BUILD_DIR, by default build-python/ at the top of the repository)
must hold a build of the library (lib/) and of the kavrel tool (bin/kavrel).
Run directly (`/usr/bin/python3 -m build_support.generate PACKAGE_DIR`) it fills a folder
for working on the package without building a wheel.
"""

from __future__ import annotations

import json
import os
import shutil
import subprocess
import sys
from pathlib import Path

if __package__:
    from .families import families_module
    from .header_signatures import read_signatures, signatures_module
else:  # run as a script by setup.py's directory on sys.path
    from families import families_module
    from header_signatures import read_signatures, signatures_module

REPOSITORY = Path(__file__).resolve().parents[2]
HEADER = REPOSITORY / "include" / "KavrelDLL.h"


def build_dir() -> Path:
    return Path(os.environ.get("KAVREL_BUILD_DIR", REPOSITORY / "build-python")).resolve()


def library_file(build: Path) -> Path:
    """The library as the build made it: the soname's target on ELF, the DLL on Windows."""
    for candidate in (build / "bin" / "KavrelDLL.dll", build / "lib" / "libKavrelDLL.so.1"):
        if candidate.exists():
            return candidate.resolve()
    raise SystemExit(f"kavrel package: no library in {build} (build it first, or set KAVREL_BUILD_DIR)")


def shipped_library_name(source: Path) -> str:
    return "KavrelDLL.dll" if source.suffix == ".dll" else "libKavrelDLL.so.1"


def write_atomically(path: Path, data: bytes) -> None:
    temporary = path.with_name(path.name + ".part")
    temporary.write_bytes(data)
    os.replace(temporary, path)


def generate(package: Path) -> None:
    build = build_dir()
    package.mkdir(parents=True, exist_ok=True)

    signatures = read_signatures(HEADER)
    write_atomically(package / "_signatures.py",
                     signatures_module(signatures, "include/KavrelDLL.h").encode("utf-8"))

    tool = build / "bin" / "kavrel"
    catalog = subprocess.run([str(tool), "elements", "--json"], check=True, capture_output=True).stdout
    write_atomically(package / "_catalog.json", catalog)
    write_atomically(package / "_families.py", families_module(json.loads(catalog)).encode("utf-8"))

    source = library_file(build)
    target = package / shipped_library_name(source)
    temporary = target.with_name(target.name + ".part")
    shutil.copyfile(source, temporary)
    strip = shutil.which("strip")
    if strip and source.suffix != ".dll":
        subprocess.run([strip, "--strip-unneeded", str(temporary)], check=True)
    os.replace(temporary, target)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit("usage: generate.py PACKAGE_DIR")
    generate(Path(sys.argv[1]))
