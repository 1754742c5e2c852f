"""Instructions per call of every slot transfer, counted by callgrind while the slot
benchmark runs: each export beside the plain and floor routes of its family (scripts/bench
runs it). Unlike a time, the count does not move with where the code and its records lie.
With an element profile it also counts every named element route (element_instructions.py)
and writes every count to a JSON file, from which scripts/bench_table.py puts them beside
the times.

  bench_instructions.py BENCH_SOURCE ANNOTATION [NAMED_TABLES ELEMENT_PROFILE COUNTS_JSON]

BENCH_SOURCE is bench/slot_transfer_bench.cpp, whose registrations name each family's
exports and the image area of its plain routes; ANNOTATION is the output of
`callgrind_annotate --inclusive=yes`; NAMED_TABLES is catalog/named_tables.h and
ELEMENT_PROFILE the raw callgrind profile of the element benchmark. Prints the slot table;
exits with status 1 when an export executes more instructions per call than its plain
route.
"""
import json
import re
import sys

import element_instructions

REGISTRATION = re.compile(
    r'Register(Indexed|Single)<PlainSlots<r::(\w+)(?:,\s*r::\w+)?>>\(\s*"(\w+)",\s*(_\w+),\s*(_\w+)\)')
CALLEE = re.compile(r'^\s*([\d,]+) \([^)]*\)\s+=> \S+?:(.*) \((\d+)x\)\s*$')


def per_call(annotation):
    """Instructions per call of every function, from the call site that called it most
    often (the timed passes, not the checks of refused indexes)."""
    sites = {}
    for line in annotation.splitlines():
        m = CALLEE.match(line)
        if m:
            cost, name, calls = int(m[1].replace(",", "")), m[2].strip(), int(m[3])
            if calls > sites.get(name, (0, 0))[1]:
                sites[name] = (cost, calls)
    return {name: cost / calls for name, (cost, calls) in sites.items()}


def route(counts, region, member):
    names = [n for n in counts if f"regions::{region}," in n and f"::{member}" in n]
    if len(names) != 1:
        sys.exit(f"bench-instructions: no single count for {member} of {region}: {names}")
    return counts[names[0]]


def main():
    source, annotation = sys.argv[1], sys.argv[2]
    with open(source) as f:
        families = REGISTRATION.findall(f.read())
    with open(annotation) as f:
        counts = per_call(f.read())
    if not families:
        sys.exit("bench-instructions: no slot benchmark registration found")
    print("\nSlot read and write, instructions per call (callgrind)\n")
    print("| family | op | library | floor | plain |")
    print("|---|---|---:|---:|---:|")
    more, slots = [], {}
    for form, region, family, read, write in sorted(families, key=lambda f: f[2]):
        for op, export in (("read", read), ("write", write)):
            if export not in counts:
                sys.exit(f"bench-instructions: no count for {export}")
            library = counts[export]
            if form == "Indexed":
                floor = route(counts, region, "Floor" + op.capitalize() + "(int)")
                plain = route(counts, region, "Plain" + op.capitalize() + "(int)")
            else:  # one record: no index, plain is the floor
                floor = plain = route(counts, region, "Single" + op.capitalize() + "()")
            if library > plain:
                more.append(f"{family} {op}")
            slots.setdefault(family, {})[op] = {"library": library, "floor": floor, "plain": plain}
            shown = "= floor" if form == "Single" else f"{plain:.1f}"
            print(f"| {family} | {op} | {library:.1f} | {floor:.1f} | {shown} |")
    print("\nTarget: no slot transfer executes more instructions than its plain route: "
          + ("none more, met." if not more else "more: " + ", ".join(more) + ", NOT met."))
    if len(sys.argv) == 6:
        named_tables, profile, out = sys.argv[3:6]
        with open(named_tables) as f, open(profile) as g:
            elements = element_instructions.per_call(f.read(), g.read())
        if not elements:
            sys.exit("bench-instructions: no element route counted")
        with open(out, "w") as f:
            json.dump({"slot": slots, "element": elements}, f, indent=1, sort_keys=True)
    return 1 if more else 0


if __name__ == "__main__":
    sys.exit(main())
