"""The built wheel installs into a fresh virtual environment and runs the session of the
package's documentation page (docs/python.md) as shown there."""

import os
import re
import shutil
import subprocess
from pathlib import Path

import pytest

from conftest import REPOSITORY, SAMPLE_IMAGE

SAMPLE_ALE = REPOSITORY / "examples" / "sample_ale.json"


def documented_session() -> str:
    page = (REPOSITORY / "docs" / "python.md").read_text(encoding="utf-8")
    found = re.search(r"^```pycon\n(.*?)^```", page, re.S | re.M)
    assert found, "docs/python.md has no Python session"
    return found.group(1)


def test_a_fresh_venv_installs_the_wheel_and_runs_the_documented_session(tmp_path, run_kavrel):
    wheel = os.environ.get("KAVREL_WHEEL")
    if not wheel:
        pytest.fail("KAVREL_WHEEL must name the built wheel (scripts/test-python sets it)")
    venv = tmp_path / "venv"
    subprocess.run(["/usr/bin/python3", "-m", "venv", str(venv)], check=True)
    python = venv / "bin" / "python"
    subprocess.run([str(python), "-m", "pip", "install", "--quiet", "--no-index", wheel], check=True)
    (tmp_path / "examples").mkdir()
    shutil.copyfile(SAMPLE_IMAGE, tmp_path / "examples" / "sample_image.bin")
    shutil.copyfile(SAMPLE_ALE, tmp_path / "examples" / "sample_ale.json")
    (tmp_path / "session.txt").write_text(documented_session(), encoding="utf-8")
    environment = {k: v for k, v in os.environ.items() if k not in ("KAVREL_LIBRARY", "PYTHONPATH")}
    result = subprocess.run([str(python), "-m", "doctest", "session.txt"], cwd=tmp_path, capture_output=True,
                            text=True, env=environment)
    assert result.returncode == 0, result.stdout + result.stderr
    where = subprocess.run([str(python), "-c", "import kavrel; print(kavrel.__file__)"], cwd=tmp_path,
                           capture_output=True, text=True, check=True, env=environment).stdout
    assert Path(where.strip()).is_relative_to(venv)
    assert (tmp_path / "edited.bin").stat().st_size == 32768
    run_kavrel("ale", "build", SAMPLE_ALE, "-o", tmp_path / "kavrel_ale.bin")
    assert (tmp_path / "sample_ale.bin").read_bytes() == (tmp_path / "kavrel_ale.bin").read_bytes()
