#!/usr/bin/python3
"""kavrel fleet build of 10,000 radios interrupted by SIGINT, SIGTERM and SIGHUP at seeded
moments, into a new folder and into one that holds an older fleet (--force). After every
run each radio's file must be absent, the old one or the whole new one (an interrupted
--force build leaves all old or all new), a build that left the whole new fleet must have
exited with 0 (a signal after the last rename says the fleet is complete), and no
temporary file or folder may be left; a last build then completes and checks clean.

Then SIGKILL at seeded moments of both kinds of build: each radio's file must be the old
one or the whole new one, fleet check must name what the killed run left (and exit 1), and
the next build must remove it, say so, and leave a fleet that checks clean.

    interrupted_fleet_build.py KAVREL TEMPLATE [POINTS_PER_SIGNAL] [SEED]

The folders live on /dev/shm where it can be written, so that the runs time the program and
not the disk (the program writes and flushes every file the same way on any file system)."""
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import zlib

RADIOS = 10000


def fail(message):
    sys.exit(f"interrupted_fleet_build: {message}")


def write_roster(path, offset):
    with open(path, "w", encoding="ascii") as out:
        out.write("name,idbook[0].SelcallID,pins.SelcallID1\n")
        for radio in range(RADIOS):
            out.write(f"radio-{radio:05d},{radio + offset},{(radio * 7 + offset) % 65536}\n")


def checksums(folder):
    """name -> crc32 of every entry of the folder (hidden ones too; a folder as None)."""
    sums = {}
    for name in os.listdir(folder):
        if os.path.isdir(os.path.join(folder, name)):
            sums[name] = None
            continue
        with open(os.path.join(folder, name), "rb") as file:
            data = file.read()
        sums[name] = (len(data), zlib.crc32(data))
    return sums


