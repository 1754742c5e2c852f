"""Prints the ratio tables of the benchmark suite's JSON results (scripts/bench runs it).

Times are medians of the repetitions when the run has them, in nanoseconds per call for the
element calls and the slot transfers, and per whole pass for the image edit and the ALE map.
With --instructions COUNTS (build/bench/instructions.json, from scripts/bench-instructions)
the element and slot tables give each route's instructions per call beside its time: at a
few nanoseconds a call, where the code lies moves a time by 5 to 15%, and the count not at
all.

  bench_table.py [--once] [--instructions COUNTS] RESULTS...
"""
import json
import sys

NS_PER = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

# The resolution of a comparison between two routes: routes that run the same instructions
# from other addresses (a slot export and its plain twin) mostly differ by about 1% from one
# process to the next, in either direction (placement can open larger gaps, which this
# resolution does not hide). A route is slower than its baseline when it takes more than
# 2% longer.
RESOLUTION = 0.02


def slower_than(route, baseline):
    return route > baseline * (1.0 + RESOLUTION)


def load(paths):
    runs = []
    for path in paths:
        with open(path) as f:
            runs += json.load(f)["benchmarks"]
    medians = [r for r in runs if r.get("aggregate_name") == "median"]
    chosen = medians if medians else [r for r in runs if r.get("run_type") != "aggregate"]
    times, counters = {}, {}
    for r in chosen:
        name = r.get("run_name", r["name"])
        if "error_occurred" in r and r["error_occurred"]:
            sys.exit(f"bench: {name} failed: {r.get('error_message', '')}")
        times[name] = r["real_time"] * NS_PER[r["time_unit"]]
        counters[name] = r
    return times, counters


def verdict(ok):
    return "met" if ok else "NOT met"


def shown_count(counts, key, route):
    value = counts.get(key, {}).get(route)
    return "" if value is None else f"{value:.0f}"


