"""Puts the generated parts of the package into a package folder at build time.

- _signatures.py: the exported functions and their C types, from include/KavrelDLL.h;
- _catalog.json: the families and elements as `kavrel elements --json` prints them from the
  library's own layout tables;
- _families.py: each family's typed record class, from that catalog (families.py);
- _version.py: the project's version;
- the shared library itself, stripped, beside the modules that load it.

The build folder must hold a build of the library (lib/) and of the kavrel tool
(bin/kavrel); backend.py makes one. Run directly
(`KAVREL_BUILD_DIR=build-python /usr/bin/python3 -m build_support.generate kavrel` from
python/) it fills a folder for working on the package without building a wheel.
"""

from __future__ import annotations

import json
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

if __package__:
    from .families import families_module
    from .header_signatures import read_signatures, signatures_module
else:  # run as a script by the backend, with this folder on sys.path
    from families import families_module
    from header_signatures import read_signatures, signatures_module

# Every file that generate() writes into the package; none of them is a source file.
GENERATED = ("_signatures.py", "_catalog.json", "_families.py", "_version.py", "libKavrelDLL.so.1", "KavrelDLL.dll")


def project_version(repository: Path) -> str:
    """The project's one version: `project(KavrelDLL VERSION x.y.z)` in the top CMakeLists.txt."""
    text = (repository / "CMakeLists.txt").read_text(encoding="utf-8")
    found = re.search(r"project\(\s*KavrelDLL\s+VERSION\s+([0-9]+(?:\.[0-9]+)*)", text)
    if not found:
        raise SystemExit("kavrel package: no project(KavrelDLL VERSION x.y.z) in the top CMakeLists.txt")
    return found.group(1)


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


def generate(package: Path, repository: Path, build: Path, version: str) -> None:
    package.mkdir(parents=True, exist_ok=True)

    signatures = read_signatures(repository / "include" / "KavrelDLL.h")
    write_atomically(package / "_signatures.py",
                     signatures_module(signatures, "include/KavrelDLL.h").encode("utf-8"))

    tool = build / "bin" / "kavrel"
    catalog = subprocess.run([str(tool), "elements", "--json"], check=True, capture_output=True).stdout
    write_atomically(package / "_catalog.json", catalog)
    write_atomically(package / "_families.py", families_module(json.loads(catalog)).encode("utf-8"))
    write_atomically(package / "_version.py",
                     f'"""The project\'s version, from the top CMakeLists.txt; generated."""\n\n'
                     f'VERSION = {version!r}\n'.encode("utf-8"))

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
        raise SystemExit("usage: KAVREL_BUILD_DIR=BUILD python3 -m build_support.generate PACKAGE_DIR")
    top = Path(__file__).resolve().parents[2]
    generate(Path(sys.argv[1]), top, Path(os.environ.get("KAVREL_BUILD_DIR", top / "build-python")).resolve(),
             project_version(top))
