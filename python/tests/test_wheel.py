"""The built wheel installs into a fresh virtual environment and runs the sessions of the
package's documentation page (docs/python.md) and of its own page (python/README.md) as
shown there; a clean clone builds and installs the package as Python users build one."""

import os
import re
import shutil
import subprocess
import zipfile
from pathlib import Path

import pytest

from conftest import REPOSITORY, SAMPLE_IMAGE

SAMPLE_ALE = REPOSITORY / "examples" / "sample_ale.json"


def pycon_session(page: Path) -> str:
    found = re.search(r"^```pycon\n(.*?)^```", page.read_text(encoding="utf-8"), re.S | re.M)
    assert found, f"{page} has no Python session"
    return found.group(1)


def run_session(python, page, folder, environment):
    """The page's Python session run by doctest from `folder`, which holds the examples."""
    (folder / "examples").mkdir(exist_ok=True)
    for sample in (SAMPLE_IMAGE, SAMPLE_ALE):
        shutil.copyfile(sample, folder / "examples" / sample.name)
    (folder / "session.txt").write_text(pycon_session(page), encoding="utf-8")
    result = subprocess.run([str(python), "-m", "doctest", "session.txt"], cwd=folder, capture_output=True,
                            text=True, env=environment)
    assert result.returncode == 0, result.stdout + result.stderr


def test_a_fresh_venv_installs_the_wheel_and_runs_the_documented_session(tmp_path, run_kavrel):
    wheel = os.environ.get("KAVREL_WHEEL")
    if not wheel:
        pytest.fail("KAVREL_WHEEL must name the built wheel (scripts/test-python sets it)")
    venv = tmp_path / "venv"
    subprocess.run(["/usr/bin/python3", "-m", "venv", str(venv)], check=True)
    python = venv / "bin" / "python"
    subprocess.run([str(python), "-m", "pip", "install", "--quiet", "--no-index", wheel], check=True)
    environment = {k: v for k, v in os.environ.items() if k not in ("KAVREL_LIBRARY", "PYTHONPATH")}
    run_session(python, REPOSITORY / "docs" / "python.md", tmp_path, environment)
    run_session(python, REPOSITORY / "python" / "README.md", tmp_path / "examples", environment)
    where = subprocess.run([str(python), "-c", "import kavrel; print(kavrel.__file__)"], cwd=tmp_path,
                           capture_output=True, text=True, check=True, env=environment).stdout
    assert Path(where.strip()).is_relative_to(venv)
    assert (tmp_path / "edited.bin").stat().st_size == 32768
    run_kavrel("ale", "build", SAMPLE_ALE, "-o", tmp_path / "kavrel_ale.bin")
    assert (tmp_path / "sample_ale.bin").read_bytes() == (tmp_path / "kavrel_ale.bin").read_bytes()


@pytest.mark.slow
def test_a_clean_clone_builds_and_installs_with_pip_and_build(tmp_path):
    # As a user does, offline: pip install ./python and python -m build python build the
    # library and the catalog with CMake, with nothing downloaded and no warning, into a
    # wheel that a fresh venv accepts for this machine's glibc and whose long description
    # is the package's own page, session included.
    clone = tmp_path / "clone"
    subprocess.run(["git", "clone", "--quiet", str(REPOSITORY), str(clone)], check=True)
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("KAVREL_BUILD_DIR", "KAVREL_LIBRARY", "PYTHONPATH")}
    environment["PIP_NO_INDEX"] = "1"
    environment.setdefault("CMAKE_BUILD_PARALLEL_LEVEL", str(min(6, os.cpu_count() or 1)))
    venv = tmp_path / "venv"
    subprocess.run(["/usr/bin/python3", "-m", "venv", str(venv)], check=True)
    installed = subprocess.run([str(venv / "bin" / "python"), "-m", "pip", "install", "./python"], cwd=clone,
                               capture_output=True, text=True, env=environment)
    assert installed.returncode == 0, installed.stdout + installed.stderr
    assert "warning" not in (installed.stdout + installed.stderr).lower()
    run_session(venv / "bin" / "python", clone / "python" / "README.md", tmp_path, environment)
    # An editable install takes the same CMake build and the package's own folder.
    editable = tmp_path / "editable"
    subprocess.run(["/usr/bin/python3", "-m", "venv", str(editable)], check=True)
    subprocess.run([str(editable / "bin" / "python"), "-m", "pip", "install", "--quiet", "-e", "./python"],
                   cwd=clone, check=True, env=environment)
    where = subprocess.run([str(editable / "bin" / "python"), "-c",
                            "import kavrel; kavrel.Image.blank().channels[0].mode = 1; print(kavrel.__file__)"],
                           cwd=tmp_path, capture_output=True, text=True, check=True, env=environment).stdout
    assert Path(where.strip()).parent == clone / "python" / "kavrel"

    built = subprocess.run(["/usr/bin/python3", "-m", "build", "--outdir", str(tmp_path / "dist"), "python"],
                           cwd=clone, capture_output=True, text=True, env=environment)
    assert built.returncode == 0, built.stdout + built.stderr
    assert "warning" not in (built.stdout + built.stderr).lower()
    wheel, = (tmp_path / "dist").glob("*.whl")
    version = re.search(r"project\(KavrelDLL VERSION ([0-9.]+)", (REPOSITORY / "CMakeLists.txt").read_text())
    tag = re.fullmatch(rf"kavrel-{version.group(1)}-py3-none-manylinux_2_([0-9]+)_x86_64\.whl", wheel.name)
    assert tag, wheel.name
    glibc = os.confstr("CS_GNU_LIBC_VERSION").split()[1]
    assert int(tag.group(1)) <= int(glibc.split(".")[1])
    with zipfile.ZipFile(wheel) as archive:
        meta = archive.read(f"kavrel-{version.group(1)}.dist-info/METADATA").decode()
    assert "Description-Content-Type: text/markdown" in meta
    assert meta.split("\n\n", 1)[1] == (clone / "python" / "README.md").read_text(encoding="utf-8")
    fresh = tmp_path / "fresh"
    subprocess.run(["/usr/bin/python3", "-m", "venv", str(fresh)], check=True)
    subprocess.run([str(fresh / "bin" / "python"), "-m", "pip", "install", "--quiet", str(wheel)], check=True,
                   env=environment)
    shown = subprocess.run([str(fresh / "bin" / "python"), "-c", "import kavrel; print(kavrel.__version__)"],
                           cwd=tmp_path, capture_output=True, text=True, check=True, env=environment).stdout
    assert shown.strip() == version.group(1)
