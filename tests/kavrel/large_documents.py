#!/usr/bin/python3
"""kavrel reads JSON in linear time and bounded memory: documents of 200,000 keys are answered
in under a second and documents of 64 MB (the largest kavrel reads) in under 10 s, their peak
resident size at most 8 times the document's size (above what a run that reads no document
takes, for the small ones); a key repeated at the end of 200,000 is still found.

    large_documents.py KAVREL IMAGE"""
import os
import subprocess
import sys
import tempfile
import time

KEYS = 200000
BIG = 64 * 1024 * 1024


def fail(message):
    sys.exit(f"large_documents: {message}")


def run(arguments):
    """(exit status, standard error, wall seconds, peak resident bytes) of one kavrel run."""
    start = time.monotonic()
    child = subprocess.Popen(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    err = child.stderr.read().decode(errors="replace")
    _, status, usage = os.wait4(child.pid, 0)
    return os.waitstatus_to_exitcode(status), err, time.monotonic() - start, usage.ru_maxrss * 1024


def joined(count, item):
    """The items of indices 0 to count - 1, separated by commas, in pieces: the test itself
    holds no document whole, since a run's peak counts what it was forked from."""
    for start in range(0, count, 10000):
        yield ("," if start else "") + ",".join(item(index) for index in range(start, min(count, start + 10000)))


def keys(count):
    return joined(count, lambda index: f'"k{index}": {index}')


def chained(*parts):
    """The pieces of the parts, one at a time: a text, or an iterable of them."""
    for part in parts:
        yield from ([part] if isinstance(part, str) else part)


def documents():
    """(name, pieces of the text, seconds allowed, what the message says, whether the
    baseline is subtracted)."""
    yield "200,000 families", chained("{", keys(KEYS), "}"), 1, 'unknown family "k0"', True
    yield "200,000 elements", chained('{"channels": {"0": {', keys(KEYS), "}}}"), 1, "unknown element", True
    yield ("200,000 keys, the last one repeated", chained('{"channels": {"0": {', keys(KEYS), ', "k7": 1}}}'), 1,
           'the key "k7" appears a second time', True)
    yield ("a 64 MB array", chained("[", joined((BIG - 2) // 2, lambda index: "1"), "]"), 10,
           "more than 1000000 values", False)
    width = 70
    yield ("a 64 MB object",
           chained('{"channels": {"0": {', joined(BIG // (width + 1), lambda index: f'"{index:0{width - 6}d}": 1'),
                   "}}}"), 10, "unknown element", False)
    yield ("a 64 MB text", chained('{"labels": {"0": "', ("x" * (1 << 20) for _ in range(63)), "x" * ((1 << 20) - 32),
                                   '"}}'), 10, "labels[0]", False)


def main():
    kavrel, image = sys.argv[1], sys.argv[2]
    base = "/dev/shm" if os.access("/dev/shm", os.W_OK) else None
    _, _, _, baseline = run([kavrel, "get", image, "pins"])
    with tempfile.TemporaryDirectory(prefix="kavrel-large-", dir=base) as scratch:
        path = os.path.join(scratch, "document.json")
        for name, pieces, allowed, said, above_baseline in documents():
            with open(path, "w", encoding="ascii") as out:
                for piece in pieces:
                    out.write(piece)
            del pieces
            size = os.path.getsize(path)
            if size > BIG:
                fail(f"{name}: the generated document holds {size} bytes, more than kavrel reads")
            status, err, seconds, peak = run([kavrel, "apply", image, path, "-o", os.path.join(scratch, "out.bin")])
            used = peak - baseline if above_baseline else peak
            print(f"large_documents: {name} ({size / 1e6:.1f} MB): {seconds:.2f} s, peak {peak / 1e6:.1f} MB "
                  f"({used / size:.1f} times the document)")
            if status != 2 or said not in err or err.count("\n") != 1:
                fail(f"{name}: status {status}, said {err[:300]!r}, not one line with {said!r}")
            if seconds >= allowed:
                fail(f"{name}: took {seconds:.2f} s, {allowed} s allowed")
            if used > 8 * size:
                fail(f"{name}: peak resident size {peak} bytes, more than 8 times the document's {size}")


if __name__ == "__main__":
    main()
