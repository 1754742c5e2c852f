#!/usr/bin/python3
"""Checks kavrel's manual page against the help of the kavrel that it documents.

    check_manual.py MANUAL KAVREL

The page, rendered by man (as a reader sees it), must draw no warning from man and hold,
for kavrel and every command under it (found in each help's "Subcommands:" list), its
usage line, its description, every operand and option named in its help, and every
example line, each as a line of its own. Exits 1 naming the first thing missing.
"""

import os
import re
import subprocess
import sys


def help_of(kavrel, words):
    return subprocess.run([kavrel, *words, "--help"], check=True, capture_output=True, text=True).stdout


def commands(kavrel, words):
    text = help_of(kavrel, words)
    yield words, text
    listing = re.search(r"^Subcommands:\n((?:  .*\n)+)", text, re.MULTILINE)
    for line in listing.group(1).splitlines() if listing else []:
        yield from commands(kavrel, [*words, line.split()[0]])


def main():
    manual, kavrel = sys.argv[1:]
    environment = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="250")
    shown = subprocess.run(["man", "--warnings", "-l", manual], capture_output=True, text=True, env=environment, check=True)
    if shown.stderr:
        sys.exit(f"check_manual.py: man warns about {manual}:\n{shown.stderr}")
    # The rendered page's lines, with runs of blanks (justification) as one blank.
    lines = {re.sub(r"\s+", " ", line).strip() for line in shown.stdout.splitlines()}
    text = re.sub(r"\s+", " ", shown.stdout)
    count = 0
    for words, help_text in commands(kavrel, []):
        name = " ".join(["kavrel", *words])
        usage = re.search(r"^Usage: (.*)$", help_text, re.MULTILINE).group(1).strip()
        wanted = [usage]
        wanted += [line.strip() for line in re.findall(r"^Examples?:\n((?:  .*\n)+)", help_text, re.MULTILINE)[0].splitlines()] \
            if re.search(r"^Examples?:$", help_text, re.MULTILINE) else []
        for line in wanted:
            if re.sub(r"\s+", " ", line) not in lines:
                sys.exit(f"check_manual.py: the manual page has no line \"{line}\" of {name} --help")
        description = help_text.splitlines()[0].removeprefix("kavrel: ").rstrip(".")
        for phrase in [description] + re.findall(r"^  (-\S+|[A-Z][A-Z_]+) ", help_text, re.MULTILINE):
            if re.sub(r"\s+", " ", phrase) not in text:
                sys.exit(f"check_manual.py: the manual page lacks \"{phrase}\" of {name} --help")
        count += 1
    print(f"check_manual.py: the manual page documents kavrel and its {count - 1} commands as their help does")


if __name__ == "__main__":
    main()
