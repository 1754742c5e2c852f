"""Build steps that the declarative configuration in pyproject.toml cannot express: the
generated modules and the library go into the package as it is built, and the wheel is
tagged for the platform of the library it carries (any Python 3, no Python ABI)."""

import sys
from pathlib import Path

from setuptools import Distribution, setup
from setuptools.command.build_py import build_py
from wheel.bdist_wheel import bdist_wheel

sys.path.insert(0, str(Path(__file__).resolve().parent / "build_support"))
from generate import generate  # noqa: E402


class BuildWithLibrary(build_py):
    def run(self) -> None:
        super().run()
        generate(Path(self.build_lib) / "kavrel")


class LibraryDistribution(Distribution):
    """The package carries a compiled library, so it installs as a platform package."""

    def has_ext_modules(self) -> bool:
        return True


class PlatformWheel(bdist_wheel):
    def get_tag(self):  # type: ignore[no-untyped-def]
        _, _, platform = super().get_tag()
        return "py3", "none", platform


setup(distclass=LibraryDistribution, cmdclass={"build_py": BuildWithLibrary, "bdist_wheel": PlatformWheel})
