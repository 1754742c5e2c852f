"""The package's element calls beside the bare ctypes call of the same export, in one run,
and the whole-image and ALE operations, printed as Markdown tables.

Run with the Python of a venv that has the wheel installed, after scripts/test-python, from
the top of the repository; give it the benchmark binary of the C suite (scripts/bench
builds it) to add the C row:

    build-python/venv/bin/python python/bench/element_calls.py [build/bench/kavrel_bench]

The element is channel 7's "ChannelNumber". Bare ctypes calls the export with its argument
types set, the name and the value buffer made once; the package's get and set are
`record.channel_number`. The C figure is the suite's "library" route of the same element
(the median of 5). Each Python figure is the best of 5 timeit runs.
"""

import ctypes
import json
import subprocess
import sys
import timeit
from pathlib import Path

import kavrel
from kavrel._library import library

ELEMENT = "ChannelNumber"
RUNS, NUMBER = 5, 200_000
EXAMPLES = Path("examples")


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


def element_rows():
    lib = library()
    image = kavrel.Image.blank()
    record = image.channels[7]
    record.channel_number = 1  # the library now holds this image and channel 7
    name, value = ELEMENT.encode(), ctypes.create_string_buffer(4)
    one = ctypes.create_string_buffer(b"\x01\x00\x00\x00", 4)
    get, set_ = lib._GetChannelElement, lib._SetChannelElement

    def package_set():
        record.channel_number = 2

    bare = (best_ns(lambda: get(name, value)), best_ns(lambda: set_(name, one)))
    ours = (best_ns(lambda: record.channel_number), best_ns(package_set))
    rows = []
    if len(sys.argv) > 1:
        rows.append(("C (the export through the shared library)",) + c_figures(sys.argv[1]) + ("", ""))
    rows.append(("bare ctypes, the export alone",) + bare + ("1", "1"))
    rows.append(("package: `record.channel_number`",) + ours
                + (f"{ours[0] / bare[0]:.1f}", f"{ours[1] / bare[1]:.1f}"))
    return rows


def whole_rows():
    before = kavrel.Image.load(EXAMPLES / "sample_image.bin")
    after = before.copy()
    after.channels[7].mode, after.scan_tables[2][5] = 2, 7
    ale = kavrel.AleMap.load(EXAMPLES / "sample_ale.bin")
    document = ale.to_dict()
    return [
        ("`Image.diff` of the sample image and a copy with two edits", best_ns(lambda: before.diff(after), 500)),
        ("`Image.to_dict()` of the sample image", best_ns(before.to_dict, 200)),
        ("`AleMap.load` of the sample ALE map", best_ns(lambda: kavrel.AleMap.load(EXAMPLES / "sample_ale.bin"), 500)),
        ("`AleMap.to_dict()` of the sample ALE map", best_ns(ale.to_dict, 5000)),
        ("`AleMap.build` of that document", best_ns(lambda: kavrel.AleMap.build(document), 500)),
    ]


def main():
    print("| route | get ns | set ns | get / bare | set / bare |\n|---|---:|---:|---:|---:|")
    for route, got, put, get_ratio, set_ratio in element_rows():
        show = lambda x: f"{x:.0f}" if isinstance(x, float) else x  # noqa: E731
        print(f"| {route} | {show(got)} | {show(put)} | {get_ratio} | {set_ratio} |")
    print("\n| operation | ms |\n|---|---:|")
    for operation, nanoseconds in whole_rows():
        print(f"| {operation} | {nanoseconds / 1e6:.3f} |")


if __name__ == "__main__":
    main()