def element_table(times, counts):
    rows = {}
    for name in times:
        parts = name.split("/")
        if parts[0] != "element" or len(parts) != 5:
            continue
        _, family, which, op, route = parts
        if which == "every_name":
            continue
        rows.setdefault((family, which, op), {})[route] = times[name]
    if not rows:
        return True, []
    print("\nNamed element get and set, ns per call (median)\n")
    print("| family | element | op | library | floor | linear | library / floor | linear / library | "
          "library Ir | floor Ir | linear Ir |")
    print("|---|---|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    worst = 0.0
    settings_last, slower = [], []
    order = lambda key: (key[0], not key[1].startswith("first:"), key[2])
    for (family, which, op), r in sorted(rows.items(), key=lambda item: order(item[0])):
        lib, floor, linear = r["library"], r["floor"], r["linear"]
        worst = max(worst, lib / floor)
        if slower_than(lib, linear):
            slower.append(f"{family} {which} {op}")
        if family == "settings" and which.startswith("last:"):
            settings_last.append(linear / lib)
        key = f"{family}/{which.split(':')[0]}/{op}"
        ir = " | ".join(shown_count(counts, key, route) for route in ("library", "floor", "linear"))
        print(f"| {family} | {which} | {op} | {lib:.1f} | {floor:.1f} | {linear:.1f} | "
              f"{lib / floor:.2f} | {linear / lib:.1f} | {ir} |")
    within = worst <= 1.5
    faster = bool(settings_last) and min(settings_last) >= 3.0
    print(f"\nTarget: every get and set within 1.5x of the floor: worst {worst:.2f}x, {verdict(within)}.")
    if settings_last:
        print(f"Target: settings last name at least 3x faster than linear: "
              f"{min(settings_last):.1f}x at least, {verdict(faster)}.")
    print("Every row, the first name's included (which linear finds with its one strcmp), is judged "
          "against linear below.")
    return within and faster, slower


def every_name_table(times, counters, counts):
    rows = {}
    for name in times:
        parts = name.split("/")
        if parts[0] == "element" and len(parts) == 5 and parts[2] == "every_name":
            rows.setdefault((parts[1], parts[3]), {})[parts[4]] = times[name]
    if not rows:
        return True, []
    print("\nEvery name of a family in turn, ns per call (median)\n")
    print("| family | op | names | library | linear | linear / library | library Ir | linear Ir |")
    print("|---|---|---:|---:|---:|---:|---:|---:|")
    slower = []
    for (family, op), r in sorted(rows.items()):
        calls = counters[f"element/{family}/every_name/{op}/library"]["calls"]
        lib, linear = r["library"] / calls, r["linear"] / calls
        if slower_than(lib, linear):
            slower.append(f"{family} every name {op}")
        key = f"{family}/every_name/{op}"
        ir = " | ".join(shown_count(counts, key, route) for route in ("library", "linear"))
        print(f"| {family} | {op} | {calls:.0f} | {lib:.1f} | {linear:.1f} | {linear / lib:.2f} | {ir} |")
    return True, slower


def image_table(times, counters):
    lib, copy = times.get("image_edit/library"), times.get("image_edit/memcpy")
    if lib is None or copy is None:
        return True
    calls = counters["image_edit/library"]["element_calls"]
    print("\nWhole-image edit (every slot of every family read, every element got, changed and set, written)\n")
    print("| route | us per edit | element calls | ns per element call | / memcpy |")
    print("|---|---:|---:|---:|---:|")
    print(f"| library | {lib / 1e3:.1f} | {calls:.0f} | {lib / calls:.1f} | {lib / copy:.1f} |")
    print(f"| memcpy of the same slots | {copy / 1e3:.1f} | | | 1.0 |")
    return True


def slot_table(times, counters, counts):
    rows = {}
    for name in times:
        parts = name.split("/")
        if parts[0] == "slot" and len(parts) == 2:
            rows[parts[1]] = counters[name]
    if not rows:
        return True, []
    print("\nSlot read and write (every slot read and written back; the routes of a family timed in turn "
          "within one benchmark), ns per call (median)\n")
    print("| family | library | floor | plain | library / floor | plain / library | library Ir | floor Ir | "
          "plain Ir |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    worst, slower = 0.0, []
    for family, c in sorted(rows.items()):
        lib, floor = c["library_ns"], c["floor_ns"]
        plain = c.get("plain_ns", floor)  # one record: no index to test, plain is the floor
        worst = max(worst, lib / floor)
        if slower_than(lib, plain):
            slower.append(f"slot {family}")
        shown = f"{plain:.2f}" if "plain_ns" in c else "= floor"
        # A call is a read or a write: the mean of the two counts.
        ops = counts.get(family, {})
        ir = " | ".join(f"{sum(ops[op][route] for op in ops) / len(ops):.1f}" if ops else ""
                        for route in ("library", "floor", "plain"))
        print(f"| {family} | {lib:.2f} | {floor:.2f} | {shown} | {lib / floor:.2f} | {plain / lib:.2f} | {ir} |")
    ok = worst <= 1.25
    print(f"\nTarget: every family's slot transfer within 1.25x of the memcpy floor: worst {worst:.2f}x, "
          f"{verdict(ok)}.")
    return ok, slower


def ale_build_table(times, counters):
    rows = {}
    for name in times:
        parts = name.split("/")
        if parts[:2] == ["ale", "build"] and len(parts) == 4:
            rows.setdefault(parts[2], {})[parts[3]] = times[name]
    if not rows:
        return True, []
    print("\nALE map built by appends from empty (each item alone until the map is full, then the mixed map), "
          "us per map (median); host: the shared library opened with dlopen and each export called through "
          "its dlsym pointer, one call per append, as a host calls it\n")
    print("| appends of | appends | bytes | library | host | literal | floor | literal / library | "
          "literal / host | library / floor |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    fastest_gain, worst_floor, slower = None, 0.0, []
    for workload, r in rows.items():
        c = counters[f"ale/build/{workload}/library"]
        lib, host, lit, floor = r["library"], r["host"], r["literal"], r["floor"]
        gain = min(lit / lib, lit / host)
        fastest_gain = gain if fastest_gain is None else min(fastest_gain, gain)
        worst_floor = max(worst_floor, lib / floor)
        for route, time in (("", lib), (" (host)", host)):
            if slower_than(time, lit):
                slower.append(f"ALE build {workload}{route}")
        print(f"| {workload} | {c['appends']:.0f} | {c['bytes']:.0f} | {lib / 1e3:.1f} | {host / 1e3:.1f} | "
              f"{lit / 1e3:.1f} | {floor / 1e3:.1f} | {lit / lib:.1f} | {lit / host:.1f} | {lib / floor:.2f} |")
    ok = fastest_gain >= 4.0 and worst_floor <= 2.0
    print(f"\nTarget: every build, by the library and by the host route, at least 4x faster than the literal "
          f"writer: {fastest_gain:.1f}x at least, {verdict(fastest_gain >= 4.0)}.")
    print(f"Target: every build within 2x of the encode floor: worst {worst_floor:.2f}x, "
          f"{verdict(worst_floor <= 2.0)}.")
    return ok, slower


def ale_table(times, counters):
    ok, slower, header = True, [], False
    for order in ("append", "random"):
        base = f"ale/extract_{order}_order/"
        if base + "library" not in times:
            continue
        if not header:
            print("\nALE extraction of every item of the mixed map, us per pass (median)\n")
            print("| extraction of every item | library us | bytewise us | memchr us | "
                  "bytewise / library | library / memchr |")
            print("|---|---:|---:|---:|---:|---:|")
            header = True
        lib, byte, mem = times[base + "library"], times[base + "bytewise"], times[base + "memchr"]
        if slower_than(lib, byte):
            slower.append(f"ALE extraction {order} order")
        print(f"| {order} order | {lib / 1e3:.1f} | {byte / 1e3:.1f} | {mem / 1e3:.1f} | "
              f"{byte / lib:.1f} | {lib / mem:.2f} |")
        if order == "random":
            ok = byte / lib >= 20.0
            print(f"\nTarget: random-order extraction at least 20x faster than bytewise: "
                  f"{byte / lib:.1f}x, {verdict(ok)}.")
    base = "ale/mixed_sequence/"
    if base + "library" in times:
        calls = counters[base + "library"]["calls"]
        lib, plain = times[base + "library"] / calls, times[base + "plain"] / calls
        if slower_than(lib, plain):
            slower.append("ALE mixed sequence")
        print(f"\nALE mixed sequence of {calls:.0f} calls (appends, extractions, clears), ns per call (median)\n")
        print("| route | ns per call | plain / library |")
        print("|---|---:|---:|")
        print(f"| library | {lib:.1f} | {plain / lib:.1f} |")
        print(f"| plain (literal writer, bytewise search) | {plain:.1f} | 1.0 |")
    return ok, slower


def main():
    paths = sys.argv[1:]
    once = bool(paths) and paths[0] == "--once"
    paths = paths[1:] if once else paths
    counts = {"element": {}, "slot": {}}
    if paths[:1] == ["--instructions"]:
        with open(paths[1]) as f:
            counts = json.load(f)
        paths = paths[2:]
    times, counters = load(paths)
    met, slower = element_table(times, counts["element"])
    image_table(times, counters)
    for table in (every_name_table(times, counters, counts["element"]), slot_table(times, counters, counts["slot"]),
                  ale_build_table(times, counters), ale_table(times, counters)):
        met = table[0] and met
        slower += table[1]
    print(f"\nTarget: no workload slower than its plain baseline (by more than {RESOLUTION:.0%}): "
          + ("none slower, met." if not slower else "slower: " + ", ".join(slower) + ", NOT met."))
    met = met and not slower
    if once:
        print("\nOne short run of every benchmark: the figures above judge no target.")
    else:
        print("\nAll targets met." if met else "\nSome target is not met.")


if __name__ == "__main__":
    main()
