"""One element get and set of a channel ("ChannelNumber" of channel 7) through the package,
through plain ctypes and through C, printed as a Markdown table of nanoseconds per call.

Run with the Python of a venv that has the wheel installed, after scripts/test-python, and
give it the benchmark binary of the C suite (scripts/bench builds it):

    build-python/venv/bin/python python/bench/element_calls.py build/bench/kavrel_bench

C is the suite's "library" benchmark of the same element: the export alone, called through
the shared library. Plain ctypes calls the same export with its argument types set; the
second ctypes row makes the calls the package makes for one get (read the slot, get) and
one set (read, get to compare, set, write). Each figure is the best of 5 timeit runs.
"""

import ctypes
import json
import subprocess
import sys
import timeit

import kavrel
from kavrel._library import library

ELEMENT = "ChannelNumber"
RUNS, NUMBER = 5, 200_000


def best_ns(statement, number=NUMBER):
    return min(timeit.repeat(statement, number=number, repeat=RUNS)) / number * 1e9


def c_figures(binary):
    out = subprocess.run([binary, f"--benchmark_filter=^element/channels/first:{ELEMENT}/(get|set)/library$",
                          "--benchmark_format=json", "--benchmark_repetitions=5",
                          "--benchmark_report_aggregates_only=true"],
                         capture_output=True, text=True, check=True).stdout
    figures = {}
    for run in json.loads(out)["benchmarks"]:
        if run.get("aggregate_name") == "median":
            figures[run["run_name"].split("/")[3]] = run["real_time"] if run["time_unit"] == "ns" else None
    return figures["get"], figures["set"]


def main():
    lib = library()
    image = kavrel.Image.blank()
    record = image.channels[7]
    record.channel_number = 1  # the library now holds this image
    name, value = ELEMENT.encode(), ctypes.create_string_buffer(4)
    one = ctypes.create_string_buffer(b"\x01\x00\x00\x00", 4)
    get, set_, read, write = lib._GetChannelElement, lib._SetChannelElement, lib._ReadChannel, lib._WriteChannel

    def ctypes_sequence_get():
        read(7)
        get(name, value)

    def ctypes_sequence_set():
        read(7)
        get(name, value)
        set_(name, one)
        write(7)

    def package_set():
        record.channel_number = 2

    rows = [
        ("C (the export through the shared library)",) + (c_figures(sys.argv[1]) if len(sys.argv) > 1 else ("", "")),
        ("plain ctypes, the export alone", best_ns(lambda: get(name, value)), best_ns(lambda: set_(name, one))),
        ("plain ctypes, the package's calls", best_ns(ctypes_sequence_get), best_ns(ctypes_sequence_set)),
        ("package: `record.channel_number`", best_ns(lambda: record.channel_number), best_ns(package_set)),
    ]
    print(f"| route | get ns | set ns |\n|---|---:|---:|")
    for route, got, put in rows:
        show = lambda x: f"{x:.0f}" if isinstance(x, float) else x  # noqa: E731
        print(f"| {route} | {show(got)} | {show(put)} |")


if __name__ == "__main__":
    main()
