#!/usr/bin/python3
"""Times kavrel fleet on a generated net of radios: build, check and roster of N radios
(1,000 by default) from the sample image, with CPU seconds (user + system) and the peak
memory of each run, as the fleet figures of docs/fleet.md show them. Beside the builds (into
a new folder, and over the fleet with --force) it times what the disk itself takes for the
same files in the same run, alternating with them: cp -r of the fleet into a new folder and
one sync, and cp -r of it over that copy and one sync (which, like --force, must free the old
files' blocks); the median of ROUNDS rounds (3 by default) of each, and each build's ratio
to its copy.

    bench_fleet.py KAVREL TEMPLATE [RADIOS] [ROUNDS]"""
import statistics
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time


def run(arguments, log):
    """Runs kavrel and returns (CPU seconds, wall seconds, peak resident KB) of that run alone."""
    start = time.monotonic()
    with open(log, "wb") as out:
        child = subprocess.Popen(arguments, stdout=out)
        _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - start
    if status != 0:
        sys.exit(f"bench_fleet: {' '.join(arguments)} failed with status {status}")
    return usage.ru_utime + usage.ru_stime, wall, usage.ru_maxrss


def main():
    kavrel, template = sys.argv[1], sys.argv[2]
    radios = int(sys.argv[3]) if len(sys.argv) > 3 else 1000
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    generator = random.Random(20)
    with tempfile.TemporaryDirectory(prefix="kavrel-fleet-bench-") as folder:
        roster = os.path.join(folder, "roster.csv")
        with open(roster, "w", encoding="ascii") as out:
            out.write("name,pins.SelcallID1,pins.PowerOnPin,idbook[0].SelcallID,idbook[0].Label,"
                      "settings.ScanTable3Label,channels[0].RXFrequency\n")
            for radio in range(radios):
                out.write(f"radio-{radio:04d},{generator.randrange(1 << 16)},{generator.randrange(1 << 16)},"
                          f"{generator.randrange(1 << 32)},UNIT {radio},NET {radio % 7},"
                          f"{generator.randrange(1 << 32)}\n")
        fleet = os.path.join(folder, "fleet")
        copy = os.path.join(folder, "copy")
        log = os.path.join(folder, "log")
        builds = {"build (new folder)": [], "cp -r + sync": [], "build --force": [], "cp -r over it + sync": []}
        for _ in range(rounds):
            # Each starts from a disk with nothing left to write back.
            subprocess.run(["sync"], check=True)
            shutil.rmtree(fleet, ignore_errors=True)
            builds["build (new folder)"].append(run([kavrel, "fleet", "build", template, roster, "-o", fleet], log))
            subprocess.run(["sync"], check=True)
            shutil.rmtree(copy, ignore_errors=True)
            builds["cp -r + sync"].append(run(["/bin/sh", "-c", f"cp -r '{fleet}' '{copy}' && sync"], log))
            subprocess.run(["sync"], check=True)
            builds["cp -r over it + sync"].append(run(["/bin/sh", "-c", f"cp -r '{fleet}/.' '{copy}/' && sync"], log))
            subprocess.run(["sync"], check=True)
            builds["build --force"].append(
                run([kavrel, "fleet", "build", template, roster, "-o", fleet, "--force"], log))
        median = {name: tuple(statistics.median(run[i] for run in runs) for i in range(3))
                  for name, runs in builds.items()}
        rows = list(median.items()) + [
                ("check", run([kavrel, "fleet", "check", template, roster, fleet], log)),
                ("roster", run([kavrel, "fleet", "roster", template, fleet, "--show-secrets",
                                "-o", os.path.join(folder, "back.csv")], log))]
    print(f"\n**kavrel fleet, {radios} radios ({radios * 32768 // 1000000} MB of images)**\n")
    print("| command | CPU s | wall s | CPU us per radio | peak memory MB |")
    print("|---|---:|---:|---:|---:|")
    for name, (cpu, wall, peak) in rows:
        print(f"| {name} | {cpu:.3f} | {wall:.3f} | {cpu * 1e6 / radios:.0f} | {peak / 1024:.1f} |")
    print(f"\nWall time, medians of {rounds} rounds: " + ", ".join(
        f"{name} {median[name][1] / median[copy][1]:.2f}x of {copy}"
        for name, copy in (("build (new folder)", "cp -r + sync"), ("build --force", "cp -r over it + sync"))))


if __name__ == "__main__":
    main()
