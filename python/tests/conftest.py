"""Shared fixtures: a patterned image, the kavrel tool as a second oracle, and the check
that the tests use the installed package rather than the source folder."""

import os
import random
import subprocess
from pathlib import Path

import pytest

import kavrel

REPOSITORY = Path(os.environ.get("KAVREL_REPOSITORY", Path(__file__).resolve().parents[2]))
SAMPLE_IMAGE = REPOSITORY / "examples" / "sample_image.bin"


def patterned_bytes(seed: int = 7, size: int = 32768) -> bytes:
    return random.Random(seed).randbytes(size)


@pytest.fixture
def pattern() -> bytes:
    return patterned_bytes()


@pytest.fixture(scope="session")
def kavrel_tool() -> str:
    tool = os.environ.get("KAVREL_TOOL")
    if not tool:
        pytest.fail("KAVREL_TOOL must name the kavrel executable (scripts/test-python sets it)")
    return tool


@pytest.fixture(scope="session")
def run_kavrel(kavrel_tool):
    def run(*arguments, check=True):
        result = subprocess.run([kavrel_tool, *map(str, arguments)], capture_output=True, text=True)
        if check and result.returncode != 0:
            raise AssertionError(f"kavrel {' '.join(map(str, arguments))}: {result.stderr}")
        return result
    return run


def pytest_sessionstart(session):
    if os.environ.get("KAVREL_WHEEL"):
        source = (Path(__file__).resolve().parents[1] / "kavrel").resolve()
        installed = Path(kavrel.__file__).resolve().parent
        assert installed != source, f"testing the source folder {source}, not the installed wheel"