def run(arguments, delay=None, signal_number=None):
    """Runs kavrel; with a delay, sends the signal that long after the start. Returns
    (exit status or minus the signal, seconds)."""
    start = time.monotonic()
    child = subprocess.Popen(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if delay is not None:
        time.sleep(delay)
        child.send_signal(signal_number)
    _, err = child.communicate()
    status = child.returncode
    if status not in (0, -(signal_number or 0)):
        fail(f"{' '.join(arguments)} ended with status {status}: {err.decode(errors='replace')}")
    return status, time.monotonic() - start, err.decode(errors="replace")


def leftovers(*folders):
    """What a killed build left in the folders: its staging folders."""
    return sorted(os.path.join(folder, name) for folder in folders if os.path.isdir(folder)
                  for name in os.listdir(folder) if name.startswith(".kavrel-build."))


def main():
    kavrel, template = sys.argv[1], sys.argv[2]
    points = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else 24
    base = "/dev/shm" if os.access("/dev/shm", os.W_OK) else None
    with tempfile.TemporaryDirectory(prefix="kavrel-interrupt-", dir=base) as scratch:
        inputs = os.path.join(scratch, "inputs")
        work = os.path.join(scratch, "work")  # holds only the fleets
        os.mkdir(inputs)
        os.mkdir(work)
        rosters = [os.path.join(inputs, "old.csv"), os.path.join(inputs, "new.csv")]
        write_roster(rosters[0], 0)
        write_roster(rosters[1], 500000)
        fleet = os.path.join(work, "fleet")  # an existing fleet, rebuilt with --force
        fresh = os.path.join(work, "fresh")  # a new folder each time

        # The expected files of either roster, and how long each kind of build takes.
        build = [kavrel, "fleet", "build", template]
        _, new_seconds, _ = run(build + [rosters[0], "-o", fleet])
        expected = [checksums(fleet)]
        _, force_seconds, _ = run(build + [rosters[1], "-o", fleet, "--force"])
        expected.append(checksums(fleet))
        if len(expected[0]) != RADIOS or set(expected[0]) != set(expected[1]) or expected[0] == expected[1]:
            fail("the reference builds do not give 10,000 files of each roster")
        held = 1  # which roster's files the fleet holds
        generator = random.Random(seed)

        def moment(point, signal_number):
            """The run of a point: into the fleet (odd points) or a new folder, the roster it
            writes, its arguments, the signal's delay and a description for messages."""
            into_existing = point % 2 == 1
            delay = generator.uniform(0.0, 1.05 * (force_seconds if into_existing else new_seconds))
            wanted = 1 - held if into_existing else 0
            target = fleet if into_existing else fresh
            arguments = build + [rosters[wanted], "-o", target] + (["--force"] if into_existing else [])
            where = f"{signal.Signals(signal_number).name} after {delay:.3f} s into a " + (
                "fleet being replaced" if into_existing else "new folder")
            return into_existing, wanted, target, arguments, delay, where

        tally = {"interrupted, old kept": 0, "signal after the last rename": 0, "finished": 0}
        for signal_number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            for point in range(points):
                into_existing, wanted, target, arguments, delay, where = moment(point, signal_number)
                status, _, said = run(arguments, delay, signal_number)
                left = sorted(os.listdir(work))
                if left != sorted(["fleet"] + (["fresh"] if os.path.exists(fresh) else [])):
                    fail(f"{where}: the folder holds {left[:5]}, a temporary folder is left")
                if not os.path.exists(target):
                    if into_existing:
                        fail(f"{where}: the fleet folder is gone")
                    if status == 0:
                        fail(f"{where}: the build succeeded but wrote no folder")
                    tally["interrupted, old kept"] += 1
                    continue
                found = checksums(target)
                if found == expected[wanted]:
                    if status != 0:
                        fail(f"{where}: the fleet is whole and new, but the build ended with {status}")
                    complete = "the fleet is complete" in said
                    tally["signal after the last rename" if complete else "finished"] += 1
                    if into_existing:
                        held = wanted
                    else:
                        shutil.rmtree(fresh)
                elif into_existing and found == expected[held] and status != 0:
                    tally["interrupted, old kept"] += 1
                else:
                    strays = sorted(set(found) - set(expected[0]))
                    mixed = sum(1 for name, value in found.items() if value != expected[wanted].get(name))
                    fail(f"{where}: {len(found)} files, {mixed} not the new ones, strays {strays[:3]}")
        print(f"interrupted_fleet_build: seed {seed}, {points} points per signal: {tally}")
        if tally["interrupted, old kept"] + tally["signal after the last rename"] < points:
            fail("fewer than a third of the runs were interrupted; the points miss the builds")

        # SIGKILL cannot be held: whatever the moment, each file is old or whole and new, and
        # what the run left is found by check and removed by the next build.
        killed = {"nothing left": 0, "staging folder left": 0}
        for point in range(points):
            into_existing, wanted, target, arguments, delay, where = moment(point, signal.SIGKILL)
            run(arguments, delay, signal.SIGKILL)
            time.sleep(0.2)  # what is left counts as left once it has not changed for 0.1 s
            if os.path.exists(target):
                found = checksums(target)
                found = {name: value for name, value in found.items() if not name.startswith(".kavrel-build.")}
                if set(found) != set(expected[wanted]) or any(
                        value not in (expected[wanted][name], expected[held][name] if into_existing else None)
                        for name, value in found.items()):
                    fail(f"{where}: a radio's file is neither the old one nor the whole new one")
                if not into_existing:
                    shutil.rmtree(fresh)  # the build was done when the signal came
            left = leftovers(work, fleet)
            check = subprocess.run([kavrel, "fleet", "check", template, rosters[held], fleet], capture_output=True,
                                   check=False)
            named = [line for line in check.stdout.decode().splitlines() if "left by a kavrel that was stopped" in line]
            if len(named) != len(left) or (left and check.returncode != 1):
                fail(f"{where}: fleet check named {named} of what was left, {left}")
            status, _, said = run(arguments)
            if status != 0 or said.count("left by a kavrel that was stopped") != len(left) or leftovers(work, fleet):
                fail(f"{where}: the next build did not remove what was left ({left}): {said}")
            if checksums(target) != expected[wanted]:
                fail(f"{where}: the next build did not write the whole fleet")
            killed["staging folder left" if left else "nothing left"] += 1
            if into_existing:
                held = wanted
            else:
                shutil.rmtree(fresh)
        print(f"interrupted_fleet_build: SIGKILL at {points} points: {killed}")

        # A build after all that completes, and its folder checks clean.
        status, _, _ = run(build + [rosters[0], "-o", fleet, "--force"])
        check = subprocess.run([kavrel, "fleet", "check", template, rosters[0], fleet], capture_output=True, check=False)
        if status != 0 or check.returncode != 0 or checksums(fleet) != expected[0]:
            fail(f"the last build or its check failed: {check.stdout.decode()[-200:]}")


if __name__ == "__main__":
    main()
