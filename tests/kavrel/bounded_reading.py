#!/usr/bin/python3
"""kavrel apply and fleet build on a sheet of a million rows, as a workbook and as CSV, and on
a roster past the radios a fleet may have: each is refused in one line at the first row too
many, within the time and the memory that kavrel promises for any workbook or CSV.

    bounded_reading.py KAVREL TEMPLATE [--sanitized]

The files are made here (a million-row workbook is 10 MB) in a scratch folder. The peak
memory is the child's maximum resident set size (getrusage), which counts the memory of
this script when the child was forked, so the files are written a row at a time; under the
sanitizers their runtime's own memory dominates it, so there only the refusal and a looser
time are judged."""
import itertools
import os
import resource
import subprocess
import sys
import tempfile
import time
import zipfile

ROWS = 1_000_000
MAX_SECONDS = 1.0
SANITIZED_MAX_SECONDS = 3.0
MAX_RSS_BYTES = 64 * 1024 * 1024

CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
</Types>"""
RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"
 Target="xl/workbook.xml"/></Relationships>"""
BOOK = """<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="{name}" sheetId="1" r:id="rId1"/></sheets></workbook>"""
BOOK_RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"
 Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings"
 Target="sharedStrings.xml"/></Relationships>"""
SST = b'<?xml version="1.0" encoding="UTF-8"?>\n<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'


def fail(message):
    sys.exit(f"bounded_reading: {message}")


def sheet_rows(first):
    """The worksheet's rows: the header (shared strings 0 and 1), then ROWS rows of a number and a text."""
    yield '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>'
    for row in range(2, ROWS + 2):
        yield f'<row r="{row}"><c r="A{row}"><v>{first(row)}</v></c><c r="B{row}" t="s"><v>2</v></c></row>'


def write_workbook(path, sheet, header, first, more_strings=0):
    """The sheet's header and rows; the shared strings are the header's two, "x" and `more_strings` others."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as book:
        book.writestr("[Content_Types].xml", CONTENT_TYPES)
        book.writestr("_rels/.rels", RELS)
        book.writestr("xl/workbook.xml", BOOK.format(name=sheet))
        book.writestr("xl/_rels/workbook.xml.rels", BOOK_RELS)
        with book.open("xl/sharedStrings.xml", "w") as part:
            part.write(SST)
            for text in itertools.chain(header, ["x"], (f"text {n}" for n in range(more_strings))):
                part.write(f"<si><t>{text}</t></si>".encode())
            part.write(b"</sst>")
        with book.open("xl/worksheets/sheet1.xml", "w") as part:
            part.write(b'<?xml version="1.0" encoding="UTF-8"?>\n<worksheet '
                       b'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>')
            for text in sheet_rows(first):
                part.write(text.encode())
            part.write(b"</sheetData></worksheet>")


def write_csv(path, header, first, rows=ROWS):
    """The header, then `rows` rows of the first cell and "x" in each other column."""
    with open(path, "w", encoding="ascii") as out:
        out.write(",".join(header) + "\n")
        others = ",x" * (len(header) - 1)
        for row in range(2, rows + 2):
            out.write(f"{first(row)}{others}\n")


def run(arguments):
    """Exit status, standard error, seconds and peak resident bytes of one kavrel run."""
    start = time.monotonic()
    child = subprocess.Popen(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.monotonic() - start
    err = child.stderr.read().decode()
    child.stderr.close()
    return os.waitstatus_to_exitcode(status), err, seconds, usage.ru_maxrss * 1024


def main():
    if len(sys.argv) not in (3, 4):
        fail("usage: bounded_reading.py KAVREL TEMPLATE [--sanitized]")
    kavrel, template = sys.argv[1], sys.argv[2]
    sanitized = sys.argv[3:] == ["--sanitized"]
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "out")
        labels = ("labels", "label")
        slot = lambda row: row - 2  # the slots 0, 1, 2, ... of the rows after the header
        cases = []
        for kind, write in (("xlsx", write_workbook), ("csv", write_csv)):
            path = os.path.join(folder, f"labels.{kind}")
            if kind == "xlsx":
                write(path, "labels", labels, slot)
                place = f"{path}: sheet labels, cell A130 (labels)"
            else:
                write(path, labels, slot)
                place = f"{path}: row 130, column A (labels)"
            cases.append((["apply", template, path, "-o", out],
                          f"{place}: the table has more than 128 rows of labels, which has 128 slots"))
        roster = os.path.join(folder, "roster.xlsx")
        write_workbook(roster, "roster", ("name", "pins.SelcallID1"), lambda row: f"{row}")
        cases.append((["fleet", "build", template, roster, "-o", out],
                      f"{roster}: sheet roster, cell A50002 (name): the table has more than 50000 rows of radios"))
        # 401 columns of 64 bytes a cell: 12 MB of cells at row 483, long before the radios are too many.
        wide = os.path.join(folder, "wide.csv")
        write_csv(wide, ["name"] + [f"c{n}" for n in range(400)], lambda row: f"r{row}", rows=10000)
        cases.append((["fleet", "build", template, wide, "-o", out],
                      f"{wide}: row 483: the cells read take more than 12 MB"))
        strings = os.path.join(folder, "strings.xlsx")
        write_workbook(strings, "labels", labels, slot, more_strings=ROWS)
        cases.append((["apply", template, strings, "-o", out],
                      f'{strings}: part "xl/sharedStrings.xml": the shared strings take more than 12 MB'))
        large = os.path.join(folder, "large.csv")
        write_csv(large, labels, slot, rows=2 * ROWS)
        cases.append((["apply", template, large, "-o", out],
                      f"{large}: holds 18888903 bytes; kavrel reads workbooks and CSV of at most 16777216 bytes"
                      " (a JSON document of at most 67108864)"))
        for arguments, refusal in cases:
            status, err, seconds, peak = run([kavrel] + arguments)
            shown = f"{arguments[0]} {os.path.basename(arguments[-3])}"
            print(f"{shown}: exit {status} in {seconds:.2f} s, peak {peak / 2**20:.1f} MB")
            lines = err.strip().split("\n")
            if status == 0 or len(lines) != 1 or not lines[0].startswith(f"kavrel: {refusal}"):
                fail(f"{shown}: expected one line naming {refusal!r}, got exit {status}: {err!r}")
            if os.path.exists(out):
                fail(f"{shown}: a refused run wrote {out}")
            limit = SANITIZED_MAX_SECONDS if sanitized else MAX_SECONDS
            if seconds >= limit:
                fail(f"{shown}: took {seconds:.2f} s, not under {limit} s")
            if not sanitized and peak > MAX_RSS_BYTES:
                fail(f"{shown}: peaked at {peak / 2**20:.1f} MB, more than {MAX_RSS_BYTES >> 20} MB")


if __name__ == "__main__":
    main()
