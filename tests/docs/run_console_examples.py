#!/usr/bin/python3
"""Runs the examples of one documentation page as a reader would, and checks what they print.

Every ```console block of the page is a sequence of commands, each a line starting with
"$ " (a line ending in a backslash goes on in the next), followed by the lines that the
command prints. The commands of all the page's blocks run in order, in one scratch folder
that holds a copy of examples/, the header folder include/ and the build (build/), with the
build's kavrel and a `cc` of the build's C compiler first on the path. A block fenced as
```c file=NAME (or any language) is written to NAME in that folder before the first
command runs. Each command's standard output and standard error, together, must hold the
words of the lines shown below it, in order: a terminal's columns and a pipe's lines differ
only in white space.

    run_console_examples.py PAGE --source DIR --build DIR --kavrel-dir DIR --cc COMPILER [FLAG...]
"""

import argparse
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
from pathlib import Path

FENCE = re.compile(r"^```(\S*)(.*)$")


def read_page(page: Path):
    """The page's files to write (name -> text) and its commands ([(command, expected)])."""
    files, commands = {}, []
    block_kind, block_name, block = None, None, []
    for number, line in enumerate(page.read_text(encoding="utf-8").splitlines(), 1):
        fence = FENCE.match(line)
        if fence and block_kind is None:
            block_kind = fence.group(1) or "text"
            named = re.search(r"\bfile=(\S+)", fence.group(2))
            block_name = named.group(1) if named else None
            block = []
            continue
        if fence and line.strip() == "```":
            if block_name:
                files[block_name] = "\n".join(block) + "\n"
            if block_kind == "console":
                commands.extend(read_console(block, page, number))
            block_kind = None
            continue
        if block_kind is not None:
            block.append(line)
    return files, commands


def read_console(block, page, end_line):
    commands = []
    lines = iter(block)
    for line in lines:
        if line.startswith("$ "):
            command = line[2:]
            while command.endswith("\\"):
                command = command[:-1] + "\n" + next(lines, "")
            commands.append((command, []))
        elif commands:
            commands[-1][1].append(line)
        else:
            sys.exit(f"{page}: the console block ending at line {end_line} starts with output, not a command")
    return commands


def cc_wrapper(folder: Path, compiler: str, flags):
    """A `cc` that compiles with the build's compiler and flags, warnings as errors."""
    wrapper = folder / "cc"
    quoted = " ".join(f"'{word}'" for word in [compiler, *flags, "-Wall", "-Wextra", "-Wpedantic", "-Werror"])
    wrapper.write_text(f'#!/bin/sh\nexec {quoted} "$@"\n', encoding="utf-8")
    wrapper.chmod(wrapper.stat().st_mode | stat.S_IXUSR)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page", type=Path)
    parser.add_argument("--source", type=Path, required=True)
    parser.add_argument("--build", type=Path, required=True)
    parser.add_argument("--kavrel-dir", type=Path, required=True)
    parser.add_argument("--cc", required=True)
    arguments, cc_flags = parser.parse_known_args()

    files, commands = read_page(arguments.page)
    if not commands:
        sys.exit(f"{arguments.page}: no console example to run")
    failures = 0
    with tempfile.TemporaryDirectory(prefix="kavrel-docs-") as scratch:
        folder = Path(scratch)
        shutil.copytree(arguments.source / "examples", folder / "examples")
        (folder / "include").symlink_to(arguments.source / "include")
        (folder / "build").symlink_to(arguments.build)
        tools = folder / ".tools"
        tools.mkdir()
        cc_wrapper(tools, arguments.cc, cc_flags)
        for name, text in files.items():
            (folder / name).write_text(text, encoding="utf-8")
        environment = dict(os.environ)
        environment["PATH"] = os.pathsep.join([str(arguments.kavrel_dir), str(tools), environment.get("PATH", "")])
        for command, expected in commands:
            result = subprocess.run(["bash", "-c", command], cwd=folder, env=environment, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=120)
            if result.stdout.split() != "\n".join(expected).split():
                failures += 1
                print(f"{arguments.page.name}: $ {command}\n--- shown on the page\n" + "\n".join(expected) +
                      f"\n--- printed (exit {result.returncode})\n{result.stdout}", file=sys.stderr)
    print(f"{arguments.page.name}: {len(commands) - failures} of {len(commands)} commands print what the page shows")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
