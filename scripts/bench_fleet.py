#!/usr/bin/python3
"""Times kavrel fleet on a generated net of radios: build, check and roster of N radios
(1,000 by default) from the sample image, with CPU seconds (user + system) and the peak
memory of each run, as the fleet figures of docs/fleet.md show them."""
import os
import random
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
        log = os.path.join(folder, "log")
        rows = [("build", run([kavrel, "fleet", "build", template, roster, "-o", fleet], log)),
                ("check", run([kavrel, "fleet", "check", template, roster, fleet], log)),
                ("roster", run([kavrel, "fleet", "roster", template, fleet, "--show-secrets",
                                "-o", os.path.join(folder, "back.csv")], log))]
    print(f"\n**kavrel fleet, {radios} radios ({radios * 32768 // 1000000} MB of images)**\n")
    print("| command | CPU s | wall s | CPU us per radio | peak memory MB |")
    print("|---|---:|---:|---:|---:|")
    for name, (cpu, wall, peak) in rows:
        print(f"| {name} | {cpu:.3f} | {wall:.3f} | {cpu * 1e6 / radios:.0f} | {peak / 1024:.1f} |")


if __name__ == "__main__":
    main()
