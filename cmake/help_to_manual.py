#!/usr/bin/python3
"""Writes kavrel's manual page (roff, section 1) from the help that the tool prints.

    help_to_manual.py KAVREL OUTPUT

The page is the tool's own --help, its subcommands' --help (found in each help's
"Subcommands:" list, to any depth) and its --version, laid out as a manual page: NAME and
SYNOPSIS from the descriptions and usage lines, DESCRIPTION and OPTIONS from the top help,
COMMANDS with one subsection per command (its operands, options, notes and examples), and
EXIT STATUS. Nothing of the help's text is written here, so the page and the help never
differ. The page's date is SOURCE_DATE_EPOCH's when it is set (a release), else today's.
"""

import datetime
import os
import re
import subprocess
import sys


def run_help(kavrel, words):
    return subprocess.run([kavrel, *words, "--help"], check=True, capture_output=True, text=True).stdout


class Help:
    """One help text: its description, usage, sections of items and its paragraphs, in order."""

    def __init__(self, text):
        lines = text.rstrip("\n").split("\n")
        self.description = lines[0].strip()
        if not lines[1].startswith("Usage: "):
            sys.exit(f"help_to_manual.py: the help's second line is not its usage: {lines[1]!r}")
        self.usage = lines[1][len("Usage: "):].strip()
        # blocks: ("items", title, [(label, text)]), ("example", title, [line]) or
        # ("text", None, [line]) for a paragraph. A title is a line of its own that ends in a
        # colon, above indented lines.
        self.blocks = []
        current = None
        body = lines[2:]
        for number, line in enumerate(body):
            following = body[number + 1] if number + 1 < len(body) else ""
            if not line.strip():
                current = None
            elif re.fullmatch(r"[A-Z][^:]*:", line) and following.startswith("  "):
                title = line[:-1]
                kind = "example" if title in ("Example", "Examples") else "items"
                current = (kind, title, [])
                self.blocks.append(current)
            elif line.startswith(" ") and current is not None and current[0] != "text":
                current[2].append(line)
            else:
                if current is None or current[0] != "text":
                    current = ("text", None, [])
                    self.blocks.append(current)
                current[2].append(line.strip())
        self.blocks = [(kind, title, items_of(body) if kind == "items" else body) for kind, title, body in self.blocks]

    def items(self, title):
        return next((body for kind, name, body in self.blocks if kind == "items" and name == title), [])


def items_of(lines):
    """The (label, text) items of an indented list: the text starts at one column for the whole
    list (the column of the first item with a gap of two blanks); a label that reaches that
    column has its text on the lines after it."""
    column = next((m.end() for m in (re.match(r"  \S.*?\s{2,}(?=\S)", line) for line in lines) if m), None)
    items = []
    for line in lines:
        if column and len(line) > column and not line[:column].strip():
            items[-1][1].append(line.strip())
        elif column and len(line) > column and line[column - 1] == " " and line[column] != " ":
            items.append((line[:column].strip(), [line[column:].strip()]))
        else:
            items.append((line.strip(), []))
    return [(label, " ".join(text)) for label, text in items]


def roff(text):
    """TEXT as roff: backslashes and hyphens escaped, no line that reads as a request."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def exit_status(block):
    return block[0] == "text" and block[2][0].startswith("Exit status:")


def write_blocks(out, help_text, skip):
    for kind, title, body in help_text.blocks:
        if title in skip or (skip and exit_status((kind, title, body))):
            continue
        if kind == "text":
            out.append(".PP")
            out.extend(roff(line) for line in body)
        elif kind == "example":
            out.append(f".PP\n{roff(title)}:\n.RS\n.nf")
            out.extend(roff(line.strip()) for line in body)
            out.append(".fi\n.RE")
        else:
            out.append(f".PP\n{roff(title)}:")
            for label, text in body:
                out.append(f".TP\n.B {roff(label)}\n{roff(text)}")


def commands(kavrel, words, top):
    """Every command under WORDS, depth first, as (words, Help)."""
    found = []
    for name, _ in top.items("Subcommands"):
        sub = Help(run_help(kavrel, [*words, name]))
        found.append(([*words, name], sub))
        found.extend(commands(kavrel, [*words, name], sub))
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: help_to_manual.py KAVREL OUTPUT")
    kavrel, output = sys.argv[1:]
    top = Help(run_help(kavrel, []))
    version = subprocess.run([kavrel, "--version"], check=True, capture_output=True, text=True).stdout.strip()
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    when = datetime.datetime.fromtimestamp(int(epoch), datetime.timezone.utc) if epoch else datetime.datetime.now(datetime.timezone.utc)
    every = commands(kavrel, [], top)
    summary = re.sub(r"^kavrel: ", "", top.description).rstrip(".")

    out = [f'.TH KAVREL 1 "{when:%Y-%m-%d}" "{roff(version)}" "User Commands"', ".SH NAME", f"kavrel \\- {roff(summary)}"]
    out.append(".SH SYNOPSIS\n.nf")
    out.append(roff(top.usage))
    out.extend(roff(sub.usage) for words, sub in every if not sub.items("Subcommands"))
    out.append(".fi\n.SH DESCRIPTION")
    out.append(roff(summary) + ".")
    write_blocks(out, top, {"Options", "Subcommands"})
    out.append(".SH OPTIONS")
    for label, text in top.items("Options"):
        out.append(f".TP\n.B {roff(label)}\n{roff(text)}")
    out.append(".SH COMMANDS")
    for words, sub in every:
        out.append(f".SS {roff(' '.join(words))}")
        out.append(f".B {roff(sub.usage)}")
        out.append(".PP\n" + roff(sub.description))
        write_blocks(out, sub, set())
    status = next((block[2] for block in top.blocks if exit_status(block)), None)
    if status:
        out.append(".SH EXIT STATUS")
        out.extend(roff(re.sub(r"^Exit status: *", "", line)) for line in status)

    temporary = output + ".part"
    with open(temporary, "w", encoding="utf-8") as page:
        page.write("\n".join(out) + "\n")
    os.replace(temporary, output)


if __name__ == "__main__":
    main()
