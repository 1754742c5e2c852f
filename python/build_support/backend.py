"""The package's build backend (PEP 517), so that `pip install ./python` and
`python -m build python` work from a clone as they do for any package, offline and with
nothing but the standard library:

- the library and the kavrel tool are built with CMake (a Release build of the two targets
  under build/cmake/ beside this package), unless KAVREL_BUILD_DIR names a finished build;
- the generated modules, the catalog and the stripped library go into the package
  (generate.py);
- the wheel is tagged for any Python 3 and no Python ABI, and for the platform of the
  library it carries: on Linux manylinux_2_N for the newest glibc symbol version the
  library needs, which pip and package indexes accept;
- the version is the project's one version, `project(KavrelDLL VERSION x.y.z)` in the
  top CMakeLists.txt;
- an sdist carries the C++ sources it needs under source/, so a wheel builds from it too.
"""

from __future__ import annotations

import base64
import hashlib
import io
import os
import re
import shutil
import subprocess
import sys
import sysconfig
import tarfile
import tempfile
import tomllib
import zipfile
from pathlib import Path
from typing import Any, Dict, List, Optional, Tuple

sys.path.insert(0, str(Path(__file__).resolve().parent))
from generate import GENERATED, generate, project_version  # noqa: E402

PACKAGE_ROOT = Path(__file__).resolve().parents[1]  # python/, or the unpacked sdist
# The parts of the repository that a build of the library and the tool reads.
SOURCE_PARTS = ("CMakeLists.txt", "LICENSE", "cmake", "src", "include", "catalog", "tools/kavrel")
BUILD_TARGETS = ("KavrelDLL", "kavrel")


def repository() -> Path:
    """The C++ sources: source/ in an unpacked sdist, else the clone the package is in."""
    bundled = PACKAGE_ROOT / "source"
    return bundled if bundled.is_dir() else PACKAGE_ROOT.parent


def version() -> str:
    return project_version(repository())


def _project() -> Dict[str, Any]:
    with open(PACKAGE_ROOT / "pyproject.toml", "rb") as source:
        return dict(tomllib.load(source)["project"])


def metadata() -> str:
    """The core metadata (PKG-INFO, METADATA) with the README as the long description."""
    project = _project()
    lines = ["Metadata-Version: 2.1", f"Name: {project['name']}", f"Version: {version()}",
             f"Summary: {project['description']}", f"Requires-Python: {project['requires-python']}",
             f"License: {project['license']['text']}"]
    lines += [f"Classifier: {c}" for c in project.get("classifiers", [])]
    lines += [f"Project-URL: {name}, {url}" for name, url in project.get("urls", {}).items()]
    lines += ["Description-Content-Type: text/markdown", ""]
    return "\n".join(lines) + "\n" + (PACKAGE_ROOT / project["readme"]).read_text(encoding="utf-8")


def _cmake_build() -> Path:
    """A Release build of the library and the tool, made here unless KAVREL_BUILD_DIR names one."""
    given = os.environ.get("KAVREL_BUILD_DIR")
    if given:
        return Path(given).resolve()
    build = PACKAGE_ROOT / "build" / "cmake"
    build.mkdir(parents=True, exist_ok=True)
    log = build / "build.log"
    jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(min(6, os.cpu_count() or 1))
    steps = [["cmake", "-S", str(repository()), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
              "-DKAVREL_BUILD_TESTS=OFF", "-DKAVREL_BUILD_EXAMPLES=OFF", "-DKAVREL_BUILD_BENCHMARKS=OFF"],
             ["cmake", "--build", str(build), "-j", jobs, "--target", *BUILD_TARGETS]]
    print(f"kavrel package: building {' and '.join(BUILD_TARGETS)} with CMake in {build} (log: {log})",
          file=sys.stderr)
    with open(log, "w", encoding="utf-8") as output:
        for step in steps:
            if shutil.which(step[0]) is None:
                raise SystemExit("kavrel package: CMake is needed to build the library (or set KAVREL_BUILD_DIR)")
            if subprocess.run(step, stdout=output, stderr=subprocess.STDOUT).returncode != 0:
                output.flush()
                sys.stderr.write(log.read_text(encoding="utf-8", errors="replace")[-6000:])
                raise SystemExit(f"kavrel package: {' '.join(step)} failed (log: {log})")
    return build


def _glibc_version(library: Path) -> Optional[Tuple[int, int]]:
    """The newest glibc symbol version the library needs (GLIBC_2.34 -> (2, 34))."""
    versions = [(int(a), int(b)) for a, b in re.findall(rb"GLIBC_([0-9]+)\.([0-9]+)", library.read_bytes())]
    return max(versions) if versions else None


def platform_tag(library: Path) -> str:
    platform = sysconfig.get_platform().replace("-", "_").replace(".", "_")
    if library.suffix == ".dll":
        return "win_amd64" if sys.maxsize > 2 ** 32 else "win32"
    if platform.startswith("linux_"):
        machine = platform[len("linux_"):]
        glibc = _glibc_version(library)
        if glibc is not None:
            return f"manylinux_{glibc[0]}_{glibc[1]}_{machine}"
    return platform


def _record_line(name: str, data: bytes) -> str:
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode("ascii")
    return f"{name},sha256={digest},{len(data)}"


def _package_files(staging: Path) -> List[Tuple[str, bytes]]:
    files = []
    for path in sorted(staging.rglob("*")):
        if path.is_file():
            files.append((path.relative_to(staging.parent).as_posix(), path.read_bytes()))
    return files


def _stage(staging: Path) -> None:
    """The package's own modules, then the generated parts."""
    staging.mkdir(parents=True)
    for source in sorted((PACKAGE_ROOT / "kavrel").iterdir()):
        if source.is_file() and source.suffix in (".py", ".typed") and source.name not in GENERATED:
            shutil.copyfile(source, staging / source.name)
    generate(staging, repository(), _cmake_build(), version())


# The hooks.

def get_requires_for_build_wheel(config_settings: Optional[Dict[str, Any]] = None) -> List[str]:
    return []


def get_requires_for_build_sdist(config_settings: Optional[Dict[str, Any]] = None) -> List[str]:
    return []


def _write_wheel(wheel_directory: str, package: Path, files: List[Tuple[str, bytes]]) -> str:
    """The wheel of these files with its dist-info, tagged for the library in `package`."""
    name, number = _project()["name"], version()
    library = next(package / n for n in ("libKavrelDLL.so.1", "KavrelDLL.dll") if (package / n).exists())
    tag = f"py3-none-{platform_tag(library)}"
    dist_info = f"{name}-{number}.dist-info"
    files = list(files)
    files.append((f"{dist_info}/METADATA", metadata().encode("utf-8")))
    files.append((f"{dist_info}/WHEEL", (f"Wheel-Version: 1.0\nGenerator: kavrel build_support/backend.py\n"
                                         f"Root-Is-Purelib: false\nTag: {tag}\n").encode("utf-8")))
    files.append((f"{dist_info}/top_level.txt", b"kavrel\n"))
    license_file = repository() / "LICENSE"
    if license_file.exists():
        files.append((f"{dist_info}/LICENSE", license_file.read_bytes()))
    record = "\n".join(_record_line(n, d) for n, d in files) + f"\n{dist_info}/RECORD,,\n"
    files.append((f"{dist_info}/RECORD", record.encode("utf-8")))
    wheel_name = f"{name}-{number}-{tag}.whl"
    target = Path(wheel_directory) / wheel_name
    partial = target.with_name(f".{wheel_name}.part")
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED) as wheel:
        for file_name, data in files:
            info = zipfile.ZipInfo(file_name, date_time=(1980, 1, 1, 0, 0, 0))
            info.external_attr = (0o755 if file_name.endswith(".so.1") else 0o644) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            wheel.writestr(info, data)
    os.replace(partial, target)
    return wheel_name


def build_wheel(wheel_directory: str, config_settings: Optional[Dict[str, Any]] = None,
                metadata_directory: Optional[str] = None) -> str:
    with tempfile.TemporaryDirectory() as folder:
        staging = Path(folder) / "kavrel"
        _stage(staging)
        return _write_wheel(wheel_directory, staging, _package_files(staging))


def build_editable(wheel_directory: str, config_settings: Optional[Dict[str, Any]] = None,
                   metadata_directory: Optional[str] = None) -> str:
    """`pip install -e ./python`: the generated parts go into the source folder kavrel/
    (git ignores them), and the wheel holds a .pth that puts python/ on the path."""
    source = PACKAGE_ROOT / "kavrel"
    generate(source, repository(), _cmake_build(), version())
    return _write_wheel(wheel_directory, source, [("kavrel.pth", f"{PACKAGE_ROOT}\n".encode("utf-8"))])


def get_requires_for_build_editable(config_settings: Optional[Dict[str, Any]] = None) -> List[str]:
    return []


def _sdist_members(root: Path) -> List[Tuple[Path, str]]:
    """(file, name in the sdist) of the package's sources and the C++ sources it builds."""
    skip = {"__pycache__", "build", "dist", ".hypothesis"}
    members = []
    for name in ("pyproject.toml", "README.md"):
        members.append((PACKAGE_ROOT / name, name))
    for folder in ("kavrel", "build_support"):
        for path in sorted((PACKAGE_ROOT / folder).rglob("*")):
            if path.is_file() and not skip & set(path.parts) and path.name not in GENERATED:
                members.append((path, path.relative_to(PACKAGE_ROOT).as_posix()))
    for part in SOURCE_PARTS:
        source = root / part
        paths = [source] if source.is_file() else sorted(p for p in source.rglob("*") if p.is_file())
        for path in paths:
            if not skip & set(path.relative_to(root).parts):
                members.append((path, "source/" + path.relative_to(root).as_posix()))
    return members


def build_sdist(sdist_directory: str, config_settings: Optional[Dict[str, Any]] = None) -> str:
    name, number = _project()["name"], version()
    base = f"{name}-{number}"
    target = Path(sdist_directory) / f"{base}.tar.gz"
    partial = target.with_name(f".{target.name}.part")
    with tarfile.open(partial, "w:gz", format=tarfile.PAX_FORMAT) as sdist:
        def add(name_in_sdist: str, data: bytes) -> None:
            info = tarfile.TarInfo(f"{base}/{name_in_sdist}")
            info.size, info.mode, info.mtime = len(data), 0o644, 0
            sdist.addfile(info, io.BytesIO(data))
        add("PKG-INFO", metadata().encode("utf-8"))
        for path, name_in_sdist in _sdist_members(repository()):
            add(name_in_sdist, path.read_bytes())
    os.replace(partial, target)
    return target.name
